// The browser build played in a real browser, as a phone: Home, the road to a picture, a
// coloured cell, pinch, the browser's back, progress over a reload and a browser restart,
// and an offline start. Figures (first frame, frame times while dragging) are printed and
// written to measurements.json beside the screenshots; nothing here asserts a speed.
"use strict";
const {test, before, after} = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const {site, shots, launch, serve, Game, sampledColours, tempProfile} = require("./harness.js");

const port = Number(process.env.TESSERA_WEB_PORT || 8741);
const url = `http://127.0.0.1:${port}/`;
const figures = {};
let server, profile, context, game;

async function startServer() { server = await serve(site, port, "127.0.0.1"); }
function stopServer() {
  server.closeAllConnections();
  return new Promise((resolve) => server.close(resolve));
}

before(async () => {
  assert.ok(fs.existsSync(path.join(site, "tessera.wasm")), `build the site first (scripts/web/build.sh): ${site}`);
  profile = tempProfile();
  await startServer();
  context = await launch(profile);
});

after(async () => {
  if (context) await context.close();
  if (server) await stopServer();
  fs.mkdirSync(shots, {recursive: true});
  fs.writeFileSync(path.join(shots, "measurements.json"), JSON.stringify(figures, null, 2) + "\n");
  fs.rmSync(profile, {recursive: true, force: true});
});

// Home, then Play, the first category and its first picture, with the tutorial closed
// and a saved colouring taken up again.
async function openFirstPicture() {
  await game.waitForScene("Home");
  await game.tap("Play");
  await game.waitForScene("Category");
  await game.tap("Apps");
  await game.waitForScene("Gallery");
  await game.tap("picture0");
  await game.waitForScene("Main");
  let d = await game.dump();
  if (d.shown.includes("closeTutorialPanel"))
    d = await game.tapUntil("closeTutorialPanel", (s) => !s.shown.includes("closeTutorialPanel"), "the tutorial to close");
  if (d.shown.includes("yes")) {
    await game.tapUntil("yes", (s) => !s.shown.includes("yes"), "the resume question to close");
    await game.page.waitForTimeout(500);
  }
  return game.dump();
}

test("the page loads and draws Home", async () => {
  game = await Game.open(context, url);
  figures.firstFrameMs = Math.round(await game.firstFrame());
  console.log(`first frame drawn ${figures.firstFrameMs} ms after navigation`);
  await game.waitForScene("Home");
  const d = await game.dump();
  assert.deepEqual(d.screen, [780, 1688], "the canvas fills the phone's screen at its pixel density");
  assert.ok(d.shown.includes("Play"));
  // Drawn, not a blank page: the screenshot has the game's paper and the Play button's blue.
  const colours = sampledColours(fs.readFileSync(await game.shot("web_home.png")));
  assert.ok(colours > 20, `a drawn screen has many colours, got ${colours}`);
});

test("the browser's back is the game's back key", async () => {
  await game.tap("Play");
  await game.waitForScene("Category");
  await game.page.goBack();
  await game.waitForScene("Home");
});

test("a tap on a cell colours it", async () => {
  let d = await openFirstPicture();
  assert.equal(d.totalColorPixels, 0);
  const colour = d.currentIndex;
  const cells = await game.cellsOfColour(0, 0, d.palette[colour]);
  assert.equal(cells.length, d.remaining[colour], "the picture's cells of the selected colour");
  const [x, y] = cells[Math.floor(cells.length / 2)];
  const at = await game.cellPoint(d, x, y);
  await game.page.touchscreen.tap(at.x, at.y);
  d = await game.until((s) => s.totalColorPixels > 0, "the tapped cell to be coloured").catch(() => game.dump());
  assert.equal(d.totalColorPixels, 1, "one cell coloured");
  assert.equal(d.remaining[colour], cells.length - 1);
});

