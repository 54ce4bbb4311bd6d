// Drives the browser build in Debian's Chromium through Playwright: serving the site,
// starting the browser as a phone, and reading the game through the page's test hooks.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const {execFileSync} = require("child_process");
const {chromium} = require("playwright-core");
const {serve} = require("../../scripts/web/serve.js");

const root = path.resolve(__dirname, "../..");
const site = process.env.TESSERA_WEB_SITE || path.join(root, "build/web/site");
const shots = process.env.TESSERA_WEB_SHOTS || path.join(root, "build/web/shots");
const phone = {width: 390, height: 844};

// The browser on PATH (or TESSERA_CHROMIUM): the test never downloads one.
function chromiumPath() {
  if (process.env.TESSERA_CHROMIUM) return process.env.TESSERA_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch (e) { /* try the next */ }
  }
  throw new Error("no chromium on PATH (scripts/setup.sh web installs it)");
}

// A phone-sized browser keeping its profile in `profile`, so a restart finds its storage.
async function launch(profile, extraArgs = []) {
  return chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    viewport: phone, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
    args: ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
           "--disable-quic", ...extraArgs],
  });
}

class Game {
  constructor(page) { this.page = page; }

  static async open(context, url) {
    const page = context.pages()[0] || await context.newPage();
    const game = new Game(page);
    page.on("pageerror", (e) => console.error("page error:", e.message));
    game.started = Date.now();
    await page.goto(url);
    await game.firstFrame();
    return game;
  }

  // Milliseconds from the navigation's start to the first drawn frame.
  async firstFrame() {
    await this.page.waitForFunction(() => window.tesseraFirstFrameAt, null, {timeout: 60000});
    return this.page.evaluate(() => window.tesseraFirstFrameAt);
  }

  async dump() {
    return JSON.parse(await this.page.evaluate(() => Module.UTF8ToString(Module._tessera_dump())));
  }

  async waitForScene(name) {
    await this.page.waitForFunction((n) => JSON.parse(Module.UTF8ToString(Module._tessera_dump())).scene === n,
                                    name, {timeout: 20000});
    await this.page.waitForTimeout(400); // the screen's opening animation
  }

  // Canvas pixels to page (CSS) points.
  async toPage(x, y) {
    const k = await this.page.evaluate(() => {
      const r = Module.canvas.getBoundingClientRect();
      return {left: r.left, top: r.top, scale: r.width / Module.canvas.width};
    });
    return {x: k.left + x * k.scale, y: k.top + y * k.scale};
  }

  async centreOf(name) {
    const at = await this.page.evaluate((n) => Module.ccall("tessera_element_centre", "string", ["string"], [n]), name);
    if (!at) throw new Error(`no shown element named ${name}`);
    const [x, y] = at.split(" ").map(Number);
    return this.toPage(x, y);
  }

  async tap(name) {
    const p = await this.centreOf(name);
    await this.page.touchscreen.tap(p.x, p.y);
    await this.page.waitForTimeout(150);
  }

  // Polls the dump until `ready(dump)` holds: a busy machine draws its frames late, so a
  // fixed wait is not enough.
  async until(ready, what, timeout = 10000) {
    const end = Date.now() + timeout;
    for (;;) {
      const d = await this.dump();
      if (ready(d)) return d;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await this.page.waitForTimeout(50);
    }
  }

  // Taps `name` until the dump says it did its work: a panel still growing into place may
  // miss the first tap.
  async tapUntil(name, ready, what) {
    for (let attempt = 0; attempt < 5; ++attempt) {
      if ((await this.dump()).shown.includes(name)) await this.tap(name);
      try {
        return await this.until(ready, what, 2000);
      } catch {
        // not yet: tap again
      }
    }
    return this.until(ready, what);
  }

  // Touch points through the DevTools protocol: Playwright's touchscreen has one finger.
  async touch(type, points) {
    if (!this.cdp) this.cdp = await this.page.context().newCDPSession(this.page);
    await this.cdp.send("Input.dispatchTouchEvent",
                        {type, touchPoints: points.map((p, i) => ({x: p.x, y: p.y, id: i}))});
  }

  async frameTimes() {
    return JSON.parse(await this.page.evaluate(() => Module.UTF8ToString(Module._tessera_frame_times())));
  }

  // Where the cell (x, y) of the picture shows (x right, y up from the bottom row), from
  // the view in the dump; the view starts centred on the world's origin.
  async cellPoint(d, x, y) {
    const [w, h] = d.textureSize, [sw, sh] = d.screen;
    const perUnit = sh / (2 * d.orthographicSize);
    const wx = d.picturePosition[0] + x - w / 2 + 0.5, wy = d.picturePosition[1] + y - h / 2 + 0.5;
    return this.toPage(sw / 2 + wx * perUnit, sh - (sh / 2 + wy * perUnit));
  }

  // The cells of the picture's colour `index`, read from the game's colour picture.
  async cellsOfColour(category, model, colour) {
    return this.page.evaluate(async ([c, m, rgba]) => {
      const bytes = Module.FS.readFile(`/assets/List/${c}/Color/${m}.png`);
      const bitmap = await createImageBitmap(new Blob([bytes], {type: "image/png"}));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = canvas.getContext("2d");
      g.drawImage(bitmap, 0, 0);
      const px = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
      const tenth = (v) => Math.round(v / 255 * 10) / 10;
      const cells = [];
      for (let row = 0; row < bitmap.height; ++row)
        for (let x = 0; x < bitmap.width; ++x) {
          const i = (row * bitmap.width + x) * 4;
          if ([0, 1, 2, 3].every((k) => tenth(px[i + k]) === rgba[k])) cells.push([x, bitmap.height - 1 - row]);
        }
      return cells;
    }, [category, model, colour]);
  }

  async shot(name) {
    fs.mkdirSync(shots, {recursive: true});
    const file = path.join(shots, name);
    await this.page.screenshot({path: file, scale: "css"});
    return file;
  }
}

// RGBA pixels of a PNG screenshot (8-bit, not interlaced, as Chromium writes them).
function decodePng(buffer) {
  let pos = 8, width = 0, height = 0, channels = 4;
  const data = [];
  while (pos < buffer.length) {
    const length = buffer.readUInt32BE(pos), type = buffer.toString("ascii", pos + 4, pos + 8);
    const body = buffer.subarray(pos + 8, pos + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0), height = body.readUInt32BE(4);
      channels = {2: 3, 6: 4}[body[9]];
    } else if (type === "IDAT") data.push(body);
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data)), stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      line[i] = (line[i] + predictor) & 0xff;
    }
    for (let x = 0; x < width; ++x)
      for (let k = 0; k < 4; ++k) out[(y * width + x) * 4 + k] = k < channels ? line[x * channels + k] : 255;
    prev = line;
  }
  return {width, height, pixels: out};
}

// How many colours a sample of the screenshot's pixels has: a drawn screen has many.
function sampledColours(png) {
  const {pixels} = decodePng(png);
  const colours = new Set();
  for (let i = 0; i < pixels.length; i += 4 * 97) colours.add(pixels.readUInt32BE(i));
  return colours.size;
}

function tempProfile() { return fs.mkdtempSync(path.join(os.tmpdir(), "tessera-web-")); }

module.exports = {site, shots, launch, serve, Game, sampledColours, tempProfile};
