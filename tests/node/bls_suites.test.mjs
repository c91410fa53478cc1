// BbsBlsSignature2020 and BbsBlsSignatureProof2020: proofs over the typical
// credential, raw signing, derivation and the public fixtures.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';

import {
  addon, credential, givenNameFrame, issuer, issuerContexts, keyPair, rejectsWith, sharedPath, throwsNow,
} from './support.mjs';

const { BbsBlsSignature2020, BbsBlsSignatureProof2020 } = addon;
const contexts = issuerContexts();
const suite = () => new BbsBlsSignature2020({ key: keyPair() });

// The credential signed by the class: the suite context ensured, the proof added.
async function signedCredential() {
  const proof = await suite().createProof({ document: credential, contexts });
  return { ...suite().ensureSuiteContext(credential), proof };
}

function frames(doc) {
  return {
    nothing: { '@context': doc['@context'], type: doc.type, '@explicit': true },
    part: givenNameFrame(doc),
    all: { '@context': doc['@context'], type: doc.type },
  };
}

describe('BbsBlsSignature2020', () => {
  test('createProof: one proof, then [P, new], created at the call', async () => {
    const s = new BbsBlsSignature2020({ key: keyPair(), date: '2001-01-01T00:00:00Z' });
    const before = Date.now() - 1000;
    const proof = await s.createProof({ document: credential, contexts });
    assert.deepEqual(Object.keys(proof), ['@context', 'type', 'created', 'verificationMethod', 'proofPurpose', 'proofValue']);
    assert.equal(proof.type, 'BbsBlsSignature2020');
    assert.equal(proof.verificationMethod, issuer.keyId);
    assert.equal(proof.proofPurpose, 'assertionMethod');
    assert.equal(proof.proofValue.length, 152);
    const created = Date.parse(proof.created);
    assert.ok(created >= before - 1000 && created <= Date.now() + 1000, proof.created);
    const twice = await s.createProof({ document: { ...credential, proof }, contexts });
    assert.equal(twice.length, 2);
    assert.deepEqual(twice[0], proof);
    const three = await s.createProof({ document: { ...credential, proof: twice }, contexts });
    assert.equal(three.length, 3);
    const signed = { ...s.ensureSuiteContext(credential), proof };
    assert.deepEqual(await s.verifyProof({ document: signed, contexts }), { verified: true, error: null });
    await rejectsWith(new BbsBlsSignature2020({ key: { publicKeyBase58: issuer.publicKeyBase58 } }).createProof({ document: credential, contexts }),
      /^createProof failed: /);
  });

  test('sign and verifySignature', async () => {
    const s = suite();
    const data = [Buffer.from('one'), Buffer.from('two')];
    const proof = await s.sign({ document: null, proof: { proofValue: 'old', other: 1 }, verifyData: data });
    assert.deepEqual(Object.keys(proof), ['proofValue', 'other']);
    assert.equal(proof.proofValue.length, 152);
    const check = (verifyData, p = proof) => s.verifySignature({ document: {}, proof: p, verifyData });
    assert.equal(await check(data), true);
    assert.equal(await check([...data].reverse()), false);
    assert.equal(await check([Buffer.from('onf'), data[1]]), false);
    assert.equal(await new BbsBlsSignature2020({ key: { publicKeyBase58: issuer.publicKeyBase58 } }).verifySignature({ document: {}, proof, verifyData: data }), true);
  });

  test('the rejection table', async () => {
    const s = suite();
    const none = new BbsBlsSignature2020({ key: { privateKeyBase58: '0', publicKeyBase58: issuer.publicKeyBase58 } });
    const short = Buffer.alloc(10).toString('base64');
    const table = [
      [() => none.sign({ document: {}, proof: 'text', verifyData: [] }), 'No signer available (no private key)'],
      [() => new BbsBlsSignature2020().sign({ document: {}, proof: {}, verifyData: [] }), 'No signer available (no private key)'],
      [() => s.sign({ document: {}, proof: [], verifyData: [] }), 'proof is not a json object'],
      [() => s.sign({ document: {}, proof: {}, verifyData: [] }), /^bls_signed failed: bls_sign error: failed to convert key: /],
      [() => s.verifySignature({ document: {}, proof: { proofValue: 1 }, verifyData: [] }), 'key: proofValue is missing from proof'],
      [() => s.verifySignature({ document: {}, proof: 'x', verifyData: [] }), 'key: proofValue is missing from proof'],
      [() => s.verifySignature({ document: {}, proof: { proofValue: '%%%%' }, verifyData: [] }), /^failed to decode proof_value from base64 string\. error: /],
      [() => s.verifySignature({ document: {}, proof: { proofValue: short }, verifyData: [] }),
        'verifySignature failed: GenericFailure, bls_verify failed: bls_verify error: messages is empty'],
      [() => s.verifySignature({ document: {}, proof: { proofValue: short }, verifyData: [Buffer.from('a')] }), /^verifySignature failed: GenericFailure, bls_verify failed: /],
      [() => new BbsBlsSignature2020().verifySignature({ document: {}, proof: { proofValue: short }, verifyData: [] }),
        'verifySignature failed: GenericFailure, key.public_key is required for verify'],
      [() => s.createProof({ document: 42, contexts }), /^createProof failed: /],
    ];
    for (const [call, message] of table) await rejectsWith(call(), message);
  });

  test('generate: the seed text as written, 32 bytes at least', async () => {
    const seed = 'a seed text of thirty-two bytes!';
    const [a, b] = await Promise.all([
      BbsBlsSignature2020.generate({ key: { id: 'did:ex#1', privateKeyBase58: seed } }),
      BbsBlsSignature2020.generate({ key: { privateKeyBase58: seed } }),
    ]);
    assert.ok(a instanceof BbsBlsSignature2020);
    const data = [Buffer.from('m')];
    const proof = await a.sign({ document: {}, proof: {}, verifyData: data });
    assert.equal(await b.verifySignature({ document: {}, proof, verifyData: data }), true);
    class Mine extends BbsBlsSignature2020 {}
    assert.ok((await Mine.generate({})) instanceof Mine);
    await rejectsWith(BbsBlsSignature2020.generate({ key: { privateKeyBase58: 'short' } }), 'IKM must be at least 32 bytes');
    throwsNow(() => BbsBlsSignature2020.generate({ key: { id: 1 } }), 'StringExpected',
      / on KeyPairOptions\.id on SignatureSuiteOptions\.key$/);
  });

  test('ensureSuiteContext, type and argument errors', () => {
    const s = suite();
    const url = 'https://w3id.org/security/bbs/v1';
    assert.deepEqual(s.ensureSuiteContext({}), { '@context': [null, url] });
    assert.deepEqual(s.ensureSuiteContext({ a: 1, '@context': 'x' }), { a: 1, '@context': ['x', url] });
    assert.deepEqual(s.ensureSuiteContext({ '@context': [url] }), { '@context': [url] });
    assert.equal(s.ensureSuiteContext(42), 42);
    assert.equal(s.type, 'sec:BbsBlsSignature2020');
    s.type = 'other';
    assert.equal(s.type, 'other');
    throwsNow(() => {
      s.type = 1;
    }, 'StringExpected');
    throwsNow(() => s.createProof({}), 'InvalidArg', 'Missing field `document`');
    throwsNow(() => s.sign({ document: {}, proof: {} }), 'InvalidArg', 'Missing field `verifyData`');
    throwsNow(() => s.verifySignature({ document: {}, proof: {}, verifyData: [1] }), 'InvalidArg', / on VerifySignatureOptions\.verifyData$/);
    throwsNow(() => new BbsBlsSignature2020({ key: null }), 'ObjectExpected',
      'Expected an object, found null on SignatureSuiteOptions.key');
    throwsNow(() => BbsBlsSignature2020.prototype.sign.call(new BbsBlsSignatureProof2020(), {}), 'InvalidArg',
      'Failed to unwrap exclusive reference of `BbsBlsSignature2020` type from napi value');
    throwsNow(() => s.verifyProof(), 'ObjectExpected',
      'BbsBlsSignature2020.verifyProof: argument `options`: expected an object, found undefined');
  });
});

