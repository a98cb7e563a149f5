// platform/backend/web_page.js: the page's side of the browser backend (web_backend.h), an emcc
// --js-library whose functions are those web_page.h declares.
// Implemented:  [x] one canvas filling the page; the composed screen drawn in a
//                   requestAnimationFrame loop, only what changed, each CSS pixel an N x N
//                   block at a devicePixelRatio of N (rounded), never smoothed
//               [x] pointer events (mouse, touch, pen) as the left button, captured while
//                   pressed  [x] keys and the characters they type; browser shortcuts the
//                   program has no use for left to the browser
//               [x] a hidden text input over the edit boxes: a tap there focuses it, so that
//                   an on-screen keyboard comes up, and what is typed on it is passed on
//               [x] copy and paste through the browser's clipboard events
//               [x] the wait: the next event or a timeout, the program's stack put aside by
//                   Asyncify; listeners only queue, and wake the wait from a task of its own;
//                   the timeout kept by a worker's timer, which a hidden tab does not slow;
//                   a wait without one wakes for nothing but an event
//               [x] at the end, nothing left that holds the program: listeners, the wake-up
//                   channel and the timer's worker all let go
//               [x] what the wait did, counted in Module.stats when the page gives one
// Left out:  [ ] right and middle buttons, the wheel  [ ] IME composition but its result
// Depends on: Asyncify (emcc -sASYNCIFY, morvane_page_wait among its imports), Module.canvas,
//             Module.textInput, Module.onClose and Module.stats (web/index.html)

