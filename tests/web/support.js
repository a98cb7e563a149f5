// tests/web/support.js: what the page's tests stand on: the page served from 127.0.0.1,
// Debian's Chromium started by Playwright (when the npm registry gave it), morvane-snapshot's
// pictures read from their PNG files, and the page's canvas read back.
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { after, before, test } = require('node:test');

const site = process.env.MORVANE_WEB_SITE;
const snapshot = process.env.MORVANE_SNAPSHOT;

// Playwright comes from the npm registry (scripts/install-web-deps); where that cannot be
// reached, the browser tests are skipped, saying so.
let noBrowser = false;
try {
  require.resolve('playwright-core');
} catch {
  noBrowser = 'Playwright is not installed (scripts/install-web-deps takes it from the npm ' +
              'registry, if that can be reached)';
}

// How long a test in the browser may take before it fails: a page whose program stopped would
// otherwise keep the run waiting for ever. Far beyond what the slowest takes on two cores.
const kBrowserTestMs = 5 * 60 * 1000;

// A test that needs the browser: skipped, saying why, when `skip` says so.
function browserTest(name, body, skip = noBrowser) {
  test(name, { skip, timeout: kBrowserTestMs }, body);
}

// The site served and Chromium started once for a file's tests, and both ended after them;
// nothing is started when `skip` says the tests are skipped. The tests take `server` and
// `browser` from what this returns, once their `before` has run.
function servedChromium(skip = noBrowser) {
  const shared = { server: null, browser: null };
  before(async () => {
    if (skip) return;
    shared.server = await serve(site);
    shared.browser = await launchChromium();
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.close();
  });
  return shared;
}

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
  '.gz': 'application/gzip',
  '.webmanifest': 'application/manifest+json',
};

// The folder as any static server serves it, python3 -m http.server among them: nothing
// compressed, each file with its time of change, and "not modified" to a request that has
// the file of that time already. Nothing else is reachable. The server counts what it sends,
// and can be given another folder (a second build of the page at the same address).
function serve(root) {
  let folder = root;
  let sent = 0;
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = path.join(folder, name.endsWith('/') ? name + 'index.html' : name);
    const answer = (status, headers = {}, body = undefined) => {
      response.writeHead(status, headers).end(body);
      sent += body ? body.length : 0;
    };
    if (!file.startsWith(folder + path.sep)) {
      answer(403);
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        answer(404);
        return;
      }
      const changed = new Date(Math.floor(fs.statSync(file).mtimeMs / 1000) * 1000);
      const since = Date.parse(request.headers['if-modified-since'] || '');
      if (since >= changed.getTime()) {
        answer(304);
        return;
      }
      answer(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                    'Last-Modified': changed.toUTCString() }, data);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      // The body bytes sent so far.
      sent: () => sent,
      serveFrom: (other) => { folder = other; },
      close: () => new Promise((done) => {
        server.close(done);
        server.closeAllConnections();
      }),
    }));
  });
}

// Chromium from PATH (or MORVANE_CHROMIUM), headless, without the background connections this
// machine's closed network would refuse. Colours go to the canvas untouched.
function findChromium() {
  if (process.env.MORVANE_CHROMIUM) return process.env.MORVANE_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir, 'chromium');
    if (dir && fs.existsSync(candidate)) return candidate;
  }
  throw new Error('no chromium on PATH (set MORVANE_CHROMIUM)');
}

function chromiumOptions() {
  return {
    executablePath: findChromium(),
    args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--no-first-run', '--force-color-profile=srgb'],
  };
}

async function launchChromium() {
  const { chromium } = require('playwright-core');
  return chromium.launch(chromiumOptions());
}

// One browser context in a profile of its own in `folder`, as a person's browser is: the
// contexts of launchChromium's browser are incognito ones, where no page can be installed.
async function launchChromiumProfile(folder, contextOptions) {
  const { chromium } = require('playwright-core');
  return chromium.launchPersistentContext(folder, { ...chromiumOptions(), ...contextOptions });
}

