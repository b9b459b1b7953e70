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
    frames: 0,
    draws: 0,
    state: 'starting',
    // The window fitted to the viewport (Fit): the factor it is shown at, and the right and
    // bottom edge of its shown children, measured again after any change of their bounds or
    // of which of them are shown.
    form: null,
    scale: 1,
    extent: null,

    // The numbers of dom.h's enums (tests/web/dom_tables_test.mjs holds them to it).
    Elements: {Form: 0, Panel: 1, Label: 2, Button: 3, HorizontalScrollBar: 4,
      VerticalScrollBar: 5, CheckBox: 6, Image: 7, PaintBox: 8},
    Kinds: {Activate: 1, Click: 2, KeyDown: 3, KeyUp: 4, ScrollLine: 5, ScrollTrough: 6,
      ScrollDrag: 7, Fault: 8},
    Keys: {Tab: 1, ArrowLeft: 2, ArrowRight: 3, ArrowUp: 4, ArrowDown: 5, Home: 6, End: 7,
      PageUp: 8, PageDown: 9, ' ': 10},
    States: ['starting', 'running', 'waiting', 'ended'],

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

    OnFrame: function() {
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
      // The messages and the next frame in place, the loop sleeping on; only where the run
      // needs its own turn the loop wakes (and runs until its next wait, inside this call).
      var inPlace;
      try {
        inPlace = _RaumwogenFrameInPlace();
      } catch (failure) {
        abort(failure);  // a trap: the program has stopped, as when it traps in the loop
        return;
      }
      if (!inPlace) {
        RW.frameWaiter = null;
        wakeUp();
      }
      RW.work.add(performance.now() - start);
    },

    Publish: function() {
      RW.times = RW.Ring();
      RW.work = RW.Ring();
      RW.uploads = RW.Ring();
      // What the page's tests may read; nothing here changes the program.
      window.raumwogenStatus = Object.freeze({
        get frames() { return RW.frames; },
        // Frames handed to the paint box: computed ones and every redraw.
        get draws() { return RW.draws; },
        get state() { return RW.state; },
        // From the end of one message processing to the start of the next: step, rotation,
        // drawing and the upload to the canvas.
        frameTimes: function() { return RW.times.last(); },
        // All that the page does in an animation frame: the way back into the program's
        // loop, its messages, the frame, and the way out to the browser again.
        workTimes: function() { return RW.work.last(); },
        // The upload of a frame's changed pixels to the canvas.
        uploadTimes: function() { return RW.uploads.last(); },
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
        'rw-scrollbar rw-vertical', 'rw-checkbox', 'rw-image', 'rw-paintbox'];
      var el = document.createElement(kind === E.PaintBox ? 'canvas' : 'div');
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

    // The window as large as the viewport lets it be, up to 1:1: smaller viewports show
    // all of it, scaled by one factor both ways, so that nothing needs scrolling.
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
      // A bar of the page's own along the bottom edge (the web app's home-screen hint) lies
      // outside the window: the window gets the rest.
      var below = document.querySelector('.rw-below:not([hidden])');
      if (below) height = Math.max(1, height - below.offsetHeight);
      var scale = Math.min(1, width / RW.extent.width, height / RW.extent.height);
      if (!(scale > 0)) scale = 1;
      RW.scale = scale;
      var style = root.style;
      var scaled = scale < 1;
      root.classList.toggle('rw-scaled', scaled);
      document.documentElement.classList.toggle('rw-fitted', scaled);
      style.transform = scaled ? 'scale(' + scale + ')' : '';
      style.width = scaled ? width / scale + 'px' : '';
      style.height = scaled ? height / scale + 'px' : '';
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
      if (control) RW.Enqueue(RW.Kinds.Click, control.rwId, 0, 0);
    },

    OnKey: function(event) {
      if (event.ctrlKey || event.altKey || event.metaKey) return;
      // Keys for the page's own notices are theirs.
      var active = document.activeElement;
      if (active && active !== document.body &&
          !document.getElementById('raumwogen').contains(active)) return;
      var key = RW.Keys[event.key];
      if (!key) return;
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
