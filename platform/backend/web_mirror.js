// platform/backend/web_mirror.js: the page's DOM mirror of the layer's accessibility model
// (web_accessibility.h), an emcc --js-library beside web_page.js, whose MorvanePage it works
// with: the page's side of the browser backend's AccessibilitySink.
//
// For the page's entry (web/), which knows the program, two calls (web_page.h's
// morvane_page_announce and morvane_page_graph_details; from script, the same functions of
// MorvaneMirror, also given as the module's morvanePage):
//   announcePolite(text)       says `text` through the polite live region (#announcements);
//                              '' says nothing
//   setGraphText(summary, csv) the graph's text alternative: `summary` describes the mirror of
//                              the graph (the model's last Graphic, an img once it has a name
//                              or this summary), and `csv` (a header row, then rows; commas
//                              between cells), or a function giving it when the table is first
//                              opened, becomes the table of a details element that the img
//                              points to (aria-details); both '' take it away
//
// The DOM mirror (#mirror, over the canvas, unseen and transparent to the pointer): one
// element per object of the layer's accessibility model (morvane_page_accessibility), at its
// rectangle, in the model's order, which is the Tab order: a window is a region described as
// a window, a message box an alertdialog described by its text, an edit box the hidden text
// input with the real value and selection, a button a button, a drawn text a text. Tab moves
// through the mirror (the program sees no Tab: it has no dialog manager); Enter or Space on a
// mirrored button, or a screen reader's click on it, is a click at the button's centre for
// the program. A message box takes the focus to its default button, and its closing gives it
// back to the edit box; keys typed there while the program's focus is elsewhere start with a
// click into the box, as a mouse user's would. While a message box is up, the page's own
// controls beside the window (those marked data-beside-window) are inert, as the window is.
//
// Implemented:  [x] one element per object, at its rectangle, with its role, name, value,
//                   selection and states, kept in place while it stays (so the focus stays)
//               [x] the focus to a message box's default button, and back to the edit box
//               [x] a mirrored button's click (Enter, Space, a screen reader's) as the program's
//                   click at its centre; keys into the edit box first a click into it
//               [x] the polite live region; the graph's image, summary and table
// Left out:  [ ] a focus ring of its own (the mirror is unseen: the program draws its focus)
//               [ ] the model's changes: the whole model is mirrored at each report
// Depends on: web_page.js (MorvanePage: its input, queue and scale), web/index.html's #mirror
//             and #announcements (made here when missing)

