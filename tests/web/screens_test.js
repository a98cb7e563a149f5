// tests/web/screens_test.js: the page on the screens it meets (phones upright and turned,
// tablets, laptops at fractional densities, desktops), in Debian's Chromium under Playwright's
// device emulation: the whole window on the screen, each of its pixels an N x N block of
// device pixels exactly as morvane-snapshot draws it; turning the device mid-curve; no frame
// while nothing changes; and the window printed alone. What is compared is what the browser
// composed (screenshots, and the PDF rendered by pdftoppm), never a canvas's own pixels.
//
//   NODE_PATH=build-web/node/node_modules MORVANE_WEB_SITE=build-web/site \
//   MORVANE_SNAPSHOT=build/bin/morvane-snapshot node --test tests/web/screens_test.js
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { before, test } = require('node:test');
const {
  noBrowser, servedChromium, kBrowserTestMs, snapshotPicture, enlarged, untilCanvasShows, readPng,
  deviceShapes, shapeContext, countFrameCallbacks, screenPicture, boundsOfAllBut, kInWindow,
  windowOn, cssPointIn,
} = require('./support');

// Many pages run at once on a shared machine: the curve may come late, never wrong.
const kCurveDoneMs = 40000;
const kShownMs = 20000;
const kIdleMs = 10000;
const kDesktop = 0x008080;

const shared = servedChromium();
let fresh;
let curve;

before(async () => {
  if (noBrowser) return;
  fresh = snapshotPicture([], 'shot');
  curve = snapshotPicture(['type:0.5', 'click:plot', 'wait:6100'], 'shot');
});

async function openShape(shape, query = '') {
  const context = await shapeContext(shared.browser, shape);
  await context.addInitScript(countFrameCallbacks);
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(shared.server.url + 'index.html' + query);
  await page.waitForFunction(() => performance.getEntriesByName('morvane-first-frame').length);
  return { page, problems, close: () => context.close() };
}

// The device pixels the browser shows, the scale N and the screen the program is told of.
async function screenOf(page, n) {
  const shown = await screenPicture(page);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('screen');
    return { width: c.width, height: c.height };
  });
  assert.deepEqual(canvas, { width: shown.width, height: shown.height },
                   'the canvas is sized in the device pixels the browser shows');
  return { width: Math.floor(shown.width / n), height: Math.floor(shown.height / n) };
}

function deviceRect(rect, n) {
  return { x: rect.x * n, y: rect.y * n, width: rect.width * n, height: rect.height * n };
}

async function press(page, shape, point) {
  if (shape.touch) {
    await page.touchscreen.tap(point.x, point.y);
  } else {
    await page.mouse.click(point.x, point.y);
  }
}

// The note is there when it must be, and lies outside the window.
async function checkNote(page, shape, window) {
  const note = await page.evaluate(() => {
    const element = document.getElementById('turn-note');
    if (!element) return null;
    const box = element.getBoundingClientRect();
    return { left: box.left, top: box.top, right: box.right, bottom: box.bottom };
  });
  assert.equal(!!note, shape.note, 'the note that turning the device gives a larger window');
  if (note) {
    const w = deviceRect(window, shape.n);
    const apart = note.bottom * shape.dpr <= w.y || note.top * shape.dpr >= w.y + w.height ||
                  note.right * shape.dpr <= w.x || note.left * shape.dpr >= w.x + w.width;
    assert.ok(apart, `the note ${JSON.stringify(note)} lies over the window`);
  }
}

