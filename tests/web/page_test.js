// tests/web/page_test.js: the page in a real browser (Debian's Chromium, headless, driven by
// Playwright), served from 127.0.0.1: what it shows is morvane-snapshot's picture of the desktop
// program, pixel for pixel, and it takes input and keeps time as the desktop does.
//
//   NODE_PATH=build-web/node/node_modules MORVANE_WEB_SITE=build-web/site \
//   MORVANE_SNAPSHOT=build/bin/morvane-snapshot node --test tests/web/page_test.js
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const { after, before, test } = require('node:test');
const path = require('node:path');
const zlib = require('node:zlib');
const {
  site, noBrowser, serve, launchChromium, snapshotPicture, enlarged, untilCanvasShows,
} = require('./support');

// On a 1024 x 768 screen the 622 x 321 window lies at (202, 228), as on the desktop; the
// places of its controls are the program's layout (app/main_wnd_proc.cpp).
const kScreen = { width: 1024, height: 768 };
const kWindow = { x: 202, y: 228, width: 622, height: 321 };
const kEditBox = { x: 353, y: 410 };
const kPlot = { x: 303, y: 478 };
// The curve's last point is drawn 6 s after Plot; the comparison waits longer than that.
const kCurveDoneMs = 15000;

let server;
let browser;

before(async () => {
  if (noBrowser) return;
  server = await serve(site);
  browser = await launchChromium();
});

function browserTest(name, body) {
  test(name, { skip: noBrowser }, body);
}

after(async () => {
  await browser?.close();
  await server?.close();
});

async function openPage(query = '', options = {}) {
  const context = await browser.newContext({ viewport: kScreen, ...options });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(server.url + 'index.html' + query);
  await page.waitForFunction(() => performance.getEntriesByName('morvane-first-frame').length);
  return { page, problems, close: () => context.close() };
}

function scaled(rect, n) {
  return { x: rect.x * n, y: rect.y * n, width: rect.width * n, height: rect.height * n };
}

test('the page\'s files, gzipped, come to at most 1 MiB', (t) => {
  let total = 0;
  for (const name of fs.readdirSync(site).sort()) {
    const bytes = fs.readFileSync(path.join(site, name));
    const gzipped = zlib.gzipSync(bytes, { level: 9 }).length;
    t.diagnostic(`${name}: ${bytes.length} bytes, ${gzipped} gzipped`);
    total += gzipped;
  }
  t.diagnostic(`in all: ${total} bytes gzipped`);
  assert.ok(total <= 1 << 20, `${total} bytes`);
});

// The licence and the notices lie beside the page as the repository has them, and index.html
// links to both. The faces it embeds are cut from Liberation Sans, so their licence forbids them
// its Reserved Font Names: no file but the notices may hold one, in ASCII or in the UTF-16 of a
// TrueType name record. The program's files are read as the page unpacks them.
test('the page carries its licence and notices, and no face in it bears a reserved name', () => {
  const root = path.join(__dirname, '..', '..');
  const texts = ['LICENSE', 'THIRD-PARTY-NOTICES'];
  for (const text of texts) {
    assert.ok(fs.readFileSync(path.join(site, `${text}.txt`))
                  .equals(fs.readFileSync(path.join(root, text))), `${text}.txt`);
  }
  const index = fs.readFileSync(path.join(site, 'index.html'), 'latin1');
  for (const text of texts) assert.match(index, new RegExp(`href="${text}\\.txt"`));
  const utf16 = (name) => Buffer.from(name, 'utf16le').swap16();
  for (const file of fs.readdirSync(site)) {
    if (file === 'THIRD-PARTY-NOTICES.txt') continue;
    const stored = fs.readFileSync(path.join(site, file));
    const bytes = file.endsWith('.gz') ? zlib.gunzipSync(stored) : stored;
    for (const name of ['Liberation', 'Arimo']) {
      assert.equal(bytes.indexOf(name), -1, `${file} holds ${name}`);
      assert.equal(bytes.indexOf(utf16(name)), -1, `${file} holds ${name} in UTF-16`);
    }
  }
});

browserTest('typing 0.5 and pressing Plot shows the desktop program\'s window', async (t) => {
  const { page, problems, close } = await openPage();
  const firstFrame = await page.evaluate(
      () => performance.getEntriesByName('morvane-first-frame')[0].startTime);
  t.diagnostic(`first frame ${firstFrame.toFixed(0)} ms after the page began to load`);
  await page.mouse.click(kEditBox.x, kEditBox.y);
  await page.keyboard.type('0.5');
  await page.mouse.click(kPlot.x, kPlot.y);
  const want = snapshotPicture(['type:0.5', 'click:plot', 'wait:6100'], 'shot');
  assert.equal(await untilCanvasShows(page, kWindow, want, kCurveDoneMs), '');
  assert.deepEqual(problems, []);
  await close();
});

