// The holder-bound classes: the issuer's commitment context and blind
// signing, the holder's verification and derivations, BoundBls12381G2KeyPair.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  addon, base58Decode, credential, givenNameFrame, issuer, issuerContexts, keyPair, rejectsWith, throwsNow,
} from './support.mjs';

const { BbsBlsHolderBoundSignature2022, BbsBlsHolderBoundSignatureProof2022, BoundBls12381G2KeyPair } = addon;
const { createCommitment, verifyCommitment, ldVerify, deriveProofHolderBound } = addon;
const contexts = issuerContexts();
const publicKey = base58Decode(issuer.publicKeyBase58);
const fromBase64 = (text) => Buffer.from(text, 'base64');
const boundUrl = 'https://schema.quorv.example/bbsBoundv1.json';

// What the holder commits to for the issuer's context: k messages at 0..k-1.
async function commit(k, overrides = {}) {
  const context = await new BbsBlsHolderBoundSignature2022({ key: keyPair() })
    .createBlindSignCommitmentContext({ document: credential, contexts });
  const nonce = fromBase64(context.nonce);
  const messages = Array.from({ length: k }, (_, i) => Buffer.from(`holder secret ${i}`));
  const blinded = messages.map((_, i) => i);
  const c = await createCommitment(overrides.publicKey ?? publicKey, messages, blinded, overrides.nonce ?? nonce,
    context.knownMessageCount);
  return { context, nonce, messages, blinded, c };
}

function issuing({ c, blinded, nonce }, overrides = {}) {
  return new BbsBlsHolderBoundSignature2022({
    key: keyPair(),
    commitment: fromBase64(c.commitment),
    blinded,
    challengeHash: fromBase64(c.challengeHash),
    proofOfHiddenMessages: fromBase64(c.proofOfHiddenMessages),
    nonce,
    ...overrides,
  });
}

function frames(doc) {
  return {
    nothing: { '@context': doc['@context'], type: doc.type, '@explicit': true },
    part: givenNameFrame(doc),
    all: { '@context': doc['@context'], type: doc.type },
  };
}

