// The web build's two figures: the payload a player downloads (the page, its
// script, the wasm and the packed content, each gzip-compressed as a server
// would send them; goal at most 1 MB together) and the time from navigation to
// the first drawn frame in headless Chromium on this machine (goal at most 1 s),
// over several loads in fresh browser contexts (nothing cached).
//
//   node bench/web/web-bench.mjs [--runs N] [SITE]
//
// SITE is the built page's folder (build/web/site unless SOAK_WEB_SITE says
// otherwise). Needs npm ci and Debian's chromium (on PATH, or CHROMIUM).
// Prints one line per figure and exits 1 when a figure misses its goal.

import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const kPayloadGoal = 1000 * 1000;
const kFirstFrameGoalMs = 1000;

let runs = 7;
let site = process.env.SOAK_WEB_SITE || 'build/web/site';
const argv = process.argv.slice(2);
for (let i = 0; i < argv.length; ++i) {
  if (argv[i] === '--runs') {
    runs = Number(argv[++i]);
    if (!Number.isInteger(runs) || runs < 1) {
      console.error('web-bench: --runs needs a whole number above 0');
      process.exit(2);
    }
  } else if (argv[i].startsWith('-')) {
    console.error(`web-bench: unknown option ${argv[i]}`);
    process.exit(2);
  } else {
    site = argv[i];
  }
}
site = path.resolve(site);
const files = ['index.html', 'index.js', 'index.wasm', 'index.data'];
for (const f of files) {
  if (!fs.existsSync(path.join(site, f))) {
    console.error(`web-bench: ${path.join(site, f)} is missing: build the web preset first`);
    process.exit(2);
  }
}

// The payload.
let raw = 0;
let gzipped = 0;
const parts = [];
for (const f of files) {
  const bytes = fs.readFileSync(path.join(site, f));
  const packed = zlib.gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  gzipped += packed;
  parts.push(`${f} ${(packed / 1024).toFixed(0)} KiB`);
}
console.log(
  `payload: ${gzipped} bytes gzip-compressed (${(gzipped / 1e6).toFixed(3)} MB; ` +
    `${(raw / 1e6).toFixed(3)} MB as built; ${parts.join(', ')}); goal at most 1 MB: ` +
    (gzipped <= kPayloadGoal ? 'met' : 'MISSED'),
);

// The first frame.
function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const file = path.join(dir, 'chromium');
    try {
      fs.accessSync(file, fs.constants.X_OK);
      return file;
    } catch {
      // not here
    }
  }
  throw new Error('no chromium on PATH and CHROMIUM is not set');
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = http.createServer((req, res) => {
  const name = new URL(req.url, 'http://x').pathname;
  const file = path.join(site, name === '/' ? 'index.html' : name);
  if (!file.startsWith(site + path.sep) || !fs.existsSync(file)) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

const { chromium } = await import('playwright-core');
const args = [
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args });
const times = [];
try {
  for (let i = 0; i < runs + 1; ++i) {
    const context = await browser.newContext({
      viewport: { width: 390, height: 844 },
      deviceScaleFactor: 2,
      isMobile: true,
      hasTouch: true,
    });
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.soakaway?.firstFrameMs > 0, null, { timeout: 30000 });
    // performance.now() counts from the start of the navigation.
    const ms = await page.evaluate(() => window.soakaway.firstFrameMs);
    if (i > 0) times.push(ms);  // the first load also warms the browser itself up
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
console.log(
  `first frame: median ${median.toFixed(0)} ms from navigation, fastest ${times[0].toFixed(0)} ms, ` +
    `slowest ${times[times.length - 1].toFixed(0)} ms over ${times.length} loads; goal at most 1 s: ` +
    (median <= kFirstFrameGoalMs ? 'met' : 'MISSED'),
);
process.exit(gzipped <= kPayloadGoal && median <= kFirstFrameGoalMs ? 0 : 1);
