// The overview page (zubrika --overview --html) in a real browser: headless Chromium
// opens the page of one stage of 40 stations, of a participant's season of 12 stages
// and of a folder of hostile names and calls. No console error, no script; the tables
// hold the rows of the CSV of the same folder; each chart's bars are as long as the
// results' ratio; printed on A4 nothing is wider than the page, and Chromium's own
// --print-to-pdf makes A4 pages of it.
//
// Run by run_suite.sh, which sets ZUBRIKA_PROGRAM, ZUBRIKA_CHROMIUM and
// ZUBRIKA_BROWSER_WORK.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';
import { chromium } from 'playwright-core';

const zubrika = process.env.ZUBRIKA_PROGRAM;
const chromiumPath = process.env.ZUBRIKA_CHROMIUM;
const workDir = process.env.ZUBRIKA_BROWSER_WORK;
assert.ok(zubrika && chromiumPath && workDir, 'run this suite through run_suite.sh');

const pool = ['OK1AA', 'OM5BB', 'DL1CC', 'OK2DD', 'OM3EE', 'S52FF', 'HA1GG', 'OE3HH', 'OK1KK'];

// A generator of the same numbers on every run.
function numbers(seed) {
  let state = seed;
  return (n) => {
    state = (state * 1103515245 + 12345) % 2147483648;
    return state % n;
  };
}

// An SD log of `call` for the stage month/year, with `cw` CW and `ssb` SSB contacts
// and the power word `power` on line 2 (none when empty). Bytes, as a Buffer.
function sdLog(call, month, year, cw, ssb, power) {
  const lines = [
    Buffer.from(`SD contest log   TAVU 20${year}-${month}   CW`),
    Buffer.concat([Buffer.from(call), Buffer.from(' '.repeat(Math.max(1, 11 - call.length))),
      Buffer.from(power ? `${power}   JN88NE` : '')]),
  ];
  let n = 1;
  for (const [mode, count] of [['05', cw], ['15', ssb]]) {
    for (let i = 0; i < count; i++, n++) {
      const c = pool[(n * 7 + call.length) % pool.length].padEnd(14);
      const rst = mode === '05' ? '599' : '59 ';
      const t = String(n % 60).padStart(2, '0');
      lines.push(Buffer.from(`${mode}${c}${month}${year}11${t}00 ${rst} ${String(n).padStart(3, '0')} ${rst} 014`));
    }
  }
  return Buffer.concat(lines.flatMap((l) => [l, Buffer.from('\r\n')]));
}

// Runs zubrika --overview with `args` in `dir`; its standard output as bytes.
function overview(dir, args) {
  const result = spawnSync(zubrika, ['--overview', ...args], {
    cwd: dir,
    argv0: 'zubrika',
    env: { PATH: '/usr/bin:/bin', HOME: dir },
    timeout: 60000,
  });
  if (result.error) throw result.error;
  return { stdout: result.stdout, stderr: result.stderr.toString('latin1'), status: result.status };
}

// The CSV's rows as objects of strings (fields as UTF-8; the calls and names here
// quote nothing).
function csvRows(bytes) {
  const lines = bytes.toString('utf8').split('\r\n').filter((l) => l !== '');
  const header = lines[0].split(',');
  return lines.slice(1).map((l) => Object.fromEntries(l.split(',').map((f, i) => [header[i], f])));
}

let browser;
let profileDir;
let scratch;

before(
  async () => {
    mkdirSync(workDir, { recursive: true });
    scratch = mkdtempSync(join(tmpdir(), 'zubrika-overview-'));
    profileDir = mkdtempSync(join(tmpdir(), 'zubrika-chromium-'));
    browser = await chromium.launchPersistentContext(profileDir, {
      executablePath: chromiumPath,
      headless: true,
      chromiumSandbox: false,
      offline: true,
      args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync'],
      viewport: { width: 1000, height: 700 },
    });
  },
  { timeout: 2 * 60 * 1000 },
);

