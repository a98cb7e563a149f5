// platform/backend/web_page.js: the page's side of the browser backend (web_backend.h), an emcc
// --js-library whose functions are those web_page.h declares, but the DOM mirror's of the
// layer's accessibility model, the live region's and the graph's details' (web_mirror.js).
// Implemented:  [x] one canvas filling the page, which takes the pointer and is measured in
//                   its exact device pixels (ResizeObserver's devicePixelContentBoxSize, or the
//                   CSS size times devicePixelRatio where that is missing or says CSS pixels);
//                   over it the screen in tiles on whole device pixels, each of its pixels an
//                   N x N block of them, never smoothed
//               [x] what the program presented drawn when it next waits, all at once: the
//                   changed rectangles cut from its memory and handed with the wait's timer to
//                   the page's worker, whose tiles' canvases show them with no frame of the
//                   page's own (on the page where canvases cannot be handed over); enlarged by
//                   the canvases, not by script; nothing while the tab is hidden, all of it
//                   when it is seen again
//               [x] the viewport's size and density watched: the backend chooses the screen
//               [x] a note, outside the window, when turning the device gives a larger window
//               [x] printing: the program's window alone, as wide as the page (web/index.html's
//                   print style)
//               [x] pointer events (mouse, touch, pen) as the left button, captured while
//                   pressed  [x] keys and the characters they type; browser shortcuts the
//                   program has no use for left to the browser
//               [x] a hidden text input over the edit boxes: a tap there focuses it, so that
//                   an on-screen keyboard comes up, and what is typed on it is passed on; the
//                   mirror makes it the edit box, with the program's text
//               [x] copy and paste through the browser's clipboard events
//               [x] Tab left to the browser, for the mirror (web_mirror.js); Enter and Space
//                   on a mirrored button its own
//               [x] the wait: the next event or a timeout, the program's stack put aside by
//                   Asyncify; listeners only queue, and wake the wait from a task of its own;
//                   the timeout kept by a worker's timer, which a hidden tab does not slow;
//                   a wait without one wakes for nothing but an event
//               [x] a program whose event record is laid out otherwise than this script
//                   writes it refused at the start, on the console and on the page
//               [x] at the end, nothing left that holds the program: listeners, the wake-up
//                   channel and the worker all let go, the worker once it drew the last frame
//               [x] what the wait did, counted in Module.stats when the page gives one
// Left out:  [ ] right and middle buttons, the wheel  [ ] IME composition but its result
// Depends on: Asyncify (emcc -sASYNCIFY, morvane_page_wait among its imports), Module.canvas,
//             Module.textInput, Module.onClose, Module.onRefused and Module.stats
//             (web/index.html), and its style for #turn-note and #print-window; web_mirror.js

