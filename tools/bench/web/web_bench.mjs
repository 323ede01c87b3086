// The browser edition's benchmark, in headless Chromium: the time from
// navigation to the intro's first frame against a page that shows one picture
// of the intro's size, the bytes a server sends for the whole game, and the
// CPU the browser spends while the game idles on its start screen.
//
//   node tools/bench/web/web_bench.mjs SITE_DIR NPM_DIR [--out docs/PERFORMANCE.md] [--runs N]
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, statSync, writeFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir, cpus } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { serve } from "../../../web/serve.mjs";

const [site, npmDir] = process.argv.slice(2, 4).map((p) => resolve(p));
const rest = process.argv.slice(4);
const option = (name, fallback) => { const i = rest.indexOf(name); return i >= 0 ? rest[i + 1] : fallback; };
const out = option("--out", null);
const runs = Number(option("--runs", 9));
const idleSeconds = Number(option("--idle-seconds", 10));
const here = dirname(fileURLToPath(import.meta.url));
const puppeteer = createRequire(join(npmDir, "package.json"))("puppeteer-core");

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The whole game as a server sends it: every file the service worker keeps, gzip-compressed.
function wireBytes() {
  let raw = 0, sent = 0;
  const walk = (dir) => {
    for (const name of readdirSync(dir)) {
      const path = join(dir, name);
      if (statSync(path).isDirectory()) { walk(path); continue; }
      const bytes = readFileSync(path);
      raw += bytes.length;
      sent += gzipSync(bytes, { level: 9 }).length;
    }
  };
  walk(site);
  return { raw, sent };
}

// CPU seconds of every process of the browser, from /proc.
function browserCpu(rootPid) {
  const ticks = Number(process.env.CLK_TCK || 100);
  const children = new Map();
  for (const pid of readdirSync("/proc").filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      children.set(Number(pid), { ppid: Number(fields[1]), cpu: (Number(fields[11]) + Number(fields[12])) / ticks });
    } catch { /* gone */ }
  }
  let total = 0;
  const visit = (pid) => {
    total += children.get(pid)?.cpu || 0;
    for (const [child, p] of children) if (p.ppid === pid) visit(child);
  };
  visit(rootPid);
  return total;
}

const referenceDir = mkdtempSync(join(tmpdir(), "qx-reference-"));
copyFileSync(join(here, "reference.html"), join(referenceDir, "index.html"));
mkdirSync(join(referenceDir, "pictures"));
copyFileSync(join(site, "pictures/intro_background.bmp"), join(referenceDir, "pictures/intro_background.bmp"));

const game = await serve(site);
const reference = await serve(referenceDir);
const launch = () => puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true,
                                        args: ["--no-sandbox", "--disable-gpu", "--mute-audio"] });
let browser = await launch();

// A visit in a fresh context (nothing cached). The game is started with
// "Spielen": `press` says when — "early", as soon as the button can be
// pressed, asked for from the moment the page is navigated to (not only once
// it has loaded all it asks for); "paced", a second after the page has loaded,
// as a player who reads the page first. The page notes, in its own clock,
// when the press reached it.
async function visit(url, press) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1000, height: 760 });
  await page.evaluateOnNewDocument(() => {
    addEventListener("click", (e) => {
      if (e.target.id === "play" && !performance.getEntriesByName("bench-pressed").length) performance.mark("bench-pressed");
    }, true);
  });
  if (press === "early") {
    const loaded = page.goto(url, { waitUntil: "load" });
    await pressPlay(page, url);
    await loaded;
  } else {
    await page.goto(url, { waitUntil: "load" });
    if (press === "paced") {
      await sleep(1000);
      await pressPlay(page, url);
    }
  }
  return { context, page };
}

// A real click in the middle of "Spielen" once it is on the screen (the page
// has painted) and enabled. Where the button is and whether it can be pressed
// is asked in the page's own world, over and over while the page arrives: the
// driver's query helpers would first have to be injected into every fresh
// page, which costs the press more than the page itself takes to load.
async function pressPlay(page, url) {
  for (;;) {
    const at = await page.evaluate((u) => {
      const play = location.href === u && performance.getEntriesByName("first-contentful-paint").length > 0 &&
                   document.getElementById("play");
      if (!play || play.disabled || play.offsetParent === null) return null;
      const r = play.getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    }, url).catch(() => null);  // the page that was there before has gone
    if (at) return page.mouse.click(at.x, at.y);
    await sleep(2);
  }
}

