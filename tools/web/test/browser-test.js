// The browser build played in a real browser, as on a phone: headless chromium (Debian's) with a 390 x 844
// viewport at device scale 3 and touch. It waits for the top screen, taps through to a battle by object path
// (the page's test hook says where each object is), plays a turn with taps and a card drag, leaves the
// battle, takes a mission reward while IndexedDB refuses to keep it (the save notice shows until a write back
// works again), and then finds the gold and deck again after a reload and in a new browser process. A battle played into its second turn is offered again on the top screen after a reload and after
// the page was hidden, and goes on at that turn's start; the run's file goes when the run ends. A second tab
// waits for the first. The day's challenge is dealt as on the desktop, played to its end and refused a
// second time. It also compares the top screen with the native `zartuga shots` picture of it. With a
// leaderboard service's address, the page signs in to it through the Fetch API (from another origin) and its
// ranking button shows the service's board with the player's rank.
//
// First of all it opens the page as a phone on a slow connection would (startup.js's profile: slow 4G, the
// CPU slowed 4x), cold and warm, and reports the first frame's times against their budgets; on the cold visit a
// battle opened before its pictures came waits for them with the download's mark. With the same CPU
// slowdown it times the busiest frames of a battle. It pictures every screen at two phone sizes, and checks
// the page's manners: sound stops while the page is hidden, the back button closes a panel or goes back a
// screen and leaves only from the first screen, persistent storage is asked for after the first save.
//
// usage: node browser-test.js URL NATIVE_TOP_PNG OUT_DIR [LEADERBOARD_URL]
// $ZARTUGA_WEB_SERVER_LOG: the server's request log, to count the downloads of the build's files.
// The browser: $ZARTUGA_CHROMIUM, else chromium on PATH.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const puppeteer = require("puppeteer-core");
const startup = require("./startup.js");

const [url, nativeTop, outDir, boardUrl, rivalReport] = process.argv.slice(2);
if (!url || !nativeTop || !outDir) {
  console.error("usage: node browser-test.js URL NATIVE_TOP_PNG OUT_DIR");
  process.exit(2);
}
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// Per colour channel; the two renderers blend and scale a little differently.
const PIXEL_TOLERANCE = 24;
const MAX_OFF_PIXELS = 0.01;
const BUDGET_INTERACTIVE_MS = 4000;
// The browser build's budgets on the slow phone profile: the first screen drawn and taking taps after
// navigation, with nothing cached and with the build kept; the busiest frame of a battle, CPU slowed 4x.
const BUDGET_COLD_MS = 6000;
const BUDGET_WARM_MS = 1000;
const BUDGET_BATTLE_FRAME_MS = 16;
const START_TRIES = 3;
const PHONES = [{ ...PHONE }, { ...PHONE, width: 430, height: 932 }];

function chromium() {
  if (process.env.ZARTUGA_CHROMIUM) {
    return process.env.ZARTUGA_CHROMIUM;
  }
  try {
    return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  } catch (e) {
    throw new Error("chromium not found: install Debian's chromium or set ZARTUGA_CHROMIUM");
  }
}

async function launch(profile) {
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--disable-dev-shm-usage", `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) {
    args.push("--no-sandbox"); // chromium refuses to start its sandbox as root
  }
  return puppeteer.launch({ executablePath: chromium(), headless: true, args, defaultViewport: null,
    userDataDir: profile, protocolTimeout: 120000 });
}

class Game {
  constructor(page) {
    this.page = page;
    this.log = [];
    page.on("console", (m) => this.log.push(m.text()));
    page.on("pageerror", (e) => this.log.push("page error: " + e.message));
  }
  // The seed and date of the native pictures, so the same advertisement fills the banner.
  async open(query = "test&seed=1&date=2026-12-22") {
    await this.page.emulate({ viewport: PHONE, userAgent:
      "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36" });
    await this.page.goto(`${url}?${query}${process.env.ZARTUGA_WEB_QUERY || ""}`, { waitUntil: "load" });
  }
  ask(text) {
    return this.page.evaluate((t) => (window.Module && Module.zartugaTest ? Module.zartugaTest.ask(t) : null), text);
  }
  async until(what, test, seconds = 20) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const value = await test().catch(() => null);
      if (value) {
        return value;
      }
      if (Date.now() > end) {
        throw new Error(`timed out waiting for ${what}\n` + this.log.slice(-20).join("\n"));
      }
      await new Promise((r) => setTimeout(r, 50));
    }
  }
  async scene(name, seconds) {
    let last = null;
    await this.until(`scene ${name}`, async () => {
      const s = await this.ask("scene");
      last = s;
      return s && s.scene === name && s.pending === "" ? s : null;
    }, seconds).catch(async (e) => {
      const stream = await this.page.evaluate(() => (window.Module && Module.zartugaStream
        ? { started: Module.zartugaStream.started, finished: Module.zartugaStream.finished,
          arrived: Object.keys(Module.zartugaStream.arrived).length } : null)).catch(() => null);
      throw new Error(`${e.message}\nlast seen: ${JSON.stringify(last)}, stream: ${JSON.stringify(stream)}`);
    });
  }
  async find(path) {
    const found = await this.ask("find " + path);
    if (!found || found.error) {
      throw new Error(`find ${path}: ${found && found.error}`);
    }
    return found;
  }
  async text(path) {
    return (await this.find(path)).text;
  }
  // Where a point of the object `o` describes is on the page: the canvas fills the viewport and the game's
  // layout takes its shape (it says how large it is), letterboxed only beyond 21:9.
  async pagePoint(o, x = o.x, y = o.y) {
    const box = await this.page.evaluate(() => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    const canvas = o.canvas;
    const scale = Math.min(box.width / canvas.width, box.height / canvas.height);
    const left = box.left + (box.width - canvas.width * scale) / 2;
    const top = box.top + (box.height - canvas.height * scale) / 2;
    return { x: left + x * scale, y: top + y * scale };
  }
  async reachable(path, seconds = 15) {
    return this.until(`${path} to take a tap`, async () => {
      const o = await this.find(path);
      return o.found && o.visible && o.reachable && o.interactable !== false ? o : null;
    }, seconds);
  }
  async tap(path) {
    const o = await this.reachable(path);
    const p = await this.pagePoint(o);
    await this.page.touchscreen.tap(p.x, p.y);
    await this.frames(2);
  }
  async drag(fromPath, toPath) {
    const from = await this.reachable(fromPath);
    const to = await this.find(toPath);
    const a = await this.pagePoint(from);
    const b = await this.pagePoint(to);
    const t = this.page.touchscreen;
    await t.touchStart(a.x, a.y);
    await this.frames(2);
    for (let i = 1; i <= 10; i++) {
      await t.touchMove(a.x + ((b.x - a.x) * i) / 10, a.y + ((b.y - a.y) * i) / 10);
      await this.frames(1);
    }
    await t.touchEnd();
    await this.frames(2);
  }
  async frames(n) {
    for (let i = 0; i < n; i++) {
      await this.ask("scene");
    }
  }
  async visible(path) {
    const o = await this.find(path);
    return o.found && o.visible;
  }
  async savesSettled() {
    await this.until("the save to reach IndexedDB",
      () => this.page.evaluate(() => Module.zartugaStorage && Module.zartugaStorage.settled()));
  }
  // The suspended run as the page's file system has it, and as IndexedDB has it (read through a connection
  // of its own, as the next page load would): null where there is none.
  async suspended() {
    return this.page.evaluate(async () => {
      const walk = (dir) => FS.readdir(dir).filter((n) => n !== "." && n !== "..").flatMap((n) => {
        const p = dir + "/" + n;
        return FS.isDir(FS.stat(p).mode) ? walk(p) : [p];
      });
      const file = walk("/save").find((p) => p.endsWith(".suspended.json")) || null;
      const stored = await new Promise((resolve, reject) => {
        const open = indexedDB.open("/save");
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const db = open.result;
          // The store's keys are the files' paths.
          const cursor = db.transaction("FILE_DATA", "readonly").objectStore("FILE_DATA").openCursor();
          let found = null;
          cursor.onerror = () => reject(cursor.error);
          cursor.onsuccess = () => {
            const at = cursor.result;
            if (at) {
              if (String(at.key).endsWith(".suspended.json") && at.value.contents) {
                found = new TextDecoder().decode(at.value.contents);
              }
              at.continue();
            } else {
              db.close();
              resolve(found);
            }
          };
        };
      });
      return { path: file, file: file ? FS.readFile(file, { encoding: "utf8" }) : null, stored };
    });
  }
  async capture(file) {
    const answer = await this.ask("capture " + file);
    if (!answer.written) {
      throw new Error("capture failed");
    }
    const bytes = await this.page.evaluate((f) => Array.from(FS.readFile(f)), file);
    return Buffer.from(bytes);
  }
}