describe('the holder-bound exchange', () => {
  for (const k of [1, 2, 5]) {
    test(`k = ${k}: context, commitment, blind signature, verification and derivations`, async () => {
      const held = await commit(k);
      assert.equal(held.context.nonce.length, 68);
      assert.equal(held.nonce.length, 50);
      assert.equal(await verifyCommitment(publicKey, fromBase64(held.c.commitment), fromBase64(held.c.proofOfHiddenMessages),
        fromBase64(held.c.challengeHash), held.blinded, held.nonce, held.context.knownMessageCount), true);
      const suite = issuing(held);
      const proof = await suite.createProof({ document: credential, contexts });
      assert.deepEqual(Object.keys(proof), ['@context', 'type', 'created', 'verificationMethod', 'proofPurpose', 'proofValue']);
      assert.equal(proof.verificationMethod, issuer.keyId);
      const signed = { ...suite.ensureSuiteContext(credential), proof };
      assert.ok(signed['@context'].includes(boundUrl));
      const factor = fromBase64(held.c.blindingFactor);
      assert.deepEqual(await suite.verifyProof({ document: signed, blindingFactor: factor, blindedMessages: held.messages, contexts }),
        { verified: true, error: null });
      const wrong = await suite.verifyProof({ document: signed, blindingFactor: factor, blindedMessages: [...held.messages].reverse(), contexts });
      assert.equal(wrong.verified, k === 1);
      const holder = new BbsBlsHolderBoundSignatureProof2022();
      for (const [name, frame] of Object.entries(frames(signed))) {
        const derived = await holder.deriveProof({ document: signed, revealDocument: frame, blindingFactor: factor,
          blindedMessages: held.messages, contexts });
        assert.equal(derived.proof.type, 'BbsBlsHolderBoundSignatureProof2022', name);
        assert.deepEqual(await ldVerify({ document: derived, contexts }), { verified: true, error: null }, name);
        assert.deepEqual(await holder.verifyProof({ document: derived, contexts }), { verified: true, error: null }, name);
      }
    });
  }

  test('a derived holder-bound proof is not one to derive from, at either member', async () => {
    const held = await commit(1);
    const suite = issuing(held);
    const signed = { ...suite.ensureSuiteContext(credential), proof: await suite.createProof({ document: credential, contexts }) };
    const frame = frames(signed).all;
    const holder = new BbsBlsHolderBoundSignatureProof2022();
    const bytes = { blindingFactor: fromBase64(held.c.blindingFactor), blindedMessages: held.messages };
    const texts = { blindingFactor: held.c.blindingFactor, blindedMessages: held.messages.map((m) => m.toString('base64')) };
    const derived = await holder.deriveProof({ document: signed, revealDocument: frame, ...bytes, contexts });
    assert.equal(derived.proof.type, 'BbsBlsHolderBoundSignatureProof2022');
    const notFound = 'Other error: No BbsBlsHolderBoundSignature2022 proof found for derivation';
    await rejectsWith(holder.deriveProof({ document: derived, revealDocument: frame, ...bytes, contexts }),
      `deriveProof failed: ${notFound}`);
    await rejectsWith(deriveProofHolderBound(derived, frame, { ...texts, contexts }), `deriveProofHolderBound failed: ${notFound}`);
    // The holder's inputs are read before the document is looked at.
    await rejectsWith(deriveProofHolderBound(signed, frame, { blindedMessages: texts.blindedMessages, contexts }),
      "missing 'blindingFactor' in options");
    await rejectsWith(deriveProofHolderBound(signed, frame, { blindingFactor: texts.blindingFactor, contexts }),
      "missing 'blindedMessages' in options");
    assert.equal((await deriveProofHolderBound(signed, frame, { ...texts, contexts })).proof.type,
      'BbsBlsHolderBoundSignatureProof2022');
  });

  test('of two proofs the one that verifies counts; the derived nonce is the text\'s bytes', async () => {
    const held = await commit(1);
    const suite = issuing(held);
    const proof = await suite.createProof({ document: credential, contexts });
    const broken = { ...proof, proofValue: Buffer.alloc(112, 1).toString('base64') };
    const factor = fromBase64(held.c.blindingFactor);
    const args = { blindingFactor: factor, blindedMessages: held.messages, contexts };
    const both = { ...suite.ensureSuiteContext(credential), proof: [broken, proof] };
    assert.deepEqual(await suite.verifyProof({ document: both, ...args }), { verified: true, error: null });
    const neither = await suite.verifyProof({ document: { ...both, proof: [broken, broken] }, ...args });
    assert.equal(neither.verified, false);
    assert.match(neither.error, /./);
    const holder = new BbsBlsHolderBoundSignatureProof2022();
    const signed = { ...both, proof };
    const frame = frames(signed).part;
    const [text, empty] = await Promise.all(['AQID', ''].map((nonce) =>
      holder.deriveProof({ document: signed, revealDocument: frame, nonce, ...args })));
    assert.equal(text.proof.nonce, Buffer.from('AQID').toString('base64'));
    assert.equal(empty.proof.nonce, '');
    assert.deepEqual(await ldVerify({ document: text, contexts }), { verified: true, error: null });
  });

  test('a commitment the holder cannot open for this issuer and nonce is refused, no proof made', async () => {
    const held = await commit(2);
    const other = await commit(2);
    const otherKey = await addon.Bls12381G2KeyPair.generate();
    const forKey = await commit(2, { publicKey: otherKey.publicKeyBuffer });
    const forNonce = await commit(2, { nonce: Buffer.from('another nonce') });
    const bad = /^createProof failed: Bls12381G2KeyPair error: bls_blind_sign failed: .*blind commitment proof does not verify/;
    const table = [
      [issuing(held, { commitment: fromBase64(other.c.commitment) }), bad],
      [issuing(forKey), bad],
      [issuing({ ...forNonce, nonce: held.nonce }), bad],
      [issuing(held, { challengeHash: undefined }), 'createProof failed: Bls12381G2KeyPair error: No blind commitment proof to verify.'],
      [issuing(held, { nonce: undefined }), 'createProof failed: Bls12381G2KeyPair error: No blind commitment proof to verify.'],
      [issuing(held, { blinded: [0, 0] }), 'createProof failed: Bls12381G2KeyPair error: Blinded message indexes must be 0 to 1 in order.'],
      [issuing(held, { blinded: [1] }), 'createProof failed: Bls12381G2KeyPair error: Blinded message indexes must be 0 to 0 in order.'],
      [issuing(held, { blinded: [1, 0] }), 'createProof failed: Bls12381G2KeyPair error: Blinded message indexes must be 0 to 1 in order.'],
      [issuing(held, { blinded: [] }), 'createProof failed: Bls12381G2KeyPair error: No blinded messages to sign.'],
      [issuing(held, { commitment: new Uint8Array(0) }), 'createProof failed: Bls12381G2KeyPair error: No blind commitment to sign with.'],
      [issuing(held, { key: { id: issuer.keyId, publicKeyBase58: issuer.publicKeyBase58 } }),
        'createProof failed: Bls12381G2KeyPair error: No private key to sign with.'],
      [issuing(held, { commitment: undefined }), 'No commitment set on suite'],
      [issuing(held, { blinded: undefined }), 'No blinded indices set on suite'],
    ];
    for (const [suite, message] of table) await rejectsWith(suite.createProof({ document: credential, contexts }), message);
    // The issuer's commitment check takes the hidden set in any order; only its signer holds the holder to 0..k-1.
    assert.equal(await verifyCommitment(publicKey, fromBase64(held.c.commitment), fromBase64(held.c.proofOfHiddenMessages),
      fromBase64(held.c.challengeHash), [1, 0], held.nonce, held.context.knownMessageCount), true);
    await rejectsWith(issuing(held).createProof({ document: 42, contexts }), 'createProof failed: Type error');
  });
});

