// bench/web/page_bench.js: the page's figures in headful Chromium (bench/web/cdp.js), served
// by the README's own server, python3 -m http.server, which compresses nothing:
//   - Plot to the curve's end in a tab in view (6.0 s), the time the screen last changed
//   - Plot to the curve's end with the tab hidden for 3 s and for 30 s (goal 6.0 s +- 2 %)
//   - the wait's wake-ups and the renderer's CPU in 10 s of rest, with the window up and
//     after the curve has ended (goal: no timer or message, no frame)
//   - the JS heap and the renderer's resident memory over 20 rounds of Close and Start again
//     (goal: the last within 10 MB of the second)
//   - the bytes a first visit takes, and the first frame at 1.6 Mbit/s with 150 ms of latency
//
//   sh tests/platform/demo/with_xvfb.sh node bench/web/page_bench.js build-web/site
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const path = require('node:path');
const { launch, sleep } = require('./cdp');

const site = path.resolve(process.argv[2] || 'build-web/site');
// On a 1024 x 768 screen, as in tests/web/page_test.js.
const kViewport = { width: 1024, height: 768, deviceScaleFactor: 1, mobile: false };
const kPlot = { x: 303, y: 478 };
const kClose = { x: 413, y: 478 };

// python3 -m http.server on the site, behind a proxy on 127.0.0.1 that counts what it sends.
async function serveWithPython() {
  const python = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1',
                                   '--directory', site, '0'],
                       { stdio: ['ignore', 'pipe', 'ignore'] });
  const port = await new Promise((resolve, reject) => {
    let text = '';
    python.stdout.on('data', (chunk) => {
      text += chunk;
      const found = /port (\d+)/.exec(text);
      if (found) resolve(Number(found[1]));
    });
    python.on('exit', () => reject(new Error('python3 -m http.server did not start')));
  });
  const counted = { bytes: 0, requests: [] };
  const proxy = net.createServer((client) => {
    const upstream = net.connect(port, '127.0.0.1');
    const request = { line: '', bytes: 0 };
    client.on('data', (chunk) => {
      if (!request.line) {
        request.line = chunk.toString('latin1').split('\r\n')[0];
        counted.requests.push(request);
      }
      upstream.write(chunk);
    });
    upstream.on('data', (chunk) => {
      counted.bytes += chunk.length;
      request.bytes += chunk.length;
      client.write(chunk);
    });
    client.on('end', () => upstream.end());
    upstream.on('end', () => client.end());
    client.on('error', () => upstream.destroy());
    upstream.on('error', () => client.destroy());
  });
  await new Promise((resolve) => proxy.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${proxy.address().port}/index.html`,
    counted,
    reset() { counted.bytes = 0; counted.requests = []; },
    close() { proxy.close(); python.kill(); },
  };
}

// Counts every callback that wakes the page's main thread: frames, timers and messages (the
// wait's worker and its wake-up channel among them).
const kWakeCounter = `(() => {
  const wakes = { frame: 0, timer: 0, message: 0 };
  window.pageWakes = wakes;
  const counted = (kind, callback) => function (...args) {
    ++wakes[kind];
    return callback.apply(this, args);
  };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf(counted('frame', callback));
  for (const name of ['setTimeout', 'setInterval']) {
    const original = window[name].bind(window);
    window[name] = (callback, ...rest) =>
        original(typeof callback === 'function' ? counted('timer', callback) : callback, ...rest);
  }
  for (const proto of [MessagePort.prototype, Worker.prototype]) {
    const property = Object.getOwnPropertyDescriptor(proto, 'onmessage');
    Object.defineProperty(proto, 'onmessage', {
      configurable: true,
      get: property.get,
      set(handler) { property.set.call(this, handler && counted('message', handler)); },
    });
  }
})();`;

async function openPage(browser, url, { beforeLoad } = {}) {
  const tab = await browser.newTab();
  await tab.send('Page.enable');
  await tab.send('Emulation.setDeviceMetricsOverride', kViewport);
  await tab.send('Page.addScriptToEvaluateOnNewDocument', { source: kWakeCounter });
  if (beforeLoad) await beforeLoad(tab);
  await tab.send('Page.navigate', { url });
  await tab.until(`performance.getEntriesByName('morvane-first-frame').length > 0`, 60000);
  return tab;
}

// Clicks Plot; the page's time of the click, which the page records as it comes.
async function plot(tab) {
  await tab.evaluate(`window.plotAt = new Promise((resolve) =>
      document.getElementById('screen').addEventListener('pointerup',
          (event) => resolve(event.timeStamp), { once: true })), 0`);
  await tab.click(kPlot.x, kPlot.y);
  return tab.evaluate('window.plotAt');
}

function seconds(ms) {
  return (ms / 1000).toFixed(3);
}

async function pace(browser, url) {
  const tab = await openPage(browser, url + '?s=0.5');
  const clicked = await plot(tab);
  // The curve's end: a change 5 s or more after Plot, then a second without one.
  await tab.until(`morvaneStats.lastChange - ${clicked} > 5000 &&
                   performance.now() - morvaneStats.lastChange > 1000`, 30000);
  const end = await tab.evaluate('morvaneStats.lastChange') - clicked;
  console.log(`in view: Plot to the curve's end ${seconds(end)} s (goal 6.0 s +- 2 %)`);
  await tab.close();
}

