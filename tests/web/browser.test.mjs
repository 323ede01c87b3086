// The browser edition played in a real headless Chromium, with real pointer
// and key events sent through the DevTools protocol. The test reads what the
// page shows (its elements and the accessibility tree) and never calls into
// the page's code.
//
// With BROWSER=firefox the same paths are played in Debian's Firefox, its
// events sent through WebDriver BiDi: everything but what only Chromium can
// be asked (its accessibility tree, its install check) and the screenshot
// tour, whose pictures are Chromium's.
//
//   node --test tests/web/browser.test.mjs      (SITE, NPM_DIR and SOURCE_DIR from the environment)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync, mkdirSync, mkdtempSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { serve } from "../../web/serve.mjs";

const SOURCE = process.env.SOURCE_DIR;
const SITE = process.env.SITE;
const require = createRequire(join(process.env.NPM_DIR, "package.json"));
const puppeteer = require("puppeteer-core");
const { PNG } = require("pngjs");
const AXE = readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
// Where the page's screens are written, beside the desktop's.
const SHOTS = process.env.SHOTS_DIR;

const FIREFOX = process.env.BROWSER === "firefox";
// What a test needs that only Chromium gives: the reason it is not run in Firefox.
const chromiumOnly = (what) => ({ skip: FIREFOX && `${what}: only Chromium is asked for it` });

let server, browser, origin;

// The right letter of every question of the built-in catalog, by its text.
const rightLetter = new Map();
for (const line of readFileSync(join(SOURCE, "catalog/questions.tsv"), "utf8").split("\n").slice(1)) {
  const f = line.split("\t");
  if (f.length === 7) rightLetter.set(f[1], f[6].trim());
}

before(async () => {
  server = await serve(SITE);
  origin = `http://127.0.0.1:${server.address().port}/`;
  browser = await puppeteer.launch(FIREFOX
    ? { product: "firefox", protocol: "webDriverBiDi", executablePath: "/usr/bin/firefox-esr", headless: true,
        extraPrefsFirefox: { "media.volume_scale": "0.0" } }
    : { executablePath: "/usr/bin/chromium", headless: true,
        args: ["--no-sandbox", "--disable-gpu", "--disable-lcd-text", "--force-color-profile=srgb", "--mute-audio"] });
});

after(async () => {
  await browser?.close();
  server?.close();
});

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// One player's session: a fresh page, its console watched. Each is a
// browser context of its own, but the one that installs the game as an app:
// a context of its own is private, and a private window installs nothing.
async function open({ own = true } = {}) {
  const context = own ? await browser.createBrowserContext() : browser.defaultBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1000, height: 760 });
  const noise = [];
  page.on("console", (m) => noise.push(`${m.type()}: ${m.text()}`));
  page.on("pageerror", (e) => noise.push(`page error: ${e.message}`));
  page.on("requestfailed", (r) => noise.push(`request failed: ${r.url()}`));
  await page.goto(origin);
  await page.waitForSelector("#play:not([disabled])");
  return { page, noise, context };
}

const inForm = (form, name) => `.window[data-form="${form}"] [data-name="${name}"]`;

async function shown(page, form, name) {
  return page.$eval(inForm(form, name), (el) => el.offsetParent !== null).catch(() => false);
}

