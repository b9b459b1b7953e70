// The page side of the web platform (dom.h): the controls' elements, the input that the
// listeners queue for the program, and the waits of the frame loop. Listeners never call
// into the program's handlers: they queue a message and, if the program sleeps waiting
// for one, wake it; the program takes the messages out in the order they came.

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
    // bottom edge of its shown children, measured again after any bounds change.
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
      RW.frameWaiter = null;
      var start = performance.now();
      RW.AskFrame();
      // The program runs until its next wait, inside this call.
      wakeUp();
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

  DomCreate__deps: ['$RW'],
  DomCreate__sig: 'iiii',
  DomCreate: function(kind, parent, name) {
    var el = RW.Element(kind, UTF8ToString(name));
    var id = RW.elements.length;
    el.rwId = id;
    RW.elements.push(el);
    (parent ? RW.elements[parent] : document.getElementById('raumwogen')).appendChild(el);
    if (kind === RW.Elements.Form) {
      RW.form = el;
      RW.Listen(true);
    }
    return id;
  },

  DomRemove__deps: ['$RW'],
  DomRemove__sig: 'vi',
  DomRemove: function(id) {
    var el = RW.elements[id];
    if (el) el.remove();
    RW.elements[id] = null;
  },

  DomSetBounds__deps: ['$RW'],
  DomSetBounds__sig: 'viiiii',
  DomSetBounds: function(id, left, top, width, height) {
    // The window's layout changed: measured and fitted again before the next wait.
    RW.extent = null;
    var style = RW.elements[id].style;
    style.left = left + 'px';
    style.top = top + 'px';
    // A negative size: the whole of the parent (a maximized window, the whole page).
    style.width = width < 0 ? '100%' : width + 'px';
    style.height = height < 0 ? '100%' : height + 'px';
  },

  DomSetVisible__deps: ['$RW'],
  DomSetVisible__sig: 'vii',
  DomSetVisible: function(id, visible) {
    var el = RW.elements[id];
    el.hidden = !visible;
    if (el.rwTouch) el.rwTouch.hidden = !visible;
  },

  DomSetColor__deps: ['$RW'],
  DomSetColor__sig: 'vii',
  DomSetColor: function(id, rgb) {
    var el = RW.elements[id];
    // Labels and pictures on the control fill their background with it too.
    el.style.setProperty('--rw-color', RW.Color(rgb));
    if (el.classList.contains('rw-form')) document.documentElement.style.background = RW.Color(rgb);
  },

  DomSetFont__deps: ['$RW'],
  DomSetFont__sig: 'viiiii',
  DomSetFont: function(id, family, height, bold, rgb) {
    var style = RW.elements[id].style;
    style.fontFamily = '"' + UTF8ToString(family) + '", sans-serif';
    style.fontSize = height + 'px';
    style.fontWeight = bold ? '700' : '400';
    style.color = RW.Color(rgb);
  },

  DomSetText__deps: ['$RW'],
  DomSetText__sig: 'vii',
  DomSetText: function(id, text) {
    var el = RW.elements[id];
    (el.rwCaption || el).textContent = UTF8ToString(text);
  },

  DomFocus__deps: ['$RW'],
  DomFocus__sig: 'vi',
  DomFocus: function(id) {
    RW.elements[id].focus({preventScroll: true});
  },

  DomFocused__deps: ['$RW'],
  DomFocused__sig: 'i',
  DomFocused: function() {
    return RW.Focused();
  },

  DomSendToBack__deps: ['$RW'],
  DomSendToBack__sig: 'vi',
  DomSendToBack: function(id) {
    var el = RW.elements[id];
    el.parentNode.insertBefore(el, el.parentNode.firstChild);
  },

  DomSetPressed__deps: ['$RW'],
  DomSetPressed__sig: 'vii',
  DomSetPressed: function(id, pressed) {
    RW.elements[id].classList.toggle('rw-pressed', !!pressed);
  },

  DomSetChecked__deps: ['$RW'],
  DomSetChecked__sig: 'vii',
  DomSetChecked: function(id, checked) {
    var el = RW.elements[id];
    el.classList.toggle('rw-checked', !!checked);
    el.setAttribute('aria-checked', checked ? 'true' : 'false');
  },

  DomSetScrollBar__deps: ['$RW'],
  DomSetScrollBar__sig: 'viiiiiii',
  DomSetScrollBar: function(id, arrow, thumbStart, thumbLength, min, max, position) {
    var el = RW.elements[id];
    var vertical = el.classList.contains('rw-vertical');
    var start = vertical ? 'top' : 'left';
    var length = vertical ? 'height' : 'width';
    el.rwFirst.style[length] = arrow + 'px';
    el.rwLast.style[length] = arrow + 'px';
    el.rwThumb.style[start] = thumbStart + 'px';
    el.rwThumb.style[length] = thumbLength + 'px';
    el.rwThumbStart = thumbStart;
    el.rwThumbLength = thumbLength;
    el.rwArrow = arrow;
    el.setAttribute('aria-valuemin', min);
    el.setAttribute('aria-valuemax', max);
    el.setAttribute('aria-valuenow', position);
  },

  DomShowBitmap__deps: ['$RW'],
  DomShowBitmap__sig: 'viiii',
  DomShowBitmap: function(id, rgba, width, height) {
    var el = RW.elements[id];
    var canvas = el.querySelector('canvas') || el.appendChild(document.createElement('canvas'));
    canvas.width = width;
    canvas.height = height;
    var bytes = new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4));
    canvas.getContext('2d', RW.CanvasOptions).putImageData(new ImageData(bytes, width, height), 0, 0);
  },

  DomShowAsset__deps: ['$RW'],
  DomShowAsset__sig: 'vii',
  DomShowAsset: function(id, asset) {
    var el = RW.elements[id];
    var img = el.querySelector('img') || el.appendChild(document.createElement('img'));
    img.alt = el.rwAlt || '';
    img.draggable = false;
    img.src = window.RaumwogenAssets[UTF8ToString(asset)] || '';
  },

  DomPutFrame__deps: ['$RW'],
  DomPutFrame__sig: 'viiiiiiii',
  DomPutFrame: function(id, rgba, width, height, left, top, right, bottom) {
    var canvas = RW.elements[id];
    RW.draws++;
    var image = canvas.rwImage;
    // The image lies over the program's own memory, which holds the frame in the canvas's
    // byte order, so nothing is copied but what putImageData sends on; it is made again
    // only if that memory moves.
    if (!image || image.width !== width || image.height !== height ||
        image.data.buffer !== HEAPU8.buffer || canvas.rwPixels !== rgba) {
      canvas.width = width;
      canvas.height = height;
      canvas.rwContext = canvas.getContext('2d', RW.CanvasOptions);
      image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4),
        width, height);
      canvas.rwImage = image;
      canvas.rwPixels = rgba;
      left = 0;
      top = 0;
      right = width;
      bottom = height;
    }
    if (left < right && top < bottom) {
      var start = performance.now();
      canvas.rwContext.putImageData(image, 0, 0, left, top, right - left, bottom - top);
      RW.uploads.add(performance.now() - start);
    }
  },

  DomSetTitle__sig: 'vi',
  DomSetTitle: function(title) {
    document.title = UTF8ToString(title);
  },

  DomSetIcon__sig: 'vi',
  DomSetIcon: function(asset) {
    var url = window.RaumwogenAssets && window.RaumwogenAssets[UTF8ToString(asset)];
    var link = document.querySelector('link[rel~="icon"]');
    if (url && link && link.href !== url) link.href = url;
  },

  // What screen readers are told. A picture's name is its image's text alternative; the
  // drawing area is an image named by what it shows.
  DomSetAccessibleName__deps: ['$RW'],
  DomSetAccessibleName__sig: 'vii',
  DomSetAccessibleName: function(id, name) {
    var el = RW.elements[id];
    var text = UTF8ToString(name);
    if (el.classList.contains('rw-image')) {
      el.rwAlt = text;
      var img = el.querySelector('img');
      if (img) img.alt = text;
      return;
    }
    if (el.classList.contains('rw-paintbox')) el.setAttribute('role', 'img');
    el.setAttribute('aria-label', text);
  },

  DomSetAccessibleDescription__deps: ['$RW'],
  DomSetAccessibleDescription__sig: 'vii',
  DomSetAccessibleDescription: function(id, description) {
    RW.elements[id].setAttribute('aria-description', UTF8ToString(description));
  },

  DomSetValueText__deps: ['$RW'],
  DomSetValueText__sig: 'vii',
  DomSetValueText: function(id, text) {
    RW.elements[id].setAttribute('aria-valuetext', UTF8ToString(text));
  },

  DomSetLanguage__sig: 'vi',
  DomSetLanguage: function(tag) {
    window.RaumwogenSetLanguage(UTF8ToString(tag));
  },

  DomPreferredLanguages__sig: 'iii',
  DomPreferredLanguages: function(out, size) {
    var list = window.RaumwogenPreferredLanguages().join(',');
    if (size > 0) stringToUTF8(list, out, size);
    return lengthBytesUTF8(list);
  },

  DomAssetSize__deps: ['$RW'],
  DomAssetSize__sig: 'ii',
  DomAssetSize: function(asset) {
    var bytes = RW.AssetBytes(UTF8ToString(asset));
    return bytes ? bytes.length : -1;
  },

  DomAssetRead__deps: ['$RW'],
  DomAssetRead__sig: 'vii',
  DomAssetRead: function(asset, out) {
    HEAPU8.set(RW.AssetBytes(UTF8ToString(asset)), out);
  },

  DomPost__deps: ['$RW'],
  DomPost__sig: 'viiii',
  DomPost: function(kind, control, a, b) {
    RW.Enqueue(kind, control, a, b);
  },

  DomNextMessage__deps: ['$RW'],
  DomNextMessage__sig: 'ii',
  DomNextMessage: function(out) {
    var message = RW.queue.shift();
    if (!message) return 0;
    HEAP32.set(message, out >> 2);
    return 1;
  },

  DomWaitFrame__deps: ['$RW'],
  DomWaitFrame__sig: 'v',
  DomWaitFrame: function() {
    if (!RW.extent) RW.Fit();
    return Asyncify.handleSleep(function(wakeUp) {
      RW.frameWaiter = wakeUp;
      RW.AskFrame();
    });
  },

  DomWaitMessage__deps: ['$RW'],
  DomWaitMessage__sig: 'v',
  DomWaitMessage: function() {
    if (!RW.extent) RW.Fit();
    return Asyncify.handleSleep(function(wakeUp) {
      if (RW.queue.length) {
        wakeUp();
      } else {
        RW.messageWaiter = wakeUp;
      }
    });
  },

  DomFrameShown__deps: ['$RW'],
  DomFrameShown__sig: 'vid',
  DomFrameShown: function(frames, milliseconds) {
    RW.frames = frames;
    RW.times.add(milliseconds);
    // The document's own count follows the first frame and every change of state, not
    // each frame: a change to the document after the canvas's costs the browser some
    // 50 µs a frame. raumwogenStatus.frames counts every frame.
    if (frames === 1) document.body.dataset.frames = frames;
  },

  DomSetState__deps: ['$RW'],
  DomSetState__sig: 'vi',
  DomSetState: function(state) {
    var name = RW.States[state];
    if (RW.state === name) return;
    RW.state = name;
    document.body.dataset.frames = RW.frames;
    document.body.dataset.state = name;
  },

  DomShowFailure__sig: 'vii',
  DomShowFailure: function(text, fatal) {
    window.RaumwogenShowFailure(UTF8ToString(text), !!fatal);
  },

  DomShowEnded__deps: ['$RW'],
  DomShowEnded__sig: 'v',
  DomShowEnded: function() {
    RW.StopPointer();
    RW.Listen(false);
    window.RaumwogenShowEnded();
  },
});
