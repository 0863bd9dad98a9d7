// phone_bench.js -- the game scene's frame rate and main-thread time per frame on a phone-sized
// page (844 x 390 at device scale 3, the CPU slowed 4x), windowed and in full screen.
// usage: node phone_bench.js BUILD_DIR [--renderer software|opengles2] [--profile] [--rate N]
//                              [--shots DIR]
// As a module: phoneBench(browser, url, opts) -> { windowed, fullscreen, fullscreenOn }, each of
// the first two { fps, ms, script }.
"use strict";
const fs = require("fs");
const path = require("path");

const kViewport = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const kWindowMs = 5000;
const kWindows = 3;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (v) => v.slice().sort((a, b) => a - b)[(v.length - 1) >> 1];

// One window: the frames the game drew (its own frame counter) and the main thread's busy time,
// while the hero walks right and back so that the band scrolls.
async function window5s(page) {
  const sample = async () => {
    const m = await page.metrics();
    const s = await page.evaluate(() => window.sevenarms.state());
    return { task: m.TaskDuration, script: m.ScriptDuration, frame: s.frame, scene: s.scene,
             t: Date.now() };
  };
  const a = await sample();
  let key = "ArrowRight";
  while (Date.now() - a.t < kWindowMs) {
    await page.keyboard.down(key);
    await sleep(Math.min(1000, kWindowMs - (Date.now() - a.t)));
    await page.keyboard.up(key);
    key = key === "ArrowRight" ? "ArrowLeft" : "ArrowRight";
  }
  const b = await sample();
  const frames = Math.max(1, b.frame - a.frame);
  return { fps: frames * 1000 / (b.t - a.t), ms: (b.task - a.task) * 1000 / frames,
           script: (b.script - a.script) * 1000 / frames, scene: b.scene };
}

async function windows(page, what, log) {
  const runs = [];
  for (let i = 0; i < kWindows; i++) runs.push(await window5s(page));
  const r = { fps: median(runs.map((x) => x.fps)), ms: median(runs.map((x) => x.ms)),
              script: median(runs.map((x) => x.script)),
              scenes: [...new Set(runs.map((x) => x.scene))].join(",") };
  log(`${what}: ${r.fps.toFixed(1)} frames/s, ${r.ms.toFixed(2)} ms main-thread time per frame ` +
      `(${r.script.toFixed(2)} ms script; windows ${runs.map((x) => x.fps.toFixed(1)).join(" ")} ` +
      `frames/s, ${runs.map((x) => x.ms.toFixed(2)).join(" ")} ms; scene ${r.scenes})`);
  return r;
}

// Self time by function over one window, from Chrome's sampling profiler: where the frame goes.
async function profile(page, cdp, log) {
  await cdp.send("Profiler.enable");
  await cdp.send("Profiler.setSamplingInterval", { interval: 200 });
  await cdp.send("Profiler.start");
  const t0 = Date.now();
  const f0 = (await page.evaluate(() => window.sevenarms.state())).frame;
  await page.keyboard.down("ArrowRight");
  await sleep(kWindowMs);
  await page.keyboard.up("ArrowRight");
  const f1 = (await page.evaluate(() => window.sevenarms.state())).frame;
  const { profile: p } = await cdp.send("Profiler.stop");
  const dt = new Map();
  for (let i = 0; i < p.samples.length; i++) dt.set(p.samples[i], (dt.get(p.samples[i]) || 0) + p.timeDeltas[i]);
  const self = new Map();
  for (const n of p.nodes) {
    const name = n.callFrame.functionName || `(${n.callFrame.url.split("/").pop() || "program"})`;
    self.set(name, (self.get(name) || 0) + (dt.get(n.id) || 0));
  }
  const frames = Math.max(1, f1 - f0);
  const rows = [...self.entries()].filter(([n]) => n !== "(idle)").sort((a, b) => b[1] - a[1]);
  const busy = rows.reduce((s, [, us]) => s + us, 0);
  log(`profile over ${((Date.now() - t0) / 1000).toFixed(1)} s, ${frames} frames: ` +
      `${(busy / 1000 / frames).toFixed(2)} ms sampled per frame; self time per frame:`);
  for (const [name, us] of rows.slice(0, 25))
    log(`  ${(us / 1000 / frames).toFixed(3).padStart(7)} ms ${(100 * us / busy).toFixed(1).padStart(5)} %  ${name}`);
}

