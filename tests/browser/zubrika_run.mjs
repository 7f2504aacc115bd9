// Builds the zubrika program with its report host set to a loopback receiver, and runs
// it the way a user does: in a directory holding the log, Enter at the pause, "N" at the
// closing question.
import { spawnSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';

function mustSucceed(what, result) {
  if (result.error) throw new Error(`${what}: ${result.error.message}`);
  if (result.status !== 0) {
    throw new Error(`${what} failed (status ${result.status}):\n${result.stdout}${result.stderr}`);
  }
}

// The port of the last build in buildDir, or 0 when there is none yet.
export function lastBuiltPort(buildDir) {
  const file = join(buildDir, 'report_port');
  return existsSync(file) ? Number(readFileSync(file, 'latin1').trim()) || 0 : 0;
}

// Configures and builds the program in its own build folder, its report host being
// 127.0.0.1:port. A folder already built for that port is only brought up to date.
// Returns the path of the executable.
export function buildLoopbackZubrika(
  { sourceDir, buildDir, cmake, generator, makeProgram, cxx, werror },
  port,
) {
  const configure = [
    '-S', sourceDir, '-B', buildDir,
    `-DZUBRIKA_REPORT_HOST=127.0.0.1:${port}`,
    '-DZUBRIKA_TESTS=OFF',
    '-DCMAKE_BUILD_TYPE=Release',
    `-DZUBRIKA_WERROR=${werror ? 'ON' : 'OFF'}`,
  ];
  if (generator) configure.push('-G', generator);
  if (makeProgram) configure.push(`-DCMAKE_MAKE_PROGRAM=${makeProgram}`);
  if (cxx) configure.push(`-DCMAKE_CXX_COMPILER=${cxx}`);
  const options = { encoding: 'utf8', maxBuffer: 64 << 20 };
  mustSucceed('configuring the loopback build', spawnSync(cmake, configure, options));
  mustSucceed(
    'building the loopback zubrika',
    spawnSync(cmake, ['--build', buildDir, '--target', 'zubrika', '-j2'], options),
  );
  writeFileSync(join(buildDir, 'report_port'), `${port}\n`);
  const exe = join(buildDir, process.platform === 'win32' ? 'zubrika.exe' : 'zubrika');
  if (!existsSync(exe)) throw new Error(`the loopback build left no program at ${exe}`);
  return exe;
}

// Runs the program on a log in a fresh temporary directory. The log is given as a file to
// copy or as { name, bytes }. Returns the directory, the standard output and the status.
export function runZubrika(exe, log, extraArgs = []) {
  const dir = mkdtempSync(join(tmpdir(), 'zubrika-browser-'));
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
