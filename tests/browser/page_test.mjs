// orvant-replay's HTML pages in a real browser: Debian's Chromium, headless, driven by
// playwright-core. For every reviewed game the page is opened from disk and must fetch nothing
// and log no error; stepping with the arrow keys must show, turn by turn, the FEN that
// `orvant-replay --fen` gives; clicks in the move list and on the chart must show their turn;
// the board must have 64 labelled squares and as many pieces as the FEN; without script the
// start and the move list must still be there. A game of 300 turns gives the load and stepping
// times. Prints one line per game and the figures; exits with status 1 on any fault.
//
//   node page_test.mjs REPLAY GOLDEN_FOLDER WORK_FOLDER

import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, readdirSync, writeFileSync } from "node:fs";
import { delimiter, join } from "node:path";
import { pathToFileURL } from "node:url";
import { chromium } from "playwright-core";

const [replay, golden, work] = process.argv.slice(2);
const START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1";
let faults = 0;

function fault(game, what) {
  faults += 1;
  console.log(`FAIL ${game}: ${what}`);
}

// Users' browsers may be installed anywhere: the one on the PATH, or ORVANT_CHROMIUM.
function chromiumPath() {
  if (process.env.ORVANT_CHROMIUM) {
    return process.env.ORVANT_CHROMIUM;
  }
  for (const folder of (process.env.PATH || "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      if (existsSync(join(folder, name))) {
        return join(folder, name);
      }
    }
  }
  throw new Error("no chromium on the PATH (Debian package chromium), nor ORVANT_CHROMIUM");
}

function pageOf(savedGame, name) {
  const page = join(work, "pages", `${name}.html`);
  execFileSync(replay, ["--html", "-o", page, savedGame]);
  return page;
}

function fensOf(savedGame) {
  return [START].concat(
    execFileSync(replay, ["--fen", savedGame], { encoding: "utf8" }).split("\n").filter(Boolean));
}

function piecesIn(fen) {
  return (fen.split(" ")[0].match(/[pnbrqkPNBRQK]/g) || []).length;
}

// Opens `file` in a new page that records every request but the file itself, and every error.
async function open(browser, file, options = {}) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  const url = pathToFileURL(file).href;
  const problems = [];
  page.on("request", (request) => {
    if (request.url().split("#")[0] !== url) {
      problems.push(`a request for ${request.url()}`);
    }
  });
  page.on("console", (message) => {
    if (message.type() === "error") {
      problems.push(`a console error: ${message.text()}`);
    }
  });
  page.on("pageerror", (error) => problems.push(`a page error: ${error.message}`));
  const started = Date.now();
  await page.goto(url);
  return { context, page, problems, loaded: Date.now() - started };
}

async function fen(page) {
  return (await page.textContent("#fen")).trim();
}

async function checkGame(browser, name, savedGame, note) {
  const file = pageOf(savedGame, name);
  const fens = fensOf(savedGame);
  const turns = fens.length - 1;
  const { context, page, problems } = await open(browser, file);
  if ((await fen(page)) !== START) {
    fault(name, "the page does not open at the start");
  }
  for (let turn = 1; turn <= turns; turn++) {
    await page.keyboard.press("ArrowRight");
    const shown = await fen(page);
    if (shown !== fens[turn]) {
      fault(name, `after → to turn ${turn} the page shows ${shown}, not ${fens[turn]}`);
      break;
    }
  }
  if (turns > 0 && !page.url().endsWith(`#turn-${turns}`)) {
    fault(name, `the address is ${page.url()} at the last turn`);
  }
  await page.keyboard.press("ArrowRight");
  if ((await fen(page)) !== fens[turns]) {
    fault(name, "→ at the end goes past it");
  }
  await page.keyboard.press("Home");
  if ((await fen(page)) !== START) {
    fault(name, "Home does not go to the start");
  }
  for (const turn of [...new Set([1, Math.ceil(turns / 2), turns])].filter(
           (t) => t >= 1 && t <= turns)) {
    await page.click(`#moves button[data-turn="${turn}"]`);
    if ((await fen(page)) !== fens[turn]) {
      fault(name, `a click on turn ${turn} in the list does not show it`);
    }
    if ((await page.getAttribute(`#moves button[data-turn="${turn}"]`, "aria-current")) !==
        "step") {
      fault(name, `turn ${turn} is not marked as the current one`);
    }
  }
  const chartTurn = Math.floor(turns / 2);
  await page.click(`#chart .point[data-turn="${chartTurn}"]`);
  if ((await fen(page)) !== fens[chartTurn]) {
    fault(name, `a click on the chart's point ${chartTurn} does not show its turn`);
  }
  await page.keyboard.press("End");
  const squares = await page.$$eval("#board .square[aria-label]", (all) => all.length);
  const pieces = await page.$$eval("#board .piece", (all) => all.length);
  if (squares !== 64 || pieces !== piecesIn(fens[turns])) {
    fault(name, `${squares} labelled squares and ${pieces} pieces, for ${fens[turns]}`);
  }
  const label = await page.getAttribute("#square-e1", "aria-label");
  if (!/^e1, (empty|(white|black) (pawn|knight|bishop|rook|queen|king))$/.test(label)) {
    fault(name, `e1 is labelled ${label}`);
  }
  // A link to a turn opens at that turn.
  const linked = await open(browser, `${file}`);
  await linked.page.goto(`${pathToFileURL(file).href}#turn-${turns}`);
  await linked.page.reload();
  if ((await fen(linked.page)) !== fens[turns]) {
    fault(name, "a link to the last turn does not open there");
  }
  await linked.context.close();
  if (note && !(await page.textContent("#moves")).includes(note)) {
    fault(name, `the move list has no note "${note}"`);
  }
  mkdirSync(join(work, "screens"), { recursive: true });
  await page.screenshot({ path: join(work, "screens", `${name}.png`), fullPage: true });
  for (const problem of problems) {
    fault(name, problem);
  }
  await context.close();
  // Without script: the start and the move list, nothing else needed.
  const plain = await open(browser, file, { javaScriptEnabled: false });
  const plainPieces = await plain.page.$$eval("#board .piece", (all) => all.length);
  const listed = await plain.page.$$eval("#moves li", (all) => all.length);
  if (plainPieces !== 32 || listed !== turns) {
    fault(name, `without script ${plainPieces} pieces and ${listed} turns listed`);
  }
  await plain.context.close();
  console.log(`ok   ${name}: ${turns} turns stepped, clicked and drawn`);
}

