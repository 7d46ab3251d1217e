// The game in headless Chromium, as a player on a phone meets it: the page
// loads and draws, a tap starts the level, a drag steers the tub, a hidden page
// pauses, progress lives in local storage (or in memory where the browser
// refuses it), and nothing is fetched from anywhere but the page's own server.
// Every test also checks that the console showed no error.
//
//   node --test tests/web/browser.test.mjs
//
// Needs the web build's page (SOAK_WEB_SITE, else build/web/site), the npm
// packages (npm ci) and Debian's chromium (on PATH, or CHROMIUM).

import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import zlib from 'node:zlib';

const site = path.resolve(process.env.SOAK_WEB_SITE || 'build/web/site');
const timeout = 30000;

// A phone: 390 x 844 CSS pixels at two device pixels each, touch first.
const phone = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 2,
  isMobile: true,
  hasTouch: true,
};

// A phone with a notch and a home bar: 390 x 844 CSS pixels at three device pixels each.
const notchedPhone = { ...phone, deviceScaleFactor: 3 };

/// What such a phone reports through env(safe-area-inset-*): 47 points of notch, 34 of home bar.
function notchInsets() {
  document.addEventListener('DOMContentLoaded', () => {
    const style = document.createElement('style');
    style.textContent = '#soak-safe-area { padding: 47px 0 34px 0 !important; }';
    document.head.appendChild(style);
  });
}

/// Debian's chromium: $CHROMIUM, else the first `chromium` on PATH.
function findChromium() {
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

const types = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.svg': 'image/svg+xml',
};

/// Serves the built page on 127.0.0.1 at a port of the system's choosing.
async function serve(root) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return server;
}

/// The colour of every pixel of a PNG screenshot (8-bit RGB or RGBA, as Chromium writes them).
function decodePng(png) {
  let pos = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (pos < png.length) {
    const length = png.readUInt32BE(pos);
    const type = png.toString('latin1', pos + 4, pos + 8);
    const body = png.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      assert.equal(body[8], 8, 'an 8-bit screenshot');
      channels = { 2: 3, 6: 4 }[body[9]];
      assert.ok(channels, `a colour screenshot (colour type ${body[9]})`);
    } else if (type === 'IDAT') {
      data.push(body);
    }
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c;
      const pa = Math.abs(p - a);
      const pb = Math.abs(p - b);
      const pc = Math.abs(p - c);
      const paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      const predictor = [0, a, b, (a + b) >> 1, paeth][filter];
      pixels[y * stride + x] = (line[x] + predictor) & 255;
    }
  }
  return {
    width,
    height,
    at(x, y) {
      const i = (Math.floor(y) * width + Math.floor(x)) * channels;
      return [pixels[i], pixels[i + 1], pixels[i + 2]];
    },
  };
}

let chromium;
let browser;
let server;
let origin;

before(async () => {
  if (!fs.existsSync(path.join(site, 'index.html'))) {
    throw new Error(`${site}/index.html is missing: build the web preset first (cmake --build --preset web)`);
  }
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
  // Each launch gets a fresh --user-data-dir of its own from playwright, and each test
  // a fresh context with empty storage.
  browser = await chromium.launch({ executablePath: findChromium(), headless: true, args });
  server = await serve(site);
  origin = `http://127.0.0.1:${server.address().port}`;
});

after(async () => {
  await browser?.close();
  server?.close();
});

/// Opens the game in a fresh context and waits for its first drawn frame. Records every
/// request, console message and page error for `clean`.
async function openGame({ device = phone, init } = {}) {
  const context = await browser.newContext(device);
  const page = await context.newPage();
  const seen = { requests: [], messages: [], errors: [], failures: [] };
  context.on('request', (r) => seen.requests.push(r.url()));
  context.on('requestfailed', (r) => seen.failures.push(`${r.url()}: ${r.failure()?.errorText}`));
  context.on('response', (r) => {
    if (r.status() >= 400) seen.failures.push(`${r.url()}: ${r.status()}`);
  });
  page.on('console', (m) => {
    seen.messages.push({ type: m.type(), text: m.text() });
    if (m.type() === 'error') seen.errors.push(`console: ${m.text()}`);
  });
  page.on('pageerror', (e) => seen.errors.push(`page: ${e.message}`));
  if (init) await context.addInitScript(init);
  await page.goto(`${origin}/`);
  await page.waitForFunction(() => window.soakaway?.frames > 0, null, { timeout });

  const game = {
    context,
    page,
    seen,
    query: (...args) => page.evaluate((a) => window.soakaway.query(...a), args),
    info: () => page.evaluate(() => window.soakaway.info()),
    frames: () => page.evaluate(() => window.soakaway.frames),
    /// Waits until `n` more frames have been drawn.
    async waitFrames(n) {
      const target = (await game.frames()) + n;
      await page.waitForFunction((t) => window.soakaway.frames >= t, target, { timeout });
    },
    /// Waits for the level after the loading screen, with its start panel up.
    async waitForLevel() {
      await page.waitForFunction(
        () => {
          try {
            return window.soakaway.query('GameCanvas/StartPanel').activeInHierarchy;
          } catch {
            return false;
          }
        },
        null,
        { timeout },
      );
    },
    /// The tub's sideways place on the road.
    async tubX() {
      return (await game.query('@Tub', 'Transform', 'localPosition')).value[0];
    },
    /// No request left the page's origin, every request was answered, and the console
    /// and the page reported no error.
    clean() {
      const foreign = seen.requests.filter((u) => new URL(u).origin !== origin);
      assert.deepEqual(foreign, [], 'requests that left the page');
      assert.deepEqual(seen.failures, [], 'requests that failed');
      assert.deepEqual(seen.errors, [], 'errors');
    },
  };
  return game;
}

