// What the program calls on the page (the functions dom.h declares), each through the
// page's state in dom_state.js: make and change the controls' elements, hand over the
// input queued for it, wait for a frame or a message, show a frame.

mergeInto(LibraryManager.library, {
  DomCreate__deps: ['$RW'],
  DomCreate__sig: 'iiii',
  DomCreate: function(kind, parent, name) {
    var el = RW.Element(kind, UTF8ToString(name));
    var id = RW.elements.length;
    el.rwId = id;
    RW.elements.push(el);
    var holder = parent ? RW.elements[parent] : document.getElementById('raumwogen');
    holder.appendChild(el);
    // The controls of another window take its name before theirs (Form2-Button1): the
    // windows' designs number their controls alike.
    var form = holder.closest('.rw-form');
    if (form && form !== RW.form) el.id = form.id + '-' + el.id;
    if (kind === RW.Elements.Form && !RW.form) {
      RW.form = el;
      RW.Listen(true);
    } else if (kind === RW.Elements.Form) {
      // Another window of the program: a region of the page beside the main window or
      // below it (Fit places it), above the main window's background.
      el.setAttribute('role', 'region');
      RW.forms.push(el);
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
    var el = RW.elements[id];
    var style = el.style;
    // The page has no desktop to place the other windows on: Fit does.
    if (RW.forms.indexOf(el) < 0) {
      style.left = left + 'px';
      style.top = top + 'px';
    }
    // A negative size: the whole of the parent (a maximized window, the whole page).
    style.width = width < 0 ? '100%' : width + 'px';
    style.height = height < 0 ? '100%' : height + 'px';
  },

  DomSetVisible__deps: ['$RW'],
  DomSetVisible__sig: 'vii',
  DomSetVisible: function(id, visible) {
    var el = RW.elements[id];
    // A panel of the window shown or hidden changes what the window spans (the info panel
    // reaches a row lower than the others), and another window shown or hidden what the page
    // holds: measured and fitted again before the next wait.
    if (el.hidden === !!visible && (el.parentNode === RW.form || RW.forms.indexOf(el) >= 0)) {
      RW.extent = null;
    }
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
    if (el.tagName === 'INPUT') {
      // Shown from its start.
      el.value = UTF8ToString(text);
      el.scrollLeft = 0;
      return;
    }
    (el.rwCaption || el).textContent = UTF8ToString(text);
  },

  DomSetWordWrap__deps: ['$RW'],
  DomSetWordWrap__sig: 'vii',
  DomSetWordWrap: function(id, wrap) {
    // Broken at spaces into lines of the label's width.
    RW.elements[id].classList.toggle('rw-wrap', !!wrap);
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

  DomSetEnabled__deps: ['$RW'],
  DomSetEnabled__sig: 'vii',
  DomSetEnabled: function(id, enabled) {
    var el = RW.elements[id];
    el.classList.toggle('rw-disabled', !enabled);
    if (enabled) el.removeAttribute('aria-disabled');
    else el.setAttribute('aria-disabled', 'true');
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
  DomPutFrame__sig: 'viiiiii',
  DomPutFrame: function(id, rgba, width, height, areas, count) {
    var canvas = RW.elements[id];
    // The drawing area's frames are counted; a plot's pictures are not frames.
    var frame = canvas.classList.contains('rw-paintbox');
    if (frame) RW.draws++;
    var image = canvas.rwImage, whole = false;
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
      whole = true;
    }
    // The rectangles that changed (left, top, right, bottom each, in the program's memory),
    // one upload each; a new canvas gets the whole frame.
    var start = performance.now(), pixels = 0;
    for (var k = 0; k < (whole ? 1 : count); ++k) {
      var at = (areas >> 2) + 4 * k;
      var left = whole ? 0 : HEAP32[at], top = whole ? 0 : HEAP32[at + 1];
      var right = whole ? width : HEAP32[at + 2], bottom = whole ? height : HEAP32[at + 3];
      if (left >= right || top >= bottom) continue;
      canvas.rwContext.putImageData(image, 0, 0, left, top, right - left, bottom - top);
      pixels += (right - left) * (bottom - top);
    }
    if (frame && pixels > 0) {
      RW.uploads.add(performance.now() - start);
      RW.uploadPixels.add(pixels);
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
      // The info picture's text ends with the build it describes, as an about box would.
      var version = document.querySelector('meta[name="version"]');
      if (version) text += ' (Raumwogen ' + version.content + ')';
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

  DomSetHint__deps: ['$RW'],
  DomSetHint__sig: 'vii',
  DomSetHint: function(id, text) {
    var el = RW.elements[id];
    var hint = UTF8ToString(text);
    if (!el.classList.contains('rw-paintbox')) {
      if (hint) el.title = hint; else el.removeAttribute('title');
      return;
    }
    if (!RW.hint) {
      RW.hint = document.createElement('div');
      RW.hint.className = 'rw-hint';
      RW.hint.id = el.id + '-hint';
      document.getElementById('raumwogen').appendChild(RW.hint);
    }
    RW.hint.textContent = hint;
    RW.hint.hidden = !hint;
    // It takes its place beside the window before the next wait.
    RW.extent = null;
  },

  DomSetProgress__deps: ['$RW'],
  DomSetProgress__sig: 'viiii',
  DomSetProgress: function(id, min, max, position) {
    var el = RW.elements[id];
    el.setAttribute('aria-valuemin', min);
    el.setAttribute('aria-valuemax', max);
    el.setAttribute('aria-valuenow', position);
    el.rwFill.style.width = (max > min ? 100 * (position - min) / (max - min) : 0) + '%';
  },

  DomSelectAll__deps: ['$RW'],
  DomSelectAll__sig: 'vi',
  DomSelectAll: function(id) {
    var el = RW.elements[id];
    if (el.select) el.select();
  },

  DomAnnounce__deps: ['$RW'],
  DomAnnounce__sig: 'vii',
  DomAnnounce: function(id, text) {
    RW.Announce(UTF8ToString(text));
  },

  DomDownload__deps: ['$RW'],
  DomDownload__sig: 'viiii',
  DomDownload: function(name, bytes, size, type) {
    // A copy: the program's memory is not the Blob's.
    RW.Download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size), UTF8ToString(type));
  },

  DomCopyText__deps: ['$RW'],
  DomCopyText__sig: 'ii',
  DomCopyText: function(text) {
    return RW.Copy(UTF8ToString(text)) ? 1 : 0;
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

  DomSoundAvailable__sig: 'i',
  DomSoundAvailable: function() {
    return (window.AudioContext || window.webkitAudioContext) ? 1 : 0;
  },

  // The samples as the program's TickSamples makes them, from the same shape.
  DomSoundShape__deps: ['$RW'],
  DomSoundShape__sig: 'vdiiddi',
  DomSoundShape: function(hertz, count, rise, fall, peak, rate) {
    var out = new Float32Array(count);
    for (var n = 0; n < count; ++n) {
      var up = n < rise ? n / rise : 1;
      out[n] = peak * up * Math.exp(-fall * n / count) * Math.sin(2 * Math.PI * hertz * n / rate);
    }
    RW.sound.samples.push(out);
    RW.sound.rate = rate;
  },

  DomSoundSwitch__deps: ['$RW'],
  DomSoundSwitch__sig: 'vi',
  DomSoundSwitch: function(id) {
    RW.elements[id].rwSound = true;
  },

  DomSoundPlay__deps: ['$RW'],
  DomSoundPlay__sig: 'vid',
  DomSoundPlay: function(kind, loudness) {
    RW.PlaySound(kind, loudness);
  },

  DomSoundRest__deps: ['$RW'],
  DomSoundRest__sig: 'v',
  DomSoundRest: function() {
    RW.RestSound();
  },

  DomPictureScale__deps: ['$RW'],
  DomPictureScale__sig: 'd',
  DomPictureScale: function() {
    return RW.pictureScale;
  },

  DomFragment__sig: 'iii',
  DomFragment: function(out, size) {
    var fragment = location.hash;
    if (size > 0) stringToUTF8(fragment, out, size);
    return lengthBytesUTF8(fragment);
  },

  DomPageAddress__sig: 'iii',
  DomPageAddress: function(out, size) {
    var address = location.href;
    if (size > 0) stringToUTF8(address, out, size);
    return lengthBytesUTF8(address);
  },

  DomShowLinkNotice__sig: 'vi',
  DomShowLinkNotice: function(text) {
    window.RaumwogenShowLinkNotice(UTF8ToString(text));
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
  DomWaitFrame__sig: 'd',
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

  DomSpectrumTime__deps: ['$RW'],
  DomSpectrumTime__sig: 'vd',
  DomSpectrumTime: function(milliseconds) {
    RW.spectrumTimes.add(milliseconds);
  },

  DomSetState__deps: ['$RW'],
  DomSetState__sig: 'vi',
  DomSetState: function(state) {
    var name = RW.States[state];
    if (RW.state === name) return;
    RW.state = name;
    // Paused or ended: nothing sounds.
    if (name !== 'running') RW.RestSound();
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
