// The two three.js pages the game is measured beside, written and bundled (three and
// esbuild, minified) into a folder: a hello page (one lit cube) and a scene of the
// game's shape (a road, the tub, 60 people, props, fog, the camera riding the road
// at the tub's speed). Each marks its first drawn frame and counts its frames on
// window.soakaway as the game's page does.

import fs from 'node:fs';
import path from 'node:path';

const shell = (title) => `<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1, maximum-scale=1, user-scalable=no">
<title>${title}</title>
<style>html, body { margin: 0; height: 100%; overflow: hidden; background: #1597d4; } canvas { display: block; }</style>
</head>
<body>
<script src="index.js"></script>
</body>
</html>
`;

// What both pages share: the renderer as a plain three.js page makes it, sized to the
// window at the device's pixel ratio, and the frame marks.
const common = `
import { WebGLRenderer } from 'three';
window.soakaway = { firstFrameMs: null, frames: 0 };
export const renderer = new WebGLRenderer({ antialias: false });
renderer.setPixelRatio(window.devicePixelRatio);
renderer.setSize(window.innerWidth, window.innerHeight);
document.body.appendChild(renderer.domElement);
export function drawn() {
  window.soakaway.frames++;
  if (window.soakaway.frames === 1) window.soakaway.firstFrameMs = performance.now();
}
`;

const hello = `
import { renderer, drawn } from './common.js';
import { AmbientLight, BoxGeometry, DirectionalLight, Mesh, MeshLambertMaterial, PerspectiveCamera, Scene } from 'three';
const scene = new Scene();
const camera = new PerspectiveCamera(60, window.innerWidth / window.innerHeight, 0.1, 100);
camera.position.z = 3;
const cube = new Mesh(new BoxGeometry(1, 1, 1), new MeshLambertMaterial({ color: 0xffa040 }));
scene.add(cube, new AmbientLight(0xffffff, 0.5));
const sun = new DirectionalLight(0xffffff, 1.5);
sun.position.set(1, 2, 3);
scene.add(sun);
renderer.setAnimationLoop((t) => {
  cube.rotation.set(t / 1000, t / 1500, 0);
  renderer.render(scene, camera);
  drawn();
});
`;