// Fraction of pixels whose colour differs by more than the tolerance in any channel, decoded by the page.
async function compare(page, pngA, pngB) {
  return page.evaluate(async (a, b, tolerance) => {
    async function pixels(base64) {
      const blob = await (await fetch("data:image/png;base64," + base64)).blob();
      const bitmap = await createImageBitmap(blob);
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = canvas.getContext("2d");
      g.drawImage(bitmap, 0, 0);
      return { w: bitmap.width, h: bitmap.height, data: g.getImageData(0, 0, bitmap.width, bitmap.height).data };
    }
    const x = await pixels(a), y = await pixels(b);
    if (x.w !== y.w || x.h !== y.h) {
      return { sizes: `${x.w}x${x.h} vs ${y.w}x${y.h}`, off: 1 };
    }
    let off = 0, worst = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      let d = 0;
      for (let c = 0; c < 3; c++) {
        d = Math.max(d, Math.abs(x.data[i + c] - y.data[i + c]));
      }
      worst = Math.max(worst, d);
      if (d > tolerance) {
        off++;
      }
    }
    return { off: off / (x.w * x.h), worst };
  }, pngA.toString("base64"), pngB.toString("base64"), PIXEL_TOLERANCE);
}

function summary(ms) {
  const sorted = ms.slice().sort((a, b) => a - b);
  const at = (q) => Math.round(sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * q))] * 100) / 100;
  return { frames: sorted.length, median: at(0.5), p95: at(0.95), max: at(1) };
}

function check(condition, message) {
  if (!condition) {
    throw new Error(message);
  }
  console.log("ok: " + message);
}

// A figure against its budget is reported, not asserted: a loaded machine is slower than a phone, and a test
// that fails by the clock fails for the machine, not the game. The CI log carries every figure beside its
// budget; ZARTUGA_WEB_BUDGETS=enforce makes a miss fail, for a quiet machine measuring on purpose.
function budget(figure, limit, message) {
  const within = figure <= limit;
  if (!within && process.env.ZARTUGA_WEB_BUDGETS === "enforce") {
    throw new Error(message);
  }
  console.log((within ? "budget met: " : "budget MISSED: ") + message);
}

async function frameTimes(game, seconds) {
  return game.page.evaluate((s) => new Promise((resolve) => {
    const times = [];
    let last = performance.now();
    const end = last + s * 1000;
    function step(now) {
      times.push(now - last);
      last = now;
      if (now < end) { requestAnimationFrame(step); } else { resolve(times); }
    }
    requestAnimationFrame(step);
  }), seconds);
}

// The draw phase: guess "higher" until the chain breaks; the hand it leaves.
async function drawPhase(game) {
  for (let i = 0; i < 30; i++) {
    await game.until("the draw phase or the hand", async () =>
      (await game.visible("Canvas/DrawPanel/HighButton")) || (await game.ask("children Canvas/HandArea/Content")).children.length > 0);
    if (!(await game.visible("Canvas/DrawPanel"))) {
      break;
    }
    const high = await game.find("Canvas/DrawPanel/HighButton");
    if (high.visible && high.reachable && high.interactable) {
      await game.tap("Canvas/DrawPanel/HighButton");
    }
    await game.frames(10);
  }
  return game.until("cards in the hand", async () => {
    const c = await game.ask("children Canvas/HandArea/Content");
    return c.children.length > 0 && !(await game.visible("Canvas/DrawPanel")) ? c.children : null;
  });
}