describe('BbsBlsHolderBoundSignature2022 members', () => {
  test('the commitment context needs no key material and counts like signing', async () => {
    const bare = new BbsBlsHolderBoundSignature2022({ verificationMethod: issuer.keyId });
    const [a, b] = await Promise.all([
      bare.createBlindSignCommitmentContext({ document: credential, contexts: 'ignored' }),
      bare.createBlindSignCommitmentContext({ document: credential }),
    ]);
    assert.deepEqual(Object.keys(a), ['knownMessageCount', 'nonce']);
    assert.equal(a.knownMessageCount, b.knownMessageCount);
    assert.notEqual(a.nonce, b.nonce);
    const { familyName, ...subject } = credential.credentialSubject;
    assert.ok(familyName);
    const c = await bare.createBlindSignCommitmentContext({ document: { ...credential, credentialSubject: subject } });
    assert.equal(c.knownMessageCount, a.knownMessageCount - 1);
    await rejectsWith(bare.createBlindSignCommitmentContext({ document: { '@context': 'https://schema.quorv.example/none.json', a: 1 } }),
      /^createBlindSignCommitmentContext failed: JsonLD error: /);
    throwsNow(() => bare.createBlindSignCommitmentContext({}), 'InvalidArg', 'Missing field `document`');
    // No verification method at all: the proof's empty one would be signed as nothing.
    await rejectsWith(new BbsBlsHolderBoundSignature2022().createBlindSignCommitmentContext({ document: credential }),
      'createBlindSignCommitmentContext failed: document holds content no statement covers: /proof/verificationMethod');
  });

  test('construction, ensureSuiteContext, type and proofType', () => {
    const s = new BbsBlsHolderBoundSignature2022(null);
    assert.equal(s.type, 'sec:BbsBlsHolderBoundSignature2022');
    assert.deepEqual(s.ensureSuiteContext({}), { '@context': [null, 'https://w3id.org/security/bbs/v1', boundUrl] });
    assert.equal(s.ensureSuiteContext(42), 42);
    const get = Object.getOwnPropertyDescriptor(BbsBlsHolderBoundSignature2022.prototype, 'proofType').get;
    assert.deepEqual(get.call({}), ['BbsBlsHolderBoundSignature2022', 'sec:BbsBlsHolderBoundSignature2022',
      'https://w3id.org/security#BbsBlsHolderBoundSignature2022']);
    const table = [
      [{ key: null }, 'Expected an object, found null on BoundSignatureSuiteOptions.key'],
      [{ key: { id: 1 } }, / on KeyPairOptions\.id on BoundSignatureSuiteOptions\.key$/],
      [{ commitment: [1, 2] }, / on BoundSignatureSuiteOptions\.commitment$/],
      [{ blinded: ['0'] }, / on BoundSignatureSuiteOptions\.blinded$/],
      [{ blinded: [1.5] }, / on BoundSignatureSuiteOptions\.blinded$/],
      [{ blinded: [-1] }, / on BoundSignatureSuiteOptions\.blinded$/],
      [{ nonce: 'text' }, / on BoundSignatureSuiteOptions\.nonce$/],
    ];
    for (const [options, message] of table) assert.throws(() => new BbsBlsHolderBoundSignature2022(options), { message });
    throwsNow(() => new BbsBlsHolderBoundSignature2022({ blinded: [1.5] }), 'InvalidArg');
    throwsNow(() => s.verifyProof({ document: {}, blindingFactor: new Uint8Array(32) }), 'InvalidArg', 'Missing field `blindedMessages`');
    throwsNow(() => s.verifyProof({ document: {}, blindingFactor: 'AQID', blindedMessages: [] }), 'InvalidArg',
      / on BoundVerifyProofOptions\.blindingFactor$/);
    throwsNow(() => BbsBlsHolderBoundSignature2022.prototype.createProof.call(new BbsBlsHolderBoundSignatureProof2022(), {}), 'InvalidArg',
      'Failed to unwrap exclusive reference of `BbsBlsHolderBoundSignature2022` type from napi value');
  });

  test('verifyProof without proofs, and over a plain signature', async () => {
    const s = new BbsBlsHolderBoundSignature2022();
    const args = { blindingFactor: new Uint8Array(32), blindedMessages: [] };
    assert.deepEqual(await s.verifyProof({ document: {}, ...args }), { verified: false, error: 'No proof found in document' });
    assert.deepEqual(await s.verifyProof({ document: { proof: { type: 'BbsBlsSignature2020' } }, ...args }),
      { verified: false, error: 'No holder-bound proof could be verified' });
  });
});

