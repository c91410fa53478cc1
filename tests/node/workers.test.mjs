// The addon in several Node environments of one process: worker_threads.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { test } from 'node:test';
import { Worker } from 'node:worker_threads';

import { addon, addonPath } from './support.mjs';

// A worker that loads the addon and answers each message with the result of
// a few calls; "flood" starts calls and reports before they end.
const workerSource = `
const { parentPort, workerData } = require('node:worker_threads');
const addon = require(workerData.addonPath);
const j = new addon.JsonLd();
const doc = { '@id': 'http://example.com/s', 'http://example.com/p': 'o' };
parentPort.on('message', async (what) => {
  if (what === 'flood') {
    const quads = [];
    for (let i = 0; i < 20000; ++i) quads.push('<http://example.com/s' + i + '> <http://example.com/p> "o" .');
    const text = quads.join('\\n') + '\\n';
    for (let i = 0; i < 20; ++i) j.canonize(text, { inputFormat: 'application/n-quads' });
    parentPort.postMessage('flooding');
    return;
  }
  const [expanded, verified] = await Promise.all([
    j.expand(doc),
    addon.ldVerify({ document: {} }),
  ]);
  parentPort.postMessage({ expanded, verified });
});
`;

function startWorker() {
  return new Worker(workerSource, { eval: true, workerData: { addonPath } });
}

function ask(worker, what) {
  return new Promise((resolve, reject) => {
    worker.once('message', resolve);
    worker.once('error', reject);
    worker.postMessage(what);
  });
}

const expected = {
  expanded: [{ '@id': 'http://example.com/s', 'http://example.com/p': [{ '@value': 'o' }] }],
  verified: { verified: false, error: 'No proof found in document' },
};

async function mainWorks() {
  const j = new addon.JsonLd();
  assert.deepEqual(await j.expand({ '@id': 'http://example.com/s', 'http://example.com/p': 'o' }), expected.expanded);
}

test('main thread and two workers: ending one leaves the others working', async () => {
  const a = startWorker();
  const b = startWorker();
  assert.deepEqual(await ask(a, 'go'), expected);
  assert.deepEqual(await ask(b, 'go'), expected);
  await a.terminate();
  assert.deepEqual(await ask(b, 'go'), expected);
  await mainWorks();
  await b.terminate();
  await mainWorks();
});

test('a worker ended with 20 calls in flight: the others go on', async () => {
  const w = startWorker();
  assert.equal(await ask(w, 'flood'), 'flooding');
  await w.terminate();
  const again = startWorker();
  assert.deepEqual(await ask(again, 'go'), expected);
  await again.terminate();
  await mainWorks();
});

// In a process of its own, where only workers load the addon: when the last
// one ends the pool's threads end, and a new worker loads it again.
const lifecycleSource = `
const fs = require('node:fs');
const { Worker } = require('node:worker_threads');
const threads = () => fs.readdirSync('/proc/self/task').length;
const source = ${JSON.stringify(workerSource)};
const start = () => new Worker(source, { eval: true, workerData: { addonPath: process.argv[1] } });
const ask = (w, what) => new Promise((resolve) => { w.once('message', resolve); w.postMessage(what); });
const settle = async (limit) => { for (let i = 0; i < 200 && threads() > limit; ++i) await new Promise((r) => setTimeout(r, 10)); return threads(); };
(async () => {
  const baseline = threads();
  const ws = [start(), start()];
  for (const w of ws) await ask(w, 'go');
  await ask(ws[0], 'flood');
  const busy = threads();
  await Promise.all(ws.map((w) => w.terminate()));
  const after = await settle(baseline);
  const w = start();
  const answer = await ask(w, 'go');
  await w.terminate();
  const reloaded = await settle(baseline);
  console.log(JSON.stringify({ baseline, busy, after, reloaded, answer }));
})();
`;

test('ending every environment ends the pool; loading again starts it', { skip: process.platform !== 'linux' }, () => {
  const run = spawnSync(process.execPath, ['-e', lifecycleSource, addonPath], { encoding: 'utf8', timeout: 120000 });
  assert.equal(run.status, 0, run.stderr);
  const out = JSON.parse(run.stdout.trim().split('\n').pop());
  assert.deepEqual(out.answer, expected);
  assert.ok(out.busy > out.baseline, JSON.stringify(out));
  assert.ok(out.after <= out.baseline, JSON.stringify(out));
  assert.ok(out.reloaded <= out.baseline, JSON.stringify(out));
});
