// page.js -- the page's side of the game: settings and saves kept in the browser, the renderer,
// keys the page must leave alone, full screen, the picture's size, the touch controls, the loading
// picture, the data packages that come after the title's, a new game after the last one ended,
// the offline copy, and the state the browser test reads.
(function () {
  var params = new URLSearchParams(location.search);
  // Where the game keeps its settings and its saves (HOME is /home/web_user), kept in IndexedDB.
  var home = "/home/web_user";
  var kept = [home + "/.config/sevenarms", home + "/.local/share/sevenarms"];
  var saving = null;

  function saveSoon() {
    if (saving) return;
    saving = setTimeout(function () {
      saving = null;
      FS.syncfs(false, function (err) { if (err) console.warn("settings not saved: " + err); });
    }, 100);
  }

  // --- the game's block font and colours, for the page's own pictures -------------------------
  var glyphs = {
    A: ".###.#...##...#######...##...##...#", C: ".###.#...##....#....#....#...#.###.",
    D: "####.#...##...##...##...##...#####.", E: "######....#....####.#....#....#####",
    G: ".###.#...##....#.####...##...#.####", H: "#...##...##...#######...##...##...#",
    I: ".###...#....#....#....#....#...###.", J: "..###...#....#....#....#.#..#..##..",
    L: "#....#....#....#....#....#....#####", M: "#...###.###.#.##.#.##...##...##...#",
    N: "#...##...###..##.#.##..###...##...#", O: ".###.#...##...##...##...##...#.###.",
    P: "####.#...##...#####.#....#....#....", R: "####.#...##...#####.#.#..#..#.#...#",
    S: ".#####....#.....###.....#....#####.", T: "#####..#....#....#....#....#....#..",
    U: "#...##...##...##...##...##...#.###.", V: "#...##...##...##...##...#.#.#...#..",
    W: "#...##...##...##.#.##.#.##.#.#.#.#.", Y: "#...##...#.#.#...#....#....#....#..",
    0: ".###.#...##..###.#.###..##...#.###.", 1: "..#...##....#....#....#....#...###.",
    2: ".###.#...#....#...#...#...#...#####", 3: "#####...#...#.....#.....##...#.###.",
    4: "...#...##..#.#.#..#.#####...#....#.", 5: "######....####.....#....##...#.###.",
    6: "..##..#...#....####.#...##...#.###.", 7: "#####....#...#...#...#....#....#...",
    8: ".###.#...##...#.###.#...##...#.###.", 9: ".###.#...##...#.####....#...#..##..",
    "%": "##...##..#...#...#...#...#..##...##",
    // The d-pad's arrows and the pause bars, in the same cells.
    "<": "...#...##..###.####..###...##....#.", ">": "#....##...###..####.###..##...#....",
    "^": "............#...###.#####..........", "v": "..........#####.###...#............",
    "|": ".#.#..#.#..#.#..#.#..#.#..#.#..#.#.",
  };
  var cream = "rgb(255,240,176)", shadow = "rgb(18,12,44)";

  // Draws text at (x, y) in cells of `cell` pixels, with the menus' one-cell shadow.
  function blockText(g, text, x, y, cell, colour) {
    [[shadow, cell], [colour, 0]].forEach(function (pass) {
      g.fillStyle = pass[0];
      for (var i = 0; i < text.length; i++) {
        var rows = glyphs[text[i]];
        if (!rows) continue;
        for (var k = 0; k < 35; k++)
          if (rows[k] === "#")
            g.fillRect(x + (i * 6 + k % 5) * cell + pass[1], y + Math.floor(k / 5) * cell + pass[1],
                       cell, cell);
      }
    });
  }
  function blockWidth(text, cell) { return (text.length * 6 - 1) * cell; }

  // A label as a picture the size of its cells, for a control's background.
  function labelPicture(text, cell) {
    var c = document.createElement("canvas");
    c.width = blockWidth(text, cell) + cell;
    c.height = 8 * cell;
    blockText(c.getContext("2d"), text, 0, 0, cell, cream);
    return c.toDataURL();
  }

  // --- the loading picture --------------------------------------------------------------------
  var loading = document.getElementById("loading");
  var loadpic = document.getElementById("loadpic");
  var loadShare = 0;
  function drawLoading(share) {
    var g = loadpic.getContext("2d");
    g.fillStyle = "rgb(18,12,44)";
    g.fillRect(0, 0, 320, 120);
    g.strokeStyle = "rgb(120,100,200)";
    g.lineWidth = 3;
    g.strokeRect(1.5, 1.5, 317, 117);
    g.strokeStyle = "rgb(70,56,140)";
    g.strokeRect(4.5, 4.5, 311, 111);
    blockText(g, "SEVEN ARMS", (320 - blockWidth("SEVEN ARMS", 4)) / 2, 16, 4, "rgb(255,216,96)");
    var words = "LOADING " + Math.floor(share * 100) + "%";
    blockText(g, words, (320 - blockWidth(words, 2)) / 2, 62, 2, cream);
    g.fillStyle = "rgb(70,56,140)";
    g.fillRect(30, 86, 260, 16);
    g.fillStyle = "rgb(255,216,96)";
    // In whole cells, as the block font is.
    g.fillRect(32, 88, Math.floor(256 * share / 8) * 8, 12);
  }
  drawLoading(0);
  // The share of the title's data and of the wasm that has arrived. Emscripten tells its data
  // downloads as "Downloading data... (loaded/total)"; the wasm is counted as it streams in.
  var got = { data: 0, dataTotal: 0, wasm: 0, wasmTotal: 0 };
  // Until the wasm's size is known (a server may not say it) the data counts for half.
  function tellLoading() {
    var share = got.wasmTotal > 0 ? (got.data + got.wasm) / (got.dataTotal + got.wasmTotal)
                                  : got.dataTotal > 0 ? got.data / got.dataTotal / 2 : 0;
    loadShare = Math.max(loadShare, Math.min(1, share));
    drawLoading(loadShare);
  }
  window.sevenarmsLoading = function (text) {
    var m = /\((\d+)\/(\d+)\)/.exec(text || "");
    if (m && +m[2] > 0) {
      got.data = +m[1];
      got.dataTotal = +m[2];
    }
    tellLoading();
  };
  // The wasm compiles while it downloads, as emscripten's own loader does, through a stream that
  // counts it; a browser without streaming compiles it once it is all in.
  Module.instantiateWasm = function (imports, receive) {
    fetch("index.wasm", { credentials: "same-origin" }).then(function (answer) {
      if (!answer.ok) throw new Error("index.wasm: " + answer.status);
      got.wasmTotal = +answer.headers.get("Content-Length") || 0;
      var reader = answer.body.getReader();
      var counted = new ReadableStream({
        pull: function (out) {
          return reader.read().then(function (part) {
            if (part.done) return out.close();
            got.wasm += part.value.length;
            tellLoading();
            out.enqueue(part.value);
          });
        },
      });
      var wasm = new Response(counted, { headers: { "Content-Type": "application/wasm" } });
      if (WebAssembly.instantiateStreaming) return WebAssembly.instantiateStreaming(wasm, imports);
      return wasm.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
    }).then(function (made) {
      receive(made.instance, made.module);
    }, function (e) {
      console.error("the game's wasm did not load: " + (e && e.message || e));
      Module.setStatus("The game could not load: " + (e && e.message || e));
    });
    return {};
  };

  // --- data packages after the title's --------------------------------------------------------
  // Each band's set comes in the background, in the order the game needs them; a band the game
  // enters before its data has arrived waits on the loading picture.
  // Band -1 is the menus after the title (band_data.h), 0 the tutorial, 5 the ending; "game" holds
  // what every band needs.
  var every = [0, 1, 2, 3, 4, 5];
  var packages = [{ name: "menus", bands: [-1].concat(every) }, { name: "game", bands: every },
                  { name: "band2", bands: [2] }, { name: "band3", bands: [3] },
                  { name: "band4", bands: [4] }, { name: "band5", bands: [5] }];
  var arrived = {};
  // The first package the band needs that has not arrived, or null.
  function packageFor(band) {
    for (var i = 0; i < packages.length; i++)
      if (packages[i].bands.indexOf(band) >= 0 && !arrived[packages[i].name])
        return packages[i].name;
    return null;
  }
  Module.sevenarmsBandReady = function (band) { return !packageFor(band); };
  // The game waits for a band's package: the picture over the game, telling that package's share.
  var waitingFor = null;
  Module.sevenarmsBandWait = function (waiting, band) {
    loading.classList.toggle("shown", waiting);
    loading.classList.toggle("over", waiting);
    waitingFor = waiting ? packageFor(band) : null;
    (function tell() {
      if (!waitingFor) return;
      if (arrived[waitingFor]) waitingFor = packageFor(band) || waitingFor;
      var d = Module.dataFileDownloads && Module.dataFileDownloads[waitingFor + ".data"];
      drawLoading(d && d.total ? Math.min(1, d.loaded / d.total) : 0);
      requestAnimationFrame(tell);
    })();
  };
  function loadPackages(i) {
    if (i >= packages.length) {
      keepOffline();
      return;
    }
    var script = document.createElement("script");
    script.src = packages[i].name + ".js";
    script.onerror = function () {
      console.warn("data package not loaded: " + packages[i].name);
      arrived[packages[i].name] = true;
      loadPackages(i + 1);
    };
    document.body.appendChild(script);
  }
  // The packager's script takes its files once fetched and says so by removing its dependency;
  // then the next package comes. A package missing from the build counts as arrived.
  function watchPackages() {
    var removeDependency = Module.removeRunDependency;
    Module.removeRunDependency = function (id) {
      removeDependency.apply(this, arguments);
      var m = /^datafile_(?:.*\/)?([^\/]*)\.data$/.exec(id);
      if (m && packages.some(function (p) { return p.name === m[1]; }) && !arrived[m[1]]) {
        arrived[m[1]] = true;
        var next = packages.findIndex(function (p) { return !arrived[p.name]; });
        loadPackages(next >= 0 ? next : packages.length);
      }
    };
  }

  // --- sound ----------------------------------------------------------------------------------
  // The browser's sound is made while the data loads, not when the game opens it: making it
  // takes about half a second in some browsers. SDL takes it as its own; the first key press or
  // touch lets it play.
  try {
    Module.SDL2 = { audioContext: new AudioContext() };
  } catch (e) {}
  ["keydown", "mousedown", "touchstart", "touchend"].forEach(function (name) {
    window.addEventListener(name, function () {
      var sound = Module.SDL2 && Module.SDL2.audioContext;
      if (sound && sound.state !== "running") sound.resume();
    }, true);
  });

  Module.preRun = (Module.preRun || []).concat(function () {
    // The game takes WebGL where the browser has a GPU and SDL's software renderer elsewhere
    // (docs/web.md); ?renderer=software or ?renderer=opengles2 forces one.
    if (params.get("renderer")) ENV.SEVENARMS_RENDERER = params.get("renderer");
    // The game opens a window only where it is told of a display.
    ENV.SDL_VIDEODRIVER = "emscripten";
    ENV.XDG_DATA_HOME = home + "/.local/share";
    ENV.XDG_CONFIG_HOME = home + "/.config";
    kept.forEach(function (folder) {
      FS.mkdirTree(folder);
      FS.mount(IDBFS, {}, folder);
    });
    addRunDependency("settings");
    FS.syncfs(true, function (err) {
      if (err) console.warn("settings not loaded: " + err);
      removeRunDependency("settings");
    });
    // The game writes its files as new ones renamed into place: save once one is closed.
    var close = FS.close;
    FS.close = function (stream) {
      var result = close.apply(this, arguments);
      var path = stream && stream.path;
      if (path && kept.some(function (f) { return path.indexOf(f + "/") === 0; })) saveSoon();
      return result;
    };
  });

  var canvas = document.getElementById("canvas");
  var ended = document.getElementById("ended");
  var again = document.getElementById("again");

  (function drawEnded() {
    var c = document.getElementById("endpic"), g = c.getContext("2d");
    blockText(g, "THE GAME HAS ENDED", (c.width - blockWidth("THE GAME HAS ENDED", 3)) / 2, 4, 3,
              "rgb(255,216,96)");
  })();

  // The game ends (Escape, EXIT): the page stays, with a button that starts it again.
  function whenEnded() {
    Asyncify.whenDone().then(function () {
      releaseControls();
      document.getElementById("status").textContent = "The game has ended.";
      ended.classList.add("shown");
      again.focus();
    });
  }
  function releaseControls() {
    document.querySelectorAll("#touch [data-action]").forEach(function (el) {
      el.classList.remove("down");
    });
    fingers = {};
  }
  again.addEventListener("click", function () {
    ended.classList.remove("shown");
    document.getElementById("status").textContent = "";
    canvas.classList.remove("sized");
    Module._sevenarmsWebPlayAgain();
    canvas.focus();
    callMain([]);
    sizeWhenOpen();
    whenEnded();
  });

  Module.onRuntimeInitialized = function () {
    Module.setStatus = function () {};
    document.getElementById("status").textContent = "";
    loading.classList.remove("shown");
    // Straight to the exports: while the game sleeps between frames, Asyncify's ccall would
    // answer with a promise.
    window.sevenarms = {
      state: function () { return JSON.parse(UTF8ToString(Module._sevenarmsWebState())); },
      readyMs: performance.now(),  // data loaded and wasm compiled: the game starts now
    };
    if (hasTouch) Module._sevenarmsWebTouchUse(1);
    watchPackages();
    loadPackages(0);
  };
  Module.postRun = (Module.postRun || []).concat(whenEnded);

  // Arrows, Space and the rest move the game, never the page; F11 is the game's full screen.
  var keep = { ArrowUp: 1, ArrowDown: 1, ArrowLeft: 1, ArrowRight: 1, Space: 1, PageUp: 1,
               PageDown: 1, Home: 1, End: 1, Tab: 1, Backspace: 1, F11: 1, Enter: 1 };
  // Escape that leaves full screen is the browser's, not the game's: it must not end the game.
  var leftFullAt = -1e9;
  document.addEventListener("fullscreenchange", function () {
    if (!document.fullscreenElement) leftFullAt = performance.now();
  });
  function escapeLeavesFull(e) {
    if (e.code !== "Escape") return false;
    if (document.fullscreenElement) {
      if (e.type === "keydown") document.exitFullscreen().catch(function () {});
      return true;
    }
    return performance.now() - leftFullAt < 500;
  }
  ["keydown", "keyup"].forEach(function (name) {
    window.addEventListener(name, function (e) {
      if (escapeLeavesFull(e)) {
        e.stopImmediatePropagation();
        e.preventDefault();
        return;
      }
      if (ended.classList.contains("shown")) {
        // The game is not running: Enter and Space press the focused "Play again" as buttons do.
        e.stopImmediatePropagation();
        return;
      }
      if (keep[e.code]) e.preventDefault();
    }, true);
  });

  // SDL sets the canvas to the window's 800 x 600 when the game opens it: then the page scales it.
  function sizeWhenOpen() {
    if (canvas.width === 800 && canvas.height === 600) {
      canvas.classList.add("sized");
      layout();
    } else {
      requestAnimationFrame(sizeWhenOpen);
    }
  }
  sizeWhenOpen();

  // The browser may refuse full screen (no user gesture, a permission): say so, play on.
  var askFull = Element.prototype.requestFullscreen;
  if (askFull) Element.prototype.requestFullscreen = function () {
    var asked = askFull.apply(this, arguments);
    return asked && asked.catch ? asked.catch(function (e) {
      console.warn("full screen refused: " + (e && e.message || e));
    }) : asked;
  };

  // Played by touch, the whole page goes full screen (the controls with the picture), turned to
  // landscape where the browser allows.
  function touchFullScreen() {
    var root = document.documentElement;
    if (document.fullscreenElement || !root.requestFullscreen) return;
    var asked = root.requestFullscreen({ navigationUI: "hide" });
    if (asked && asked.then) asked.then(function () {
      if (screen.orientation && screen.orientation.lock)
        screen.orientation.lock("landscape").catch(function () {});
    });
  }

  var full = document.getElementById("full");
  full.addEventListener("click", function () {
    full.blur();
    canvas.focus();
    if (document.body.classList.contains("touch")) touchFullScreen();
    else if (Module.calledRun) Module._sevenarmsWebToggleFullscreen();
  });

  // --- touch controls -------------------------------------------------------------------------
  var hasTouch = navigator.maxTouchPoints > 0 || "ontouchstart" in window;
  var actions = { left: 0, right: 1, up: 2, down: 3, jump: 4, "throw": 5, pause: 6 };
  var labels = { left: "<", right: ">", up: "^", down: "v", jump: "JUMP", "throw": "THROW",
                 pause: "|" };
  var controls = {};
  document.querySelectorAll("#touch [data-action]").forEach(function (el) {
    controls[el.dataset.action] = el;
  });
  var fingers = {};  // touch identifier -> the action under it

  function send(action, down) {
    var el = controls[action];
    if (el) el.classList.toggle("down", down);
    if (Module.calledRun) Module._sevenarmsWebTouch(actions[action], down ? 1 : 0);
    if (down && (action === "jump" || action === "throw") && navigator.vibrate) {
      try { navigator.vibrate(12); } catch (e) {}
    }
  }
  function actionAt(x, y) {
    var el = document.elementFromPoint(x, y);
    var control = el && el.closest && el.closest("#touch [data-action]");
    return control ? control.dataset.action : null;
  }
  function held(action, except) {
    for (var id in fingers) if (id !== except && fingers[id] === action) return true;
    return false;
  }
  // One finger's control: a thumb sliding from one d-pad arm to the next lets the first go.
  function follow(id, action) {
    var was = fingers[id] || null;
    if (was === action) return;
    if (action) fingers[id] = action; else delete fingers[id];
    if (was && !held(was, id)) send(was, false);
    if (action && !held(action, id)) send(action, true);
  }
  var arm = { left: 1, right: 1, up: 1, down: 1 };
  function onTouch(e) {
    var mine = false;
    for (var i = 0; i < e.changedTouches.length; i++) {
      var t = e.changedTouches[i];
      var id = String(t.identifier);
      if (e.type === "touchstart") {
        // A finger that starts off the controls belongs to the picture (SDL's taps).
        var first = actionAt(t.clientX, t.clientY);
        if (!first) continue;
        mine = true;
        follow(id, first);
        continue;
      }
      if (!(id in fingers)) continue;
      mine = true;
      if (e.type !== "touchmove") {
        follow(id, null);
        continue;
      }
      // Jump, throw and pause stay held while the finger slides off them; on the d-pad the thumb
      // picks the arm under it, and off it keeps the last one.
      var now = actionAt(t.clientX, t.clientY);
      if (arm[fingers[id]] && arm[now]) follow(id, now);
    }
    if (mine && e.cancelable) e.preventDefault();
  }
  ["touchstart", "touchmove", "touchend", "touchcancel"].forEach(function (name) {
    window.addEventListener(name, onTouch, { passive: false, capture: true });
  });
  window.addEventListener("touchstart", function () {
    if (Module.calledRun) Module._sevenarmsWebTouchUse(1);
  }, { capture: true, passive: true });
  // Full screen once, at the end of the first tap: a browser allows it then, not at its start.
  var askedFull = false;
  window.addEventListener("touchend", function () {
    if (askedFull || !Module.calledRun) return;
    askedFull = true;
    touchFullScreen();
  }, { capture: true, passive: true });

  // Where the controls stand: in the black bars beside the picture where they fit, over its
  // corners where they do not; upright, below the picture. Sizes follow the touch_size setting.
  var lastLook = -1;
  function place(el, x, y, w, h) {
    el.style.left = Math.round(x) + "px";
    el.style.top = Math.round(y) + "px";
    el.style.width = Math.round(w) + "px";
    el.style.height = Math.round(h) + "px";
  }
  function layout() {
    var look = lastLook >= 0 ? lastLook : 200;
    var k = (look >> 1) / 100;
    var W = window.innerWidth, H = window.innerHeight;
    var pic = canvas.getBoundingClientRect();
    var unit = Math.max(24, Math.min(W, H) / 8) * k;  // one d-pad arm
    var pad = Math.max(8, unit / 5);
    var dpad = unit * 3, button = unit * 1.35;
    var portrait = H > W;
    // The space below the picture upright, else the bars beside it.
    var bottom = H - pad;
    var leftX, rightX;
    if (portrait) {
      leftX = pad;
      rightX = W - pad;
      // Centred in the room below the picture, as far down as the thumbs rest.
      bottom = Math.min(H - pad * 2, Math.max(pic.bottom + dpad + pad * 3,
                                              pic.bottom + (H - pic.bottom + dpad) / 2));
    } else {
      var bar = (W - pic.width) / 2;
      leftX = bar >= dpad + pad ? (bar - dpad) / 2 : pad;
      rightX = bar >= button * 2 + pad ? W - (bar - button * 2) / 2 : W - pad;
    }
    var top = bottom - dpad;
    place(controls.up, leftX + unit, top, unit, unit);
    place(controls.left, leftX, top + unit, unit, unit);
    place(controls.right, leftX + unit * 2, top + unit, unit, unit);
    place(controls.down, leftX + unit, top + unit * 2, unit, unit);
    place(controls["throw"], rightX - button * 2 - pad / 2, bottom - button * 1.7, button, button);
    place(controls.jump, rightX - button, bottom - button, button, button);
    var p = unit * 0.9;
    place(controls.pause, portrait ? W - p - pad : rightX - p, portrait ? pic.bottom + pad : pad, p, p);
    Object.keys(controls).forEach(function (name) {
      var el = controls[name];
      var w = parseFloat(el.style.width);
      // A word fills the round button's middle; an arrow or the bars, half the square.
      var cell = labels[name].length > 1 ? Math.floor((w - 8) / blockWidth(labels[name], 1))
                                         : Math.round(w * 0.45 / 5);
      cell = Math.max(1, cell);
      el.style.backgroundImage = "url(" + labelPicture(labels[name], cell) + ")";
    });
  }
  // The game says whether touch is in use (a key or a button press ends it) and how large the
  // controls are.
  (function watchLook() {
    if (Module.calledRun && Module._sevenarmsWebTouchLook) {
      var look = Module._sevenarmsWebTouchLook();
      if (look !== lastLook) {
        lastLook = look;
        document.body.classList.toggle("touch", (look & 1) === 1);
        if (!(look & 1)) for (var id in fingers) follow(id, null);
        layout();
      }
    }
    requestAnimationFrame(watchLook);
  })();
  window.addEventListener("resize", layout);

  // --- offline --------------------------------------------------------------------------------
  // Once all the data is in: registered earlier, the worker's own downloads would slow the title.
  function keepOffline() {
    if (!("serviceWorker" in navigator) || location.protocol === "file:") return;
    navigator.serviceWorker.register("sw.js").catch(function (e) {
      console.warn("no offline copy: " + (e && e.message || e));
    });
  }
})();