describe('BbsBlsSignatureProof2020', () => {
  test('deriveProof revealing nothing, part and all; each verifies', async () => {
    const signed = await signedCredential();
    const p = new BbsBlsSignatureProof2020();
    for (const [name, frame] of Object.entries(frames(signed))) {
      const derived = await p.deriveProof({ document: signed, revealDocument: frame, contexts, nonce: 'AQID' });
      assert.equal(derived.proof.type, 'BbsBlsSignatureProof2020', name);
      assert.equal(derived.proof.nonce, Buffer.from('AQID').toString('base64'), name);
      assert.deepEqual(await p.verifyProof({ document: derived, contexts }), { verified: true, error: null }, name);
      assert.deepEqual(await addon.ldVerify({ document: derived, contexts }), { verified: true, error: null }, name);
    }
    const part = await p.deriveProof({ document: signed, revealDocument: frames(signed).part, contexts });
    assert.equal(part.credentialSubject.givenName, 'MARA');
    assert.equal(part.credentialSubject.familyName, undefined);
    const empty = await p.deriveProof({ document: signed, revealDocument: frames(signed).part, contexts, nonce: '' });
    assert.equal(empty.proof.nonce, '');
    assert.deepEqual(await p.verifyProof({ document: signed, contexts }), { verified: true, error: null });
  });

  test('refusals and argument errors', async () => {
    const p = new BbsBlsSignatureProof2020();
    await rejectsWith(p.deriveProof({ document: {}, revealDocument: {} }),
      'deriveProof failed: Other error: No BbsBlsSignature2020 proof found for derivation');
    assert.deepEqual(await p.verifyProof({ document: {}, contexts: [] }), { verified: false, error: 'No proof found in document' });
    throwsNow(() => p.deriveProof({ document: {} }), 'InvalidArg', 'Missing field `revealDocument`');
    throwsNow(() => p.deriveProof({ revealDocument: {} }), 'InvalidArg', 'Missing field `document`');
    throwsNow(() => p.deriveProof({ document: {}, revealDocument: {}, nonce: 1 }), 'StringExpected', / on DeriveProofOptions\.nonce$/);
    assert.equal(new BbsBlsSignatureProof2020(1, 'x').type, 'sec:BbsBlsSignatureProof2020');
    const get = Object.getOwnPropertyDescriptor(BbsBlsSignatureProof2020.prototype, 'proofType').get;
    throwsNow(() => get.call({}), 'InvalidArg', 'Failed to unwrap exclusive reference of `BbsBlsSignatureProof2020` type from napi value');
    assert.notEqual(p.proofType, p.proofType);
  });
});

