// Promises, the pool and the JavaScript thread.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import { test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';

import { addon, addonPath, issuerContexts, rejectsWith, withEngine } from './support.mjs';

const { JsonLd } = addon;

function manyQuads(count) {
  const lines = [];
  for (let i = 0; i < count; ++i)
    lines.push(`<http://example.com/s${i % 997}> <http://example.com/p${i % 13}> "v${i}" .`);
  return `${lines.join('\n')}\n`;
}

// Serves `{ "@context": { slow: ... } }` after `delayMs` at the URL given to `body`.
async function withSlowContext(delayMs, body) {
  const server = http.createServer((req, res) => {
    setTimeout(() => {
      res.writeHead(200, { 'content-type': 'application/ld+json' });
      res.end(JSON.stringify({ '@context': { slow: 'http://example.com/slow' } }));
    }, delayMs);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  try {
    return await body(`http://127.0.0.1:${server.address().port}/slow`);
  } finally {
    server.close();
  }
}

test('timers run while a large canonicalization works', async () => {
  const j = new JsonLd();
  const input = manyQuads(200000);
  let ticks = 0;
  const timer = setInterval(() => ++ticks, 1);
  let settled = false;
  const work = j.canonize(input, { inputFormat: 'application/n-quads' }).finally(() => {
    settled = true;
  });
  while (!settled && ticks < 3) await sleep(1);
  const ticksBefore = ticks;
  const text = await work;
  clearInterval(timer);
  assert.ok(ticksBefore >= 3 || settled, 'no timer ran while the call worked');
  assert.ok(ticksBefore > 0, 'the JavaScript thread was blocked');
  assert.equal(text.split('\n').length, 200001);
});

test('1,000 mixed calls each settle once, with their own outcome', async () => {
  const j = new JsonLd();
  const doc = { '@context': { '@vocab': 'http://example.com/' }, '@id': 'http://example.com/x', n: 1 };
  const calls = [];
  for (let i = 0; i < 1000; ++i) {
    const kind = i % 5;
    const input = { ...doc, n: i };
    if (kind === 0) calls.push([i, 'expand', j.expand(input)]);
    else if (kind === 1) calls.push([i, 'canonize', j.canonize(input)]);
    else if (kind === 2) calls.push([i, 'verify', addon.ldVerify({ document: input, contexts: issuerContexts() })]);
    else if (kind === 3) calls.push([i, 'missing', addon.ldSign({})]);
    else calls.push([i, 'broken', j.canonize(`<broken ${i}`, { inputFormat: 'application/n-quads' })]);
  }
  const settledCount = new Map();
  const outcomes = await Promise.all(
    calls.map(([i, kind, promise]) =>
      promise.then(
        (value) => {
          settledCount.set(i, (settledCount.get(i) ?? 0) + 1);
          return [i, kind, 'ok', value];
        },
        (error) => {
          settledCount.set(i, (settledCount.get(i) ?? 0) + 1);
          return [i, kind, 'error', error.message];
        },
      ),
    ),
  );
  assert.equal(settledCount.size, 1000);
  for (const [i, kind, how, value] of outcomes) {
    if (kind === 'expand') assert.equal(value[0]['http://example.com/n'][0]['@value'], i);
    if (kind === 'canonize') assert.match(value, new RegExp(`"${i}"`));
    if (kind === 'verify') assert.deepEqual(value, { verified: false, error: 'No proof found in document' });
    if (kind === 'missing') assert.deepEqual([how, value], ['error', "missing 'document' in options"]);
    if (kind === 'broken') assert.match(`${how} ${value}`, /^error canonize failed: /);
  }
});

test('options that are no object throw before any task starts, and the pool goes on', async () => {
  const j = new JsonLd();
  for (const options of [5, 'x', [1], true])
    assert.throws(() => j.canonize({}, options), { code: 'ObjectExpected' });
  assert.equal(typeof (await j.canonize({})), 'string');
});

test('calls go on while workers wait on a slow context', () =>
  withEngine('0', () =>
    withSlowContext(2000, async (url) => {
      const order = [];
      const slow = [];
      for (let i = 0; i < 8; ++i)
        slow.push(new JsonLd().expand({ '@context': url, slow: i }).then(() => order.push('expand')));
      await sleep(200);
      const j = new JsonLd();
      const fast = [];
      for (let i = 0; i < 100; ++i)
        fast.push(j.canonize({ '@id': 'http://example.com/s', 'http://example.com/p': i }).then(() => order.push('canonize')));
      await Promise.all([...slow, ...fast]);
      assert.deepEqual(order.slice(0, 100), Array(100).fill('canonize'));
      assert.equal(order.length, 108);
    }),
  ));

test('a lone call that waits leaves the JavaScript thread idle', () =>
  // The thread turns the loop over briefly for a lone call, then sleeps.
  withEngine('0', () =>
    withSlowContext(600, async (url) => {
      const before = process.cpuUsage();
      const expanded = await new JsonLd().expand({ '@context': url, slow: 1 });
      const used = process.cpuUsage(before);
      assert.deepEqual(expanded, [{ 'http://example.com/slow': [{ '@value': 1 }] }]);
      assert.ok(used.user + used.system < 300000, `${used.user + used.system} us of CPU in a 600 ms wait`);
    }),
  ));

// A container's CPU limit or an affinity mask gives the process fewer CPUs
// than the machine has: the pool starts one worker per CPU it may use.
test('the call pool has a worker per CPU of the affinity mask', (t) => {
  const allowed = /^Cpus_allowed_list:\s*(.*)$/m.exec(fs.readFileSync('/proc/self/status', 'utf8'))?.[1] ?? '';
  const cpus = allowed.split(',').flatMap((part) => {
    const [lo, hi = lo] = part.split('-').map(Number);
    return Array.from({ length: hi - lo + 1 }, (_, i) => lo + i);
  });
  if (spawnSync('taskset', ['-V']).status !== 0) return t.skip('taskset not found');
  // Threads the process gains while 32 calls are queued at once.
  const child = `
    const fs = require('node:fs');
    const count = () => fs.readdirSync('/proc/self/task').length;
    const j = new (require(${JSON.stringify(addonPath)}).JsonLd)();
    const before = count();
    const doc = { '@id': 'http://example.com/s', 'http://example.com/p': 'o' };
    Promise.all(Array.from({ length: 32 }, () => j.expand(doc))).then(() => console.log(count() - before));`;
  // One CPU, and two where the process may use two (a 2-core runner included).
  const masks = [1, 2].filter((n) => n <= cpus.length).map((n) => cpus.slice(0, n));
  for (const mask of masks) {
    const run = spawnSync('taskset', ['-c', mask.join(','), process.execPath, '-e', child], { encoding: 'utf8' });
    assert.equal(run.status, 0, run.stderr);
    assert.equal(Number(run.stdout.trim()), mask.length, `workers under taskset -c ${mask.join(',')}`);
  }
});