// A saved game of these turns, each [coordinates, side, piece] as the game records them.
function savedGameOf(turns) {
  let text = "<moveset>\n";
  turns.forEach(([coordinates, side, piece], at) => {
    text += `    <move>\n        <coordinates>${coordinates}</coordinates>\n        <info>\n` +
            `            <moveindex>${at + 1}</moveindex>\n            <faction>${side}</faction>\n` +
            `            <piecetype>${piece}</piecetype>\n        </info>\n    </move>\n`;
  });
  return text + "</moveset>\n";
}

// Knights out and back: a game of `turns` turns that the rules take.
function longGame(turns) {
  const cycle = [["(G,1)-(F,3)", "WHITE"], ["(G,8)-(F,6)", "BLACK"], ["(F,3)-(G,1)", "WHITE"],
                 ["(F,6)-(G,8)", "BLACK"]];
  return savedGameOf(Array.from({ length: turns }, (_, at) => [...cycle[at % 4], "KNIGHT"]));
}

// Games the reviewed ones lack: a pawn that reaches the last rank and stays a pawn, and a king
// taken after a turn given up in check; each with the note its turn must carry.
const CRAFTED = [
  ["pawn_on_the_last_rank", [["(B,2)-(B,4)", "WHITE", "PAWN"], ["(A,7)-(A,5)", "BLACK", "PAWN"],
    ["(B,4)-(A,5)", "WHITE", "PAWN"], ["(B,7)-(B,6)", "BLACK", "PAWN"],
    ["(A,5)-(B,6)", "WHITE", "PAWN"], ["(B,8)-(C,6)", "BLACK", "KNIGHT"],
    ["(B,6)-(B,7)", "WHITE", "PAWN"], ["(H,7)-(H,6)", "BLACK", "PAWN"],
    ["(B,7)-(C,8)", "WHITE", "PAWN"]], "stays a pawn"],
  ["king_taken", [["(E,2)-(E,4)", "WHITE", "PAWN"], ["(F,7)-(F,6)", "BLACK", "PAWN"],
    ["(D,1)-(H,5)", "WHITE", "QUEEN"], ["(x,0)-(x,0)", "UNKNOWN", "UNKNOWN"],
    ["(H,5)-(E,8)", "WHITE", "QUEEN"]], "takes the king"],
];

async function timeLongGame(browser) {
  const savedGame = join(work, "ORVANT_moveset_2026-12-22__14-05_0056.xml");
  writeFileSync(savedGame, longGame(300));
  const file = pageOf(savedGame, "three_hundred_turns");
  const fens = fensOf(savedGame);
  const { context, page, problems, loaded } = await open(browser, file);
  const started = Date.now();
  for (let turn = 1; turn <= 300; turn++) {
    await page.keyboard.press("ArrowRight");
  }
  const last = await fen(page);
  const stepped = Date.now() - started;
  // The page's own share: the same 300 steps dispatched inside it.
  await page.keyboard.press("Home");
  const inPage = await page.evaluate(() => {
    const begun = performance.now();
    for (let turn = 0; turn < 300; turn++) {
      document.dispatchEvent(new KeyboardEvent("keydown", { key: "ArrowRight" }));
    }
    return Math.round(performance.now() - begun);
  });
  if (last !== fens[300]) {
    fault("three_hundred_turns", `after 300 steps the page shows ${last}`);
  }
  for (const problem of problems) {
    fault("three_hundred_turns", problem);
  }
  await context.close();
  console.log(`ok   a page of 300 turns: loaded in ${loaded} ms, stepped through in ${stepped} ` +
              `ms by keys sent from outside (${inPage} ms of it the page's own work)`);
}

mkdirSync(join(work, "pages"), { recursive: true });
const browser = await chromium.launch({
  executablePath: chromiumPath(),
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync"],
});
try {
  const games = readdirSync(golden).filter((name) => name.endsWith(".xml")).sort()
                   .map((name) => [name.replace(/\.xml$/, ""), join(golden, name), ""]);
  for (const [name, turns, note] of CRAFTED) {
    const savedGame = join(work, `${name}.xml`);
    writeFileSync(savedGame, savedGameOf(turns));
    games.push([name, savedGame, note]);
  }
  for (const [name, savedGame, note] of games) {
    try {
      await checkGame(browser, name, savedGame, note);
    } catch (error) {
      fault(name, error.message.split("\n")[0]);
    }
  }
  try {
    await timeLongGame(browser);
  } catch (error) {
    fault("three_hundred_turns", error.message.split("\n")[0]);
  }
  console.log(`browser: ${games.length} games (the reviewed ones and ${CRAFTED.length} crafted) ` +
              `and a game of 300 turns in Chromium, ${faults} faults`);
} finally {
  await browser.close();
}
process.exit(faults === 0 ? 0 : 1);
