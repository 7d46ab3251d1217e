// The browser build beside three.js, measured in one run of headless Chromium on
// this machine: the game's page (as players get it), a three.js hello page and a
// three.js scene of the game's shape (road, tub, 60 people, props, fog), both
// built here with three and esbuild, minified. For each it prints
//
//   - the payload: every file the page loads, gzip-compressed as a server sends it
//     (the gzipped copy the build keeps beside a file, or gzip -9);
//   - the first frame: navigation to the first drawn frame, median over fresh loads
//     (a phone at 390 x 844 CSS pixels, 2 device pixels each);
//   - frame intervals while playing at 390 x 844, at 1 and at 3 device pixels per
//     CSS pixel (the game in its busiest level, Level 6, after a tap has started
//     the run);
//   - the script time per drawn frame over the same frames: Chromium's own
//     ScriptDuration (JavaScript and wasm, WebGL calls included) and TaskDuration
//     (all the page's main-thread work), read through the DevTools protocol;
//
// with the game's ratio to the pages, against the goals: payload at most 300 KB,
// first frame at most the hello page's, frame intervals at most the scene's (or
// 60 frames a second held), script time at most 2 ms a frame.
// Headless Chromium draws WebGL in software, so intervals say how much fill work a
// frame asks for, not what a phone's GPU does: compare them side by side only.
//
//   node bench/web/web-bench.mjs [--runs N] [--plays N] [--seconds S] [SITE]
//
// --runs is the number of fresh loads for the first frame (7), --plays the number of
// playthroughs of S seconds (4) for each page and scale (3), whose medians are printed: the
// first page played in a fresh browser runs slower than the same page played again, so a
// single playthrough says more about its place in the order than about the page.
// SITE is the game's page (build/web/site unless SOAK_WEB_SITE says otherwise).
// Needs npm ci and Debian's chromium (on PATH, or CHROMIUM). Exits 1 when a goal
// is missed.

import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { launchChromium, serveSites, storeLevel } from './browser-page.mjs';
import { buildPages } from './pages.mjs';

const kPayloadGoal = 300 * 1024;
const kScriptGoalMs = 2;
// A page holds 60 frames a second when its median interval is within 2 % of a sixtieth
// of a second: headless Chromium draws at 60 Hz, and intervals jitter around it.
const kSixtyHzMs = (1000 / 60) * 1.02;
// The level with the most people, gems and course objects.
const kBusiestLevel = 6;

let runs = 7;
let plays = 3;
let seconds = 4;
let site = process.env.SOAK_WEB_SITE || 'build/web/site';
const argv = process.argv.slice(2);
for (let i = 0; i < argv.length; ++i) {
  const number = (what) => {
    const n = Number(argv[++i]);
    if (!(n > 0)) {
      console.error(`web-bench: ${what} needs a number above 0`);
      process.exit(2);
    }
    return n;
  };
  if (argv[i] === '--runs') runs = Math.round(number('--runs'));
  else if (argv[i] === '--plays') plays = Math.round(number('--plays'));
  else if (argv[i] === '--seconds') seconds = number('--seconds');
  else if (argv[i].startsWith('-')) {
    console.error(`web-bench: unknown option ${argv[i]}`);
    process.exit(2);
  } else site = argv[i];
}
site = path.resolve(site);
for (const f of ['index.html', 'index.js', 'index.wasm', 'index.data']) {
  if (!fs.existsSync(path.join(site, f))) {
    console.error(`web-bench: ${path.join(site, f)} is missing: build the web preset first`);
    process.exit(2);
  }
}

const pages = await buildPages(path.resolve('build/web-bench'));
const sites = { game: site, hello: pages.hello, scene: pages.scene };

/// What a server sends of `file`: the gzipped copy the build keeps beside it when that
/// copy holds the file as it is now, else the file through gzip -9.
function sent(file) {
  const body = fs.readFileSync(file);
  if (fs.existsSync(`${file}.gz`)) {
    const packed = fs.readFileSync(`${file}.gz`);
    try {
      if (zlib.gunzipSync(packed).equals(body)) return packed.length;
    } catch {
      // not gzip: a server would not send it
    }
  }
  return zlib.gzipSync(body, { level: 9 }).length;
}

function payload(dir) {
  let total = 0;
  for (const f of fs.readdirSync(dir)) {
    if (/^index\.(html|js|wasm|data)$/.test(f)) total += sent(path.join(dir, f));
  }
  return total;
}

// One server for the three, each under its own path.
const server = await serveSites(sites);
const { origin } = server;

const browser = await launchChromium();

const phone = (scale) => ({
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: scale,
  isMobile: true,
  hasTouch: true,
});

/// Opens `name` in a fresh context and waits for its first frame; returns the page.
async function open(name, scale) {
  const context = await browser.newContext(phone(scale));
  const page = await context.newPage();
  page.on('pageerror', (e) => console.error(`web-bench: ${name}: ${e.message}`));
  await page.goto(`${origin}/${name}/`);
  await page.waitForFunction(() => window.soakaway?.firstFrameMs > 0, null, { timeout: 60000 });
  return { context, page };
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)] : NaN;
};