browserTest('a link with ?s=0.25&plot=1 opens on that curve', async () => {
  const { page, close } = await openPage('?s=0.25&plot=1');
  const want = snapshotPicture(['type:0.25', 'click:plot', 'wait:6100'], 'shot');
  assert.equal(await untilCanvasShows(page, kWindow, want, kCurveDoneMs), '');
  await close();
});

browserTest('at devicePixelRatio 2 each pixel is a 2 x 2 block of the 1x picture', async () => {
  const { page, close } = await openPage('?s=0.5&plot=1', { deviceScaleFactor: 2 });
  const size = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    return [canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight];
  });
  assert.deepEqual(size, [2048, 1536, 1024, 768]);
  const want = enlarged(snapshotPicture(['type:0.5', 'click:plot', 'wait:6100'], 'shot'), 2);
  assert.equal(await untilCanvasShows(page, scaled(kWindow, 2), want, kCurveDoneMs), '');
  await close();
});

browserTest('the viewport is the screen: the window opens in its middle, and stays there',
            async () => {
  const { page, close } = await openPage('', { viewport: { width: 800, height: 600 } });
  const window = { x: 400 - 310, y: 300 - 156, width: kWindow.width, height: kWindow.height };
  const fresh = snapshotPicture([], 'shot');
  assert.equal(await untilCanvasShows(page, window, fresh, 5000), '');
  await page.setViewportSize({ width: 1000, height: 700 });
  await page.waitForFunction(() => document.getElementById('screen').width === 1000);
  const moved = { ...window, x: 500 - 310, y: 350 - 156 };
  assert.equal(await untilCanvasShows(page, moved, fresh, 5000), '');
  await close();
});

browserTest('a refused text shows the Range Error box, and Enter closes it', async () => {
  const { page, close } = await openPage();
  const screen = { x: 0, y: 0, ...kScreen };
  await page.mouse.click(kEditBox.x, kEditBox.y);
  await page.keyboard.type('1.5');
  await page.mouse.click(kPlot.x, kPlot.y);
  const box = snapshotPicture(['type:1.5', 'click:plot'], 'screen');
  assert.equal(await untilCanvasShows(page, screen, box, 5000), '');
  await page.keyboard.press('Enter');
  const closed = snapshotPicture(['type:1.5', 'click:plot', 'key:Enter'], 'screen');
  assert.equal(await untilCanvasShows(page, screen, closed, 5000), '');
  await close();
});

// The program draws one generation per tick of its 6 ms timer, and the layer merges ticks it
// takes late, as Windows does. So the page's clock, as the program sees it, reaches every
// deadline: one the page reached late is seen at its own time, and the next ones at once,
// until the clock is back with the page's. Counted here while the page is made to stall, as a
// busy or throttled page would: the 1000 ticks come 6 ms apart on the program's clock, none
// runs ahead of the periods elapsed on the page's, and after the stall they catch up with
// them. Each deadline's clock is taken as the page is told it, since one wake of the page
// reaches several (its frame's ticks, and after the last tick the present that shows it).
// With the curve done, the wait sleeps until an event: no deadline, no wake.
browserTest('the program has a tick for every 6 ms period, also after the page stalled',
            async (t) => {
  const { page, close } = await openPage();
  await page.mouse.click(kEditBox.x, kEditBox.y);
  await page.keyboard.type('0.5');
  await page.evaluate(([stallAfterMs, stallMs]) => {
    const canvas = document.getElementById('screen');
    window.ticks = new Promise((resolve) => {
      canvas.addEventListener('pointerup', () => {
        const stats = window.morvaneStats;
        const before = stats.deadlines;
        const clocks = [];
        let clock = stats.deadlineClock;
        Object.defineProperty(stats, 'deadlineClock', {
          get: () => clock,
          set: (ms) => { clock = ms; clocks.push(ms); },
          enumerable: true,
        });
        const samples = [];
        let stallEnd = 0;
        setTimeout(() => {
          stallEnd = performance.now() + stallMs;
          while (performance.now() < stallEnd) {
          }
        }, stallAfterMs);
        const look = () => {
          samples.push({ at: performance.now(), ticks: stats.deadlines - before });
          if (stats.deadlines - before < 1000) {
            requestAnimationFrame(look);
          } else {
            resolve({ samples, stallEnd, clocks });
          }
        };
        requestAnimationFrame(look);
      }, { once: true });
    });
  }, [2000, 600]);
  await page.mouse.click(kPlot.x, kPlot.y);
  const { samples, stallEnd, clocks } = await page.evaluate(() => window.ticks);
  const ticking = samples.filter((s) => s.ticks > 0);
  // The program's clock when Plot set the timer: its first tick came 6 ms later.
  const origin = clocks[0] - 6;
  const offPeriod = clocks.slice(0, 1000).findIndex(
    (ms, i) => Math.abs(ms - origin - 6 * (i + 1)) >= 0.01);
  assert.equal(offPeriod, -1, `tick ${offPeriod + 1} ${clocks[offPeriod] - origin} ms after Plot`);
  const behind = (s) => Math.floor((s.at - origin) / 6) - s.ticks;
  for (const s of ticking) {
    assert.ok(behind(s) >= -1, `${s.ticks} ticks ${(s.at - origin).toFixed(1)} ms after Plot`);
  }
  const afterStall = ticking.filter((s) => s.at >= stallEnd && s.at < stallEnd + 300);
  const least = Math.min(...afterStall.map(behind));
  t.diagnostic(`after the stall, at least ${least} periods without their tick`);
  assert.ok(afterStall.length > 0 && least <= 3, `${least} periods behind after the stall`);
  const want = snapshotPicture(['type:0.5', 'click:plot', 'wait:6100'], 'shot');
  assert.equal(await untilCanvasShows(page, kWindow, want, kCurveDoneMs), '');
  const resting = await page.evaluate(() => ({ ...window.morvaneStats }));
  await page.waitForTimeout(2000);
  const rested = await page.evaluate(() => ({ ...window.morvaneStats }));
  assert.deepEqual([rested.timerWakes, rested.deadlines], [resting.timerWakes, resting.deadlines]);
  await close();
});