describe('BbsBlsHolderBoundSignatureProof2022 members', () => {
  test('refusals and argument errors', async () => {
    const p = new BbsBlsHolderBoundSignatureProof2022('ignored');
    assert.equal(p.type, 'sec:BbsBlsHolderBoundSignatureProof2022');
    assert.deepEqual(Object.keys(Object.getPrototypeOf(p)), ['type', 'deriveProof', 'proofType', 'supportedDerivedProofType', 'verifyProof']);
    assert.deepEqual(p.supportedDerivedProofType[0], 'BbsBlsHolderBoundSignature2022');
    await rejectsWith(p.deriveProof({ document: {}, revealDocument: {}, blindingFactor: new Uint8Array(0), blindedMessages: [] }),
      'deriveProof failed: Other error: No BbsBlsHolderBoundSignature2022 proof found for derivation');
    throwsNow(() => p.deriveProof({ document: {}, revealDocument: {} }), 'InvalidArg', 'Missing field `blindingFactor`');
    throwsNow(() => p.deriveProof({ document: {}, revealDocument: {}, blindingFactor: new Uint8Array(1) }), 'InvalidArg',
      'Missing field `blindedMessages`');
    throwsNow(() => p.deriveProof({ document: {}, revealDocument: {}, blindingFactor: new Int8Array(1), blindedMessages: [] }), 'InvalidArg',
      / on BoundDeriveProofOptions\.blindingFactor$/);
    const get = Object.getOwnPropertyDescriptor(BbsBlsHolderBoundSignatureProof2022.prototype, 'type').get;
    throwsNow(() => get.call(new addon.BbsBlsSignatureProof2020()), 'InvalidArg',
      'Failed to unwrap exclusive reference of `BbsBlsHolderBoundSignatureProof2022` type from napi value');
  });
});