// Plays the hand out card by card and ends the turn, as far as the next player turn's draw.
async function finishTurn(game) {
  for (let i = 0; i < 20; i++) {
    if (await game.visible("Canvas/DrawPanel")) {
      return;
    }
    const end = await game.find("Canvas/TurnEndButton");
    if (end.visible && end.reachable && end.interactable) {
      await game.tap("Canvas/TurnEndButton");
      return;
    }
    const hand = (await game.ask("children Canvas/HandArea/Content")).children;
    if (hand.length > 0) {
      await game.drag(hand[0], "Canvas/FieldCardArea");
    }
    // A card played, or the turn over; a drag while an attack still plays is taken by nothing, so again.
    await game.until("the card to go", async () => {
      const now = (await game.ask("children Canvas/HandArea/Content")).children.length;
      return now < hand.length || (await game.visible("Canvas/TurnEndButton")) || (await game.visible("Canvas/DrawPanel"));
    }, 5).catch(() => null);
    await game.frames(10);
  }
  throw new Error("the turn did not end");
}

// The figures of a suspended run file that show on the battle screen.
function runOf(text) {
  const root = JSON.parse(text);
  const v = Object.fromEntries(root.keys.map((k, i) => [k, root.values[i]]));
  // A list is kept as the JSON text of {"target": [...]}.
  const list = (x) => JSON.parse(x).target.map(Number);
  return { turn: list(v.figures)[0], wave: Number(v.waveCount), hp: list(v.player)[0], drawCount: Number(v.drawCount),
    hand: list(v.hand), raw: v };
}

// What the battle shows of a turn's start: wave, both HPs, the hand.
async function turnShown(game) {
  return {
    wave: await game.text("Canvas/TopBar/WaveText"),
    hp: await game.text("Canvas/HPView/PlayerHpSlider/Text"),
    enemyHp: await game.text("Canvas/EnemyView/BattleMonster/HpSlider/Text"),
    hand: (await game.ask("dump Canvas/HandArea/Content")).dump,
  };
}

// The page is hidden as a phone hides it (another app, the screen locked, the tab swiped away): the events
// the page listens to, with the document saying it is hidden, so the page's own handlers run.
async function hidePage(game) {
  await game.page.evaluate(() => {
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
    Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
    document.dispatchEvent(new Event("visibilitychange"));
    dispatchEvent(new PageTransitionEvent("pagehide", { persisted: false }));
  });
}

async function showPage(game) {
  await game.page.evaluate(() => {
    delete document.visibilityState;
    delete document.hidden;
    document.dispatchEvent(new Event("visibilitychange"));
  });
}

// The server's request log, one line per request; null when there is none.
function requestLog() {
  const log = process.env.ZARTUGA_WEB_SERVER_LOG;
  return log && fs.existsSync(log) ? fs.readFileSync(log, "utf8").split("\n") : null;
}

// The downloads the server saw of a file, from its request log, from its line `since` on.
function downloads(name, since = 0) {
  const lines = requestLog();
  return lines && lines.slice(since).filter((line) => line.includes(`"GET /${name} `)).length;
}

// The phone on a slow connection: a profile of its own (nothing cached), the first screen against its
// budget; a battle asked for before its pictures came waits for them with the mark; once everything is in
// and kept, the page opened again (warm) against its budget.
async function slowPhone(browser, report) {
  // The machine's other work slows a throttled CPU further: the best of a few tries is the page's own
  // figure (every try is printed).
  const tries = [];
  let context = null;
  let game = null;
  let since = 0; // the request log's first line of the try the test goes on with (each try downloads afresh)
  for (let i = 0; i < START_TRIES; i++) {
    if (context) {
      await context.close();
    }
    since = Math.max(0, (requestLog() || [""]).length - 1); // the last piece is the line being written
    context = await browser.createBrowserContext();
    game = new Game(await context.newPage());
    await startup.throttle(game.page);
    await game.open();
    tries.push(await startup.firstFrame(game.page, 60));
    if (tries[i].ms <= BUDGET_COLD_MS) {
      break;
    }
  }
  const cold = tries.reduce((a, b) => (b.ms < a.ms ? b : a));
  report.cold = { ...cold, tries: tries.map((t) => t.ms) };
  try {
    console.log(`web: cold start on slow 4G, CPU 4x: first frame ${cold.ms} ms (budget ${BUDGET_COLD_MS} ms; tries ` +
      `${report.cold.tries.join(", ")} ms), ${cold.bytes} bytes before it (${cold.files.join(", ")})`);
    budget(cold.ms, BUDGET_COLD_MS, `cold first frame ${cold.ms} ms within ${BUDGET_COLD_MS} ms`);
    // The test's own page (with its hook) is the WebAssembly this page fetched.
    const build = await game.page.evaluate(() => ({ wasm: (zartugaBuild.test || zartugaBuild).wasm, data: zartugaBuild.data }));

    await game.tap("Canvas/Pages/Page0/StartButton");
    await game.scene("Dungeon", 60);
    await game.tap("Canvas/DungeonManager/NormalDungeon/StartButton");
    const mark = await game.until("the battle to wait with the download's mark", () => game.page.evaluate(() => {
      const wait = document.getElementById("wait");
      return wait.classList.contains("on") ? { progress: wait.getAttribute("aria-valuenow") } : null;
    }), 30);
    check(true, `the battle waits for its pictures with the mark (${mark.progress} % downloaded)`);
    await game.scene("Battle", 180);
    const stage = await game.find("Canvas/Stage");
    check(stage.pictureFound === true && !(await game.page.evaluate(() => document.getElementById("wait").classList.contains("on"))),
      `the battle opens once its pictures are in, on its map (${stage.picture})`);
    await startup.keptOffline(game.page, 180);
    report.streamedMs = Math.round(await game.page.evaluate(() => performance.now()));
    console.log(`web: everything streamed in and kept ${report.streamedMs} ms after navigation`);
    for (const file of [build.wasm, build.data]) {
      const count = downloads(file, since);
      if (count !== null) {
        check(count === 1, `${file} crossed the network once (${count}), the service worker kept the page's copy`);
      }
    }

    const warmTries = [];
    for (let i = 0; i < START_TRIES; i++) {
      await game.open();
      warmTries.push(await startup.firstFrame(game.page, 60));
      if (warmTries[i].ms <= BUDGET_WARM_MS) {
        break;
      }
    }
    const warm = warmTries.reduce((a, b) => (b.ms < a.ms ? b : a));
    report.warm = { ...warm, tries: warmTries.map((t) => t.ms) };
    console.log(`web: warm start on slow 4G, CPU 4x: first frame ${warm.ms} ms (budget ${BUDGET_WARM_MS} ms; tries ` +
      `${report.warm.tries.join(", ")} ms), ${warm.bytes} bytes from the network before it`);
    budget(warm.ms, BUDGET_WARM_MS, `warm first frame ${warm.ms} ms within ${BUDGET_WARM_MS} ms`);
    const missing = game.log.filter((line) => /picture missing|sound missing/.test(line));
    check(missing.length === 0, `no picture or sound was asked for before it came${missing.length ? ": " + missing.join("; ") : ""}`);
  } finally {
    await context.close();
  }
}

