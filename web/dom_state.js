// The page's state for the web platform (dom.h): the controls' elements, the input that the
// listeners queue for the program, the touch areas beside the bars, the window fitted to
// the viewport, and the waits of the frame loop. Listeners never call into the program's
// handlers: they queue a message and, if the program sleeps waiting for one, wake it; the
// program takes the messages out in the order they came.

mergeInto(LibraryManager.library, {
  $RW__postset: 'RW.Publish();',
  $RW: {
    elements: [null],
    queue: [],
    messageWaiter: null,
    // The loop's wait for an animation frame, and whether one has been asked for.
    frameWaiter: null,
    frameAsked: false,
    listening: false,
    // The pointer on a scroll bar: a drag of its thumb, or an arrow or trough held down.
    drag: null,
    repeat: null,
    // The last times of a frame in milliseconds, for the page's tests and benchmarks (made
    // in Publish: the library's objects are written out as source text): its compute time,
    // the page's whole work in its animation frame, and the upload of its pixels.
    times: null,
    work: null,
    uploads: null,
    uploadPixels: null,
    frames: 0,
    draws: 0,
    state: 'starting',
    // The window fitted to the viewport (Fit): the factor it is shown at, and the right and
    // bottom edge of its shown children, measured again after any change of their bounds or
    // of which of them are shown.
    form: null,
    scale: 1,
    extent: null,
    // The program's other windows (the measuring window), which stand beside the main one
    // or below it, and the line of text that tells what a tap on the drawing does.
    forms: [],
    hint: null,
    // Between the main window and what stands beside or below it, in the window's pixels.
    gap: 8,
    // Whether the window grows to fill a larger viewport too (the fragment's `fit`, the key
    // F), and the scale its picture is drawn at: the screen's pixels per window pixel.
    fitUp: false,
    pictureScale: 1,
    densityQuery: null,

    // The numbers of dom.h's enums (tests/web/dom_tables_test.mjs holds them to it).
    Elements: {Form: 0, Panel: 1, Label: 2, Button: 3, HorizontalScrollBar: 4,
      VerticalScrollBar: 5, CheckBox: 6, Image: 7, PaintBox: 8, Edit: 9, ProgressBar: 10,
      PlotBox: 11},
    Kinds: {Activate: 1, Click: 2, KeyDown: 3, KeyUp: 4, ScrollLine: 5, ScrollTrough: 6,
      ScrollDrag: 7, Fault: 8, MouseDown: 9, Rescale: 10},
    // The picture's scales (mesh_drawing.h).
    MinPictureScale: 0.25,
    MaxPictureScale: 8,
    // Letters by their small form: M with Shift or Caps Lock is M too.
    Keys: {Tab: 1, ArrowLeft: 2, ArrowRight: 3, ArrowUp: 4, ArrowDown: 5, Home: 6, End: 7,
      PageUp: 8, PageDown: 9, ' ': 10, Escape: 11, m: 12, '-': 13, '+': 14, '.': 15},
    States: ['starting', 'running', 'waiting', 'ended'],

    // The sound: the samples of the tick and the tone, and the browser's audio, made by the
    // click on the sound's switch (browsers let a page sound only after a click, WebKit
    // only inside one) and suspended whenever nothing sounds (a pause, a hidden page, off).
    sound: {samples: [], rate: 48000, context: null, buffers: null},

    MakeSound: function() {
      var sound = RW.sound;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context || !sound.samples.length) return;
      if (!sound.context) {
        sound.context = new Context();
        sound.buffers = sound.samples.map(function(samples) {
          var buffer = sound.context.createBuffer(1, samples.length, sound.rate);
          buffer.getChannelData(0).set(samples);
          return buffer;
        });
      }
      if (sound.context.state !== 'running') sound.context.resume();
    },

    PlaySound: function(kind, loudness) {
      var sound = RW.sound;
      if (!sound.context || document.hidden) return;
      if (sound.context.state !== 'running') sound.context.resume();
      var source = sound.context.createBufferSource();
      source.buffer = sound.buffers[kind];
      var gain = sound.context.createGain();
      gain.gain.value = loudness;
      source.connect(gain).connect(sound.context.destination);
      source.start();
    },

    RestSound: function() {
      var context = RW.sound.context;
      if (context && context.state === 'running') context.suspend();
    },

    // The last 1024 of a series of times.
    Ring: function() {
      var values = new Float64Array(1024);
      var count = 0;
      return {
        add: function(value) { values[count++ % values.length] = value; },
        last: function() {
          var out = [];
          for (var i = Math.max(0, count - values.length); i < count; ++i) out.push(values[i % values.length]);
          return out;
        },
      };
    },

    // The animation frame that wakes a loop waiting in DomWaitFrame. A frame that runs
    // asks for the next one before it computes: asked for at its end, after the canvas has
    // been given the frame, the request took Chromium more than twice as long (0.14 against
    // 0.06 ms of a frame).
    AskFrame: function() {
      if (RW.frameAsked) return;
      RW.frameAsked = true;
      requestAnimationFrame(RW.OnFrame);
    },

    // `time` is the animation frame's, the display's clock: the model's clock hands its
    // frames to the animation frames by it.
    OnFrame: function(time) {
      RW.frameAsked = false;
      var wakeUp = RW.frameWaiter;
      if (!wakeUp) return;
      // A hidden page computes nothing. Some browsers still give it an animation frame now
      // and then; the loop waits for the page to be shown instead.
      if (document.hidden) {
        var shown = function() {
          if (document.hidden) return;
          document.removeEventListener('visibilitychange', shown);
          RW.AskFrame();
        };
        document.addEventListener('visibilitychange', shown);
        return;
      }
      var start = performance.now();
      RW.AskFrame();
      // The messages and the frames due in place, the loop sleeping on; only where the run
      // needs its own turn the loop wakes (and runs until its next wait, inside this call).
      var inPlace;
      try {
        inPlace = _RaumwogenFrameInPlace(time);
      } catch (failure) {
        abort(failure);  // a trap: the program has stopped, as when it traps in the loop
        return;
      }
      if (!inPlace) {
        RW.frameWaiter = null;
        wakeUp(time);
      } else if (!RW.extent) {
        RW.Fit();  // as before the loop's next wait: a window shown or hidden meanwhile
      }
      RW.work.add(performance.now() - start);
    },

    Publish: function() {
      RW.FitUpFromAddress();
      RW.times = RW.Ring();
      RW.work = RW.Ring();
      RW.uploads = RW.Ring();
      RW.spectrumTimes = RW.Ring();
      RW.uploadPixels = RW.Ring();
      // What the page's tests may read; nothing here changes the program.
      window.raumwogenStatus = Object.freeze({
        get frames() { return RW.frames; },
        // Frames handed to the paint box: computed ones and every redraw.
        get draws() { return RW.draws; },
        get state() { return RW.state; },
        // The sound's state: 'none' until it is made, then the browser's ('running',
        // 'suspended').
        get sound() { return RW.sound.context ? RW.sound.context.state : 'none'; },
        // From the end of one message processing to the start of the next: step, rotation,
        // drawing and the upload to the canvas.
        frameTimes: function() { return RW.times.last(); },
        // All that the page does in an animation frame: the way back into the program's
        // loop, its messages, the frame, and the way out to the browser again.
        workTimes: function() { return RW.work.last(); },
        // The upload of a frame's changed pixels to the canvas, and how many pixels it took.
        uploadTimes: function() { return RW.uploads.last(); },
        // How long the measuring window's spectrum took, each time it was taken.
        spectrumTimes: function() { return RW.spectrumTimes.last(); },
        uploadPixels: function() { return RW.uploadPixels.last(); },
      });
      // A deliberate failure inside a handler, to see that the page reports it.
      window.raumwogenTest = Object.freeze({
        fault: function(how) { RW.Enqueue(RW.Kinds.Fault, 0, how === 'trap' ? 2 : 1, 0); },
      });
    },

    Enqueue: function(kind, control, a, b) {
      var queue = RW.queue;
      var last = queue[queue.length - 1];
      // Moves of a dragged thumb that the program has not taken yet are one move.
      if (kind === RW.Kinds.ScrollDrag && last && last[0] === kind && last[1] === control) {
        last[2] = a;
        return;
      }
      queue.push([kind, control, a, b]);
      var wake = RW.messageWaiter;
      if (wake) {
        RW.messageWaiter = null;
        wake();
      }
    },

    Element: function(kind, name) {
      var E = RW.Elements;
      var classes = ['rw-form', 'rw-panel', 'rw-label', 'rw-button', 'rw-scrollbar rw-horizontal',
        'rw-scrollbar rw-vertical', 'rw-checkbox', 'rw-image', 'rw-paintbox', 'rw-edit',
        'rw-progress', 'rw-plot'];
      var tag = kind === E.PaintBox || kind === E.PlotBox ? 'canvas' : kind === E.Edit ? 'input'
        : 'div';
      var el = document.createElement(tag);
      el.className = classes[kind];
      el.id = name;
      var part = function(className) {
        var child = document.createElement(className === 'rw-caption' ? 'span' : 'div');
        child.className = className;
        el.appendChild(child);
        return child;
      };
      if (kind === E.Button) {
        el.setAttribute('role', 'button');
        el.tabIndex = -1;
        el.rwCaption = part('rw-caption');
      } else if (kind === E.HorizontalScrollBar || kind === E.VerticalScrollBar) {
        // The bars set a value rather than scroll anything: sliders, for screen readers.
        el.setAttribute('role', 'slider');
        el.setAttribute('aria-orientation',
          kind === E.VerticalScrollBar ? 'vertical' : 'horizontal');
        el.tabIndex = -1;
        el.rwFirst = part('rw-arrow rw-first');
        el.rwLast = part('rw-arrow rw-last');
        el.rwThumb = part('rw-thumb');
        el.rwThumbStart = 0;
      } else if (kind === E.CheckBox) {
        el.setAttribute('role', 'checkbox');
        el.setAttribute('aria-checked', 'false');
        el.tabIndex = -1;
        part('rw-box');
        el.rwCaption = part('rw-caption');
      } else if (kind === E.Edit) {
        // The browser's own read-only field: selecting, copying, the caret and a screen
        // reader's reading of it are its own.
        el.type = 'text';
        el.readOnly = true;
        el.tabIndex = -1;
        el.spellcheck = false;
        el.setAttribute('autocomplete', 'off');
      } else if (kind === E.ProgressBar) {
        el.setAttribute('role', 'progressbar');
        el.rwFill = part('rw-fill');
      } else if (kind === E.PlotBox) {
        // A picture the keyboard reaches: its name is its text alternative.
        el.setAttribute('role', 'img');
        el.tabIndex = -1;
      }
      return el;
    },

    // Canvases in the computer's memory, not the graphics card's: the frames come from
    // the program's memory, and where the card is emulated in software (WebKit without
    // one) an upload to it costs more than the whole frame.
    CanvasOptions: {alpha: false, willReadFrequently: true},

    Color: function(rgb) {
      return '#' + (rgb >>> 0).toString(16).padStart(6, '0');
    },

    Focused: function() {
      var el = document.activeElement;
      return el && el.rwId ? el.rwId : 0;
    },

    // Where along the bar the pointer is, in the bar's own pixels however the window is
    // scaled.
    Along: function(bar, event) {
      var box = bar.getBoundingClientRect();
      return (bar.classList.contains('rw-vertical') ? event.clientY - box.top
        : event.clientX - box.left) / RW.scale;
    },

    // The window as large as the viewport lets it be, up to 1:1 (or beyond, with fitUp):
    // smaller viewports show all of it, scaled by one factor both ways, so that nothing
    // needs scrolling. The other windows and the hint line are scaled with it; the picture
    // is then drawn at the screen's own pixels.
    Fit: function() {
      var root = document.getElementById('raumwogen');
      if (!RW.form) return;
      if (!RW.extent) {
        RW.extent = RW.Extent();
        RW.TouchAreas();
      }
      // The layout viewport: a pinch zoom leaves it as it is.
      var width = document.documentElement.clientWidth;
      var height = document.documentElement.clientHeight;
      // The page's own bars along the bottom edge (the web app's home-screen hint, the notice
      // of a link's words left out) lie outside the window: the window gets the rest.
      var below = document.querySelectorAll('.rw-below:not([hidden])');
      for (var i = 0; i < below.length; ++i) height = Math.max(1, height - below[i].offsetHeight);
      var layout = RW.Layout(width, height);
      var scale = layout.scale;
      if (!(scale > 0) || scale === Infinity) scale = 1;
      RW.scale = scale;
      RW.Place(layout.second, layout.window);
      RW.Place(RW.hint, layout.hint);
      RW.Rescale();
      var style = root.style;
      var scaled = scale !== 1;
      root.classList.toggle('rw-scaled', scaled);
      document.documentElement.classList.toggle('rw-fitted', scaled);
      style.transform = scaled ? 'scale(' + scale + ')' : '';
      style.width = scaled ? width / scale + 'px' : '';
      style.height = scaled ? height / scale + 'px' : '';
    },

    // Where the other window shown (if any) and the hint line stand, and the scale that shows
    // everything: the window beside the main one or below it, the hint below everything or
    // beside it, whichever shows them largest. The hint takes room of its own only where the
    // window at its own scale leaves none for it, so that it never makes the window smaller
    // where it fits beside it anyway.
    Layout: function(width, height) {
      var main = RW.extent;
      var gap = RW.gap;
      var second = null;
      for (var i = 0; i < RW.forms.length; ++i) {
        if (!RW.forms[i].hidden) second = RW.forms[i];
      }
      var size = second ? {width: parseFloat(second.style.width) || 0,
        height: parseFloat(second.style.height) || 0} : null;
      var places = size ? [{left: main.width + gap, top: 0}, {left: 0, top: main.height + gap}]
        : [null];
      var hint = RW.hint && RW.hint.textContent
        ? {width: RW.hint.offsetWidth, height: RW.hint.offsetHeight} : null;
      var fit = function(right, bottom) {
        return Math.min(RW.fitUp ? Infinity : 1, width / right, height / bottom);
      };
      var best = null;
      places.forEach(function(place) {
        var right = place ? Math.max(main.width, place.left + size.width) : main.width;
        var bottom = place ? Math.max(main.height, place.top + size.height) : main.height;
        var scale = fit(right, bottom);
        var hints = hint ? [{left: gap, top: bottom + gap}, {left: right + gap, top: gap}] : [];
        var choice = hint ? null : {scale: scale, window: place, hint: null};
        // Where the hint fits as things stand; else where giving it room costs least.
        hints.forEach(function(at) {
          if (!choice && (at.left + hint.width) * scale <= width + 0.01 &&
              (at.top + hint.height) * scale <= height + 0.01) {
            choice = {scale: scale, window: place, hint: at};
          }
        });
        if (!choice) {
          hints.forEach(function(at) {
            var s = fit(Math.max(right, at.left + hint.width), Math.max(bottom, at.top + hint.height));
            if (!choice || s > choice.scale) choice = {scale: s, window: place, hint: at};
          });
        }
        if (!best || choice.scale > best.scale) best = choice;
      });
      best.second = second;
      return best;
    },

    // An element placed at `at`, in the window's pixels.
    Place: function(el, at) {
      if (!el || !at) return;
      el.style.left = at.left + 'px';
      el.style.top = at.top + 'px';
    },

    // The program is told when the screen's pixels per window pixel change (density, the
    // browser's zoom, the fit), and draws its picture again at that scale.
    Rescale: function() {
      var density = window.devicePixelRatio || 1;
      var pictureScale = Math.min(RW.MaxPictureScale, Math.max(RW.MinPictureScale,
        density * RW.scale));
      // A move to a screen of another density fires no resize: its media query says so.
      if (!RW.densityQuery || RW.densityQuery.density !== density) {
        if (RW.densityQuery) RW.densityQuery.list.removeEventListener('change', RW.Fit);
        var list = window.matchMedia('(resolution: ' + density + 'dppx)');
        if (list.addEventListener) list.addEventListener('change', RW.Fit);
        RW.densityQuery = {density: density, list: list};
      }
      if (pictureScale === RW.pictureScale) return;
      RW.pictureScale = pictureScale;
      RW.Enqueue(RW.Kinds.Rescale, 0, 0, 0);
    },

    // The fragment's `fit`: the window fills the viewport from the start; set later, from
    // then on.
    FitUpFromAddress: function() {
      RW.fitUp = /(?:^#|&)fit(?:&|$)/.test(location.hash);
    },

    // The key F: the window fitted to fill the viewport, or back to at most 1:1.
    ToggleFit: function() {
      RW.fitUp = !RW.fitUp;
      RW.Fit();
    },

    // The right and bottom edge of the window's shown children, from the bounds the
    // program gave them.
    Extent: function() {
      var extent = {width: 1, height: 1};
      for (var child = RW.form.firstElementChild; child; child = child.nextElementSibling) {
        if (child.hidden) continue;
        var right = parseFloat(child.style.left) + parseFloat(child.style.width);
        var bottom = parseFloat(child.style.top) + parseFloat(child.style.height);
        if (right > extent.width) extent.width = right;
        if (bottom > extent.height) extent.height = bottom;
      }
      return extent;
    },

    // Each scroll bar takes touches beside it too: out to half the gap to the next control
    // or the panel's edge, and no further than makes it 40 pixels thick, what a finger
    // needs. The area lies under the bar and over the panel's labels.
    TouchAreas: function() {
      var bounds = function(el) {
        var b = {left: parseFloat(el.style.left), top: parseFloat(el.style.top),
          width: parseFloat(el.style.width), height: parseFloat(el.style.height)};
        b.right = b.left + b.width;
        b.bottom = b.top + b.height;
        return b;
      };
      RW.elements.forEach(function(bar) {
        if (!bar || !bar.classList.contains('rw-scrollbar')) return;
        var vertical = bar.classList.contains('rw-vertical');
        var b = bounds(bar);
        var holder = bar.parentNode;
        var h = bounds(holder);
        // Across the bar: [start, end) and the gaps before and after it.
        var start = vertical ? b.left : b.top;
        var end = vertical ? b.right : b.bottom;
        var before = start;
        var after = (vertical ? h.width : h.height) - end;
        var controls = holder.querySelectorAll(':scope > .rw-button, :scope > .rw-scrollbar,' +
          ':scope > .rw-checkbox');
        for (var i = 0; i < controls.length; ++i) {
          if (controls[i] === bar) continue;
          var c = bounds(controls[i]);
          var alongside = vertical ? c.top < b.bottom && c.bottom > b.top
            : c.left < b.right && c.right > b.left;
          if (!alongside) continue;
          var cStart = vertical ? c.left : c.top;
          var cEnd = vertical ? c.right : c.bottom;
          if (cStart >= end) after = Math.min(after, cStart - end);
          if (cEnd <= start) before = Math.min(before, start - cEnd);
        }
        var most = Math.max(0, (40 - (end - start)) / 2);
        var grow = [Math.min(before / 2, most), Math.min(after / 2, most)];
        var area = bar.rwTouch || document.createElement('div');
        area.className = 'rw-touch-area';
        area.rwBar = bar;
        bar.rwTouch = area;
        holder.insertBefore(area, bar);
        var style = area.style;
        style.left = (vertical ? b.left - grow[0] : b.left) + 'px';
        style.top = (vertical ? b.top : b.top - grow[0]) + 'px';
        style.width = (vertical ? b.width + grow[0] + grow[1] : b.width) + 'px';
        style.height = (vertical ? b.height : b.height + grow[0] + grow[1]) + 'px';
        area.hidden = bar.hidden;
      });
    },

    // The part of the bar at `along`, as a press beside the bar finds it.
    PartAt: function(bar, along) {
      var length = bar.classList.contains('rw-vertical') ? bar.offsetHeight : bar.offsetWidth;
      if (along < bar.rwArrow) return bar.rwFirst;
      if (along >= length - bar.rwArrow) return bar.rwLast;
      if (along >= bar.rwThumbStart && along < bar.rwThumbStart + bar.rwThumbLength) {
        return bar.rwThumb;
      }
      return bar;
    },

    StopPointer: function() {
      if (RW.repeat) {
        clearTimeout(RW.repeat.timer);
        clearInterval(RW.repeat.timer);
      }
      RW.repeat = null;
      RW.drag = null;
    },

    OnPointerDown: function(event) {
      if (event.button !== 0) return;
      var bar = event.target.closest('.rw-scrollbar');
      var part = event.target;
      var area = event.target.closest('.rw-touch-area');
      if (!bar && area && event.pointerType === 'touch') {
        bar = area.rwBar;
        part = RW.PartAt(bar, RW.Along(bar, event));
        bar.focus({preventScroll: true});
      }
      if (!bar) return;
      var along = RW.Along(bar, event);
      RW.StopPointer();
      bar.setPointerCapture(event.pointerId);
      if (part === bar.rwThumb) {
        RW.drag = {bar: bar, grab: along - bar.rwThumbStart};
        return;
      }
      var kind = RW.Kinds.ScrollTrough;
      var a = Math.round(along);
      if (part === bar.rwFirst || part === bar.rwLast) {
        kind = RW.Kinds.ScrollLine;
        a = part === bar.rwFirst ? -1 : 1;
      }
      RW.Enqueue(kind, bar.rwId, a, 0);
      // Held down, it goes on moving after a moment, as a desktop scroll bar does.
      var repeat = {bar: bar, kind: kind, a: a, timer: 0};
      repeat.timer = setTimeout(function() {
        repeat.timer = setInterval(function() {
          RW.Enqueue(repeat.kind, repeat.bar.rwId, repeat.a, 0);
        }, 50);
      }, 400);
      RW.repeat = repeat;
    },

    OnPointerMove: function(event) {
      var drag = RW.drag;
      if (drag) {
        RW.Enqueue(RW.Kinds.ScrollDrag, drag.bar.rwId,
          Math.round(RW.Along(drag.bar, event) - drag.grab), 0);
      } else if (RW.repeat && RW.repeat.kind === RW.Kinds.ScrollTrough) {
        RW.repeat.a = Math.round(RW.Along(RW.repeat.bar, event));
      }
    },

    OnMouseDown: function(event) {
      // Panels, labels and pictures take no focus: a click on them leaves it where it is.
      var control = event.target.closest('[tabindex]');
      if (!control) event.preventDefault();
    },

    OnClick: function(event) {
      if (event.button !== 0) return;
      var control = event.target.closest('.rw-button, .rw-checkbox');
      // The sound made inside the click that turns it on; the program hears the click after.
      if (control && control.rwSound && !control.classList.contains('rw-checked')) RW.MakeSound();
      if (control) RW.Enqueue(RW.Kinds.Click, control.rwId, 0, 0);
      // A click or a tap on the drawing area, at the frame's pixel under it. A finger's drag
      // there scrolls the page and clicks nothing.
      var area = event.target.closest('.rw-paintbox');
      if (area) {
        var box = area.getBoundingClientRect();
        RW.Enqueue(RW.Kinds.MouseDown, area.rwId,
          Math.floor((event.clientX - box.left) / RW.scale),
          Math.floor((event.clientY - box.top) / RW.scale));
      }
    },

    OnKey: function(event) {
      if (event.ctrlKey || event.altKey || event.metaKey) return;
      // Keys for the page's own notices are theirs.
      var active = document.activeElement;
      if (active && active !== document.body &&
          !document.getElementById('raumwogen').contains(active)) return;
      if ((event.key === 'f' || event.key === 'F') && !event.shiftKey) {
        event.preventDefault();
        if (event.type === 'keydown' && !event.repeat) RW.ToggleFit();
        return;
      }
      var key = RW.Keys[event.key.length === 1 ? event.key.toLowerCase() : event.key];
      if (!key) return;
      // A line of text moves its caret and its selection itself.
      if (active && active.classList.contains('rw-edit') && key !== RW.Keys.Tab &&
          key !== RW.Keys.Escape && key !== RW.Keys.m) return;
      event.preventDefault();
      // A key goes to the control that has the focus when the program takes it: keys
      // typed ahead follow the focus that the ones before them move.
      if (event.type === 'keydown') {
        RW.Enqueue(RW.Kinds.KeyDown, 0, key, event.shiftKey ? 1 : 0);
      } else if (key === RW.Keys[' ']) {
        RW.Enqueue(RW.Kinds.KeyUp, 0, key, 0);
      }
    },

    Listen: function(on) {
      if (on === RW.listening) return;
      RW.listening = on;
      var root = document.getElementById('raumwogen');
      var method = on ? 'addEventListener' : 'removeEventListener';
      root[method]('pointerdown', RW.OnPointerDown);
      root[method]('pointermove', RW.OnPointerMove);
      root[method]('pointerup', RW.StopPointer);
      root[method]('pointercancel', RW.StopPointer);
      root[method]('lostpointercapture', RW.StopPointer);
      root[method]('mousedown', RW.OnMouseDown);
      root[method]('click', RW.OnClick);
      window[method]('keydown', RW.OnKey);
      window[method]('keyup', RW.OnKey);
      window[method]('resize', RW.Fit);
      document[method]('visibilitychange', RW.OnVisibility);
      window[method]('hashchange', RW.OnHashChange);
    },

    OnHashChange: function() {
      var was = RW.fitUp;
      RW.FitUpFromAddress();
      if (RW.fitUp !== was) RW.Fit();
    },

    OnVisibility: function() {
      if (document.hidden) RW.RestSound();
    },

    // A file the program made, handed to the browser as a download: a Blob and a link to
    // it, nothing from the network. The link's address is let go once the browser has taken
    // the file.
    Download: function(name, bytes, type) {
      var blob = new Blob([bytes], {type: type});
      var link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = name;
      link.hidden = true;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
    },

    // Text onto the clipboard: through the browser's clipboard where the page has one (from
    // a file, localhost or https), else as a copy of a selection. False if neither is there;
    // the text can then still be selected and copied by hand where the window shows it.
    Copy: function(text) {
      if (navigator.clipboard && navigator.clipboard.writeText && window.isSecureContext) {
        navigator.clipboard.writeText(text).catch(function() { RW.CopySelected(text); });
        return true;
      }
      return RW.CopySelected(text);
    },

    CopySelected: function(text) {
      var field = document.createElement('textarea');
      field.value = text;
      field.readOnly = true;
      field.style.position = 'fixed';
      field.style.left = '-10000px';
      var focused = document.activeElement;
      document.body.appendChild(field);
      field.select();
      var copied = false;
      try {
        copied = document.execCommand('copy');
      } catch (error) {
        copied = false;
      }
      field.remove();
      if (focused && focused.focus) focused.focus({preventScroll: true});
      return copied;
    },

    // What a screen reader is told politely, in the page's live region, which is there from
    // the start so that every change of it is heard. The window decides when (at most every
    // 10 seconds).
    Announce: function(text) {
      var region = document.getElementById('announcement');
      if (region) region.textContent = text;
    },

    AssetBytes: function(name) {
      var url = window.RaumwogenAssets && window.RaumwogenAssets[name];
      if (!url) return null;
      if (RW.assetName !== name) {
        var text = atob(url.slice(url.indexOf(',') + 1));
        var bytes = new Uint8Array(text.length);
        for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
        RW.assetName = name;
        RW.assetBytes = bytes;
      }
      return RW.assetBytes;
    },
  },
});
