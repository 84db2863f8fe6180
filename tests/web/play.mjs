// The web build in Debian's headless chromium, as a phone (412 x 915, touch) and as a desktop window
// (1280 x 720): the page loads without console errors, level 1 is played to the end by touch,
// and after a reload the save still holds it solved; a hint searched on the frames keeps the page
// drawing, and so does the reference search of levels dropped on the page. Screenshots of every step
// go to OUT_DIR.
//
//   node tests/web/play.mjs WEB_DIR DESKTOP_BUILD_DIR OUT_DIR
import {execFileSync} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";
import {serve} from "../../web/serve.mjs";

const [webDir, desktopDir, outDir] = process.argv.slice(2);
if (!webDir || !desktopDir || !outDir) {
  console.error("usage: play.mjs WEB_DIR DESKTOP_BUILD_DIR OUT_DIR");
  process.exit(2);
}
fs.rmSync(outDir, {recursive: true, force: true});
fs.mkdirSync(outDir, {recursive: true});
const tools = path.join(desktopDir, "cratewise-tools");
const chromium = process.env.CHROMIUM || "/usr/bin/chromium";

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
let failures = 0;
let passes = 0;
function check(ok, what) {
  console.log(`web: ${ok ? "ok" : "FAILED"}: ${what}`);
  if (ok) passes++;
  else failures++;
  return ok;
}

// Level 1's reference solution, as the pack text gives it after its author line.
function levelOneSolution() {
  const lines = fs.readFileSync(path.join(desktopDir, "data", "Entrance.txt"), "utf8").split(/\r?\n/);
  const start = lines.indexOf("Level 1");
  for (let i = start, author = false; i >= 0 && i < lines.length; i++) {
    if (lines[i].startsWith("Author")) author = true;
    else if (author && lines[i].trim()) return lines[i].trim();
  }
  throw new Error("no solution for level 1 in Entrance.txt");
}

// Mean colour of a square of a screenshot, through ImageMagick.
function meanColour(file, x, y, size) {
  const out = execFileSync("convert", [file, "-crop", `${size}x${size}+${x - size / 2}+${y - size / 2}`, "+repage",
    "-resize", "1x1!", "-format", "%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]", "info:"]).toString();
  return out.trim().split(" ").map(Number);
}
const isGold = ([r, g, b]) => r > 150 && g > 110 && r > b + 60 && g > b + 30;
const isGreen = ([r, g, b]) => g > r + 30 && g > b + 10;
const isCream = ([r, g, b]) => r > 200 && g > 190 && r > b + 15;

// Level 1's best steps and stars in a game.data record, read by the desktop tools.
function levelOneRecord(bytes) {
  const file = path.join(outDir, "game.data");
  fs.writeFileSync(file, bytes);
  const shown = execFileSync(tools, ["progress", "show", file]).toString();
  const steps = /"levelBestSteps2":\[(-?\d+),/.exec(shown);
  const stars = /"levelStars2":\[(-?\d+),/.exec(shown);
  return steps && stars ? {steps: Number(steps[1]), stars: Number(stars[1])} : null;
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))] : NaN;
}

// The two screens. Widgets are touched by name where the game draws them (the page asks the game);
// the worker goes by the on-screen pad: a swipe on the field only reports its direction, and a drag
// moves a box along a path the game plans itself.
const kProfiles = [
  {name: "phone", width: 412, height: 915, mobile: true},
  {name: "desktop", width: 1280, height: 720, mobile: false},
];
const kPad = {u: "PadUp", d: "PadDown", l: "PadLeft", r: "PadRight"};

// The page position of a point of a named widget, at fractions (fx, fy) of it from its top left.
async function widgetPoint(page, name, fx = 0.5, fy = 0.5) {
  const rect = await page.evaluate((n) => Module.ccall("cw_widget_rect", "string", ["string"], [n]), name);
  if (!rect) throw new Error(`no widget "${name}" is shown`);
  const [x, y, w, h] = rect.split(" ").map(Number);
  const view = page.viewport();
  return [Math.round((x + w * fx) * view.width), Math.round((y + h * fy) * view.height)];
}

