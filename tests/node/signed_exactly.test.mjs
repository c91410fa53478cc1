// Verifiers answer true only for what was signed, in one encoding.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { addon, credential, issuerContexts, keyPair, withEngine } from './support.mjs';

const { bbsIetfKeygen, bbsIetfSign, bbsIetfVerify, bbsIetfProofGen, bbsIetfProofVerify } = addon;
const { ldSign, ldVerify, ldDeriveProof, deriveProof } = addon;
const contexts = issuerContexts();
const notVerified = { verified: false, error: 'No proof could be verified' };

// A copy of the document whose proof is changed by `change`.
function withProof(doc, change) {
  const copy = structuredClone(doc);
  change(copy.proof);
  return copy;
}
const R = 0x73eda753299d7d483339d80809a1d80553bda402fffe5bfeffffffff00000001n;

// The 32-byte scalar at `at` raised by r: the same value, another encoding.
function plusR(octets, at) {
  const out = Buffer.from(octets);
  const v = BigInt(`0x${out.subarray(at, at + 32).toString('hex')}`) + R;
  Buffer.from(v.toString(16).padStart(64, '0'), 'hex').copy(out, at);
  return out;
}

describe('IETF BBS', () => {
  const keys = bbsIetfKeygen(Buffer.alloc(32, 3));
  const sk = Buffer.from(keys.secretKey, 'hex');
  const pk = Buffer.from(keys.publicKey, 'hex');
  const messages = ['m0', 'm1', 'm2'];
  const signature = bbsIetfSign(sk, pk, null, messages);

  test('a signature or proof scalar plus r and an identity A are refused when read', () => {
    assert.throws(() => bbsIetfVerify(pk, plusR(signature, 48), null, messages),
      { message: 'bbsIetfVerify invalid sig: deserialization error: invalid scalar bytes' });
    const identity = Buffer.concat([Buffer.from([0xc0]), Buffer.alloc(47), signature.subarray(48)]);
    assert.throws(() => bbsIetfProofGen(pk, identity, null, null, messages, [0]),
      { message: 'bbsIetfProofGen invalid sig: deserialization error: identity point for A' });
    const proof = bbsIetfProofGen(pk, signature, null, null, messages, [1]);
    assert.equal(bbsIetfProofVerify(pk, proof, null, null, { 1: 'm1' }, 3), true);
    assert.throws(() => bbsIetfProofVerify(pk, plusR(proof, 144), null, null, { 1: 'm1' }, 3),
      { message: 'bbsIetfProofVerify: deserialization error: invalid scalar bytes' });
  });
});

describe('BBS+ 2020', () => {
  test('bytes after a signature or derived proof value are refused', async () => {
    const signed = await ldSign({ document: credential, keyPair: keyPair(), contexts });
    const frame = { '@context': signed['@context'], type: signed.type };
    const derived = await ldDeriveProof({ document: signed, revealDocument: frame, contexts });
    for (const doc of [signed, derived]) {
      assert.deepEqual(await ldVerify({ document: doc, contexts }), { verified: true, error: null });
      const longer = withProof(doc, (p) => {
        p.proofValue = Buffer.concat([Buffer.from(p.proofValue, 'base64'), Buffer.alloc(3)]).toString('base64');
      });
      assert.deepEqual(await ldVerify({ document: longer, contexts }), notVerified);
    }
  });

  test('a proof member no signature covers is refused and named', async () => {
    const signed = await ldSign({ document: credential, keyPair: keyPair(), contexts });
    const cases = [
      [(p) => { p['@context'] = 'https://www.w3.org/2018/credentials/v1'; }, '@context'],
      [(p) => { p.signatureValue = 'AAAA'; }, 'signatureValue'],
    ];
    for (const [change, names] of cases) {
      assert.deepEqual(await ldVerify({ document: withProof(signed, change), contexts }),
        { verified: false, error: `proof holds members no signature covers: ${names}` });
    }
    // Without its own context the proof reads under the document's, as it was signed.
    const bare = withProof(signed, (p) => { delete p['@context']; });
    assert.deepEqual(await ldVerify({ document: bare, contexts }), { verified: true, error: null });
  });

  test('what expansion refuses is refused with its error, on either engine', async () => {
    const signed = await ldSign({ document: credential, keyPair: keyPair(), contexts });
    const tampered = { ...signed, '@set': { nationality: 'X', 'http://ex.org/p': 'v' } };
    for (const engine of ['0', '1']) {
      const outcome = await withEngine(engine, () => ldVerify({ document: tampered, contexts }));
      assert.deepEqual(outcome, {
        verified: false,
        error: 'JsonLD error: Invalid JSON-LD syntax; if an element has the property @set or @list, '
          + 'then it can have at most one other property that is @index: jsonld.SyntaxError',
      }, engine);
    }
  });

  test('a derivation whose frame lacks the suite context verifies', async () => {
    const signed = await ldSign({ document: credential, keyPair: keyPair(), contexts });
    const withoutSuite = signed['@context'].slice(0, 2);
    const frame = { '@context': withoutSuite, type: signed.type };
    for (const derived of [await deriveProof(signed, frame, { contexts }),
      await ldDeriveProof({ document: signed, revealDocument: frame, contexts })]) {
      assert.deepEqual(derived['@context'], [...withoutSuite, 'https://w3id.org/security/bbs/v1']);
      assert.deepEqual(await ldVerify({ document: derived, contexts }), { verified: true, error: null });
    }
  });
});
