// The page's side of the browser edition: it draws the forms that the model
// describes after every handler (platform/web/web_view.cpp), runs the timers,
// the modal box and the sounds the model asks for, and hands every click and
// key to the model through its doors. No rule of the game lives here.
"use strict";

// The glue that emcc makes (qxnurvo.js) reads its settings from this object.
var Module = {};

(function () {
  const stage = document.getElementById("stage");
  const live = document.getElementById("live");
  const modal = document.getElementById("modal");
  const modalText = document.getElementById("modal-text");
  const modalOk = document.getElementById("modal-ok");
  const playButton = document.getElementById("play");

  // Key codes as the model's handlers know them.
  const KEY = { Tab: 9, Enter: 13, Escape: 27, " ": 32, Backspace: 8, Delete: 46,
                ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40 };
  const SHIFT = 1, CTRL = 2, ALT = 4;
  const TITLE_BAR = 24;

  let busy = false;        // a handler runs, or waits for its message box
  let latest = null;       // the last description of the forms
  let keyboardUsed = false;
  let ended = false;       // the end screen has ended the program
  const windows = new Map();   // form id -> its window element
  const elements = new Map();  // control id -> its element
  const intervals = new Map(); // timer number -> setInterval handle
  const sounds = new Map();

  // Calls into the model; a handler that opens a message box finishes only
  // when OK is pressed, and until then nothing else is handed in.
  function call(name, types, args) {
    if (busy) return Promise.resolve(false);
    busy = true;
    let result;
    try {
      result = Module.ccall(name, null, types || [], args || [], { async: true });
    } catch (e) {
      busy = false;
      throw e;
    }
    return Promise.resolve(result).then(() => { busy = false; return true; },
                                         (e) => { busy = false; throw e; });
  }

  // --- the services the model asks for ---

  Module.qxSchedule = function (id, ms) {
    clearInterval(intervals.get(id));
    intervals.set(id, setInterval(() => { if (!busy) call("qx_fire", ["number"], [id]); }, ms));
  };
  Module.qxCancel = function (id) {
    clearInterval(intervals.get(id));
    intervals.delete(id);
  };
  // One player for each sound. A player that has played its sound to the end
  // lets go of it, so that the browser's media pipeline stops while the page
  // is silent; played again, it takes the sound up again.
  Module.qxPlay = function (name) {
    let audio = sounds.get(name);
    if (!audio) {
      sounds.set(name, audio = new Audio());
      audio.addEventListener("ended", () => { audio.removeAttribute("src"); audio.load(); });
    }
    if (!audio.hasAttribute("src")) audio.src = name;
    audio.currentTime = 0;
    audio.play().catch(() => {});
  };
  // The message box: the model opens it, then waits for each press on it (a
  // click on OK, or Enter, Space or Esc with whether the browser repeats a
  // key held down), and closes it once its rule lets a press close it.
  const BOX_OK = 0, BOX_REPEATED = 0x10000;
  let boxPressed = null;   // hands the waiting model the next press on the box
  let beforeBox = null;    // where the focus was when the box opened
  function pressBox(what) {
    const hand = boxPressed;
    boxPressed = null;
    if (hand) hand(what);
  }
  modalOk.addEventListener("click", () => pressBox(BOX_OK));
  Module.qxMessageOpen = function (text) {
    beforeBox = document.activeElement;
    modalText.textContent = text;
    modal.hidden = false;
    stage.inert = true;
    modalOk.focus();
  };
  Module.qxMessageWait = function () {
    return new Promise((resolve) => { boxPressed = resolve; });
  };
  Module.qxMessageClose = function () {
    modal.hidden = true;
    stage.inert = false;
    if (beforeBox && beforeBox.isConnected) beforeBox.focus({ preventScroll: true });
    beforeBox = null;
  };
  Module.qxEnded = function () {
    ended = true;
    for (const handle of intervals.values()) clearInterval(handle);
    intervals.clear();
    for (const w of windows.values()) w.remove();
    windows.clear();
    elements.clear();
    document.getElementById("ended").hidden = false;
    document.getElementById("ended-title").focus();
  };
  Module.qxRender = function (json) {
    if (ended) return;
    latest = JSON.parse(json);
    draw(latest);
  };
  // The program is ready once its module has been compiled and has run main().
  // Nothing waits for it that does not need it: "Spielen" can be pressed and a
  // file chosen before, and what they ask for is done as soon as it is.
  const programReady = new Promise((resolve) => { Module.onRuntimeInitialized = resolve; });

  // --- a teacher's question file ---

  const ownFile = document.getElementById("own-file");
  const ownReport = document.getElementById("own-report");
  // The model reads and checks the file and says what it found; only a file
  // without faults is played, and "Spielen" waits until it has been checked.
  function checking(name) {
    playButton.disabled = true;
    ownFile.disabled = true;
    ownReport.hidden = false;
    ownReport.textContent = name + ": wird geprüft …";
  }
  function checkOwn(name, bytes) {
    checking(name);
    return programReady.then(() => {
      Module.qxFileBytes = new Uint8Array(bytes);
      return call("qx_questions", ["number", "string"], [bytes.byteLength, name]);
    });
  }
  function ownChecked(fine, report) {
    ownReport.hidden = false;
    ownReport.textContent = report;
    playButton.disabled = !fine;
    ownFile.disabled = false;
  }
  Module.qxQuestionsChecked = ownChecked;
  ownFile.addEventListener("change", () => {
    const file = ownFile.files[0];
    if (!file) return;
    checking(file.name);
    file.arrayBuffer().then((bytes) => checkOwn(file.name, bytes))
      .catch(() => ownChecked(false, file.name + ": Die Datei lässt sich nicht lesen"));
    // The same file chosen again, mended in the meantime, is checked again.
    ownFile.value = "";
  });
  // ?fragen=NAME plays the question file of that name on this same site.
  const named = new URLSearchParams(location.search).get("fragen");
  if (named) {
    checking(named);
    const url = new URL(named, location.href);
    const name = decodeURIComponent(url.pathname.split("/").pop()) || named;
    if (url.origin !== location.origin) ownChecked(false, name + ": Eigene Fragen werden nur von dieser Seite geladen");
    else fetch(url).then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(String(r.status)))))
      .then((bytes) => checkOwn(name, bytes),
            () => ownChecked(false, name + ": Die Datei lässt sich nicht laden"));
  } else {
    playButton.disabled = false;
  }

  // --- drawing ---

  function lighter(hex, factor) {
    // As the desktop lightens a face for its inner bevel: the value of its HSV
    // colour times the factor, the saturation giving way above white.
    let r = parseInt(hex.slice(1, 3), 16), g = parseInt(hex.slice(3, 5), 16), b = parseInt(hex.slice(5, 7), 16);
    const max = Math.max(r, g, b), min = Math.min(r, g, b);
    let v = max * factor, s = max === 0 ? 0 : (max - min) / max;
    if (v > 255) { s -= (v - 255) / 255; if (s < 0) s = 0; v = 255; }
    if (max === 0) return "#" + [v, v, v].map((x) => Math.round(x).toString(16).padStart(2, "0")).join("");
    const scale = (c) => { const rel = (max - c) / (max - min || 1); return v * (1 - s * rel); };
    return "#" + [r, g, b].map((c) => Math.round(min === max ? v : scale(c)).toString(16).padStart(2, "0")).join("");
  }

  // A caption with its "&" marks: the marked letter is underlined, "&&" is one "&".
  function setCaption(el, caption) {
    if (el.dataset.caption === caption) return;
    el.dataset.caption = caption;
    el.textContent = "";
    for (let i = 0; i < caption.length; ++i) {
      const ch = caption[i];
      if (ch === "&" && i + 1 < caption.length) {
        ++i;
        if (caption[i] === "&") { el.append("&"); continue; }
        const u = document.createElement("u");
        u.textContent = caption[i];
        el.append(u);
      } else {
        el.append(ch);
      }
    }
  }

  // --- words laid out as the desktop lays them out ---
  //
  // The desktop places each letter of a label at the sum of the advances and
  // kernings before it, in 64ths of a pixel, and draws it there cut down to a
  // quarter pixel; it wraps a line before the word that would reach beyond
  // the box, trailing blanks not counted. The browser's own engine advances
  // by whole pixels, so that its lines drift apart from the desktop's by a
  // pixel or two and wrap a word earlier: labels place every letter
  // themselves. The advances come from the browser measuring the same font at
  // 2048 pixels, where a pixel is one unit of the font's design.
  const UNITS = 2048;
  const LINE_GAP = 67;  // Liberation Sans's gap between lines, in units
  // A canvas keeps the font it found for a name: once a font arrives, a new
  // one measures with it.
  function newMeasurer() {
    const m = document.createElement("canvas").getContext("2d");
    // Measured so, the browser kerns also a letter against a blank, as the desktop does.
    m.textRendering = "optimizeLegibility";
    return m;
  }
  let measurer = newMeasurer();
  let measuring = "";          // the font the measurer is set to
  const advances = new Map();  // font key -> Map(letter or pair -> width in units)
  const loading = new Map();   // face -> whether it is in; the labels are drawn again once it is

  function cssFont(font, px) {
    return (font.italic ? "italic " : "") + (font.bold ? "bold " : "") + px + 'px "' + font.family + '", "Arial"';
  }
  function measureWith(css) {
    if (measuring !== css) measurer.font = measuring = css;
    return measurer;
  }

  // The advance of a letter, or of a pair of letters with their kerning, in the font's units.
  function widthOf(font, letters) {
    const key = cssFont(font, UNITS);
    let known = advances.get(key);
    if (!known) advances.set(key, known = new Map());
    let units = known.get(letters);
    if (units === undefined) {
      units = measureWith(key).measureText(letters).width;
      // Widths of a stand-in font until the page's own is in are not kept.
      if (fontIn(font)) known.set(letters, units);
    }
    return units;
  }
  // The face the page serves for a font, if it serves one.
  function faceOf(font) {
    for (const face of document.fonts) {
      if (face.family.replace(/"/g, "") !== font.family) continue;
      if ((face.weight === "bold" || face.weight === "700") === Boolean(font.bold) &&
          (face.style === "italic") === Boolean(font.italic)) return face;
    }
    return null;
  }
  // Whether the page's face for a font has arrived: asked of the face itself,
  // as the browser's own check says yes before it has (Arial is also a name
  // the system knows). A face that is not in yet is fetched now, and the
  // labels are laid out again once it is: the measurer may have met its name
  // before, and then keeps what stood in for it.
  function fontIn(font) {
    const face = faceOf(font);
    if (!face) return true;
    if (!loading.has(face)) {
      loading.set(face, face.status === "loaded");
      if (face.status !== "loaded") {
        const arrived = () => {
          loading.set(face, true);
          measurer = newMeasurer();
          measuring = "";
          if (latest && !ended) draw(latest);
        };
        face.load().then(arrived, arrived);
      }
    }
    return loading.get(face);
  }
  // The faces of the intro's words and title, and its pictures, are fetched
  // and read while the player has not yet pressed "Spielen"; the pictures are
  // kept until the first frame.
  fontIn({ family: "Arial", bold: false, italic: false });
  fontIn({ family: "Arial", bold: true, italic: false });
  let introPictures = [...document.importNode(document.getElementById("intro-pictures").content, true).children];
  for (const img of introPictures) img.decode().catch(() => {});

  // In 64ths of a pixel: the desktop cuts each advance down and rounds each
  // kerning.
  const to64 = (units, px) => units * px * 64 / UNITS;

  // How far a letter's ink reaches beyond its advance, in 64ths of a pixel,
  // both in whole pixels: the desktop counts it for the last letter of a
  // line, so that a word whose last letter would stick out of the box goes
  // to the next line.
  const overhangs = new Map();
  function overhangOf(font, letter) {
    const key = cssFont(font, font.px) + "\u0001" + letter;
    let over = overhangs.get(key);
    if (over === undefined) {
      const ink = Math.ceil(measureWith(cssFont(font, font.px)).measureText(letter).actualBoundingBoxRight) * 64;
      over = Math.max(0, ink - Math.round(to64(widthOf(font, letter), font.px) / 64) * 64);
      if (fontIn(font)) overhangs.set(key, over);
    }
    return over;
  }

  // A line may also end after a hyphen within a word, but not before a digit.
  function breaksAfter(letters, i) {
    return i > 0 && letters[i] === "-" && !/[\s-]/.test(letters[i - 1]) && !/[0-9]/.test(letters[i + 1] || "0");
  }

  // Where each letter of `text` lies in 64ths of a pixel (`xs`, from the
  // text's start), and its lines broken to `width` pixels: each from `start`
  // to `end`, its trailing blanks included, `ink` wide without them and
  // shifted by `left` in a centred label.
  function layOut(text, font, width, center) {
    const letters = Array.from(text);
    const xs = [];
    let x = 0;
    for (let i = 0; i < letters.length; ++i) {
      xs.push(x);
      const a = letters[i], b = letters[i + 1];
      const own = widthOf(font, a);
      x += Math.floor(to64(own, font.px));
      if (b !== undefined && a !== "\n" && b !== "\n")
        x += Math.round(to64(widthOf(font, a + b) - own - widthOf(font, b), font.px));
    }
    xs.push(x);
    const lines = [];
    const limit = width * 64;
    let start = 0;
    while (start < letters.length || lines.length === 0) {
      // The line takes words while the last one ends within the box.
      let end = start, fits = start;
      for (;;) {
        let wordEnd = end;
        while (wordEnd < letters.length && letters[wordEnd] === " ") ++wordEnd;
        const from = wordEnd;
        while (wordEnd < letters.length && letters[wordEnd] !== " " && letters[wordEnd] !== "\n" &&
               (wordEnd === from || !breaksAfter(letters, wordEnd - 1))) ++wordEnd;
        if (wordEnd === end) break;
        if (fits > start && xs[wordEnd] - xs[start] + overhangOf(font, letters[wordEnd - 1]) > limit) break;
        fits = end = wordEnd;
        if (end < letters.length && letters[end] === "\n") break;
      }
      // Trailing blanks stay on the line without counting for its width.
      let next = end;
      while (next < letters.length && letters[next] === " ") ++next;
      const line = { start, end: next, ink: xs[end] - xs[start] };
      if (next < letters.length && letters[next] === "\n") ++next;
      lines.push(line);
      if (next === start) break;
      start = next;
    }
    for (const line of lines) line.left = center ? Math.floor((limit - line.ink) / 2) : 0;
    return { letters, lines, xs };
  }

  // Draws a label's caption letter by letter; "&" marks as on a button.
  function setLetters(el, caption, font, width, center) {
    const key = [caption, cssFont(font, font.px), width, center, fontIn(font)].join("\u0001");
    if (el.dataset.laid === key) return;
    el.dataset.laid = key;
    let shown = "", marked = -1;
    for (let i = 0; i < caption.length; ++i) {
      if (caption[i] === "&" && i + 1 < caption.length) {
        ++i;
        if (caption[i] !== "&") marked = Array.from(shown).length;
      }
      shown += caption[i];
    }
    const { letters, lines, xs } = layOut(shown, font, width, center);
    // The lines of a label lie the font's line gap apart besides its height.
    const pitch = lineHeightOf(font) + Math.round(font.px * LINE_GAP / UNITS);
    const spans = [];
    lines.forEach((line, row) => {
      for (let i = line.start; i < line.end; ++i) {
        const s = document.createElement(i === marked ? "u" : "span");
        // A quarter pixel is the finest step the desktop places a letter at.
        s.style.left = Math.floor((line.left + xs[i] - xs[line.start]) / 16) / 4 + "px";
        s.style.top = row * pitch + "px";
        s.textContent = letters[i];
        spans.push(s);
      }
    });
    el.replaceChildren(...spans);
  }

  function lineHeightOf(font) {
    // One line is the font's ascent and descent, as the desktop lays it out.
    return Math.round(font.px * 0.905) + Math.round(font.px * 0.212);
  }

  function setFont(el, font) {
    el.style.fontFamily = '"' + font.family + '", "Arial"';
    el.style.fontSize = font.px + "px";
    el.style.fontWeight = font.bold ? "bold" : "normal";
    el.style.fontStyle = font.italic ? "italic" : "normal";
    el.style.lineHeight = lineHeightOf(font) + "px";
  }

  function place(el, c) {
    el.style.left = c.x + "px";
    el.style.top = c.y + "px";
    el.style.width = c.w + "px";
    el.style.height = c.h + "px";
  }

  function makeControl(c) {
    let el;
    switch (c.kind) {
      case "button":
        el = document.createElement("button");
        el.type = "button";
        el.className = "ctl btn";
        el.innerHTML = '<span class="face"></span><span class="text"></span><span class="focusmark"></span>';
        break;
      case "textbox":
        el = document.createElement("input");
        el.type = "text";
        el.className = "ctl textbox";
        el.autocomplete = "off";
        el.spellcheck = false;
        el.addEventListener("input", () => call("qx_edit", ["number", "string"], [c.id, el.value]).then(() => {
          if (latest) draw(latest);
        }));
        el.addEventListener("focus", () => { if (!busy) call("qx_focus", ["number"], [c.id]); });
        break;
      case "image":
      case "picturebox":
        el = document.createElement("div");
        el.className = "ctl picture";
        el.append(document.createElement("img"));
        el.firstChild.alt = "";
        el.firstChild.draggable = false;
        break;
      case "frame":
        el = document.createElement("div");
        el.className = "ctl frame";
        break;
      case "line":
        el = document.createElementNS("http://www.w3.org/2000/svg", "svg");
        el.setAttribute("class", "ctl line");
        el.setAttribute("aria-hidden", "true");
        el.append(document.createElementNS("http://www.w3.org/2000/svg", "line"));
        break;
      default:
        // The caption as drawn, and what a screen reader reads: a word whose
        // letters build themselves up is read as the word it stands for.
        el = document.createElement("div");
        el.className = "ctl label";
        el.innerHTML = '<span class="cap" aria-hidden="true"></span><span class="unseen"></span>';
    }
    el.dataset.id = c.id;
    el.dataset.name = c.name;
    return el;
  }

  // Pictures and words that take a click are buttons to a screen reader.
  function setPressable(el, c) {
    if (c.clickable && c.kind !== "button" && c.kind !== "textbox") {
      el.setAttribute("role", "button");
      if (c.kind === "label") el.removeAttribute("aria-label"); else el.setAttribute("aria-label", c.accName);
      el.tabIndex = -1;
      el.setAttribute("aria-disabled", String(!c.enabled));
    } else if (c.kind !== "button" && c.kind !== "textbox") {
      el.removeAttribute("role");
      el.removeAttribute("aria-label");
      el.removeAttribute("tabindex");
      if (c.kind === "image" || c.kind === "picturebox" || c.kind === "frame") {
        if (c.kind !== "frame") el.setAttribute("aria-hidden", "true");
      }
    }
  }

  function drawButton(el, c, focused) {
    const face = el.children[0], text = el.children[1], mark = el.children[2];
    const light = "#ffffff", dark = "#000000", shadow = "#808080";
    el.style.background = c.back;
    setFont(text, c.font);
    // The bevel: white and black outside, a lighter face and grey inside; a
    // focused button wears a black outline around it.
    const inset = focused ? 1 : 0;
    face.style.inset = inset + "px";
    face.style.borderStyle = "solid";
    face.style.borderWidth = "1px";
    face.style.borderColor = `${light} ${dark} ${dark} ${light}`;
    face.style.boxShadow = `inset 1px 1px 0 ${lighter(c.back, 1.15)}, inset -1px -1px 0 ${shadow}`;
    el.style.boxShadow = focused ? "inset 0 0 0 1px #000" : "none";
    const t = 3 + inset;
    text.style.left = t + "px";
    text.style.top = t + "px";
    text.style.width = Math.max(0, c.w - 2 * t) + "px";
    text.style.height = Math.max(0, c.h - 2 * t) + "px";
    setCaption(text, c.caption);
    text.style.color = c.enabled ? "#000000" : shadow;
    text.style.textShadow = c.enabled ? "none" : `1px 1px 0 ${light}`;
    mark.style.display = focused ? "block" : "none";
    mark.style.left = "4px";
    mark.style.top = "4px";
    mark.style.width = Math.max(0, c.w - 9) + "px";
    mark.style.height = Math.max(0, c.h - 9) + "px";
    el.disabled = !c.enabled;
    el.setAttribute("aria-label", c.accName);
    if (c.accel) el.setAttribute("aria-keyshortcuts", "Alt+" + c.accel);
    else el.removeAttribute("aria-keyshortcuts");
    el.tabIndex = -1;
  }

  function drawControl(el, c, form, alive) {
    alive.add(String(c.id));
    place(el, c);
    el.style.display = c.visible ? "" : "none";
    el.style.zIndex = c.z;
    if (c.tip) el.title = c.tip; else el.removeAttribute("title");
    el.classList.toggle("custom-pointer", c.pointer);
    el.classList.toggle("reading", form.reading === c.id);
    if (c.desc) el.setAttribute("aria-description", c.desc); else el.removeAttribute("aria-description");
    setPressable(el, c);
    switch (c.kind) {
      case "label": {
        setFont(el, c.font);
        el.style.color = c.fore;
        // The letters as drawn are hidden from a screen reader, which reads
        // the caption whole (or, for a word that takes a click, its name).
        // A hidden label is laid out when it is shown.
        const [cap, said] = el.children;
        if (c.visible) setLetters(cap, c.caption, c.font, c.w, c.center);
        said.textContent = c.clickable ? c.accName : c.caption.replace(/&(.)/g, "$1");
        break;
      }
      case "button":
        drawButton(el, c, form.focus === c.id);
        break;
      case "textbox":
        setFont(el, c.font);
        el.style.background = c.back;
        el.style.color = c.fore;
        el.style.textAlign = c.center ? "center" : "left";
        el.classList.toggle("framed", c.border);
        el.readOnly = !c.enabled;
        el.setAttribute("aria-label", c.accName || c.name);
        if (el.value !== c.text) el.value = c.text;
        el.tabIndex = -1;
        break;
      case "image":
      case "picturebox": {
        const img = el.firstChild;
        if (c.picture) {
          if (img.getAttribute("src") !== c.picture) img.src = c.picture;
          img.style.display = "";
        } else {
          img.removeAttribute("src");
          img.style.display = "none";
        }
        img.style.width = c.stretch ? c.w + "px" : "";
        img.style.height = c.stretch ? c.h + "px" : "";
        el.style.border = c.border ? "1px solid #000" : "";
        break;
      }
      case "frame":
        el.style.background = c.back;
        drawChildren(el, c.children, form, alive);
        break;
      case "line": {
        // The stroke lies within the box from one end point to the other.
        const w = c.width;
        el.style.left = Math.min(c.x1, c.x2) + "px";
        el.style.top = Math.min(c.y1, c.y2) + "px";
        el.style.width = Math.abs(c.x2 - c.x1) + w + "px";
        el.style.height = Math.abs(c.y2 - c.y1) + w + "px";
        // From pixel middle to pixel middle, with square ends, as the desktop strokes it.
        const half = w / 2, line = el.firstChild;
        line.setAttribute("x1", c.x1 - Math.min(c.x1, c.x2) + half);
        line.setAttribute("y1", c.y1 - Math.min(c.y1, c.y2) + half);
        line.setAttribute("x2", c.x2 - Math.min(c.x1, c.x2) + half);
        line.setAttribute("y2", c.y2 - Math.min(c.y1, c.y2) + half);
        line.setAttribute("stroke", c.color);
        line.setAttribute("stroke-width", w);
        line.setAttribute("stroke-linecap", "square");
        break;
      }
    }
  }

  // Children listed first lie in front.
  function drawChildren(parent, controls, form, alive) {
    controls.forEach((c, i) => {
      c.z = controls.length - i;
      let el = elements.get(c.id);
      if (!el) {
        el = makeControl(c);
        elements.set(c.id, el);
      }
      if (el.parentNode !== parent) parent.append(el);
      drawControl(el, c, form, alive);
    });
  }

  function makeWindow(f) {
    const w = document.createElement("div");
    w.className = "window";
    w.setAttribute("role", "dialog");
    w.dataset.form = f.name;
    w.innerHTML = '<div class="titlebar"><span class="caption"></span></div><div class="client" tabindex="-1"></div>';
    const client = w.querySelector(".client");
    client.addEventListener("click", (e) => {
      const el = e.target.closest("[data-id]");
      if (e.detail === 0) {
        // A screen reader's press, or a click the browser makes for a key: the
        // control's middle, through the same door as the mouse.
        if (el) call("qx_click", ["number"], [Number(el.dataset.id)]);
        return;
      }
      const r = client.getBoundingClientRect();
      call("qx_click_at", ["number", "number", "number"],
           [Number(w.dataset.id), Math.floor(e.clientX - r.left), Math.floor(e.clientY - r.top)]);
    });
    // A press on a button or a picture must not move the browser's focus: the
    // model says where it is.
    client.addEventListener("mousedown", (e) => { if (!e.target.closest("input")) e.preventDefault(); });
    return w;
  }

  function draw(state) {
    const alive = new Set();
    const formsAlive = new Set();
    let z = 1;
    for (const f of state.forms) {
      formsAlive.add(f.id);
      let w = windows.get(f.id);
      if (!w) {
        w = makeWindow(f);
        windows.set(f.id, w);
        stage.append(w);
      }
      w.dataset.id = f.id;
      w.style.zIndex = z++;
      const bar = w.firstChild, client = w.lastChild;
      bar.style.display = f.border === "none" ? "none" : "";
      bar.firstChild.textContent = f.caption;
      w.setAttribute("aria-label", f.caption || f.name);
      let box = bar.querySelector(".closebox");
      if (f.border === "single" && !box) {
        box = document.createElement("button");
        box.type = "button";
        box.className = "closebox";
        box.textContent = "\u00d7";
        box.setAttribute("aria-label", "Schließen");
        box.tabIndex = -1;
        box.addEventListener("click", () => call("qx_close", ["number"], [f.id]));
        bar.append(box);
      }
      client.style.width = f.w + "px";
      client.style.height = f.h + "px";
      client.style.background = f.back;
      drawChildren(client, f.controls, f, alive);
      // Centred in the page when first shown, and kept there.
      if (!w.dataset.placed) {
        const bw = f.w + 2, bh = f.h + 2 + (f.border === "none" ? 0 : TITLE_BAR);
        w.style.left = Math.max(0, Math.round((stage.clientWidth - bw) / 2)) + "px";
        w.style.top = Math.max(0, Math.round((window.innerHeight - bh) / 2)) + "px";
        w.dataset.placed = "1";
      }
    }
    for (const [id, w] of windows)
      if (!formsAlive.has(id)) { w.remove(); windows.delete(id); }
    for (const [id, el] of elements)
      if (!alive.has(String(id))) { el.remove(); elements.delete(id); }
    for (const words of state.say) {
      live.textContent = "";
      setTimeout(() => { live.textContent = words; }, 30);
    }
    keyboardUsed = keyboardUsed || state.keyboard;
    syncFocus(state);
    if (!firstFrame && state.forms.length) markFirstFrame();
  }

  // The moment the first form stands on the screen with its pictures and the
  // faces of its words, for the benchmark (a user timing mark, read from the
  // browser's timeline). Then the faces the intro does not show are fetched.
  let firstFrame = false;
  function markFirstFrame() {
    firstFrame = true;
    const pictures = [...stage.querySelectorAll(".window img[src]")];
    Promise.all([...pictures.map((img) => img.decode().catch(() => {})), document.fonts.ready])
      .then(() => requestAnimationFrame(() => {
        performance.mark("qx-first-frame");
        introPictures = [];
        for (const face of document.fonts) if (face.status === "unloaded") face.load().catch(() => {});
        keepForOffline();
      }));
  }

  // The browser's focus follows the model's, on the form on top: the picture
  // or word the reading focus rests on, else the focused control, else the
  // form's client area. A mouse player's focus stays where the click put it.
  function syncFocus(state) {
    if (!modal.hidden || state.forms.length === 0) return;
    const f = state.forms[state.forms.length - 1];
    const target = elements.get(f.reading) || elements.get(f.focus) || windows.get(f.id).lastChild;
    if (document.activeElement !== target && (keyboardUsed || target.tagName === "INPUT" ||
        !windows.get(f.id).contains(document.activeElement))) target.focus({ preventScroll: true });
  }

  function topForm() {
    if (!latest || latest.forms.length === 0) return null;
    return latest.forms[latest.forms.length - 1];
  }

  document.addEventListener("keydown", (e) => {
    if (!modal.hidden) {
      // The box has one button: Enter, Space and Esc go to the model, which
      // says whether they close it; Tab stays on it.
      if (e.key === "Enter" || e.key === " " || e.key === "Escape") {
        e.preventDefault();
        pressBox(KEY[e.key] | (e.repeat ? BOX_REPEATED : 0));
      }
      else if (e.key === "Tab") e.preventDefault();
      return;
    }
    const f = topForm();
    if (!f || busy || e.isComposing) return;
    const shift = (e.shiftKey ? SHIFT : 0) | (e.ctrlKey ? CTRL : 0) | (e.altKey ? ALT : 0);
    const inBox = e.target.tagName === "INPUT";
    if (e.altKey && /^Key[A-Z]$/.test(e.code)) {
      e.preventDefault();
      keyboardUsed = true;
      call("qx_accelerator", ["number", "number", "number"], [f.id, e.code.charCodeAt(3), shift]);
      return;
    }
    let code = KEY[e.key] || 0;
    if (!code && /^Key[A-Z]$/.test(e.code)) code = e.code.charCodeAt(3);
    if (!code && /^Digit[0-9]$/.test(e.code)) code = e.code.charCodeAt(5);
    if (!code && /^F([1-9]|1[0-9]|2[0-4])$/.test(e.key)) code = 111 + Number(e.key.slice(1));
    if (!code) return;
    // Typing into the cheat box is the box's: only the keys that walk or press go to the form.
    if (inBox && code !== KEY.Tab && code !== KEY.Enter && code !== KEY.Escape) return;
    e.preventDefault();
    if (code === KEY.Tab || code === KEY.Enter || code === KEY[" "] || code === KEY.Escape) keyboardUsed = true;
    call("qx_key", ["number", "number", "number", "number"], [f.id, code, shift, e.repeat ? 1 : 0]);
  });

  let programIn = false;
  programReady.then(() => {
    programIn = true;
    performance.mark("qx-program-in");  // for the benchmark
  });
  playButton.addEventListener("click", () => {
    document.getElementById("launch").hidden = true;
    // Pressed before the program is in (a slow network), the page says that
    // the game is on its way until the intro stands.
    const onItsWay = document.getElementById("loading");
    onItsWay.hidden = programIn;
    programReady.then(() => {
      onItsWay.hidden = true;
      call("qx_start");
    });
  });
  document.getElementById("again").addEventListener("click", () => location.reload());

  // The service worker fetches every file of the game to keep it: only once
  // the intro stands, or a while after the page has loaded when nobody has
  // pressed "Spielen", so that it takes nothing from the first frame.
  let keeping = false;
  function keepForOffline() {
    if (keeping || !("serviceWorker" in navigator) || location.protocol === "file:") return;
    keeping = true;
    navigator.serviceWorker.register("sw.js").catch(() => {});
  }
  const keepLater = () => setTimeout(() => {
    if (!document.getElementById("launch").hidden) keepForOffline();
  }, 2000);
  if (document.readyState === "complete") keepLater();
  else window.addEventListener("load", keepLater);
})();