// A real click at the middle of a control, as a mouse makes it.
async function click(page, form, name) {
  const el = await page.waitForSelector(inForm(form, name), { visible: true });
  const box = await el.boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

// What a control shows: a box's value, a label's letters as drawn, a button's caption.
const shownText = (el) => (el.tagName === "INPUT" ? el.value : (el.querySelector(".cap") ?? el).textContent);

async function text(page, form, name) {
  return page.$eval(inForm(form, name), shownText);
}

async function waitText(page, form, name, want, timeout = 10000) {
  await page.waitForFunction((sel, w) => {
    const el = document.querySelector(sel);
    return el && (el.tagName === "INPUT" ? el.value : (el.querySelector(".cap") ?? el).textContent) === w;
  }, { timeout }, inForm(form, name), want);
}

// The modal box: its text, closed with a click on OK.
async function closeBox(page, want) {
  await page.waitForSelector("#modal:not([hidden])", { timeout: 10000 });
  const said = await page.$eval("#modal-text", (el) => el.textContent);
  if (want !== undefined) assert.equal(said, want);
  const ok = await page.$("#modal-ok");
  const box = await ok.boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  await page.waitForSelector("#modal", { hidden: true });
  return said;
}

// Waits until the answers can be clicked: the intro frame is gone.
async function waitForQuestion(page) {
  await page.waitForFunction((answerSel, frameSel) => {
    const b = document.querySelector(answerSel), frame = document.querySelector(frameSel);
    return b && !b.disabled && b.offsetParent !== null && frame && frame.offsetParent === null;
  }, { timeout: 10000 }, inForm("QXNurvo", "Commanda"), inForm("QXNurvo", "Frame1"));
}

async function answer(page, right) {
  await waitForQuestion(page);
  const question = await text(page, "QXNurvo", "Label1");
  const key = rightLetter.get(question);
  assert.ok(key, `the question on screen is one of the catalog's: ${question}`);
  const letter = right ? key : key === "A" ? "B" : "A";
  await click(page, "QXNurvo", "Command" + letter.toLowerCase());
}

async function startGame(page) {
  await page.click("#play");
  await page.waitForSelector(inForm("Start", "Image2"), { visible: true, timeout: 15000 });
  await click(page, "Start", "Image2");
  await page.waitForSelector(inForm("QXNurvo", "Image1"), { visible: true });
}

async function typeCheat(page, code) {
  await page.keyboard.press("c");
  await page.waitForSelector(inForm("QXNurvo", "Text11"), { visible: true });
  await click(page, "QXNurvo", "Text11");
  await page.keyboard.type(code);
}

// Compares the client area of a form with the desktop's picture of the same
// screen: 95 % of the pixels within 24 levels per channel. `taken` is a
// picture already taken, for a screen that lasts only a tick. Beside the
// page's picture goes NAME-diff.png: the desktop's picture dimmed, each pixel
// beyond the 24 levels in red.
async function compare(page, form, name, taken = null) {
  if (!taken) {
    const el = await page.$(`.window[data-form="${form}"] .client`);
    // Every picture on the form has arrived and is decoded.
    await page.waitForFunction((w) => [...w.querySelectorAll("img")]
      .every((i) => !i.getAttribute("src") || (i.complete && i.naturalWidth > 0)), {}, el);
    // Every font the page asked for is in, and its labels are laid out with
    // it anew: a face first needed here (the rules' title) may come late.
    await page.evaluate(() => document.fonts.ready.then(() => new Promise((done) =>
      requestAnimationFrame(() => requestAnimationFrame(done)))));
    taken = await el.screenshot({ type: "png" });
  }
  const png = PNG.sync.read(taken);
  if (SHOTS) {
    mkdirSync(SHOTS, { recursive: true });
    writeFileSync(join(SHOTS, name + ".png"), PNG.sync.write(png));
  }
  const desk = PNG.sync.read(readFileSync(join(SOURCE, "docs/screenshots", name + ".png")));
  assert.equal(`${png.width}x${png.height}`, `${desk.width}x${desk.height}`, `${name}: the size of the form`);
  const diff = new PNG({ width: png.width, height: png.height });
  let close = 0;
  for (let i = 0; i < png.data.length; i += 4) {
    const near = Math.abs(png.data[i] - desk.data[i]) <= 24 && Math.abs(png.data[i + 1] - desk.data[i + 1]) <= 24 &&
      Math.abs(png.data[i + 2] - desk.data[i + 2]) <= 24;
    if (near) ++close;
    for (let c = 0; c < 3; ++c) diff.data[i + c] = near ? desk.data[i + c] / 3 : c === 0 ? 255 : 0;
    diff.data[i + 3] = 255;
  }
  if (SHOTS) writeFileSync(join(SHOTS, name + "-diff.png"), PNG.sync.write(diff));
  const share = close / (png.width * png.height);
  console.log(`# ${name}: ${(100 * share).toFixed(2)} % of the pixels match the desktop's`);
  assert.ok(share >= 0.95, `${name}: ${(100 * share).toFixed(2)} % of the pixels within 24 levels, want 95 %`);
  return share;
}

// For a screen that lasts only a tick: `clientAt(arg)`, run in the page at
// each frame, answers the form's client rectangle once the screen stands as
// the desktop's picture shows it, else null. The picture is taken in one call
// that moment; on a busy machine the next tick may come first, and then, for
// a screen that comes round again, the picture is taken anew.
async function compareWhen(page, capture, form, name, clientAt, arg) {
  let taken = null;
  for (let attempt = 0; attempt < 5; ++attempt) {
    const rect = await page.waitForFunction(clientAt, { polling: "raf", timeout: 5000 }, arg)
      .then((handle) => handle.jsonValue(), () => null);
    if (!rect) break;
    const { data } = await capture.send("Page.captureScreenshot", { format: "png", clip: rect });
    taken = Buffer.from(data, "base64");
    // Still so after the picture: the picture shows that moment.
    if (await page.evaluate(clientAt, arg)) break;
  }
  assert.ok(taken, `${name}: the screen came to stand as the desktop's picture shows it`);
  return compare(page, form, name, taken);
}

// Every control in the accessibility tree with its role and name, and axe-core's findings.
async function checkAccessibility(page, screen) {
  // Buttons, and the pictures and words that take a click, are buttons with
  // names (in Chromium's accessibility tree; axe-core below runs in both).
  const pressable = FIREFOX ? [] : await page.$$(".window[data-form] .ctl[data-id]");
  const buttons = [];
  for (const el of pressable) {
    // Behind an open message box nothing takes a click or a key, and nothing is in the tree.
    const wanted = await el.evaluate((e) => e.offsetParent !== null && !e.closest("[inert]") &&
      (e.tagName === "BUTTON" || e.getAttribute("role") === "button"));
    if (!wanted) continue;
    const node = await page.accessibility.snapshot({ root: el, interestingOnly: false });
    const name = await el.evaluate((e) => e.dataset.name);
    assert.equal(node?.role, "button", `${screen}: ${name} is a button in the accessibility tree`);
    assert.ok(node.name, `${screen}: the button ${name} has a name`);
    buttons.push(node.name);
  }
  await page.addScriptTag({ content: AXE });
  const violations = await page.evaluate(async () => {
    const result = await window.axe.run(document, { resultTypes: ["violations"], elementRef: true });
    return result.violations.map((v) => ({
      id: v.id, impact: v.impact,
      nodes: v.nodes.map((n) => {
        const el = n.element;
        const control = el?.closest("[data-name]");
        return { target: n.target.join(" "), control: control?.dataset.name, form: el?.closest("[data-form]")?.dataset.form };
      }),
    }));
  });
  // The word "Zeit" and the option panel's words keep the desktop's dark blue
  // on black: the one finding that is the game's own design, left out here for
  // those three words only and named in README.md.
  const designed = (v, n) => v.id === "color-contrast" && n.form === "QXNurvo" && /^Label[678]$/.test(n.control);
  const bad = violations.filter((v) => v.impact === "serious" || v.impact === "critical")
    .flatMap((v) => v.nodes.filter((n) => !designed(v, n)).map((n) => `${v.id}: ${n.target}`));
  assert.deepEqual(bad, [], `${screen}: axe-core finds no serious or critical violation`);
  return buttons;
}

// The page draws a label letter by letter; a screen reader reads each
// label of the form as one text, the words it shows.
async function readWhole(page, form, screen) {
  for (const label of await page.$$(`.window[data-form="${form}"] .label:not([role])`)) {
    const shown = await label.evaluate((l) => l.querySelector(".cap").textContent.replace(/\s+/g, " "));
    const said = [];
    const walk = (n) => { if (n.role === "StaticText") said.push(n.name); for (const c of n.children ?? []) walk(c); };
    walk(await page.accessibility.snapshot({ root: label, interestingOnly: false }));
    assert.deepEqual(said, [shown], `${screen}: a screen reader reads the label whole`);
  }
}

// Opens a dialog from the game form, takes its picture and checks it, and closes it with its button.
async function dialogTour(page, shares, opener, form, ok, name) {
  await click(page, "QXNurvo", opener);
  await page.waitForSelector(`.window[data-form="${form}"]`);
  shares[name] = await compare(page, form, name);
  await checkAccessibility(page, name);
  await readWhole(page, form, name);
  await click(page, form, ok);
  await page.waitForSelector(`.window[data-form="${form}"]`, { hidden: true });
}

test("a game by pointer: the intro, a right answer, a wrong one, the end, with nothing on the console", async () => {
  const { page, noise, context } = await open();
  await startGame(page);
  await click(page, "QXNurvo", "Image1");
  await answer(page, true);
  await closeBox(page, "Richtig, weiter zur nächsten Frage");
  await waitText(page, "QXNurvo", "Text2", "100 Euro");
  await click(page, "QXNurvo", "Command2");
  await answer(page, false);
  await closeBox(page, "Falsch, du hast alles verloren");
  await waitText(page, "QXNurvo", "Label1", "Verloren");
  assert.equal(await text(page, "QXNurvo", "Text2"), "0 Euro");
  await click(page, "QXNurvo", "Command3");
  await page.waitForSelector("#ended:not([hidden])", { timeout: 10000 }).catch(() => assert.deepEqual(noise, []));
  assert.equal(await page.$eval("#ended-title", (el) => el.textContent), "Das Spiel ist beendet");
  assert.equal(await page.$$eval(".window[data-form]", (w) => w.length), 0, "no form is left on the page");
  assert.deepEqual(noise, []);
  // Playing again starts the program anew.
  await page.click("#again");
  await page.waitForSelector("#play:not([disabled])");
  await context.close();
});

test("Spielen pressed before the program is in starts the intro as soon as it is, its pictures at hand, its sound " +
     "played to the end and let go", chromiumOnly("the media log and where each file came from"), async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1000, height: 760 });
  const noise = [];
  page.on("console", (m) => noise.push(`${m.type()}: ${m.text()}`));
  page.on("pageerror", (e) => noise.push(`page error: ${e.message}`));
  // What the browser's media pipeline does with the page's sounds.
  const media = await page.createCDPSession();
  const sound = [];
  media.on("Media.playerEventsAdded", ({ events }) => {
    for (const e of events) sound.push(JSON.parse(e.value));
  });
  await media.send("Media.enable");
  // The program is held back on the way, as on a slow network.
  let releaseProgram;
  const programAsked = new Promise((resolve) => { releaseProgram = resolve; });
  await page.setRequestInterception(true);
  page.on("request", (r) => {
    if (r.url().endsWith("/qxnurvo.wasm")) programAsked.then(() => r.continue());
    else r.continue();
  });
  await page.goto(origin, { waitUntil: "domcontentloaded" });
  await page.waitForSelector("#play:not([disabled])");
  const pressedAt = await page.evaluate(() => performance.now());
  await page.click("#play");
  await sleep(300);
  assert.equal(await page.$$eval(".window[data-form]", (w) => w.length), 0, "no form before the program is in");
  // Meanwhile the page says that the game is on its way.
  assert.equal(await page.$eval("#loading", (el) => (el.offsetParent !== null ? el.textContent : "")),
               "Das Spiel wird geladen …");
  releaseProgram();
  await page.waitForSelector(inForm("Start", "Image2"), { visible: true, timeout: 15000 });
  assert.equal(await page.$eval("#loading", (el) => el.hidden), true, "the intro stands: no word of loading");
  // Every picture of the intro, and the faces of its words and title, were
  // asked for while the page waited for the press, not by the first draw.
  const late = await page.evaluate((pressed) => {
    const asked = new Map(performance.getEntriesByType("resource").map((e) => [e.name, e.startTime]));
    return [...document.querySelectorAll('.window[data-form="Start"] img[src]')].map((img) => img.src)
      .concat(["Regular", "Bold"].map((face) => new URL(`fonts/LiberationSans-${face}.ttf`, location.href).href))
      .filter((url) => !(asked.get(url) < pressed));
  }, pressedAt);
  assert.deepEqual(late, []);
  // The intro's sound starts with it, though the press came before the
  // program, and the player lets go of it once it has played out.
  const started = sound.findIndex((e) => e.event === "kLoad");
  assert.ok(started >= 0 && sound[started].url.endsWith("/sounds/intro.wav"), JSON.stringify(sound));
  for (let waited = 0; !sound.some((e) => e.event === "kWebMediaPlayerDestroyed") && waited < 15000; waited += 250)
    await sleep(250);
  const events = sound.map((e) => e.event);
  assert.ok(events.includes("kPlay"), events.join(" "));
  assert.ok(events.indexOf("kEnded") >= 0 && events.indexOf("kEnded") < events.indexOf("kWebMediaPlayerDestroyed"),
            events.join(" "));
  assert.deepEqual(noise, []);
  await context.close();
});

