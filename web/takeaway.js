// web/takeaway.js: the page's controls that take the curve away (web/index.html's #takeaway):
// Numbers (CSV), the series as morvane-series prints it, and Picture (PNG), the window's pixels
// as morvane-snapshot's shot: writes them. An emcc --js-library beside the backend's
// (platform/backend/web_page.js), whose screen it reads: the picture is the program's screen
// bytes, cut to the window, so its colours are exact.
// Before a curve is finished both say why they do nothing (aria-disabled, and a described
// reason). The bar lies in a band of the page that the window leaves free.

var MorvaneTakeawayLibrary = {
  $MorvaneTakeaway: {
    bar: null,
    numbers: null,
    picture: null,
    reason: null,
    csv: 0,     // the program's PageTextSource for the CSV, 0 before a curve
    stem: '',
    window: null, // the window in pixels of the screen, {x, y, w, h}

    // The controls are the page's; found and listened to once by each program. The
    // listeners go with the program (MorvanePage.listen), so an ended one is not kept alive.
    wire: function() {
      var take = MorvaneTakeaway;
      if (take.bar) return true;
      take.bar = document.getElementById('takeaway');
      if (!take.bar) return false;
      take.numbers = document.getElementById('take-numbers');
      take.picture = document.getElementById('take-picture');
      take.reason = document.getElementById('takeaway-reason');
      // A program started again has no curve yet, whatever the last one left in the bar.
      var reason = take.reason.dataset;
      if (reason.beforeACurve === undefined) reason.beforeACurve = take.reason.textContent;
      take.reason.textContent = reason.beforeACurve;
      [take.numbers, take.picture].forEach(function(b) {
        b.setAttribute('aria-disabled', 'true');
      });
      [[take.numbers, take.saveNumbers], [take.picture, take.savePicture]].forEach(function(b) {
        MorvanePage.listen(b[0], 'click', function() { if (take.csv) b[1](); });
        // The program's keys are the page's: Enter and Space on these are theirs alone.
        MorvanePage.listen(b[0], 'keydown', function(e) {
          if (e.key !== 'Enter' && e.key !== ' ') return;
          e.preventDefault();
          e.stopPropagation();
          if (take.csv) b[1]();
        });
      });
      MorvanePage.listen(window, 'resize', function() { take.place(); });
      return true;
    },

    download: function(blob, name) {
      var link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = name;
      link.hidden = true;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
    },

    saveNumbers: function() {
      var take = MorvaneTakeaway;
      var csv = UTF8ToString(dynCall('i', take.csv));
      take.download(new Blob([csv], {type: 'text/csv'}), take.stem + '.csv');
    },

    // The window's pixels as the program's screen holds them now.
    savePicture: function() {
      var take = MorvaneTakeaway;
      var page = MorvanePage;
      var w = page.window;
      if (!w || w.w <= 0 || w.h <= 0 || page.width === 0) return;
      var canvas = document.createElement('canvas');
      canvas.width = w.w;
      canvas.height = w.h;
      canvas.getContext('2d', {alpha: false})
          .putImageData(page.screenImage(), -w.x, -w.y, w.x, w.y, w.w, w.h);
      canvas.toBlob(function(blob) { take.download(blob, take.stem + '.png'); }, 'image/png');
    },

    // Below the window, else above it, else beside it: where the band it leaves is deep
    // enough. Where none is, the bar stays below, over the window's foot.
    place: function() {
      var take = MorvaneTakeaway;
      var w = take.window;
      if (!take.bar || !w || !MorvanePage.canvas) return;
      var box = MorvanePage.canvas.getBoundingClientRect();
      var per = MorvanePage.cssPerPixel();
      var top = box.top + w.y * per, bottom = box.top + (w.y + w.h) * per;
      var left = box.left + w.x * per;
      var bar = take.bar, style = bar.style;
      bar.classList.remove('beside');
      style.top = style.bottom = 'auto';
      style.left = '0px';
      var height = bar.offsetHeight;
      if (innerHeight - bottom >= height) {
        style.bottom = '0px';
        return;
      }
      if (top >= height) {
        style.top = '0px';
        return;
      }
      bar.classList.add('beside');
      if (bar.offsetWidth <= left) {
        style.top = Math.max(0, (innerHeight - bar.offsetHeight) / 2) + 'px';
        return;
      }
      bar.classList.remove('beside');
      style.bottom = '0px';
    },
  },

  morvane_takeaway_ready__deps: ['$MorvaneTakeaway', '$MorvanePage', '$dynCall'],
  morvane_takeaway_ready: function(what, stem, csv) {
    var take = MorvaneTakeaway;
    if (!take.wire()) return;
    take.csv = csv;
    take.stem = UTF8ToString(stem);
    take.reason.textContent = UTF8ToString(what);
    [take.numbers, take.picture].forEach(function(b) { b.removeAttribute('aria-disabled'); });
    // The bar's size may have changed with its text.
    take.place();
  },

  morvane_takeaway_window__deps: ['$MorvaneTakeaway', '$MorvanePage'],
  morvane_takeaway_window: function(x, y, width, height) {
    var take = MorvaneTakeaway;
    if (!take.wire()) return;
    take.window = {x: x, y: y, w: width, h: height};
    take.place();
  },
};

mergeInto(LibraryManager.library, MorvaneTakeawayLibrary);