browserTest('a tap on the edit box focuses the text input, which types into the program',
            async () => {
  const { page, close } = await openPage('', { hasTouch: true });
  await page.touchscreen.tap(kEditBox.x, kEditBox.y);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'text-input');
  // An on-screen keyboard's text arrives as input events alone, without key events.
  await page.keyboard.insertText('0.5');
  await page.touchscreen.tap(kPlot.x, kPlot.y);
  assert.notEqual(await page.evaluate(() => document.activeElement.id), 'text-input');
  const want = snapshotPicture(['type:0.5', 'click:plot', 'wait:6100'], 'shot');
  assert.equal(await untilCanvasShows(page, kWindow, want, kCurveDoneMs), '');
  await close();
});

browserTest('copy and paste in the edit box go through the browser\'s clipboard', async () => {
  const clipboard = { permissions: ['clipboard-read', 'clipboard-write'] };
  const { page, close } = await openPage('', clipboard);
  await page.mouse.click(kEditBox.x, kEditBox.y);
  await page.keyboard.type('0.25');
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Control+C');
  await page.waitForFunction(async () => await navigator.clipboard.readText() === '0.25');
  await page.evaluate(() => navigator.clipboard.writeText('0.75'));
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Control+V');
  const want = snapshotPicture(['type:0.75'], 'shot');
  assert.equal(await untilCanvasShows(page, kWindow, want, 5000), '');
  await close();
});

// morvane.js (the page's script) and morvane.wasm (the program) of two builds, one of them
// cached, would pass events at places the other does not read them: the page refuses to start.
browserTest('a program that lays out events otherwise than the page script is refused',
            async () => {
  const script = zlib.gunzipSync(fs.readFileSync(path.join(site, 'morvane.js.gz'))).toString('utf8');
  const otherBuild = script.replace(/EVENT_LAYOUT:\s*\{\s*version:\s*1\b/, 'EVENT_LAYOUT:{version:2');
  assert.notEqual(otherBuild, script, 'morvane.js holds no EVENT_LAYOUT of version 1');
  const context = await browser.newContext({ viewport: kScreen });
  const page = await context.newPage();
  await page.route('**/morvane.js.gz', (route) => route.fulfill({
    contentType: 'application/gzip', body: zlib.gzipSync(Buffer.from(otherBuild, 'utf8')),
  }));
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  await page.goto(server.url + 'index.html');
  await page.waitForSelector('#refused', { state: 'visible' });
  const said = await page.textContent('#refused');
  assert.match(said, /disagree on the layout of input events \(program's, page's: version: 1, 2\)/);
  assert.ok(errors.includes(said), errors.join('\n'));
  assert.equal(await page.evaluate(
      () => performance.getEntriesByName('morvane-first-frame').length), 0);
  await context.close();
});

browserTest('Close ends the program, and the page offers to start it again', async () => {
  const { page, close } = await openPage();
  const kClose = { x: kPlot.x + 110, y: kPlot.y };
  await page.mouse.click(kClose.x, kClose.y);
  await page.waitForSelector('#ended', { state: 'visible' });
  // The notice's links to the licence and the notices are served.
  const links = await page.$$eval('#ended a', (anchors) => Promise.all(anchors.map(
      async (a) => [a.getAttribute('href'), (await fetch(a.href)).status])));
  assert.deepEqual(links, [['LICENSE.txt', 200], ['THIRD-PARTY-NOTICES.txt', 200]]);
  await page.click('#again');
  await page.waitForSelector('#ended', { state: 'hidden' });
  const fresh = snapshotPicture([], 'shot');
  assert.equal(await untilCanvasShows(page, kWindow, fresh, 5000), '');
  await close();
});
