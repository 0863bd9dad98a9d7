// play.js -- plays the web build in Debian's chromium: title, prompt, a walk and a throw, checked
// from screenshots and from the game's own state, a setting kept over a reload, "Play again"; then
// as a phone by touch alone, and offline; also measures load time, frame time and sizes.
// usage: node play.js BUILD_DIR [--shots DIR] [--renderer software|opengles2] [--bench]
"use strict";
const fs = require("fs");
const path = require("path");
const puppeteer = require("puppeteer-core");
const { serveFolder } = require("./serve");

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

function serve() {
  return serveFolder(dir);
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
    await playOnPhone(browser, port);
    await playOffline(browser, port, server);
    if (bench) await benchPhone(browser, port);
    code = failures.length ? 1 : 0;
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

  // Escape in full screen is the browser's key to leave it: the game goes on.
  await press("F11");
  await sleep(500);
  const inFull = await page.evaluate(() => !!document.fullscreenElement);
  await press("Escape");
  await sleep(1000);
  const afterEscape = await state();
  await sleep(500);
  const stillRunning = await state();
  check(inFull && await page.evaluate(() => !document.fullscreenElement) &&
        stillRunning.scene === "title" && stillRunning.frame > afterEscape.frame,
        `Escape leaves full screen and the game goes on (${afterEscape.scene}, frame ${afterEscape.frame} -> ${stillRunning.frame})`);
  // The game's setting still says full screen: F11 twice takes it back and out again, saved.
  await press("F11");
  await sleep(500);
  await press("F11");
  await sleep(500);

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
  await playAgain(page, "after Escape");

  await playWithController(browser, port);

  check(errors.length === 0, "no page errors" + (errors.length ? ": " + errors.join("; ") : ""));
  sizes();
  return failures.length ? 1 : 0;
}

// The ended game's page: a visible "Play again" that starts the game at the title, no reload.
async function playAgain(page, when) {
  const button = await page.waitForSelector("#again", { visible: true, timeout: 5000 })
    .catch(() => null);
  const label = button ? await page.evaluate((b) => b.textContent, button) : "";
  check(label === "Play again", `the ended page shows a "Play again" button ${when} (${JSON.stringify(label)})`);
  if (!button) return;
  await shot(page, "play-again");
  const loads = await page.evaluate(() => performance.getEntriesByType("navigation").length +
                                          ":" + performance.timeOrigin);
  await button.click();
  const back = await page.waitForFunction(
    () => window.sevenarms.state().scene === "title" && window.sevenarms.state().frame >= 30,
    { timeout: 10000, polling: "raf" }).then(() => true, () => false);
  const same = await page.evaluate(() => performance.getEntriesByType("navigation").length +
                                         ":" + performance.timeOrigin) === loads;
  await sleep(300);
  const lit = (await pictureStats(page, await shot(page, "title-again"))).lit;
  check(back && same && lit > 0.05 && await page.evaluate(() => !document.querySelector("#ended.shown")),
        `"Play again" starts the game at the title without a reload (${(lit * 100).toFixed(1)}% lit)`);
}

async function shot(page, name) {
  const png = await page.screenshot({ type: "png" });
  if (shots) {
    fs.mkdirSync(shots, { recursive: true });
    fs.writeFileSync(path.join(shots, name + ".png"), png);
  }
  return png;
}

const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
                isLandscape: true };

// Fingers on the page through the browser's touch input: each call gives every finger that is
// down, by id; a finger left out is lifted.
function fingers(client) {
  const down = new Map();
  const send = (type) => client.send("Input.dispatchTouchEvent", {
    type, touchPoints: type === "touchEnd" ? [] : [...down.values()] });
  return {
    async put(id, [x, y]) {
      const fresh = !down.has(id);
      down.set(id, { x, y, id, radiusX: 8, radiusY: 8, force: 1 });
      await send(fresh ? "touchStart" : "touchMove");
    },
    async lift(id) {
      down.delete(id);
      await send(down.size ? "touchMove" : "touchEnd");
    },
  };
}

// A control's centre, or a point of the picture (800 x 600) on the page.
const controlAt = (page, action) => page.evaluate((a) => {
  const r = document.querySelector(`[data-action="${a}"]`).getBoundingClientRect();
  return [r.left + r.width / 2, r.top + r.height / 2];
}, action);
const pictureAt = (page, x, y) => page.evaluate((px, py) => {
  const r = document.getElementById("canvas").getBoundingClientRect();
  return [r.left + px / 800 * r.width, r.top + py / 600 * r.height];
}, x, y);