// A PNG file as morvane-snapshot, Chromium's screenshots and pdftoppm write it (8-bit RGB or
// RGBA, not interlaced) as 0xRRGGBB words, row by row.
function readPng(file) {
  return decodePng(fs.readFileSync(file), file);
}

function decodePng(bytes, name = 'PNG') {
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6)) {
        throw new Error(`${name}: not an 8-bit RGB picture`);
      }
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = new Uint32Array(width * height);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? row[i - channels] : 0;
      const up = previous[i];
      const corner = i >= channels ? previous[i - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner;
        const toLeft = Math.abs(p - left);
        const toUp = Math.abs(p - up);
        const toCorner = Math.abs(p - corner);
        predicted = toLeft <= toUp && toLeft <= toCorner ? left : toUp <= toCorner ? up : corner;
      }
      row[i] = (row[i] + predicted) & 0xFF;
    }
    for (let x = 0; x < width; ++x) {
      const i = x * channels;
      pixels[y * width + x] = (row[i] << 16) | (row[i + 1] << 8) | row[i + 2];
    }
    previous = row;
  }
  return { width, height, pixels };
}

// The picture morvane-snapshot takes after these steps (its last one a shot: or screen:).
function snapshotPicture(steps, shot) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'morvane-web-test-'));
  try {
    const file = path.join(dir, 'picture.png');
    execFileSync(snapshot, [...steps, `${shot}:${file}`]);
    return readPng(file);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// Each pixel of the picture as a scale x scale block.
function enlarged(picture, scale) {
  const width = picture.width * scale;
  const height = picture.height * scale;
  const pixels = new Uint32Array(width * height);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      pixels[y * width + x] = picture.pixels[Math.floor(y / scale) * picture.width +
                                            Math.floor(x / scale)];
    }
  }
  return { width, height, pixels };
}

// What the page shows in that rectangle of device pixels, as 0xRRGGBB words: read from a
// screenshot, so that it is what the browser composed, not what a canvas holds.
async function canvasPixels(page, x, y, width, height) {
  const picture = await screenPicture(page);
  if (x < 0 || y < 0 || x + width > picture.width || y + height > picture.height) {
    return { width: 0, height: 0, pixels: new Uint32Array(0) };
  }
  return crop(picture, { x, y, width, height });
}

// How many pixels differ, and the first that does.
function difference(got, want) {
  if (got.width !== want.width || got.height !== want.height) {
    return `size ${got.width}x${got.height}, want ${want.width}x${want.height}`;
  }
  let count = 0;
  let first = '';
  for (let i = 0; i < want.pixels.length; ++i) {
    if (got.pixels[i] !== want.pixels[i]) {
      if (count++ === 0) {
        const hex = (v) => '0x' + v.toString(16).padStart(6, '0').toUpperCase();
        first = `first (${i % want.width},${Math.floor(i / want.width)}): ` +
                `got ${hex(got.pixels[i])} want ${hex(want.pixels[i])}`;
      }
    }
  }
  return count === 0 ? '' : `${count} pixels differ; ${first}`;
}

// Reads the canvas until it shows `want` (an animation may still be running), or the time is
// up; the difference then, '' when it came.
async function untilCanvasShows(page, rect, want, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const got = await canvasPixels(page, rect.x, rect.y, rect.width, rect.height);
    const diff = difference(got, want);
    if (diff === '' || Date.now() > end) return diff;
    await page.waitForTimeout(200);
  }
}

