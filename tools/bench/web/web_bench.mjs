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

// A visit in a fresh context (nothing cached); the game is started with
// "Spielen" as soon as the button can be pressed, not only once the page has
// loaded all it asks for. The page notes, in its own clock, when the press
// reached it.
async function visit(url, start) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1000, height: 760 });
  await page.evaluateOnNewDocument(() => {
    addEventListener("click", (e) => {
      if (e.target.id === "play" && !performance.getEntriesByName("bench-pressed").length) performance.mark("bench-pressed");
    }, true);
  });
  await page.goto(url, { waitUntil: start ? "domcontentloaded" : "load" });
  if (start) await pressPlay(page);
  return { context, page };
}

// A real click in the middle of "Spielen" once it is enabled. Where the button
// is and whether it is enabled is asked in the page's own world: the driver's
// query helpers would first have to be injected into every fresh page, which
// costs the press more than the page itself takes to load.
async function pressPlay(page) {
  for (;;) {
    const at = await page.evaluate(() => {
      const play = document.getElementById("play");
      if (!play || play.disabled || play.offsetParent === null) return null;
      const r = play.getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    });
    if (at) return page.mouse.click(at.x, at.y);
    await sleep(5);
  }
}

// Navigation to the first frame, and the steps on the way there.
async function firstFrame(url, start) {
  const { context, page } = await visit(url, start);
  await page.waitForFunction(() => performance.getEntriesByName("qx-first-frame").length > 0, { timeout: 30000 });
  const steps = await page.evaluate(() => {
    const at = (name) => performance.getEntriesByName(name)[0]?.startTime;
    const end = (file) => performance.getEntriesByType("resource").find((e) => e.name.endsWith(file))?.responseEnd;
    return { frame: at("qx-first-frame"), dom: performance.getEntriesByType("navigation")[0].domContentLoadedEventEnd,
             wasm: end("/qxnurvo.wasm"), pressed: at("bench-pressed") };
  });
  await context.close();
  return steps;
}

const gameUrl = `http://127.0.0.1:${game.address().port}/`;
const referenceUrl = `http://127.0.0.1:${reference.address().port}/`;
await firstFrame(gameUrl, true);  // warms the disk cache of the files, not the browser's
await firstFrame(referenceUrl, false);
const gameSteps = [], referenceTimes = [];
for (let i = 0; i < runs; ++i) {
  gameSteps.push(await firstFrame(gameUrl, true));
  referenceTimes.push((await firstFrame(referenceUrl, false)).frame);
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
  const { context, page } = await visit(url, toStartScreen);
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
const range = (xs) => `${Math.min(...xs).toFixed(0)}–${Math.max(...xs).toFixed(0)}`;
const rows = [
  ["Navigation to the intro's first frame (\"Spielen\" pressed as soon as it can be)",
   `${gameMs.toFixed(0)} ms (${range(gameTimes)}); ${(gameMs / referenceMs).toFixed(2)} ×`,
   `one picture of the intro's size: ${referenceMs.toFixed(0)} ms (${range(referenceTimes)})`, "≤ 2 × the reference",
   gameMs <= 2 * referenceMs],
  ["The whole game on the wire, gzip-compressed", `${(sent / 1024).toFixed(0)} KiB (${(raw / 1024).toFixed(0)} KiB uncompressed)`,
   "–", "≤ 2 MB", sent <= 2e6],
  ["Idle CPU on the game's start screen, every process of the browser",
   `${(100 * idleGame).toFixed(2)} % of a core`, `the reference page: ${(100 * idleReference).toFixed(2)} %`,
   "≤ 1 % of a core", idleGame <= 0.01],
];
const steps = (key) => `${median(gameSteps.map((s) => s[key])).toFixed(0)} ms`;
const notes = [
  `On the way to the first frame (medians): the page's HTML and scripts have run (DOMContentLoaded) at ${steps("dom")},` +
  ` the WebAssembly module is in at ${steps("wasm")}, the press on "Spielen" reaches the page at ${steps("pressed")}.`,
  playing === null ? "The intro's sound had ended when the start screen was reached." :
    `While the intro's sound (${(introSoundMs / 1000).toFixed(1)} s from "Spielen") still plays on the start screen,` +
    ` the browser spends ${(100 * playing.share).toFixed(2)} % of a core (over its last ${playing.seconds.toFixed(1)} s);` +
    " the idle figure is taken a second after it has ended.",
];
const table = ["| measure | the browser edition | reference, same run | target | result |", "|---|---|---|---|---|",
  ...rows.map(([m, g, r, t, ok]) => `| ${m} | ${g} | ${r} | ${t} | ${ok ? "met" : "not met"} |`)].join("\n");
const section = `## The browser edition

Measured on ${new Date().toISOString().slice(0, 10)}: ${cpus()[0].model}, ${cpus().length} cores, Debian's Chromium headless,
the site of the \`web\` preset served from this machine by \`web/serve.mjs\` (gzip). Times are the median of ${runs} runs
in fresh browser contexts, lowest and highest in brackets; idle CPU is the CPU time of all the processes of a browser
started for the page alone, over ${idleSeconds} s of wall time, a second after the screen was reached and the intro's
sound has ended.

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