test("two fingers spreading apart zoom in", async () => {
  const before = (await game.dump()).orthographicSize;
  const c = await game.toPage(390, 844);
  const spread = [];
  for (let k = 0; k <= 10; ++k) spread.push(40 + k * 12);
  await game.touch("touchStart", [{x: c.x - spread[0], y: c.y}, {x: c.x + spread[0], y: c.y}]);
  for (const s of spread) {
    await game.touch("touchMove", [{x: c.x - s, y: c.y}, {x: c.x + s, y: c.y}]);
    await game.page.waitForTimeout(20);
  }
  await game.touch("touchEnd", []);
  await game.page.waitForTimeout(300);
  const zoomed = (await game.dump()).orthographicSize;
  assert.ok(zoomed < before * 0.8, `the view shows fewer cells: ${before} -> ${zoomed}`);
});

test("dragging the picture: frame times", async () => {
  const c = await game.toPage(390, 844);
  await game.frameTimes(); // from here on
  const started = Date.now();
  await game.touch("touchStart", [{x: c.x, y: c.y}]);
  for (let k = 1; k <= 60; ++k) {
    await game.touch("touchMove", [{x: c.x + 2 * k, y: c.y + 3 * k}]);
    await game.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  }
  await game.touch("touchEnd", []);
  const t = await game.frameTimes();
  figures.drag = {...t, frameIntervalMs: (Date.now() - started) / Math.max(1, t.frames)};
  console.log(`while dragging: ${t.frames} frames, work ${t.meanMs.toFixed(2)} ms a frame on average, ` +
              `longest ${t.longestMs.toFixed(2)} ms`);
  assert.ok(t.frames >= 30, "the game kept drawing frames while dragged");
});

test("the progress survives a reload", async () => {
  await game.tap("back");
  await game.waitForScene("Gallery");
  await game.shot("web_gallery.png");
  await game.page.reload();
  await game.firstFrame();
  const d = await openFirstPicture();
  assert.equal(d.totalColorPixels, 1, "the coloured cell is back after a reload");
});

test("the progress survives a browser restart", async () => {
  // Colour more of it, for the picture of a coloured picture: two whole colours with the
  // bucket (finishing a colour selects the next).
  for (let k = 0; k < 2; ++k) {
    await game.tap("paintbucket");
    await game.page.waitForTimeout(1500);
  }
  const coloured = (await game.dump()).totalColorPixels;
  assert.ok(coloured > 1, "the bucket coloured whole colours");
  await game.shot("web_coloured.png");
  await game.tap("back");
  await game.waitForScene("Gallery");
  await context.close();
  context = await launch(profile);
  game = await Game.open(context, url);
  const d = await openFirstPicture();
  assert.equal(d.totalColorPixels, coloured, "the colouring is back after the browser restarted");
});

test("where the browser shares no files, the game's own sheet copies the invitation", async () => {
  // Headless Chromium has no file sharing: the game's sheet opens, and its copy reaches the
  // browser's clipboard.
  await context.grantPermissions(["clipboard-read", "clipboard-write"], {origin: url});
  await game.tap("share");
  await game.page.waitForTimeout(700);
  await game.shot("web_share_sheet.png");
  await game.tap("copyTextAndLink");
  await game.page.waitForTimeout(300);
  const copied = await game.page.evaluate(() => navigator.clipboard.readText());
  assert.match(copied, /Explore and release your Inner artist/);
});

test("once loaded, the game starts offline", async () => {
  await game.page.evaluate(() => navigator.serviceWorker.ready);
  await stopServer();
  try {
    await game.page.reload();
    await game.firstFrame();
    await game.waitForScene("Home");
  } finally {
    await startServer();
  }
});

test("without WebGL the game still draws, and the page says why it is slower", async () => {
  const other = tempProfile();
  const plain = await launch(other, ["--disable-3d-apis"]);
  try {
    const g = await Game.open(plain, url);
    await g.waitForScene("Home");
    const note = await g.page.locator("#note").textContent();
    assert.match(note, /WebGL/);
    const colours = sampledColours(await g.page.screenshot());
    assert.ok(colours > 20, `drawn without WebGL: ${colours} colours`);
  } finally {
    await plain.close();
    fs.rmSync(other, {recursive: true, force: true});
  }
});
