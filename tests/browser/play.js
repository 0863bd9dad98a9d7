// play.js -- plays the web build in Debian's chromium: title, prompt, a walk and a throw, checked
// from screenshots and from the game's own state, and a setting kept over a reload; also measures
// load time, frame time and sizes.
// usage: node play.js BUILD_DIR [--shots DIR] [--renderer software|opengles2] [--bench]
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const puppeteer = require("puppeteer-core");

const args = process.argv.slice(2);
const dir = path.resolve(args[0] || "build-web");
const opt = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const shots = opt("--shots", process.env.SEVENARMS_WEB_SHOTS || "");
const renderer = opt("--renderer", "");
const bench = args.includes("--bench");
const browserPath = process.env.CHROMIUM || "/usr/bin/chromium";

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream" };

function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const file = path.join(dir, name === "/" ? "index.html" : name);
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const failures = [];
const pageLog = [];  // everything the page said, shown when the test fails
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
}

// Statistics of a PNG screenshot, decoded by the page itself: share of pixels that are not
// near black, mean brightness, the mean difference from another screenshot and the number of
// pixels that differ clearly from it.
async function pictureStats(page, png, other) {
  return page.evaluate(async (a, b) => {
    const load = async (b64) => {
      const img = new Image();
      img.src = "data:image/png;base64," + b64;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, c.width, c.height).data;
    };
    const p = await load(a);
    const q = b ? await load(b) : null;
    let lit = 0, sum = 0, diff = 0, changed = 0;
    for (let i = 0; i < p.length; i += 4) {
      const v = p[i] + p[i + 1] + p[i + 2];
      if (v > 60) lit++;
      sum += v / 3;
      if (!q) continue;
      const d = (Math.abs(p[i] - q[i]) + Math.abs(p[i + 1] - q[i + 1]) + Math.abs(p[i + 2] - q[i + 2])) / 3;
      diff += d;
      if (d > 40) changed++;
    }
    const n = p.length / 4;
    return { lit: lit / n, mean: sum / n, diff: q ? diff / n : 0, changed };
  }, png.toString("base64"), other ? other.toString("base64") : null);
}

async function main() {
  const server = await serve();
  const port = server.address().port;
  const browser = await puppeteer.launch({
    executablePath: browserPath,
    headless: true,
    args: ["--no-sandbox", "--window-size=1024,768", "--enable-unsafe-swiftshader"],
  });
  let code = 1;
  try {
    code = await play(browser, port);
  } finally {
    await browser.close();
    server.close();
  }
  return code;
}

