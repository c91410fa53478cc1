// A process that ends with calls in flight ends with the code it asked for:
// process.exit from a timer, an uncaught exception, process.exit from a
// SIGTERM handler, each 20 times with 50 ldSign calls kept in flight.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { test } from 'node:test';

import { addonPath, dataFile, issuerContexts, keyPair } from './support.mjs';

const credential = dataFile('credential.jsonld');

// Keeps 50 calls in flight, says "ready" once they run, then ends as asked.
const child = `
import fs from 'node:fs';
import { createRequire } from 'node:module';
const [way, addonPath, docPath, keyPairText, contextsText] = process.argv.slice(1);
const { ldSign } = createRequire(addonPath)(addonPath);
const options = { document: JSON.parse(fs.readFileSync(docPath, 'utf8')),
  keyPair: JSON.parse(keyPairText), contexts: JSON.parse(contextsText) };
const again = () => ldSign(options).then(again, again);
for (let i = 0; i < 50; ++i) again();
if (way === 'sigterm') process.on('SIGTERM', () => process.exit(0));
setTimeout(() => {
  if (way === 'exit') process.exit(0);
  if (way === 'throw') throw new Error('thrown while calls run');
  process.stdout.write('ready\\n');
}, 5);
`;

function runChild(way) {
  return new Promise((resolve, reject) => {
    const args = ['--input-type=module', '-e', child, way, addonPath, credential,
      JSON.stringify(keyPair()), JSON.stringify(issuerContexts())];
    // process.exit leaves the JavaScript heap to the system, which the leak
    // checker of the sanitizer build reports as Node's own leaks.
    const env = { ...process.env, ASAN_OPTIONS: `${process.env.ASAN_OPTIONS ?? ''}:detect_leaks=0` };
    const proc = spawn(process.execPath, args, { env, stdio: ['ignore', 'pipe', 'pipe'] });
    let stderr = '';
    proc.stderr.on('data', (chunk) => (stderr += chunk));
    proc.stdout.on('data', (chunk) => {
      if (String(chunk).includes('ready')) proc.kill('SIGTERM');
    });
    proc.on('error', reject);
    proc.on('exit', (code, signal) => resolve({ code, signal, stderr }));
  });
}

const ways = [
  ['process.exit from a timer', 'exit', 0],
  ['an uncaught exception', 'throw', 1],
  ['process.exit from a SIGTERM handler', 'sigterm', 0],
];
const runs = 20;

for (const [name, way, expected] of ways) {
  test(`${name} with calls in flight exits ${expected}, ${runs} of ${runs} times`, async () => {
    const failures = [];
    // Two at a time: short on two cores, sanitizer build included.
    for (let i = 0; i < runs; i += 2) {
      const outcomes = await Promise.all([runChild(way), runChild(way)]);
      // A sanitizer's report ends the process with code 1 too, the code of an uncaught exception.
      for (const { code, signal, stderr } of outcomes)
        if (code !== expected || /Sanitizer/.test(stderr))
          failures.push(`code ${code} signal ${signal}: ${stderr.slice(-300)}`);
    }
    assert.deepEqual(failures, []);
  });
}
