// The linked-data signature functions: the main road on the typical
// credential, and the texts of their option and core failures.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  addon,
  credential,
  givenNameFrame,
  issuerContexts,
  keyPair,
  rejectsWith,
  throwsNow,
} from './support.mjs';

const { ldSign, ldVerify, ldDeriveProof, deriveProof, deriveProofHolderBound } = addon;
const contexts = issuerContexts();

describe('sign, verify, derive on the typical credential', () => {
  test('ldSign, ldVerify, ldDeriveProof and deriveProof with one nonce, ldVerify again', async () => {
    const signed = await ldSign({ document: credential, keyPair: keyPair(), contexts });
    const { proof } = signed;
    assert.equal(proof.type, 'BbsBlsSignature2020');
    assert.equal(proof.proofPurpose, 'assertionMethod');
    assert.equal(proof.verificationMethod, keyPair().id);
    assert.match(proof.created, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/);
    assert.match(proof.proofValue, /^[A-Za-z0-9+/]+=*$/);
    assert.deepEqual(await ldVerify({ document: signed, contexts }), { verified: true, error: null });
    assert.deepEqual(Object.keys(await ldVerify({ document: signed, contexts })), ['verified', 'error']);

    const frame = givenNameFrame(credential);
    const derived = await ldDeriveProof({ document: signed, revealDocument: frame, nonce: 'AQID', contexts });
    assert.equal(derived.credentialSubject.givenName, 'MARA');
    assert.equal(derived.credentialSubject.familyName, undefined);
    assert.equal(derived.proof.type, 'BbsBlsSignatureProof2020');
    assert.equal(derived.proof.nonce, 'AQID');
    const again = await deriveProof(signed, frame, { nonce: 'AQID', contexts });
    assert.equal(again.proof.nonce, derived.proof.nonce);
    for (const doc of [derived, again]) {
      assert.deepEqual(await ldVerify({ document: doc, contexts }), { verified: true, error: null });
    }
    const forged = structuredClone(derived);
    forged.credentialSubject.givenName = 'JANE';
    assert.deepEqual(await ldVerify({ document: forged, contexts }), {
      verified: false,
      error: 'No proof could be verified',
    });
  });

  test('a key pair given as its four fields in order signs the same way', async () => {
    const k = keyPair();
    const signed = await ldSign({
      document: credential,
      keyPair: [k.id, k.controller, k.privateKeyBase58, k.publicKeyBase58],
      contexts,
    });
    assert.deepEqual(await ldVerify({ document: signed, contexts }), { verified: true, error: null });
  });

  test('a document with a proof keeps it and gets the new one after it', async () => {
    const signed = await ldSign({ document: credential, keyPair: keyPair(), contexts });
    const twice = await ldSign({ document: signed, keyPair: keyPair(), contexts });
    assert.ok(Array.isArray(twice.proof));
    assert.equal(twice.proof.length, 2);
    assert.deepEqual(twice.proof[0], signed.proof);
  });

  test('nonces: a number is ignored (fresh 50 bytes), a non-base64 text is its own bytes, "" is empty', async () => {
    const signed = await ldSign({ document: credential, keyPair: keyPair(), contexts });
    const frame = givenNameFrame(credential);
    const a = await deriveProof(signed, frame, { nonce: 5, contexts });
    const b = await deriveProof(signed, frame, { contexts });
    assert.equal(a.proof.nonce.length, 68);
    assert.ok(a.proof.nonce.endsWith('=') && !a.proof.nonce.endsWith('=='));
    assert.notEqual(a.proof.nonce, b.proof.nonce);
    const text = await ldDeriveProof({ document: signed, revealDocument: frame, nonce: 'a b', contexts });
    assert.equal(text.proof.nonce, Buffer.from('a b').toString('base64'));
    const empty = await ldDeriveProof({ document: signed, revealDocument: frame, nonce: '', contexts });
    assert.equal(empty.proof.nonce, '');
    // Options are required: null is refused; {} has no documents to find the key with.
    throwsNow(() => deriveProof(signed, frame, null), 'ObjectExpected', 'deriveProof: argument `options`: expected an object, found null');
    await rejectsWith(deriveProof(signed, frame, {}), /^deriveProof failed: /);
  });

  test('two calls started back to back settle with their own results', async () => {
    const [one, two] = await Promise.all([
      ldSign({ document: credential, keyPair: keyPair(), contexts }),
      ldVerify({ document: credential, contexts }),
    ]);
    assert.equal(one.proof.type, 'BbsBlsSignature2020');
    assert.deepEqual(two, { verified: false, error: 'No proof found in document' });
  });
});