/// Navigation to first frame, median over `runs` fresh loads of each page in turn.
async function firstFrames(names) {
  const times = Object.fromEntries(names.map((n) => [n, []]));
  for (let i = 0; i < runs + 1; ++i) {
    for (const name of names) {
      const { context, page } = await open(name, 2);
      // performance.now() counts from the start of the navigation.
      const ms = await page.evaluate(() => window.soakaway.firstFrameMs);
      if (i > 0) times[name].push(ms);  // the first round warms the browser itself up
      await context.close();
    }
  }
  return Object.fromEntries(names.map((n) => [n, median(times[n])]));
}

/// Chromium's counters of the page's main-thread work so far, in milliseconds.
async function work(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  const get = (n) => (metrics.find((m) => m.name === n)?.value ?? NaN) * 1000;
  return { script: get('ScriptDuration'), task: get('TaskDuration') };
}

/// The intervals between drawn frames over `seconds` of play at `scale`, and the script
/// and task time per drawn frame over them.
async function intervals(name, scale) {
  const { context, page } = await open(name, scale);
  if (name === 'game') {
    // The busiest level: its number stored, then the page loaded again.
    await storeLevel(page, kBusiestLevel);
    await page.reload();
    await page.waitForFunction(() => window.soakaway?.firstFrameMs > 0, null, { timeout: 60000 });
    // The loading scene hands over to the level's start panel; a tap starts the run.
    await page.waitForTimeout(3000);
    await page.touchscreen.tap(195, 420);
  }
  await page.waitForTimeout(1000);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const before = await work(cdp);
  const framesBefore = await page.evaluate(() => window.soakaway.frames);
  const times = await page.evaluate(
    (ms) =>
      new Promise((resolve) => {
        const out = [];
        let last = window.soakaway.frames;
        const t0 = performance.now();
        const tick = () => {
          const f = window.soakaway.frames;
          if (f !== last) {
            out.push(performance.now());
            last = f;
          }
          if (performance.now() - t0 < ms) requestAnimationFrame(tick);
          else resolve(out);
        };
        requestAnimationFrame(tick);
      }),
    seconds * 1000,
  );
  const after = await work(cdp);
  const frames = Math.max(1, (await page.evaluate(() => window.soakaway.frames)) - framesBefore);
  const pixels = await page.evaluate(() => {
    const c = document.querySelector('canvas');
    return `${c.width} x ${c.height}`;
  });
  await context.close();
  const gaps = times.slice(1).map((t, i) => t - times[i]);
  return {
    median: median(gaps),
    mean: gaps.reduce((a, b) => a + b, 0) / Math.max(1, gaps.length),
    pixels,
    script: (after.script - before.script) / frames,
    task: (after.task - before.task) / frames,
  };
}

/// Each figure's median over the playthroughs.
function medianPlay(plays) {
  const out = { pixels: plays[0].pixels };
  for (const key of ['median', 'mean', 'script', 'task']) out[key] = median(plays.map((p) => p[key]));
  return out;
}

const results = {};
let allMet = true;
const verdict = (met) => {
  allMet &&= met;
  return met ? 'met' : 'MISSED';
};
try {
  results.payload = { game: payload(sites.game), hello: payload(sites.hello), scene: payload(sites.scene) };
  results.first = await firstFrames(['game', 'hello', 'scene']);
  for (const scale of [1, 3]) {
    const game = [];
    const scene = [];
    for (let i = 0; i < plays; ++i) {
      game.push(await intervals('game', scale));
      scene.push(await intervals('scene', scale));
    }
    results[`x${scale}`] = { game: medianPlay(game), scene: medianPlay(scene) };
  }
} finally {
  await browser.close();
  server.close();
}

const kib = (n) => `${(n / 1024).toFixed(0)} KiB`;
const ms = (n) => `${n.toFixed(1)} ms`;
const ratio = (a, b) => `${(a / b).toFixed(2)}x`;
const p = results.payload;
console.log(
  `payload (gzip): game ${kib(p.game)}, hello page ${kib(p.hello)}, scene page ${kib(p.scene)}; ` +
    `game / hello ${ratio(p.game, p.hello)}; goal at most ${kib(kPayloadGoal)}: ${verdict(p.game <= kPayloadGoal)}`,
);
const f = results.first;
console.log(
  `first frame (median of ${runs}): game ${ms(f.game)}, hello page ${ms(f.hello)}, scene page ${ms(f.scene)}; ` +
    `game / hello ${ratio(f.game, f.hello)}; goal at most 1.00x: ${verdict(f.game <= f.hello)}`,
);
for (const scale of [1, 3]) {
  const { game, scene } = results[`x${scale}`];
  console.log(
    `frame interval at ${scale}x (median over ${seconds} s): game in Level ${kBusiestLevel} ${ms(game.median)} (mean ${ms(game.mean)}, ` +
      `${game.pixels} pixels), scene page ${ms(scene.median)} (mean ${ms(scene.mean)}, ${scene.pixels} pixels); ` +
      `game / scene ${ratio(game.median, scene.median)}; goal at most 1.00x or 60 frames a second: ` +
      verdict(game.median <= scene.median * 1.001 || game.median <= kSixtyHzMs),
  );
  console.log(
    `script time per frame at ${scale}x: game ${ms(game.script)} (all tasks ${ms(game.task)}), ` +
      `scene page ${ms(scene.script)} (all tasks ${ms(scene.task)}); game / scene ${ratio(game.script, scene.script)}; ` +
      `goal at most ${ms(kScriptGoalMs)}: ${verdict(game.script <= kScriptGoalMs)}`,
  );
}
process.exit(allMet ? 0 : 1);
