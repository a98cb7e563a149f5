// bench/web/page_cost.js: what the page costs and where it puts the window, in Debian's
// Chromium (headless, Playwright): for each device shape the scale N and the window's place in
// device pixels, found in a screenshot; the frame callbacks in 10 s while nothing changes,
// after the window is up and after a curve has ended; and the page's main-thread time
// (CDP Performance.getMetrics, TaskDuration) for one Plot's animation.
//
//   NODE_PATH=build-web/node/node_modules MORVANE_WEB_SITE=build-web/site \
//   MORVANE_SNAPSHOT=build/bin/morvane-snapshot node bench/web/page_cost.js
'use strict';

const {
  serve, site, launchChromium, deviceShapes, shapeContext, countFrameCallbacks, screenPicture,
  boundsOfAllBut, kInWindow,
} = require('../../tests/web/support');

const kWindow = { width: 622, height: 321 };
const kDesktop = 0x008080;
// The curve's last point is drawn 6 s after Plot; a slow page may take a little longer.
const kCurveMs = 8000;
const kIdleMs = 10000;

async function open(browser, server, shape, query = '') {
  const context = await shapeContext(browser, shape);
  await context.addInitScript(countFrameCallbacks);
  const page = await context.newPage();
  await page.goto(server.url + 'index.html' + query);
  await page.waitForFunction(() => performance.getEntriesByName('morvane-first-frame').length);
  return { context, page };
}

// The window's place and scale, in device pixels, as the screenshot shows it.
async function windowOnScreen(page, shape) {
  // The note and the page's own bar are the page's, not the window's.
  const boxes = await page.evaluate(() => ['turn-note', 'takeaway'].map((id) => {
    const element = document.getElementById(id);
    if (!element || element.hidden) return null;
    const box = element.getBoundingClientRect();
    return { x: box.x, y: box.y, width: box.width, height: box.height };
  }));
  const note = boxes[0];
  const ignore = boxes.filter((b) => b).map((b) => ({
    x: Math.floor(b.x * shape.dpr) - 1, y: Math.floor(b.y * shape.dpr) - 1,
    width: Math.ceil(b.width * shape.dpr) + 2, height: Math.ceil(b.height * shape.dpr) + 2,
  }));
  const picture = await screenPicture(page);
  const box = boundsOfAllBut(picture, kDesktop, ignore);
  return { box, n: box ? box.width / kWindow.width : 0, note: !!note };
}

// A point of the window, in CSS pixels, from the window's box in device pixels.
function cssPoint(box, n, dpr, at) {
  return { x: (box.x + (at.x + 0.5) * n) / dpr, y: (box.y + (at.y + 0.5) * n) / dpr };
}

async function press(page, shape, point) {
  if (shape.touch) {
    await page.touchscreen.tap(point.x, point.y);
  } else {
    await page.mouse.click(point.x, point.y);
  }
}

async function shapes(browser, server) {
  console.log('shape             N    window (device px)        note');
  await Promise.all(deviceShapes.map(async (shape) => {
    const { context, page } = await open(browser, server, shape);
    const { box, n, note } = await windowOnScreen(page, shape);
    await context.close();
    const place = box ? `${box.width}x${box.height} at (${box.x}, ${box.y})` : 'not found';
    return `${shape.name.padEnd(17)} ${String(n).padEnd(4)} ${place.padEnd(25)} ` +
           `${note ? 'shown' : '-'}`;
  })).then((lines) => lines.forEach((line) => console.log(line)));
}

async function frameCallbacks(page, ms) {
  const before = await page.evaluate(() => window.morvaneFrameCallbacks);
  await page.waitForTimeout(ms);
  return (await page.evaluate(() => window.morvaneFrameCallbacks)) - before;
}

async function taskSeconds(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value;
}

// One Plot: the main thread's time from the click until the curve has ended, and the frame
// callbacks in 10 s before and after.
async function animation(browser, server, shape) {
  const { context, page } = await open(browser, server, shape);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const { box, n } = await windowOnScreen(page, shape);
  const idleBefore = await frameCallbacks(page, kIdleMs);
  await press(page, shape, cssPoint(box, n, shape.dpr, kInWindow.editBox));
  await page.keyboard.type('0.5');
  const start = await taskSeconds(cdp);
  await press(page, shape, cssPoint(box, n, shape.dpr, kInWindow.plot));
  await page.waitForTimeout(kCurveMs);
  const seconds = (await taskSeconds(cdp)) - start;
  const idleAfter = await frameCallbacks(page, kIdleMs);
  await context.close();
  console.log(`${shape.name}: one animation ${seconds.toFixed(3)} s of main-thread time; ` +
              `frame callbacks in ${kIdleMs / 1000} s idle: ${idleBefore} after the window ` +
              `was up, ${idleAfter} after the curve ended`);
}

async function main() {
  const server = await serve(site);
  const browser = await launchChromium();
  try {
    await shapes(browser, server);
    // One at a time, so that neither's time is the other's.
    for (const name of ['1024x768@1', '1920x1080@2']) {
      const [width, height, dpr] = name.split(/[x@]/).map(Number);
      await animation(browser, server, { name, width, height, dpr });
    }
  } finally {
    await browser.close();
    await server.close();
  }
}

try {
  require.resolve('playwright-core');
} catch {
  console.log('skipped: Playwright is not installed (scripts/install-web-deps)');
  process.exit(0);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
