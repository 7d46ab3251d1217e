// The page's side of the game in a browser, linked in as an emscripten JS
// library: measuring the canvas and its safe area, the pointer, typing,
// visibility, vibration, the console, and the small hook that tests read
// (window.soakaway).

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
        ccall('soak_web_type', null, ['string'], [v.substring(SoakPage.kept.length)]);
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

    // An argument of a driver line, quoted.
    quote: function(s) {
      return '"' + String(s).replace(/\\/g, '\\\\').replace(/"/g, '\\"') + '"';
    },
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
    // The object at `path` ("@Tag" or "Root/Child/#2") as JSON: its summary, one
    // component's fields, or one field, as the headless driver's `get` gives them.
    hook.query = function(path, component, field) {
      var line = 'get ' + [path, component, field].filter(function(a) {
        return a !== undefined && a !== null;
      }).map(SoakPage.quote).join(' ');
      var text = UTF8ToString(ccall('soak_web_query', 'number', ['string'], [line]));
      if (!SoakPage.fn('soak_web_query_ok')()) throw new Error(text);
      return JSON.parse(text);
    };
    // The front end's own state: screen, safe area, pause, store, scene.
    hook.info = function() {
      return JSON.parse(UTF8ToString(SoakPage.fn('soak_web_info')()));
    };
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
});