test("the page's script and the program start also where the browser draws no frame", async () => {
  // They wait for the launch page's first frame; a page whose frames never
  // come (a tab not shown, a frame out of sight) still gets its game.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1000, height: 760 });
  await page.evaluateOnNewDocument(() => { window.requestAnimationFrame = () => 0; });
  await page.goto(origin);
  await page.waitForSelector("#play:not([disabled])", { timeout: 5000 });
  await page.click("#play");
  await page.waitForSelector('.window[data-form="Start"]', { timeout: 10000 });
  await context.close();
});

test("the countdown runs out after 30 seconds and the game is lost", async () => {
  const { page, noise, context } = await open();
  await startGame(page);
  await click(page, "QXNurvo", "Image1");
  await waitForQuestion(page);
  const started = Date.now();
  assert.equal(await text(page, "QXNurvo", "Text10"), "30");
  for (const [left, said] of [["10", "Zeit: noch 10"], ["5", "Zeit: noch 5"]]) {
    await waitText(page, "QXNurvo", "Text10", left, 30000);
    await page.waitForFunction((w) => document.getElementById("live").textContent === w, { timeout: 2000 }, said);
  }
  await waitText(page, "QXNurvo", "Label1", "Verloren", 40000);
  const seconds = (Date.now() - started) / 1000;
  console.log(`# the countdown ran out after ${seconds.toFixed(2)} s`);
  assert.ok(Math.abs(seconds - 30) <= 0.5, `ran out after ${seconds} s`);
  assert.equal(await text(page, "QXNurvo", "Text2"), "0 Euro");
  // The screen reader hears the moment in the live region.
  await page.waitForFunction(() => document.getElementById("live").textContent === "Zeit abgelaufen", { timeout: 2000 });
  // "Nochmal" puts a new game on the start screen.
  await click(page, "QXNurvo", "Command1");
  await page.waitForSelector(inForm("QXNurvo", "Image1"), { visible: true });
  assert.deepEqual(noise, []);
  await context.close();
});

