// tests/web/takeaway_test.js: the page's controls that take the curve away, in Chromium: the
// numbers are morvane-series' bytes, the picture morvane-snapshot's shot: pixels; before a Plot
// both say why they do nothing; on every device shape the bar keeps off the window.
//
//   NODE_PATH=build-web/node/node_modules MORVANE_WEB_SITE=build-web/site \
//   MORVANE_SNAPSHOT=build/bin/morvane-snapshot node --test tests/web/takeaway_test.js
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const {
  browserTest, servedChromium, snapshotPicture, decodePng, difference, deviceShapes, shapeContext,
  windowOn,
} = require('./support');

const kScreen = { width: 1024, height: 768 };
const kEditBox = { x: 353, y: 410 };
const kPlot = { x: 303, y: 478 };
// morvane-series lies beside morvane-snapshot, as the desktop build makes them.
const series = path.join(path.dirname(process.env.MORVANE_SNAPSHOT || ''), 'morvane-series');
const kCurveDoneMs = 15000;

const shared = servedChromium();

async function openPage(context) {
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(shared.server.url + 'index.html');
  await page.waitForFunction(() => performance.getEntriesByName('morvane-first-frame').length);
  return { page, problems };
}

// The two buttons as the accessibility tree has them: name, disabled, description.
async function takeawayButtons(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const property = (node, name) => (node.properties || []).find((p) => p.name === name);
  return nodes.filter((n) => n.role?.value === 'button' &&
                             /^(Numbers|Picture)/.test(n.name?.value || ''))
      .map((n) => ({ name: n.name.value, disabled: !!property(n, 'disabled')?.value.value,
                     description: n.description?.value || '' }));
}

async function downloaded(page, act) {
  const [download] = await Promise.all([page.waitForEvent('download'), act()]);
  return { name: download.suggestedFilename(), bytes: fs.readFileSync(await download.path()) };
}

browserTest('before a Plot both controls are disabled, saying why', async () => {
  const context = await shared.browser.newContext({ viewport: kScreen });
  const { page, problems } = await openPage(context);
  const reason = 'Nothing to take yet: type a coefficient and press Plot.';
  assert.deepEqual(await takeawayButtons(page), [
    { name: 'Numbers (CSV)', disabled: true, description: reason },
    { name: 'Picture (PNG)', disabled: true, description: reason },
  ]);
  // Still in the Tab order, so that the reason is heard.
  await page.focus('#take-numbers');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'take-numbers');
  assert.deepEqual(problems, []);
  await context.close();
});

browserTest('after 0.5 is plotted: the numbers are morvane-series 0.5, the picture the ' +
            'snapshot\'s', async () => {
  const context = await shared.browser.newContext({ viewport: kScreen, acceptDownloads: true });
  const { page, problems } = await openPage(context);
  await page.mouse.click(kEditBox.x, kEditBox.y);
  await page.keyboard.type('0.5');
  await page.mouse.click(kPlot.x, kPlot.y);
  await page.waitForFunction(
      () => !document.getElementById('take-numbers').hasAttribute('aria-disabled'), null,
      { timeout: kCurveDoneMs });
  const buttons = await takeawayButtons(page);
  assert.deepEqual(buttons.map((b) => [b.name, b.disabled]),
                   [['Numbers (CSV)', false], ['Picture (PNG)', false]]);
  assert.deepEqual(buttons.map((b) => b.description),
                   ['Of the curve for s = 0.5.', 'Of the curve for s = 0.5.']);

  const numbers = await downloaded(page, () => page.click('#take-numbers'));
  assert.equal(numbers.name, 'morvane-s0.5.csv');
  assert.ok(numbers.bytes.equals(execFileSync(series, ['0.5'])), 'the CSV differs');
  // The keyboard's Enter takes them too; the program does not get the key.
  await page.focus('#take-numbers');
  const again = await downloaded(page, () => page.keyboard.press('Enter'));
  assert.ok(again.bytes.equals(numbers.bytes));

  const picture = await downloaded(page, () => page.click('#take-picture'));
  assert.equal(picture.name, 'morvane-s0.5.png');
  const want = snapshotPicture(['type:0.5', 'click:plot', 'wait:6100'], 'shot');
  assert.equal(difference(decodePng(picture.bytes), want), '');

  // Closed and started again, the program has no curve to give.
  await page.mouse.click(kPlot.x + 110, kPlot.y);
  await page.waitForSelector('#ended', { state: 'visible' });
  await page.click('#again');
  await page.waitForSelector('#ended', { state: 'hidden' });
  const reason = 'Nothing to take yet: type a coefficient and press Plot.';
  await page.waitForFunction(
      (text) => document.getElementById('takeaway-reason').textContent === text, reason);
  assert.deepEqual(await takeawayButtons(page), [
    { name: 'Numbers (CSV)', disabled: true, description: reason },
    { name: 'Picture (PNG)', disabled: true, description: reason },
  ]);
  assert.deepEqual(problems, []);
  await context.close();
});

// The bar and the window, in CSS pixels, share no point on any of the shapes; on the tightest
// (a phone on its side, with bands of 34 CSS pixels about the window) and an upright one also
// once the bar tells of a curve (its text, and so its size, changed). One shape at a time: the
// page's tests that keep time run beside these.
const kPlottedShapes = ['844x390@3', '390x844@3'];
for (const shape of deviceShapes) {
  browserTest(`on ${shape.name} the controls keep off the window`, async () => {
    const plotted = kPlottedShapes.includes(shape.name);
    const context = await shapeContext(shared.browser, shape);
    const page = await context.newPage();
    await page.goto(shared.server.url + 'index.html' + (plotted ? '?s=0.5&plot=1' : ''));
    await page.waitForFunction(() => performance.getEntriesByName('morvane-first-frame').length);
    const device = { width: Math.round(shape.width * shape.dpr),
                     height: Math.round(shape.height * shape.dpr) };
    const w = windowOn({ width: Math.floor(device.width / shape.n),
                         height: Math.floor(device.height / shape.n) });
    const css = (v) => v * shape.n / shape.dpr;
    const checkApart = async (when) => {
      const bar = await page.evaluate(() => {
        const box = document.getElementById('takeaway').getBoundingClientRect();
        return { left: box.left, top: box.top, right: box.right, bottom: box.bottom };
      });
      const apart = bar.bottom <= css(w.y) || bar.top >= css(w.y + w.height) ||
                    bar.right <= css(w.x) || bar.left >= css(w.x + w.width);
      assert.ok(apart, `${when}: the bar ${JSON.stringify(bar)} lies over the window ` +
                       JSON.stringify(w));
      assert.ok(bar.left >= 0 && bar.top >= 0 && bar.right <= shape.width &&
                bar.bottom <= shape.height, `${when}: the bar ${JSON.stringify(bar)} is off the page`);
    };
    await checkApart('before a curve');
    if (plotted) {
      await page.waitForFunction(
          () => !document.getElementById('take-numbers').hasAttribute('aria-disabled'), null,
          { timeout: kCurveDoneMs });
      await checkApart('after one');
    }
    await context.close();
  });
}
