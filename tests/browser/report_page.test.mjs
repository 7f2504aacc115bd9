// The report page in a real browser: zubrika writes TAVU_hlas.htm for a log, headless
// Chromium opens it from disk, every field must show the evaluated values, and pressing
// its button must post exactly those values to the evaluation server, here a receiver on
// loopback that the settings file's third line names (Server:127.0.0.1:<port>), as a user
// of a packaged build would set it. Hostile text in the log must stay text.
//
// Run by run_suite.sh, which sets:
//   ZUBRIKA_SOURCE_DIR      the project folder
//   ZUBRIKA_BROWSER_WORK    a scratch folder in the build tree (screenshots)
//   ZUBRIKA_PROGRAM         the program of the build under test
//   ZUBRIKA_CHROMIUM        the Chromium executable
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, afterEach, before, describe, test } from 'node:test';
import { chromium } from 'playwright-core';

import { formFields, startReceiver } from './receiver.mjs';
import { consoleSummary, runZubrika, settingsWithServer } from './zubrika_run.mjs';

const sourceDir = process.env.ZUBRIKA_SOURCE_DIR;
const workDir = process.env.ZUBRIKA_BROWSER_WORK;
const zubrika = process.env.ZUBRIKA_PROGRAM;
const chromiumPath = process.env.ZUBRIKA_CHROMIUM;
assert.ok(sourceDir && workDir && zubrika && chromiumPath, 'run this suite through run_suite.sh');

const sampleLog = join(sourceDir, 'examples', 'OM3ABC.ALL');
const qrpLog = join(sourceDir, 'tests', 'browser', 'logs', 'OM7QR.ALL');
const reportFile = 'TAVU_hlas.htm';
const submitLabelBytes = 'ODOSLA\x8D HL\xC1SENIE'; // windows-1250 bytes of the button label

// Each field's label as the browser must show it: proof that the page is decoded as
// windows-1250 (č, í, é, á, ý, ú, ó are single bytes of that encoding in the file).
const labels = {
  znacka: 'Značka:',
  etapa: 'Etapa:',
  pocet_cw: 'Počet QSO CW:',
  spojenia_cw: 'Počet bodov CW:',
  pocet_ssb: 'Počet QSO SSB:',
  spojenia_ssb: 'Počet bodov SSB:',
  body_cwajssb: 'Prídavné body za CW+SSB QSO:',
  pocet_nasobicov: 'Počet násobičov (max. 26):',
  pismena: 'Chýbajúce násobiče:',
  et_vysl: 'Etapový výsledok:',
};
const numberFields = [
  'pocet_cw',
  'spojenia_cw',
  'pocet_ssb',
  'spojenia_ssb',
  'body_cwajssb',
  'pocet_nasobicov',
];
const categoryOptions = ['QRO/CW+SSB', 'QRO/CW', 'QRO/SSB', 'QRP/CW+SSB', 'QRP/CW', 'QRP/SSB'];

let receiver;
let browser;
let profileDir;

before(
  async () => {
    mkdirSync(workDir, { recursive: true });
    receiver = await startReceiver();
    profileDir = mkdtempSync(join(tmpdir(), 'zubrika-chromium-'));
    browser = await chromium.launchPersistentContext(profileDir, {
      executablePath: chromiumPath,
      headless: true,
      chromiumSandbox: false,
      args: [
        '--headless',
        '--no-sandbox',
        '--disable-gpu',
        '--disable-quic',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
      ],
      viewport: { width: 800, height: 480 },
    });
  },
  { timeout: 2 * 60 * 1000 },
);

after(async () => {
  await browser?.close();
  await receiver?.close();
  if (profileDir) rmSync(profileDir, { recursive: true, force: true });
});

// Opens a report page in a new tab. Dialogs and script errors are collected as incidents;
// f() stands for whatever a hostile log might smuggle in, and leaves a mark when called.
async function openReport(dir) {
  const page = await browser.newPage();
  page.setDefaultTimeout(10 * 1000);
  const incidents = [];
  page.on('dialog', (dialog) => {
    incidents.push(`dialog: ${dialog.message()}`);
    dialog.dismiss().catch(() => {});
  });
  page.on('pageerror', (error) => incidents.push(`page error: ${error.message}`));
  await page.addInitScript(() => {
    window.f = () => {
      window.zubrikaScriptRan = true;
    };
  });
  await page.goto(pathToFileURL(join(dir, reportFile)).href);
  return { page, incidents };
}