var MorvanePageLibrary = {
  $MorvanePage__deps: ['$MorvaneMirror'],
  $MorvanePage: {
    // PageEventKind (web_page.h).
    POINTER_DOWN: 1, POINTER_UP: 2, POINTER_MOVE: 3, KEY_DOWN: 4, KEY_UP: 5, CHAR: 6, PASTE: 7,
    RESIZE: 8,
    // The event record as writeEvent writes it (PageEvent), in the order of the program's own
    // account of it (PageEventLayout, web_page.h): the version, the size, the fields' offsets
    // and the capacity of code and key.
    EVENT_LAYOUT: {version: 1, size: 88, kind: 0, x: 4, y: 8, codePoint: 12, shift: 16,
                   ctrl: 20, code: 24, key: 56, textCapacity: 32},
    // Keys whose default action (scrolling, going back) the page must not take. Tab is the
    // browser's: it moves the focus through the mirror.
    OWN_KEYS: ['Backspace', 'Enter', 'Escape', 'ArrowLeft', 'ArrowUp', 'ArrowRight',
               'ArrowDown', 'Home', 'End', 'Delete', ' '],
    // Keys that type nothing alone: pressed on the mirror's edit box, the program need not
    // be given the box yet.
    MODIFIERS: ['Shift', 'Control', 'Alt', 'AltGraph', 'Meta'],

    // The page's worker. The page's own setTimeout sleeps up to a second in a hidden tab (a
    // minute after five minutes): the ticks it missed would come in bursts, or, past what the
    // backend's clock makes up (web_wait.cpp), merge, and the curve fall behind. A dedicated
    // worker's timers keep time whether the tab is seen or not, so the wait's timeout runs
    // there. And a canvas drawn on the page costs the page's thread a commit for every
    // present, where one handed to a worker is drawn and shown without it: the tiles are
    // drawn there. A message may hold:
    //   timer: {id, ms}  replaces the one timer (ms < 0: none); it answers with the id
    //   tiles, side, n   the tiles' canvases, handed over, in place of the last ones
    //   paint            changed rectangles, [{x, y, w, h, bytes}], drawn onto the tiles
    //   ack              answered with {painted: ack} once the paint is shown
    workerMain: function(paintTiles) {
      var timer = 0;
      var tiles = [], staging = null, n = 1;
      onmessage = function(e) {
        var m = e.data;
        if (m.timer) {
          clearTimeout(timer);
          if (m.timer.ms >= 0) {
            timer = setTimeout(function() { postMessage(m.timer.id); }, m.timer.ms);
          }
        }
        if (m.tiles) {
          n = m.n;
          staging = {canvas: new OffscreenCanvas(m.side, m.side)};
          staging.context = staging.canvas.getContext('2d');
          tiles = m.tiles.map(function(t) {
            var context = t.canvas.getContext('2d', {alpha: false});
            context.imageSmoothingEnabled = false;
            return {x: t.x, y: t.y, w: t.w, h: t.h, context: context};
          });
        }
        if (m.paint) paintTiles(tiles, staging, n, m.paint);
        if (!m.ack) return;
        // The tiles' canvases show what was drawn once their frame is out: at the next one.
        var answer = function() { postMessage({painted: m.ack}); };
        if (typeof requestAnimationFrame === 'function') {
          requestAnimationFrame(answer);
        } else {
          setTimeout(answer, 0);
        }
      };
    },

    workerSource: function() {
      var page = MorvanePage;
      return '(' + String(page.workerMain) + ')(' + String(page.paintTiles) + ');\n';
    },

    // Changed rectangles of the screen, [{x, y, w, h, bytes}] with the rectangle's RGBA rows,
    // drawn onto the tiles they lie on, each pixel an n x n block of the tile's: by the
    // worker, or by the page where its canvases cannot be handed over. `staging`, a canvas of
    // a tile's side, holds a part to enlarge. Its own source runs in the worker: it uses
    // nothing but its arguments.
    paintTiles: function(tiles, staging, n, rects) {
      rects.forEach(function(r) {
        var image = new ImageData(r.bytes, r.w, r.h);
        tiles.forEach(function(t) {
          var left = Math.max(r.x, t.x), top = Math.max(r.y, t.y);
          var right = Math.min(r.x + r.w, t.x + t.w), bottom = Math.min(r.y + r.h, t.y + t.h);
          if (left >= right || top >= bottom) return;
          var w = right - left, h = bottom - top;
          if (n === 1) {
            t.context.putImageData(image, r.x - t.x, r.y - t.y, left - r.x, top - r.y, w, h);
            return;
          }
          staging.context.putImageData(image, r.x - left, r.y - top, left - r.x, top - r.y,
                                       w, h);
          t.context.drawImage(staging.canvas, 0, 0, w, h, (left - t.x) * n, (top - t.y) * n,
                              w * n, h * n);
        });
      });
    },

    queue: [],
    waker: null,
    wakePosted: false,
    channel: null,       // wakes the wait for an event, in a task of its own
    worker: null,        // the page's worker: the wait's timeout, and the tiles drawn
    timerArmed: false,
    tilesInWorker: false, // whether the worker has the tiles' canvases
    toPaint: [],         // what the worker is to draw with the next message
    ack: null,           // what it is to say it drew then: 'first' frame, or 'last'
    waits: 0,            // numbers each wait, so that a late answer wakes no later one
    stats: null,
    listeners: [],
    canvas: null,
    tiles: null,         // the element holding the tiles, and [{x, y, w, h, context}]
    tileList: [],        // (on the page, where it draws them)
    input: null,
    staging: null,       // a tile's part of a change, at a canvas pixel a pixel, to enlarge
    pixels: 0,           // the composed screen in the program's memory, and its size
    width: 0,
    height: 0,
    scale: 1,            // each of its pixels an N x N block of the canvas's device pixels
    device: {w: 1, h: 1}, // the canvas in device pixels, as last measured
    density: 1,          // and the devicePixelRatio then
    exact: null,         // the observer's last device pixel size, and the CSS size it was for
    image: null,         // an ImageData over those bytes (anew after the memory grows)
    dirty: [],           // [{x, y, w, h}] not drawn yet, none overlapping
    observer: null,
    densityQuery: null,
    note: null,          // the note that turning the device gives a larger window
    noteDone: false,     // it was shown, then no longer applied: it is not shown again
    window: null,        // {x, y, w, h}: the program's window on the screen, for printing
    printCanvas: null,
    exitCode: 0,         // the ended program's, told once its last frame is drawn
    closed: false,
    firstFrameShown: false,
    fields: [],          // [x, y, w, h] where a tap types text
    pendingCopy: null,
    pasteText: '',
    swallowedKeys: {},   // keys whose press was the page's, so that their release is too

    // What differs between the program's layout of the event record and EVENT_LAYOUT, as
    // "name: program's, page's" items; none when nothing does.
    layoutDifferences: function(layout) {
      if (!layout) return ['the program gives none'];
      var own = MorvanePage.EVENT_LAYOUT;
      var differences = [];
      Object.keys(own).forEach(function(name, i) {
        var program = HEAP32[(layout >> 2) + i];
        if (program !== own[name]) differences.push(name + ': ' + program + ', ' + own[name]);
      });
      return differences;
    },

    // Events written where the program does not read them would be wrong input, not an error:
    // a page and a program built apart (one of them cached) do not run together.
    refuse: function(differences) {
      var message = 'Morvane cannot start: its page script and its program disagree on the ' +
                    'layout of input events (program\'s, page\'s: ' + differences.join('; ') +
                    '). Reload the page; if that does not help, the site holds files of two ' +
                    'builds.';
      console.error(message);
      if (Module['onRefused']) Module['onRefused'](message);
      abort(message);
    },

    open: function(layout) {
      var page = MorvanePage;
      var differences = page.layoutDifferences(layout);
      if (differences.length > 0) page.refuse(differences);
      page.canvas = Module['canvas'];
      page.input = Module['textInput'] || null;
      page.stats = Module['stats'] || {};
      page.stats.timerWakes = 0;     // sleeps of the wait that ended at their timeout
      page.stats.eventWakes = 0;     // and those an event ended
      page.stats.deadlines = 0;      // deadlines the wait reached (each timer tick is one)
      page.stats.deadlineClock = 0;  // the layer's clock at the last, in ms
      page.stats.deadlineClocks = []; // the layer's clock at each, the last few thousand
      page.stats.lastChange = 0;     // performance.now() when the screen last changed
      page.channel = new MessageChannel();
      page.channel.port1.onmessage = function() {
        page.wakePosted = false;
        if (page.waker) page.waker(false);
      };
      var source = URL.createObjectURL(new Blob([page.workerSource()],
                                                {type: 'text/javascript'}));
      page.worker = new Worker(source);
      URL.revokeObjectURL(source);
      page.worker.onmessage = function(e) { page.onWorker(e.data); };
      // A worker that failed will not say it drew the last frame: an ended program still ends.
      page.worker.onerror = function() { if (page.closed && page.worker) page.endWorker(); };
      // A program started again shows its own screen.
      var old = document.getElementById('screen-tiles');
      if (old) old.remove();
      page.tiles = document.createElement('div');
      page.tiles.id = 'screen-tiles';
      // Pixels only: the mirror (#mirror) is what assistive tools read of the screen.
      page.tiles.setAttribute('aria-hidden', 'true');
      page.canvas.setAttribute('aria-hidden', 'true');
      page.canvas.insertAdjacentElement('afterend', page.tiles);
      // The program's drags and taps are its own; two fingers still zoom the page.
      page.canvas.style.touchAction = 'pinch-zoom';
      var canvas = page.canvas;
      page.listen(canvas, 'pointerdown', function(e) { page.onPointer(page.POINTER_DOWN, e); });
      page.listen(canvas, 'pointermove', function(e) { page.onPointer(page.POINTER_MOVE, e); });
      page.listen(canvas, 'pointerup', function(e) { page.onPointer(page.POINTER_UP, e); });
      // A touch the browser took over (a gesture) ends as a release, so nothing stays pressed.
      page.listen(canvas, 'pointercancel', function(e) { page.onPointer(page.POINTER_UP, e); });
      page.listen(canvas, 'contextmenu', function(e) { e.preventDefault(); });
      page.listen(window, 'keydown', function(e) { page.onKey(true, e); });
      page.listen(window, 'keyup', function(e) { page.onKey(false, e); });
      page.listen(document, 'copy', function(e) { page.onCopy(e); });
      page.listen(document, 'cut', function(e) { page.onCopy(e); });
      page.listen(document, 'paste', function(e) { page.onPaste(e); });
      page.listen(window, 'resize', function() { page.measure(null); });
      page.listen(window, 'beforeprint', function() { page.preparePrint(); });
      page.listen(document, 'visibilitychange', function() {
        page.drawIfSeen();
        page.post({});
      });
      if (page.input) {
        page.input.value = '';
        page.listen(page.input, 'input', function(e) { if (!e.isComposing) page.takeTyped(); });
        page.listen(page.input, 'compositionend', function() { page.takeTyped(); });
      }
      MorvaneMirror.openMirror();
      // The page's own script may call them too, on the module createMorvane resolves to.
      Module['morvanePage'] = {announcePolite: MorvaneMirror.announcePolite,
                               setGraphText: MorvaneMirror.setGraphText};
      page.watchSize();
    },

    listen: function(target, type, handler) {
      target.addEventListener(type, handler);
      MorvanePage.listeners.push([target, type, handler]);
    },

    // After the last frame: nothing of the worker is left to hold the program.
    endWorker: function() {
      var page = MorvanePage;
      page.worker.terminate();
      page.worker = null;
      if (Module['onClose']) Module['onClose'](page.exitCode);
    },

    // The worker's answers: a timer's id, or that it drew what it was to say it drew.
    onWorker: function(answer) {
      var page = MorvanePage;
      if (typeof answer === 'number') {
        if (answer !== page.waits) return;
        page.timerArmed = false;
        if (page.waker) page.waker(true);
      } else if (answer.painted === 'first') {
        performance.mark('morvane-first-frame');
      } else if (answer.painted === 'last') {
        page.endWorker();
      }
    },

    // A message to the worker, with what there is to draw: the rectangles' bytes are handed
    // over, not copied.
    post: function(message) {
      var page = MorvanePage;
      if (!page.worker) return;
      if (page.toPaint.length > 0) {
        message.paint = page.toPaint;
        page.toPaint = [];
      }
      if (page.ack) {
        message.ack = page.ack;
        page.ack = null;
      }
      if (!message.timer && !message.paint && !message.ack) return;
      var handed = message.paint ? message.paint.map(function(r) { return r.bytes.buffer; })
                                 : [];
      page.worker.postMessage(message, handed);
    },

    // Listeners only queue; the wait wakes in a task of its own, never inside a listener.
    push: function(event) {
      var page = MorvanePage;
      if (page.closed) return;
      var last = page.queue[page.queue.length - 1];
      if (last && last.kind === event.kind &&
          (event.kind === page.POINTER_MOVE || event.kind === page.RESIZE)) {
        page.queue[page.queue.length - 1] = event;
      } else {
        page.queue.push(event);
      }
      if (page.waker && !page.wakePosted) {
        page.wakePosted = true;
        page.channel.port2.postMessage(0);
      }
    },

    onPointer: function(kind, e) {
      var page = MorvanePage;
      var leftButton = e.button === 0 || kind === page.POINTER_MOVE || e.type === 'pointercancel';
      if (!e.isPrimary || !leftButton) return;
      if (kind === page.POINTER_DOWN) {
        // No text selection, no focus moved, no mouse events made up after a touch.
        e.preventDefault();
        page.canvas.setPointerCapture(e.pointerId);
        // The mouse works the program now: the keyboard's place in the mirror is let go.
        var active = document.activeElement;
        var root = MorvaneMirror.mirrorRoot;
        if (e.pointerType === 'mouse' && root && root.contains(active)) {
          active.blur();
        }
      }
      var box = page.canvas.getBoundingClientRect();
      var perCss = page.cssPerPixel();
      var x = Math.floor((e.clientX - box.left) / perCss);
      var y = Math.floor((e.clientY - box.top) / perCss);
      page.push({kind: kind, x: x, y: y, shift: e.shiftKey, ctrl: e.ctrlKey || e.metaKey});
      if (kind === page.POINTER_UP && e.pointerType !== 'mouse') page.focusInputFor(x, y);
    },

    // An on-screen keyboard comes up only for a focus given while the tap is being handled.
    focusInputFor: function(x, y) {
      var page = MorvanePage;
      if (!page.input) return;
      var onField = page.fields.some(function(f) {
        return x >= f[0] && x < f[0] + f[2] && y >= f[1] && y < f[1] + f[3];
      });
      if (onField) {
        page.input.focus({preventScroll: true});
      } else if (document.activeElement === page.input) {
        page.input.blur();
      }
    },

    onKey: function(down, e) {
      var page = MorvanePage;
      // A key that composes (on-screen keyboards, IMEs) brings its text by the input's events.
      if (e.isComposing || e.keyCode === 229) return;
      var altGr = e.ctrlKey && e.altKey;
      var ctrl = (e.ctrlKey && !altGr) || e.metaKey;
      var key = e.key || '';
      var lower = key.length === 1 ? key.toLowerCase() : '';
      // Tab moves the focus through the mirror; Enter and Space on a mirrored button click it
      // (its click listener), and the program sees none of them.
      if (key === 'Tab') return;
      if (down && e.target === page.input && page.MODIFIERS.indexOf(key) < 0) {
        MorvaneMirror.clickIntoField();
      }
      // Ctrl+V is left to the browser, whose paste event brings the text with it.
      if (ctrl && lower === 'v') return;
      if (page.swallowedKeys[key] && !down) {
        delete page.swallowedKeys[key];
        return;
      }
      if ((key === 'Enter' || key === ' ') && MorvaneMirror.mirroredButton(e.target)) {
        if (down) page.swallowedKeys[key] = true;
        return;
      }
      var typed = down && !ctrl && !(e.altKey && !altGr) && Array.from(key).length === 1
                  ? key.codePointAt(0) : 0;
      page.push({kind: down ? page.KEY_DOWN : page.KEY_UP, code: e.code, key: key,
                 codePoint: typed, shift: e.shiftKey, ctrl: ctrl});
      // What the program takes is not the browser's too (no scrolling, no page selected).
      var command = ctrl && lower !== '' && 'acx'.indexOf(lower) >= 0;
      if (typed || command || page.OWN_KEYS.indexOf(key) >= 0) {
        e.preventDefault();
      }
    },

    // What an on-screen keyboard did to the input, which holds the program's text: the
    // characters it deleted before its caret as Backspaces, then what it typed. The input then
    // holds the program's text again, until the program's next report gives the new one.
    takeTyped: function() {
      var page = MorvanePage;
      var before = MorvaneMirror.fieldValue;
      var now = page.input.value;
      var same = 0;
      while (same < before.length && same < now.length && before[same] === now[same]) ++same;
      var tail = 0;
      while (tail < before.length - same && tail < now.length - same &&
             before[before.length - 1 - tail] === now[now.length - 1 - tail]) {
        ++tail;
      }
      for (var i = 0; i < before.length - same - tail; ++i) page.pushStroke('Backspace');
      Array.from(now.slice(same, now.length - tail)).forEach(function(ch) {
        if (ch === '\n' || ch === '\r') {
          page.pushStroke('Enter');
        } else {
          page.push({kind: page.CHAR, codePoint: ch.codePointAt(0)});
        }
      });
      page.input.value = before;
    },

    pushStroke: function(key) {
      var page = MorvanePage;
      page.push({kind: page.KEY_DOWN, code: '', key: key});
      page.push({kind: page.KEY_UP, code: '', key: key});
    },

    onCopy: function(e) {
      var page = MorvanePage;
      if (page.pendingCopy === null) return;
      e.clipboardData.setData('text/plain', page.pendingCopy);
      e.preventDefault();
      page.pendingCopy = null;
    },

    onPaste: function(e) {
      var page = MorvanePage;
      e.preventDefault();
      var text = e.clipboardData ? e.clipboardData.getData('text/plain') : '';
      page.push({kind: page.PASTE, text: text});
    },

    // The canvas's size in device pixels is watched where the browser reports it, and its
    // CSS size and the density everywhere.
    watchSize: function() {
      var page = MorvanePage;
      page.measure(null);
      if (typeof ResizeObserver !== 'undefined') {
        page.observer = new ResizeObserver(function(entries) {
          page.measure(entries[entries.length - 1]);
        });
        try {
          page.observer.observe(page.canvas, {box: 'device-pixel-content-box'});
        } catch (e) {
          page.observer.observe(page.canvas);
        }
      }
      page.watchDensity();
    },

    // A move to a screen of another density, or the browser's zoom, changes devicePixelRatio.
    watchDensity: function() {
      var page = MorvanePage;
      if (!window.matchMedia) return;
      var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      var changed = function() {
        query.removeEventListener('change', changed);
        if (page.closed) return;
        page.measure(null);
        page.watchDensity();
      };
      query.addEventListener('change', changed);
      page.densityQuery = {query: query, listener: changed};
    },

    // The canvas in device pixels: what the observer reports, unless that is missing or is
    // the CSS size (as under device emulation), then the CSS size times the density, rounded.
    measure: function(entry) {
      var page = MorvanePage;
      var density = window.devicePixelRatio || 1;
      var box = page.canvas.getBoundingClientRect();
      var w = Math.round(box.width * density), h = Math.round(box.height * density);
      var exact = entry && entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
      if (exact && Math.abs(exact.inlineSize - w) <= 1 && Math.abs(exact.blockSize - h) <= 1) {
        page.exact = {cssW: box.width, cssH: box.height, density: density,
                      w: exact.inlineSize, h: exact.blockSize};
      }
      // Asked again with nothing new from the observer (a resize event): what it said last.
      var last = page.exact;
      if (last && last.cssW === box.width && last.cssH === box.height &&
          last.density === density) {
        w = last.w;
        h = last.h;
      }
      w = Math.max(w, 1);
      h = Math.max(h, 1);
      if (w === page.device.w && h === page.device.h && density === page.density) return;
      page.device = {w: w, h: h};
      page.density = density;
      page.push({kind: page.RESIZE});
    },

    // Called as the program goes to sleep (then posted with the wait's timer). An animation
    // frame of the page's own would cost a round of its style, layout, paint and commit for
    // each, when the tiles' canvases, which are the page's only changing content, are shown
    // by the compositor without one.
    drawIfSeen: function() {
      if (document.visibilityState !== 'hidden') MorvanePage.draw();
    },

    // The composed screen in the program's memory, as an ImageData over its bytes.
    screenImage: function() {
      var page = MorvanePage;
      if (!page.image || page.image.data.buffer !== HEAPU8.buffer) {
        var bytes = new Uint8ClampedArray(HEAPU8.buffer, page.pixels,
                                          page.width * page.height * 4);
        page.image = new ImageData(bytes, page.width, page.height);
      }
      return page.image;
    },

    // What changed of the screen, cut from the program's memory for the tiles it lies on:
    // drawn at once on the page's own tiles, or sent with the next message to the worker.
    // No canvas holds the whole screen: printing takes the window's bytes from the program's
    // memory.
    draw: function() {
      var page = MorvanePage;
      var rects = page.dirty;
      if (rects.length === 0 || page.width === 0) return;
      page.dirty = [];
      var cut = rects.map(function(d) {
        var bytes = new Uint8ClampedArray(d.w * d.h * 4);
        var row = d.w * 4;
        for (var y = 0; y < d.h; ++y) {
          var from = page.pixels + ((d.y + y) * page.width + d.x) * 4;
          bytes.set(HEAPU8.subarray(from, from + row), y * row);
        }
        return {x: d.x, y: d.y, w: d.w, h: d.h, bytes: bytes};
      });
      if (page.tilesInWorker) {
        page.toPaint = page.toPaint.concat(cut);
      } else {
        page.paintTiles(page.tileList, page.staging, page.scale, cut);
      }
      if (!page.firstFrameShown) {
        page.firstFrameShown = true;
        if (page.tilesInWorker) {
          page.ack = 'first';
        } else {
          performance.mark('morvane-first-frame');
        }
      }
    },

    // Kept apart while they do not touch, so that a caret and a curve do not become the
    // rectangle between them; past a few, one rectangle holds them all.
    addDirty: function(x, y, w, h) {
      var page = MorvanePage;
      var r = {x: x, y: y, w: w, h: h};
      var kept = [];
      for (var merged = true; merged;) {
        merged = false;
        kept = [];
        page.dirty.forEach(function(d) {
          if (d.x <= r.x + r.w && r.x <= d.x + d.w && d.y <= r.y + r.h && r.y <= d.y + d.h) {
            r = page.union(r, d);
            merged = true;
          } else {
            kept.push(d);
          }
        });
        page.dirty = kept;
      }
      kept.push(r);
      page.dirty = kept.length <= 8 ? kept : [kept.reduce(page.union)];
    },

    union: function(a, b) {
      var left = Math.min(a.x, b.x), top = Math.min(a.y, b.y);
      var right = Math.max(a.x + a.w, b.x + b.w), bottom = Math.max(a.y + a.h, b.y + b.h);
      return {x: left, y: top, w: right - left, h: bottom - top};
    },

    // The screen shown by tiles of about 256 device pixels a side, each a canvas of its own,
    // handed to the worker where the browser can (transferControlToOffscreen): it then copies
    // only the tiles drawn on for a frame (every shown canvas of its own, each frame,
    // otherwise), and the page's thread none.
    makeTiles: function() {
      var page = MorvanePage;
      var n = page.scale;
      // A tile's sides are whole blocks of N, and whole grains: it then lies on device pixels.
      var grain = page.grain(page.density);
      var unit = n * grain / page.commonFactor(n, grain);
      var side = Math.max(1, Math.floor(256 / unit)) * unit / n;
      page.tiles.textContent = '';
      page.tileList = [];
      page.toPaint = [];
      var handed = [];
      page.tilesInWorker = !!HTMLCanvasElement.prototype.transferControlToOffscreen &&
                           typeof OffscreenCanvas !== 'undefined';
      if (!page.tilesInWorker) {
        var staging = document.createElement('canvas');
        staging.width = side;
        staging.height = side;
        page.staging = {canvas: staging, context: staging.getContext('2d')};
      }
      for (var y = 0; y < page.height; y += side) {
        for (var x = 0; x < page.width; x += side) {
          var t = {x: x, y: y, w: Math.min(side, page.width - x),
                   h: Math.min(side, page.height - y)};
          // The last ones run past the viewport's edge rather than end off a grain.
          var canvas = document.createElement('canvas');
          canvas.width = Math.ceil(t.w * n / grain) * grain;
          canvas.height = Math.ceil(t.h * n / grain) * grain;
          var style = canvas.style;
          style.left = x * n / page.density + 'px';
          style.top = y * n / page.density + 'px';
          style.width = canvas.width / page.density + 'px';
          style.height = canvas.height / page.density + 'px';
          page.tiles.appendChild(canvas);
          if (page.tilesInWorker) {
            t.canvas = canvas.transferControlToOffscreen();
            handed.push(t.canvas);
          } else {
            t.context = canvas.getContext('2d', {alpha: false});
            t.context.imageSmoothingEnabled = false;
          }
          page.tileList.push(t);
        }
      }
      if (page.tilesInWorker) {
        page.worker.postMessage({tiles: page.tileList, side: side, n: n}, handed);
        page.tileList = [];
      }
    },

    // The fewest device pixels that are a whole number of the layout's units (1/64 of a CSS
    // pixel) at this density: 3 at 1.5, 5 at 1.25, 21 at 2.625. A length that is not gets
    // rounded by the layout, and the browser then resamples the canvas to the rounded size.
    grain: function(density) {
      for (var g = 1; g <= 64; ++g) {
        var units = g / density * 64;
        if (Math.abs(units - Math.round(units)) < 1e-6) return g;
      }
      return 1;
    },

    commonFactor: function(a, b) {
      return b === 0 ? a : MorvanePage.commonFactor(b, a % b);
    },

    // CSS pixels per device pixel of the canvas.
    cssPerDevicePixel: function() {
      var page = MorvanePage;
      var box = page.canvas.getBoundingClientRect();
      return page.device.w > 0 && box.width > 0 ? box.width / page.device.w : 1;
    },

    // CSS pixels per pixel of the screen.
    cssPerPixel: function() {
      var page = MorvanePage;
      return page.cssPerDevicePixel() * page.scale;
    },

    // Said once, above the window (a phone upright has room there), while it holds.
    showNote: function(show) {
      var page = MorvanePage;
      if (!show) {
        if (page.note) {
          page.note.remove();
          page.note = null;
          page.noteDone = true;
        }
        return;
      }
      if (page.note || page.noteDone) return;
      page.note = document.createElement('p');
      page.note.id = 'turn-note';
      page.note.setAttribute('role', 'status');
      page.note.textContent = 'Turn the device sideways for a larger window.';
      page.canvas.insertAdjacentElement('afterend', page.note);
    },

    // The window alone, one canvas pixel a pixel of it: the print style enlarges it.
    preparePrint: function() {
      var page = MorvanePage;
      page.draw();
      page.post({});
      if (!page.printCanvas) {
        page.printCanvas = document.createElement('canvas');
        page.printCanvas.id = 'print-window';
        page.canvas.insertAdjacentElement('afterend', page.printCanvas);
      }
      var w = page.window;
      if (!w || w.w <= 0 || w.h <= 0 || page.width === 0) {
        page.printCanvas.width = 0;
        page.printCanvas.height = 0;
        return;
      }
      page.printCanvas.width = w.w;
      page.printCanvas.height = w.h;
      var context = page.printCanvas.getContext('2d', {alpha: false});
      context.putImageData(page.screenImage(), -w.x, -w.y, w.x, w.y, w.w, w.h);
    },

    writeEvent: function(event, out) {
      var at = MorvanePage.EVENT_LAYOUT;
      HEAP32[(out + at.kind) >> 2] = event.kind;
      HEAP32[(out + at.x) >> 2] = event.x | 0;
      HEAP32[(out + at.y) >> 2] = event.y | 0;
      HEAP32[(out + at.codePoint) >> 2] = event.codePoint | 0;
      HEAP32[(out + at.shift) >> 2] = event.shift ? 1 : 0;
      HEAP32[(out + at.ctrl) >> 2] = event.ctrl ? 1 : 0;
      stringToUTF8(event.code || '', out + at.code, at.textCapacity);
      stringToUTF8(event.key || '', out + at.key, at.textCapacity);
    },
  },

  morvane_page_open__deps: ['$MorvanePage'],
  morvane_page_open: function(layout) {
    MorvanePage.open(layout);
  },

  morvane_page_now_ms: function() {
    return performance.now();
  },

  morvane_page_screen__deps: ['$MorvanePage'],
  morvane_page_screen: function(out) {
    var page = MorvanePage;
    HEAP32[out >> 2] = page.device.w;
    HEAP32[(out >> 2) + 1] = page.device.h;
    HEAPF64[(out >> 3) + 1] = page.density;
  },

  morvane_page_show__deps: ['$MorvanePage'],
  morvane_page_show: function(rgba, width, height, scale, turnForLarger) {
    var page = MorvanePage;
    page.pixels = rgba;
    page.width = width;
    page.height = height;
    page.scale = scale;
    page.image = null;
    page.canvas.width = page.device.w;
    page.canvas.height = page.device.h;
    page.makeTiles();
    MorvaneMirror.layoutMirror();
    page.dirty = [];
    page.addDirty(0, 0, width, height);
    page.showNote(turnForLarger !== 0);
  },

  morvane_page_window__deps: ['$MorvanePage'],
  morvane_page_window: function(x, y, width, height) {
    MorvanePage.window = {x: x, y: y, w: width, h: height};
  },

  morvane_page_changed__deps: ['$MorvanePage'],
  morvane_page_changed: function(x, y, width, height) {
    MorvanePage.stats.lastChange = performance.now();
    MorvanePage.addDirty(x, y, width, height);
  },

  morvane_page_next_event__deps: ['$MorvanePage'],
  morvane_page_next_event: function(out) {
    var page = MorvanePage;
    var event = page.queue.shift();
    if (!event) return 0;
    if (event.kind === page.PASTE) page.pasteText = event.text;
    page.writeEvent(event, out);
    return 1;
  },

  morvane_page_paste_length__deps: ['$MorvanePage'],
  morvane_page_paste_length: function() {
    return lengthBytesUTF8(MorvanePage.pasteText);
  },

  morvane_page_paste_text__deps: ['$MorvanePage'],
  morvane_page_paste_text: function(out, capacity) {
    stringToUTF8(MorvanePage.pasteText, out, capacity);
  },

  morvane_page_wait__deps: ['$MorvanePage', '$Asyncify'],
  morvane_page_wait: function(timeoutMs) {
    return Asyncify.handleSleep(function(wakeUp) {
      var page = MorvanePage;
      var id = ++page.waits;
      page.waker = function(byTimer) {
        page.waker = null;
        if (byTimer) {
          ++page.stats.timerWakes;
        } else {
          ++page.stats.eventWakes;
        }
        wakeUp();
      };
      // A timer left from a wait an event ended is replaced by this one's, or stopped: a wait
      // without a timeout wakes for nothing but an event.
      // What the program presented goes with it, in one message.
      var message = {};
      if (timeoutMs >= 0) {
        message.timer = {id: id, ms: timeoutMs};
        page.timerArmed = true;
      } else if (page.timerArmed) {
        message.timer = {id: 0, ms: -1};
        page.timerArmed = false;
      }
      page.drawIfSeen();
      page.post(message);
    });
  },

  morvane_page_deadline__deps: ['$MorvanePage'],
  morvane_page_deadline: function(clockMs) {
    var stats = MorvanePage.stats;
    ++stats.deadlines;
    stats.deadlineClock = clockMs;
    // A present held back is a deadline too: a timer's ticks are those on its period's grid.
    var clocks = stats.deadlineClocks;
    if (clocks.length >= 4096) clocks.splice(0, 2048);
    clocks.push(clockMs);
  },

  morvane_page_copy__deps: ['$MorvanePage'],
  morvane_page_copy: function(utf8) {
    var page = MorvanePage;
    var text = UTF8ToString(utf8);
    page.pendingCopy = text;
    try {
      document.execCommand('copy');
    } catch (e) {
    }
    // Without the user's recent action behind it, no copy event comes: the asynchronous
    // clipboard may still take the text.
    if (page.pendingCopy !== null) {
      page.pendingCopy = null;
      if (navigator.clipboard) navigator.clipboard.writeText(text).catch(function() {});
    }
  },

  morvane_page_set_title__deps: ['$MorvanePage'],
  morvane_page_set_title: function(utf8) {
    document.title = UTF8ToString(utf8);
  },

  morvane_page_text_fields__deps: ['$MorvanePage'],
  morvane_page_text_fields: function(rects, count) {
    var page = MorvanePage;
    var fields = [];
    for (var i = 0; i < count; ++i) {
      var at = (rects >> 2) + 4 * i;
      fields.push([HEAP32[at], HEAP32[at + 1], HEAP32[at + 2], HEAP32[at + 3]]);
    }
    page.fields = fields;
    if (!page.input) return;
    // The input lies over the first field, where the browser puts its keyboard's caret.
    if (fields.length > 0) {
      var style = page.input.style;
      var css = page.cssPerPixel();
      style.left = fields[0][0] * css + 'px';
      style.top = fields[0][1] * css + 'px';
      style.width = fields[0][2] * css + 'px';
      style.height = fields[0][3] * css + 'px';
    } else if (document.activeElement === page.input) {
      page.input.blur();
    }
  },

  morvane_page_close__deps: ['$MorvanePage'],
  morvane_page_close: function(exitCode) {
    var page = MorvanePage;
    page.closed = true;
    page.queue = [];
    page.listeners.forEach(function(l) { l[0].removeEventListener(l[1], l[2]); });
    page.listeners = [];
    if (page.observer) page.observer.disconnect();
    if (page.densityQuery) {
      page.densityQuery.query.removeEventListener('change', page.densityQuery.listener);
    }
    page.showNote(false);
    if (page.printCanvas) page.printCanvas.remove();
    // An open port with a handler, like a running worker, outlives every reference to it,
    // and would keep this program's memory with it after the next one starts.
    page.channel.port1.close();
    page.channel.port2.close();
    page.channel = null;
    page.waker = null;
    if (page.input && document.activeElement === page.input) page.input.blur();
    if (MorvaneMirror.mirrorRoot) MorvaneMirror.clearMirror();
    // The last frame is still drawn, then the worker goes and the page says so.
    page.exitCode = exitCode;
    page.draw();
    page.ack = 'last';
    page.post({timer: {id: 0, ms: -1}});
  },
};

mergeInto(LibraryManager.library, MorvanePageLibrary);
