// tests/web/offline_test.js: the page installed and offline (Debian's Chromium, headless,
// driven by Playwright), each test at an address of its own: after one visit it loads and
// plots with the server gone; Chromium finds it installable; a second build served at the same
// address replaces the first's cache; and a first visit costs at most 400 KB from a server
// that compresses nothing.
//
//   NODE_PATH=build-web/node/node_modules MORVANE_WEB_SITE=build-web/site \
//   MORVANE_SNAPSHOT=build/bin/morvane-snapshot node --test tests/web/offline_test.js
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before } = require('node:test');
const {
  site, noBrowser, browserTest, serve, launchChromium, launchChromiumProfile, snapshotPicture,
  untilCanvasShows,
} = require('./support');

const kScreen = { width: 1024, height: 768 };
const kWindow = { x: 202, y: 228, width: 622, height: 321 };
const kCurveDoneMs = 15000;
const kWorkerTemplate = path.join(__dirname, '..', '..', 'web', 'service-worker.js');
const kWorkerScript = path.join(__dirname, '..', '..', 'web', 'ServiceWorker.cmake');

let browser;

before(async () => {
  if (!noBrowser) browser = await launchChromium();
});

after(async () => {
  await browser?.close();
});

// The site served for one test, closed when it ends, pass or fail.
async function served(t, folder = site) {
  const server = await serve(folder);
  t.after(() => server.close());
  return server;
}

// A visit in a fresh profile, until the service worker has copied the page's files and
// taken the page over.
async function visit(t, server, query = '') {
  const context = await browser.newContext({ viewport: kScreen });
  t.after(() => context.close());
  const page = await context.newPage();
  await page.goto(server.url + 'index.html' + query);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  return { context, page };
}

function cacheNames(page) {
  return page.evaluate(() => caches.keys());
}

browserTest('after one visit the page loads and plots with the server gone', async (t) => {
  const server = await served(t);
  const { context, page } = await visit(t, server);
  await server.close();
  await context.setOffline(true);
  await page.goto(server.url + 'index.html?s=0.5&plot=1');
  const want = snapshotPicture(['type:0.5', 'click:plot', 'wait:6100'], 'shot');
  assert.equal(await untilCanvasShows(page, kWindow, want, kCurveDoneMs), '');
});

browserTest('Chromium finds the page installable', async (t) => {
  const server = await served(t);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'morvane-profile-'));
  const context = await launchChromiumProfile(profile, { viewport: kScreen });
  // The browser first, then its profile, which it writes to until it has closed.
  t.after(async () => {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 100 });
  });
  const page = context.pages()[0] || await context.newPage();
  await page.goto(server.url + 'index.html');
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  const session = await context.newCDPSession(page);
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const { data } = await session.send('Page.getAppManifest');
  const manifest = JSON.parse(data);
  assert.deepEqual(manifest.icons.map((icon) => icon.sizes), ['192x192', '512x512']);
  assert.equal(manifest.display, 'standalone');
});

// The site again, built from a changed index.html: its files and service worker as the
// build writes them.
function secondBuild() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'morvane-second-build-'));
  fs.cpSync(site, folder, { recursive: true });
  const index = path.join(folder, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8')
                              .replace('<title>', '<!-- the second build -->\n<title>'));
  const worker = fs.readFileSync(path.join(site, 'service-worker.js'), 'utf8');
  const files = /const kFiles = \[([^\]]*)\]/.exec(worker)[1].replace(/[' ]/g, '');
  execFileSync('cmake', [`-DSITE=${folder}`, `-DTEMPLATE=${kWorkerTemplate}`,
                         `-DFILES=${files}`, '-P', kWorkerScript]);
  return folder;
}

browserTest('a second build at the same address replaces the first\'s cache', async (t) => {
  const folder = secondBuild();
  t.after(() => fs.rmSync(folder, { recursive: true, force: true }));
  const server = await served(t);
  const { page } = await visit(t, server);
  const first = await cacheNames(page);
  assert.equal(first.length, 1);
  server.serveFrom(folder);
  // This visit still runs the first build; its worker finds the second and gives way.
  await page.reload();
  for (let names = first; names.length !== 1 || names[0] === first[0];) {
    await page.waitForTimeout(100);
    names = await cacheNames(page);
  }
  await page.reload();
  assert.match(await page.content(), /the second build/);
  const want = snapshotPicture([], 'shot');
  assert.equal(await untilCanvasShows(page, kWindow, want, 5000), '');
});

// The README's own server, python3 -m http.server, compresses nothing: the program lies
// gzipped in the site, and the worker's copy of the files the visit fetched costs only the
// server's "not modified".
browserTest('a first visit takes at most 400 KB from a server that compresses nothing',
            async (t) => {
  const server = await served(t);
  await visit(t, server);
  // The browser's own fetches (the icons the manifest names) come after the page's.
  await new Promise((resolve) => setTimeout(resolve, 1000));
  t.diagnostic(`${server.sent()} bytes`);
  assert.ok(server.sent() <= 400 * 1000, `${server.sent()} bytes`);
});
