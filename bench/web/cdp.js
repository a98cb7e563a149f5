// bench/web/cdp.js: Debian's Chromium driven over the DevTools protocol on a pipe, with none of
// a test driver's switches: Playwright's keep a hidden tab's timers awake
// (--disable-background-timer-throttling, --disable-renderer-backgrounding,
// --disable-backgrounding-occluded-windows) and emulate a focused page, which a benchmark of
// hidden tabs must not. Headful: a headless browser never hides a tab.
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const kSwitches = [
  '--remote-debugging-pipe', '--no-first-run', '--no-default-browser-check',
  // Only the page's own traffic goes out, and this machine's closed network refuses the rest.
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--disable-gpu', '--window-size=1280,1000',
];

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// A browser with a profile of its own, so that nothing is cached from an earlier visit.
function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'morvane-bench-profile-'));
  const args = [...kSwitches, `--user-data-dir=${profile}`, 'about:blank'];
  // As root, Chromium starts only without its sandbox.
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
  const child = spawn(process.env.MORVANE_CHROMIUM || 'chromium', args,
                      { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] });
  const toBrowser = child.stdio[3];
  const fromBrowser = child.stdio[4];
  const waiting = new Map();
  const listeners = new Set();
  let lastId = 0;
  let pending = Buffer.alloc(0);
  fromBrowser.on('data', (chunk) => {
    pending = Buffer.concat([pending, chunk]);
    for (let end; (end = pending.indexOf(0)) >= 0;) {
      const message = JSON.parse(pending.subarray(0, end).toString());
      pending = pending.subarray(end + 1);
      const call = waiting.get(message.id);
      if (call) {
        waiting.delete(message.id);
        if (message.error) call.reject(new Error(`${call.method}: ${message.error.message}`));
        else call.resolve(message.result);
      } else {
        for (const listener of listeners) listener(message);
      }
    }
  });
  const send = (method, params = {}, sessionId = undefined) => new Promise((resolve, reject) => {
    const id = ++lastId;
    waiting.set(id, { method, resolve, reject });
    toBrowser.write(JSON.stringify({ id, method, params, sessionId }) + '\0');
  });
  const browser = {
    send,
    listen(listener) { listeners.add(listener); return () => listeners.delete(listener); },
    async close() {
      await send('Browser.close').catch(() => {});
      if (child.exitCode === null) await new Promise((resolve) => child.on('exit', resolve));
      fs.rmSync(profile, { recursive: true, force: true });
    },
    // A new tab in the browser's window, and a session on it.
    async newTab(url = 'about:blank') {
      const { targetId } = await send('Target.createTarget', { url });
      const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
      return tab(browser, targetId, sessionId);
    },
    // The renderer processes and their CPU time in seconds.
    async renderers() {
      const { processInfo } = await send('SystemInfo.getProcessInfo');
      return processInfo.filter((p) => p.type === 'renderer');
    },
  };
  return browser;
}

function tab(browser, targetId, sessionId) {
  const send = (method, params) => browser.send(method, params, sessionId);
  return {
    targetId,
    send,
    async evaluate(expression) {
      const { result, exceptionDetails } = await send('Runtime.evaluate', {
        expression, awaitPromise: true, returnByValue: true,
      });
      if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
      return result.value;
    },
    async until(expression, timeoutMs = 30000) {
      const end = Date.now() + timeoutMs;
      for (;;) {
        const value = await this.evaluate(expression).catch(() => undefined);
        if (value) return value;
        if (Date.now() > end) throw new Error(`not true after ${timeoutMs} ms: ${expression}`);
        await sleep(50);
      }
    },
    async click(x, y) {
      for (const type of ['mousePressed', 'mouseReleased']) {
        await send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 });
      }
    },
    // Brings this tab to the front, which hides the one that was.
    activate() {
      return browser.send('Target.activateTarget', { targetId });
    },
    close() {
      return browser.send('Target.closeTarget', { targetId });
    },
  };
}

module.exports = { launch, sleep };
