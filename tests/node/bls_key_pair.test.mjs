// Bls12381G2KeyPair with its signer and verifier: key forms, fingerprints,
// JWKs, the factories and raw BBS+ signing.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';

import { addon, base58Decode, issuer, readShared, rejectsWith, sharedPath, throwsNow } from './support.mjs';

const { Bls12381G2KeyPair, KeyPairSigner, KeyPairVerifier } = addon;
const keygenVectors = ['testsuites', 'bbs-2020', 'derived', 'keygen-vectors.json'];
const noVectors = sharedPath(...keygenVectors).skip;
const vectors = readShared(...keygenVectors);
const { file: didKeyCases, skip: noDidKeyCases } = sharedPath('testsuites', 'bbs-2020', 'upstream', 'did-key.js', 'packages',
  'did-key-test-vectors', 'src', 'bls12381');

const B58 = '123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz';
function base58Encode(bytes) {
  let n = 0n;
  for (const b of bytes) n = n * 256n + BigInt(b);
  let out = '';
  while (n > 0n) {
    out = B58[Number(n % 58n)] + out;
    n /= 58n;
  }
  for (const b of bytes) {
    if (b !== 0) break;
    out = '1' + out;
  }
  return out;
}

const fullKey = () => new Bls12381G2KeyPair({ ...issuer, id: issuer.keyId });

