// Headless Chromium driven through its DevTools protocol over a pipe (--remote-debugging-pipe): no
// port, no driver download. One page at a time: navigate, read the console, evaluate, screenshot.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export class Browser {
  // executable: the chromium binary; width/height: the window in CSS pixels; scale: device pixel ratio.
  static async launch({ executable, width = 1280, height = 720, scale = 1, extraFlags = [] }) {
    const profile = mkdtempSync(join(tmpdir(), "worksite-chromium-"));
    const flags = [
      "--headless", "--remote-debugging-pipe", `--user-data-dir=${profile}`, `--window-size=${width},${height}`,
      // WebGL 2 through the software rasteriser, on machines without a GPU.
      "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
      // No calls home: this machine's network is closed, and a test needs none of them.
      "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
      "--disable-quic", "--disable-default-apps", "--mute-audio", "--autoplay-policy=user-gesture-required",
      ...extraFlags, "about:blank",
    ];
    // Chromium refuses to start as root with its sandbox on; only then is it turned off.
    if (process.getuid?.() === 0) flags.unshift("--no-sandbox");
    // Its own process group, so closing ends its helper processes too.
    const child = spawn(executable, flags, { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"], detached: true });
    const b = new Browser(child, profile);
    await new Promise((resolve, reject) => {
      child.once("spawn", resolve);
      child.once("error", reject);
    });
    const { targetInfos } = await b.send("Target.getTargets");
    const page = targetInfos.find((t) => t.type === "page");
    const { sessionId } = await b.send("Target.attachToTarget", { targetId: page.targetId, flatten: true });
    b.session = sessionId;
    await b.page("Runtime.enable");
    await b.page("Page.enable");
    await b.page("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: scale, mobile: false });
    return b;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.stderr = "";
    let buffer = "";
    child.stdio[4].on("data", (chunk) => {
      buffer += chunk.toString("utf8");
      let end;
      while ((end = buffer.indexOf("\0")) >= 0) {
        const message = JSON.parse(buffer.slice(0, end));
        buffer = buffer.slice(end + 1);
        this.dispatch(message);
      }
    });
    child.stderr.on("data", (d) => { this.stderr = (this.stderr + d).slice(-4000); });
    child.once("exit", (code) => {
      for (const { reject } of this.pending.values())
        reject(new Error(`chromium exited (${code}) before answering; its last words: ${this.stderr}`));
      this.pending.clear();
    });
  }

  dispatch(message) {
    if (message.id !== undefined) {
      const p = this.pending.get(message.id);
      if (!p) return;
      this.pending.delete(message.id);
      if (message.error) p.reject(new Error(`${p.method}: ${message.error.message}`));
      else p.resolve(message.result);
      return;
    }
    for (const l of this.listeners) l(message.method, message.params);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(message) + "\0");
    });
  }

  page(method, params = {}) { return this.send(method, params, this.session); }

  // Calls fn(text, level) for every console line of the page, and for uncaught exceptions.
  onConsole(fn) {
    this.listeners.push((method, params) => {
      if (method === "Runtime.consoleAPICalled")
        fn(params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || "")).join(" "), params.type);
      else if (method === "Runtime.exceptionThrown")
        fn(params.exceptionDetails.exception?.description || params.exceptionDetails.text, "exception");
    });
  }

  async evaluate(expression) {
    const r = await this.page("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
    return r.result.value;
  }

  navigate(url) { return this.page("Page.navigate", { url }); }

  async screenshot() {
    const { data } = await this.page("Page.captureScreenshot", { format: "png" });
    return Buffer.from(data, "base64");
  }

  async close() {
    const exited = this.child.exitCode !== null ? Promise.resolve() : new Promise((r) => this.child.once("exit", r));
    try { await Promise.race([this.send("Browser.close"), new Promise((r) => setTimeout(r, 3000))]); } catch {}
    try { process.kill(-this.child.pid, "SIGKILL"); } catch {}
    await exited;
    await new Promise((r) => setTimeout(r, 200));
    try { rmSync(this.profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 }); } catch {}
  }
}