// Every screen and the settings panel, pictured at each phone size (OUT_DIR/WIDTHxHEIGHT-NAME.png).
async function everyScreen(game) {
  const shots = [];
  for (const phone of PHONES) {
    await game.page.setViewport(phone);
    const size = `${phone.width}x${phone.height}`;
    const shot = async (name) => {
      await game.frames(20);
      await game.page.screenshot({ path: path.join(outDir, `${size}-${name}.png`) });
      shots.push(`${size}-${name}`);
    };
    await game.tap("MenuBar/TopButton");
    await game.scene("Top");
    await shot("Top");
    await game.tap("Header/SettingsButton");
    await shot("Settings");
    await game.tap("Canvas/SettingsPanel/Box/CloseButton");
    for (const [button, scene] of [["MenuBar/DeckButton", "Deck"], ["MenuBar/PackButton", "Pack"],
      ["MenuBar/MissionButton", "Mission"], ["MenuBar/DungeonButton", "Dungeon"]]) {
      await game.tap(button);
      await game.scene(scene);
      await shot(scene);
    }
    const record = await game.ask("find-text 記録");
    await game.tap(record.path);
    await game.scene("Record");
    await shot("Record");
    await game.tap("MenuBar/DungeonButton").catch(() => game.page.evaluate(() => history.back()));
    await game.scene("Dungeon");
    await game.tap("Canvas/DungeonManager/NormalDungeon/StartButton");
    await game.scene("Battle");
    await drawPhase(game);
    await shot("Battle");
    await game.tap("Canvas/TopBar/RetireButton");
    await game.tap("Canvas/RetirePanel/Box/YesButton");
    await game.reachable("Canvas/ResultPanel/Box/BackButton", 20);
    await shot("Result");
    await game.tap("Canvas/ResultPanel/Box/BackButton");
    await game.scene("Dungeon");
  }
  await game.page.setViewport(PHONE);
  return shots;
}

// The browser's back button, as the page hears it.
async function pressBack(game) {
  await game.page.evaluate(() => history.back());
  await game.frames(5);
}

// A JSON file of the page's data folder whose name ends in `suffix`, or null.
function dataFile(game, suffix) {
  return game.page.evaluate((suffix) => {
    const walk = (dir) => FS.readdir(dir).filter((n) => n !== "." && n !== "..").flatMap((n) => {
      const p = dir + "/" + n;
      return FS.isDir(FS.stat(p).mode) ? walk(p) : [p];
    });
    const file = walk("/save").find((p) => p.endsWith(suffix));
    return file ? JSON.parse(FS.readFile(file, { encoding: "utf8" })) : null;
  }, suffix);
}

// The service as anyone else on it sees it: the test's own requests, from node.
async function board(method, route, body, authorization) {
  const headers = { "Content-Type": "application/json" };
  if (authorization) {
    headers.Authorization = authorization;
  }
  const answer = await fetch(boardUrl + route, { method, headers, body: body && JSON.stringify(body) });
  return { status: answer.status, body: await answer.json() };
}

// Signs in from the page and plays a ranking run, which the page reports to the real server; the board the
// result's button opens is the server's, with the rank its own replay gave: a rival ahead (a run the desktop
// build recorded, reported as the desktop game reports it) and the page's player second.
async function onlineBoard(game) {
  const rival = (await board("POST", "/v1/players", { name: "先を行く者" })).body;
  const rivalRun = JSON.parse(fs.readFileSync(rivalReport, "utf8"));
  const rivalAnswer = await board("POST", "/v1/reports", rivalRun, `Bearer ${rival.player}:${rival.secret}`);
  check(rivalAnswer.status === 200, `the server proves the desktop's run (${JSON.stringify(rivalAnswer.body)})`);
  await game.open("test&seed=1&date=2026-12-22&leaderboard=" + encodeURIComponent(boardUrl));
  await game.scene("Top", 30);
  const account = await game.until("the account from the service", () => dataFile(game, ".account.json"));
  check(account.server === boardUrl && account.player.length > 0, "the page signed in to the leaderboard service");
  // The seed the next ranked run begins on, fetched ahead and kept in the data folder over the reload below.
  const issued = await game.until("a seed issued for the next ranked run", async () => {
    const file = await dataFile(game, ".issued-runs.json");
    return file && file.ranking ? file.ranking : null;
  });
  // The ranking dungeon opens once the normal dungeon has been cleared: the save says it was.
  await game.savesSettled();
  await game.page.evaluate(() => new Promise((resolve) => {
    const walk = (dir) => FS.readdir(dir).filter((n) => n !== "." && n !== "..").flatMap((n) => {
      const p = dir + "/" + n;
      return FS.isDir(FS.stat(p).mode) ? walk(p) : [p];
    });
    const file = walk("/save").find((p) => p.endsWith(".savedata.json"));
    const save = JSON.parse(FS.readFile(file, { encoding: "utf8" }).replace(/^\uFEFF/, ""));
    save.values[save.keys.indexOf("clearFlag")] = "1";
    FS.writeFile(file, "\uFEFF" + JSON.stringify(save));
    FS.syncfs(false, () => resolve());
  }));
  await game.page.reload({ waitUntil: "load" });
  await game.scene("Top", 30);
  await game.tap("Canvas/Pages/Page0/StartButton");
  await game.scene("Dungeon");
  await game.tap("Canvas/DungeonManager/RankingDungeonButton");
  await game.tap("Canvas/DungeonManager/RankingDungeon/StartButton");
  await game.scene("Battle");
  await game.tap("Canvas/TopBar/RetireButton");
  await game.tap("Canvas/RetirePanel/Box/YesButton");
  const result = await game.until("the result", async () => {
    const line = await game.text("Canvas/ResultPanel/Box/BattleResultText");
    return line && line.startsWith("記録") ? line : null;
  });
  check(result === "記録: 1F", `the ranking run ends on its floor (${result})`);
  await game.tap("Canvas/ResultPanel/Box/LeaderboardButton");
  const box = "PlatformOverlay/Leaderboard/Box/";
  const rank = await game.until("the service's board", async () => {
    const line = await game.text(box + "RankLine");
    return line ? line : null;
  });
  check(rank === "2人中 2位", `the board shows where the page's replayed run stands (${rank})`);
  const own = await game.text(box + "List/Content/Row1/Floor");
  const ahead = await game.text(box + "List/Content/Row0/Floor");
  check(own === "1F" && ahead === `${rivalRun.floor}F` && (await game.text(box + "List/Content/Row0/Name")) === "先を行く者",
    `the list is the service's, own row included (${own}, ahead ${ahead})`);
  // The rival's run was recorded offline by the desktop build; the page's began on the seed the service issued.
  const listed = (await board("GET", "/v1/boards/ranking/all")).body.records;
  check(listed.length === 2 && listed[0].offline === true && listed[1].offline === false,
    `the page's ranked run began on the seed the service issued, unmarked on the board (${JSON.stringify(listed)})`);
  const next = (await dataFile(game, ".issued-runs.json")).ranking;
  check(next && next.run !== issued.run, "the run took the seed kept for it, and the next one is kept");
  await game.page.screenshot({ path: path.join(outDir, "phone-Leaderboard.png") });
  await game.tap(box + "Tabday");
  await game.until("today's board", async () => (await game.text(box + "RankLine")) === "2人中 2位");
  await game.tap(box + "CloseButton");
}