async function gamePage(browser, profile, errors) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
  });
  page.on("pageerror", (e) => errors.push(String(e.stack || e)));
  await page.setViewport({width: profile.width, height: profile.height, isMobile: profile.mobile, hasTouch: true,
                          deviceScaleFactor: 1});
  return {context, page};
}

async function firstFrame(page) {
  await page.waitForFunction(() => window.Module && Module.firstFrameMs, {timeout: 60000});
  return page.evaluate(() => Module.firstFrameMs);
}

// The bytes of the first file called `name` in the page's per-user folder (null when there is none).
async function savedFile(page, name) {
  const data = await page.evaluate((wanted) => {
    const find = (dir) => {
      for (const entry of FS.readdir(dir)) {
        if (entry === "." || entry === "..") continue;
        const p = dir + "/" + entry;
        if (FS.isDir(FS.stat(p).mode)) {
          const found = find(p);
          if (found) return found;
        } else if (entry === wanted) {
          return p;
        }
      }
      return null;
    };
    const file = find("/libsdl");
    return file ? Array.from(FS.readFile(file)) : null;
  }, name);
  return data ? Buffer.from(data) : null;
}

// The save file's bytes (null when there is none yet).
const saveBytes = (page) => savedFile(page, "game.data");

// The page's own animation frames, stamped from now on, and the game's work per frame.
async function startFrameStamps(page) {
  await page.evaluate(() => {
    window.cwStamps = [];
    const stamp = (t) => {
      if (!window.cwStamps) return;
      window.cwStamps.push(t);
      requestAnimationFrame(stamp);
    };
    requestAnimationFrame(stamp);
    Module.frameTimes = [];
  });
}

// The stamps since `startFrameStamps`, the gaps between them and the game's work per frame.
async function stopFrameStamps(page) {
  const {stamps, work} = await page.evaluate(() => {
    const out = {stamps: window.cwStamps, work: Module.frameTimes.slice()};
    window.cwStamps = null;
    return out;
  });
  return {stamps, work, gaps: stamps.slice(1).map((t, i) => t - stamps[i])};
}

async function tap(page, name, settle = 1200) {
  const [x, y] = await widgetPoint(page, name);
  await page.touchscreen.tap(x, y);
  await sleep(settle);
}

// One press of a pad button by a finger, held over a few frames as a person's tap is.
async function press(page, name) {
  const [x, y] = await widgetPoint(page, name);
  await page.touchscreen.touchStart(x, y);
  await sleep(40);
  await page.touchscreen.touchEnd();
}

async function waitStill(page, ms = 15000) {
  await page.waitForFunction(() => Module.still === true, {timeout: ms, polling: 50});
}

