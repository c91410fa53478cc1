// Calls that wait on a context URL whose server never answers do not hold
// every worker: beyond a bound they fail at once, and a call that fetches
// nothing still runs at its usual speed.
import assert from 'node:assert/strict';
import net from 'node:net';
import { test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';

import { addon, credential, issuerContexts, keyPair, withEngine } from './support.mjs';

const { JsonLd, ldSign } = addon;

// Accepts connections and never answers; the test's end closes them.
async function withSilentServer(body) {
  const sockets = new Set();
  const server = net.createServer((socket) => {
    sockets.add(socket);
    socket.on('error', () => {});
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  try {
    return await body(`http://127.0.0.1:${server.address().port}/silent`, sockets);
  } finally {
    for (const socket of sockets) socket.destroy();
    await new Promise((resolve) => server.close(resolve));
  }
}

test('with 300 calls waiting on a silent context URL, a plain ldSign takes under 1 s', () =>
  withEngine('0', () =>
    withSilentServer(async (url, sockets) => {
      const contexts = issuerContexts();
      await ldSign({ document: credential, keyPair: keyPair(), contexts }); // warm
      const outcomes = [];
      for (let i = 0; i < 300; ++i)
        outcomes.push(new JsonLd().expand({ '@context': url, n: i }).then(() => 'resolved', (e) => e.message));
      const start = performance.now();
      const signed = await ldSign({ document: credential, keyPair: keyPair(), contexts });
      const took = performance.now() - start;
      assert.equal(typeof signed.proof, 'object');
      assert.ok(took < 1000, `ldSign took ${took.toFixed(0)} ms`);
      // Those beyond the bound have failed at once, without waiting for the
      // request; the others wait for its end, which closing the server cuts.
      for (const message of await Promise.all(outcomes.slice(-100)))
        assert.match(message, /too many remote documents being fetched/);
      while (sockets.size === 0) await sleep(10);
      assert.equal(sockets.size, 1, 'one request serves every waiting call');
      for (const socket of sockets) socket.destroy();
      const all = await Promise.all(outcomes);
      const bounded = all.filter((m) => /too many remote documents being fetched/.test(m)).length;
      assert.ok(bounded >= 200 && bounded < 300, `${bounded} calls failed at the bound`);
      assert.ok(all.every((m) => m !== 'resolved'));
    }),
  ));