describe('BoundBls12381G2KeyPair', () => {
  test('its values come back as given', () => {
    const options = { ...keyPair(), commitment: new Uint8Array([1, 2, 3]), blinded: [3, 1, 3] };
    for (const kp of [new BoundBls12381G2KeyPair(options), BoundBls12381G2KeyPair.from(options)]) {
      assert.ok(kp instanceof BoundBls12381G2KeyPair);
      assert.deepEqual([kp.id, kp.controller, kp.publicKey, kp.privateKey, kp.type],
        [issuer.keyId, issuer.controller, issuer.publicKeyBase58, issuer.privateKeyBase58, 'Bls12381G2Key2020']);
      assert.deepEqual(kp.blinded, [3, 1, 3]);
      const commitment = kp.commitment;
      assert.equal(Object.getPrototypeOf(commitment), Uint8Array.prototype);
      commitment[0] = 9;
      assert.deepEqual([...kp.commitment], [1, 2, 3]);
      assert.deepEqual(kp.publicKeyBuffer, publicKey);
    }
    class Mine extends BoundBls12381G2KeyPair {}
    assert.ok(Mine.from(options) instanceof Mine);
  });

  test('empty values, and the reader\'s refusals', () => {
    const kp = new BoundBls12381G2KeyPair({ privateKeyBase58: '0', commitment: new Uint8Array(0), blinded: [] });
    assert.deepEqual([kp.id, kp.controller, kp.privateKey, kp.publicKey, kp.blinded, [...kp.commitment]], [null, null, null, null, [], []]);
    throwsNow(() => kp.privateKeyBuffer, 'GenericFailure', 'no private key set');
    throwsNow(() => kp.publicKeyBuffer, 'GenericFailure', 'no public key set');
    const table = [
      [{}, 'InvalidArg', 'Missing field `commitment`'],
      [{ commitment: new Uint8Array(1) }, 'InvalidArg', 'Missing field `blinded`'],
      [{ id: null, commitment: new Uint8Array(1), blinded: [] }, 'StringExpected', / on BoundKeyPairOptions\.id$/],
      [{ commitment: [1], blinded: [] }, 'InvalidArg', / on BoundKeyPairOptions\.commitment$/],
      [{ commitment: new Uint8Array(1), blinded: 1 }, 'InvalidArg', / on BoundKeyPairOptions\.blinded$/],
      [{ commitment: new Uint8Array(1), blinded: [-1] }, 'InvalidArg', / on BoundKeyPairOptions\.blinded$/],
    ];
    for (const [options, code, message] of table) {
      throwsNow(() => new BoundBls12381G2KeyPair(options), code, message);
      throwsNow(() => BoundBls12381G2KeyPair.from(options), code, message);
    }
    const get = Object.getOwnPropertyDescriptor(BoundBls12381G2KeyPair.prototype, 'id').get;
    for (const self of [{}, new addon.Bls12381G2KeyPair().signer()])
      throwsNow(() => get.call(self), 'InvalidArg', 'Failed to unwrap exclusive reference of `BoundBls12381G2KeyPair` type from napi value');
    throwsNow(() => new BoundBls12381G2KeyPair(), 'ObjectExpected',
      'BoundBls12381G2KeyPair: argument `options`: expected an object, found undefined');
  });
});