async function play(browser, port) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  const errors = [];
  page.on("pageerror", (e) => errors.push("page error: " + e.message));
  page.on("console", (m) => {
    pageLog.push(`${m.type()}: ${m.text()}`);
    if (m.type() === "error") errors.push("console error: " + m.text());
  });
  const state = () => page.evaluate(() => window.sevenarms.state());
  const waitFor = (fn, timeout, ...rest) =>
    page.waitForFunction(fn, { timeout, polling: "raf" }, ...rest);
  const press = async (key, ms = 120) => {
    await page.keyboard.down(key);
    await sleep(ms);
    await page.keyboard.up(key);
    await sleep(150);
  };
  const shot = async (name) => {
    const png = await page.screenshot({ type: "png" });
    if (shots) {
      fs.mkdirSync(shots, { recursive: true });
      fs.writeFileSync(path.join(shots, name + ".png"), png);
    }
    return png;
  };

  const query = renderer ? "?renderer=" + renderer : "";
  await page.goto(`http://127.0.0.1:${port}/${query}`);
  // The first title frame: the page's clock starts when the page is asked for.
  const firstTitle = await (await waitFor(
    () => window.sevenarms && window.sevenarms.state().scene === "title" &&
          window.sevenarms.state().frame >= 1 && performance.now(), 20000)).jsonValue();
  const ready = await page.evaluate(() => window.sevenarms.readyMs);
  console.log(`first title frame ${Math.round(firstTitle)} ms after the page was asked for ` +
              `(data and wasm ready at ${Math.round(ready)} ms)`);
  // Keys go to the page the player looks at.
  await page.bringToFront();
  await page.focus("#canvas");
  await sleep(1500);
  const title = await shot("title");
  const titleStats = await pictureStats(page, title);
  check(titleStats.lit > 0.05, `the title shows a picture (${(titleStats.lit * 100).toFixed(1)}% lit)`);
  check(await page.evaluate(() => document.getElementById("canvas").classList.contains("sized")),
        "the canvas is scaled to the page");

  const audio = () => page.evaluate(() => {
    const sdl = window.Module && window.Module.SDL2;
    return sdl && sdl.audioContext ? sdl.audioContext.state : "none";
  });
  const soundBefore = await audio();
  await press("Space");      // the title's intro at once
  const soundAfter = await audio();
  check(soundAfter === "running", `sound runs after the first key press (${soundBefore} -> ${soundAfter})`);
  await sleep(300);
  await press("KeyX");       // start
  await waitFor(() => window.sevenarms.state().scene === "prompt", 10000);
  await sleep(500);
  await press("ArrowDown");  // "no" to the tutorial
  await press("KeyZ");
  await waitFor(() => window.sevenarms.state().scene === "game", 15000);
  check(true, "the game scene was reached");
  await sleep(1500);
  const before = await state();
  const gameStart = await shot("game-start");

  if (bench) await measure(page, "game scene, standing");
  await page.keyboard.down("ArrowRight");
  await sleep(2000);
  await page.keyboard.up("ArrowRight");
  await sleep(200);
  const walked = await state();
  check(walked.heroX > before.heroX + 50,
        `the hero walked right (x ${before.heroX} -> ${walked.heroX} in ${walked.frame - before.frame} frames)`);
  const game = await shot("game");
  const gameStats = await pictureStats(page, game, title);
  check(gameStats.lit > 0.05 && gameStats.diff > 10,
        `the game shows a picture unlike the title (${(gameStats.lit * 100).toFixed(1)}% lit, differs by ${gameStats.diff.toFixed(1)})`);
  const moved = await pictureStats(page, game, gameStart);
  check(moved.changed > 300, `the picture changed while the hero walked (${moved.changed} pixels)`);

  // Face left, where the ground is open, and throw: the weapon flies for a while there.
  await press("ArrowLeft", 40);
  const beforeThrow = await shot("before-throw");
  await page.keyboard.down("KeyX");
  await sleep(60);
  await page.keyboard.up("KeyX");
  let thrown = null;
  let flying = 0;
  for (let i = 0; i < 30 && !thrown; i++) {
    const s = await state();
    flying = s.thrown;
    if (flying) thrown = await shot("throw");
  }
  check(flying > 0, `a weapon flew (${flying} in flight)`);
  if (thrown) {
    const t = await pictureStats(page, thrown, beforeThrow);
    check(t.changed > 150, `the throw shows on the picture (${t.changed} pixels changed)`);
  } else {
    check(false, "a screenshot caught the weapon in flight");
  }
  if (bench) await measure(page, "game scene, after the walk");

  // Losing the page's focus pauses the game, as losing the window's does on the desktop; P
  // resumes it.
  await page.evaluate(() => window.dispatchEvent(new FocusEvent("blur")));
  await sleep(300);
  const held = await state();
  await sleep(500);
  const stillHeld = await state();
  check(stillHeld.frame === held.frame, `losing focus paused the game (frame ${held.frame} -> ${stillHeld.frame})`);
  await shot("paused");
  await page.evaluate(() => window.dispatchEvent(new FocusEvent("focus")));
  await press("KeyP");
  await sleep(300);
  const resumed = await state();
  check(resumed.frame > stillHeld.frame + 5, `P resumed it (frame ${stillHeld.frame} -> ${resumed.frame})`);

  // F11 goes full screen and the choice outlives a reload: the game asks for full screen again
  // at the first key press (a page may only go full screen on one).
  await press("F11");
  await sleep(500);
  check(await page.evaluate(() => !!document.fullscreenElement), "F11 put the game in full screen");
  const fullStats = await pictureStats(page, await shot("fullscreen"));
  check(fullStats.lit > 0.5, `full screen shows the game (${(fullStats.lit * 100).toFixed(1)}% lit)`);
  await sleep(500);
  const saved = await page.evaluate(savedSettings);
  check(/fullscreen = 1/.test(saved), `the choice was saved in the browser (${JSON.stringify(saved)})`);
  await page.reload();
  await waitFor(() => window.sevenarms && window.sevenarms.state().frame >= 1, 20000);
  await page.bringToFront();
  await page.focus("#canvas");
  await sleep(300);
  await press("Space");
  await sleep(500);
  check(await page.evaluate(() => !!document.fullscreenElement), "after a reload the first key press goes full screen");
  await press("F11");
  await sleep(500);
  check(await page.evaluate(() => !document.fullscreenElement), "F11 leaves full screen");
  // A request the browser refuses (here for an element not in the page): one line in the
  // console, no page error.
  const refusals = pageLog.length;
  await page.evaluate(() => document.createElement("div").requestFullscreen());
  await sleep(300);
  check(pageLog.slice(refusals).some((l) => /full screen refused/.test(l)) && !errors.length,
        "a refused full screen is told in the console and the page goes on");

  // A setting changed in the options (O on the title) outlives a reload, and the reloaded game
  // reads it back: the next step down starts from it.
  const music = async () => (/\nmusic_volume = (\d+)\n/.exec(await page.evaluate(savedSettings)) || [])[1];
  await press("KeyO");
  await sleep(300);
  await shot("options");
  await press("ArrowLeft");
  await sleep(500);
  check(await music() === "90", `the options saved the music at 90% (${await music()})`);
  await press("Escape");
  await page.reload();
  await waitFor(() => window.sevenarms && window.sevenarms.state().frame >= 1, 20000);
  await page.bringToFront();
  await page.focus("#canvas");
  await sleep(300);
  check(await music() === "90", `the music setting outlived a reload (${await music()})`);
  await press("KeyO");
  await sleep(300);
  await press("ArrowLeft");
  await sleep(500);
  check(await music() === "80", `the reloaded game read 90% back and stepped to 80% (${await music()})`);
  await press("Escape");
  await sleep(300);

  await press("Escape");
  const ended = await waitFor(() => /ended/.test(document.getElementById("status").textContent), 8000)
    .then(() => true, () => false);
  check(ended, "Escape ends the game and the page says so");

  await playWithController(browser, port);

  check(errors.length === 0, "no page errors" + (errors.length ? ": " + errors.join("; ") : ""));
  sizes();
  return failures.length ? 1 : 0;
}