async function playProfile(browser, profile, url, solution) {
  const errors = [];
  const shot = (page, name) => page.screenshot({path: path.join(outDir, `${profile.name}-${name}.png`)});
  const {context, page} = await gamePage(browser, profile, errors);
  const played = [];
  page.on("console", (m) => played.push(m.text()));
  await page.goto(url + "?lang=en&seed=1");
  const firstMs = await firstFrame(page);
  console.log(`web: ${profile.name}: first frame ${firstMs.toFixed(0)} ms after the page's start`);
  await sleep(1500);
  await shot(page, "1-title");
  await tap(page, "StartButton");
  await shot(page, "2-packs");
  await tap(page, "Pack1Card");
  await shot(page, "3-levels");
  // A square of level 1's tile beside its number: green while unsolved, gold once solved.
  const tileBackground = await widgetPoint(page, "Level (1)", 0.88, 0.85);
  const before = meanColour(path.join(outDir, `${profile.name}-3-levels.png`), ...tileBackground, 16);
  check(isGreen(before), `${profile.name}: level 1's tile is unsolved (green) at first (${before})`);
  await tap(page, "Level (1)", 0);
  for (let t = 0; !played.some((l) => l.startsWith("Player Position:")) && t < 300; t++) await sleep(100);
  check(played.some((l) => l.startsWith("Player Position:")), `${profile.name}: level 1 opens`);
  await sleep(1000);
  await waitStill(page);
  await shot(page, "4-play");

  // One pad press per move; the next waits until the screen is still again.
  await page.evaluate(() => (Module.frameTimes = []));
  const started = Date.now();
  for (const letter of solution) {
    await press(page, kPad[letter.toLowerCase()]);
    await sleep(100);
    await waitStill(page);
  }
  const frameTimes = await page.evaluate(() => Module.frameTimes.slice());
  console.log(`web: ${profile.name}: ${solution.length} moves in ${((Date.now() - started) / 1000).toFixed(1)} s; ` +
              `play frames: ${frameTimes.length}, work per frame mean ${
                (frameTimes.reduce((a, b) => a + b, 0) / frameTimes.length).toFixed(2)} ms, 95th percentile ${
                percentile(frameTimes, 0.95).toFixed(2)} ms`);
  await sleep(1500);
  await shot(page, "5-completed");
  const saved = await saveBytes(page);
  const record = saved && levelOneRecord(saved);
  check(record && record.steps === solution.length && record.stars === 3,
        `${profile.name}: game.data holds level 1 solved in ${solution.length} steps with 3 stars (${
          JSON.stringify(record)})`);
  // IndexedDB holds it once the page's copy is done.
  await page.waitForFunction(() => !Module.cwSyncing, {timeout: 10000});

  await page.reload();
  await firstFrame(page);
  const reread = await saveBytes(page);
  check(reread && saved && reread.equals(saved), `${profile.name}: after a reload game.data is the same, byte for byte`);
  await sleep(1500);
  await tap(page, "StartButton");
  await tap(page, "Pack1Card");
  await shot(page, "6-levels-after-reload");
  const after = meanColour(path.join(outDir, `${profile.name}-6-levels-after-reload.png`), ...tileBackground, 16);
  check(isGold(after), `${profile.name}: after the reload level 1's tile shows solved (gold) (${after})`);
  // Turned (or a resized window): the drawing follows the new size.
  await page.setViewport({width: profile.height, height: profile.width, isMobile: profile.mobile, hasTouch: true,
                          deviceScaleFactor: 1});
  await sleep(1500);
  await shot(page, "8-turned");
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(canvas[0] === profile.height && canvas[1] === profile.width,
        `${profile.name}: turned to ${profile.height} x ${profile.width}, the game draws ${canvas.join(" x ")}`);
  check(errors.length === 0, `${profile.name}: no console errors${errors.length ? ":\n  " + errors.join("\n  ") : ""}`);
  await context.close();
}

// A hint on the first Medium level, whose search takes the shortest search's whole share and then the
// greedy one: it runs in slices on the frames, so the browser's animation frames keep coming every
// few milliseconds meanwhile, no frame of the game's takes long, and the arrow arrives.
async function playHint(browser, profile, url) {
  const errors = [];
  const {context, page} = await gamePage(browser, profile, errors);
  const logged = [];
  page.on("console", (m) => logged.push(m.text()));
  await page.goto(url + "?lang=en&seed=1");
  await firstFrame(page);
  await sleep(1500);
  await tap(page, "StartButton");
  await tap(page, "Pack3Card");
  await tap(page, "Level (1)", 0);
  for (let t = 0; !logged.some((l) => l.startsWith("Player Position:")) && t < 300; t++) await sleep(100);
  await sleep(1000);
  await waitStill(page);
  await tap(page, "ButtonHint");
  // The page's own animation frames, stamped, from the yes to the arrow.
  await startFrameStamps(page);
  const asked = Date.now();
  await tap(page, "ButtonOk", 0);
  const shown = () => logged.find((l) => l.startsWith("Hint after"));
  for (let t = 0; !shown() && t < 400; t++) await sleep(50);
  const waited = (Date.now() - asked) / 1000;
  const {stamps, work, gaps} = await stopFrameStamps(page);
  const longestGap = Math.max(...gaps);
  const longestWork = Math.max(...work);
  console.log(`web: ${profile.name}: hint in ${waited.toFixed(2)} s (${shown() || "none"}); ${stamps.length} animation ` +
              `frames meanwhile, longest gap ${longestGap.toFixed(1)} ms; game frames ${work.length}, longest ${
                longestWork.toFixed(1)} ms, mean ${(work.reduce((a, b) => a + b, 0) / work.length).toFixed(1)} ms`);
  check(!!shown(), `${profile.name}: the hint arrow arrives`);
  // A gap of a few missed animation frames is the headless browser's own; the search whole in one frame
  // held the page for a third of a second.
  check(stamps.length > 10 && longestGap < 100,
        `${profile.name}: the page kept drawing while the hint searched (${stamps.length} frames, longest gap ${
          longestGap.toFixed(1)} ms)`);
  check(longestWork < 50, `${profile.name}: no game frame over 50 ms while the hint searched (${longestWork.toFixed(1)} ms)`);
  await sleep(500);
  await page.screenshot({path: path.join(outDir, `${profile.name}-7-hint.png`)});
  check(errors.length === 0, `${profile.name} hint: no console errors${errors.length ? ":\n  " + errors.join("\n  ") : ""}`);
  await context.close();
}