test("the option panel opens the about and the rules dialog, each closed with its button", async () => {
  const { page, noise, context } = await open();
  await startGame(page);
  await click(page, "QXNurvo", "Image4");
  await page.waitForSelector(inForm("QXNurvo", "Label6"), { visible: true });
  await sleep(1200);
  await click(page, "QXNurvo", "Label6");
  await page.waitForSelector('.window[data-form="Info"]');
  await click(page, "Info", "cmdOK");
  await page.waitForSelector('.window[data-form="Info"]', { hidden: true });
  await click(page, "QXNurvo", "Image4");
  await sleep(1200);
  await click(page, "QXNurvo", "Label7");
  await page.waitForSelector('.window[data-form="Regeln"]');
  await click(page, "Regeln", "Command1");
  await page.waitForSelector('.window[data-form="Regeln"]', { hidden: true });
  assert.deepEqual(noise, []);
  await context.close();
});

// Enter and Space do nothing for half a second after the screen changed under
// the player (a stray key meant for the last screen); a player pauses that long.
const pastTheKeyGuard = () => new Promise((resolve) => setTimeout(resolve, 600));

// Walks with Tab to an answer button that is not the right one.
async function tabToWrongAnswer(page) {
  const key = rightLetter.get(await text(page, "QXNurvo", "Label1"));
  for (let i = 0; i < 8; ++i) {
    const on = await page.$eval(":focus", (el) => el.dataset.name || "");
    if (/^Command[abcd]$/.test(on) && on !== "Command" + key.toLowerCase()) break;
    await page.keyboard.press("Tab");
  }
  assert.match(await page.$eval(":focus", (el) => el.dataset.name), /^Command[abcd]$/);
}