/// Touch points through the browser's own input, so that the page sees real touch events.
async function touches(game) {
  const cdp = await game.context.newCDPSession(game.page);
  return {
    send: (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points }),
    /// A finger from `from` to `to` (CSS pixels) in `steps` moves, a frame or two apart.
    async drag(from, to, steps = 6) {
      await this.send('touchStart', [{ ...from, id: 1 }]);
      await game.waitFrames(2);  // the first frame of a touch only notes where it is
      for (let i = 1; i <= steps; ++i) {
        const x = from.x + ((to.x - from.x) * i) / steps;
        const y = from.y + ((to.y - from.y) * i) / steps;
        await this.send('touchMove', [{ x, y, id: 1 }]);
        await game.waitFrames(1);
      }
      await this.send('touchEnd', []);
      await game.waitFrames(2);
    },
  };
}

/// Asserts that the tub moved `pixels` device pixels' worth sideways on a canvas `width` pixels
/// wide: 35 pixels a unit on a 1080-pixel-wide screen, so that every phone steers alike.
function assertMoved(from, to, pixels, width, what) {
  const expected = (pixels * 1080) / width / 35;
  assert.ok(Math.abs(to - from - expected) < 0.01, `${what}: moved ${to - from}, not ${expected}`);
}

/// Every button the player can see under `root`, with its rectangle in device pixels from
/// the bottom left, as the game lays it out.
async function visibleButtons(game, root = 'GameCanvas') {
  return game.page.evaluate((start) => {
    const found = [];
    const walk = (path) => {
      const o = window.soakaway.query(path);
      if (!o.activeInHierarchy) return;
      if (o.components.includes('Button')) {
        const r = window.soakaway.query(path, 'RectTransform');
        const w = r.size[0] * o.lossyScale[0];
        const h = r.size[1] * o.lossyScale[1];
        const x = o.position[0] - r.pivot[0] * w;
        const y = o.position[1] - r.pivot[1] * h;
        found.push({ path: o.path, x, y, w, h });
      }
      o.children.forEach((name, i) => walk(`${path}/#${i}`));
    };
    walk(start);
    return found;
  }, root);
}

/// Asserts that every button lies inside the safe area (x, y, width, height from the bottom left).
function assertInside(buttons, [sx, sy, sw, sh], what) {
  assert.ok(buttons.length > 0, `${what}: some buttons to check`);
  const slack = 0.5;
  const outside = buttons.filter(
    (b) => b.x < sx - slack || b.y < sy - slack || b.x + b.w > sx + sw + slack || b.y + b.h > sy + sh + slack,
  );
  assert.deepEqual(outside, [], `${what}: buttons outside the safe area ${[sx, sy, sw, sh]}`);
}

/// Taps the middle of a button with a finger (from the game's pixels, bottom left, to the
/// page's CSS pixels, top left).
async function tapButton(game, buttons, name) {
  const b = buttons.find((x) => x.path.endsWith(name));
  assert.ok(b, `${name} is among ${buttons.map((x) => x.path)}`);
  const box = await game.page.locator('#canvas').boundingBox();
  const { width, height } = await game.info();
  const ratio = width / box.width;
  await game.page.touchscreen.tap(box.x + (b.x + b.w / 2) / ratio, box.y + (height - (b.y + b.h / 2)) / ratio);
}

/// Waits until the panel at `path` is on screen.
async function waitForPanel(game, path) {
  await game.page.waitForFunction((p) => window.soakaway.query(p).activeInHierarchy, path, { timeout });
  await game.waitFrames(2);
}

