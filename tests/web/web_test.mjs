// The browser build in headless Chromium, served from a local server: the main menu draws, level 2's
// recorded input wins, the progress it stores survives a reload, a browser without WebGL 2 is told
// so. The budgets are printed (download size, first frame of the menu, game logic against the
// native build); screenshots are kept in build-web/ for looking at.
//
//   node tests/web/web_test.mjs        (after scripts/web.sh and scripts/build.sh)
// Environment: WORKSITE_WEB_DIR (default build-web), WORKSITE_NATIVE (default build/worksite),
// CHROMIUM (default: chromium on PATH).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants as zlib, gzipSync } from "node:zlib";
import { Browser } from "./browser.mjs";
import { serve } from "./serve.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const webDir = resolve(process.env.WORKSITE_WEB_DIR || join(root, "build-web"));
const native = resolve(process.env.WORKSITE_NATIVE || join(root, "build/worksite"));
const chromium = process.env.CHROMIUM || execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();
const replay2 = "replays/level2.txt";
// The replay drawn at a size the software rasteriser keeps up with; screenshots at the game's own.
const small = { width: 960, height: 540 };

let server;
before(async () => { server = await serve(webDir); });
after(async () => { await server?.close(); });

function budget(what, value, limit, unit) {
  const met = value <= limit;
  console.log(`budget: ${what} ${value.toFixed(2)} ${unit} (at most ${limit} ${unit}): ${met ? "met" : "NOT MET"}`);
  return met;
}

// Opens a fresh browser (empty profile: nothing cached, nothing stored) and collects its console.
async function open(options = {}) {
  const b = await Browser.launch({ executable: chromium, ...options });
  b.lines = [];
  b.warnings = [];
  b.onConsole((text, level) => {
    b.lines.push(text);
    if (level === "warning") b.warnings.push(text);
    if (level === "exception" || /Aborted|RuntimeError/.test(text)) b.failure = b.failure || text;
  });
  return b;
}