after(async () => {
  await browser?.close();
  if (profileDir) rmSync(profileDir, { recursive: true, force: true });
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

// A folder of logs made by `fill`, its page written by the program as a user would
// (> vysledky.htm); the page's path and the CSV rows of the same folder.
function folderWithPage(name, fill) {
  const dir = join(scratch, name);
  mkdirSync(dir);
  fill(dir);
  const html = overview(dir, ['--html']);
  const csv = overview(dir, ['--csv']);
  assert.equal(html.status, csv.status, `${name}: exit status as --csv`);
  assert.equal(html.stderr, csv.stderr, `${name}: standard error as --csv`);
  const page = join(scratch, `${name}.htm`);
  writeFileSync(page, html.stdout);
  return { page, bytes: html.stdout, rows: csvRows(csv.stdout) };
}

// Opens the page; console messages of every kind above "info", page errors, dialogs
// and requests for anything but the page itself are incidents.
async function openPage(file) {
  const page = await browser.newPage();
  page.setDefaultTimeout(10 * 1000);
  const incidents = [];
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warning') incidents.push(`console ${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', (e) => incidents.push(`page error: ${e.message}`));
  page.on('dialog', (d) => {
    incidents.push(`dialog: ${d.message()}`);
    d.dismiss().catch(() => {});
  });
  // f() stands for whatever a hostile log might smuggle in, and leaves a mark when called.
  await page.addInitScript(() => {
    window.f = () => {
      window.zubrikaScriptRan = true;
    };
  });
  const url = pathToFileURL(file).href;
  page.on('request', (r) => {
    if (r.url() !== url) incidents.push(`request: ${r.url()}`);
  });
  await page.goto(url);
  return { page, incidents };
}

// What the DOM shows: every ranking row with its section and category, the failed
// rows, and every chart's bars (attribute width, rendered width, value).
async function shown(page) {
  return page.evaluate(() => {
    const text = (e) => e.textContent;
    const ranking = [];
    for (const section of document.querySelectorAll('section.stage')) {
      const stage = text(section.querySelector('h2'));
      for (const table of section.querySelectorAll('table.ranking')) {
        const caption = text(table.caption);
        for (const row of table.tBodies[0].rows) {
          ranking.push({ stage, caption, cells: [...row.cells].map(text) });
        }
      }
    }
    const failed = [...document.querySelectorAll('table.failed tbody tr')].map((r) =>
      [...r.cells].map(text));
    const charts = [...document.querySelectorAll('svg')].map((svg) =>
      [...svg.querySelectorAll('rect.bar')].map((rect) => ({
        width: Number(rect.getAttribute('width')),
        rendered: rect.getBoundingClientRect().width,
        value: Number(rect.nextElementSibling.textContent),
      })));
    return {
      charset: document.characterSet,
      scripts: document.scripts.length,
      links: document.querySelectorAll('a, link, form, iframe, img, object, embed').length,
      sections: [...document.querySelectorAll('h2')].map(text),
      ranking,
      failed,
      charts,
    };
  });
}

// The page's rows are the CSV's: the same figures for each log, ranked in its stage
// and category by result, ties sharing a place.
function checkRows(dom, rows) {
  const evaluated = rows.filter((r) => r.error === '');
  assert.equal(dom.ranking.length, evaluated.length, 'one ranking row a log evaluated');
  for (const r of evaluated) {
    const found = dom.ranking.filter((d) => d.cells[2] === r.file);
    assert.equal(found.length, 1, `the row of ${r.file}`);
    const d = found[0];
    assert.equal(d.stage, r.stage ? `Etapa ${r.stage}` : 'Logy bez platnej etapy (mesiac a rok)');
    assert.equal(d.caption, `Kategória ${r.category}`);
    assert.ok(d.cells[1].startsWith(r.call), `${r.file}: call ${d.cells[1]}`);
    assert.deepEqual(d.cells.slice(3), [`${r.qso_cw}/${r.qso_ssb}`, `${r.points_cw}/${r.points_ssb}`,
      r.bonus, r.multipliers, r.result]);
    const rivals = evaluated.filter((x) => x.stage === r.stage && x.category === r.category);
    const better = rivals.filter((x) => Number(x.result) > Number(r.result)).length;
    assert.equal(d.cells[0], `${better + 1}.`, `${r.file}: place`);
  }
  assert.equal(dom.failed.length, rows.length - evaluated.length, 'the failed logs');
}

function checkBars(dom) {
  assert.ok(dom.charts.length > 0);
  for (const bars of dom.charts) {
    assert.ok(bars.length > 0);
    const largest = Math.max(...bars.map((b) => b.value));
    const widest = Math.max(...bars.map((b) => b.rendered));
    for (const b of bars) {
      assert.ok(Math.abs(b.width - (360 * b.value) / largest) < 0.0011, `bar of ${b.value}: ${b.width}`);
      assert.ok(Math.abs(b.rendered / widest - b.value / largest) < 0.005,
        `rendered bar of ${b.value}: ${b.rendered} of ${widest}`);
    }
  }
}

// Printed on A4 (210 mm less the page's margins of 12 mm: 186 mm, 703 CSS pixels),
// nothing stands out of the page; Chromium's --print-to-pdf makes A4 pages.
async function checkPrint(page, file, name) {
  await page.emulateMedia({ media: 'print' });
  await page.setViewportSize({ width: 703, height: 1000 });
  const wide = await page.evaluate(() => {
    const width = document.documentElement.clientWidth;
    const out = [...document.querySelectorAll('body *')]
      .filter((e) => e.getBoundingClientRect().right > width + 0.5)
      .map((e) => `${e.tagName} ${Math.round(e.getBoundingClientRect().right)}`);
    if (document.documentElement.scrollWidth > width) out.push(`page ${document.documentElement.scrollWidth}`);
    return out;
  });
  assert.deepEqual(wide, [], `${name}: wider than A4`);
  const pdf = join(workDir, `${name}.pdf`);
  rmSync(pdf, { force: true });
  const printed = spawnSync(chromiumPath, ['--headless', '--no-sandbox', '--disable-gpu',
    `--user-data-dir=${join(scratch, `${name}-profile`)}`, '--no-pdf-header-footer',
    `--print-to-pdf=${pdf}`, pathToFileURL(file).href], { timeout: 60000 });
  assert.equal(printed.status, 0, `chromium --print-to-pdf: ${printed.stderr}`);
  const boxes = [...readFileSync(pdf).toString('latin1').matchAll(/\/MediaBox\s*\[\s*0 0 ([\d.]+) ([\d.]+)\s*\]/g)];
  assert.ok(boxes.length > 0, `${name}: the PDF has pages`);
  for (const [, w, h] of boxes) {
    // A4 is 595.28 x 841.89 points; Chromium rounds to its own units.
    assert.ok(Math.abs(Number(w) - 595.3) < 1.5 && Math.abs(Number(h) - 841.9) < 1.5, `${name}: page ${w} x ${h}`);
  }
}

test('a stage of 40 stations', { timeout: 120 * 1000 }, async () => {
  const next = numbers(27);
  const { page: file, rows } = folderWithPage('stage40', (dir) => {
    for (let i = 0; i < 40; i++) {
      const call = i === 39 ? 'OM3S00' : `OM3S${String(i % 36).padStart(2, '0')}`; // OM3S00..03 twice
      const both = next(3);
      const cw = both === 2 ? 0 : 1 + next(6);
      const ssb = both === 1 ? 0 : 1 + next(6);
      const power = ['', 'QRP', 'QRO'][next(3)];
      writeFileSync(join(dir, `S${String(i).padStart(2, '0')}.ALL`), sdLog(call, '05', '09', cw, ssb, power));
    }
    writeFileSync(join(dir, 'BAD.ALL'), 'no blocks\r\n');
  });
  const { page, incidents } = await openPage(file);
  const dom = await shown(page);
  assert.equal(dom.charset, 'UTF-8');
  assert.equal(dom.scripts, 0);
  assert.equal(dom.links, 0);
  assert.deepEqual(dom.sections, ['Etapa 05/2009', 'Logy, ktoré sa nedali vyhodnotiť']);
  checkRows(dom, rows);
  // OM3S00 sent three logs, OM3S01 and OM3S02 two: each of their rows says so, no other.
  const marks = { OM3S00: 3, OM3S01: 2, OM3S02: 2 };
  for (const d of dom.ranking) {
    const call = d.cells[1].split(' ')[0];
    const mark = marks[call] ? ` (logov: ${marks[call]})` : '';
    assert.equal(d.cells[1], call + mark);
  }
  assert.equal(dom.charts.length, 1);
  assert.equal(dom.charts[0].length, 40);
  checkBars(dom);
  await checkPrint(page, file, 'stage40');
  assert.deepEqual(incidents, []);
  await page.close();
});

test('a season of 12 stages', { timeout: 120 * 1000 }, async () => {
  const next = numbers(5);
  const { page: file, rows } = folderWithPage('season12', (dir) => {
    // Named out of the stages' order.
    for (let m = 12; m >= 1; m--) {
      const month = String(m).padStart(2, '0');
      writeFileSync(join(dir, `etapa${13 - m}.ALL`), sdLog('OM3ABC', month, '09', 1 + next(8), next(8), 'QRO'));
    }
  });
  const { page, incidents } = await openPage(file);
  const dom = await shown(page);
  const stages = Array.from({ length: 12 }, (_, i) => `Etapa ${String(i + 1).padStart(2, '0')}/2009`);
  assert.deepEqual(dom.sections, ['Sezóna stanice OM3ABC', ...stages]);
  checkRows(dom, rows);
  assert.equal(dom.charts.length, 13);
  // The season's chart: one bar a stage, in stage order.
  const byStage = [...rows].sort((a, b) => a.stage.localeCompare(b.stage)).map((r) => Number(r.result));
  assert.deepEqual(dom.charts[0].map((b) => b.value), byStage);
  checkBars(dom);
  await checkPrint(page, file, 'season12');
  assert.deepEqual(incidents, []);
  await page.close();
});

test('hostile names and calls are text', { timeout: 120 * 1000 }, async () => {
  const hostile = [
    ['<script>f()<\\script>.ALL', 'OM3<svg/onload=f()>'],
    ['a"b\'c&amp;.ALL', 'OM3"\'&'],
    [Buffer.from('esc\x1b[2J\x07.ALL'), Buffer.from('OM\x1b]0;x\x073')],
    [Buffer.from('rtl\u202eLLA.ALL'), Buffer.from('OM\u202e3\u2066Z')],
    [Buffer.from([0x62, 0x61, 0x64, 0xe9, 0xff, 0x2e, 0x41, 0x4c, 0x4c]), Buffer.from([0x4f, 0x4d, 0xc3, 0x33])],
    [Buffer.from('c1\u009b31m.ALL'), Buffer.from('OM3</td><b>')],
  ];
  const { page: file, bytes } = folderWithPage('hostile', (dir) => {
    for (const [name, call] of hostile) {
      const path = Buffer.concat([Buffer.from(dir + '/'), Buffer.from(name)]);
      writeFileSync(path, sdLog(call, '05', '09', 2, 1, 'QRO'));
    }
  });
  assert.ok(![...bytes].some((b) => b > 0x7e || (b < 0x20 && b !== 0x0a)), 'ASCII alone');
  const { page, incidents } = await openPage(file);
  const dom = await shown(page);
  assert.equal(dom.scripts, 0);
  assert.equal(dom.links, 0);
  assert.equal(await page.evaluate(() => window.zubrikaScriptRan), undefined);
  assert.equal(await page.evaluate(() => typeof window.f), 'function');
  const elements = await page.evaluate(() => [...new Set([...document.querySelectorAll('body *')].map((e) => e.tagName.toLowerCase()))].sort());
  assert.deepEqual(elements, ['caption', 'g', 'h1', 'h2', 'p', 'rect', 'section', 'svg', 'table', 'tbody', 'td', 'text', 'th', 'thead', 'title', 'tr']);
  const files = dom.ranking.map((d) => d.cells[2]).sort();
  assert.deepEqual(files, ['<script>f()<\\script>.ALL', 'a"b\'c&amp;.ALL', 'bad\ufffd\ufffd.ALL',
    'c1?31m.ALL', 'esc?[2J?.ALL', 'rtl?LLA.ALL']);
  const calls = dom.ranking.map((d) => d.cells[1].replace(/ \(logov: \d+\)$/, '')).sort();
  assert.deepEqual(calls, ['OM3"\'&', 'OM3</td><b>', 'OM3<svg/onload=f()>',
    'OM?3?Z', 'OM?]0;x?3', 'OM\ufffd3'].sort());
  assert.deepEqual(incidents, []);
  await page.close();
});