// Levels of a pack text as the player's own collection: each map with a title line after it.
function ownCollection(pack, numbers) {
  const lines = fs.readFileSync(path.join(desktopDir, "data", `${pack}.txt`), "utf8").split(/\r?\n/);
  let text = `Collection: Two of ${pack}\n`;
  for (const n of numbers) {
    const start = lines.indexOf(`Level ${n}`) + 2;  // past the number and the title
    let end = start;
    while (end < lines.length && lines[end].trim()) end++;
    text += lines.slice(start, end).join("\n") + `\nTitle: ${pack} ${n}\n\n`;
  }
  return text;
}

// Two levels dropped on the page go to "My levels", and their references are searched on the frames
// (no threads here): the page keeps drawing, no game frame takes long, and "references.txt" gets both.
async function ownLevelReferences(browser, url) {
  const profile = kProfiles[0];
  const errors = [];
  const {context, page} = await gamePage(browser, profile, errors);
  await page.goto(url + "?lang=en&seed=1");
  await firstFrame(page);
  await sleep(1500);
  await startFrameStamps(page);
  const dropped = Date.now();
  await page.evaluate((text) => Module.dropFile("two-levels.txt", new TextEncoder().encode(text)),
                      ownCollection("Medium", [302, 305]));
  const references = async () => ((await savedFile(page, "references.txt")) || "").toString();
  let kept = "";
  for (let t = 0; t < 600 && kept.trim().split("\n").filter((l) => l).length < 2; t++) {
    await sleep(100);
    kept = await references();
  }
  const waited = (Date.now() - dropped) / 1000;
  const {stamps, work, gaps} = await stopFrameStamps(page);
  // The first frames read the file, keep the collection and build the "My levels" page.
  const searching = work.slice(3);
  const longestGap = Math.max(...gaps.slice(3)), longestWork = Math.max(...searching);
  console.log(`web: own levels: both references in ${waited.toFixed(1)} s; ${stamps.length} animation frames ` +
              `meanwhile, longest gap ${longestGap.toFixed(1)} ms; the import's frame ${work[0].toFixed(1)} ms; searching frames ${
                searching.length}, longest ${longestWork.toFixed(1)} ms, mean ${
                (searching.reduce((a, b) => a + b, 0) / searching.length).toFixed(1)} ms`);
  const solved = kept.split("\n").filter((l) => /^[12] [udlrUDLR]+$/.test(l));
  check(solved.length === 2, `own levels: references.txt holds both solutions (${JSON.stringify(kept)})`);
  check(stamps.length > 10 && longestGap < 100,
        `own levels: the page kept drawing while the references were searched (longest gap ${longestGap.toFixed(1)} ms)`);
  check(longestWork < 50, `own levels: no game frame over 50 ms meanwhile (${longestWork.toFixed(1)} ms)`);
  await page.screenshot({path: path.join(outDir, "phone-9-my-levels.png")});
  check(errors.length === 0, `own levels: no console errors${errors.length ? ":\n  " + errors.join("\n  ") : ""}`);
  await context.close();
}

