// What the module exports, against the tables of its members.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { addon, addonPath } from './support.mjs';

const signatureFunctions = [
  'ldSign',
  'ldVerify',
  'deriveProof',
  'ldDeriveProof',
  'createCommitment',
  'unblindSignature',
  'verifyCommitment',
  'deriveProofHolderBound',
];
const classes = [
  'BbsBlsSignature2020',
  'BbsBlsSignatureProof2020',
  'BbsBlsHolderBoundSignature2022',
  'BbsBlsHolderBoundSignatureProof2022',
  'Bls12381G2KeyPair',
  'BoundBls12381G2KeyPair',
  'KeyPairSigner',
  'KeyPairVerifier',
];
const syncFunctions = [
  'compactSignJson',
  'flattenedSignJson',
  'generalSignJson',
  'compactJsonVerify',
  'jsonVerify',
  'generalEncryptJson',
  'decryptJson',
  'joseEncrypt',
  'joseDecrypt',
  'generateKeyPair',
  'generateJwk',
  'bbsIetfKeygen',
  'bbsIetfSign',
  'bbsIetfVerify',
  'bbsIetfProofGen',
  'bbsIetfProofVerify',
  'sdJwtIssue',
  'sdJwtPresent',
  'sdJwtVerify',
  'bbs2023Sign',
  'bbs2023Derive',
  'bbs2023Verify',
  'bbs2023BlindSign',
  'bbs2023HolderCommit',
];
const enumerations = ['JoseContentEncryption', 'JoseSigningAlgorithm', 'JoseKeyEncryption', 'JoseNamedCurve'];
const jsonLdMethods = ['canonize', 'compact', 'expand', 'flatten', 'frame', 'fromRDF', 'toRDF'];

test('the functions, the JsonLd class and the enumerations are exported', () => {
  for (const name of [...signatureFunctions, ...syncFunctions]) {
    assert.equal(typeof addon[name], 'function', name);
    assert.equal(addon[name].name, name);
  }
  assert.equal(typeof addon.JsonLd, 'function');
  assert.equal(addon.JsonLd.name, 'JsonLd');
  for (const name of enumerations) assert.equal(Object.getPrototypeOf(addon[name]), Object.prototype, name);
  const known = [...signatureFunctions, ...syncFunctions, ...enumerations, ...classes, 'JsonLd'];
  for (const name of Object.keys(addon)) assert.ok(known.includes(name), `unexpected export ${name}`);
  // 32 functions, 9 classes and 4 enumerations, nothing more or less.
  assert.deepEqual([signatureFunctions.length + syncFunctions.length, classes.length + 1, enumerations.length], [32, 9, 4]);
  assert.deepEqual(Object.keys(addon).sort(), [...known].sort());
});

test('JsonLd has its seven methods on the prototype, writable, enumerable and configurable', () => {
  const proto = addon.JsonLd.prototype;
  const own = Object.getOwnPropertyNames(proto).filter((n) => n !== 'constructor').sort();
  assert.deepEqual(own, [...jsonLdMethods].sort());
  for (const name of jsonLdMethods) {
    const d = Object.getOwnPropertyDescriptor(proto, name);
    assert.equal(typeof d.value, 'function', name);
    assert.deepEqual([d.writable, d.enumerable, d.configurable], [true, true, true], name);
    assert.equal(Object.getOwnPropertyDescriptor(addon.JsonLd, name), undefined, `${name} static`);
  }
  const object = new addon.JsonLd();
  assert.deepEqual(Object.keys(object), []);
});

test('loading the addon again gives the same module', async () => {
  const { createRequire } = await import('node:module');
  const again = createRequire(import.meta.url)(addonPath);
  assert.equal(again, addon);
});

