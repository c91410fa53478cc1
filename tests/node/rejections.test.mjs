// A rejected call's Error names where it was awaited, as fs.promises errors do.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { describe, test } from 'node:test';

import { addon, addonPath } from './support.mjs';

const j = new addon.JsonLd();

async function awaitingCaller(call) {
  return await call();
}

describe('a rejection carries the frames that await the call', () => {
  const cases = [
    ['an option of the call', () => addon.ldSign({}), "missing 'document' in options"],
    ['a failure of the operation', () => j.canonize('x', { inputFormat: 'application/n-quads' }), /^canonize failed: /],
    ['a key pair factory', () => addon.Bls12381G2KeyPair.generate({ seed: new Uint8Array(8) }), /IKM must be at least 32 bytes/],
    ['a suite method', () => new addon.BbsBlsSignatureProof2020().deriveProof({ document: {}, revealDocument: {} }), /^deriveProof failed: /],
  ];
  for (const [name, call, message] of cases)
    test(name, async () => {
      const error = await awaitingCaller(call).then(() => assert.fail('resolved'), (e) => e);
      assert.ok(error instanceof Error);
      assert.equal(error.code, 'GenericFailure');
      if (message instanceof RegExp) assert.match(error.message, message);
      else assert.equal(error.message, message);
      const [first, ...frames] = error.stack.split('\n');
      assert.equal(first, `Error: ${error.message}`);
      assert.match(frames[0] ?? '', /^ {4}at async awaitingCaller \(.*rejections\.test\.mjs:\d+:\d+\)$/);
    });

  test("an exception of the caller's own code rejects as itself", async () => {
    const thrown = new Error('mine');
    class Throws extends addon.Bls12381G2KeyPair {
      constructor() {
        super();
        throw thrown;
      }
    }
    assert.equal(await awaitingCaller(() => Throws.generate()).catch((e) => e), thrown);
  });

  test('an unhandled one prints where it was awaited', () => {
    const script = `
      const addon = require(${JSON.stringify(addonPath)});
      async function signingStep() { await addon.ldSign({}); }
      signingStep();`;
    const child = spawnSync(process.execPath, ['-e', script], { encoding: 'utf8' });
    assert.equal(child.status, 1);
    assert.match(child.stderr, /Error: missing 'document' in options\n {4}at async signingStep/);
  });
});
