// What the page benchmarks share: a local server for sites, Chromium for headless
// runs, and the game's saved progress set to a level. The browser test serves the page
// and launches Chromium through it too.

import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const types = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.svg': 'image/svg+xml',
};

/// Serves each of `sites` (name: folder) under /NAME/ on a free local port; resolves to
/// { origin, close }.
export async function serveSites(sites) {
  const server = http.createServer((req, res) => {
    const [, name, ...rest] = new URL(req.url, 'http://x').pathname.split('/');
    const root = Object.hasOwn(sites, name) ? sites[name] : null;
    const file = root && path.join(root, rest.join('/') || 'index.html');
    if (!file || !file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { origin: `http://127.0.0.1:${server.address().port}`, close: () => server.close() };
}

/// Debian's chromium: CHROMIUM, or chromium / chromium-browser on PATH.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch {
        // not here
      }
    }
  }
  throw new Error('no chromium on PATH and CHROMIUM is not set (install it: bash scripts/deps.sh)');
}

/// Headless Chromium as the benchmarks and the browser test run it (software WebGL, nothing in
/// the background). Playwright gives each launch a fresh --user-data-dir of its own.
export async function launchChromium() {
  let chromium;
  try {
    ({ chromium } = await import('playwright-core'));
  } catch (e) {
    throw new Error(`playwright-core is missing: run npm ci at the top of the checkout (${e.message})`);
  }
  const args = [
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
  ];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: findChromium(), headless: true, args });
}

/// Makes the game's saved progress (written on its first start) say `level`, so that the
/// next load plays that level.
export async function storeLevel(page, level) {
  const key = 'soakaway.progress';
  await page.waitForFunction((k) => localStorage.getItem(k) !== null, key, { timeout: 30000 });
  await page.evaluate(
    ([k, n]) => {
      const store = JSON.parse(localStorage.getItem(k));
      const entry = store.entries.find((e) => e.key === 'Level');
      if (entry) entry.int = n;
      else store.entries.push({ int: n, key: 'Level' });
      localStorage.setItem(k, JSON.stringify(store));
      localStorage.removeItem(`${k}.bak`);
    },
    [key, level],
  );
}