// Waits until some console line passes `match`; fails with what the page said otherwise.
async function waitForLine(b, match, seconds, what) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const line = b.lines.find(match);
    if (line !== undefined) return line;
    if (b.failure) assert.fail(`${what}: the page failed: ${b.failure}`);
    if (Date.now() > until)
      assert.fail(`${what}: not seen within ${seconds} s; the page's last lines:\n${b.lines.slice(-15).join("\n")}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

const settingsText = (b) => b.evaluate(`(() => { try { return Module.FS.readFile("/data/settings.txt", { encoding: "utf8" }); } catch (e) { return null; } })()`);

test("the whole download stays within 3 MB gzipped", () => {
  let total = 0, brotli = 0;
  for (const f of ["index.html", "worksite.js", "worksite.wasm", "worksite.data"]) {
    const body = readFileSync(join(webDir, f));
    const size = gzipSync(body, { level: 9 }).length;
    const br = brotliCompressSync(body, { params: { [zlib.BROTLI_PARAM_QUALITY]: 11 } }).length;
    console.log(`download: ${f} ${(size / 1048576).toFixed(2)} MB gzipped, ${(br / 1048576).toFixed(2)} MB with brotli`);
    total += size;
    brotli += br;
  }
  // The phone's budgets, printed: what a host serving the .br (or .gz) copies sends.
  budget("download, with brotli", brotli / 1048576, 2, "MB");
  budget("download, gzipped (phone)", total / 1048576, 2.4, "MB");
  assert.ok(budget("download, gzipped", total / 1048576, 3, "MB"), "the page is larger than its download budget");
});

test("the main menu draws, at the window's size times the pixel ratio", async () => {
  const b = await open({ width: 1280, height: 720, scale: 1 });
  try {
    await b.navigate(server.url + "?scene=MainMenu");
    await waitForLine(b, (l) => l === "worksite: first frame of scene MainMenu", 30, "the main menu");
    const firstFrame = await b.evaluate("Module.sceneFrames.MainMenu");
    budget("first frame of the main menu after navigation", firstFrame / 1000, 3, "s");
    // The menu itself, once the game's own splash ad (a few seconds) has gone.
    await new Promise((r) => setTimeout(r, 6000));
    writeFileSync(join(webDir, "screenshot-menu.png"), await b.screenshot());
    const size = await b.evaluate("[Module.canvas.width, Module.canvas.height, document.getElementById('cover').className]");
    assert.deepEqual(size, [1280, 720, "gone"]);
  } finally {
    await b.close();
  }
  // A phone's screen: the drawing buffer follows the device pixel ratio, capped at 2.
  const phone = await open({ width: 780, height: 360, scale: 3 });
  try {
    await phone.navigate(server.url + "?scene=MainMenu");
    await waitForLine(phone, (l) => l === "worksite: first frame of scene MainMenu", 30, "the main menu on a phone's screen");
    assert.deepEqual(await phone.evaluate("[Module.canvas.width, Module.canvas.height]"), [1560, 720]);
    // The game's diagnostics are information, not warnings.
    assert.deepEqual(phone.warnings, [], "the page warned");
  } finally {
    await phone.close();
  }
});

test("level 2's recorded input wins, and the progress it stores survives a reload", async () => {
  const b = await open(small);
  try {
    await b.navigate(server.url + `?scene=GamePlay&level=2&set=levelUnlock=2&input=${replay2}`);
    await waitForLine(b, (l) => l === "worksite: first frame of scene GamePlay", 60, "the play scene");
    // A look at the play scene 6.5 s into the replay (a frame is 1/60 s), the excavator at work.
    while ((await b.evaluate("Module.framesDrawn")) < 390 && !b.lines.includes("Level Complete"))
      await new Promise((r) => setTimeout(r, 50));
    writeFileSync(join(webDir, "screenshot-play.png"), await b.screenshot());
    await waitForLine(b, (l) => l === "Level Complete", 240, "the level-2 replay's \"Level Complete\" line");
    await waitForLine(b, (l) => l.startsWith("results: level 2 "), 30, "the results line");
    await b.evaluate("Module.whenDataSaved()");
    const stored = await settingsText(b);
    assert.match(stored, /^levelUnlock=3$/m);

    // A new page load reads the progress back from the browser's storage, whole.
    await b.navigate(server.url + "?scene=LevelSelection");
    await waitForLine(b, (l) => l === "worksite: first frame of scene LevelSelection", 60, "the level selection after the reload");
    const reloaded = await settingsText(b);
    // The level selection chooses the next open level as it opens, and stores that choice at once;
    // the progress itself comes back whole (the file's closing check line differs with it).
    const progress = (text) => text.split("\n").filter((line) => !/^(level=|# end )/.test(line)).join("\n");
    assert.equal(progress(reloaded), progress(stored));
    assert.match(reloaded, /^levelUnlock=3$/m);
    assert.match(reloaded, /^stars2=3$/m);
  } finally {
    await b.close();
  }
});

// The game's time per frame for level 2's replay to "Level Complete", loading left out (both builds
// time their own frames: --frame-stats); the best of a few runs each. In the browser the runs go one
// after another in one page, so the engine has compiled the game's hot code fully, as it has on a
// phone in play.
test("the game logic runs within 2.5 times the native build's time per frame", async (t) => {
  if (!existsSync(native)) { t.skip(`no native build at ${native}`); return; }
  const args = (data) => ["--headless", "--frame-stats", "--scene", "GamePlay", "--set", "level=2", "--data-dir", data,
    "--until", "Level Complete", "--seconds", "60"];
  const perFrame = (text) => {
    const m = /frames: (\d+) in [\d.]+ ms, ([\d.]+) us a frame/.exec(text);
    assert.ok(m, `no frame times in: ${text}`);
    return { frames: Number(m[1]), us: Number(m[2]) };
  };
  const replay = join(webDir, replay2);
  let nat = { us: Infinity };
  for (let i = 0; i < 5; i++) {
    const data = mkdtempSync(join(tmpdir(), "worksite-native-"));
    const r = spawnSync(native, [...args(data), "--input", replay], { encoding: "utf8" });
    rmSync(data, { recursive: true, force: true });
    assert.equal(r.status, 0, `the native replay did not reach "Level Complete": ${r.stderr}`);
    const f = perFrame(r.stderr);
    if (f.us < nat.us) nat = f;
  }
  const b = await open(small);
  try {
    await b.navigate(server.url + `?headless=1&scene=GamePlay&level=2&input=${replay2}&seconds=1`);
    await waitForLine(b, (l) => l.startsWith("worksite: the headless run ended"), 120, "the headless run");
    let web = { us: Infinity };
    for (let i = 0; i < 6; i++) {
      b.lines = [];
      const status = await b.evaluate(`Module.callMain(${JSON.stringify(args(`/bench${i}`))}.concat(["--input", "/input/replay.txt"]))`);
      assert.equal(status, 0, "the replay in the browser did not reach \"Level Complete\"");
      const f = perFrame(b.lines.find((l) => l.startsWith("frames: ")) || b.lines.join("\n"));
      if (i > 0 && f.us < web.us) web = f;  // the first run warms the engine up
    }
    assert.equal(web.frames, nat.frames, "the replay took a different number of frames in the browser");
    console.log(`game logic per frame, level-2 replay (${nat.frames} frames): browser ${web.us.toFixed(1)} us, native ${nat.us.toFixed(1)} us`);
    budget("browser over native time per frame", web.us / nat.us, 2.5, "x");
  } finally {
    await b.close();
  }
});

test("a browser without WebGL 2 is told so", async () => {
  const b = await Browser.launch({ executable: chromium, width: 800, height: 450, extraFlags: ["--disable-webgl2"] });
  try {
    await b.navigate(server.url);
    let text = "";
    for (let i = 0; i < 50 && !text.includes("WebGL 2"); i++) {
      await new Promise((r) => setTimeout(r, 100));
      text = await b.evaluate("document.getElementById('status').textContent");
    }
    assert.match(text, /has no WebGL 2/);
  } finally {
    await b.close();
  }
});

// An address the game refuses shows the game's own reason, the words the desktop prints for the same
// command line, and a link to the plain start address; never a page stuck on "Starting…".
test("a bad address shows the game's reason and a way to the start", async (t) => {
  if (!existsSync(native)) { t.skip(`no native build at ${native}`); return; }
  const cases = [
    ["scene=Nope", ["--scene", "Nope"]],
    ["frameTime=-1", ["--frame-time", "-1"]],
    ["seconds=-5", ["--seconds", "-5"]],
    ["level=abc", ["--set", "level=abc"]],
    ["set=level", ["--set", "level"]],
    ["input=index.html", ["--input", join(webDir, "index.html")]],
  ];
  const b = await open({ width: 844, height: 390, scale: 3 });
  try {
    for (const [query, args] of cases) {
      const data = mkdtempSync(join(tmpdir(), "worksite-native-"));
      const r = spawnSync(native, ["--headless", "--content", join(root, "content"), "--data-dir", data, ...args],
                          { encoding: "utf8" });
      rmSync(data, { recursive: true, force: true });
      assert.notEqual(r.status, 0, `the desktop accepted ${args.join(" ")}`);
      // The desktop names its files by their full paths; the page by the site's.
      const said = r.stderr.split("\n").filter((l) => l.startsWith("worksite: "))
        .map((l) => l.split(webDir + "/").join("").split(root).join("")).join("\n");
      b.lines = [];
      await b.navigate(server.url + "?" + query);
      await waitForLine(b, (l) => l.startsWith("worksite: the start was refused"), 30, `the refusal of ${query}`);
      const page = await b.evaluate(`[document.getElementById("status").textContent, document.getElementById("why").textContent,
        document.getElementById("restart").getAttribute("href"), document.getElementById("cover").className]`);
      assert.equal(page[0], "Worksite cannot start from this address.", query);
      assert.equal(page[1], said, `${query}: the page's reason differs from the desktop's`);
      assert.equal(page[2], "/", query);
      assert.equal(page[3], "", `${query}: the error is hidden`);
      if (query === "scene=Nope") writeFileSync(join(webDir, "screenshot-bad-address.png"), await b.screenshot());
    }
  } finally {
    await b.close();
  }
});

// A lost graphics context (as phones drop it): the level stands still drawing nothing, comes back to
// a drawn frame of the same level after "Tap to continue", and where the browser keeps the context, the
// page offers a reload.
test("a lost context comes back to the same level, and a refused restore says so", async () => {
  const lose = `(() => { const e = Module.canvas.getContext("webgl2").getExtension("WEBGL_lose_context"); window.loseExt = e; e.loseContext(); })()`;
  const frames = () => b.evaluate("Module.framesDrawn");
  const waitFrames = async (n) => { const until = (await frames()) + n; while ((await frames()) < until) await new Promise((r) => setTimeout(r, 50)); };
  const b = await open({ width: 844, height: 390, scale: 3 });
  try {
    await b.navigate(server.url + "?scene=GamePlay&level=2&set=levelUnlock=2");
    await waitForLine(b, (l) => l === "worksite: first frame of scene GamePlay", 60, "the play scene");
    await waitFrames(60);
    const before = await b.screenshot();
    writeFileSync(join(webDir, "screenshot-before-loss.png"), before);
    await b.evaluate(lose);
    await waitForLine(b, (l) => l === "worksite: the graphics context is lost", 10, "the lost context");
    const held = await frames();
    await new Promise((r) => setTimeout(r, 1000));
    assert.equal(await frames(), held, "frames went on into a lost context");
    writeFileSync(join(webDir, "screenshot-context-lost.png"), await b.screenshot());

    await b.evaluate("window.loseExt.restoreContext()");
    await waitForLine(b, (l) => l === "worksite: the graphics context is restored", 10, "the restored context");
    assert.equal(await b.evaluate("document.getElementById('lostButton').textContent"), "Tap to continue");
    writeFileSync(join(webDir, "screenshot-context-restored.png"), await b.screenshot());
    await b.evaluate("document.getElementById('lostButton').click()");
    await waitForLine(b, (l) => l === "worksite: continued after the restore", 10, "the continue");
    await waitFrames(30);
    const after = await b.screenshot();
    writeFileSync(join(webDir, "screenshot-after-restore.png"), after);
    assert.equal(b.lines.filter((l) => l.startsWith("worksite: first frame of scene")).length, 1, "the scene changed");
    // A drawn frame of the level is a picture full of detail; a blank or cleared one packs small.
    assert.ok(after.length > 0.5 * before.length, `the frame after the restore looks empty (${after.length} against ${before.length} bytes)`);
    assert.equal(b.failure, undefined);
  } finally {
    await b.close();
  }

  const refused = await open({ width: 844, height: 390, scale: 3 });
  try {
    await refused.navigate(server.url + "?scene=MainMenu");
    await waitForLine(refused, (l) => l === "worksite: first frame of scene MainMenu", 30, "the main menu");
    await refused.evaluate(lose);
    await waitForLine(refused, (l) => l === "worksite: the graphics context was not restored", 15, "the refused restore");
    const shown = await refused.evaluate("[document.getElementById('lostText').textContent, document.getElementById('lostButton').textContent]");
    assert.match(shown[0], /did not give it back/);
    assert.equal(shown[1], "Reload");
    writeFileSync(join(webDir, "screenshot-context-refused.png"), await refused.screenshot());
  } finally {
    await refused.close();
  }
});

// What the capped pixel ratio and the Auto scene scale give a phone: level 2 in play at 844x390 @3,
// frames drawn in 10 s, against the full ratio at Sharp (how the page drew before), in the same
// browser. Printed, not asserted: software WebGL on a shared machine is no phone.
test("level 2's frames per second on a phone, capped against the full pixel ratio", async () => {
  const fps = async (query) => {
    const b = await open({ width: 844, height: 390, scale: 3 });
    try {
      await b.navigate(server.url + "?scene=GamePlay&level=2&set=levelUnlock=2" + query);
      await waitForLine(b, (l) => l === "worksite: first frame of scene GamePlay", 60, "the play scene");
      await new Promise((r) => setTimeout(r, 3000));  // past the load and the governor's first choices
      const [f0, t0] = await b.evaluate("[Module.framesDrawn, performance.now()]");
      await new Promise((r) => setTimeout(r, 10000));
      const [f1, t1] = await b.evaluate("[Module.framesDrawn, performance.now()]");
      return { fps: (1000 * (f1 - f0)) / (t1 - t0), size: await b.evaluate("[Module.canvas.width, Module.canvas.height]") };
    } finally {
      await b.close();
    }
  };
  const before = await fps("&pixelRatio=3&set=quality=1");
  const now = await fps("");
  console.log(`level 2 at 844x390 @3: ${now.fps.toFixed(1)} fps at ${now.size.join("x")} (capped, Auto), ` +
              `${before.fps.toFixed(1)} fps at ${before.size.join("x")} (full ratio, Sharp): ${(now.fps / before.fps).toFixed(2)}x`);
  assert.deepEqual(now.size, [1688, 780]);
  assert.deepEqual(before.size, [2532, 1170]);
});