var MorvanePageLibrary = {
  $MorvanePage: {
    // PageEventKind (web_page.h).
    POINTER_DOWN: 1, POINTER_UP: 2, POINTER_MOVE: 3, KEY_DOWN: 4, KEY_UP: 5, CHAR: 6, PASTE: 7,
    RESIZE: 8,
    // The hidden input always holds this, so that a Backspace has something to delete.
    SENTINEL: ' ',
    // Keys whose default action (scrolling, moving the focus, going back) the page must not take.
    OWN_KEYS: ['Backspace', 'Tab', 'Enter', 'Escape', 'ArrowLeft', 'ArrowUp', 'ArrowRight',
               'ArrowDown', 'Home', 'End', 'Delete', ' '],

    // The page's own setTimeout sleeps up to a second in a hidden tab (a minute after five
    // minutes): the ticks it missed would come in bursts, or, past what the backend's clock
    // makes up (web_wait.cpp), merge, and the curve fall behind. A dedicated worker's timers
    // keep time whether the tab is seen or not, so the wait's timeout runs there. The worker
    // holds one timer: each message {id, ms} replaces it (ms < 0: none), and it answers with
    // the id.
    TIMER_SOURCE: 'var timer = 0;\n' +
                  'onmessage = function(e) {\n' +
                  '  clearTimeout(timer);\n' +
                  '  if (e.data.ms < 0) return;\n' +
                  '  timer = setTimeout(function() { postMessage(e.data.id); }, e.data.ms);\n' +
                  '};\n',

    queue: [],
    waker: null,
    wakePosted: false,
    channel: null,       // wakes the wait for an event, in a task of its own
    timer: null,         // the worker that keeps the wait's timeout
    timerArmed: false,
    waits: 0,            // numbers each wait, so that a late answer wakes no later one
    stats: null,
    listeners: [],
    canvas: null,
    context: null,
    input: null,
    scratch: null,       // a canvas of the screen's own size, where putImageData lands
    scratchContext: null,
    pixels: 0,           // the composed screen in the program's memory, and its size
    width: 0,
    height: 0,
    scale: 1,
    image: null,         // an ImageData over those bytes (anew after the memory grows)
    dirty: null,         // {x, y, w, h} not drawn yet
    closed: false,
    firstFrameShown: false,
    fields: [],          // [x, y, w, h] where a tap types text
    pendingCopy: null,
    pasteText: '',

    open: function() {
      var page = MorvanePage;
      page.canvas = Module['canvas'];
      page.input = Module['textInput'] || null;
      page.stats = Module['stats'] || {};
      page.stats.timerWakes = 0;     // sleeps of the wait that ended at their timeout
      page.stats.eventWakes = 0;     // and those an event ended
      page.stats.deadlines = 0;      // deadlines the wait reached (each timer tick is one)
      page.stats.deadlineClock = 0;  // the layer's clock at the last, in ms
      page.stats.lastChange = 0;     // performance.now() when the screen last changed
      page.channel = new MessageChannel();
      page.channel.port1.onmessage = function() {
        page.wakePosted = false;
        if (page.waker) page.waker(false);
      };
      var source = URL.createObjectURL(new Blob([page.TIMER_SOURCE], {type: 'text/javascript'}));
      page.timer = new Worker(source);
      URL.revokeObjectURL(source);
      page.timer.onmessage = function(e) {
        if (e.data !== page.waits) return;
        page.timerArmed = false;
        if (page.waker) page.waker(true);
      };
      page.scratch = document.createElement('canvas');
      page.scratchContext = page.scratch.getContext('2d');
      page.canvas.style.touchAction = 'none';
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
      page.listen(window, 'resize', function() { page.onResize(); });
      if (page.input) {
        page.input.value = page.SENTINEL;
        page.listen(page.input, 'input', function(e) { if (!e.isComposing) page.takeTyped(); });
        page.listen(page.input, 'compositionend', function() { page.takeTyped(); });
      }
      requestAnimationFrame(page.frame);
    },

    listen: function(target, type, handler) {
      target.addEventListener(type, handler);
      MorvanePage.listeners.push([target, type, handler]);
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
      }
      var box = page.canvas.getBoundingClientRect();
      var x = Math.floor(e.clientX - box.left);
      var y = Math.floor(e.clientY - box.top);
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
      // Ctrl+V is left to the browser, whose paste event brings the text with it.
      if (ctrl && lower === 'v') return;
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

    // What an on-screen keyboard typed into the hidden input, which then holds the sentinel
    // again.
    takeTyped: function() {
      var page = MorvanePage;
      var value = page.input.value;
      if (value.length < page.SENTINEL.length) {
        page.pushStroke('Backspace');
      } else {
        Array.from(value.slice(page.SENTINEL.length)).forEach(function(ch) {
          if (ch === '\n' || ch === '\r') {
            page.pushStroke('Enter');
          } else {
            page.push({kind: page.CHAR, codePoint: ch.codePointAt(0)});
          }
        });
      }
      page.input.value = page.SENTINEL;
      page.input.setSelectionRange(page.SENTINEL.length, page.SENTINEL.length);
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

    onResize: function() {
      MorvanePage.push({kind: MorvanePage.RESIZE});
    },

    frame: function() {
      var page = MorvanePage;
      var d = page.dirty;
      if (d && page.width > 0) {
        page.dirty = null;
        if (!page.image || page.image.data.buffer !== HEAPU8.buffer) {
          var bytes = new Uint8ClampedArray(HEAPU8.buffer, page.pixels,
                                            page.width * page.height * 4);
          page.image = new ImageData(bytes, page.width, page.height);
        }
        page.scratchContext.putImageData(page.image, 0, 0, d.x, d.y, d.w, d.h);
        var n = page.scale;
        page.context.drawImage(page.scratch, d.x, d.y, d.w, d.h, d.x * n, d.y * n, d.w * n,
                               d.h * n);
        if (!page.firstFrameShown) {
          page.firstFrameShown = true;
          performance.mark('morvane-first-frame');
        }
      }
      if (!page.closed) requestAnimationFrame(page.frame);
    },

    addDirty: function(x, y, w, h) {
      var page = MorvanePage;
      var d = page.dirty;
      if (!d) {
        page.dirty = {x: x, y: y, w: w, h: h};
        return;
      }
      var left = Math.min(d.x, x), top = Math.min(d.y, y);
      var right = Math.max(d.x + d.w, x + w), bottom = Math.max(d.y + d.h, y + h);
      page.dirty = {x: left, y: top, w: right - left, h: bottom - top};
    },

    writeEvent: function(event, out) {
      var ints = out >> 2;
      HEAP32[ints] = event.kind;
      HEAP32[ints + 1] = event.x | 0;
      HEAP32[ints + 2] = event.y | 0;
      HEAP32[ints + 3] = event.codePoint | 0;
      HEAP32[ints + 4] = event.shift ? 1 : 0;
      HEAP32[ints + 5] = event.ctrl ? 1 : 0;
      stringToUTF8(event.code || '', out + 24, 32);
      stringToUTF8(event.key || '', out + 56, 32);
    },
  },

  morvane_page_open__deps: ['$MorvanePage'],
  morvane_page_open: function() {
    MorvanePage.open();
  },

  morvane_page_screen__deps: ['$MorvanePage'],
  morvane_page_screen: function(size) {
    HEAP32[size >> 2] = document.documentElement.clientWidth;
    HEAP32[(size >> 2) + 1] = document.documentElement.clientHeight;
  },

  morvane_page_show__deps: ['$MorvanePage'],
  morvane_page_show: function(rgba, width, height) {
    var page = MorvanePage;
    page.pixels = rgba;
    page.width = width;
    page.height = height;
    page.image = null;
    page.scale = Math.max(1, Math.round(window.devicePixelRatio || 1));
    page.canvas.width = width * page.scale;
    page.canvas.height = height * page.scale;
    page.canvas.style.width = width + 'px';
    page.canvas.style.height = height + 'px';
    page.scratch.width = width;
    page.scratch.height = height;
    // A canvas given a new size starts over with a new state.
    page.context = page.canvas.getContext('2d', {alpha: false});
    page.context.imageSmoothingEnabled = false;
    page.dirty = {x: 0, y: 0, w: width, h: height};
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
      if (timeoutMs >= 0) {
        page.timer.postMessage({id: id, ms: timeoutMs});
        page.timerArmed = true;
      } else if (page.timerArmed) {
        page.timer.postMessage({id: 0, ms: -1});
        page.timerArmed = false;
      }
    });
  },

  morvane_page_deadline__deps: ['$MorvanePage'],
  morvane_page_deadline: function(clockMs) {
    ++MorvanePage.stats.deadlines;
    MorvanePage.stats.deadlineClock = clockMs;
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
      style.left = fields[0][0] + 'px';
      style.top = fields[0][1] + 'px';
      style.width = fields[0][2] + 'px';
      style.height = fields[0][3] + 'px';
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
    // An open port with a handler, like a running worker, outlives every reference to it,
    // and would keep this program's memory with it after the next one starts.
    page.channel.port1.close();
    page.channel.port2.close();
    page.channel = null;
    page.timer.terminate();
    page.timer = null;
    page.waker = null;
    if (page.input && document.activeElement === page.input) page.input.blur();
    // The last frame is still drawn (frame() requests no other), then the page says so.
    requestAnimationFrame(function() {
      if (Module['onClose']) Module['onClose'](exitCode);
    });
  },
};

mergeInto(LibraryManager.library, MorvanePageLibrary);