// Navigation to the first frame, and the steps on the way there.
async function firstFrame(url, press) {
  const { context, page } = await visit(url, press);
  await page.waitForFunction(() => performance.getEntriesByName("qx-first-frame").length > 0, { timeout: 30000 });
  const steps = await page.evaluate(() => {
    const at = (name) => performance.getEntriesByName(name)[0]?.startTime;
    const end = (file) => performance.getEntriesByType("resource").find((e) => e.name.endsWith(file))?.responseEnd;
    return { frame: at("qx-first-frame"), paint: at("first-contentful-paint"), wasm: end("/qxnurvo.wasm"),
             program: at("qx-program-in"), pressed: at("bench-pressed") };
  });
  await context.close();
  return steps;
}

const gameUrl = `http://127.0.0.1:${game.address().port}/`;
const referenceUrl = `http://127.0.0.1:${reference.address().port}/`;
await firstFrame(gameUrl, "early");  // warms the disk cache of the files, not the browser's
await firstFrame(referenceUrl, null);
const gameSteps = [], pacedSteps = [], referenceTimes = [];
for (let i = 0; i < runs; ++i) {
  gameSteps.push(await firstFrame(gameUrl, "early"));
  referenceTimes.push((await firstFrame(referenceUrl, null)).frame);
  pacedSteps.push(await firstFrame(gameUrl, "paced"));
}
const gameTimes = gameSteps.map((s) => s.frame);

// How long a WAV file plays: its data over its bytes per second.
function wavSeconds(path) {
  const bytes = readFileSync(path);
  let byteRate = 0;
  for (let at = 12; at + 8 <= bytes.length; at += 8 + bytes.readUInt32LE(at + 4) + (bytes.readUInt32LE(at + 4) & 1)) {
    const id = bytes.toString("latin1", at, at + 4);
    if (id === "fmt ") byteRate = bytes.readUInt32LE(at + 16);
    if (id === "data") return bytes.readUInt32LE(at + 4) / byteRate;
  }
  throw new Error(`${path}: no sound data`);
}
const introSoundMs = 1000 * wavSeconds(join(site, "sounds/intro.wav"));

// CPU of the whole browser over a stretch of wall time, as a share of one core.
async function cpuShare(ms) {
  const pid = browser.process().pid;
  const cpu0 = browserCpu(pid), t0 = performance.now();
  await sleep(ms);
  return (browserCpu(pid) - cpu0) / ((performance.now() - t0) / 1000);
}

// Idle: the game's start screen after "Los geht´s", against the reference
// page. The intro's sound, started by "Spielen", may still play when the
// screen is reached; the browser's work for it is measured on its own, and
// the idle screen from a second after it has ended.
async function idle(url, toStartScreen) {
  const { context, page } = await visit(url, toStartScreen ? "early" : null);
  const started = performance.now();
  let playing = null;
  if (toStartScreen) {
    const los = await page.waitForSelector('.window[data-form="Start"] [data-name="Image2"]', { visible: true, timeout: 20000 });
    const box = await los.boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await page.waitForSelector('.window[data-form="QXNurvo"]');
    await sleep(1000);
    const left = started + introSoundMs - performance.now();
    if (left > 1000) playing = { share: await cpuShare(left), seconds: left / 1000 };
    await sleep(Math.max(0, started + introSoundMs - performance.now()));
  }
  await sleep(1000);
  const share = await cpuShare(idleSeconds * 1000);
  await context.close();
  return { share, playing };
}
// Each idle page in a browser of its own, so that the clean-up after the
// visits before it does not fall into the measured time.
await browser.close();
browser = await launch();
const { share: idleGame, playing } = await idle(gameUrl, true);
await browser.close();
browser = await launch();
const { share: idleReference } = await idle(referenceUrl, false);
await browser.close();
game.close();
reference.close();
rmSync(referenceDir, { recursive: true });

