// page.js -- the page's side of the game: settings kept in the browser, the renderer, keys the
// page must leave alone, full screen, the picture's size, and the state the browser test reads.
(function () {
  var params = new URLSearchParams(location.search);
  // Where the game keeps its settings (HOME is /home/web_user), kept in IndexedDB.
  var settings = "/home/web_user/.config/sevenarms";
  var saving = null;

  function saveSoon() {
    if (saving) return;
    saving = setTimeout(function () {
      saving = null;
      FS.syncfs(false, function (err) { if (err) console.warn("settings not saved: " + err); });
    }, 100);
  }

  // The browser's sound is made while the data loads, not when the game opens it: making it
  // takes about half a second in some browsers. SDL takes it as its own; the first key press or
  // click lets it play.
  try {
    Module.SDL2 = { audioContext: new AudioContext() };
  } catch (e) {}
  ["keydown", "mousedown", "touchstart"].forEach(function (name) {
    window.addEventListener(name, function () {
      var sound = Module.SDL2 && Module.SDL2.audioContext;
      if (sound && sound.state !== "running") sound.resume();
    }, true);
  });

  Module.preRun = (Module.preRun || []).concat(function () {
    // With no GPU render node in its file system the game picks SDL's software renderer, the
    // fastest here (see docs/web.md); ?renderer=opengles2 asks for WebGL.
    if (params.get("renderer")) ENV.SEVENARMS_RENDERER = params.get("renderer");
    // The game opens a window only where it is told of a display.
    ENV.SDL_VIDEODRIVER = "emscripten";
    FS.mkdirTree(settings);
    FS.mount(IDBFS, {}, settings);
    addRunDependency("settings");
    FS.syncfs(true, function (err) {
      if (err) console.warn("settings not loaded: " + err);
      removeRunDependency("settings");
    });
    // The game writes its settings as a new file renamed into place: save once it is closed.
    var close = FS.close;
    FS.close = function (stream) {
      var result = close.apply(this, arguments);
      if (stream && stream.path && stream.path.indexOf(settings + "/") === 0) saveSoon();
      return result;
    };
  });

  Module.onRuntimeInitialized = function () {
    Module.setStatus("");
    // Straight to the exports: while the game sleeps between frames, Asyncify's ccall would
    // answer with a promise.
    window.sevenarms = {
      state: function () { return JSON.parse(UTF8ToString(Module._sevenarmsWebState())); },
      readyMs: performance.now(),  // data loaded and wasm compiled: the game starts now
    };
    // Escape ends the game as on the desktop; no scene and no frame for three seconds says so.
    var idle = 0, last = -1;
    var watch = setInterval(function () {
      var s = window.sevenarms.state();
      idle = s.scene === "" && s.frame === last ? idle + 1 : 0;
      last = s.frame;
      if (idle < 3) return;
      clearInterval(watch);
      Module.setStatus("The game has ended. Reload the page to play again.");
    }, 1000);
  };

  // Arrows, Space and the rest move the game, never the page; F11 is the game's full screen.
  var keep = { ArrowUp: 1, ArrowDown: 1, ArrowLeft: 1, ArrowRight: 1, Space: 1, PageUp: 1,
               PageDown: 1, Home: 1, End: 1, Tab: 1, Backspace: 1, F11: 1, Enter: 1 };
  window.addEventListener("keydown", function (e) { if (keep[e.code]) e.preventDefault(); }, true);

  var canvas = document.getElementById("canvas");
  // SDL sets the canvas to the window's 800 x 600 when the game opens it: then the page scales it.
  (function sizeWhenOpen() {
    if (canvas.width === 800 && canvas.height === 600) canvas.classList.add("sized");
    else requestAnimationFrame(sizeWhenOpen);
  })();

  // The browser may refuse full screen (no user gesture, a permission): say so, play on.
  var askFull = Element.prototype.requestFullscreen;
  if (askFull) Element.prototype.requestFullscreen = function () {
    var asked = askFull.apply(this, arguments);
    return asked && asked.catch ? asked.catch(function (e) {
      console.warn("full screen refused: " + (e && e.message || e));
    }) : asked;
  };

  var full = document.getElementById("full");
  full.addEventListener("click", function () {
    full.blur();
    canvas.focus();
    if (Module.calledRun) Module._sevenarmsWebToggleFullscreen();
  });
})();