describe('Bls12381G2KeyPair factories', () => {
  test('every seeded vector gives its keys; the same seed, the same keys', { skip: noVectors }, async () => {
    for (const v of vectors.keys.filter((k) => k.seedHex)) {
      const kp = await Bls12381G2KeyPair.generate({ seed: Buffer.from(v.seedHex, 'hex') });
      assert.equal(kp.privateKey, v.secretKeyBase58, v.source);
      assert.equal(kp.publicKey, v.publicKeyBase58, v.source);
      assert.equal(kp.type, 'Bls12381G2Key2020');
    }
  });

  test('without a seed the keys are fresh; a seed under 32 bytes is refused', async () => {
    const [a, b] = await Promise.all([Bls12381G2KeyPair.generate(), Bls12381G2KeyPair.generate({ id: 'x', controller: 'y' })]);
    assert.equal(a.privateKeyBuffer.length, 32);
    assert.equal(a.publicKeyBuffer.length, 96);
    assert.notEqual(a.publicKey, b.publicKey);
    assert.deepEqual([b.id, b.controller], ['x', 'y']);
    await rejectsWith(Bls12381G2KeyPair.generate({ seed: Buffer.alloc(31) }), 'IKM must be at least 32 bytes');
    throwsNow(() => Bls12381G2KeyPair.generate({ seed: 'text' }), 'InvalidArg', / on GenerateKeyPairOptions\.seed$/);
  });

  if (noDidKeyCases) test('the did:key documents', { skip: noDidKeyCases }, () => {});
  const cases = noDidKeyCases ? [] : fs.readdirSync(didKeyCases).sort();
  for (const name of cases) {
    test(`${name}: fingerprint, fromFingerprint and fromJwk agree with the did:key document`, async () => {
      const doc = JSON.parse(fs.readFileSync(path.join(didKeyCases, name), 'utf8'))['application/did+json'].didDocument;
      const g2 = doc.verificationMethod.find((m) => m.publicKeyJwk.crv === 'BLS12381_G2');
      const g1 = doc.verificationMethod.find((m) => m.publicKeyJwk.crv === 'BLS12381_G1');
      const fragment = g2.id.split('#')[1];
      const fromJwk = await Bls12381G2KeyPair.fromJwk({ publicKeyJwk: g2.publicKeyJwk });
      assert.equal(fromJwk.fingerprint(), fragment);
      assert.equal(fromJwk.privateKey, null);
      const fromPrint = await Bls12381G2KeyPair.fromFingerprint({ fingerprint: fragment });
      assert.equal(fromPrint.publicKey, fromJwk.publicKey);
      assert.equal(fromPrint.controller, `did:key:${fragment}`);
      assert.equal(fromPrint.id, `#${fragment}`);
      assert.equal(fromPrint.verifyFingerprint(fragment), undefined);
      const seeded = await Bls12381G2KeyPair.generate({ seed: Buffer.from(JSON.parse(fs.readFileSync(path.join(didKeyCases, name), 'utf8')).seed, 'hex') });
      assert.equal(seeded.publicKey, fromJwk.publicKey);
      await rejectsWith(Bls12381G2KeyPair.fromJwk({ publicKeyJwk: g1.publicKeyJwk }), 'curve value: BLS12381_G1 not allowed');
    });
  }

  test('fromJwk round trips privateKeyJwk, with or without "=" padding', async () => {
    const kp = fullKey();
    const jwk = kp.privateKeyJwk();
    assert.deepEqual(Object.keys(jwk), ['kty', 'crv', 'x', 'kid', 'd']);
    assert.equal(jwk.x.length, 128);
    assert.equal(jwk.d.length, 43);
    for (const variant of [jwk, { ...jwk, d: `${jwk.d}=` }]) {
      const back = await Bls12381G2KeyPair.fromJwk({ id: 'k', privateKeyJwk: variant, publicKeyJwk: { kty: 'x', crv: 'nope', x: '' } });
      assert.deepEqual([back.privateKey, back.publicKey, back.id], [kp.privateKey, kp.publicKey, 'k']);
    }
    const pub = await Bls12381G2KeyPair.fromJwk({ publicKeyJwk: kp.publicKeyJwk() });
    assert.deepEqual([pub.publicKey, pub.privateKey], [kp.publicKey, null]);
    kp.id = null;
    assert.deepEqual(Object.keys(kp.privateKeyJwk()), ['kty', 'crv', 'x', 'd']);
  });

  test('fromJwk refusals', async () => {
    const { x, d } = fullKey().privateKeyJwk();
    const table = [
      [{}, 'The JWK provided is not a valid'],
      [{ privateKeyJwk: { kty: 'EC', crv: 'Bls12381G1', x, d } }, 'curve value: Bls12381G1 not allowed'],
      [{ privateKeyJwk: { kty: 'EC', crv: 'P-256', x, d } }, 'no matching BlsNamedCurve for value: P-256'],
      [{ privateKeyJwk: { kty: 'EC', crv: 'Bls12381G2', x }, publicKeyJwk: { kty: 'EC', crv: 'Bls12381G2', x } }, 'jwk.d value is none'],
      [{ publicKeyJwk: { kty: 'EC', crv: 'Bls12381G2', x: `${x.slice(1)}+` } }, /^failed to decode base64 url_safe\. error /],
      [{ privateKeyJwk: { kty: 'EC', crv: 'Bls12381G2', x, d: `${d}==` } }, /^failed to decode base64 url_safe\. error /],
    ];
    for (const [options, message] of table) await rejectsWith(Bls12381G2KeyPair.fromJwk(options), message);
  });

  test('fromJwk and fromFingerprint argument errors are thrown at once', () => {
    throwsNow(() => Bls12381G2KeyPair.fromJwk({ privateKeyJwk: {} }), 'InvalidArg', 'Missing field `kty` on JwkKeyPairOptions.privateKeyJwk');
    throwsNow(() => Bls12381G2KeyPair.fromJwk({ publicKeyJwk: { kty: 'EC', crv: 'c' } }), 'InvalidArg', 'Missing field `x` on JwkKeyPairOptions.publicKeyJwk');
    throwsNow(() => Bls12381G2KeyPair.fromJwk({ publicKeyJwk: { kty: 1 } }), 'StringExpected', / on JsonWebKey\.kty on JwkKeyPairOptions\.publicKeyJwk$/);
    throwsNow(() => Bls12381G2KeyPair.fromJwk({ publicKeyJwk: { kty: 'a', crv: 'b', x: 'c', keyOps: ['a', 1] } }), 'StringExpected',
      'item 1: expected a string, found a number on JsonWebKey.keyOps on JwkKeyPairOptions.publicKeyJwk');
    // A sparse keyOps of the largest length is read item by item, not reserved.
    throwsNow(() => Bls12381G2KeyPair.fromJwk({ publicKeyJwk: { kty: 'a', crv: 'b', x: 'c', keyOps: new Array(4294967295) } }), 'StringExpected',
      'item 0: expected a string, found undefined on JsonWebKey.keyOps on JwkKeyPairOptions.publicKeyJwk');
    throwsNow(() => Bls12381G2KeyPair.fromFingerprint({}), 'InvalidArg', 'Missing field `fingerprint`');
    throwsNow(() => Bls12381G2KeyPair.fromFingerprint({ id: 1, fingerprint: 'z' }), 'StringExpected', / on KeyPairFromFingerPrintOptions\.id$/);
    throwsNow(() => Bls12381G2KeyPair.fromFingerprint(null), 'ObjectExpected',
      'Bls12381G2KeyPair.fromFingerprint: argument `options`: expected an object, found null');
    throwsNow(() => Bls12381G2KeyPair.from(undefined), 'ObjectExpected',
      'Bls12381G2KeyPair.from: argument `options`: expected an object, found undefined');
  });

  test('fromFingerprint refusals', async () => {
    const key = base58Decode(issuer.publicKeyBase58);
    const print = (bytes) => `z${base58Encode(bytes)}`;
    const table = [
      ['', 'fingerprint string is empty'],
      [`Z${print(key).slice(1)}`, 'Unsupported fingerprint type: expected first character to be `z` indicating base58 encoding, received Z'],
      ['z0', /^failed to decode bs58 fingerprint to bytes\. error: /],
      [print([0xeb, 0x01, ...Buffer.alloc(32, 1)]), 'Unsupported public key length: expected `$96` received 34'],
      [print([0xec, 0x01, ...key]), 'Unsupported public key identifier: expected second character to be 235 indicating BLS12381G2 key pair, received  236'],
      [print([0xeb, 0x02, ...key]), 'Missing variable integer trailing byte: expected third character to be 1 indicating BLS12381G2 key pair, received  2'],
    ];
    for (const [fingerprint, message] of table) await rejectsWith(Bls12381G2KeyPair.fromFingerprint({ fingerprint }), message);
    const kept = await Bls12381G2KeyPair.fromFingerprint({ fingerprint: print([0xeb, 0x01, ...key]), id: 'i', controller: 'c' });
    assert.deepEqual([kept.id, kept.controller, kept.publicKey], ['i', 'c', issuer.publicKeyBase58]);
  });

  test('from builds what the constructor builds; factories on a subclass give its instances', async () => {
    const kp = await Bls12381G2KeyPair.from({ privateKeyBase58: '0OIl', publicKeyBase58: issuer.publicKeyBase58 });
    assert.deepEqual([kp.privateKey, kp.publicKey], [null, issuer.publicKeyBase58]);
    class Mine extends Bls12381G2KeyPair {}
    const made = await Promise.all([
      Mine.from({}), Mine.generate(), Mine.fromJwk({ publicKeyJwk: kp.publicKeyJwk() }), Mine.fromFingerprint({ fingerprint: kp.fingerprint() }),
    ]);
    for (const m of made) {
      assert.ok(m instanceof Mine);
      assert.equal(m.type, 'Bls12381G2Key2020');
    }
    // A subclass whose constructor throws rejects with its exception; the process goes on.
    class Throws extends Bls12381G2KeyPair {
      constructor() {
        super();
        throw new Error('boom');
      }
    }
    await assert.rejects(Throws.generate(), { message: 'boom' });
    class ThrowsSuite extends addon.BbsBlsSignature2020 {
      constructor() {
        super();
        throw new Error('boom');
      }
    }
    await assert.rejects(ThrowsSuite.generate({}), { message: 'boom' });
    class ThrowsBound extends addon.BoundBls12381G2KeyPair {
      constructor() {
        super({ commitment: new Uint8Array(0), blinded: [] });
        throw new Error('boom');
      }
    }
    assert.throws(() => ThrowsBound.from({ commitment: new Uint8Array(0), blinded: [] }), { message: 'boom' });
  });
});

