// tests/web/accessibility_test.js: the page for a screen reader and for the keyboard alone, in
// Debian's Chromium under Playwright: axe-core finds nothing against WCAG 2.1 A and AA in each
// state of the program, the browser's accessibility tree (CDP) holds the window's objects as
// the layer's model has them, and Tab, Enter and typing alone plot and close the Range Error
// box, with the window's pixels then morvane-snapshot's.
//
//   NODE_PATH=build-web/node/node_modules MORVANE_WEB_SITE=build-web/site \
//   MORVANE_SNAPSHOT=build/bin/morvane-snapshot node --test tests/web/accessibility_test.js
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const { before } = require('node:test');
const support = require('./support');

const { servedChromium, snapshotPicture, untilCanvasShows } = support;

const kScreen = { width: 1024, height: 768 };
const kWindow = { x: 202, y: 228, width: 622, height: 321 };
const kEditBox = { x: 353, y: 410 };
const kPlot = { x: 303, y: 478 };
const kCurveDoneMs = 20000;
const kWcag21 = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];
const kFirst = 'Type the selection coefficient and click the Plot button.';
const kSecond = 'This should be a number between 0.00 and 1.00.';
const kRangeError = 'Please enter a value between 0.00 and 1.00';

let noBrowser = false;
try {
  require.resolve('playwright-core');
  require.resolve('axe-core');
} catch {
  noBrowser = 'Playwright or axe-core is not installed (scripts/install-web-deps takes them ' +
              'from the npm registry, if that can be reached)';
}

const shared = servedChromium(noBrowser);
let axeSource;

before(async () => {
  if (noBrowser) return;
  axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
});

function browserTest(name, body) {
  support.browserTest(name, body, noBrowser);
}

// Run in the page before its scripts: the module createMorvane makes, as window.morvaneModule.
function keepModule() {
  let create;
  Object.defineProperty(window, 'createMorvane', {
    configurable: true,
    get: () => create,
    set: (made) => {
      create = (options) => made(options).then((module) => {
        window.morvaneModule = module;
        return module;
      });
    },
  });
}

async function openPage(options = {}) {
  const context = await shared.browser.newContext({ viewport: kScreen, ...options });
  await context.addInitScript(keepModule);
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(shared.server.url + 'index.html');
  await page.waitForFunction(() => performance.getEntriesByName('morvane-first-frame').length);
  // The mirror follows the program's first report.
  await page.waitForSelector('#mirror button');
  const cdp = await context.newCDPSession(page);
  return { page, cdp, problems, close: () => context.close() };
}

// The browser's accessibility tree as rows "role 'name' = 'value' (description)", of the
// roles a reader of the window meets: the text inside a button or a field is its name.
const kRoles = ['RootWebArea', 'region', 'alertdialog', 'textbox', 'button', 'StaticText',
                'image', 'status', 'DisclosureTriangle', 'table'];
async function axRows(cdp) {
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const rows = [];
  for (const n of nodes) {
    const role = n.role?.value;
    if (n.ignored || !kRoles.includes(role)) continue;
    const parent = byId.get(n.parentId);
    if (role === 'StaticText' && ['button', 'textbox'].includes(parent?.role?.value)) continue;
    if (role === 'StaticText' && parent?.parentId &&
        byId.get(parent.parentId)?.role?.value === 'textbox') {
      continue;
    }
    let row = `${role} '${n.name?.value ?? ''}'`;
    if (role === 'textbox') row += ` = '${n.value?.value ?? ''}'`;
    if (n.description?.value) row += ` (${n.description.value})`;
    rows.push(row);
  }
  return rows;
}