async function hidden(browser, url, hiddenMs) {
  const tab = await openPage(browser, url + '?s=0.5');
  const clicked = await plot(tab);
  const other = await browser.newTab();
  await sleep(200);
  const state = await tab.evaluate('document.visibilityState');
  await sleep(hiddenMs - 200);
  await tab.activate();
  await sleep(300);
  const back = await tab.evaluate('document.visibilityState');
  await sleep(Math.max(0, 7000 - hiddenMs));
  const stats = await tab.evaluate('morvaneStats');
  const end = stats.lastChange - clicked;
  const goal = Math.abs(end - 6000) <= 120 ? 'within' : 'OUTSIDE';
  console.log(`hidden ${hiddenMs / 1000} s (${state}, then ${back}): Plot to the curve's end ` +
              `${seconds(end)} s, ${goal} 6.0 s +- 2 %; ${stats.deadlines} deadlines, ` +
              `${stats.timerWakes} of them after a sleep`);
  await other.close();
  await tab.close();
}

async function rendererCpu(browser) {
  const renderers = await browser.renderers();
  return renderers.reduce((sum, p) => sum + p.cpuTime, 0);
}

async function rest(browser, url) {
  const tab = await openPage(browser, url);
  const count = async (what) => {
    await sleep(1000);
    const before = await tab.evaluate('({ ...pageWakes })');
    const cpu = await rendererCpu(browser);
    await sleep(10000);
    const after = await tab.evaluate('({ ...pageWakes })');
    const used = await rendererCpu(browser) - cpu;
    const delta = Object.keys(after).map((k) => `${after[k] - before[k]} ${k}`).join(', ');
    console.log(`at rest for 10 s ${what}: ${delta} callbacks; renderers' CPU ` +
                `${used.toFixed(3)} s`);
  };
  await count('with the window up');
  await plot(tab);
  await sleep(6500);
  await count('after the curve');
  await tab.close();
}

// A process's own resident memory (its heaps, the program's WebAssembly memory), without the
// libraries and shared memory that every renderer counts again.
function residentBytes(pid) {
  const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
  return Number(/RssAnon:\s+(\d+) kB/.exec(status)[1]) * 1024;
}

// In a browser of its own, whose renderers serve this page alone.
async function restarts(url) {
  const browser = launch();
  await sleep(1000);
  const tab = await openPage(browser, url);
  await tab.send('HeapProfiler.enable');
  const mb = (bytes) => (bytes / 1048576).toFixed(1);
  const rows = [];
  for (let round = 1; round <= 20; ++round) {
    await tab.click(kClose.x, kClose.y);
    await tab.until(`!document.getElementById('ended').hidden`);
    await tab.evaluate(`document.getElementById('again').click()`);
    await tab.until(`performance.getEntriesByName('morvane-first-frame').length > ${round}`);
    // The browser's background work (compiling, sweeping) done, and the garbage collected.
    await sleep(1000);
    await tab.send('HeapProfiler.collectGarbage');
    await tab.send('HeapProfiler.collectGarbage');
    const { usedSize } = await tab.send('Runtime.getHeapUsage');
    const resident = (await browser.renderers()).reduce((sum, p) => sum + residentBytes(p.id), 0);
    rows.push({ round, heap: usedSize, resident });
    console.log(`  round ${round}: JS heap ${mb(usedSize)} MB, renderers resident ` +
                `${mb(resident)} MB`);
  }
  const second = rows[1];
  const last = rows[rows.length - 1];
  const fifth = rows[4];
  const growth = (key) => mb(last[key] - second[key]);
  const perRound = (key) => ((last[key] - fifth[key]) / 15 / 1024).toFixed(0);
  console.log(`20 restarts: from the second round to the last, JS heap ${growth('heap')} MB, ` +
              `renderers resident ${growth('resident')} MB (goal: within 10 MB); from the ` +
              `fifth, ${perRound('heap')} KB and ${perRound('resident')} KB a round`);
  await browser.close();
}

async function firstVisit(url, server) {
  const browser = launch();
  await sleep(1000);
  server.reset();
  const tab = await openPage(browser, url);
  await tab.until(`navigator.serviceWorker.controller !== null`, 30000);
  await sleep(3000);
  const byFile = server.counted.requests
      .map((r) => `${r.line.split(' ')[1]} ${r.bytes}`).join(', ');
  console.log(`first visit: ${server.counted.bytes} bytes from python3 -m http.server ` +
              `(goal: at most 400 KB): ${byFile}`);
  await browser.close();
}

async function slowFirstFrame(url) {
  const browser = launch();
  await sleep(1000);
  const tab = await openPage(browser, url, {
    beforeLoad: async (t) => {
      await t.send('Network.enable');
      // 1.6 Mbit/s down, 750 kbit/s up, 150 ms each way.
      await t.send('Network.emulateNetworkConditions', {
        offline: false, latency: 150, downloadThroughput: 200000, uploadThroughput: 93750,
      });
    },
  });
  const at = await tab.evaluate(
      `performance.getEntriesByName('morvane-first-frame')[0].startTime`);
  console.log(`first frame at 1.6 Mbit/s and 150 ms: ${seconds(at)} s after the page began ` +
              `to load`);
  await browser.close();
}

(async () => {
  const server = await serveWithPython();
  try {
    await firstVisit(server.url, server);
    await slowFirstFrame(server.url);
    const browser = launch();
    await sleep(1000);
    await pace(browser, server.url);
    await hidden(browser, server.url, 3000);
    await hidden(browser, server.url, 30000);
    await rest(browser, server.url);
    await browser.close();
    await restarts(server.url);
  } finally {
    server.close();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