test("keys alone: Tab to the pictures, Enter, Space on an answer, Enter on the box, Alt+N", async () => {
  const { page, noise, context } = await open();
  await page.focus("#play");
  await page.keyboard.press("Enter");
  await page.waitForSelector(inForm("Start", "Image2"), { visible: true, timeout: 15000 });
  await page.keyboard.press("Tab");
  const reading = await page.$eval(":focus", (el) => el.getAttribute("aria-label"));
  assert.ok(reading, "the picture the reading focus rests on has the browser's focus and a name");
  // Tab walks the ring to "Los geht´s".
  for (let i = 0; i < 5 && (await page.$eval(":focus", (el) => el.dataset.name)) !== "Image2"; ++i)
    await page.keyboard.press("Tab");
  assert.equal(await page.$eval(":focus", (el) => el.dataset.name), "Image2");
  await pastTheKeyGuard();
  await page.keyboard.press("Enter");
  await page.waitForSelector(inForm("QXNurvo", "Image1"), { visible: true });
  // The start picture takes the reading focus, and its mark is drawn.
  assert.equal(await page.$eval(":focus", (el) => el.classList.contains("reading")), true);
  for (let i = 0; i < 8 && (await page.$eval(":focus", (el) => el.dataset.name)) !== "Image1"; ++i)
    await page.keyboard.press("Tab");
  assert.equal(await page.$eval(":focus", (el) => el.dataset.name), "Image1");
  await pastTheKeyGuard();
  await page.keyboard.press("Enter");
  await waitForQuestion(page);
  // Tab to a wrong answer, and press it with Space; Enter closes the box.
  await tabToWrongAnswer(page);
  await pastTheKeyGuard();
  await page.keyboard.press(" ");
  await page.waitForSelector("#modal:not([hidden])");
  assert.equal(await page.$eval(":focus", (el) => el.id), "modal-ok", "the box's OK has the focus");
  await pastTheKeyGuard();
  await page.keyboard.press("Enter");
  await waitText(page, "QXNurvo", "Label1", "Verloren");
  // Alt+N is "&Nochmal": a new game on the start screen.
  await page.keyboard.down("Alt");
  await page.keyboard.press("KeyN");
  await page.keyboard.up("Alt");
  await page.waitForSelector(inForm("QXNurvo", "Image1"), { visible: true });
  assert.deepEqual(noise, []);
  await context.close();
});