async function axeViolations(page) {
  if (!(await page.evaluate(() => typeof window.axe !== 'undefined'))) {
    await page.addScriptTag({ content: axeSource });
  }
  const result = await page.evaluate((tags) => window.axe.run(document, {
    runOnly: { type: 'tag', values: tags },
  }), kWcag21);
  return {
    passes: result.passes.length,
    violations: result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`),
  };
}

const kMainWindow = (value) => [
  "region 'Morvane'",
  `textbox '${kFirst}' = '${value}'`,
  "button 'Plot'",
  "button 'Close'",
  `StaticText '${kFirst}'`,
  `StaticText '${kSecond}'`,
];

// The page's own bar beside the window, before any curve: its controls say why they wait.
const kNothingYet = 'Nothing to take yet: type a coefficient and press Plot.';
const kBarBeforeACurve = [
  `StaticText '${kNothingYet}'`,
  `button 'Numbers (CSV)' (${kNothingYet})`,
  `button 'Picture (PNG)' (${kNothingYet})`,
];

function sorted(rows) {
  return [...rows].sort();
}

// Four states, each read by axe-core and as the tree; the tree's rows are compared as a set,
// as the browser lists them breadth first.
browserTest('axe-core finds no WCAG 2.1 A or AA violation, and the tree holds the window',
            async (t) => {
  const { page, cdp, problems, close } = await openPage();
  const states = [
    ['fresh', async () => {},
     ["RootWebArea 'Morvane'", "status ''", ...kMainWindow(''), ...kBarBeforeACurve]],
    ['after typing 0.5', async () => {
      await page.mouse.click(kEditBox.x, kEditBox.y);
      await page.keyboard.type('0.5');
      await page.waitForFunction(() => document.getElementById('text-input').value === '0.5');
    }, ["RootWebArea 'Morvane'", "status ''", ...kMainWindow('0.5'), ...kBarBeforeACurve]],
    ['with the Range Error box', async () => {
      await page.mouse.click(kEditBox.x, kEditBox.y);
      await page.keyboard.press('Control+A');
      await page.keyboard.type('2');
      await page.mouse.click(kPlot.x, kPlot.y);
      await page.waitForSelector('[role=alertdialog]');
    }, ["RootWebArea 'Morvane'", "status ''", `alertdialog 'Range Error' (${kRangeError})`,
        "button 'OK'"]],
    ['after the curve', async () => {
      await page.keyboard.press('Enter');
      await page.waitForSelector('[role=alertdialog]', { state: 'detached' });
      await page.mouse.click(kEditBox.x, kEditBox.y);
      await page.keyboard.press('Control+A');
      await page.keyboard.type('0.5');
      await page.mouse.click(kPlot.x, kPlot.y);
      const want = snapshotPicture(['type:0.5', 'click:plot', 'wait:6100'], 'shot');
      assert.equal(await untilCanvasShows(page, kWindow, want, kCurveDoneMs), '');
    }, null],
  ];
  for (const [name, reach, rows] of states) {
    await reach();
    const axe = await axeViolations(page);
    const tree = await axRows(cdp);
    t.diagnostic(`${name}: axe-core ${axe.passes} rules passed, ` +
                 `${axe.violations.length} violated${axe.violations.map((v) => '\n  ' + v)}`);
    t.diagnostic(`${name}: tree: ${tree.join('; ')}`);
    assert.deepEqual(axe.violations, [], name);
    if (rows) {
      assert.deepEqual(sorted(tree.filter((r) => !r.startsWith('image') &&
                                                 !r.startsWith('DisclosureTriangle') &&
                                                 !r.startsWith('table'))),
                       sorted(rows), name);
    } else {
      for (const row of kMainWindow('0.5')) assert.ok(tree.includes(row), `${name}: ${row}`);
    }
  }
  assert.deepEqual(problems, []);
  await close();
});

async function focused(page) {
  return page.evaluate(() => {
    const e = document.activeElement;
    const dialog = e.closest('[role=alertdialog]');
    return { tag: e.tagName, id: e.id, text: e.textContent,
             dialog: dialog ? dialog.getAttribute('aria-label') : null };
  });
}

browserTest('the keyboard alone plots, and closes the Range Error box back to the edit box',
            async () => {
  const { page, cdp, problems, close } = await openPage();
  await page.keyboard.press('Tab');
  assert.deepEqual(await focused(page), { tag: 'INPUT', id: 'text-input', text: '', dialog: null });
  await page.keyboard.type('0.5');
  await page.keyboard.press('Tab');
  assert.deepEqual(await focused(page), { tag: 'BUTTON', id: '', text: 'Plot', dialog: null });
  await page.keyboard.press('Enter');
  const want = snapshotPicture(['type:0.5', 'click:plot', 'wait:6100'], 'shot');
  assert.equal(await untilCanvasShows(page, kWindow, want, kCurveDoneMs), '');

  // Back to the edit box, its text replaced by 2, and Plot pressed: the box is the focus's.
  await page.keyboard.press('Shift+Tab');
  assert.equal((await focused(page)).id, 'text-input');
  await page.keyboard.press('Control+A');
  await page.keyboard.type('2');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.activeElement.closest('[role=alertdialog]'));
  assert.deepEqual(await focused(page),
                   { tag: 'BUTTON', id: '', text: 'OK', dialog: 'Range Error' });
  // What a screen reader is told: the focused button in an alert dialog, and its text.
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const dialog = nodes.find((n) => n.role?.value === 'alertdialog' && !n.ignored);
  assert.equal(dialog?.name?.value, 'Range Error');
  assert.equal(dialog?.description?.value, kRangeError);
  const ok = nodes.find((n) => n.role?.value === 'button' && n.name?.value === 'OK');
  assert.ok(ok?.properties?.some((p) => p.name === 'focused' && p.value.value), 'OK focused');

  await page.keyboard.press('Enter');
  await page.waitForSelector('[role=alertdialog]', { state: 'detached' });
  assert.deepEqual(await focused(page), { tag: 'INPUT', id: 'text-input', text: '', dialog: null });
  assert.equal(await page.evaluate(() => document.getElementById('text-input').value), '2');
  assert.deepEqual(problems, []);
  await close();
});

// Whoever works the page, the mirror lies unseen over the canvas and lets the pointer through.
browserTest('the mirror covers the window\'s controls where they are, and the pointer passes',
            async () => {
  const { page, close } = await openPage();
  const places = await page.evaluate(() => {
    const box = (e) => {
      const r = e.getBoundingClientRect();
      return [r.left, r.top, r.width, r.height].map(Math.round);
    };
    const buttons = [...document.querySelectorAll('#mirror button')];
    return {
      field: box(document.getElementById('text-input')),
      buttons: buttons.map((b) => [b.textContent, ...box(b)]),
      through: [...document.querySelectorAll('#mirror, #mirror *')].every(
          (e) => getComputedStyle(e).pointerEvents === 'none'),
    };
  });
  // The program's layout (app/main_wnd_proc.cpp) in the window at (202, 228), client area
  // below the caption.
  assert.deepEqual(places.buttons.map((b) => b[0]), ['Plot', 'Close']);
  const [plot, closeButton] = places.buttons;
  assert.deepEqual(plot.slice(3), [80, 25]);
  assert.deepEqual(closeButton.slice(1), [plot[1] + 110, plot[2], 80, 25]);
  assert.ok(kPlot.x >= plot[1] && kPlot.x < plot[1] + 80 && kPlot.y >= plot[2] &&
            kPlot.y < plot[2] + 25, `Plot at ${plot}`);
  assert.ok(kEditBox.x >= places.field[0] && kEditBox.x < places.field[0] + places.field[2] &&
            kEditBox.y >= places.field[1] && kEditBox.y < places.field[1] + places.field[3],
            `the field at ${places.field}`);
  assert.ok(places.through);
  await close();
});

// The page's entry gives the graph its summary and its numbers, and says the curve is done,
// through the page's calls for it (web_page.js): the graph is an image with the summary, its
// table is in a details element it points to, and the polite region says the text.
browserTest('the graph\'s summary and table, and the polite announcement, as the entry gives them',
            async (t) => {
  const { page, cdp, problems, close } = await openPage();
  await page.evaluate(() => {
    const calls = window.morvaneModule.morvanePage;
    calls.setGraphText('A summary of the curve.', 'generation,frequency\n1,0.5\n2,0.625\n');
    calls.announcePolite('The curve is complete.');
  });
  await page.waitForFunction(
      () => document.getElementById('announcements').textContent === 'The curve is complete.');
  const tree = await axRows(cdp);
  t.diagnostic(`tree: ${tree.join('; ')}`);
  for (const row of ["image 'Graph' (A summary of the curve.)",
                     "DisclosureTriangle 'Data table of the graph'",
                     "StaticText 'The curve is complete.'"]) {
    assert.ok(tree.includes(row), row);
  }
  // Its rows are made when it is opened.
  const table = () => page.evaluate(() => {
    const graph = document.querySelector('#mirror [role=img]');
    const details = document.getElementById(graph.getAttribute('aria-details'));
    return [...details.querySelectorAll('caption, tr')].map((row) => row.textContent);
  });
  assert.deepEqual(await table(), ['A summary of the curve.', 'generationfrequency']);
  await page.evaluate(() => { document.getElementById('graph-details').open = true; });
  await page.waitForFunction(() => document.querySelectorAll('#graph-details tr').length === 3);
  assert.deepEqual(await table(),
                   ['A summary of the curve.', 'generationfrequency', '10.5', '20.625']);
  assert.deepEqual((await axeViolations(page)).violations, []);
  // A table given by a function is asked for once, when it is first opened.
  await page.evaluate(() => {
    window.tableAsked = 0;
    window.morvaneModule.morvanePage.setGraphText('Another curve.', () => {
      ++window.tableAsked;
      return 'generation,frequency\n1,0.25\n';
    });
  });
  assert.deepEqual(await table(), ['Another curve.']);
  assert.equal(await page.evaluate(() => window.tableAsked), 0);
  await page.evaluate(() => { document.getElementById('graph-details').open = true; });
  await page.waitForFunction(() => document.querySelectorAll('#graph-details tr').length === 2);
  assert.deepEqual(await table(), ['Another curve.', 'generationfrequency', '10.25']);
  assert.equal(await page.evaluate(() => window.tableAsked), 1);
  // Taken away again.
  await page.evaluate(() => window.morvaneModule.morvanePage.setGraphText('', ''));
  assert.equal(await page.$('#graph-details'), null);
  assert.equal(await page.$('#mirror [role=img]'), null);
  assert.deepEqual(problems, []);
  await close();
});

// The input holds the program's text; what an on-screen keyboard does to it (input events
// alone, no keys) reaches the program as Backspaces and typed characters.
browserTest('an on-screen keyboard\'s edits of the program\'s text reach the program',
            async () => {
  const { page, problems, close } = await openPage({ hasTouch: true });
  await page.touchscreen.tap(kEditBox.x, kEditBox.y);
  await page.keyboard.insertText('0.75');
  const shows = (text) => page.waitForFunction(
      (want) => document.getElementById('text-input').value === want, text);
  await shows('0.75');
  const edit = (text) => page.evaluate((value) => {
    const input = document.getElementById('text-input');
    input.value = value;
    input.dispatchEvent(new InputEvent('input', { bubbles: true }));
  }, text);
  await edit('0.7'); // the 5 deleted
  await shows('0.7');
  await edit('0.72');
  await shows('0.72');
  const want = snapshotPicture(['type:0.72'], 'shot');
  assert.equal(await untilCanvasShows(page, kWindow, want, 5000), '');
  assert.deepEqual(problems, []);
  await close();
});