describe('option failures reject without a prefix, core failures with one', () => {
  const cases = [
    ['ldSign: empty options', () => ldSign({}), "missing 'document' in options"],
    ['ldSign: no keyPair', () => ldSign({ document: {} }), /^failed to parse keyPair: invalid type: null, expected struct KeyPairOptions/],
    ['ldSign: keyPair null', () => ldSign({ document: {}, keyPair: null }), /^failed to parse keyPair: invalid type: null/],
    ['ldSign: id a number', () => ldSign({ document: {}, keyPair: { id: 5 } }), /^failed to parse keyPair: invalid type: integer `5`, expected/],
    [
      'ldSign: keyPair of three fields',
      () => ldSign({ document: {}, keyPair: ['a', 'b', null] }),
      'failed to parse keyPair: invalid length 3, expected struct KeyPairOptions with 4 elements',
    ],
    [
      'ldSign: keyPair of five fields',
      () => ldSign({ document: {}, keyPair: [null, null, null, null, null] }),
      'failed to parse keyPair: invalid length 5, expected fewer elements in array',
    ],
    ['ldSign: a key that is not base58', () => ldSign({ document: {}, keyPair: { privateKeyBase58: '0OIl' } }), /^failed to decode bs58 string\. error: /],
    ['ldSign: a key pair without keys', () => ldSign({ document: {}, keyPair: { type: 'x' } }), /^ld_sign failed: /],
    ['ldVerify: empty options', () => ldVerify({}), "missing 'document' in options"],
    ['ldDeriveProof: empty options', () => ldDeriveProof({}), "missing 'document' in options"],
    ['ldDeriveProof: no reveal document', () => ldDeriveProof({ document: {} }), "missing 'revealDocument' in options"],
    [
      'ldDeriveProof: a null document',
      () => ldDeriveProof({ document: null, revealDocument: {} }),
      'ld_derive_proof failed: Other error: No BbsBlsSignature2020 proof found for derivation',
    ],
    [
      'deriveProof: no signature proof',
      () => deriveProof({ proof: { type: 'Ed25519Signature2018' } }, {}, {}),
      'deriveProof failed: Other error: No BbsBlsSignature2020 proof found for derivation',
    ],
    ['deriveProofHolderBound: no blindingFactor', () => deriveProofHolderBound({}, {}, {}), "missing 'blindingFactor' in options"],
    ['deriveProofHolderBound: blindingFactor null', () => deriveProofHolderBound({}, {}, { blindingFactor: null }), "missing 'blindingFactor' in options"],
    ['deriveProofHolderBound: blindingFactor not base64', () => deriveProofHolderBound({}, {}, { blindingFactor: 'AQI' }), /^failed to decode blindingFactor: /],
    ['deriveProofHolderBound: no blindedMessages', () => deriveProofHolderBound({}, {}, { blindingFactor: 'AQID' }), "missing 'blindedMessages' in options"],
    [
      'deriveProofHolderBound: a blinded message without padding',
      () => deriveProofHolderBound({}, {}, { blindingFactor: 'AQID', blindedMessages: ['AQID', 'AQI'] }),
      /^failed to decode blinded message: /,
    ],
    [
      'deriveProofHolderBound: a blinded message that is no string is refused, never the empty one',
      () => deriveProofHolderBound({}, {}, { blindingFactor: 'AQID', blindedMessages: ['AQID', 123], contexts: [] }),
      'blinded message at index 1 is not a string',
    ],
  ];
  for (const [name, call, message] of cases) test(name, () => rejectsWith(call(), message));

  test('a document without a proof, and a null one, verify as false without rejecting', async () => {
    assert.deepEqual(await ldVerify({ document: {}, contexts: 'x' }), {
      verified: false,
      error: 'No proof found in document',
    });
    const outcome = await ldVerify({ document: null }).then(
      (value) => value,
      (error) => error,
    );
    assert.notEqual(outcome.message, "missing 'document' in options");
  });
});

describe('arguments that have no JSON form throw before any Promise', () => {
  const cases = [
    ['a function member', () => ldSign({ document: {}, f: () => 1 }), /a function cannot be represented/],
    ['NaN deep inside', () => ldVerify({ document: { a: [{ b: NaN }] } }), /NaN cannot be represented/],
    ['Infinity', () => ldVerify({ document: [Infinity] }), /Infinity cannot be represented/],
    ['a BigInt', () => ldDeriveProof({ document: { n: 1n } }), /a BigInt cannot be represented/],
  ];
  for (const [name, call, message] of cases) test(name, () => throwsNow(call, 'InvalidArg', message));

  // An option record is an object, as the classes' records are.
  const records = [
    ['ldSign: no argument', () => ldSign(), 'ldSign: argument `options`: expected an object, found undefined'],
    ['ldSign: options an array', () => ldSign([]), 'ldSign: argument `options`: expected an object, found an array'],
    ['ldSign: options a string', () => ldSign('x'), 'ldSign: argument `options`: expected an object, found a string'],
    ['deriveProof: options a number', () => deriveProof({}, {}, 42),
      'deriveProof: argument `options`: expected an object, found a number'],
    ['deriveProofHolderBound: options null', () => deriveProofHolderBound({}, {}, null),
      'deriveProofHolderBound: argument `options`: expected an object, found null'],
    ['deriveProofHolderBound with two arguments', () => deriveProofHolderBound({}, {}),
      'deriveProofHolderBound: argument `options`: expected an object, found undefined'],
  ];
  for (const [name, call, message] of records) test(name, () => throwsNow(call, 'ObjectExpected', message));

  test('a member holding undefined is left out; a second argument is ignored', async () => {
    await rejectsWith(ldSign({ document: undefined }, 'ignored'), "missing 'document' in options");
  });
});