// A landscape phone (844 x 390, touch, device scale 3): the title, the prompt and the game by taps
// alone, then walk, jump, a charged throw and pause by the touch controls, several at once.
async function playOnPhone(browser, port) {
  // A context of its own: nothing cached and no offline copy from the pages before.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(phone);
  page.on("pageerror", (e) => failures.push("page error on the phone: " + e.message));
  page.on("console", (m) => pageLog.push(`phone ${m.type()}: ${m.text()}`));
  const client = await page.createCDPSession();
  const touch = fingers(client);
  const state = () => page.evaluate(() => window.sevenarms.state());
  const waitFor = (fn, timeout) => page.waitForFunction(fn, { timeout, polling: "raf" });
  const tap = async (point) => {
    await touch.put(9, point);
    await sleep(60);
    await touch.lift(9);
    await sleep(300);
  };
  // A phone's network while the page loads: the loading picture shows until the title's data is
  // in. The rest of the data is held back, so that the game must wait for it on that picture.
  await client.send("Network.enable");
  await client.send("Network.emulateNetworkConditions", {
    offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 });
  let release = null;
  const heldBack = new Promise((r) => { release = r; });
  await page.setRequestInterception(true);
  page.on("request", async (req) => {
    if (/\/game\.data$/.test(req.url())) await heldBack;
    req.continue();
  });
  const asked = page.goto(`http://127.0.0.1:${port}/`);
  const loadingShown = await page.waitForSelector("#loading.shown #loadpic", { visible: true, timeout: 10000 })
    .then(() => true, () => false);
  await sleep(600);
  const loadingPic = await shot(page, "phone-loading");
  const beforeTitle = await page.evaluate(() => !window.sevenarms);
  const loadingLit = (await pictureStats(page, loadingPic)).lit;
  check(loadingShown && beforeTitle && loadingLit > 0.02,
        `while the data loads the page shows its loading picture (${(loadingLit * 100).toFixed(1)}% lit)`);
  await asked;
  await waitFor(() => window.sevenarms && window.sevenarms.state().frame >= 1, 20000);
  await client.send("Network.emulateNetworkConditions", {
    offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await sleep(500);
  const names = await page.evaluate(() => [...document.querySelectorAll("[data-action]")]
    .filter((e) => e.getBoundingClientRect().width > 20 && getComputedStyle(e).display !== "none")
    .map((e) => e.dataset.action).sort().join(" "));
  check(names === "down jump left pause right throw up",
        `the phone shows the touch controls (${names || "none"})`);
  const inside = await page.evaluate(() => [...document.querySelectorAll("[data-action]")].every((e) => {
    const r = e.getBoundingClientRect();
    return r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight;
  }));
  check(inside, "every control lies on the screen");
  check((await state()).touch === 1, "the game knows it is played by touch");
  await shot(page, "phone-title");

  // The options by a tap on their hint; the d-pad steps the music down, pause closes them.
  await tap(await pictureAt(page, 60, 585));
  await sleep(300);
  await shot(page, "phone-options");
  await tap(await controlAt(page, "left"));
  await sleep(500);
  const music = (/\nmusic_volume = (\d+)\n/.exec(await page.evaluate(savedSettings)) || [])[1];
  check(music === "90", `a tap opens the options and the d-pad changes the music (${music})`);
  await tap(await controlAt(page, "pause"));
  await sleep(300);
  await tap(await pictureAt(page, 400, 300));  // the introduction at once
  await tap(await pictureAt(page, 400, 300));  // start
  const prompt = await waitFor(() => window.sevenarms.state().scene === "prompt", 10000)
    .then(() => true, () => false);
  check(prompt, "pause closes the options and a tap on the title starts the game");
  await sleep(500);
  await shot(page, "phone-prompt");
  await tap(await pictureAt(page, 400, 500));  // "no" to the tutorial
  await sleep(1500);
  const waiting = await page.evaluate(() => ({
    scene: window.sevenarms.state().scene,
    shown: !!document.querySelector("#loading.shown"),
  }));
  await shot(page, "phone-band-wait");
  check(waiting.scene !== "game" && waiting.shown,
        `a band whose data has not arrived waits on the loading picture (${JSON.stringify(waiting)})`);
  release();
  const game = await waitFor(() => window.sevenarms.state().scene === "game", 15000)
    .then(() => true, () => false);
  check(game && await page.evaluate(() => !document.querySelector("#loading.shown")),
        "a tap on NO leads into the game once its data is in");
  if (!game) return context.close();
  await sleep(1500);

  // Walk right and jump at once, two fingers.
  const start = await state();
  await touch.put(1, await controlAt(page, "right"));
  await sleep(700);
  await touch.put(2, await controlAt(page, "jump"));
  let rose = false;
  for (let i = 0; i < 20 && !rose; i++) {
    const s = await state();
    rose = s.airborne > 0 || s.heroY < start.heroY - 8;
    await sleep(30);
  }
  await sleep(200);
  await touch.lift(2);
  await sleep(700);
  const walked = await state();
  check(walked.heroX > start.heroX + 50, `the d-pad walks the hero (x ${start.heroX} -> ${walked.heroX})`);
  check(rose, "jump lifts the hero while the other thumb walks");
  await shot(page, "phone-game");
  // The thumb slides from the right arm to the left one: the hero turns back.
  await touch.put(1, await controlAt(page, "left"));
  await sleep(800);
  const back = await state();
  await touch.lift(1);
  check(back.heroX < walked.heroX - 30, `sliding the thumb to the left arm walks back (x ${walked.heroX} -> ${back.heroX})`);
  await sleep(500);

  // Hold throw: it charges; lift: a charged throw.
  await touch.put(3, await controlAt(page, "throw"));
  let charged = false;
  for (let i = 0; i < 60 && !charged; i++) {
    charged = (await state()).charged === 1;
    await sleep(50);
  }
  const thrownBefore = (await state()).thrown;
  await touch.lift(3);
  let flew = 0;
  for (let i = 0; i < 30 && !flew; i++) {
    const s = await state();
    if (s.charged === 0 && s.thrown > 0) flew = s.thrown;
    await sleep(20);
  }
  check(charged && flew > 0, `holding throw charges and lifting it throws (charged ${charged}, ` +
                             `${thrownBefore} -> ${flew} in flight)`);
  await sleep(800);

  // Pause, and the same button again resumes.
  await tap(await controlAt(page, "pause"));
  const held = await state();
  await sleep(500);
  const stillHeld = await state();
  await shot(page, "phone-paused");
  await tap(await controlAt(page, "pause"));
  await sleep(400);
  const resumed = await state();
  check(stillHeld.frame === held.frame && resumed.frame > stillHeld.frame + 5,
        `the pause button pauses and resumes (frame ${held.frame} -> ${stillHeld.frame} -> ${resumed.frame})`);

  // Upright: the picture at the top, the controls below it (out of full screen, where the
  // page keeps the screen's first size).
  await page.evaluate(() => document.fullscreenElement && document.exitFullscreen());
  await sleep(300);
  await page.setViewport({ ...phone, width: 390, height: 844, isLandscape: false });
  await sleep(500);
  const upright = await page.evaluate(() => {
    const pic = document.getElementById("canvas").getBoundingClientRect();
    const pad = document.querySelector('[data-action="left"]').getBoundingClientRect();
    return { top: pic.top, bottom: pic.bottom, width: pic.width, pad: pad.top };
  });
  check(upright.top === 0 && upright.width === 390 && upright.pad >= upright.bottom,
        `upright, the picture stands at the top and the controls below (${JSON.stringify(upright)})`);
  await shot(page, "phone-portrait");
  await page.setViewport(phone);

  // A key press hides the controls; a touch shows them again.
  await page.keyboard.press("ArrowLeft");
  await sleep(300);
  const hidden = await page.evaluate(() => !document.body.classList.contains("touch"));
  await tap(await controlAt(page, "down").catch(() => [100, 300]));
  await sleep(300);
  const shown = await page.evaluate(() => document.body.classList.contains("touch"));
  check(hidden && shown, `a key hides the controls and a touch shows them (${hidden}, ${shown})`);

  // A file the game writes in its save folder is kept in the browser (a write and a close, as
  // the game's own files are written).
  const saves = "/home/web_user/.local/share/sevenarms";
  await page.evaluate((folder) => FS.writeFile(folder + "/probe.txt", "kept\n"), saves);
  await sleep(800);
  const keptSave = await page.evaluate(async (folder) => {
    const db = await new Promise((ok, no) => {
      const r = indexedDB.open(folder);
      r.onsuccess = () => ok(r.result);
      r.onerror = () => no(r.error);
    });
    return new Promise((ok) => {
      const r = db.transaction("FILE_DATA").objectStore("FILE_DATA").get(folder + "/probe.txt");
      r.onsuccess = () => ok(r.result ? new TextDecoder().decode(r.result.contents) : "");
      r.onerror = () => ok("");
    });
  }, saves);
  check(keptSave === "kept\n", `the save folder is kept in the browser (${JSON.stringify(keptSave)})`);

  // The controls' size follows the touch_size setting, read back after a reload.
  const arm = () => page.evaluate(() =>
    document.querySelector('[data-action="left"]').getBoundingClientRect().width);
  const normal = await arm();
  await page.evaluate(() => FS.writeFile("/home/web_user/.config/sevenarms/settings",
                                         "version = 1\ntouch_size = 150\n"));
  await sleep(800);
  await page.reload();
  await waitFor(() => window.sevenarms && window.sevenarms.state().frame >= 1, 20000);
  await tap(await pictureAt(page, 400, 300));
  await sleep(300);
  const large = await arm();
  const fits = await page.evaluate(() => [...document.querySelectorAll("[data-action]")].every((e) => {
    const r = e.getBoundingClientRect();
    return r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight;
  }));
  await shot(page, "phone-touch-150");
  check(Math.abs(large / normal - 1.5) < 0.05 && fits,
        `at touch_size 150 the controls are half as large again and still on the screen ` +
        `(${normal.toFixed(0)} -> ${large.toFixed(0)} px)`);
  await context.close();
}

// With its server stopped, the page comes from its offline copy (the service worker) and plays.
async function playOffline(browser, port, server) {
  const page = await browser.newPage();
  await page.setViewport(phone);
  await page.goto(`http://127.0.0.1:${port}/`);
  const kept = await page.waitForFunction(async () => {
    const c = await caches.open("sevenarms-v1");
    const names = (await c.keys()).map((r) => new URL(r.url).pathname);
    return ["/", "/index.wasm", "/index.data", "/game.data", "/band5.data"]
      .every((n) => names.includes(n));
  }, { timeout: 30000, polling: 200 }).then(() => true, () => false);
  check(kept, "the service worker keeps the page and its data");
  await page.close();
  server.close();
  server.closeAllConnections();
  const offline = await browser.newPage();
  await offline.setViewport(phone);
  const started = await offline.goto(`http://127.0.0.1:${port}/`).then(
    () => offline.waitForFunction(
      () => window.sevenarms && window.sevenarms.state().scene === "title" &&
            window.sevenarms.state().frame >= 30, { timeout: 20000, polling: "raf" }))
    .then(() => true, () => false);
  const lit = started ? (await pictureStats(offline, await shot(offline, "offline-title"))).lit : 0;
  check(started && lit > 0.05, `with the server stopped the page starts from its offline copy ` +
                               `(${(lit * 100).toFixed(1)}% lit)`);
  await offline.close();
}

// The first title on a phone's network: 10 Mbit/s, 40 ms latency, the CPU slowed 4 times, nothing
// cached. Then the frame-time figures of tests/browser/phone_bench.js, where it exists.
async function benchPhone(browser, port) {
  const server = await serve();
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(phone);
  const client = await page.createCDPSession();
  await client.send("Network.enable");
  await client.send("Network.setCacheDisabled", { cacheDisabled: true });
  await client.send("Network.emulateNetworkConditions", {
    offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 });
  await client.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  const first = await (await page.waitForFunction(
    () => window.sevenarms && window.sevenarms.state().scene === "title" &&
          window.sevenarms.state().frame >= 1 && performance.now(),
    { timeout: 60000, polling: "raf" })).jsonValue();
  const ready = await page.evaluate(() => window.sevenarms.readyMs);
  const all = await (await page.waitForFunction(
    () => [0, 1, 2, 3, 4, 5].every((b) => Module.sevenarmsBandReady(b)) && performance.now(),
    { timeout: 120000, polling: 100 })).jsonValue();
  console.log(`phone network (10 Mbit/s, 40 ms, CPU / 4): first title frame ${Math.round(first)} ms ` +
              `(data and wasm ready at ${Math.round(ready)} ms), every band's data at ${Math.round(all)} ms`);
  await context.close();
  server.close();
  const more = path.join(__dirname, "phone_bench.js");
  if (fs.existsSync(more))
    require("child_process").spawnSync(process.execPath, [more, dir], { stdio: "inherit" });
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