describe('Bls12381G2KeyPair members', () => {
  test('an empty key pair', () => {
    for (const kp of [new Bls12381G2KeyPair(), new Bls12381G2KeyPair(null)]) {
      assert.deepEqual([kp.type, kp.id, kp.controller, kp.privateKey, kp.publicKey, kp.privateKeyInner, kp.publicKeyInner],
        ['Bls12381G2Key2020', null, null, null, null, null, null]);
      throwsNow(() => kp.fingerprint(), 'GenericFailure', 'no public key');
      throwsNow(() => kp.publicKeyBuffer, 'GenericFailure', 'no public key set');
      throwsNow(() => kp.privateKeyBuffer, 'GenericFailure', 'no private key set');
      throwsNow(() => kp.publicKeyJwk(), 'GenericFailure', 'no public_key_inner');
      throwsNow(() => kp.verifyFingerprint('z'), 'GenericFailure', 'public key buffer is missing');
    }
    throwsNow(() => new Bls12381G2KeyPair({ publicKeyBase58: issuer.publicKeyBase58 }).privateKeyJwk(), 'GenericFailure', 'no private_key_inner');
    throwsNow(() => new Bls12381G2KeyPair({ privateKeyBase58: issuer.privateKeyBase58 }).privateKeyJwk(), 'GenericFailure', 'no public_key_inner');
    throwsNow(() => new Bls12381G2KeyPair({ controller: null }), 'StringExpected', / on KeyPairOptions\.controller$/);
  });

  test('fingerprints: the empty key, and the five verifyFingerprint texts', () => {
    assert.equal(Bls12381G2KeyPair.fingerprintFromPublicKey({ publicKeyBase58: '' }), 'zJtG');
    throwsNow(() => Bls12381G2KeyPair.fingerprintFromPublicKey({}), 'InvalidArg', 'Missing field `publicKeyBase58`');
    throwsNow(() => Bls12381G2KeyPair.fingerprintFromPublicKey({ publicKeyBase58: '0' }), 'GenericFailure', /^failed to decode public_key_base58 value\. error: /);
    const kp = fullKey();
    const print = kp.fingerprint();
    assert.equal(print.length, 135);
    assert.equal(Bls12381G2KeyPair.fingerprintFromPublicKey({ publicKeyBase58: kp.publicKey }), print);
    assert.equal(kp.verifyFingerprint(print), undefined);
    const other = `z${base58Encode([0xeb, 0x02, ...kp.publicKeyBuffer])}`;
    const table = [
      ['', 'fingerprint string is empty'],
      [`x${print.slice(1)}`, '`fingerprint` must be a multibase encoded string.'],
      ['z0', /^failed to decode bs58 value: error: /],
      ['z', 'The fingerprint does not match the public key'],
      ['z2', 'The fingerprint does not match the public key'],
      [other, 'The fingerprint does not match the public key'],
    ];
    for (const [text, message] of table) throwsNow(() => kp.verifyFingerprint(text), 'GenericFailure', message);
  });

  test('byte-array keys: 256 changes nothing, an empty array is an empty key', () => {
    const kp = fullKey();
    const before = kp.publicKeyInner;
    assert.equal(before.length, 96);
    throwsNow(() => {
      kp.publicKeyInner = [1, 256];
    }, 'GenericFailure', 'Failed to convert u32 to u8');
    throwsNow(() => {
      kp.publicKeyInner = [1.5];
    }, 'InvalidArg');
    assert.deepEqual(kp.publicKeyInner, before);
    kp.publicKeyInner = [];
    assert.equal(kp.publicKey, '');
    assert.equal(kp.fingerprint(), 'zJtG');
    kp.privateKeyInner = null;
    assert.equal(kp.privateKey, null);
    const buffer = fullKey().publicKeyBuffer;
    buffer[0] ^= 1;
    assert.notDeepEqual(fullKey().publicKeyBuffer, buffer);
  });

  test('members refuse a foreign this', () => {
    const proto = Bls12381G2KeyPair.prototype;
    const foreign = [{}, new addon.BbsBlsSignatureProof2020(), fullKey().signer()];
    const message = 'Failed to unwrap exclusive reference of `Bls12381G2KeyPair` type from napi value';
    for (const self of foreign) {
      throwsNow(() => proto.fingerprint.call(self), 'InvalidArg', message);
      throwsNow(() => Object.getOwnPropertyDescriptor(proto, 'publicKey').get.call(self), 'InvalidArg', message);
      throwsNow(() => Object.getOwnPropertyDescriptor(proto, 'id').set.call(self, 'x'), 'InvalidArg', message);
    }
  });
});

