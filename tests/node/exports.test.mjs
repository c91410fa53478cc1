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