async function shownValue(page, name, index = 0) {
  return page.locator(`[name="${name}"]`).nth(index).inputValue();
}

// Every field shows what the console summary shows; labels, category list, encoding and
// the form's target are right.
async function checkShownPage(page, summary) {
  assert.equal(await page.evaluate(() => document.characterSet), 'windows-1250');
  assert.equal(
    await page.evaluate(
      () => document.querySelector('meta[http-equiv="Content-Type"]')?.content,
    ),
    'text/html; charset=windows-1250',
  );
  assert.equal(await page.title(), 'TAVU - Odoslanie hlasenia');

  for (const [name, label] of Object.entries(labels)) {
    const shownLabel = await page
      .locator(`input[name="${name}"]`)
      .first()
      .evaluate((input) => input.closest('tr').cells[0].textContent.trim());
    assert.equal(shownLabel, label, `label of ${name}`);
  }
  const legends = await page.evaluate(() =>
    [...document.querySelectorAll('legend')].map((l) => l.firstChild.textContent.trim()),
  );
  assert.deepEqual(legends, ['Stanica:', 'Kategória:']);
  assert.equal(await shownValue(page, 'tl_sub'), 'ODOSLAŤ HLÁSENIE');

  assert.equal(await shownValue(page, 'znacka'), summary.ownCall);
  assert.equal(await page.locator('[name="etapa"]').count(), 2);
  assert.equal(await shownValue(page, 'etapa', 0), summary.stage);
  assert.equal(await shownValue(page, 'etapa', 1), summary.stage);
  assert.ok(await page.locator('input[type="text"][name="etapa"]').isVisible());
  for (const name of numberFields) {
    assert.equal(await shownValue(page, name), summary[name], name);
    assert.ok(await page.locator(`input[name="${name}"]`).isVisible(), `${name} is shown`);
  }
  assert.equal(await shownValue(page, 'pismena'), summary.pismena);
  assert.equal(await shownValue(page, 'et_vysl'), summary.et_vysl);

  const select = page.locator('select[name="kategoria"]');
  assert.equal(await select.inputValue(), String(summary.categoryNumber - 1));
  assert.equal(
    await select.evaluate((s) => s.options[s.selectedIndex].textContent),
    summary.categoryLabel,
  );
  const options = await select.evaluate((s) =>
    [...s.options].map((o) => [o.value, o.textContent]).sort(),
  );
  assert.deepEqual(
    options,
    categoryOptions.map((text, value) => [String(value), text]),
  );

  const form = await page.evaluate(() => {
    const f = document.forms.formular;
    return {
      forms: document.forms.length,
      action: f.action,
      method: f.method,
      controls: [...f.elements].filter((e) => e.tagName !== 'FIELDSET').map((e) => e.name),
      objid: f.elements.objid.value,
    };
  });
  assert.equal(form.forms, 1);
  assert.equal(
    form.action,
    `http://127.0.0.1:${receiver.port}/tavu/index.php?referid=1&op=send_form&`,
  );
  assert.equal(form.method, 'post');
  assert.equal(form.objid, '');
  assert.deepEqual(form.controls, [
    'objid',
    'znacka',
    'etapa',
    'etapa',
    'kategoria',
    ...numberFields,
    'pismena',
    'et_vysl',
    'tl_sub',
  ]);
}

