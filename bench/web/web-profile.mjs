// Where the page's script time goes while playing: serves the game's page, plays the
// busiest level in headless Chromium at 390 x 844 and prints the script time per drawn
// frame, then the self time per frame of the functions that take the most, wasm
// functions by name (through the symbol map the web build writes beside the page)
// and the WebGL calls among them.
//
//   node bench/web/web-profile.mjs [--seconds S] [--scale N] [--top N] [--start] [BUILD_DIR]
//
// --start profiles a fresh load instead, from navigation to the first drawn frame.
//
// BUILD_DIR is the web build folder (build/web): its site/ and web-size/soakaway_web.symbols.
// The profiler's sampling adds a little to every figure; compare runs with each other.
// Needs npm ci and Debian's chromium (on PATH, or CHROMIUM).

import fs from 'node:fs';
import path from 'node:path';

import { launchChromium, serveSites, storeLevel } from './browser-page.mjs';

const kBusiestLevel = 6;
let seconds = 6;
let scale = 1;
let top = 40;
let start = false;
let build = 'build/web';
const argv = process.argv.slice(2);
for (let i = 0; i < argv.length; ++i) {
  const number = (what) => {
    const n = Number(argv[++i]);
    if (!(n > 0)) {
      console.error(`web-profile: ${what} needs a number above 0`);
      process.exit(2);
    }
    return n;
  };
  if (argv[i] === '--seconds') seconds = number('--seconds');
  else if (argv[i] === '--scale') scale = number('--scale');
  else if (argv[i] === '--top') top = Math.round(number('--top'));
  else if (argv[i] === '--start') start = true;
  else if (argv[i].startsWith('-')) {
    console.error(`web-profile: unknown option ${argv[i]}`);
    process.exit(2);
  } else build = argv[i];
}
const site = path.resolve(build, 'site');
const symbolsFile = path.resolve(build, 'web-size', 'soakaway_web.symbols');
for (const f of [path.join(site, 'index.html'), symbolsFile]) {
  if (!fs.existsSync(f)) {
    console.error(`web-profile: ${f} is missing: build the web preset's page first`);
    process.exit(2);
  }
}
// "index:name" lines; the names are escaped as the wasm name section has them.
const names = new Map();
for (const line of fs.readFileSync(symbolsFile, 'utf8').split('\n')) {
  const colon = line.indexOf(':');
  if (colon > 0) names.set(Number(line.slice(0, colon)), line.slice(colon + 1));
}
const unescape = (s) => s.replace(/\\([0-9a-f]{2})/g, (_, h) => String.fromCharCode(parseInt(h, 16)));

/// Prints the functions that took the most of the profile's time, divided by `per`.
function print(profile, per, title) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const self = new Map();
  profile.samples.forEach((id, i) => {
    const frame = byId.get(id).callFrame;
    let name = frame.functionName || '(anonymous)';
    const wasm = /^\$?(?:wasm-function\[|func)(\d+)\]?$/.exec(name);
    if (wasm && names.has(Number(wasm[1]))) name = unescape(names.get(Number(wasm[1])));
    else if (frame.url && !frame.url.startsWith('wasm')) name += ` [${path.basename(frame.url)}]`;
    self.set(name, (self.get(name) || 0) + (profile.timeDeltas[i] || 0));
  });
  console.log(`${title}, the largest first:`);
  const rows = [...self].sort((a, b) => b[1] - a[1]).slice(0, top);
  for (const [name, us] of rows) {
    const short = name.replace(/std::__2::/g, 'std::');
    console.log(`  ${(us / 1000 / per).toFixed(3).padStart(7)} ms  ${short.slice(0, 120)}`);
  }
}

const server = await serveSites({ game: site });
const browser = await launchChromium();
try {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: scale,
    isMobile: true,
    hasTouch: true,
  });
  const page = await context.newPage();
  page.on('pageerror', (e) => console.error(`web-profile: ${e.message}`));
  const started = () =>
    page.waitForFunction(() => window.soakaway?.firstFrameMs > 0, null, { timeout: 60000 });
  if (start) {
    // A fresh load, profiled from navigation to the first drawn frame.
    const cdp = await context.newCDPSession(page);
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', { interval: 50 });
    await cdp.send('Profiler.start');
    await page.goto(`${server.origin}/game/`);
    await started();
    const { profile } = await cdp.send('Profiler.stop');
    const first = await page.evaluate(() => window.soakaway.firstFrameMs);
    console.log(`navigation to first frame: ${first.toFixed(1)} ms (profiler included)`);
    print(profile, 1, 'self time up to the first frame');
    process.exit(0);
  }
  await page.goto(`${server.origin}/game/`);
  await started();
  // The busiest level: its number stored in the saved progress, then the page loaded again.
  await storeLevel(page, kBusiestLevel);
  await page.reload();
  await started();
  await page.waitForTimeout(3000);
  await page.touchscreen.tap(195, 420);  // starts the run
  await page.waitForTimeout(1000);

  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
  const scriptMs = async () =>
    (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'ScriptDuration')
      .value * 1000;
  const frames = () => page.evaluate(() => window.soakaway.frames);
  const script0 = await scriptMs();
  const frames0 = await frames();
  await cdp.send('Profiler.start');
  await page.waitForTimeout(seconds * 1000);
  const { profile } = await cdp.send('Profiler.stop');
  const drawn = Math.max(1, (await frames()) - frames0);
  const script = ((await scriptMs()) - script0) / drawn;

  console.log(`Level ${kBusiestLevel} at ${scale}x: ${drawn} frames in ${seconds} s, ` +
              `script time ${script.toFixed(2)} ms a frame (profiler included)`);
  print(profile, drawn, 'self time a frame');
} finally {
  await browser.close();
  server.close();
}
