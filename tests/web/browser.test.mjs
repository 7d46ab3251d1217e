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
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import zlib from 'node:zlib';

import { launchChromium, serveSites } from '../../bench/web/browser-page.mjs';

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

let browser;
let server;
let origin;

before(async () => {
  if (!fs.existsSync(path.join(site, 'index.html'))) {
    throw new Error(`${site}/index.html is missing: build the web preset first (cmake --build --preset web)`);
  }
  // Each test gets a fresh context with empty storage.
  browser = await launchChromium();
  server = await serveSites({ page: site });
  ({ origin } = server);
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
  await page.goto(`${origin}/page/`);
  await page.waitForFunction(() => window.soakaway?.frames > 0, null, { timeout });

  const game = {
    context,
    page,
    seen,
    query: (...args) => page.evaluate((a) => window.soakaway.query(...a), args),
    /// Any other driver line (`store get KEY`, `events`, `label PATH`, `set ...`) as JSON.
    run: (...args) => page.evaluate((a) => window.soakaway.run(...a), args),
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

/// Every button the player can see under `root` (or every other control of the component
/// `kind`), with its rectangle in device pixels from the bottom left, as the game lays it out.
async function visibleButtons(game, root = 'GameCanvas', kind = 'Button') {
  return game.page.evaluate(([start, kind]) => {
    const found = [];
    const walk = (path) => {
      const o = window.soakaway.query(path);
      if (!o.activeInHierarchy) return;
      if (o.components.includes(kind)) {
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
  }, [root, kind]);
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

// Screenshots of the player's tests, for a person to look at (not compared): beside the page.
const shots = path.resolve(process.env.SOAK_WEB_SHOTS || path.join(site, '..', 'browser-shots'));

/// Saves a screenshot of the page as `name`.png in the screenshot folder.
async function screenshot(game, name) {
  fs.mkdirSync(shots, { recursive: true });
  await game.page.screenshot({ path: path.join(shots, `${name}.png`) });
}

/// A stored value: an int, a float or a string.
async function stored(game, key) {
  return (await game.run('store', 'get', key)).value;
}

/// A stored array as the game keeps it in one string: a base64 header (a kind byte, 3 for
/// strings followed by each string's length, 1 for ints) and the items, the strings
/// joined after a bar, the ints as 4 bytes each in the header.
async function storedArray(game, key) {
  const value = await stored(game, key);
  const bar = value.indexOf('|');
  const head = Buffer.from(bar < 0 ? value : value.slice(0, bar), 'base64');
  if (head[0] === 3) {
    const items = [];
    let at = bar + 1;
    for (const length of head.subarray(1)) {
      items.push(value.slice(at, at + length));
      at += length;
    }
    return items;
  }
  assert.equal(head[0], 1, `${key} is an array (${value})`);
  const ints = [];
  for (let i = 1; i + 4 <= head.length; i += 4) ints.push(head.readInt32LE(i));
  return ints;
}

/// The names of the analytics events since the last look, with their parameters.
async function newEvents(game) {
  return (await game.run('events')).events.map((e) => ({ name: e.name, level: e.level, ...e.params }));
}

/// Waits for the rewarded video's card and watches it to its end.
async function watchVideo(game) {
  await game.page.waitForFunction(() => window.soakaway.info().card === 'rewarded', null, { timeout });
  await screenshot(game, 'video');
  await game.page.waitForFunction(() => window.soakaway.info().card === 'none', null, { timeout });
  await game.waitFrames(2);
}

/// Waits for the rewarded video's card and presses its skip button, as the card lays it out.
async function skipVideo(game) {
  await game.page.waitForFunction(() => window.soakaway.info().card === 'rewarded', null, { timeout });
  const { width, height, screenSafeArea: [sx, sy, sw] } = await game.info();
  const u = Math.min(width / 1080, (height / 1920) * 1.1);
  const skip = { x: sx + sw - 190 * u, y: sy + 200 * u };
  const box = await game.page.locator('#canvas').boundingBox();
  const ratio = width / box.width;
  await game.page.touchscreen.tap(box.x + skip.x / ratio, box.y + (height - skip.y) / ratio);
  await game.page.waitForFunction(() => window.soakaway.info().card === 'none', null, { timeout });
  await game.waitFrames(2);
}

/// Asserts that every label that is on under `root` has its box (which the text is fitted
/// into) inside the safe area.
async function assertLabelsFit(game, root, safe, what) {
  const labels = await visibleButtons(game, root, 'TextLabel');
  const [sx, sy, sw, sh] = safe;
  const outside = labels.filter((b) => b.x < sx - 0.5 || b.y < sy - 0.5 || b.x + b.w > sx + sw + 0.5 || b.y + b.h > sy + sh + 0.5);
  assert.deepEqual(outside, [], `${what}: labels outside the safe area`);
}

/// Where the host stands on the island (x, z).
async function hostAt(game) {
  const [x, , z] = (await game.query('@Pimp', 'Transform', 'position')).value;
  return [x, z];
}

/// Waits until the host stands still (the golf car rolls on a little after the finger lifts).
async function settle(game) {
  let last = await hostAt(game);
  for (let frame = 0; frame < 30; ++frame) {
    await game.waitFrames(1);
    const now = await hostAt(game);
    if (Math.hypot(now[0] - last[0], now[1] - last[1]) < 0.01) return;
    last = now;
  }
}

/// Puts the host at (x, z) on the island, to start near a zone, and waits until it stands
/// there: the walk from it is then a player's.
async function teleport(game, [x, z]) {
  await game.run('set', '@Pimp', 'Transform', 'position', `${x},0.3,${z}`);
  await game.waitFrames(2);
  await settle(game);
  const [hx, hz] = await hostAt(game);
  assert.ok(Math.hypot(hx - x, hz - z) < 0.5, `the host stays at ${x},${z} where it was put, not at ${hx},${hz}`);
}

/// Strokes of the finger so far, so that the page tells one stroke's watch from the next.
let strokes = 0;

/// Walks the host with the on-screen joystick until it stands within `near` units of
/// `target` (x, z on the island; the island camera looks along +z), or until `arrived`
/// answers true between two strokes: a finger goes down in the middle of the screen,
/// pushes towards the target and lifts as the host comes near it.
///
/// Headless Chromium at 3x draws slowly, and every word between this test and the page
/// costs a frame or two, so the host walks on for a while after it is seen where the
/// finger should lift (a fifth to a third of a second: 2 to 3 units at a walk, twice that
/// in the golf car). So the page itself watches the host every frame and says when to lift, that far
/// ahead of the target, and each stroke measures how far the host went on after that, for
/// the next one.
async function walkTo(game, finger, [tx, tz], near = 2, arrived = async () => false) {
  const box = await game.page.locator('#canvas').boundingBox();
  const centre = { x: box.x + box.width / 2, y: box.y + box.height * 0.55 };
  const { width, height } = await game.info();
  const ratio = width / box.width;
  let onward = 0.3;  // seconds of game time the host walks after the page says "lift"
  for (let stroke = 0; ; ++stroke) {
    const [x, z] = await hostAt(game);
    const d = Math.hypot(tx - x, tz - z);
    if (d < near || (await arrived())) return;
    assert.ok(stroke < 12, `the host walks to ${tx},${tz} (still ${d} away from ${x},${z})`);
    // A panel over the middle of the screen takes the finger instead of the joystick.
    const under = await game.run('hit', (centre.x - box.x) * ratio, height - (centre.y - box.y) * ratio);
    assert.ok(under.joystick || !under.element, `the finger comes down on the joystick, not on ${under.element}`);
    const speed = (await game.query('@Pimp', 'LevelEndPimpController', 'speed')).value;
    // A finger going down sets the host off the way it faces, before the push turns it: on
    // a slow page that first stride alone would carry it round in wide circles, so it is
    // turned to the target first, as a player's thumb would.
    const heading = (Math.atan2(tx - x, tz - z) * 180) / Math.PI;
    await game.run('set', '@Pimp', 'Transform', 'rotation', `0,${heading},0`);
    const push = { x: centre.x + (40 * (tx - x)) / d, y: centre.y - (40 * (tz - z)) / d, id: 1 };
    await finger.send('touchStart', [{ ...centre, id: 1 }]);
    // Not waited for: the page watches from now on (the finger's events keep their order).
    const pushed = finger.send('touchMove', [push]);
    // Lift where the host is `onward` seconds of walking from the target, or at once when
    // it bumped off its line and gets farther.
    const lift = game.page.waitForFunction(
      ([tx, tz, reach, stroke]) => {
        const at = window.soakaway.query('@Pimp', 'Transform', 'position').value;
        const left = Math.hypot(tx - at[0], tz - at[2]);
        if (window.soakawayStroke?.id !== stroke) window.soakawayStroke = { id: stroke, nearest: Infinity };
        const walk = window.soakawayStroke;
        if (left < reach || left > walk.nearest + 0.5) return [at[0], at[2]];
        walk.nearest = Math.min(walk.nearest, left);
        return false;
      },
      [tx, tz, speed * onward, ++strokes],
      { timeout, polling: 'raf' },
    );
    await pushed;
    const lifted = await lift;
    await finger.send('touchEnd', []);
    const at = await lifted.jsonValue();
    await settle(game);
    const [ex, ez] = await hostAt(game);
    onward = Math.max(0.05, Math.hypot(ex - at[0], ez - at[1]) / speed);
  }
}

/// The box of the trigger on the object at `path`, flat on the island: its middle and
/// half its size along x and z.
async function zoneBox(game, path) {
  const zone = await game.query(path);
  const { center, size } = await game.query(path, 'BoxCollider');
  const [sx, , sz] = zone.lossyScale;
  return {
    x: zone.position[0] + center[0] * sx,
    z: zone.position[2] + center[2] * sz,
    hx: (size[0] * sx) / 2,
    hz: (size[2] * sz) / 2,
  };
}

describe('a player on a phone with a notch', () => {
  test('dresses, unlocks and names the character in the wardrobe', async () => {
    const game = await openGame({ device: notchedPhone, init: notchInsets });
    const safe = (await game.info()).screenSafeArea;
    await game.waitForLevel();
    await game.waitFrames(2);
    await newEvents(game);
    assert.deepEqual(await storedArray(game, 'OwnedItems'), ['Hat0', 'Skin0', 'Swimsuit0', 'Swimsuit1', 'Glasses0']);

    // The hanger on the start panel opens the wardrobe in its place.
    await tapButton(game, await visibleButtons(game), 'StartPanel/CustomizationButton');
    await waitForPanel(game, 'GameCanvas/CustomizationPanel');
    assert.equal((await game.query('GameCanvas/StartPanel')).activeInHierarchy, false);
    await screenshot(game, 'wardrobe');
    let wardrobe = await visibleButtons(game);
    assertInside(wardrobe, safe, 'the wardrobe');
    await assertLabelsFit(game, 'GameCanvas/CustomizationPanel', safe, 'the wardrobe');
    // A thumb's worth: every button at least 7 mm (about 40 points) each way.
    const small = wardrobe.filter((b) => b.w < 120 || b.h < 110);
    assert.deepEqual(small, [], 'buttons a thumb can press');
    const board = 'GameCanvas/CustomizationPanel/Board';
    assert.equal((await game.query(`${board}/Hats/Hat0/Frame`)).active, true, 'the worn hat is framed');
    assert.equal((await game.query(`${board}/Hats/Hat4/Locked`)).active, true, 'a hat not owned is locked');

    // Browse: a locked hat is tried on, nothing is stored; its claim button lights up.
    await tapButton(game, wardrobe, 'Hats/Hat4');
    await game.waitFrames(2);
    assert.equal((await game.query(`${board}/Hats/Hat4/Frame`)).active, true, 'the hat tried on is framed');
    assert.equal((await game.query(`${board}/HatClaim`, 'Button', 'interactable')).value, true);
    assert.equal(await stored(game, 'SelectedHat'), 'Hat0');
    assert.match((await game.query('Main Camera/OutfitPreview/Male/Hat', 'SkinnedMeshRenderer', 'mesh')).value, /hat4$/);
    await screenshot(game, 'wardrobe-hat-tried');

    // A skipped video unlocks nothing.
    await tapButton(game, wardrobe, 'Board/HatClaim');
    await skipVideo(game);
    assert.deepEqual(await storedArray(game, 'OwnedItems'), ['Hat0', 'Skin0', 'Swimsuit0', 'Swimsuit1', 'Glasses0']);
    assert.deepEqual((await newEvents(game)).filter((e) => e.name.startsWith('RW_')), []);

    // Watched to the end, the hat is owned and worn at once.
    await tapButton(game, wardrobe, 'Board/HatClaim');
    await watchVideo(game);
    assert.deepEqual(await storedArray(game, 'OwnedItems'), ['Hat0', 'Skin0', 'Swimsuit0', 'Swimsuit1', 'Glasses0', 'Hat4']);
    assert.equal(await stored(game, 'SelectedHat'), 'Hat4');
    assert.deepEqual(
      (await newEvents(game)).filter((e) => e.name.startsWith('RW_')),
      [{ name: 'RW_Hat', level: 1, index: 4 }],
    );
    assert.equal((await game.query(`${board}/Hats/Hat4/Locked`)).active, false);
    assert.equal((await game.query(`${board}/HatClaim`, 'Button', 'interactable')).value, false);

    // An owned swimsuit is worn with one tap; a locked pair of glasses is only shown.
    await tapButton(game, wardrobe, 'Swimsuits/Swimsuit1');
    await tapButton(game, wardrobe, 'Glasses/Glasses3');
    await game.waitFrames(2);
    assert.equal(await stored(game, 'SelectedSwimsuit'), 'Swimsuit1');
    assert.equal(await stored(game, 'SelectedGlasses'), 'Glasses0');

    // The female body keeps what is shown.
    await tapButton(game, wardrobe, 'Genders/Female');
    await game.waitFrames(2);
    assert.equal(await stored(game, 'Gender'), 'Female');
    assert.equal((await game.query('Main Camera/OutfitPreview/Female')).active, true);
    assert.match((await game.query('Main Camera/OutfitPreview/Female/Hat', 'SkinnedMeshRenderer', 'mesh')).value, /hat4$/);
    assert.match(
      (await game.query('Main Camera/OutfitPreview/Female/Glasses', 'SkinnedMeshRenderer', 'mesh')).value,
      /glasses3$/,
    );
    await screenshot(game, 'wardrobe-female');

    // The name: a finger on the field, the phone's keyboard, the name button and a video.
    assert.equal((await game.query(`${board}/NameField`, 'TextInput', 'text')).value, 'Enter Name');
    wardrobe = await visibleButtons(game);
    await tapButton(game, [...wardrobe, ...(await visibleButtons(game, 'GameCanvas', 'TextInput'))], 'Board/NameField');
    await game.page.waitForFunction(() => window.soakaway.info().editing, null, { timeout });
    assert.equal((await game.query(`${board}/NameField`, 'TextInput', 'text')).value, '', 'the hint goes');
    await game.page.keyboard.type('Ada');
    await game.page.keyboard.press('Enter');
    await game.waitFrames(2);
    assert.equal((await game.query(`${board}/NameField`, 'TextInput', 'text')).value, 'Ada');
    await screenshot(game, 'wardrobe-name');
    await tapButton(game, wardrobe, 'Board/NameButton');
    await watchVideo(game);
    assert.equal(await stored(game, 'PlayerName'), 'Ada');
    assert.deepEqual(
      (await newEvents(game)).filter((e) => e.name.startsWith('RW_')),
      [{ name: 'RW_CharacterNamed', level: 1 }],
    );
    assert.equal((await game.run('label', 'GameCanvas/GamePlayPanel/PimpName/Text')).text, 'Ada');

    // Done: back on the start panel, the host in the tub dressed as chosen.
    await tapButton(game, wardrobe, 'CustomizationPanel/CloseButton');
    await waitForPanel(game, 'GameCanvas/StartPanel');
    assert.equal((await game.query('GameCanvas/CustomizationPanel')).activeInHierarchy, false);
    assert.equal((await game.query('@Pimp/Female')).active, true);
    assert.match((await game.query('@Pimp/Female/Hat', 'SkinnedMeshRenderer', 'mesh')).value, /hat4$/);
    assert.match((await game.query('@Pimp/Female/Swimsuit', 'SkinnedMeshRenderer', 'mesh')).value, /swimsuit1$/);
    assert.match((await game.query('@Pimp/Female/Glasses', 'SkinnedMeshRenderer', 'mesh')).value, /glasses0$/);
    assert.equal(await stored(game, 'PlayerName'), 'Ada');
    await screenshot(game, 'wardrobe-closed');
    // What the page keeps for the next visit.
    const kept = JSON.parse(await game.page.evaluate(() => localStorage.getItem('soakaway.progress')));
    const keys = Object.fromEntries(kept.entries.map((e) => [e.key, e.string ?? e.int ?? e.float]));
    assert.equal(keys.PlayerName, 'Ada');
    assert.equal(keys.Gender, 'Female');
    assert.equal(keys.SelectedHat, 'Hat4');
    assert.equal(keys.SelectedSwimsuit, 'Swimsuit1');
    game.clean();
    await game.context.close();
  });

  test('buys seats, sees the ball games and takes every offer on the island', async () => {
    // The third island of the estate, where every offer stands, and enough gems for a seat.
    const game = await openGame({
      device: notchedPhone,
      init: () => {
        document.addEventListener('DOMContentLoaded', () => {
          const style = document.createElement('style');
          style.textContent = '#soak-safe-area { padding: 47px 0 34px 0 !important; }';
          document.head.appendChild(style);
        });
        if (!localStorage.getItem('soakaway.progress')) {
          localStorage.setItem(
            'soakaway.progress',
            JSON.stringify({
              entries: [
                { int: 1, key: 'Level' },
                { int: 3, key: 'HouseLevel' },
                { int: 200, key: 'Gems' },
                { float: 1.090000033378601, key: 'Version' },
              ],
              version: 1,
            }),
          );
        }
      },
    });
    const safe = (await game.info()).screenSafeArea;
    const finger = await touches(game);
    const rewards = async () => (await newEvents(game)).filter((e) => e.name.startsWith('RW_'));
    const followers = async () => (await game.query('@Pimp', 'LevelEndPimpController', 'levelEndPassengers')).value.length;
    await game.waitForLevel();
    await game.waitFrames(2);
    await newEvents(game);

    // More seats: one for the gems, the next for a video.
    const seat = 'StartPanel/IncrementalPanel/IncrementCapacityButton';
    await tapButton(game, await visibleButtons(game), seat);
    await game.waitFrames(2);
    assert.equal(await stored(game, 'Gems'), 0);
    assert.equal(await stored(game, 'StartCapacityLevel'), 2);
    assert.equal(await stored(game, 'LastIncrementedButton'), 'LevelIncrement');
    assert.equal((await game.query(`GameCanvas/${seat}/VideoIcon`)).active, true, 'the next seat is offered for a video');
    await tapButton(game, await visibleButtons(game), seat);
    await watchVideo(game);
    assert.equal(await stored(game, 'StartCapacityLevel'), 3);
    assert.equal(await stored(game, 'LastIncrementedButton'), 'Free');
    assert.deepEqual(await rewards(), [{ name: 'RW_CapacityUpgraded', level: 1, new_level: 3 }]);

    // The run: the tennis players beside the road hit their ball back and forth.
    await startLevel(game, async () => tapButton(game, await visibleButtons(game), 'StartPanel/TapToStart'));
    await game.run('set', 'Road/TubFollower', 'SplineFollower', 'distance', '40');
    await game.waitFrames(3);
    const ball = async () => (await game.query('Ball Games/#0/Ball', 'Transform', 'position')).value;
    const before = await ball();
    await game.waitFrames(3);
    await screenshot(game, 'ball-games');
    const later = await ball();
    assert.ok(Math.hypot(later[0] - before[0], later[1] - before[1], later[2] - before[2]) > 0.1, 'the ball flies');
    assert.ok(later[1] > 0.5, `the ball is in the air (${later})`);

    // To the end of the road, where the host lands on the island.
    await game.run('set', 'Road/TubFollower', 'SplineFollower', 'distance', '1560');
    await game.page.waitForFunction(
      () => window.soakaway.query('@Pimp', 'LevelEndPimpController', 'canMove').value,
      null,
      { timeout },
    );
    await game.waitFrames(2);
    await newEvents(game);
    const island = 'EndLevels/Island 3';
    // Walks into a zone (from `start`, where the host is put first when it stands far off)
    // and waits for the offer that its full ring opens.
    const enter = async (zone, panel, start) => {
      const box = await zoneBox(game, `${island}/${zone}`);
      if (start) await teleport(game, start);
      // The host stands in the zone once it is half a unit inside the zone's box.
      const inside = async () => {
        const [x, z] = await hostAt(game);
        return Math.abs(x - box.x) < box.hx - 0.5 && Math.abs(z - box.z) < box.hz - 0.5;
      };
      // The ring starts filling as soon as the host's edge is in the zone, so on a quick page
      // the offer can open before the host is that far in: the walk ends there too.
      const open = async () => (await game.query(`GameCanvas/${panel}`)).activeInHierarchy;
      await walkTo(game, finger, [box.x, box.z], 2, async () => (await open()) || (await inside()));
      await waitForPanel(game, `GameCanvas/${panel}`);
      await screenshot(game, panel);
      const buttons = await visibleButtons(game, `GameCanvas/${panel}`);
      assertInside(buttons, safe, panel);
      await assertLabelsFit(game, `GameCanvas/${panel}`, safe, panel);
      return buttons;
    };

    // Extra people, walked to with a finger all the way; the ring fills while the host stands in it.
    const alone = await followers();
    const count = (await game.run('static', 'LevelEndPimpController', 'AdditionalPeopleCount')).value;
    let panel = await enter('Extra People/Zone', 'CollectPeoplePanel');
    assert.equal((await game.run('label', 'GameCanvas/CollectPeoplePanel/Frame/Offer/Text')).text, `GET EXTRA ${count} PEOPLE`);
    await tapButton(game, panel, 'CollectPeoplePanel/ClaimButton');
    await watchVideo(game);
    assert.deepEqual(await rewards(), [{ name: 'RW_AdditionalPeople', level: 1 }]);
    await game.page.waitForFunction(
      (n) => window.soakaway.query('@Pimp', 'LevelEndPimpController', 'levelEndPassengers').value.length === n,
      alone + count,
      { timeout },
    );
    assert.equal((await game.query(`${island}/Extra People`, 'AdditionalPeopleController', 'isUsed')).value, true);
    await screenshot(game, 'extra-people-joined');

    // The rest of the videos end at once: the card was watched above.
    await game.run('ads', 'auto', 'finished');

    // Double people: the gate slides in where the zone was, and passing it copies everyone.
    panel = await enter('Double People/Zone', 'X2RewardPanel', [24, 1646]);
    await tapButton(game, panel, 'X2RewardPanel/ClaimButton');
    await game.waitFrames(2);
    assert.deepEqual(await rewards(), [{ name: 'RW_X2People', level: 1 }]);
    const doubled = (await followers()) * 2;
    await teleport(game, [24, 1646]);
    await game.page.waitForFunction(
      (g) => Math.abs(window.soakaway.query(g, 'Transform', 'localPosition').value[2]) < 0.01,
      `${island}/Double People/Gate`,
      { timeout },
    );
    const gate = (await game.query(`${island}/Double People/Gate`)).position;
    // Through the gate and on: the copies appear around the host, which is done once they do.
    await walkTo(game, finger, [gate[0] + 4, gate[2]], 2, async () => (await followers()) === doubled);
    await game.page.waitForFunction(
      (n) => window.soakaway.query('@Pimp', 'LevelEndPimpController', 'levelEndPassengers').value.length === n,
      doubled,
      { timeout },
    );
    await screenshot(game, 'double-people');

    // The garage car on offer is won and drives off to the garage.
    panel = await enter('Car Offer/Zone', 'CarPanel', [20, 1671]);
    const offered = (await game.query(`${island}/Car Offer/Cars`, 'CarsParentController', 'currentOfferCarIndex')).value;
    assert.equal((await game.query(`GameCanvas/CarPanel/CarImages/Car${offered}`)).active, true, 'the car on offer is pictured');
    await tapButton(game, panel, 'CarPanel/ClaimButton');
    await game.waitFrames(2);
    assert.deepEqual(await rewards(), [{ name: 'RW_GarageCarClaimed', level: 1 }]);
    const cars = await storedArray(game, 'RewardedCars');
    assert.deepEqual(cars, [0, 1, 2, 3].map((i) => (i === offered ? 1 : 0)));
    assert.equal((await game.query(`${island}/Car Offer/Cars/Car ${offered}`, 'SplineFollower', 'follow')).value, true);

    // A pet adopted and named.
    panel = await enter('Pet Zone', 'PetPanel', [6, 1648]);
    const entry = 'PetPanel/Frame/Pets/Entry2';
    await tapButton(game, panel, `${entry}/AdoptButton`);
    await game.waitFrames(2);
    assert.ok((await storedArray(game, 'OwnedItems')).includes('Pet2'), 'pet 2 is owned at once');
    assert.deepEqual(await rewards(), [{ name: 'RW_PetAdopt', level: 1, pet_type: 'Pet2' }]);
    assert.equal((await game.query(`GameCanvas/${entry}/Naming`)).active, true);
    const fields = await visibleButtons(game, `GameCanvas/${entry}`, 'TextInput');
    await tapButton(game, fields, `${entry}/Naming/NameField`);
    await game.page.waitForFunction(() => window.soakaway.info().editing, null, { timeout });
    // The field starts with the hint, which a player clears before typing.
    for (let i = 0; i < 'Your Pet'.length; ++i) await game.page.keyboard.press('Backspace');
    await game.page.keyboard.type('Rex');
    await game.page.keyboard.press('Enter');
    await game.waitFrames(2);
    await screenshot(game, 'pet-name');
    await tapButton(game, await visibleButtons(game, `GameCanvas/${entry}`), `${entry}/Naming/NameButton`);
    await game.waitFrames(2);
    assert.equal(await stored(game, 'Pet2Name'), 'Rex');
    assert.deepEqual(await rewards(), [{ name: 'RW_PetNamed', level: 1, pet_type: 'Pet2' }]);
    await tapButton(game, panel, 'PetPanel/CloseButton');
    await waitForPanel(game, 'GameCanvas/GamePlayPanel');
    assert.equal((await game.run('label', 'GameCanvas/GamePlayPanel/PetsParent/PetLabel2/Text')).text, 'Rex');
    assert.equal((await game.query(`${island}/Pets/Pet2`, 'DogController', 'canMove')).value, true);
    await screenshot(game, 'pet-wanders');
    // The golf car, last: the host gets in and drives (20 units a second, which a slow page
    // carries past a small zone, so the walks above are on foot).
    panel = await enter('Golf Car', 'DrivePanel', [-6, 1656]);
    await tapButton(game, panel, 'DrivePanel/ClaimButton');
    await game.waitFrames(2);
    assert.deepEqual(await rewards(), [{ name: 'RW_GolfCarClaimed', level: 1 }]);
    assert.equal((await game.query('@Pimp', 'LevelEndPimpController', 'isDriving')).value, true);
    await screenshot(game, 'golf-car');

    game.clean();
    await game.context.close();
  });
});