// The shape of a level as the game draws it: flat-coloured lit meshes, fog, no shadows.
const game = `
import { renderer, drawn } from './common.js';
import { BoxGeometry, CapsuleGeometry, Color, ConeGeometry, CylinderGeometry, DirectionalLight, Fog, Group, HemisphereLight, Mesh, MeshLambertMaterial, PerspectiveCamera, PlaneGeometry, Scene, SphereGeometry } from 'three';
const scene = new Scene();
scene.background = new Color(0x8fd3ff);
scene.fog = new Fog(0x8fd3ff, 40, 160);
const camera = new PerspectiveCamera(60, window.innerWidth / window.innerHeight, 0.3, 300);
scene.add(new HemisphereLight(0xffffff, 0x6080a0, 1.2));
const sun = new DirectionalLight(0xffffff, 1.2);
sun.position.set(3, 10, 4);
scene.add(sun);
const lit = (color) => new MeshLambertMaterial({ color });

const length = 600;
const road = new Mesh(new PlaneGeometry(10, length), lit(0xf2efe6));
road.rotation.x = -Math.PI / 2;
road.position.z = -length / 2;
scene.add(road);
const sea = new Mesh(new PlaneGeometry(400, length + 200), lit(0x1597d4));
sea.rotation.x = -Math.PI / 2;
sea.position.set(0, -0.6, -length / 2);
scene.add(sea);
for (const x of [-5.3, 5.3]) {
  const kerb = new Mesh(new BoxGeometry(0.6, 0.5, length), lit(0xff7aa8));
  kerb.position.set(x, 0.25, -length / 2);
  scene.add(kerb);
}

const tub = new Group();
const shell = new Mesh(new CylinderGeometry(1.6, 1.4, 1.1, 32), lit(0xffffff));
shell.position.y = 0.55;
const water = new Mesh(new CylinderGeometry(1.45, 1.45, 0.1, 32), lit(0x44c8ff));
water.position.y = 1.0;
tub.add(shell, water);
scene.add(tub);

// 60 people on the road ahead: a body, a head and a swimsuit each.
const people = [];
const skin = [0xf1c27d, 0xe0ac69, 0xc68642, 0x8d5524];
const suits = [0xff4060, 0x40c060, 0xffd040, 0x8060ff, 0xff8020];
const body = new CapsuleGeometry(0.28, 0.7, 4, 12);
const head = new SphereGeometry(0.24, 16, 12);
const suit = new CylinderGeometry(0.3, 0.3, 0.3, 12);
for (let i = 0; i < 60; ++i) {
  const p = new Group();
  const b = new Mesh(body, lit(skin[i % 4]));
  b.position.y = 0.65;
  const h = new Mesh(head, lit(skin[i % 4]));
  h.position.y = 1.35;
  const s = new Mesh(suit, lit(suits[i % 5]));
  s.position.y = 0.5;
  p.add(b, h, s);
  p.position.set(((i * 7) % 9) - 4, 0, -12 - i * 8);
  scene.add(p);
  people.push(p);
}

// Props: gates, poles and palms along the road.
for (let i = 0; i < 40; ++i) {
  const z = -20 - i * 14;
  if (i % 4 === 0) {
    const gate = new Mesh(new BoxGeometry(4.6, 3, 0.3), new MeshLambertMaterial({ color: i % 8 ? 0x40a0ff : 0xff4040, transparent: true, opacity: 0.6 }));
    gate.position.set(i % 8 ? -2.4 : 2.4, 1.5, z);
    scene.add(gate);
  } else {
    const pole = new Mesh(new CylinderGeometry(0.2, 0.2, 2.5, 12), lit(0xffd040));
    pole.position.set(i % 2 ? 3 : -3, 1.25, z);
    scene.add(pole);
  }
  for (const side of [-1, 1]) {
    const palm = new Group();
    const trunk = new Mesh(new CylinderGeometry(0.2, 0.3, 4, 8), lit(0x9c6b3c));
    trunk.position.y = 2;
    const leaves = new Mesh(new ConeGeometry(1.6, 1.2, 8), lit(0x3fbf5f));
    leaves.position.y = 4.2;
    palm.add(trunk, leaves);
    palm.position.set(side * 8, 0, z);
    scene.add(palm);
  }
}

addEventListener('resize', () => {
  renderer.setSize(innerWidth, innerHeight);
  camera.aspect = innerWidth / innerHeight;
  camera.updateProjectionMatrix();
});
let start = null;
renderer.setAnimationLoop((t) => {
  if (start === null) start = t;
  const z = -(((t - start) / 1000) * 35) % (length - 60);
  tub.position.set(Math.sin(t / 700) * 3, 0, z);
  camera.position.set(tub.position.x * 0.5, 7, z + 11);
  camera.lookAt(tub.position.x * 0.5, 0, z - 8);
  for (let i = 0; i < people.length; ++i) people[i].position.y = Math.abs(Math.sin(t / 250 + i)) * 0.2;
  renderer.render(scene, camera);
  drawn();
});
`;

/// Writes and bundles both pages under `dir`; returns their folders.
export async function buildPages(dir) {
  const esbuild = await import('esbuild');
  const src = path.join(dir, 'src');
  fs.mkdirSync(src, { recursive: true });
  fs.writeFileSync(path.join(src, 'common.js'), common);
  const out = {};
  for (const [name, code, title] of [
    ['hello', hello, 'three.js hello page'],
    ['scene', game, 'three.js scene of the game\u2019s shape'],
  ]) {
    fs.writeFileSync(path.join(src, `${name}.js`), code);
    const site = path.join(dir, name);
    fs.mkdirSync(site, { recursive: true });
    await esbuild.build({
      entryPoints: [path.join(src, `${name}.js`)],
      bundle: true,
      minify: true,
      format: 'iife',
      target: 'es2020',
      outfile: path.join(site, 'index.js'),
      logLevel: 'error',
    });
    fs.writeFileSync(path.join(site, 'index.html'), shell(title));
    out[name] = site;
  }
  return out;
}