// The prototype's own properties in definition order (fields, then members by
// name), and the constructor's statics.
const classSurface = {
  BbsBlsSignature2020: {
    proto: ['type', 'createProof', 'ensureSuiteContext', 'sign', 'verifyProof', 'verifySignature'],
    statics: ['generate'],
  },
  BbsBlsSignatureProof2020: { proto: ['type', 'deriveProof', 'proofType', 'supportedDerivedProofType', 'verifyProof'], statics: [] },
  BbsBlsHolderBoundSignature2022: {
    proto: ['type', 'createBlindSignCommitmentContext', 'createProof', 'ensureSuiteContext', 'proofType', 'verifyProof'],
    statics: [],
  },
  BbsBlsHolderBoundSignatureProof2022: {
    proto: ['type', 'deriveProof', 'proofType', 'supportedDerivedProofType', 'verifyProof'],
    statics: [],
  },
  Bls12381G2KeyPair: {
    proto: ['id', 'controller', 'privateKeyInner', 'publicKeyInner', 'type', 'fingerprint', 'privateKey', 'privateKeyBuffer',
      'privateKeyJwk', 'publicKey', 'publicKeyBuffer', 'publicKeyJwk', 'signer', 'verifier', 'verifyFingerprint'],
    statics: ['fingerprintFromPublicKey', 'from', 'fromFingerprint', 'fromJwk', 'generate'],
  },
  BoundBls12381G2KeyPair: {
    proto: ['blinded', 'commitment', 'controller', 'id', 'privateKey', 'privateKeyBuffer', 'publicKey', 'publicKeyBuffer', 'type'],
    statics: ['from'],
  },
  KeyPairSigner: { proto: ['sign'], statics: [] },
  KeyPairVerifier: { proto: ['verify'], statics: [] },
};

test('the eight suite and key-pair classes, their members and attributes', () => {
  assert.deepEqual(Object.keys(classSurface), classes);
  for (const [name, { proto, statics }] of Object.entries(classSurface)) {
    const cls = addon[name];
    assert.equal(typeof cls, 'function', name);
    assert.equal(cls.name, name);
    const own = Object.getOwnPropertyNames(cls.prototype).filter((n) => n !== 'constructor');
    assert.deepEqual(own, proto, name);
    for (const member of proto) {
      const d = Object.getOwnPropertyDescriptor(cls.prototype, member);
      assert.equal(d.enumerable, true, `${name}.${member}`);
      assert.equal(d.configurable, true, `${name}.${member}`);
      if (d.value) assert.equal(d.writable, true, `${name}.${member}`);
    }
    assert.deepEqual(Object.keys(cls), [], `${name} enumerable statics`);
    for (const member of statics) {
      const d = Object.getOwnPropertyDescriptor(cls, member);
      assert.equal(typeof d.value, 'function', `${name}.${member}`);
      assert.deepEqual([d.writable, d.enumerable, d.configurable], [false, false, false], `${name}.${member}`);
    }
  }
  const kp = addon.Bls12381G2KeyPair.prototype;
  assert.equal(typeof Object.getOwnPropertyDescriptor(kp, 'privateKeyJwk').value, 'function');
  assert.equal(typeof Object.getOwnPropertyDescriptor(kp, 'privateKey').get, 'function');
  assert.equal(Object.getOwnPropertyDescriptor(addon.BbsBlsSignatureProof2020.prototype, 'proofType').set, undefined);
});

test('the classes work in a worker thread', async () => {
  const { Worker } = await import('node:worker_threads');
  const source = `
const { parentPort, workerData } = require('node:worker_threads');
const a = require(workerData.addonPath);
(async () => {
  class Mine extends a.Bls12381G2KeyPair {}
  const kp = await Mine.generate({ seed: Buffer.alloc(32, 7), id: 'did:ex#k' });
  const data = [Buffer.from('m')];
  const signature = await kp.signer().sign({ data });
  const suite = await a.BbsBlsSignature2020.generate({});
  const bound = a.BoundBls12381G2KeyPair.from({ commitment: new Uint8Array(1), blinded: [0] });
  parentPort.postMessage({
    subclass: kp instanceof Mine,
    verified: await kp.verifier().verify({ data, signature }),
    suite: suite.type,
    proof: new a.BbsBlsSignatureProof2020().proofType[0],
    holder: new a.BbsBlsHolderBoundSignature2022().proofType[0],
    holderProof: new a.BbsBlsHolderBoundSignatureProof2022().type,
    bound: bound.blinded,
  });
})().catch((e) => parentPort.postMessage({ error: e.message }));
`;
  const worker = new Worker(source, { eval: true, workerData: { addonPath } });
  const answer = await new Promise((resolve, reject) => {
    worker.once('message', resolve);
    worker.once('error', reject);
  });
  await worker.terminate();
  assert.deepEqual(answer, {
    subclass: true,
    verified: true,
    suite: 'sec:BbsBlsSignature2020',
    proof: 'BbsBlsSignatureProof2020',
    holder: 'BbsBlsHolderBoundSignature2022',
    holderProof: 'sec:BbsBlsHolderBoundSignatureProof2022',
    bound: [0],
  });
});