test("a held Enter that answered leaves the verdict open; a fresh Enter after 0.6 s closes it", async () => {
  const { page, noise, context } = await open();
  await startGame(page);
  await click(page, "QXNurvo", "Image1");
  await waitForQuestion(page);
  const question = await text(page, "QXNurvo", "Label1");
  await tabToWrongAnswer(page);
  await pastTheKeyGuard();
  // Enter goes down on the answer and stays down: the browser repeats it,
  // ten times a second, for well over the box's half second.
  await page.keyboard.down("Enter");
  await page.waitForSelector("#modal:not([hidden])");
  const opened = Date.now();
  for (let i = 0; i < 9; ++i) {
    await sleep(100);
    await page.keyboard.down("Enter");
  }
  assert.ok(Date.now() - opened >= 800, "the key was held past the box's guard");
  await sleep(200);
  assert.equal(await page.$eval("#modal", (el) => el.hidden), false, "the repeating Enter left the box open");
  assert.equal(await text(page, "QXNurvo", "Label1"), question, "the verdict has not gone on behind the box");
  await page.keyboard.up("Enter");
  await sleep(600);
  await page.keyboard.press("Enter");
  await page.waitForSelector("#modal", { hidden: true, timeout: 5000 });
  await waitText(page, "QXNurvo", "Label1", "Verloren");
  assert.deepEqual(noise, []);
  await context.close();
});