describe('KeyPairSigner and KeyPairVerifier', () => {
  const messages = [Buffer.from('first'), Buffer.from('second')];

  test('not constructible; signer and verifier are their instances and keep their key', async () => {
    for (const cls of [KeyPairSigner, KeyPairVerifier]) {
      assert.throws(() => new cls(), (e) => e.message === 'Class contains no `constructor`, can not new it!' && e.code === undefined);
    }
    const kp = fullKey();
    const signer = kp.signer();
    const verifier = kp.verifier();
    assert.ok(signer instanceof KeyPairSigner);
    assert.ok(verifier instanceof KeyPairVerifier);
    kp.privateKeyInner = [];
    kp.publicKeyInner = null;
    const signature = await signer.sign({ data: messages });
    assert.equal(Object.getPrototypeOf(signature), Uint8Array.prototype);
    assert.equal(signature.length, 112);
    assert.equal(await verifier.verify({ data: messages, signature }), true);
  });

  test('calls on one signer and verifier overlap', async () => {
    const kp = fullKey();
    const signer = kp.signer();
    const verifier = kp.verifier();
    const lists = Array.from({ length: 8 }, (_, i) => [Buffer.from(`message ${i}`), ...messages]);
    const signatures = await Promise.all(lists.map((data) => signer.sign({ data })));
    const verdicts = await Promise.all(lists.map((data, i) => verifier.verify({ data, signature: signatures[(i + 1) % 8] })));
    assert.deepEqual(verdicts, new Array(8).fill(false));
    const own = await Promise.all(lists.map((data, i) => verifier.verify({ data, signature: signatures[i] })));
    assert.deepEqual(own, new Array(8).fill(true));
  });

  test('message order, changed bytes, 111 and 113 bytes', async () => {
    const kp = fullKey();
    const signature = await kp.signer().sign({ data: messages });
    const verify = (data, sig) => kp.verifier().verify({ data, signature: sig });
    assert.equal(await verify([...messages].reverse(), signature), false);
    assert.equal(await verify([messages[0], Buffer.from('secone')], signature), false);
    await rejectsWith(verify(messages, Buffer.concat([signature, Buffer.from([7])])),
      'bls_verify failed: bls_verify error: bls_verify: signature size 113 > SIGNATURE_COMPRESSED_SIZE (112)');
    await rejectsWith(verify(messages, signature.subarray(0, 111)), /^bls_verify failed: /);
  });

  test('refusals', async () => {
    const kp = fullKey();
    const noPrivate = new Bls12381G2KeyPair({ publicKeyBase58: issuer.publicKeyBase58 });
    const identity = new Bls12381G2KeyPair({ privateKeyBase58: issuer.privateKeyBase58 });
    identity.publicKeyInner = [0xc0, ...new Array(95).fill(0)];
    const signature = await kp.signer().sign({ data: messages });
    const many = new Array(65536).fill(Buffer.from('m'));
    const table = [
      [() => noPrivate.signer().sign({ data: [] }), 'No private key to sign with.'],
      [() => new Bls12381G2KeyPair({ privateKeyBase58: issuer.privateKeyBase58 }).signer().sign({ data: messages }), /^bls_signed failed: /],
      [() => kp.signer().sign({ data: [] }), /^bls_signed failed: bls_sign error: failed to convert key: error: /],
      [() => new Bls12381G2KeyPair().verifier().verify({ data: messages, signature }), 'key.public_key is required for verify'],
      [() => kp.verifier().verify({ data: [], signature }), 'bls_verify failed: bls_verify error: messages is empty'],
      [() => identity.signer().sign({ data: messages }), /^bls_signed failed: /],
      [() => identity.verifier().verify({ data: messages, signature }), /^bls_verify failed: /],
      [() => kp.signer().sign({ data: many }), /^bls_signed failed: .*65535/],
      [() => kp.verifier().verify({ data: many, signature }), /^bls_verify failed: .*65535/],
    ];
    for (const [call, message] of table) await rejectsWith(call(), message);
  });

  test('argument errors are thrown at once', () => {
    const kp = fullKey();
    throwsNow(() => kp.signer().sign({}), 'InvalidArg', 'Missing field `data`');
    throwsNow(() => kp.signer().sign({ data: ['text'] }), 'InvalidArg', / on KeyPairSignerOptions\.data$/);
    throwsNow(() => kp.verifier().verify({ signature: new Uint8Array(112) }), 'InvalidArg', 'Missing field `data`');
    throwsNow(() => kp.verifier().verify({ data: [] }), 'InvalidArg', 'Missing field `signature`');
    throwsNow(() => KeyPairSigner.prototype.sign.call(kp.verifier(), { data: [] }), 'InvalidArg',
      'Failed to unwrap exclusive reference of `KeyPairSigner` type from napi value');
    throwsNow(() => kp.signer().sign(null), 'ObjectExpected',
      'KeyPairSigner.sign: argument `options`: expected an object, found null');
  });
});