const { raw, sent } = wireBytes();
const gameMs = median(gameTimes), referenceMs = median(referenceTimes);
const shownTimes = pacedSteps.map((s) => s.paint);
const startTimes = pacedSteps.map((s) => s.frame - s.pressed);
const waitTimes = pacedSteps.map((s) => s.paint + s.frame - s.pressed);
const shownMs = median(shownTimes), startMs = median(startTimes), waitMs = median(waitTimes);
const range = (xs) => `${Math.min(...xs).toFixed(0)}–${Math.max(...xs).toFixed(0)}`;
const versus = (ms, xs) => `${ms.toFixed(0)} ms (${range(xs)}); ${(ms / referenceMs).toFixed(2)} ×`;
const rows = [
  ["Navigation to the intro's first frame, \"Spielen\" pressed as soon as it can be", versus(gameMs, gameTimes),
   `one picture of the intro's size: ${referenceMs.toFixed(0)} ms (${range(referenceTimes)})`, "≤ 2 × the reference",
   gameMs <= 2 * referenceMs],
  ["Navigation to \"Spielen\" on the screen (first contentful paint)", versus(shownMs, shownTimes), "as above", "–", null],
  ["\"Spielen\" pressed at a player's pace (a second after the page has loaded) to the intro's first frame",
   `${startMs.toFixed(0)} ms (${range(startTimes)})`, "–", "–", null],
  ["What the page keeps a player waiting: \"Spielen\" on the screen, then from the press to the intro's first frame " +
   "(the two rows above, added up visit by visit)", versus(waitMs, waitTimes), "as above", "≤ 2 × the reference",
   waitMs <= 2 * referenceMs],
  ["The whole game on the wire, gzip-compressed", `${(sent / 1024).toFixed(0)} KiB (${(raw / 1024).toFixed(0)} KiB uncompressed)`,
   "–", "≤ 2 MB", sent <= 2e6],
  ["Idle CPU on the game's start screen, every process of the browser",
   `${(100 * idleGame).toFixed(2)} % of a core`, `the reference page: ${(100 * idleReference).toFixed(2)} %`,
   "≤ 1 % of a core", idleGame <= 0.01],
];
const steps = (key) => `${median(gameSteps.map((s) => s[key])).toFixed(0)} ms`;
const notes = [
  `On the way to the first frame with the early press (medians): "Spielen" is on the screen at ${steps("paint")},` +
  ` the WebAssembly module has arrived at ${steps("wasm")}, the press on "Spielen" reaches the page at` +
  ` ${steps("pressed")}, the program has started (compiled, its forms registered) at ${steps("program")};` +
  " a press that comes before the program waits for it. The page's script and the program run in the frame after" +
  " the launch page is first painted.",
  "The intro's first frame is the moment its form stands with every picture decoded and the faces of its words" +
  " and title in, in the frame after that; the reference's, the frame after its picture is decoded.",
  playing === null ? "The intro's sound had ended when the start screen was reached." :
    `While the intro's sound (${(introSoundMs / 1000).toFixed(1)} s from "Spielen") still plays on the start screen,` +
    ` the browser spends ${(100 * playing.share).toFixed(2)} % of a core (over its last ${playing.seconds.toFixed(1)} s);` +
    " the idle figure is taken a second after it has ended.",
];
const table = ["| measure | the browser edition | reference, same run | target | result |", "|---|---|---|---|---|",
  ...rows.map(([m, g, r, t, ok]) => `| ${m} | ${g} | ${r} | ${t} | ${ok === null ? "–" : ok ? "met" : "not met"} |`)].join("\n");
const section = `## The browser edition

Measured on ${new Date().toISOString().slice(0, 10)}: ${cpus()[0].model}, ${cpus().length} cores, Debian's Chromium headless,
the site of the \`web\` preset served from this machine by \`web/serve.mjs\` (gzip). Times are the median of ${runs} runs
in fresh browser contexts, lowest and highest in brackets; idle CPU is the CPU time of all the processes of a browser
started for the page alone, over ${idleSeconds} s of wall time, a second after the screen was reached and the intro's
sound has ended. "Spielen" is pressed with a real click: early, as soon as the page has painted and the button is
enabled (the driver asks the page over and over from the moment it navigates there), and in visits of their own a
second after the page has loaded, as a player who reads the page first. The time between the page showing "Spielen"
and the player pressing it is the player's, not the page's: the fourth row leaves it out.

${table}

${notes.join("\n")}
`;
console.log(section);
if (out) {
  let text = readFileSync(out, "utf8");
  const at = text.indexOf("## The browser edition");
  if (at >= 0) {
    const next = text.indexOf("\n## ", at + 1);
    text = text.slice(0, at) + section + (next >= 0 ? text.slice(next + 1) : "");
  } else {
    text = text.trimEnd() + "\n\n" + section;
  }
  writeFileSync(out, text);
}
