// Runs the addon's test files under the sanitizer build.
//
// At a child's exit the leak checker's tracer thread sometimes faults while
// it reads a dynamic thread-local block whose bounds the runtime recorded
// wrongly ("Tracer caught signal 11 ... LeakSanitizer has encountered a fatal
// error"; seen on loaded machines only). That is a fault of the runtime, not
// a leak or a failed test: a file that failed that way, and only that way,
// runs once more, and its second run decides.
import { spawnSync } from 'node:child_process';

const runtimeFault = /Tracer caught signal \d+/;
const topLevelResult = /^(ok|not ok) \d+ - (.*)$/;

function runFiles(targets) {
  const result = spawnSync(process.execPath, ['--test', '--test-reporter=tap', ...targets], {
    encoding: 'utf8',
    maxBuffer: 1 << 30,
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  process.stdout.write(result.stdout ?? '');
  if (result.error) throw result.error;
  return result;
}

// The files that failed with nothing but the runtime's fault: the output of a
// file's child comes just before the file's own result line.
function filesFailedByRuntimeFault(tap) {
  const files = [];
  let segment = [];
  let otherFailure = false;
  for (const line of tap.split('\n')) {
    const match = topLevelResult.exec(line);
    if (!match) {
      segment.push(line);
      continue;
    }
    const [, verdict, name] = match;
    if (verdict === 'not ok') {
      const faulted = segment.some((l) => runtimeFault.test(l));
      const subtestFailed = segment.some((l) => /^\s+not ok /.test(l));
      if (faulted && !subtestFailed && name.endsWith('.mjs')) files.push(name);
      else otherFailure = true;
    }
    segment = [];
  }
  return otherFailure ? [] : files;
}

// process.exit would leave the JavaScript heap to the system, which the leak
// checker reports as this process's own leaks: the exit code is set instead.
const first = runFiles(process.argv.slice(2));
if (first.status !== 0) {
  const again = filesFailedByRuntimeFault(first.stdout ?? '');
  if (again.length === 0) {
    process.exitCode = first.status ?? 1;
  } else {
    process.stdout.write(`# the leak checker's tracer faulted in ${again.join(', ')}: running again\n`);
    process.exitCode = runFiles(again).status ?? 1;
  }
}