// Presses the button; the receiver must get the form, posted exactly.
async function submitAndCheck(page, summary) {
  receiver.pending();
  const [request] = await Promise.all([
    receiver.nextRequest(),
    page.locator('input[name="tl_sub"]').click(),
  ]);
  assert.equal(request.method, 'POST');
  assert.equal(request.url, '/tavu/index.php?referid=1&op=send_form&');
  assert.match(request.headers['content-type'] ?? '', /^application\/x-www-form-urlencoded/);
  const posted = formFields(request.body).map(([name, value]) => [
    name.toString('latin1'),
    value.toString('latin1'),
  ]);
  assert.deepEqual(posted, [
    ['objid', ''],
    ['znacka', summary.ownCall],
    ['etapa', summary.stage],
    ['etapa', summary.stage],
    ['kategoria', String(summary.categoryNumber - 1)],
    ...numberFields.map((name) => [name, summary[name]]),
    ['pismena', summary.pismena],
    ['et_vysl', summary.et_vysl],
    ['tl_sub', submitLabelBytes],
  ]);
  await page.waitForURL(`http://127.0.0.1:${receiver.port}/tavu/**`);
  assert.equal(await page.title(), 'received');
}

// The temporary directories of a test's runs, removed after it whatever its outcome.
const scratchDirs = [];
afterEach(() => {
  for (const dir of scratchDirs.splice(0)) rmSync(dir, { recursive: true, force: true });
});

// Runs the program with the receiver named on the settings file's third line; the run
// must have counted itself and kept that line.
function evaluate(log, args = []) {
  const server = `127.0.0.1:${receiver.port}`;
  const run = runZubrika(zubrika, log, args, settingsWithServer(server));
  scratchDirs.push(run.dir);
  assert.equal(run.status, 0, run.stdout);
  assert.equal(
    readFileSync(join(run.dir, 'ZUBRIKA.INI'), 'latin1'),
    `Power:QRO\r\nRuns:5\r\nServer:${server}\r\n`,
    'the run counter advanced, the server line kept',
  );
  return { ...run, summary: consoleSummary(run.stdout) };
}

// The page's form action as written in the file.
function writtenAction(dir) {
  const page = readFileSync(join(dir, reportFile), 'latin1');
  return page.match(/<form action="([^"]*)"/)[1];
}

describe('the report server', () => {
  test('comes from the settings file, not from the build', () => {
    const run = evaluate(sampleLog);
    assert.equal(
      writtenAction(run.dir),
      `http://127.0.0.1:${receiver.port}/tavu/index.php?referid=1&amp;op=send_form&amp;`,
    );

    // Without the Server line the page keeps the program's built-in host.
    const plain = runZubrika(zubrika, sampleLog);
    scratchDirs.push(plain.dir);
    assert.equal(plain.status, 0, plain.stdout);
    assert.ok(!writtenAction(plain.dir).startsWith(`http://127.0.0.1:${receiver.port}/`));
  });
});

describe('the report page of a log', () => {
  const cases = [
    {
      name: 'the bundled sample log, QRO',
      log: sampleLog,
      args: [],
      shot: 'report_form-OM3ABC.png',
      expected: {
        ownCall: 'OM3ABC',
        stage: '05.2008',
        categoryNumber: 1,
        categoryLabel: 'QRO/CW+SSB',
        pocet_cw: '8',
        spojenia_cw: '7',
        pocet_ssb: '7',
        spojenia_ssb: '6',
        body_cwajssb: '2',
        pocet_nasobicov: '8',
        pismena: 'B, D, E, H, I, J, K, L, N, O, P, R, S, T, U, V, X, Y',
        et_vysl: '120',
      },
    },
    {
      // Repeats on both modes (the last CW line is one), /P /M /MM /QRP calls, four
      // bonus stations, and the QRP category 4, which selects option 3.
      name: 'a QRP log with repeats, portable calls and bonus stations',
      log: qrpLog,
      args: ['QRP'],
      shot: 'report_form-OM7QR.png',
      expected: {
        ownCall: 'OM7QR/P',
        stage: '11.2024',
        categoryNumber: 4,
        categoryLabel: 'QRP/CW+SSB',
        pocet_cw: '18',
        spojenia_cw: '15',
        pocet_ssb: '12',
        spojenia_ssb: '10',
        body_cwajssb: '4',
        pocet_nasobicov: '15',
        pismena: 'B, D, E, H, I, J, K, L, O, S, U',
        et_vysl: '435',
      },
    },
  ];

  for (const c of cases) {
    test(c.name, { timeout: 120 * 1000 }, async () => {
      const run = evaluate(c.log, c.args);
      assert.deepEqual(run.summary, c.expected, 'the console summary');
      const { page, incidents } = await openReport(run.dir);
      try {
        await checkShownPage(page, run.summary);
        await page.screenshot({ path: join(workDir, c.shot), fullPage: true });
        await submitAndCheck(page, run.summary);
        assert.deepEqual(incidents, []);
      } finally {
        await page.close();
      }
    });
  }
});