test("the screenshot tour matches the desktop's, with the cheats, the win through all 15 levels and the end",
     chromiumOnly("the desktop's pictures and the accessibility tree"), async () => {
  const { page, noise, context } = await open();
  const shares = {};
  // A first visit brings every picture of the intro into the browser's cache,
  // so that the timed pictures below are not taken late on a busy machine.
  await page.click("#play");
  await page.waitForSelector(inForm("Start", "Image2"), { visible: true, timeout: 15000 });
  await page.reload();
  await page.waitForSelector("#play:not([disabled])");
  await page.click("#play");
  const launched = Date.now();
  await page.waitForSelector('.window[data-form="Start"]');
  shares["01-intro-title"] = await compare(page, "Start", "01-intro-title");
  // The desktop's picture is taken right after the third title word came.
  await sleep(launched + 3400 - Date.now());
  shares["02-intro-word"] = await compare(page, "Start", "02-intro-word");
  await page.waitForSelector(inForm("Start", "Image2"), { visible: true, timeout: 10000 });
  await sleep(300);
  shares["03-intro-waiting"] = await compare(page, "Start", "03-intro-waiting");
  await checkAccessibility(page, "intro");
  await click(page, "Start", "Image2");
  await page.waitForSelector(inForm("QXNurvo", "Image1"), { visible: true });
  shares["04-start-screen"] = await compare(page, "QXNurvo", "04-start-screen");
  await checkAccessibility(page, "start screen");

  await click(page, "QXNurvo", "Image4");
  await sleep(2900);
  shares["05-option-panel"] = await compare(page, "QXNurvo", "05-option-panel");
  await checkAccessibility(page, "option panel");
  await dialogTour(page, shares, "Label6", "Info", "cmdOK", "06-info");
  await click(page, "QXNurvo", "Image4");
  await sleep(1200);
  await dialogTour(page, shares, "Label7", "Regeln", "Command1", "07-rules");

  // The spare strikes: three wrong answers before the game is lost.
  await typeCheat(page, "qzchanc");
  shares["08-cheat-box"] = await compare(page, "QXNurvo", "08-cheat-box");
  await page.keyboard.type("es");
  await click(page, "QXNurvo", "Image1");
  await sleep(1200);
  shares["09-intro-frame"] = await compare(page, "QXNurvo", "09-intro-frame");
  await waitForQuestion(page);
  shares["10-question"] = await compare(page, "QXNurvo", "10-question");
  await checkAccessibility(page, "question");
  await answer(page, true);
  await page.waitForSelector("#modal:not([hidden])");
  await checkAccessibility(page, "message box");
  const dialog = await page.accessibility.snapshot({ root: await page.$("#modal .box"), interestingOnly: false });
  assert.equal(`${dialog.role}: ${dialog.name}`, "alertdialog: QX Nurvo", "the message box is an alert dialog");
  assert.equal(dialog.description, "Richtig, weiter zur nächsten Frage");
  await closeBox(page, "Richtig, weiter zur nächsten Frage");
  shares["11-answered"] = await compare(page, "QXNurvo", "11-answered");
  await click(page, "QXNurvo", "Command2");
  await answer(page, false);
  await closeBox(page);
  shares["12-spared-wrong-answer"] = await compare(page, "QXNurvo", "12-spared-wrong-answer");
  for (let i = 0; i < 2; ++i) {
    await click(page, "QXNurvo", "Command2");
    await answer(page, false);
    await closeBox(page);
  }
  await waitText(page, "QXNurvo", "Label1", "Mit Cheat verloren, sehr schlecht");
  shares["13-lost-with-cheat"] = await compare(page, "QXNurvo", "13-lost-with-cheat");
  await checkAccessibility(page, "lost");
  await click(page, "QXNurvo", "Command1");

  // A theme.
  await typeCheat(page, "qzkicker");
  await click(page, "QXNurvo", "Image1");
  await waitForQuestion(page);
  shares["14-football-theme"] = await compare(page, "QXNurvo", "14-football-theme");
  await answer(page, false);
  await closeBox(page, "Falsch, du hast alles verloren");
  shares["15-lost"] = await compare(page, "QXNurvo", "15-lost");
  await click(page, "QXNurvo", "Command1");

  await typeCheat(page, "qzcartoonix");
  await typeCheat(page, "qzwobble");
  await click(page, "QXNurvo", "Image1");
  await sleep(1200);
  shares["16-cartoon-intro-frame"] = await compare(page, "QXNurvo", "16-cartoon-intro-frame");
  await waitForQuestion(page);
  // The desktop's picture shows the wobble's third step (its counter, the
  // hidden Text12, at 3): the browser's is taken at the same step.
  const capture = await page.createCDPSession();
  shares["17-cartoon-wobble"] = await compareWhen(page, capture, "QXNurvo", "17-cartoon-wobble", (wobble) => {
    const step = document.querySelector('.window[data-form="QXNurvo"] [data-name="Text12"]');
    if (step?.value !== wobble) return null;
    const r = document.querySelector('.window[data-form="QXNurvo"] .client').getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height, scale: 1 };
  }, "3");
  for (let level = 1; level <= 15; ++level) {
    if (level > 1) await click(page, "QXNurvo", (await shown(page, "QXNurvo", "Command2")) ? "Command2" : "Command5");
    await answer(page, true);
    await closeBox(page, level < 15 ? "Richtig, weiter zur nächsten Frage"
                                    : "Richtig, du hast alle Fragen richtig beantwortet; HERZLICHEN GLÜCKWUNSCH");
  }
  await waitText(page, "QXNurvo", "Text2", "Kwelda");
  await sleep(250);
  shares["18-win"] = await compare(page, "QXNurvo", "18-win");
  await checkAccessibility(page, "win");
  await dialogTour(page, shares, "Command4", "Cheats", "Command1", "19-cheats");

  await click(page, "QXNurvo", "Command3");
  await page.waitForSelector('.window[data-form="Ende"]');
  // The end form shrinks every tenth of a second: each picture is taken at
  // the height the desktop's was taken at.
  for (const name of ["20-end-rising", "21-end-last"]) {
    const { height } = PNG.sync.read(readFileSync(join(SOURCE, "docs/screenshots", name + ".png")));
    shares[name] = await compareWhen(page, capture, "Ende", name, (h) => {
      const c = document.querySelector('.window[data-form="Ende"] .client');
      if (!c || c.offsetHeight !== h) return null;
      const r = c.getBoundingClientRect();
      return { x: r.left, y: r.top, width: r.width, height: r.height, scale: 1 };
    }, height);
  }
  await page.waitForSelector("#ended:not([hidden])", { timeout: 10000 });
  await checkAccessibility(page, "the end");
  assert.deepEqual(noise, []);
  await context.close();
});

test("after one visit the game starts with the network off, and it can be installed as an app",
     chromiumOnly("the network emulated offline and the install check"), async () => {
  const { page, noise } = await open({ own: false });
  await page.waitForFunction(async () => (await navigator.serviceWorker.getRegistration())?.active?.state === "activated",
                             { timeout: 15000 });
  // Every file is kept once the worker is installed and active.
  await page.reload();
  await page.waitForSelector("#play:not([disabled])");
  await page.setOfflineMode(true);
  await page.reload();
  await page.waitForSelector("#play:not([disabled])", { timeout: 15000 });
  await page.click("#play");
  await page.waitForSelector('.window[data-form="Start"]', { timeout: 15000 });
  await page.setOfflineMode(false);
  // Chromium finds nothing that keeps it from installing the game as an app.
  const session = await page.createCDPSession();
  const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
  assert.deepEqual(installabilityErrors.map((e) => e.errorId), []);
  assert.deepEqual(noise.filter((n) => !n.startsWith("request failed")), []);
  await page.close();
});

