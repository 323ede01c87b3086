// The browser edition's benchmark, in one headless Chromium: the time from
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
const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true,
                                         args: ["--no-sandbox", "--disable-gpu", "--mute-audio"] });

// A visit in a fresh context (nothing cached); the game is started with "Spielen".
async function visit(url, start) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1000, height: 760 });
  await page.goto(url);
  if (start) {
    await page.waitForSelector("#play:not([disabled])");
    await page.click("#play");
  }
  return { context, page };
}

// Navigation to the first frame.
async function firstFrame(url, start) {
  const { context, page } = await visit(url, start);
  await page.waitForFunction(() => performance.getEntriesByName("qx-first-frame").length > 0, { timeout: 30000 });
  const ms = await page.evaluate(() => performance.getEntriesByName("qx-first-frame")[0].startTime);
  await context.close();
  return ms;
}

const gameUrl = `http://127.0.0.1:${game.address().port}/`;
const referenceUrl = `http://127.0.0.1:${reference.address().port}/`;
await firstFrame(gameUrl, true);  // warms the disk cache of the files, not the browser's
await firstFrame(referenceUrl, false);
const gameTimes = [], referenceTimes = [];
for (let i = 0; i < runs; ++i) {
  gameTimes.push(await firstFrame(gameUrl, true));
  referenceTimes.push(await firstFrame(referenceUrl, false));
}

// Idle: the game's start screen after "Los geht´s", against the reference page.
async function idle(url, toStartScreen) {
  const { context, page } = await visit(url, toStartScreen);
  if (toStartScreen) {
    const los = await page.waitForSelector('.window[data-form="Start"] [data-name="Image2"]', { visible: true, timeout: 20000 });
    const box = await los.boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await page.waitForSelector('.window[data-form="QXNurvo"]');
  }
  await sleep(1000);
  const pid = browser.process().pid;
  const cpu0 = browserCpu(pid), t0 = performance.now();
  await sleep(idleSeconds * 1000);
  const share = (browserCpu(pid) - cpu0) / ((performance.now() - t0) / 1000);
  await context.close();
  return share;
}
const idleGame = await idle(gameUrl, true);
const idleReference = await idle(referenceUrl, false);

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
const table = ["| measure | the browser edition | reference, same run | target | result |", "|---|---|---|---|---|",
  ...rows.map(([m, g, r, t, ok]) => `| ${m} | ${g} | ${r} | ${t} | ${ok ? "met" : "not met"} |`)].join("\n");
const section = `## The browser edition

Measured on ${new Date().toISOString().slice(0, 10)}: ${cpus()[0].model}, ${cpus().length} cores, Debian's Chromium headless,
the site of the \`web\` preset served from this machine by \`web/serve.mjs\` (gzip). Times are the median of ${runs} runs
in fresh browser contexts, lowest and highest in brackets; idle CPU is the CPU time of all the browser's processes over
${idleSeconds} s of wall time, a second after the screen was reached.

${table}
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
