// The page's side of the game in a browser, linked in as an emscripten JS
// library: measuring the canvas and its safe area, the pointer, typing,
// visibility, vibration, sound, the console, and the frame count that tests and
// the benchmark read (window.soakaway).

mergeInto(LibraryManager.library, {
  $SoakPage: {
    canvas: null,
    probe: null,
    keyboard: null,
    changes: 0,
    frames: 0,
    // The hidden text field keeps one character, so that a phone keyboard's
    // delete key has something to delete.
    kept: '\u200b',

    // A C function of the game, by name.
    fn: function(name) {
      return Module['_' + name];
    },

    // CSS pixels from the canvas's top left.
    local: function(e) {
      var r = SoakPage.canvas.getBoundingClientRect();
      return [e.clientX - r.left, e.clientY - r.top];
    },

    onPointerDown: function(e) {
      SoakPage.wakeAudio();
      if (!e.isPrimary || (e.pointerType === 'mouse' && e.button !== 0)) return;
      e.preventDefault();
      try {
        SoakPage.canvas.setPointerCapture(e.pointerId);
      } catch (err) {
        // A pointer that is already gone cannot be captured; its up event follows.
      }
      var p = SoakPage.local(e);
      SoakPage.fn('soak_web_pointer')(0, e.pointerId, p[0], p[1]);
    },

    onPointerMove: function(e) {
      var p = SoakPage.local(e);
      SoakPage.fn('soak_web_pointer')(1, e.pointerId, p[0], p[1]);
    },

    onPointerUp: function(e) {
      if (e.type === 'pointerup') SoakPage.wakeAudio();
      SoakPage.fn('soak_web_pointer')(2, e.pointerId, 0, 0);
    },

    changed: function() {
      SoakPage.changes++;
    },

    onVisibility: function() {
      SoakPage.fn('soak_web_hidden')(document.visibilityState === 'hidden' ? 1 : 0);
    },

    // Typing goes through a hidden text field, so that phones show their keyboard.
    onInput: function(e) {
      if (e.isComposing) return;
      var k = SoakPage.keyboard;
      var v = k.value;
      if (v.length < SoakPage.kept.length || v.indexOf(SoakPage.kept) !== 0) {
        SoakPage.fn('soak_web_key')(1);
      } else if (v.length > SoakPage.kept.length) {
        // The typed text as UTF-8 on the wasm's stack for the call: no ccall in the runtime.
        var text = v.substring(SoakPage.kept.length);
        var size = lengthBytesUTF8(text) + 1;
        var top = stackSave();
        var at = stackAlloc(size);
        stringToUTF8(text, at, size);
        SoakPage.fn('soak_web_type')(at);
        stackRestore(top);
      }
      k.value = SoakPage.kept;
    },

    onKeyDown: function(e) {
      if (e.isComposing) return;
      if (e.key === 'Enter') {
        e.preventDefault();
        SoakPage.fn('soak_web_key')(2);
      } else if (e.key === 'Backspace' && SoakPage.keyboard.value === SoakPage.kept) {
        // Some keyboards send the key but delete nothing they can see.
        e.preventDefault();
        SoakPage.fn('soak_web_key')(1);
      }
    },

    // The audio context comes with the player's first touch: browsers keep one made
    // earlier silent, and making it at start-up costs time the first frame waits for.
    audio: null,
    out: null,
    master: 1,
    buffers: null,
    voices: null,
    started: 0,
    wakeAudio: function() {
      var a = SoakPage.audio;
      if (!a) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        try {
          a = new Context();
        } catch (e) {
          return;  // no sound here: the game plays silently
        }
        SoakPage.audio = a;
        SoakPage.buffers = [];
        SoakPage.voices = new Map();
        SoakPage.out = a.createGain();
        SoakPage.out.gain.value = SoakPage.master;
        SoakPage.out.connect(a.destination);
      }
      // Touch browsers start a context only from the end of a touch.
      if (a.state === 'suspended' && a.resume) a.resume().catch(function() {});
    },
  },

  // The canvas's WebGL 1 context with the attributes the game draws with: opaque (an
  // opaque canvas composites faster on phones), a depth buffer, no stencil, no
  // antialiasing and no extension enabled up front (the renderer uses plain WebGL 1).
  // Made here rather than by emscripten_webgl_create_context, which brings the
  // runtime's whole HTML event machinery along.
  soak_page_gl_context__deps: ['$SoakPage', '$GL'],
  soak_page_gl_context: function() {
    return GL.createContext(SoakPage.canvas, {
      'alpha': false,
      'depth': true,
      'stencil': false,
      'antialias': false,
      'premultipliedAlpha': true,
      'preserveDrawingBuffer': false,
      'powerPreference': 'default',
      'failIfMajorPerformanceCaveat': false,
      majorVersion: 1,
      minorVersion: 0,
      enableExtensionsByDefault: 0,
      explicitSwapControl: 0,
      proxyContextToMainThread: 0,
      renderViaOffscreenBackBuffer: 0,
    });
  },

  soak_page_start__deps: ['$SoakPage'],
  soak_page_start: function() {
    var canvas = Module['canvas'];
    SoakPage.canvas = canvas;
    canvas.addEventListener('pointerdown', SoakPage.onPointerDown);
    canvas.addEventListener('pointermove', SoakPage.onPointerMove);
    canvas.addEventListener('pointerup', SoakPage.onPointerUp);
    canvas.addEventListener('pointercancel', SoakPage.onPointerUp);
    canvas.addEventListener('lostpointercapture', SoakPage.onPointerUp);
    canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    canvas.addEventListener('webglcontextlost', function(e) {
      e.preventDefault();
      console.warn('soakaway: the graphics context was lost; reload the page');
    });

    // env() reaches script only through a style: a hidden box padded by the insets.
    var probe = document.createElement('div');
    probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;' +
        'pointer-events:none;padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) ' +
        'env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)';
    probe.id = 'soak-safe-area';
    document.body.appendChild(probe);
    SoakPage.probe = probe;

    window.addEventListener('resize', SoakPage.changed);
    window.addEventListener('orientationchange', SoakPage.changed);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', SoakPage.changed);
    if (window.ResizeObserver) new ResizeObserver(SoakPage.changed).observe(canvas);
    if (window.matchMedia) {
      var m = window.matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)');
      if (m.addEventListener) m.addEventListener('change', SoakPage.changed);
    }

    document.addEventListener('visibilitychange', SoakPage.onVisibility);
    window.addEventListener('pagehide', function() { SoakPage.fn('soak_web_hidden')(1); });
    window.addEventListener('pageshow', SoakPage.onVisibility);

    var k = document.createElement('input');
    k.type = 'text';
    k.id = 'soak-keyboard';
    k.autocomplete = 'off';
    k.setAttribute('autocapitalize', 'off');
    k.setAttribute('aria-hidden', 'true');
    k.tabIndex = -1;
    k.style.cssText = 'position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;' +
        'border:0;padding:0;font-size:16px;pointer-events:none';
    k.value = SoakPage.kept;
    k.addEventListener('input', SoakPage.onInput);
    k.addEventListener('compositionend', SoakPage.onInput);
    k.addEventListener('keydown', SoakPage.onKeyDown);
    document.body.appendChild(k);
    SoakPage.keyboard = k;

    var hook = window.soakaway || (window.soakaway = {});
    Object.defineProperty(hook, 'frames', {
      configurable: true,
      get: function() { return SoakPage.frames; },
    });
  },

  // The content pack that the page downloaded beside the wasm (index.html keeps it).
  soak_page_content_size: function() {
    var c = Module.soakContent;
    return c ? c.length : 0;
  },

  soak_page_content_take: function(out) {
    var c = Module.soakContent;
    if (c) HEAPU8.set(c, out);
    Module.soakContent = null;  // the game holds it now
  },

  // The browser's animation frames drive the game from here on; the game keeps its
  // own rate, and a frame that answers 0 (the game stopped) is the last.
  soak_page_run_frames__deps: ['$SoakPage'],
  soak_page_run_frames: function() {
    var frame = SoakPage.fn('soak_web_frame');
    var tick = function() {
      if (frame()) requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  },

  // How many times the page's layout may have changed.
  soak_page_changes__deps: ['$SoakPage'],
  soak_page_changes: function() {
    return SoakPage.changes;
  },

  // Fills `out` with 11 numbers: the viewport's width and height, the canvas's
  // left, top, width and height, the pixel ratio, and the insets top, right,
  // bottom and left, all in CSS pixels.
  soak_page_measure__deps: ['$SoakPage'],
  soak_page_measure: function(out) {
    var r = SoakPage.canvas.getBoundingClientRect();
    var s = getComputedStyle(SoakPage.probe);
    var v = [
      document.documentElement.clientWidth || window.innerWidth,
      document.documentElement.clientHeight || window.innerHeight,
      r.left, r.top, r.width, r.height,
      window.devicePixelRatio || 1,
      parseFloat(s.paddingTop) || 0, parseFloat(s.paddingRight) || 0,
      parseFloat(s.paddingBottom) || 0, parseFloat(s.paddingLeft) || 0,
    ];
    for (var i = 0; i < v.length; ++i) HEAPF64[(out >> 3) + i] = v[i];
  },

  soak_page_set_canvas_size__deps: ['$SoakPage'],
  soak_page_set_canvas_size: function(width, height) {
    if (SoakPage.canvas.width !== width) SoakPage.canvas.width = width;
    if (SoakPage.canvas.height !== height) SoakPage.canvas.height = height;
  },

  // Buzzes the motor with a pattern of `count` millisecond lengths. Browsers refuse
  // (and say so in the console) before the player has touched the page.
  soak_page_vibrate: function(pattern, count) {
    if (!navigator.vibrate) return;
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
    var p = [];
    for (var i = 0; i < count; ++i) p.push(HEAP32[(pattern >> 2) + i]);
    try {
      navigator.vibrate(p);
    } catch (e) {
      // No motor, or a frame that may not use it: nothing to feel.
    }
  },

  // Another frame reached the screen.
  soak_page_frame_drawn__deps: ['$SoakPage'],
  soak_page_frame_drawn: function() {
    SoakPage.frames++;
    if (SoakPage.frames === 1) {
      window.soakaway.firstFrameMs = performance.now();
      if (performance.mark) performance.mark('soakaway-first-frame');
      var loading = document.getElementById('loading');
      if (loading) loading.remove();
    }
  },

  // A text field is being typed into (1) or no longer (0).
  soak_page_editing__deps: ['$SoakPage'],
  soak_page_editing: function(on) {
    var k = SoakPage.keyboard;
    k.value = SoakPage.kept;
    if (on) {
      k.focus({preventScroll: true});
    } else if (document.activeElement === k) {
      k.blur();
    }
  },

  soak_page_sound_ready__deps: ['$SoakPage'],
  soak_page_sound_ready: function() {
    return SoakPage.audio ? 1 : 0;
  },

  soak_page_sound_buffer__deps: ['$SoakPage'],
  soak_page_sound_buffer: function(id, samples, count, rate) {
    var b = SoakPage.audio.createBuffer(1, Math.max(count, 1), rate);
    var d = b.getChannelData(0);
    for (var i = 0; i < count; ++i) d[i] = HEAP16[(samples >> 1) + i] / 32768;
    SoakPage.buffers[id] = b;
  },

  // At most 16 voices sound at once; a new one past that stops the oldest.
  soak_page_sound_play__deps: ['$SoakPage', 'soak_page_sound_stop'],
  soak_page_sound_play: function(voice, id, volume, pitch, loop) {
    var a = SoakPage.audio;
    var voices = SoakPage.voices;
    if (voices.size >= 16) {
      var oldest = null;
      voices.forEach(function(v, k) {
        if (oldest === null || v.order < voices.get(oldest).order) oldest = k;
      });
      _soak_page_sound_stop(oldest);
    }
    var source = a.createBufferSource();
    source.buffer = SoakPage.buffers[id];
    source.playbackRate.value = pitch;
    source.loop = !!loop;
    var gain = a.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(SoakPage.out);
    var v = {source: source, gain: gain, order: ++SoakPage.started};
    source.onended = function() {
      if (voices.get(voice) === v) voices.delete(voice);
      gain.disconnect();
    };
    voices.set(voice, v);
    source.start();
  },

  soak_page_sound_stop__deps: ['$SoakPage'],
  soak_page_sound_stop: function(voice) {
    var v = SoakPage.voices.get(voice);
    if (!v) return;
    SoakPage.voices.delete(voice);
    try {
      v.source.stop();
    } catch (e) {
      // already over
    }
  },

  soak_page_sound_volume__deps: ['$SoakPage'],
  soak_page_sound_volume: function(voice, volume) {
    var v = SoakPage.voices.get(voice);
    if (v) v.gain.gain.value = volume;
  },

  soak_page_sound_master__deps: ['$SoakPage'],
  soak_page_sound_master: function(volume) {
    SoakPage.master = volume;
    if (SoakPage.out) SoakPage.out.gain.value = volume;
  },

  // One line of the game's log: 2 an error, 1 a warning, 0 news.
  soak_page_log: function(level, text) {
    var line = UTF8ToString(text);
    if (level === 2) {
      console.error(line);
    } else if (level === 1) {
      console.warn(line);
    } else {
      console.log(line);
    }
  },

  // The game cannot go on: says why on the page and in the console.
  soak_page_fail: function(text) {
    var message = UTF8ToString(text);
    console.error('soakaway: ' + message);
    var box = document.getElementById('loading');
    if (box) {
      box.textContent = message;
      box.className = 'failed';
    }
  },

  // A notice for the player over the top of the game (progress that cannot be
  // saved): readable for eight seconds, then faded out; the element stays.
  soak_page_notice: function(text) {
    var message = UTF8ToString(text);
    console.warn('soakaway: ' + message);
    var box = document.getElementById('notice');
    if (!box) {
      box = document.createElement('div');
      box.id = 'notice';
      box.setAttribute('role', 'status');
      var s = box.style;
      s.position = 'fixed';
      s.left = '4%';
      s.right = '4%';
      s.top = 'calc(env(safe-area-inset-top, 0px) + 2%)';
      s.padding = '0.8em 1em';
      s.borderRadius = '0.6em';
      s.background = 'rgba(30, 25, 40, 0.92)';
      s.color = '#ffe68c';
      s.font = '600 15px system-ui, sans-serif';
      s.textAlign = 'center';
      s.pointerEvents = 'none';
      s.transition = 'opacity 1s';
      s.zIndex = '10';
      document.body.appendChild(box);
    }
    box.textContent = message;
    box.style.opacity = '1';
    setTimeout(function() { box.style.opacity = '0'; }, 8000);
  },
});