// A controller as the browser's gamepad API shows one ("standard" layout: 0 A, 1 B, 9 Start,
// 15 right on the d-pad), pressed through the title and the prompt and walked right.
async function playWithController(browser, port) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  await page.evaluateOnNewDocument(() => {
    const pad = { id: "Test Pad", index: 0, connected: true, mapping: "standard", timestamp: 1,
                  axes: [0, 0, 0, 0], buttons: [] };
    for (let i = 0; i < 17; i++) pad.buttons.push({ pressed: false, value: 0 });
    navigator.getGamepads = () => [pad, null, null, null];
    window.testPad = (button, down) => {
      pad.buttons[button] = { pressed: down, value: down ? 1 : 0 };
      pad.timestamp += 1;
    };
  });
  page.on("pageerror", (e) => failures.push("page error with a controller: " + e.message));
  await page.goto(`http://127.0.0.1:${port}/`);
  const waitFor = (fn, timeout) => page.waitForFunction(fn, { timeout, polling: "raf" });
  const state = () => page.evaluate(() => window.sevenarms.state());
  const press = async (button, ms = 120) => {
    await page.evaluate((b) => window.testPad(b, true), button);
    await sleep(ms);
    await page.evaluate((b) => window.testPad(b, false), button);
    await sleep(200);
  };
  await waitFor(() => window.sevenarms && window.sevenarms.state().frame >= 1, 20000);
  await page.bringToFront();
  await sleep(500);
  await press(9);  // Start: the intro at once
  await sleep(300);
  await press(0);  // A: start
  await waitFor(() => window.sevenarms.state().scene === "prompt", 10000);
  await sleep(500);
  await press(1);  // B: confirm
  await waitFor(() => window.sevenarms.state().scene === "game", 15000);
  await sleep(1500);
  const before = await state();
  await page.evaluate(() => window.testPad(15, true));
  await sleep(1000);
  await page.evaluate(() => window.testPad(15, false));
  const after = await state();
  check(after.heroX > before.heroX + 50,
        `a controller leads into the game and walks the hero (x ${before.heroX} -> ${after.heroX})`);
  await page.close();
}

// The game's settings file as the page keeps it in IndexedDB (Emscripten's IDBFS).
async function savedSettings() {
  const folder = "/home/web_user/.config/sevenarms";
  const db = await new Promise((ok, no) => {
    const r = indexedDB.open(folder);
    r.onsuccess = () => ok(r.result);
    r.onerror = () => no(r.error);
  });
  return new Promise((ok) => {
    const r = db.transaction("FILE_DATA").objectStore("FILE_DATA").get(folder + "/settings");
    r.onsuccess = () => ok(r.result && r.result.contents ? new TextDecoder().decode(r.result.contents) : "");
    r.onerror = () => ok("");
  });
}

// Main-thread busy time per frame the game showed, over three seconds.
async function measure(page, what) {
  const metrics = async () => {
    const m = await page.metrics();
    const s = await page.evaluate(() => window.sevenarms.state());
    return { task: m.TaskDuration, script: m.ScriptDuration, frame: s.frame, t: Date.now() };
  };
  const a = await metrics();
  await sleep(3000);
  const b = await metrics();
  const frames = b.frame - a.frame;
  console.log(`${what} (${renderer || "software"}): ${(frames * 1000 / (b.t - a.t)).toFixed(1)} frames/s, ` +
              `${((b.task - a.task) * 1000 / frames).toFixed(2)} ms main-thread time per frame ` +
              `(${((b.script - a.script) * 1000 / frames).toFixed(2)} ms script)`);
}

function sizes() {
  const mb = (f) => (fs.statSync(path.join(dir, f)).size / 1e6).toFixed(2);
  console.log(`sizes: index.wasm ${mb("index.wasm")} MB, index.js ${mb("index.js")} MB, ` +
              `index.data ${mb("index.data")} MB, index.html ${mb("index.html")} MB`);
}

main().then((code) => {
  if (code) console.error("the page said:\n  " + pageLog.join("\n  "));
  console.log(code ? `browser test FAILED: ${failures.join("; ")}` : "browser test passed");
  process.exit(code);
}, (e) => {
  console.error("the page said:\n  " + pageLog.join("\n  "));
  console.error("browser test FAILED: " + (e && e.stack || e));
  process.exit(1);
});