// A teacher's own questions: the example, whose level 1 has one question that
// the built-in catalog does not have, so it is the first one asked.
const FIRST_OWN_QUESTION = "Wie viele Beine hat eine Spinne?";
const ALL_FINE = "15 Fragen in 15 Stufen, alles in Ordnung";

// The example as LibreOffice Calc saves it as its own workbook, made by
// LibreOffice itself from the example's CSV as tests/libreoffice_test.sh
// makes it; null where LibreOffice is not installed.
function libreOfficeWorkbook() {
  if (!existsSync("/usr/bin/soffice")) return null;
  const work = mkdtempSync(join(tmpdir(), "qx-workbook-"));
  execFileSync("/usr/bin/soffice", [`-env:UserInstallation=file://${work}/profile`, "--headless",
    "--infilter=CSV:59,34,76,1", "--convert-to", "ods", "--outdir", work, join(SOURCE, "catalog/examples/beispiel.csv")],
  { env: { ...process.env, LANG: "C.UTF-8", LC_ALL: "C.UTF-8" }, timeout: 180000, stdio: "ignore" });
  const file = join(work, "beispiel.ods");
  return existsSync(file) ? file : null;
}

async function chooseFile(page, path) {
  const input = await page.$("#own-file");
  await input.uploadFile(path);
}

// What the page says of the chosen file once it has been checked; its last line must be `last`.
async function ownReport(page, last) {
  await page.waitForFunction(() => {
    const report = document.getElementById("own-report");
    return !report.hidden && !report.textContent.endsWith("wird geprüft …");
  }, { timeout: 20000 });
  const report = await page.$eval("#own-report", (el) => el.textContent);
  assert.equal(report.split("\n").pop(), last, report);
  return report;
}

// Plays the first question of a checked file, and answers it right by the file's key.
async function playOwnFirstQuestion(page) {
  await startGame(page);
  await click(page, "QXNurvo", "Image1");
  await waitForQuestion(page);
  assert.equal(await text(page, "QXNurvo", "Label1"), FIRST_OWN_QUESTION);
  await click(page, "QXNurvo", "Commandb");
  await closeBox(page, "Richtig, weiter zur nächsten Frage");
}

test("a teacher's file chosen before Spielen is read and played: LibreOffice's workbook and CSV, a tab file", async (t) => {
  const workbook = libreOfficeWorkbook();
  const files = [
    [join(SOURCE, "catalog/examples/beispiel.tsv"), "Gelesen als UTF-8, die Spalten durch Tabulatoren getrennt"],
    [join(SOURCE, "catalog/examples/beispiel.csv"), "Gelesen als UTF-8, die Spalten durch »;« getrennt"],
  ];
  if (workbook) files.push([workbook, "Gelesen als Arbeitsmappe (ODS), ihre erste Tabelle"]);
  else t.diagnostic("LibreOffice is not installed: its workbook is not played here");
  for (const [path, howRead] of files) {
    const name = path.split("/").pop();
    const { page, noise, context } = await open();
    await chooseFile(page, path);
    const report = await ownReport(page, `${name}: ${ALL_FINE}`);
    assert.equal(report.split("\n")[0], howRead, `${name}: how it was read`);
    await playOwnFirstQuestion(page);
    assert.deepEqual(noise, [], name);
    await context.close();
  }
});

test("a teacher's file with a fault is not played until another file is chosen; ?fragen= names one on the site",
     async () => {
  const { page, noise, context } = await open();
  // The example with a right answer that names none of the four.
  const work = mkdtempSync(join(tmpdir(), "qx-own-"));
  const faulty = join(work, "fragen.tsv");
  writeFileSync(faulty, readFileSync(join(SOURCE, "catalog/examples/beispiel.tsv"), "utf8")
    .replace("Vier\tB", "Vier\tE"));
  await chooseFile(page, faulty);
  const report = await ownReport(page, "fragen.tsv: 1 Fehler, die Datei wird so nicht gespielt");
  assert.match(report, /^fragen\.tsv: Zeile 2 \(„Wie viele Beine …“\): .*A, B, C oder D/m);
  assert.equal(await page.$eval("#play", (b) => b.disabled), true, "a faulty file is not played");
  await checkAccessibility(page, "the start page with a faulty file");
  await chooseFile(page, join(SOURCE, "catalog/examples/beispiel.tsv"));
  await ownReport(page, `beispiel.tsv: ${ALL_FINE}`);
  await playOwnFirstQuestion(page);
  // The example served beside the page, named in the address.
  await page.goto(origin + "?fragen=beispiel.tsv");
  await ownReport(page, `beispiel.tsv: ${ALL_FINE}`);
  await page.waitForSelector("#play:not([disabled])");
  await playOwnFirstQuestion(page);
  assert.deepEqual(noise, []);
  await context.close();
});