// The line puzzle's first board (5 x 5) on the phone, every pair joined by a finger's drag from cell to
// cell: A round the right and bottom edges, B, C and D through the middle.
async function playLinePuzzle(browser, url) {
  const profile = kProfiles[0];
  const errors = [];
  const {context, page} = await gamePage(browser, profile, errors);
  await page.goto(url + "?lang=en&seed=1&scene=LinePlayer");
  await firstFrame(page);
  await sleep(1000);
  const file = (name) => path.join(outDir, `line-${name}.png`);
  await page.screenshot({path: file("1-board")});
  const xs = [41, 123, 206, 288, 370];
  const ys = [293, 375, 457, 539, 621];
  const lines = [
    [[0, 1], [0, 2], [1, 2]],
    [[0, 3], [0, 4], [1, 4], [2, 4], [3, 4], [4, 4], [4, 3], [4, 2], [4, 1], [4, 0], [3, 0], [2, 0]],
    [[0, 0], [1, 0], [1, 1], [2, 1], [3, 1], [3, 2], [3, 3]],
    [[1, 3], [2, 3], [2, 2]],
  ];
  for (const line of lines) {
    const [[r0, c0], ...rest] = line;
    await page.touchscreen.touchStart(xs[c0], ys[r0]);
    await sleep(60);
    await page.touchscreen.touchMove(xs[c0] + 3, ys[r0] + 2);  // the press step comes with the first move
    await sleep(60);
    for (const [r, c] of rest) {
      await page.touchscreen.touchMove(xs[c], ys[r]);
      await sleep(60);
    }
    await page.touchscreen.touchEnd();
    await sleep(300);
  }
  await sleep(1500);
  await page.screenshot({path: file("2-solved")});
  const panel = meanColour(file("2-solved"), 206, 470, 12);
  check(isCream(panel), `line puzzle: the first board is solved by touch (the solved panel shows: ${panel})`);
  check(errors.length === 0, `line puzzle: no console errors${errors.length ? ":\n  " + errors.join("\n  ") : ""}`);
  await context.close();
}

function downloadSizes() {
  let total = 0;
  const parts = [];
  for (const name of ["index.html", "cratewise-page.js", "cratewise.js", "cratewise.wasm", "cratewise.data"]) {
    const bytes = fs.readFileSync(path.join(webDir, name));
    const packed = zlib.gzipSync(bytes, {level: 9}).length;
    total += packed;
    parts.push(`${name} ${(bytes.length / 1e6).toFixed(2)} MB (${(packed / 1e6).toFixed(2)} MB gzip)`);
  }
  console.log(`web: download ${(total / 1e6).toFixed(2)} MB with gzip: ${parts.join(", ")}`);
}

const solution = levelOneSolution();
downloadSizes();
const {server, url} = await serve(webDir);
const profileDir = fs.mkdtempSync(path.join(os.tmpdir(), "cratewise-chromium-"));
const args = ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
              "--disable-component-update", "--disable-sync", `--user-data-dir=${profileDir}`];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({executablePath: chromium, headless: true, args, protocolTimeout: 120000});
try {
  for (const profile of kProfiles) {
    try {
      await playProfile(browser, profile, url, solution);
    } catch (e) {
      check(false, `${profile.name}: ${e.message}`);
    }
    try {
      await playHint(browser, profile, url);
    } catch (e) {
      check(false, `${profile.name} hint: ${e.message}`);
    }
  }
  try {
    await playLinePuzzle(browser, url);
  } catch (e) {
    check(false, `line puzzle: ${e.message}`);
  }
  try {
    await ownLevelReferences(browser, url);
  } catch (e) {
    check(false, `own levels: ${e.message}`);
  }
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profileDir, {recursive: true, force: true});
}
console.log(`web: screenshots in ${outDir}`);
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