var MorvaneMirrorLibrary = {
  $MorvaneMirror: {
    // The model's roles (web_accessibility.h) that a mirror element of its own stands for.
    MIRROR_TAGS: {window: 'div', alertdialog: 'div', textfield: 'input', button: 'button',
                  text: 'div', graphic: 'div'},

    mirrorRoot: null,    // #mirror, and its elements by the model's ids
    mirrorNotes: null,   // unseen texts the mirror's elements are described by
    mirrored: {},        // id: {object, element, note}
    objects: [],         // the model as last given
    fieldValue: '',      // the edit box's text in the program, which the input holds
    fieldClickSent: false, // a click into the edit box is on its way to the program
    announcer: null,
    graphText: {summary: '', csv: ''},
    graphDetails: null,

    // Made afresh for a program started again; the input is kept out of what is cleared.
    openMirror: function() {
      var mirror = MorvaneMirror;
      mirror.mirrorRoot = mirror.pageElement('mirror', 'div');
      mirror.announcer = mirror.pageElement('announcements', 'div');
      mirror.announcer.setAttribute('role', 'status');
      mirror.announcer.setAttribute('aria-live', 'polite');
      mirror.announcer.setAttribute('aria-atomic', 'true');
      mirror.clearMirror();
      mirror.mirrorNotes = document.createElement('div');
      mirror.mirrorNotes.hidden = true;
      mirror.mirrorRoot.appendChild(mirror.mirrorNotes);
    },

    pageElement: function(id, tag) {
      var element = document.getElementById(id);
      if (!element) {
        element = document.createElement(tag);
        element.id = id;
        document.body.appendChild(element);
      }
      return element;
    },

    clearMirror: function() {
      var mirror = MorvaneMirror;
      if (MorvanePage.input && mirror.mirrorRoot.contains(MorvanePage.input)) {
        mirror.mirrorRoot.insertAdjacentElement('beforebegin', MorvanePage.input);
      }
      mirror.mirrorRoot.textContent = '';
      mirror.mirrored = {};
      mirror.objects = [];
      mirror.graphDetails = null;
    },

    mirroredButton: function(element) {
      return !!element && element.tagName === 'BUTTON' && !!MorvaneMirror.mirrorRoot &&
             MorvaneMirror.mirrorRoot.contains(element);
    },

    // The model (web_accessibility.h's JSON) as the mirror's elements, kept where they are
    // when they stay, so that the focus stays on them.
    mirror: function(model) {
      var mirror = MorvaneMirror;
      var root = mirror.mirrorRoot;
      var wanted = {};
      model.objects.forEach(function(o) { wanted[o.id] = o; });
      var dialogHadFocus = false;
      Object.keys(mirror.mirrored).forEach(function(id) {
        var m = mirror.mirrored[id];
        var o = wanted[id];
        if (o && o.role === m.object.role) return;
        if (m.element.contains(document.activeElement) && m.object.role === 'alertdialog') {
          dialogHadFocus = true;
        }
        if (m.element === MorvanePage.input) {
          root.insertAdjacentElement('beforebegin', MorvanePage.input);
        } else {
          m.element.remove();
        }
        if (m.note) m.note.remove();
        delete mirror.mirrored[id];
      });
      mirror.objects = model.objects;
      var placed = new Map(); // parent element: the last element placed in it
      model.objects.forEach(function(o) {
        var m = mirror.mirrored[o.id] || mirror.makeMirrored(o);
        m.object = o;
        var parent = o.parent && mirror.mirrored[o.parent] ? mirror.mirrored[o.parent].element
                                                          : root;
        var previous = placed.get(parent) || null;
        var before = previous ? previous.nextSibling : parent.firstChild;
        if (m.element !== before) parent.insertBefore(m.element, before);
        placed.set(parent, m.element);
        mirror.describeMirrored(m);
      });
      mirror.fieldClickSent = false;
      mirror.placeGraphDetails();
      mirror.layoutMirror();
      mirror.moveFocus(model, dialogHadFocus);
      // A message box is modal for the page's own controls beside the window too.
      var modal = model.objects.some(function(o) { return o.role === 'alertdialog'; });
      document.querySelectorAll('[data-beside-window]').forEach(function(e) { e.inert = modal; });
    },

    makeMirrored: function(o) {
      var mirror = MorvaneMirror;
      var element;
      var input = MorvanePage.input;
      if (o.role === 'textfield' && input && !mirror.mirrorRoot.contains(input)) {
        element = input;
      } else {
        element = document.createElement(mirror.MIRROR_TAGS[o.role] || 'div');
      }
      element.style.position = 'fixed';
      element.style.margin = '0';
      if (o.role === 'window') {
        element.setAttribute('role', 'region');
        element.setAttribute('aria-roledescription', 'window');
      } else if (o.role === 'alertdialog') {
        element.setAttribute('role', 'alertdialog');
        element.setAttribute('aria-modal', 'true');
      } else if (o.role === 'button') {
        element.type = 'button';
        element.addEventListener('click', function() { MorvaneMirror.press(m.object); });
      } else if (o.role === 'textfield' && element !== MorvanePage.input) {
        element.type = 'text';
      }
      var m = {object: o, element: element, note: null};
      mirror.mirrored[o.id] = m;
      return m;
    },

    // An unseen text an element is described by (aria-describedby), or none for ''.
    describeBy: function(m, text) {
      var mirror = MorvaneMirror;
      if (!text) {
        if (m.note) m.note.remove();
        m.note = null;
        m.element.removeAttribute('aria-describedby');
        return;
      }
      if (!m.note) {
        m.note = document.createElement('p');
        m.note.id = 'mirror-note-' + m.object.id;
        mirror.mirrorNotes.appendChild(m.note);
      }
      if (m.note.textContent !== text) m.note.textContent = text;
      m.element.setAttribute('aria-describedby', m.note.id);
    },

    setLabel: function(element, name) {
      if (name) {
        element.setAttribute('aria-label', name);
      } else {
        element.removeAttribute('aria-label');
      }
    },

    describeMirrored: function(m) {
      var mirror = MorvaneMirror;
      var o = m.object;
      var element = m.element;
      switch (o.role) {
      case 'window':
        mirror.setLabel(element, o.name);
        element.inert = !o.enabled;
        mirror.describeBy(m, o.description);
        break;
      case 'alertdialog':
        mirror.setLabel(element, o.name);
        mirror.describeBy(m, o.description);
        break;
      case 'textfield':
        mirror.setLabel(element, o.name);
        element.readOnly = !o.enabled;
        if (element === MorvanePage.input) mirror.fieldValue = o.value;
        if (element.value !== o.value) element.value = o.value;
        if (document.activeElement === element) mirror.selectAsProgram(element, o);
        break;
      case 'button':
        if (element.textContent !== o.name) element.textContent = o.name;
        element.disabled = !o.enabled;
        break;
      case 'text':
        if (element.textContent !== o.name) element.textContent = o.name;
        break;
      case 'graphic':
        mirror.describeGraphic(m);
        break;
      }
    },

    // The caret and selection the program shows, where the input's differ.
    selectAsProgram: function(element, o) {
      var begin = o.selection[0], end = o.selection[1];
      if (begin === end) begin = end = o.caret;
      var direction = o.caret === begin && begin !== end ? 'backward' : 'forward';
      if (element.selectionStart !== begin || element.selectionEnd !== end) {
        element.setSelectionRange(begin, end, direction);
      }
    },

    // The graph: the model's last Graphic, which the page's entry may name and describe.
    graphMirrored: function() {
      var mirror = MorvaneMirror;
      for (var i = mirror.objects.length - 1; i >= 0; --i) {
        if (mirror.objects[i].role === 'graphic') return mirror.mirrored[mirror.objects[i].id];
      }
      return null;
    },

    describeGraphic: function(m) {
      var mirror = MorvaneMirror;
      var o = m.object;
      var description = o.description ||
                        (mirror.graphMirrored() === m ? mirror.graphText.summary : '');
      var name = o.name || (description ? 'Graph' : '');
      // Unnamed, a drawn area is nothing to a screen reader.
      if (name) {
        m.element.setAttribute('role', 'img');
      } else {
        m.element.removeAttribute('role');
      }
      mirror.setLabel(m.element, name);
      mirror.describeBy(m, name ? description : '');
    },

    // The details element holding the graph's table, after the mirror's windows.
    placeGraphDetails: function() {
      var mirror = MorvaneMirror;
      var graph = mirror.graphMirrored();
      var text = mirror.graphText;
      if (!graph || (!text.summary && !text.csv)) {
        if (mirror.graphDetails) mirror.graphDetails.remove();
        mirror.graphDetails = null;
        if (graph) graph.element.removeAttribute('aria-details');
        return;
      }
      if (!mirror.graphDetails) {
        mirror.graphDetails = mirror.makeGraphDetails(text.summary, text.csv);
      }
      if (mirror.graphDetails.parentNode !== mirror.mirrorRoot ||
          mirror.graphDetails.nextSibling !== mirror.mirrorNotes) {
        mirror.mirrorRoot.insertBefore(mirror.graphDetails, mirror.mirrorNotes);
      }
      graph.element.setAttribute('aria-details', mirror.graphDetails.id);
    },

    makeGraphDetails: function(summary, csv) {
      var details = document.createElement('details');
      details.id = 'graph-details';
      details.style.position = 'fixed';
      details.style.overflow = 'hidden';
      var label = document.createElement('summary');
      label.textContent = 'Data table of the graph';
      details.appendChild(label);
      var table = document.createElement('table');
      if (summary) table.createCaption().textContent = summary;
      var rows = null;
      var head = function() {
        rows = (typeof csv === 'function' ? csv() : csv).split(/\r?\n/)
                   .filter(function(line) { return line !== ''; });
        if (rows.length === 0) return;
        var cells = table.createTHead().insertRow();
        rows[0].split(',').forEach(function(cell) {
          var th = document.createElement('th');
          th.scope = 'col';
          th.textContent = cell;
          cells.appendChild(th);
        });
      };
      if (typeof csv !== 'function') head();
      details.appendChild(table);
      // The rows are made when the table is first opened: a thousand of them made as the
      // curve ends would cost the page as much as a third of the animation. A text given by a
      // function is asked for only then.
      details.addEventListener('toggle', function() {
        if (!details.open || table.tBodies.length > 0) return;
        if (!rows) head();
        if (rows.length < 2) return;
        var body = table.createTBody();
        rows.slice(1).forEach(function(line) {
          var row = body.insertRow();
          line.split(',').forEach(function(cell) { row.insertCell().textContent = cell; });
        });
      });
      return details;
    },

    setGraphText: function(summary, csv) {
      var mirror = MorvaneMirror;
      mirror.graphText = {summary: summary || '', csv: csv || ''};
      if (mirror.graphDetails) mirror.graphDetails.remove();
      mirror.graphDetails = null;
      var graph = mirror.graphMirrored();
      if (graph) mirror.describeGraphic(graph);
      mirror.placeGraphDetails();
      mirror.layoutMirror();
    },

    // Said again when it is the same text: the region is emptied, then filled.
    announcePolite: function(text) {
      var mirror = MorvaneMirror;
      if (!mirror.announcer) return;
      mirror.announcer.textContent = '';
      if (text) {
        setTimeout(function() { mirror.announcer.textContent = text; }, 100);
      }
    },

    // Each element at its object's rectangle, in CSS pixels.
    layoutMirror: function() {
      var mirror = MorvaneMirror;
      if (!mirror.mirrorRoot) return;
      var css = MorvanePage.cssPerPixel();
      var place = function(element, b) {
        var style = element.style;
        style.left = b[0] * css + 'px';
        style.top = b[1] * css + 'px';
        style.width = b[2] * css + 'px';
        style.height = b[3] * css + 'px';
      };
      Object.keys(mirror.mirrored).forEach(function(id) {
        var m = mirror.mirrored[id];
        place(m.element, m.object.bounds);
      });
      var graph = mirror.graphMirrored();
      if (graph && mirror.graphDetails) place(mirror.graphDetails, graph.object.bounds);
    },

    // A message box takes the keyboard to its default button; closed from there, it gives it
    // back to the window's edit box.
    moveFocus: function(model, dialogHadFocus) {
      var mirror = MorvaneMirror;
      var dialog = model.objects.find(function(o) { return o.role === 'alertdialog'; });
      if (dialog) {
        var element = mirror.mirrored[dialog.id].element;
        if (element.contains(document.activeElement)) return;
        var buttons = model.objects.filter(function(o) {
          return o.parent === dialog.id && o.role === 'button';
        });
        var target = buttons.find(function(o) { return o.default; }) || buttons[0];
        if (target) mirror.mirrored[target.id].element.focus({preventScroll: true});
        return;
      }
      if (!dialogHadFocus) return;
      var field = model.objects.find(function(o) { return o.role === 'textfield' && o.enabled; });
      if (field) mirror.mirrored[field.id].element.focus({preventScroll: true});
    },

    // A push button's click: pressed and released at its centre.
    press: function(o) {
      var mirror = MorvaneMirror;
      if (!o.enabled) return;
      var b = o.bounds;
      var x = b[0] + Math.floor(b[2] / 2), y = b[1] + Math.floor(b[3] / 2);
      MorvanePage.push({kind: MorvanePage.POINTER_DOWN, x: x, y: y});
      MorvanePage.push({kind: MorvanePage.POINTER_UP, x: x, y: y});
    },

    // The keyboard came to the edit box through the mirror while the program's focus is
    // elsewhere: a click into the box, at the end of its text, as a mouse user would give.
    clickIntoField: function() {
      var mirror = MorvaneMirror;
      if (mirror.fieldClickSent) return;
      var field = mirror.objects.find(function(o) {
        return o.role === 'textfield' && mirror.mirrored[o.id].element === MorvanePage.input;
      });
      if (!field || field.focused || !field.enabled) return;
      var b = field.bounds;
      var x = b[0] + Math.max(b[2] - 4, 0), y = b[1] + Math.floor(b[3] / 2);
      MorvanePage.push({kind: MorvanePage.POINTER_DOWN, x: x, y: y});
      MorvanePage.push({kind: MorvanePage.POINTER_UP, x: x, y: y});
      mirror.fieldClickSent = true;
    },
  },

  morvane_page_accessibility__deps: ['$MorvaneMirror'],
  morvane_page_accessibility: function(json) {
    MorvaneMirror.mirror(JSON.parse(UTF8ToString(json)));
  },

  morvane_page_announce__deps: ['$MorvaneMirror'],
  morvane_page_announce: function(utf8) {
    MorvaneMirror.announcePolite(UTF8ToString(utf8));
  },

  morvane_page_graph_details__deps: ['$MorvaneMirror', '$dynCall'],
  morvane_page_graph_details: function(summary, csv) {
    var source = csv ? function() { return UTF8ToString(dynCall('i', csv)); } : '';
    MorvaneMirror.setGraphText(UTF8ToString(summary), source);
  },
};

mergeInto(LibraryManager.library, MorvaneMirrorLibrary);