// What the program must write for a text put into the page.
const entities = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };
function escapeHtml(text) {
  return text.replace(/[&<>"']/g, (c) => entities[c]);
}

// The sample log with another own call (second line) and, when given, other month and
// year columns (16 to 19) on the date line, the last line of the CW block.
function sampleWith(ownCall, dateColumns) {
  const lines = readFileSync(sampleLog, 'latin1').split('\r\n');
  lines[1] = ownCall + lines[1].slice(lines[1].indexOf(' '));
  if (dateColumns !== undefined) {
    const dateLine = lines.findLastIndex((line) => line.startsWith('05O'));
    lines[dateLine] =
      lines[dateLine].slice(0, 16) + dateColumns + lines[dateLine].slice(20);
  }
  return { name: 'HOSTILE.ALL', bytes: Buffer.from(lines.join('\r\n'), 'latin1') };
}

async function elementOutline(page) {
  return page.evaluate(() =>
    [...document.querySelectorAll('*')].map(
      (e) => e.tagName + (e.getAttribute('name') ? `[${e.getAttribute('name')}]` : ''),
    ),
  );
}

describe('hostile text in the log stays text', () => {
  const cases = [
    {
      name: 'an own call with quotes, an entity and a script tag',
      ownCall: `O'&amp;"><script>`,
      shot: 'report_form-hostile-script.png',
    },
    {
      name: 'an own call with an event handler and a stage with markup',
      ownCall: 'O"><svg/onload=f()>',
      dateColumns: '<&">',
      shot: 'report_form-hostile-handler.png',
    },
  ];

  for (const c of cases) {
    test(c.name, { timeout: 120 * 1000 }, async () => {
      const plain = evaluate(sampleLog);
      const hostile = evaluate(sampleWith(c.ownCall, c.dateColumns));
      const stage = c.dateColumns
        ? `${c.dateColumns.slice(0, 2)}.20${c.dateColumns.slice(2)}`
        : '05.2008';
      assert.equal(hostile.summary.ownCall, c.ownCall);
      assert.equal(hostile.summary.stage, stage);
      // The own letter of either call files nothing new, so only the texts differ.
      assert.deepEqual(
        { ...hostile.summary, ownCall: plain.summary.ownCall, stage: plain.summary.stage },
        plain.summary,
      );

      // The file: the plain page's 81 lines, the inserted texts escaped, nothing else changed.
      const plainPage = readFileSync(join(plain.dir, reportFile), 'latin1');
      const hostilePage = readFileSync(join(hostile.dir, reportFile), 'latin1');
      const expectedPage = plainPage
        .replace('value="OM3ABC"', `value="${escapeHtml(c.ownCall)}"`)
        .replaceAll('value="05.2008"', `value="${escapeHtml(stage)}"`);
      const lines = hostilePage.split('\r\n');
      assert.equal(lines.length, 81);
      assert.ok(lines.every((line) => !line.includes('\n') && !line.includes('\r')));
      assert.ok(hostilePage.endsWith('</html>'));
      assert.deepEqual(lines, expectedPage.split('\r\n'));

      const reference = await openReport(plain.dir);
      const plainOutline = await elementOutline(reference.page);
      await reference.page.close();

      const { page, incidents } = await openReport(hostile.dir);
      try {
        assert.deepEqual(await elementOutline(page), plainOutline);
        assert.equal(await page.evaluate(() => document.scripts.length), 0);
        assert.equal(await page.evaluate(() => window.zubrikaScriptRan === true), false);
        await checkShownPage(page, hostile.summary);
        await page.screenshot({ path: join(workDir, c.shot), fullPage: true });
        await submitAndCheck(page, hostile.summary);
        assert.deepEqual(incidents, [], 'nothing ran in the page');
      } finally {
        await page.close();
      }
    });
  }
});