/// Taps the start panel's full-screen button and waits for the run to begin.
async function startLevel(game, tap) {
  await game.waitForLevel();
  await tap();
  await game.page.waitForFunction(
    () => !window.soakaway.query('GameCanvas/StartPanel').activeInHierarchy,
    null,
    { timeout },
  );
  assert.equal((await game.query('GameCanvas/GamePlayPanel')).activeInHierarchy, true);
}

describe('the game in a phone browser', () => {
  test('the page loads and draws its first frame, filling the screen', async () => {
    const game = await openGame();
    const info = await game.info();
    assert.equal(info.failed, false);
    assert.deepEqual([info.width, info.height], [780, 1688], 'the canvas at the device pixels');
    assert.deepEqual(info.screen, [780, 1688], 'the game sees the canvas size');
    assert.deepEqual(info.screenSafeArea, [0, 0, 780, 1688], 'no insets: all of it is safe');
    assert.equal(info.store, 'local storage');
    const firstFrameMs = await game.page.evaluate(() => window.soakaway.firstFrameMs);
    assert.ok(firstFrameMs > 0, 'the first frame is marked for the benchmark');
    assert.equal(await game.page.locator('#loading').count(), 0, 'the loading text is gone');

    // The picture: a level is drawn, not one flat colour (sky above, road below).
    await game.waitForLevel();
    await game.waitFrames(3);
    const shot = decodePng(await game.page.screenshot());
    assert.deepEqual([shot.width, shot.height], [780, 1688]);
    const colours = new Set();
    for (let y = 0; y < shot.height; y += 16) {
      for (let x = 0; x < shot.width; x += 16) colours.add(shot.at(x, y).join(','));
    }
    assert.ok(colours.size > 50, `a drawn scene has many colours (${colours.size})`);
    const [r, g, b] = shot.at(shot.width / 2, 20);
    assert.ok(b > r && b > 150, `the sky at the top is blue (${r},${g},${b})`);
    const road = shot.at(shot.width / 2, shot.height * 0.35);
    assert.ok(Math.min(...road) > 150, `the road ahead is light (${road})`);
    game.clean();
    await game.context.close();
  });

  test('a tap starts the level and a drag moves the tub sideways', async () => {
    const game = await openGame({
      // The motor's patterns, as the page hands them over.
      init: () => {
        window.buzzes = [];
        navigator.vibrate = (p) => window.buzzes.push(p) >= 0;
      },
    });
    const finger = await touches(game);
    await startLevel(game, () => game.page.touchscreen.tap(195, 420));
    assert.equal(await game.tubX(), 0, 'the tub starts in the middle');

    // 50 CSS pixels are 100 device pixels on this phone.
    await finger.drag({ x: 170, y: 600 }, { x: 220, y: 600 });
    const right = await game.tubX();
    assertMoved(0, right, 100, 780, 'a drag to the right');
    await finger.drag({ x: 220, y: 600 }, { x: 200, y: 600 });
    assertMoved(right, await game.tubX(), -40, 780, 'a drag back to the left');

    // The first people stand a little way ahead on the right; boarding buzzes the phone.
    await finger.drag({ x: 200, y: 600 }, { x: 220, y: 600 }, 3);
    await game.page.waitForFunction(
      () => window.soakaway.query('@Tub', 'TubController', 'currentPassengerIndex').value > 1,
      null,
      { timeout },
    );
    await game.page.waitForFunction(() => window.buzzes.length > 0, null, { timeout });
    const buzzes = await game.page.evaluate(() => window.buzzes);
    assert.ok(buzzes.every((p) => Array.isArray(p) && p.length > 0 && p.every((ms) => ms > 0)));
    game.clean();
    await game.context.close();
  });

  test('a second finger does not steer while the first is down', async () => {
    const game = await openGame();
    const finger = await touches(game);
    await startLevel(game, () => game.page.touchscreen.tap(195, 420));
    await finger.send('touchStart', [{ x: 195, y: 600, id: 1 }]);
    await game.waitFrames(2);
    await finger.send('touchStart', [
      { x: 195, y: 600, id: 1 },
      { x: 100, y: 700, id: 2 },
    ]);
    await game.waitFrames(2);
    for (const x of [60, 20, 300]) {
      await finger.send('touchMove', [
        { x: 195, y: 600, id: 1 },
        { x, y: 700, id: 2 },
      ]);
      await game.waitFrames(1);
    }
    assert.equal(await game.tubX(), 0, 'the second finger moved nothing');
    await finger.send('touchMove', [
      { x: 235, y: 600, id: 1 },
      { x: 300, y: 700, id: 2 },
    ]);
    await game.waitFrames(2);
    assertMoved(0, await game.tubX(), 80, 780, 'the first finger still steers');
    await finger.send('touchEnd', []);
    await game.waitFrames(1);
    assert.equal((await game.info()).pointerDown, false);
    game.clean();
    await game.context.close();
  });

  test('a hidden page pauses the game and saves the progress store', async () => {
    const game = await openGame();
    await startLevel(game, () => game.page.touchscreen.tap(195, 420));
    const setHidden = (hidden) =>
      game.page.evaluate((h) => {
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);

    await setHidden(true);
    const info = await game.info();
    assert.equal(info.hidden, true);
    const frames = await game.frames();
    await game.page.waitForTimeout(300);
    assert.equal(await game.frames(), frames, 'nothing is drawn while hidden');
    assert.ok(
      await game.page.evaluate(() => localStorage.getItem('soakaway.progress') !== null),
      'the store was saved as the page went away',
    );

    await setHidden(false);
    await game.waitFrames(3);
    assert.equal((await game.info()).hidden, false);
    assert.equal((await game.query('GameCanvas/PausePanel')).activeInHierarchy, true, 'back on the pause panel');
    assert.equal((await game.info()).timeScale, 0, 'game time stands until the player resumes');
    game.clean();
    await game.context.close();
  });

  test('progress kept in local storage chooses the level on the next visit', async () => {
    const game = await openGame({
      init: () => {
        if (!localStorage.getItem('soakaway.progress')) {
          localStorage.setItem(
            'soakaway.progress',
            JSON.stringify({
              entries: [
                { int: 3, key: 'Level' },
                { float: 1.090000033378601, key: 'Version' },
              ],
              version: 1,
            }),
          );
        }
      },
    });
    await game.waitForLevel();
    assert.equal((await game.info()).scene, 'Level 3');
    game.clean();
    await game.context.close();
  });

  test('where the browser refuses storage the game plays from memory and says so once', async () => {
    const game = await openGame({
      init: () => {
        Object.defineProperty(window, 'localStorage', {
          configurable: true,
          get() {
            throw new DOMException('The operation is insecure.', 'SecurityError');
          },
        });
      },
    });
    assert.equal((await game.info()).store, 'memory');
    await startLevel(game, () => game.page.touchscreen.tap(195, 420));
    const notices = game.seen.messages.filter((m) => m.text.includes('local storage'));
    assert.equal(notices.length, 1, JSON.stringify(notices));
    assert.match(notices[0].text, /^progress store: progress cannot be saved here .*The operation is insecure\./);
    // The player reads it on the page too, once.
    assert.match(await game.page.locator('#notice').textContent(), /^Progress cannot be saved/);
    assert.equal(await game.page.locator('#notice').count(), 1);
    game.clean();
    await game.context.close();
  });

  test('with the storage full the saved level still loads and the page says that progress cannot be saved', async () => {
    const game = await openGame({
      init: () => {
        if (!localStorage.getItem('soakaway.progress')) {
          localStorage.setItem(
            'soakaway.progress',
            JSON.stringify({
              entries: [
                { int: 4, key: 'Level' },
                { float: 1.090000033378601, key: 'Version' },
              ],
              version: 1,
            }),
          );
        }
        Storage.prototype.setItem = () => {
          throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        };
      },
    });
    assert.equal((await game.info()).store, 'local storage');
    await game.waitForLevel();
    assert.equal((await game.info()).scene, 'Level 4');
    assert.match(await game.page.locator('#notice').textContent(), /^Progress cannot be saved/);
    const notices = game.seen.messages.filter((m) => m.text.includes('Progress cannot be saved'));
    assert.equal(notices.length, 1, JSON.stringify(notices));
    game.clean();
    await game.context.close();
  });

  test('safe-area insets reach the game as its safe area', async () => {
    const game = await openGame({
      // What a phone with a notch and a home bar reports through env(safe-area-inset-*).
      init: () => {
        document.addEventListener('DOMContentLoaded', () => {
          const style = document.createElement('style');
          style.textContent = '#soak-safe-area { padding: 47px 0 34px 0 !important; }';
          document.head.appendChild(style);
        });
      },
    });
    assert.deepEqual((await game.info()).screenSafeArea, [0, 68, 780, 1526]);
    // Turning the phone: a new size and new insets at the sides.
    await game.page.addStyleTag({ content: '#soak-safe-area { padding: 0 47px 21px 47px !important; }' });
    await game.page.setViewportSize({ width: 844, height: 390 });
    await game.waitFrames(3);
    const turned = await game.info();
    // A landscape window shows a portrait column in its middle, clear of the side insets.
    assert.deepEqual([turned.width, turned.height], [585, 780]);
    assert.deepEqual(turned.screenSafeArea, [0, 42, 585, 738]);
    game.clean();
    await game.context.close();
  });
});

describe('the game on a phone with a notch', () => {
  test('every button the player meets sits inside the safe area and answers a finger', async () => {
    const game = await openGame({ device: notchedPhone, init: notchInsets });
    const info = await game.info();
    assert.deepEqual(info.screen, [1170, 2532]);
    const safe = info.screenSafeArea;
    assert.deepEqual(safe, [0, 102, 1170, 2289], '34 points of home bar below, 47 of notch above');
    const tap = (buttons, name) => tapButton(game, buttons, name);

    await game.waitForLevel();
    await game.waitFrames(2);
    const start = await visibleButtons(game);
    assertInside(start, safe, 'the start panel');
    // The gear stays clear of the notch, close under it.
    const gear = start.find((b) => b.path === 'GameCanvas/StartPanel/Buttons/SettingsButton');
    assert.ok(gear.y + gear.h < safe[1] + safe[3] && gear.y + gear.h > safe[1] + safe[3] - 200, JSON.stringify(gear));

    await tap(start, 'StartPanel/Buttons/SettingsButton');
    await waitForPanel(game, 'GameCanvas/SettingsPanel');
    const settings = await visibleButtons(game);
    assertInside(settings, safe, 'the settings panel');
    await tap(settings, 'SettingsPanel/Bottom/BackButton');
    await waitForPanel(game, 'GameCanvas/StartPanel');

    await startLevel(game, () => tap(start, 'StartPanel/TapToStart'));
    await game.waitFrames(2);
    const hud = await visibleButtons(game);
    assertInside(hud, safe, 'the in-level panel');
    await tap(hud, 'GamePlayPanel/Buttons/PauseButton');
    await waitForPanel(game, 'GameCanvas/PausePanel');
    const pause = await visibleButtons(game);
    assertInside(pause, safe, 'the pause panel');
    await tap(pause, 'PausePanel/ResumeButton');
    await waitForPanel(game, 'GameCanvas/GamePlayPanel');
    assert.equal((await game.info()).timeScale, 1, 'the run goes on');
    game.clean();
    await game.context.close();
  });

  test('a panel opened after the phone turns fits the new safe area', async () => {
    const game = await openGame({ device: notchedPhone, init: notchInsets });
    await game.waitForLevel();
    // Turned: the notch at the left, the home bar below; the page shows a portrait column.
    await game.page.addStyleTag({ content: '#soak-safe-area { padding: 0 47px 21px 47px !important; }' });
    await game.page.setViewportSize({ width: 844, height: 390 });
    await game.waitFrames(3);
    const turned = await game.info();
    const start = await visibleButtons(game);
    assertInside(start, turned.screenSafeArea, 'the open start panel, turned');
    await tapButton(game, start, 'StartPanel/Buttons/SettingsButton');
    await waitForPanel(game, 'GameCanvas/SettingsPanel');
    assertInside(await visibleButtons(game), turned.screenSafeArea, 'the settings panel, turned');
    game.clean();
    await game.context.close();
  });
});

describe('the game in a desktop browser', () => {
  test('the mouse starts the level and drags the tub', async () => {
    const game = await openGame({ device: { viewport: { width: 1200, height: 800 } } });
    const info = await game.info();
    assert.deepEqual([info.width, info.height], [600, 800], 'a portrait column in a wide window');
    const box = await game.page.locator('#canvas').boundingBox();
    assert.deepEqual([box.x, box.y, box.width, box.height], [300, 0, 600, 800], 'in the middle');

    await startLevel(game, () => game.page.mouse.click(600, 400));
    const mouse = game.page.mouse;
    await mouse.move(560, 600);
    await mouse.down();
    await game.waitFrames(2);
    for (const x of [580, 600, 620, 640]) {
      await mouse.move(x, 600);
      await game.waitFrames(1);
    }
    await mouse.up();
    await game.waitFrames(1);
    assertMoved(0, await game.tubX(), 80, 600, 'a mouse drag to the right');
    // A right button press is not the pointer.
    await mouse.move(600, 600);
    await mouse.down({ button: 'right' });
    await game.waitFrames(2);
    assert.equal((await game.info()).pointerDown, false);
    await mouse.up({ button: 'right' });
    game.clean();
    await game.context.close();
  });
});