// The day's challenge of the test's date, as the desktop build deals it (tests/dungeon/DailyChallengeTest.cpp
// holds the same day): the deck in draw order, each card with its level. The deck comes from the day's seed
// through the game's own Mersenne Twister, so the same deck here means the same seed and the same draws.
// So are its first enemy and its first card's number (tests/tools/DailyRunTest.cpp).
const DAILY = { label: "12月22日", deck: [[35, 4], [49, 5], [47, 3], [24, 7], [32, 7], [15, 7], [21, 6], [48, 5]],
  enemy: "コボルト", firstNumber: "3" };

// Dungeon select's third choice: the day's deck shown, the attempt played to its end (retired), its result
// line, and a second start the same day refused.
async function playDaily(game) {
  const panel = "Canvas/DungeonManager/DailyDungeon/";
  await game.tap("Canvas/DungeonManager/DailyTab");
  check(await game.text(panel + "DateText") === DAILY.label && await game.text(panel + "ResultText") === "未挑戦",
    `dungeon select offers the day's challenge of ${DAILY.label}`);
  await game.tap(panel + "StartButton");
  const area = "Canvas/DailyConfirmPanel/Box/DeckArea";
  const shown = (await game.ask("children " + area)).children.map((p) => Number(p.slice(p.lastIndexOf("Card") + 4)));
  const levels = [];
  for (const id of shown) {
    levels.push([id, Number((await game.text(`${area}/Card${id}/Face/Image/Text`)).replace("Lv ", ""))]);
  }
  check(JSON.stringify(levels) === JSON.stringify(DAILY.deck), `the day's deck is the desktop's (${JSON.stringify(levels)})`);
  await game.tap("Canvas/DailyConfirmPanel/Box/GoButton");
  await game.scene("Battle");
  await game.reachable("Canvas/DrawPanel/HighButton", 20);
  const enemy = await game.text("Canvas/EnemyView/BattleMonster/Name");
  const drawn = (await game.ask("children Canvas/DrawPanel/CardArea")).children;
  const number = drawn.length === 1 ? await game.text(drawn[0] + "/Text") : `${drawn.length} cards`;
  check(enemy === DAILY.enemy && number === DAILY.firstNumber,
    `the day's run opens as on the desktop (${enemy}, first card ${number})`);
  await game.tap("Canvas/TopBar/RetireButton");
  await game.tap("Canvas/RetirePanel/Box/YesButton");
  await game.reachable("Canvas/ResultPanel/Box/BackButton", 20);
  const line = await game.text("Canvas/ResultPanel/Box/BattleResultText");
  check(line === `今日の挑戦 ${DAILY.label} 1F`, `the day's attempt ends on its result line (${line})`);
  await game.page.screenshot({ path: path.join(outDir, "phone-DailyResult.png") });
  await game.tap("Canvas/ResultPanel/Box/BackButton");
  await game.scene("Dungeon");
  await game.tap("Canvas/DungeonManager/DailyTab");
  await game.tap(panel + "StartButton");
  check(await game.visible("Canvas/DailyRefusedPanel") && !(await game.visible("Canvas/DailyConfirmPanel")),
    "a second start the same day is refused");
  await game.tap("Canvas/DailyRefusedPanel/Box/CloseButton");
  await game.tap("Canvas/DungeonManager/NormalTab");
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "zartuga-chromium-"));
  const report = {};
  let browser = await launch(profile);
  try {
    await slowPhone(browser, report);
    let game = new Game(await browser.newPage());
    await game.open();
    await game.scene("Top", 30);
    await game.reachable("Canvas/Pages/Page0/StartButton");
    report.interactiveMs = Math.round(await game.page.evaluate(() => performance.now()));
    check(report.interactiveMs <= BUDGET_INTERACTIVE_MS,
      `top screen interactive ${report.interactiveMs} ms after navigation (budget ${BUDGET_INTERACTIVE_MS} ms)`);
    const loading = await game.page.evaluate(() => document.getElementById("loading").classList.contains("done"));
    check(loading, "the loading screen is gone");

    // The advertisement banner comes a moment later, as in the native pictures.
    await game.until("the banner", () => game.visible("PlatformOverlay/AdBanner"));
    await game.frames(30);
    const top = await game.capture("/tmp/top.png");
    fs.writeFileSync(path.join(outDir, "browser-Top.png"), top);
    const diff = await compare(game.page, top, fs.readFileSync(nativeTop));
    report.topDiff = diff;
    check(diff.off <= MAX_OFF_PIXELS,
      `top screen matches the native picture (${(diff.off * 100).toFixed(2)}% of pixels off by more than ${PIXEL_TOLERANCE})`);
    await game.page.screenshot({ path: path.join(outDir, "phone-Top.png") });

    await game.tap("Canvas/Pages/Page0/StartButton");
    const audio = await game.page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
    report.audioAfterFirstTap = audio;
    await game.scene("Dungeon");
    await game.tap("Canvas/DungeonManager/NormalDungeon/StartButton");
    await game.scene("Battle");
    check(true, "a battle opened by touch");

    const hand = await drawPhase(game);
    check(hand.length > 0, `${hand.length} cards drawn into the hand`);
    const stage = await game.find("Canvas/Stage");
    check(stage.pictureFound === true, `the battle stands on its map picture (${stage.picture})`);
    await game.frames(30);
    await game.page.screenshot({ path: path.join(outDir, "phone-Battle.png") });
    report.battleDisplayMs = await frameTimes(game, 2);
    // The busiest moments of a battle on a slow phone's CPU.
    const cpu = await game.page.createCDPSession();
    await cpu.send("Emulation.setCPUThrottlingRate", { rate: startup.CPU_SLOWDOWN });
    await game.drag(hand[0], "Canvas/FieldCardArea");
    await game.until("the card to be played", async () => {
      const c = await game.ask("children Canvas/HandArea/Content");
      return c.children.length < hand.length;
    });
    check(true, "a card dragged onto the field was played");
    // The busiest moments of a battle: the attack effect, damage numbers, the enemy's answer.
    const first = (await game.ask("scene")).frame;
    await new Promise((r) => setTimeout(r, 3000));
    const last = (await game.ask("scene")).frame;
    const times = (await game.ask("frame-times")).ms;
    await cpu.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    await game.page.screenshot({ path: path.join(outDir, "phone-Attack.png") });
    report.battleFrameMs = summary(times.slice(-Math.min(times.length, last - first)));
    console.log(`web: battle frames at CPU 4x: busiest ${report.battleFrameMs.max} ms (budget ${BUDGET_BATTLE_FRAME_MS} ms), ` +
      `median ${report.battleFrameMs.median} ms, p95 ${report.battleFrameMs.p95} ms over ${report.battleFrameMs.frames} frames`);
    budget(report.battleFrameMs.max, BUDGET_BATTLE_FRAME_MS,
      `the busiest battle frame at CPU 4x ${report.battleFrameMs.max} ms within ${BUDGET_BATTLE_FRAME_MS} ms`);

    // A run survives the page going away. The next player turn's start is on file in IndexedDB.
    const suspendStart = Date.now();
    await finishTurn(game);
    let seen = null;
    const saved = await game.until("the next player turn's start in IndexedDB", async () => {
      const s = await game.suspended();
      seen = s;
      const run = s.stored && runOf(s.stored);
      return run && run.turn >= 2 && s.stored === s.file && (await game.visible("Canvas/DrawPanel/HighButton")) ? s : null;
    }, 60).catch((e) => { throw new Error(e.message + "\nlast seen: " + JSON.stringify(seen)); });
    const savedRun = runOf(saved.stored);
    check(true, `turn ${savedRun.turn} (wave ${savedRun.wave}, HP ${savedRun.hp}, draw position ${savedRun.drawCount}) is on file in IndexedDB`);
    const shownAtStart = await turnShown(game);
    const drawn = (await drawPhase(game)).length;
    const drawnHand = (await game.ask("dump Canvas/HandArea/Content")).dump;

    const resume = async (where) => {
      await game.scene("Top", 30);
      await game.reachable("Canvas/ResumeOffer/OfferPanel/Box/ContinueButton");
      const detail = await game.text("Canvas/ResumeOffer/OfferPanel/Box/Detail");
      check(detail.endsWith(`WAVE ${savedRun.wave}　ターン ${savedRun.turn}`), `${where}: the top screen offers 続きから (${detail})`);
      return detail;
    };
    // Every guess reached IndexedDB before its card showed: the turn goes on after its draw, never before.
    const continueSaved = async (where) => {
      await game.tap("Canvas/ResumeOffer/OfferPanel/Box/ContinueButton");
      await game.scene("Battle");
      const shown = await game.until(`${where}: the hand drawn before`, async () => {
        const s = await turnShown(game);
        return s.hand === drawnHand ? s : null;
      }, 20);
      check(shown.wave === shownAtStart.wave && shown.hp === shownAtStart.hp && shown.enemyHp === shownAtStart.enemyHp,
        `${where}: the battle goes on in turn ${savedRun.turn} where the player was: its ${drawn} cards drawn (${shown.wave}, HP ${shown.hp}, enemy ${shown.enemyHp})`);
    };
    report.longestChoiceHoldMs = await game.page.evaluate(() => Module.zartugaStorage.commit.longestMs);
    check(report.longestChoiceHoldMs < 1000,
      `each guess reached IndexedDB before its card showed, the longest wait ${report.longestChoiceHoldMs.toFixed(1)} ms`);
    // Reloading the page in the middle of the turn: the turn goes on where it was, its draw not dealt again.
    await game.page.reload({ waitUntil: "load" });
    await resume("after a reload mid-turn");
    await game.page.screenshot({ path: path.join(outDir, "phone-ResumeOffer.png") });
    await continueSaved("after a reload");

    // Hiding the page writes the run again and sends it to IndexedDB at once: the file is taken away first
    // (from the page and from IndexedDB), so only the hide path can bring it back.
    await game.page.evaluate((file) => FS.unlink(file), saved.path);
    await game.savesSettled();
    const gone = await game.suspended();
    check(gone.file === null && gone.stored === null, "the suspended run is taken out of the page and IndexedDB");
    await hidePage(game);
    const hidden = await game.until("the hidden page's run in IndexedDB", async () => {
      const s = await game.suspended();
      return s.stored ? s : null;
    }, 5);
    check(hidden.stored === saved.stored, `a hidden page writes turn ${savedRun.turn}'s start to IndexedDB again`);
    await showPage(game);
    await game.page.reload({ waitUntil: "load" });
    await resume("after the page was hidden");
    await continueSaved("after the page was hidden");
    report.suspendResumeMs = Date.now() - suspendStart;

    await game.tap("Canvas/TopBar/RetireButton");
    await game.tap("Canvas/RetirePanel/Box/YesButton");
    await game.reachable("Canvas/ResultPanel/Box/BackButton", 20);
    await game.savesSettled();
    const ended = await game.suspended();
    check(ended.file === null && ended.stored === null, "the suspended run is gone from the page and IndexedDB once the run ends");
    await game.page.screenshot({ path: path.join(outDir, "phone-Result.png") });
    await game.tap("Canvas/ResultPanel/Box/BackButton");
    await game.scene("Dungeon");
    await playDaily(game);
    await game.tap("MenuBar/MissionButton");
    await game.scene("Mission");
    const goldBefore = await game.text("Header/GoldBox/GoldText");
    // IndexedDB refuses the reward's write back, first as over its quota (the transaction aborts after its
    // writes), then outright (no connection opens): the save notice shows and the page keeps trying. Once
    // IndexedDB takes writes again the notice goes, and the reloads below find the reward kept.
    await game.page.evaluate(() => {
      const put = IDBObjectStore.prototype.put;
      window.zartugaPut = put;
      IDBObjectStore.prototype.put = function () {
        const request = put.apply(this, arguments);
        const transaction = this.transaction;
        Promise.resolve().then(() => transaction.abort());
        return request;
      };
    });
    await game.tap("Canvas/MissionManager/MissionView/MissionList/Mission0/ReceiveButton");
    const gold = await game.until("the reward gold", async () => {
      const g = await game.text("Header/GoldBox/GoldText");
      return g !== goldBefore ? g : null;
    });
    await game.until("the save notice", () => game.visible("SaveNotice/Banner"), 10);
    check(true, "a write back IndexedDB refuses as over its quota shows the save notice");
    const refusedOnce = await game.page.evaluate(() => {
      IDBObjectStore.prototype.put = window.zartugaPut;
      indexedDB.open = () => { throw new DOMException("refused for the test", "SecurityError"); };
      return Module.zartugaStorage.state.failed;
    });
    await game.until("the page to try again", () => game.page.evaluate(
      (n) => Module.zartugaStorage.state.failed >= n + 2, refusedOnce), 15);
    check(await game.visible("SaveNotice/Banner"), "while IndexedDB refuses outright the page tries again and the notice stays");
    await game.page.evaluate(() => { delete indexedDB.open; });
    await game.until("the notice to go", async () => !(await game.visible("SaveNotice/Banner")), 15);
    await game.savesSettled();
    check(true, "once IndexedDB takes writes again the notice goes");
    await game.tap("MenuBar/DungeonButton");
    await game.scene("Dungeon");
    const deck = (await game.ask("dump Canvas/DungeonManager/DeckPanel/DeckArea")).dump;
    await game.savesSettled();
    check(true, `left the battle with ${gold} gold`);

    const again = async (where) => {
      await game.scene("Top", 30);
      await game.tap("Canvas/Pages/Page0/StartButton");
      await game.scene("Dungeon");
      const g = await game.text("Header/GoldBox/GoldText");
      const d = (await game.ask("dump Canvas/DungeonManager/DeckPanel/DeckArea")).dump;
      check(g === gold, `${where}: the gold is still ${gold} (found ${g})`);
      check(d === deck, `${where}: the deck is the one left`);
      await game.tap("MenuBar/MissionButton");
      await game.scene("Mission");
      const receive = await game.find("Canvas/MissionManager/MissionView/MissionList/Mission0/ReceiveButton");
      check(receive.interactable === false || !receive.visible, `${where}: the mission reward stays taken`);
    };
    await game.page.reload({ waitUntil: "load" });
    await again("after a reload");

    await browser.close();
    browser = await launch(profile);
    game = new Game(await browser.newPage());
    await game.open();
    await again("in a new browser process");
    const offline = await game.page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      const names = await caches.keys();
      return { active: !!registration.active, caches: names };
    });
    check(offline.active && offline.caches.length === 1, `a service worker keeps the build (${offline.caches.join(", ")})`);
    // Phones take a web app's home-screen icon from the manifest at 192 and 512 pixels.
    const icons = await game.page.evaluate(async () => {
      const manifest = await (await fetch(document.querySelector("link[rel=manifest]").href)).json();
      return Promise.all(manifest.icons.map(async (icon) => {
        const picture = await createImageBitmap(await (await fetch(icon.src)).blob());
        return { declared: icon.sizes, drawn: `${picture.width}x${picture.height}` };
      }));
    });
    check(["192x192", "512x512"].every((size) => icons.some((i) => i.declared === size && i.drawn === size)),
      `the manifest's icons are the sizes it says (${icons.map((i) => i.drawn).join(", ")})`);
    const bodyStyle = await game.page.evaluate(() => {
      const s = getComputedStyle(document.body);
      return { touch: s.touchAction, select: s.userSelect || s.webkitUserSelect, overflow: getComputedStyle(document.documentElement).overflow };
    });
    check(bodyStyle.touch === "none" && bodyStyle.select === "none", "no page gestures or text selection");
    const backing = await game.page.evaluate(() => {
      const c = document.getElementById("canvas");
      return { width: c.width, height: c.height, css: c.getBoundingClientRect().width, ratio: devicePixelRatio };
    });
    check(backing.width === Math.round(backing.css * backing.ratio),
      `the canvas draws at the device's pixels (${backing.width}x${backing.height} for ${backing.css} CSS px at ${backing.ratio}x)`);
    // A save file broken in storage is set aside and the game still starts.
    const broken = await game.page.evaluate(() => new Promise((resolve) => {
      const walk = (dir) => FS.readdir(dir).filter((n) => n !== "." && n !== "..").flatMap((n) => {
        const p = dir + "/" + n;
        return FS.isDir(FS.stat(p).mode) ? walk(p) : [p];
      });
      const save = walk("/save").find((p) => p.endsWith(".savedata.json"));
      FS.writeFile(save, "{\"keys\":[\"gold\"");
      FS.syncfs(false, () => resolve(save));
    }));
    await game.page.reload({ waitUntil: "load" });
    await game.scene("Top", 30);
    const setAside = await game.page.evaluate((save) => {
      const dir = save.slice(0, save.lastIndexOf("/"));
      const name = save.slice(save.lastIndexOf("/") + 1);
      return FS.readdir(dir).filter((n) => n.startsWith(name + ".broken-")).length;
    }, broken);
    check(setAside === 1, "a broken save file is set aside and the game starts");
    await game.tap("Header/SettingsButton");
    await game.tap("Canvas/SettingsPanel/Box/FullscreenButton");
    await game.until("fullscreen", () => game.page.evaluate(() => document.fullscreenElement !== null));
    check(await game.text("Canvas/SettingsPanel/Box/FullscreenButton") === "オン", "the settings panel puts the page in fullscreen");
    await game.tap("Canvas/SettingsPanel/Box/FullscreenButton");
    await game.until("the end of fullscreen", () => game.page.evaluate(() => document.fullscreenElement === null));
    await game.tap("Canvas/SettingsPanel/Box/CloseButton");
    await game.page.setViewport({ ...PHONE, width: 844, height: 390 });
    await game.frames(10);
    const turned = await game.page.evaluate(() => document.getElementById("canvas").width);
    check(turned === 844 * 3, "the canvas follows a rotation");

    // The page's manners on a phone.
    await game.page.setViewport(PHONE);
    const description = await game.page.evaluate(() => document.querySelector("meta[name=description]").content);
    check(description.length > 20, `the page describes itself (${description})`);
    const maskable = await game.page.evaluate(async () => {
      const manifest = await (await fetch(document.querySelector("link[rel=manifest]").href)).json();
      const icon = manifest.icons.find((i) => i.purpose === "maskable");
      const picture = icon && await createImageBitmap(await (await fetch(icon.src)).blob());
      return icon ? `${picture.width}x${picture.height}` : null;
    });
    check(maskable === "512x512", `the manifest has a maskable icon (${maskable})`);
    const persist = await game.page.evaluate(async () => ({ asked: Module.zartugaPersist.asked,
      persisted: await navigator.storage.persisted() }));
    check(persist.asked, `persistent storage was asked for after the first save (granted: ${persist.persisted})`);
    report.persisted = persist.persisted;
    report.screens = await everyScreen(game);
    check(report.screens.length === PHONES.length * 9, `every screen pictured at ${PHONES.map((p) => p.width + "x" + p.height).join(" and ")}`);
    // Sound: playing after a tap, still while the page is hidden, playing again when it shows.
    const audioState = () => game.page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
    await game.tap("MenuBar/TopButton");
    await game.scene("Top");
    await game.until("the sound to play", async () => (await audioState()) === "running", 10);
    await hidePage(game);
    const hiddenAudio = await game.until("the sound to stop", async () => ((await audioState()) === "suspended" ? "suspended" : null), 5);
    await showPage(game);
    const shownAudio = await game.until("the sound to play again", async () => ((await audioState()) === "running" ? "running" : null), 5);
    check(hiddenAudio === "suspended" && shownAudio === "running", "the sound stops while the page is hidden and plays on when it shows");
    // Back: closes the open panel, goes back a screen, and stays in the page meanwhile.
    const address = game.page.url();
    await game.tap("Header/SettingsButton");
    await pressBack(game);
    await game.until("the settings panel to close", async () => !(await game.visible("Canvas/SettingsPanel")));
    check(game.page.url() === address, "back closes the settings panel and stays in the page");
    await game.tap("MenuBar/MissionButton");
    await game.scene("Mission");
    await pressBack(game);
    await game.scene("Top");
    check(game.page.url() === address, "back on a menu screen goes back to the first screen and stays in the page");

    // A second tab on the same saves waits for the first one, and starts on what it left once it is closed.
    await game.tap("Canvas/Pages/Page0/StartButton");
    await game.scene("Dungeon");
    const firstGold = await game.text("Header/GoldBox/GoldText");
    await game.savesSettled();
    const second = new Game(await browser.newPage());
    await second.open();
    const waiting = await second.until("the second tab to wait", () => second.page.evaluate(() =>
      window.Module && Module.zartugaStorage && Module.zartugaStorage.waiting === true
        ? { status: document.getElementById("status").textContent, started: !!Module.calledRun } : null));
    check(!waiting.started && waiting.status.includes("別のタブ"), `a second tab waits for the first (${waiting.status})`);
    await game.page.close();
    await second.scene("Top", 30);
    await second.tap("Canvas/Pages/Page0/StartButton");
    await second.scene("Dungeon");
    const secondGold = await second.text("Header/GoldBox/GoldText");
    check(secondGold === firstGold, `once the first tab is closed the second starts on its saves (gold ${secondGold})`);
    // Back on the first screen with nothing open leaves the page, to where the player came from (another
    // document: the mark set on this one is gone).
    await second.tap("MenuBar/TopButton");
    await second.scene("Top", 30);
    await second.reachable("Canvas/Pages/Page0/StartButton");
    await second.page.evaluate(() => {
      window.zartugaLeft = false;
      history.back();
    });
    await second.until("the page to be left", () => second.page.evaluate(() => window.zartugaLeft !== false), 10);
    check(true, `back on the first screen leaves the page (for ${second.page.url()})`);
    if (boardUrl) {
      await onlineBoard(second);
    }
  } finally {
    await browser.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  }
  report.battleDisplayMs = summary(report.battleDisplayMs);
  fs.writeFileSync(path.join(outDir, "report.json"), JSON.stringify(report, null, 2) + "\n");
  console.log("browser test: all passed " + JSON.stringify(report));
}

main().catch((e) => {
  console.error("browser test failed: " + (e && e.stack ? e.stack : e));
  process.exit(1);
});