// The shapes the page is tried on: CSS pixels, devicePixelRatio, whether it is a phone's or a
// tablet's (touch, the page's viewport meta honoured), the scale N the page must choose for the
// 622 x 321 window (the density rounded, halves down, cut until the window fits), and whether
// it must say that turning the device gives a larger window.
const deviceShapes = [
  { width: 390, height: 844, dpr: 3, touch: true, n: 1, note: true },
  { width: 360, height: 640, dpr: 2, touch: true, n: 1, note: true },
  { width: 412, height: 915, dpr: 2.625, touch: true, n: 1, note: true },
  { width: 844, height: 390, dpr: 3, touch: true, n: 3 },
  { width: 768, height: 1024, dpr: 2, touch: true, n: 2 },
  { width: 1024, height: 768, dpr: 1, n: 1 },
  { width: 1024, height: 768, dpr: 2, n: 2 },
  { width: 1536, height: 864, dpr: 1.25, n: 1 },
  { width: 1280, height: 720, dpr: 1.5, n: 1 },
  { width: 1920, height: 1080, dpr: 1, n: 1 },
].map((shape) => ({ note: false, touch: false, ...shape,
                    name: `${shape.width}x${shape.height}@${shape.dpr}` }));

// A browser context of that shape.
function shapeContext(browser, shape) {
  return browser.newContext({
    viewport: { width: shape.width, height: shape.height },
    deviceScaleFactor: shape.dpr,
    hasTouch: !!shape.touch,
    isMobile: !!shape.touch,
  });
}

// The program's 622 x 321 window on a screen of that many pixels, where the program puts it
// (app/winmain.cpp) and the layer keeps it; its edit box and Plot button within it.
const kWindowSize = { width: 622, height: 321 };
const kInWindow = { editBox: { x: 151, y: 182 }, plot: { x: 101, y: 250 } };
function windowOn(screen) {
  return { x: Math.floor(screen.width / 2) - 310, y: Math.floor(screen.height / 2) - 156,
           ...kWindowSize };
}

// A point of the window (its pixels) as the CSS point at the middle of its N x N block.
function cssPointIn(window, n, dpr, at) {
  return { x: ((window.x + at.x) * n + n / 2) / dpr, y: ((window.y + at.y) * n + n / 2) / dpr };
}

// Run in the page before its own scripts (context.addInitScript): counts the
// requestAnimationFrame callbacks that run, in window.morvaneFrameCallbacks.
function countFrameCallbacks() {
  const request = window.requestAnimationFrame.bind(window);
  window.morvaneFrameCallbacks = 0;
  window.requestAnimationFrame = (callback) => request((time) => {
    ++window.morvaneFrameCallbacks;
    callback(time);
  });
}

// What the page shows, in device pixels, as the browser composed it.
async function screenPicture(page) {
  return decodePng(await page.screenshot(), 'screenshot');
}

function crop(picture, rect) {
  const pixels = new Uint32Array(rect.width * rect.height);
  for (let y = 0; y < rect.height; ++y) {
    const from = (rect.y + y) * picture.width + rect.x;
    pixels.set(picture.pixels.subarray(from, from + rect.width), y * rect.width);
  }
  return { width: rect.width, height: rect.height, pixels };
}

// The smallest rectangle holding every pixel that is not `background` (null: none is), outside
// the rectangles `ignore`.
function boundsOfAllBut(picture, background, ignore = []) {
  let left = picture.width, top = picture.height, right = 0, bottom = 0;
  for (let y = 0; y < picture.height; ++y) {
    for (let x = 0; x < picture.width; ++x) {
      if (picture.pixels[y * picture.width + x] === background) continue;
      if (ignore.some((r) => x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height)) {
        continue;
      }
      left = Math.min(left, x);
      right = Math.max(right, x + 1);
      top = Math.min(top, y);
      bottom = Math.max(bottom, y + 1);
    }
  }
  return right > left ? { x: left, y: top, width: right - left, height: bottom - top } : null;
}

module.exports = {
  site, noBrowser, browserTest, kBrowserTestMs, servedChromium, serve, launchChromium, launchChromiumProfile,
  snapshotPicture, enlarged,
  canvasPixels, untilCanvasShows, difference, decodePng, readPng, deviceShapes, shapeContext,
  countFrameCallbacks, screenPicture, crop, boundsOfAllBut, kInWindow, windowOn, cssPointIn,
};