// The public fixtures, through the class's verifyProof.
const { file: upstream, skip: noUpstream } = sharedPath('testsuites', 'bbs-2020', 'upstream');
const upstreamFixtures = path.join(upstream, 'jsonld-signatures-bbs');
const fixtures = path.join(upstreamFixtures, '__fixtures__', 'BbsBlsSignature2020');
describe('bbs-2020 fixtures through BbsBlsSignatureProof2020.verifyProof', { skip: noUpstream }, () => {
  const read = (...parts) => JSON.parse(fs.readFileSync(path.join(...parts), 'utf8'));
  const tooling = path.join(upstreamFixtures, 'tooling', 'documentLoader');
  const fixtureContexts = () => {
    const schemaOrg = read(tooling, 'contexts', 'schemaOrg.json');
    return {
      'https://schema.org': schemaOrg,
      'http://schema.org/': schemaOrg,
      'https://w3id.org/security/v3-unstable': read(tooling, 'contexts', 'v3_unstable.json'),
      'https://w3id.org/citizenship/v1': read(tooling, 'contexts', 'citizen_vocab.json'),
      'https://www.w3.org/2018/credentials/v1': read(tooling, 'contexts', 'credential_vocab.json'),
      'https://w3id.org/security/suites/bls12381-2020/v1': read(upstream, 'ldp-bbs2020', 'contexts', 'v1', 'index.json'),
      'did:example:489398593#test': read(tooling, 'data', 'did_example_489398593_test.json'),
      'did:example:489398593': read(tooling, 'data', 'did_example_489398593.json'),
    };
  };
  test('each signed and derived fixture verifies exactly when it is valid', async () => {
    const c = fixtureContexts();
    const p = new BbsBlsSignatureProof2020();
    for (const [dir, member] of [['proofs', 'signedDocument'], ['derivedProofs', 'derivedProof']]) {
      for (const name of fs.readdirSync(path.join(fixtures, dir)).sort()) {
        const fixture = read(fixtures, dir, name);
        const outcome = await p.verifyProof({ document: fixture[member], contexts: c });
        assert.equal(outcome.verified, fixture.result.valid, `${dir}/${name} ${JSON.stringify(outcome)}`);
      }
    }
  });
});