async function phoneBench(browser, url, opts = {}) {
  const log = opts.log || console.log;
  const rate = opts.rate || 4;
  const page = await browser.newPage();
  try {
    await page.setViewport(kViewport);
    await page.goto(url);
    const waitFor = (fn, timeout) => page.waitForFunction(fn, { timeout, polling: 100 });
    const press = async (key, ms = 120) => {
      await page.keyboard.down(key);
      await sleep(ms);
      await page.keyboard.up(key);
      await sleep(200);
    };
    await waitFor(() => window.sevenarms && window.sevenarms.state().scene === "title" &&
                  window.sevenarms.state().frame >= 1, 30000);
    await page.bringToFront();
    await page.focus("#canvas");
    await sleep(1000);
    await press("Space");
    await sleep(300);
    await press("KeyX");
    await waitFor(() => window.sevenarms.state().scene === "prompt", 10000);
    await sleep(500);
    await press("ArrowDown");
    await press("KeyZ");
    await waitFor(() => window.sevenarms.state().scene === "game", 15000);
    await sleep(1000);
    const cdp = await page.target().createCDPSession();
    await cdp.send("Emulation.setCPUThrottlingRate", { rate });
    await sleep(1000);
    const tag = `${kViewport.width}x${kViewport.height}x${kViewport.deviceScaleFactor}, CPU / ${rate}` +
                (opts.renderer ? `, ${opts.renderer}` : "");
    const shot = async (name) => {
      if (!opts.shots) return;
      fs.mkdirSync(opts.shots, { recursive: true });
      await page.screenshot({ path: path.join(opts.shots, name + ".png") });
    };
    await shot("phone-windowed");
    const windowed = await windows(page, `game scene, windowed (${tag})`, log);
    if (opts.profile) await profile(page, cdp, log);
    await press("F11");
    await sleep(1500);
    const full = await page.evaluate(() => !!document.fullscreenElement);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById("canvas");
      const r = c.getBoundingClientRect();
      return `${c.width}x${c.height} shown at ${Math.round(r.width)}x${Math.round(r.height)}`;
    });
    log(`full screen ${full ? "on" : "REFUSED"}: canvas ${canvas}`);
    await shot("phone-fullscreen");
    const fullscreen = await windows(page, `game scene, full screen (${tag})`, log);
    if (opts.profile) await profile(page, cdp, log);
    await press("F11");
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    return { windowed, fullscreen, fullscreenOn: full };
  } finally {
    await page.close();
  }
}

module.exports = { phoneBench };

if (require.main === module) {
  const args = process.argv.slice(2);
  const dir = path.resolve(args[0] || "build-web");
  const opt = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
  };
  (async () => {
    const puppeteer = require("puppeteer-core");
    const server = await require("./serve").serveFolder(dir);
    const renderer = opt("--renderer", "");
    const url = `http://127.0.0.1:${server.address().port}/` + (renderer ? `?renderer=${renderer}` : "");
    const browser = await puppeteer.launch({
      executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
      headless: true,
      args: ["--no-sandbox", "--enable-unsafe-swiftshader"],
    });
    try {
      await phoneBench(browser, url, { renderer, profile: args.includes("--profile"),
                                       rate: Number(opt("--rate", "4")), shots: opt("--shots", "") });
    } finally {
      await browser.close();
      server.close();
    }
  })().catch((e) => {
    console.error("phone bench failed: " + (e && e.stack || e));
    process.exit(1);
  });
}
