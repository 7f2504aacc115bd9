// Runs the program the way a user does: in a directory holding the log and the settings
// file, Enter at the pause, "N" at the closing question.
import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';

// A settings file whose third line names the report server; the run advances the count.
export function settingsWithServer(server) {
  return `Power:QRO\r\nRuns:4\r\nServer:${server}\r\n`;
}

// Runs the program on a log in a fresh temporary directory. The log is given as a file to
// copy or as { name, bytes }; `settings`, when given, is written to ZUBRIKA.INI first.
// Returns the directory, the standard output and the status.
export function runZubrika(exe, log, extraArgs = [], settings = undefined) {
  const dir = mkdtempSync(join(tmpdir(), 'zubrika-browser-'));
  if (settings !== undefined) writeFileSync(join(dir, 'ZUBRIKA.INI'), settings, 'latin1');
  let logName;
  if (typeof log === 'string') {
    logName = basename(log);
    copyFileSync(log, join(dir, logName));
  } else {
    logName = log.name;
    writeFileSync(join(dir, logName), log.bytes);
  }
  const result = spawnSync(exe, [logName, ...extraArgs], {
    cwd: dir,
    argv0: 'zubrika',
    input: '\nN\n',
    env: { PATH: '/usr/bin:/bin', HOME: dir },
    encoding: 'latin1',
    timeout: 30000,
  });
  if (result.error) throw result.error;
  return { dir, stdout: result.stdout, status: result.status };
}

// The values of the console summary, as printed:
//   " Znacka: OM3ABC", " Mesiac a rok: 05/2008", " Kategoria: 1. QRO/CW+SSB",
//   " Pocet QSO CW/SSB: 8/7", " Pocet bodov CW/SSB: 7/6", " Pocet pridavnych bodov: 2",
//   " Pocet nasobicov: 8", " Chybajuce nasobice: B, D, ...", " Vysledok: 120".
export function consoleSummary(stdout) {
  const value = (label) => {
    const prefix = ` ${label}: `;
    const line = stdout.split('\n').find((l) => l.startsWith(prefix));
    if (line === undefined) throw new Error(`the console shows no "${label}" line`);
    return line.slice(prefix.length);
  };
  const pair = (label) => {
    const parts = value(label).split('/');
    if (parts.length !== 2) throw new Error(`"${label}" is not a pair: ${value(label)}`);
    return parts;
  };
  const [month, year20] = pair('Mesiac a rok');
  const category = value('Kategoria');
  const [qsoCw, qsoSsb] = pair('Pocet QSO CW/SSB');
  const [pointsCw, pointsSsb] = pair('Pocet bodov CW/SSB');
  return {
    ownCall: value('Znacka'),
    stage: `${month}.${year20}`,
    categoryNumber: Number(category.split('.')[0]),
    categoryLabel: category.slice(category.indexOf('. ') + 2),
    pocet_cw: qsoCw,
    spojenia_cw: pointsCw,
    pocet_ssb: qsoSsb,
    spojenia_ssb: pointsSsb,
    body_cwajssb: value('Pocet pridavnych bodov'),
    pocet_nasobicov: value('Pocet nasobicov'),
    pismena: value('Chybajuce nasobice'),
    et_vysl: value('Vysledok'),
  };
}