test('the page on every screen', { skip: noBrowser, concurrency: 4, timeout: 3 * kBrowserTestMs },
     async (t) => {
  const shapes = deviceShapes.map((shape) => t.test(shape.name, async () => {
    const { page, problems, close } = await openShape(shape);
    const n = shape.n;
    const window = windowOn(await screenOf(page, n));
    const onDevice = deviceRect(window, n);
    assert.ok(window.x >= 0 && window.y >= 0, `the window at (${window.x}, ${window.y})`);
    assert.equal(await untilCanvasShows(page, onDevice, enlarged(fresh, n), kShownMs), '');
    await checkNote(page, shape, window);
    await press(page, shape, cssPointIn(window, n, shape.dpr, kInWindow.editBox));
    await page.keyboard.type('0.5');
    await press(page, shape, cssPointIn(window, n, shape.dpr, kInWindow.plot));
    assert.equal(await untilCanvasShows(page, onDevice, enlarged(curve, n), kCurveDoneMs), '');
    assert.deepEqual(problems, []);
    await close();
  }));

  const turned = t.test('a phone turned mid-curve keeps the window whole, and the curve ends',
                        async () => {
    const upright = deviceShapes.find((shape) => shape.name === '390x844@3');
    const sideways = deviceShapes.find((shape) => shape.name === '844x390@3');
    const { page, close } = await openShape(upright);
    const window = windowOn(await screenOf(page, upright.n));
    await press(page, upright, cssPointIn(window, upright.n, upright.dpr, kInWindow.editBox));
    await page.keyboard.type('0.5');
    await press(page, upright, cssPointIn(window, upright.n, upright.dpr, kInWindow.plot));
    await page.waitForTimeout(2000);
    await page.setViewportSize({ width: sideways.width, height: sideways.height });
    const moved = windowOn(await screenOf(page, sideways.n));
    assert.deepEqual(moved, windowOn({ width: 844, height: 390 }));
    const onDevice = deviceRect(moved, sideways.n);
    assert.equal(await untilCanvasShows(page, onDevice, enlarged(curve, sideways.n),
                                        kCurveDoneMs), '');
    await checkNote(page, sideways, moved);
    await close();
  });

  // Nothing changes on the screen (the caret does not blink): no frame is asked for.
  const idle = t.test('no frame callback in 10 s while nothing changes, before a curve and ' +
                      'after it', async () => {
    const shape = deviceShapes.find((s) => s.name === '1024x768@1');
    const { page, close } = await openShape(shape);
    const window = windowOn(await screenOf(page, 1));
    const callbacks = () => page.evaluate(() => window.morvaneFrameCallbacks);
    let before = await callbacks();
    await page.waitForTimeout(kIdleMs);
    assert.equal(await callbacks() - before, 0, 'after the window was up');
    await page.mouse.click(window.x + kInWindow.editBox.x, window.y + kInWindow.editBox.y);
    await page.keyboard.type('0.5');
    await page.mouse.click(window.x + kInWindow.plot.x, window.y + kInWindow.plot.y);
    assert.equal(await untilCanvasShows(page, window, curve, kCurveDoneMs), '');
    before = await callbacks();
    await page.waitForTimeout(kIdleMs);
    assert.equal(await callbacks() - before, 0, 'after the curve ended');
    await close();
  });

  await Promise.all([...shapes, turned, idle]);
});

// The printed page as pdftoppm renders it: white but for the window, which is as wide as the
// page's printable width, and whose every pixel is a block of the snapshot's colour.
function checkPrinted(pdf, want, paperWidthInches) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'morvane-print-test-'));
  try {
    const file = path.join(dir, 'page.pdf');
    fs.writeFileSync(file, pdf);
    // pdftoppm smooths an image it enlarges less than 4 times, whatever the PDF asks: at 320
    // dpi the window's 622 pixels are enlarged more than that on both papers.
    const dpi = 320;
    execFileSync('pdftoppm', ['-r', String(dpi), '-png', file, path.join(dir, 'page')]);
    const pages = fs.readdirSync(dir).filter((name) => name.endsWith('.png'));
    assert.equal(pages.length, 1, 'one printed page');
    const printed = readPng(path.join(dir, pages[0]));
    const box = boundsOfAllBut(printed, 0xFFFFFF);
    assert.ok(box, 'the window is printed');
    assert.ok(box.width >= paperWidthInches * dpi * 0.95 && box.x + box.width <= printed.width,
              `the window is ${box.width} of the paper's ${printed.width} pixels`);
    assert.ok(Math.abs(box.height - box.width * want.height / want.width) <= 2,
              `the window's shape: ${box.width} x ${box.height}`);
    let wrong = 0;
    for (let y = 0; y < want.height; ++y) {
      for (let x = 0; x < want.width; ++x) {
        const px = box.x + Math.floor((x + 0.5) * box.width / want.width);
        const py = box.y + Math.floor((y + 0.5) * box.height / want.height);
        wrong += printed.pixels[py * printed.width + px] !== want.pixels[y * want.width + x];
      }
    }
    assert.equal(wrong, 0, `${wrong} of the window's pixels are printed in another colour`);
    // Blocks, not blended: no colour is printed that the window does not have.
    const colours = new Set(want.pixels);
    let blended = 0;
    for (let y = box.y; y < box.y + box.height; ++y) {
      for (let x = box.x; x < box.x + box.width; ++x) {
        blended += !colours.has(printed.pixels[y * printed.width + x]);
      }
    }
    assert.equal(blended, 0, `${blended} printed pixels are blends of the window's colours`);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

test('printed on A4 and Letter, the window is alone on the page, as wide as it',
     { skip: noBrowser, timeout: kBrowserTestMs }, async () => {
  const shape = deviceShapes.find((s) => s.name === '1920x1080@1');
  const { page, close } = await openShape(shape, '?s=0.5&plot=1');
  const window = windowOn(await screenOf(page, 1));
  assert.equal(await untilCanvasShows(page, window, curve, kCurveDoneMs), '');
  for (const [format, inches] of [['A4', 8.27], ['Letter', 8.5]]) {
    checkPrinted(await page.pdf({ format }), curve, inches);
  }
  await close();
});
