// The JOSE functions and their enumerations: argument reading, the published
// vectors through JavaScript, round trips and tampering.
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import { describe, test } from 'node:test';

import { addon, readShared, sharedPath, throwsNow } from './support.mjs';

const {
  JoseContentEncryption: Enc,
  JoseSigningAlgorithm: Alg,
  JoseKeyEncryption: KeyEnc,
  JoseNamedCurve: Curve,
} = addon;

const vectors = sharedPath('testsuites', 'jose');
const interop = sharedPath('testsuites', 'interop');
const keyFile = sharedPath('testsuites', 'jose', 'keys.json');
const keys = keyFile.skip ? null : readShared('testsuites', 'jose', 'keys.json').keys;
// A test of a case file skips, naming it, when the file is absent.
const caseFile = (...parts) => ({ skip: sharedPath('testsuites', ...parts).skip });
const key = (name) => keys[name].jwk;
// An RSA key of our own for the RSA signing and key encryption algorithms.
const rsaKey = crypto.generateKeyPairSync('rsa', { modulusLength: 2048 }).privateKey.export({ format: 'jwk' });
const b64url = (bytes) => Buffer.from(bytes).toString('base64url');
const octKey = (bytes, extra = {}) => ({ kty: 'oct', k: b64url(crypto.randomBytes(bytes)), ...extra });
const publicOf = (jwk) => {
  const { d, p, q, dp, dq, qi, ...rest } = jwk;
  return rest;
};

describe('enumerations', () => {
  const tables = {
    JoseContentEncryption: ['A128gcm', 'A192gcm', 'A256gcm', 'A128cbcHs256', 'A192cbcHs384', 'A256cbcHs512'],
    JoseSigningAlgorithm: ['Es256', 'Es384', 'Es512', 'Es256k', 'Eddsa', 'Hs256', 'Hs384', 'Hs512',
      'Rs256', 'Rs384', 'Rs512', 'Ps256', 'Ps384', 'Ps512'],
    JoseKeyEncryption: ['Dir', 'EcdhEs', 'EcdhEsA128kw', 'EcdhEsA192kw', 'EcdhEsA256kw', 'Rsa1_5',
      'RsaOaep', 'RsaOaep256', 'RsaOaep384', 'RsaOaep512', 'Pbes2Hs256A128kw', 'Pbes2Hs384A192kw',
      'Pbes2Hs512A256kw', 'A128kw', 'A192kw', 'A256kw', 'A128gcmkw', 'A192gcmkw', 'A256gcmkw'],
    JoseNamedCurve: ['P256', 'P384', 'P521', 'Secp256k1', 'Ed25519', 'Ed448', 'X25519', 'X448'],
  };

  test('each holds its members in declaration order, valued 0 to n-1, and nothing else', () => {
    for (const [name, members] of Object.entries(tables)) {
      const object = addon[name];
      assert.deepEqual(Object.keys(object), members, name);
      assert.deepEqual(Object.values(object), members.map((_, i) => i), name);
      assert.equal(object[0], undefined, `${name} has no reverse mapping`);
    }
  });

  test('arguments read as int32: fractions cut, NaN is 0, values wrap at 2^32', () => {
    const jwk = octKey(64);
    const algOf = (jws) => JSON.parse(Buffer.from(jws.split('.')[0], 'base64url')).alg;
    // 2.9 -> ES512 and 4294967297 -> ES384 are asked of the core, which refuses the oct key
    // naming the curve it wanted.
    assert.equal(algOf(addon.compactSignJson(Alg.Hs256, 1, jwk)), 'HS256');
    throwsNow(() => addon.compactSignJson(2.9, 1, jwk), 'GenericFailure', /^compactSignJson failed: /);
    const ecKey = addon.generateJwk(Curve.P256);
    assert.equal(algOf(addon.compactSignJson(NaN, 1, ecKey)), 'ES256');
    const p384 = addon.generateJwk(Curve.P384);
    assert.equal(algOf(addon.compactSignJson(4294967297, 1, p384)), 'ES384');
    assert.equal(algOf(addon.compactSignJson(2.9, 1, addon.generateJwk(Curve.P521))), 'ES512');
  });

  test('refusals: type first (NumberExpected), then range (InvalidArg), before later arguments', () => {
    throwsNow(
      () => addon.compactSignJson('ES256', undefined),
      'NumberExpected',
      /^Failed to convert napi value into enum `JoseSigningAlgorithm`\. NumberExpected, .*String/,
    );
    throwsNow(() => addon.generateJwk(), 'NumberExpected', /enum `JoseNamedCurve`.*Undefined/);
    throwsNow(
      () => addon.generalEncryptJson(19, 'not read'),
      'InvalidArg',
      'value `19` does not match any variant of enum `JoseKeyEncryption`',
    );
    throwsNow(
      () => addon.joseEncrypt(-1),
      'InvalidArg',
      'value `-1` does not match any variant of enum `JoseContentEncryption`',
    );
    throwsNow(
      () => addon.generateKeyPair(8),
      'InvalidArg',
      'value `8` does not match any variant of enum `JoseNamedCurve`',
    );
  });
});

describe('argument conversion', () => {
  const jwk = octKey(32);
  const cases = [
    ['DIDComm flag 1', () => addon.compactSignJson(Alg.Hs256, 1, jwk, 1), 'BooleanExpected'],
    ['DIDComm flag "true"', () => addon.flattenedSignJson(Alg.Hs256, 1, jwk, 'true'), 'BooleanExpected'],
    ['undefined payload', () => addon.compactSignJson(Alg.Hs256, undefined, jwk), 'InvalidArg'],
    ['BigInt in a key', () => addon.compactSignJson(Alg.Hs256, 1, { k: 1n }), 'InvalidArg'],
    ['keys not an array', () => addon.generalSignJson(1, jwk), 'InvalidArg', 'Given napi value is not an array'],
    ['recipients not an array', () => addon.generalEncryptJson(KeyEnc.Dir, Enc.A256gcm, 1, jwk), 'InvalidArg',
      'Given napi value is not an array'],
    ['compact JWS a number', () => addon.compactJsonVerify(5, jwk), 'StringExpected'],
    ['raw key a Buffer', () => addon.joseEncrypt(Enc.A256gcm, Buffer.alloc(32), '', ''), 'StringExpected'],
    ['raw tag a number', () => addon.joseDecrypt(Enc.A256gcm, '', '', '', null, 5), 'StringExpected'],
  ];
  for (const [name, call, code, message] of cases) test(name, () => throwsNow(call, code, message));

  test('a key or a JWS given as JSON text is no object', () => {
    throwsNow(() => addon.compactSignJson(Alg.Hs256, 1, JSON.stringify(jwk)), 'ObjectExpected',
      'compactSignJson: argument `jwk`: expected an object, found a string');
    throwsNow(() => addon.jsonVerify('{}', jwk), 'ObjectExpected', 'jsonVerify: argument `jws`: expected an object, found a string');
  });

  test('payloads: null and strings signed as JSON, 5000000000 as a double, 2^53+1 back as BigInt', () => {
    const segment = (jws) => Buffer.from(jws.split('.')[1], 'base64url').toString();
    assert.equal(segment(addon.compactSignJson(Alg.Hs256, null, jwk)), 'null');
    assert.equal(segment(addon.compactSignJson(Alg.Hs256, 'a"b', jwk)), '"a\\"b"');
    assert.equal(segment(addon.compactSignJson(Alg.Hs256, { n: 5000000000 }, jwk)), '{"n":5000000000.0}');
    // A payload text holding 2^53 + 1, which no JavaScript number carries, MACed here.
    const header = addon.compactSignJson(Alg.Hs256, 0, jwk).split('.')[0];
    const body = b64url('{"n":9007199254740993}');
    const mac = crypto.createHmac('sha256', Buffer.from(jwk.k, 'base64url')).update(`${header}.${body}`).digest();
    const compact = `${header}.${body}.${b64url(mac)}`;
    assert.deepEqual(addon.compactJsonVerify(compact, jwk), { n: 9007199254740993n });
  });

  test('the DIDComm flag selects the token type', () => {
    const typ = (jws) => JSON.parse(Buffer.from(jws.split('.')[0], 'base64url')).typ;
    assert.equal(typ(addon.compactSignJson(Alg.Hs256, 1, jwk, true)), 'application/didcomm-signed+json');
    for (const flag of [false, null, undefined]) assert.equal(typ(addon.compactSignJson(Alg.Hs256, 1, jwk, flag)), 'JWT');
    const recipient = { ...octKey(32), kid: 'r' };
    const jwe = addon.generalEncryptJson(KeyEnc.Dir, Enc.A256gcm, { a: 1 }, [recipient], true);
    assert.equal(JSON.parse(Buffer.from(jwe.protected, 'base64url')).typ, 'application/didcomm-encrypted+json');
    const plain = addon.generalEncryptJson(KeyEnc.Dir, Enc.A256gcm, { a: 1 }, [recipient]);
    assert.equal(JSON.parse(Buffer.from(plain.protected, 'base64url')).typ, 'JWT');
  });
});

// The Node message for a core case: the function's prefix, then the core's display.
function expectCoreError(call, prefix, error) {
  assert.throws(call, (e) => {
    assert.equal(e.code, 'GenericFailure');
    assert.ok(e.message.startsWith(prefix), e.message);
    const display = e.message.slice(prefix.length);
    if (error.display !== undefined) assert.equal(display, error.display);
    if (error.display_starts_with !== undefined) assert.ok(display.startsWith(error.display_starts_with), display);
    for (const part of error.display_contains ?? []) assert.ok(display.includes(part), display);
    return true;
  });
}

// A verified or decrypted text: its JSON value, or the "parse result" failure.
function expectPayload(call, text, parsePrefix) {
  let value;
  try {
    value = JSON.parse(text);
  } catch {
    throwsNow(call, 'GenericFailure', new RegExp(`^${parsePrefix}`));
    return;
  }
  assert.deepEqual(call(), value);
}

// Layouts other implementations write that the core reads although the vectors
// expect a refusal (as its own vector test lists them): the RFC's text payload
// then verifies and fails only as JSON.
const readAnyway = new Set([
  'rfc7520-4.1-general-no-unprotected-header',
  'rfc7520-4.1-flattened-no-unprotected-header',
  'rfc7520-4.6-general-jwk-without-kid',
  'rfc8037-a4-flattened-no-unprotected-header',
  'rfc7520-5.11-flattened-alg-unprotected',
  'rfc7520-5.11-general-alg-unprotected',
  'rfc7520-5.13-general-three-recipients-key2',
  'rfc7520-5.13-general-three-recipients-key3',
]);
const rsa15Recipient = 'rfc7520-5.13-general-three-recipients-key1';

describe('published vectors', { skip: vectors.skip || keyFile.skip }, () => {
  const jwkOf = (input) => input.jwk_inline ?? (input.jwk !== undefined ? key(input.jwk) : undefined);

  // A case whose result the suite leaves undecided is said, not asserted.
  const undecided = (t, c) => {
    if (!c.expect.unspecified) return false;
    t.diagnostic(`left undecided by the suite, not asserted: ${c.id}`);
    return true;
  };

  test('every verification case gives the core result', caseFile('jose', 'jws-verify.json'), (t) => {
    let checked = 0;
    for (const c of readShared('testsuites', 'jose', 'jws-verify.json').cases) {
      if (undecided(t, c)) continue;
      const compact = c.function === 'jose_compact_verify_json';
      const name = compact ? 'compactJsonVerify' : 'jsonVerify';
      const call = compact
        ? () => addon.compactJsonVerify(c.input.jws, jwkOf(c.input))
        : () => addon.jsonVerify(c.input.jws_json, jwkOf(c.input));
      if (readAnyway.has(c.id)) throwsNow(call, 'GenericFailure', new RegExp(`^${name} parse result: `));
      else if (c.expect.error) expectCoreError(call, `${name} failed: `, c.expect.error);
      else expectPayload(call, c.expect.payload, `${name} parse result: `);
      checked++;
    }
    assert.ok(checked >= 40);
  });

  test('every decryption case gives the core result', caseFile('jose', 'jwe-decrypt.json'), (t) => {
    for (const c of readShared('testsuites', 'jose', 'jwe-decrypt.json').cases) {
      if (undecided(t, c)) continue;
      const call = () => addon.decryptJson(c.input.jwe_json, jwkOf(c.input));
      if (readAnyway.has(c.id)) throwsNow(call, 'GenericFailure', /^decryptJson parse result: /);
      else if (c.id === rsa15Recipient)
        throwsNow(call, 'GenericFailure', /^decryptJson failed: Jose key encryption algorithm: The `Rsa1_5`/);
      else if (c.expect.error) expectCoreError(call, 'decryptJson failed: ', c.expect.error);
      else expectPayload(call, c.expect.plaintext, 'decryptJson parse result: ');
    }
  });

  test('raw content encryption vectors and errors', caseFile('jose', 'raw-content-encryption.json'), () => {
    const file = readShared('testsuites', 'jose', 'raw-content-encryption.json');
    const member = (enc) => ({
      A128GCM: Enc.A128gcm, A192GCM: Enc.A192gcm, A256GCM: Enc.A256gcm,
      'A128CBC-HS256': Enc.A128cbcHs256, 'A192CBC-HS384': Enc.A192cbcHs384, 'A256CBC-HS512': Enc.A256cbcHs512,
    })[enc];
    for (const v of file.vectors) {
      const enc = member(v.enc);
      const out = addon.joseEncrypt(enc, v.key_hex, v.iv_hex, v.message_b64, v.aad);
      assert.deepEqual(Object.keys(out), ['ciphertext', 'tag']);
      assert.deepEqual(out, { ciphertext: v.expect.ciphertext_b64, tag: v.expect.tag_b64 }, v.id);
      assert.equal(
        addon.joseDecrypt(enc, v.key_hex, v.iv_hex, v.expect.ciphertext_b64, v.aad, v.expect.tag_b64),
        v.message_b64,
      );
    }
    // Unknown or lower-case names cannot be asked for through the enumeration.
    for (const c of file.error_cases.filter((c) => member(c.enc) !== undefined)) {
      const enc = member(c.enc);
      const call = c.function === 'jose_encrypt'
        ? () => addon.joseEncrypt(enc, c.key_hex, c.iv_hex, c.message_b64, c.aad)
        : () => addon.joseDecrypt(enc, c.key_hex, c.iv_hex, c.ciphertext_b64, c.aad, c.tag_b64);
      // Every content encryption needs its tag: the call refuses one without it.
      if (c.function === 'jose_decrypt' && c.tag_b64 === null)
        throwsNow(call, 'StringExpected', 'joseDecrypt: argument `tagBase64`: expected a string, found null');
      else
        expectCoreError(call, c.function === 'jose_encrypt' ? 'joseEncrypt failed: ' : 'joseDecrypt failed: ',
          c.expect.error);
    }
  });

});

describe('outputs of other libraries', { skip: interop.skip }, () => {
  test('JWS from another library verifies with each of its keys', caseFile('interop', 'jws.json'), () => {
    for (const c of readShared('testsuites', 'interop', 'jws.json')) {
      for (const jwk of c.input.jwks ?? [c.input.jwk])
        assert.deepEqual(addon.jsonVerify(c.input.jws_json, jwk), JSON.parse(c.expected.payload), c.name);
    }
  });

  test('JWE from another library decrypts with each of its keys', caseFile('interop', 'jwe.json'), () => {
    for (const c of readShared('testsuites', 'interop', 'jwe.json')) {
      for (const jwk of c.input.jwks ?? [c.input.jwk])
        expectPayload(() => addon.decryptJson(c.input.jwe_json, jwk), c.expected.plaintext,
          'decryptJson parse result: ');
    }
  });
});

describe('round trips', () => {
  const signers = () => [
    [Alg.Es256, addon.generateJwk(Curve.P256)],
    [Alg.Es384, addon.generateJwk(Curve.P384)],
    [Alg.Es512, addon.generateJwk(Curve.P521)],
    [Alg.Es256k, addon.generateJwk(Curve.Secp256k1)],
    [Alg.Eddsa, addon.generateJwk(Curve.Ed25519)],
    [Alg.Eddsa, addon.generateJwk(Curve.Ed448)],
    [Alg.Hs256, octKey(32)],
    [Alg.Hs384, octKey(48)],
    [Alg.Hs512, octKey(64)],
    ...[Alg.Rs256, Alg.Rs384, Alg.Rs512, Alg.Ps256, Alg.Ps384, Alg.Ps512].map((a) => [a, rsaKey]),
  ];
  const names = Object.fromEntries(Object.entries(Alg).map(([k, v]) => [v, k]));
  const jwsAlg = (alg) => (alg === Alg.Eddsa ? 'EdDSA' : names[alg].toUpperCase());
  const payload = { iss: 'did:example:issuer', n: 42, nested: { list: [1, 2.5, null, true, 'é中'] } };

  test('every signing algorithm in the three serializations', () => {
    for (const [alg, jwk] of signers()) {
      const verifyKey = jwk.kty === 'oct' ? jwk : publicOf(jwk);
      const compact = addon.compactSignJson(alg, payload, jwk);
      assert.deepEqual(addon.compactJsonVerify(compact, verifyKey), payload, names[alg]);
      const flattened = addon.flattenedSignJson(alg, payload, { ...jwk, kid: 'k1' });
      assert.deepEqual(Object.keys(flattened), ['protected', 'header', 'payload', 'signature']);
      assert.deepEqual(addon.jsonVerify(flattened, { ...verifyKey, kid: 'k1' }), payload, names[alg]);
      const general = addon.generalSignJson(payload, [{ ...jwk, kid: 'k2', alg: jwsAlg(alg) }]);
      assert.deepEqual(addon.jsonVerify(general, { ...verifyKey, kid: 'k2' }), payload, names[alg]);
    }
  });

  test('a general JWS with two signers verifies with either key', () => {
    const a = { ...addon.generateJwk(Curve.P256), kid: 'a', alg: 'ES256' };
    const b = { ...addon.generateJwk(Curve.Ed25519), kid: 'b', alg: 'EdDSA' };
    const general = addon.generalSignJson(payload, [a, b]);
    assert.equal(general.signatures.length, 2);
    assert.deepEqual(addon.jsonVerify(general, publicOf(a)), payload);
    assert.deepEqual(addon.jsonVerify(general, publicOf(b)), payload);
  });

  test('tampering with a JWS byte fails', () => {
    const jwk = addon.generateJwk(Curve.P256);
    const jws = addon.compactSignJson(Alg.Es256, payload, jwk);
    const [h, p, s] = jws.split('.');
    const flip = (text, i) => text.slice(0, i) + (text[i] === 'A' ? 'B' : 'A') + text.slice(i + 1);
    for (const bad of [`${h}.${flip(p, 3)}.${s}`, `${h}.${p}.${flip(s, 10)}`, `${flip(h, 5)}.${p}.${s}`])
      throwsNow(() => addon.compactJsonVerify(bad, publicOf(jwk)), 'GenericFailure', /^compactJsonVerify failed: /);
    throwsNow(() => addon.compactJsonVerify(jws, publicOf(addon.generateJwk(Curve.P256))), 'GenericFailure',
      /^compactJsonVerify failed: /);
  });

  // Every key and content encryption pair of the core, each recipient key made to fit.
  const recipientFor = (alg, enc) => {
    const cek = { [Enc.A128gcm]: 16, [Enc.A192gcm]: 24, [Enc.A256gcm]: 32, [Enc.A128cbcHs256]: 32,
      [Enc.A192cbcHs384]: 48, [Enc.A256cbcHs512]: 64 }[enc];
    switch (alg) {
      case KeyEnc.Dir: return octKey(cek);
      case KeyEnc.EcdhEs: case KeyEnc.EcdhEsA128kw: case KeyEnc.EcdhEsA192kw: case KeyEnc.EcdhEsA256kw:
        return addon.generateJwk(Curve.P256);
      case KeyEnc.RsaOaep: case KeyEnc.RsaOaep256: case KeyEnc.RsaOaep384: case KeyEnc.RsaOaep512:
        return rsaKey;
      case KeyEnc.Pbes2Hs256A128kw: case KeyEnc.Pbes2Hs384A192kw: case KeyEnc.Pbes2Hs512A256kw:
        return { kty: 'oct', k: b64url('correct horse battery staple') };
      case KeyEnc.A128kw: case KeyEnc.A128gcmkw: return octKey(16);
      case KeyEnc.A192kw: case KeyEnc.A192gcmkw: return octKey(24);
      default: return octKey(32);
    }
  };

  test('every key and content encryption pair; RSA1_5 refused', () => {
    const message = { claim: 'value', n: [1, 2, 3] };
    for (const [algName, alg] of Object.entries(KeyEnc)) {
      for (const [encName, enc] of Object.entries(Enc)) {
        const jwk = { ...recipientFor(alg, enc), kid: 'r1' };
        const label = `${algName}/${encName}`;
        if (alg === KeyEnc.Rsa1_5) {
          throwsNow(() => addon.generalEncryptJson(alg, enc, message, [jwk]), 'GenericFailure',
            /^generalEncryptJson failed: /);
          continue;
        }
        const jwe = addon.generalEncryptJson(alg, enc, message, [jwk]);
        assert.deepEqual(addon.decryptJson(jwe, jwk), message, label);
      }
    }
  });

  test('a changed JWE tag or ciphertext fails; non-JSON plaintext gives "parse result"', () => {
    const jwk = { ...octKey(32), kid: 'r1' };
    const jwe = addon.generalEncryptJson(KeyEnc.A256kw, Enc.A256gcm, { a: 1 }, [jwk]);
    const flip = (text) => (text[0] === 'A' ? 'B' : 'A') + text.slice(1);
    for (const field of ['tag', 'ciphertext', 'iv'])
      throwsNow(() => addon.decryptJson({ ...jwe, [field]: flip(jwe[field]) }, jwk), 'GenericFailure',
        /^decryptJson failed: /);
    const text = addon.generalEncryptJson(KeyEnc.A256kw, Enc.A256gcm, 'plain', [jwk]);
    assert.equal(addon.decryptJson(text, jwk), 'plain');
  });

  test('raw encryption: AAD must match, the tag is required', () => {
    const k = crypto.randomBytes(32).toString('hex');
    const iv = crypto.randomBytes(12).toString('hex');
    const message = Buffer.from('a message').toString('base64');
    for (const enc of [Enc.A128gcm, Enc.A256gcm, Enc.A256cbcHs512]) {
      const keyHex = { [Enc.A128gcm]: k.slice(0, 32), [Enc.A256gcm]: k, [Enc.A256cbcHs512]: k + k }[enc];
      const ivHex = enc === Enc.A256cbcHs512 ? iv + '00000000' : iv;
      const out = addon.joseEncrypt(enc, keyHex, ivHex, message, 'header');
      assert.equal(addon.joseDecrypt(enc, keyHex, ivHex, out.ciphertext, 'header', out.tag), message);
      throwsNow(() => addon.joseDecrypt(enc, keyHex, ivHex, out.ciphertext, undefined, out.tag),
        'GenericFailure', /^joseDecrypt failed: /);
    }
    const out = addon.joseEncrypt(Enc.A256gcm, k, iv, message);
    throwsNow(() => addon.joseDecrypt(Enc.A256gcm, k, iv, out.ciphertext), 'StringExpected',
      'joseDecrypt: argument `tagBase64`: expected a string, found undefined');
  });

  test('the eight curves: a JWK and a key pair with PEM and DER', () => {
    const crv = ['P-256', 'P-384', 'P-521', 'secp256k1', 'Ed25519', 'Ed448', 'X25519', 'X448'];
    for (const [name, curve] of Object.entries(Curve)) {
      const jwk = addon.generateJwk(curve);
      assert.equal(jwk.crv, crv[curve], name);
      assert.equal(typeof jwk.d, 'string', name);
      const pair = addon.generateKeyPair(curve);
      assert.deepEqual(Object.keys(pair), ['jwk_key_pair', 'jwk_private_key', 'jwk_public_key',
        'pem_private_key', 'pem_public_key', 'der_private_key', 'der_public_key'], name);
      assert.equal(pair.jwk_public_key.d, undefined, name);
      // The core hands the PEM texts over in standard base64; PEM and DER hold the same key.
      const pem = Buffer.from(pair.pem_public_key, 'base64').toString();
      assert.match(pem, /^-----BEGIN PUBLIC KEY-----/, name);
      const der = crypto.createPublicKey({ key: Buffer.from(pair.der_public_key, 'base64'), format: 'der', type: 'spki' });
      assert.equal(der.export({ format: 'pem', type: 'spki' }).trim(), pem.trim(), name);
    }
  });
});

describe('hostile input', () => {
  test('a 10 MB payload signs and verifies; a cut token fails clearly', () => {
    const jwk = octKey(32);
    const big = { data: 'x'.repeat(10 * 1024 * 1024) };
    const jws = addon.compactSignJson(Alg.Hs256, big, jwk);
    assert.equal(addon.compactJsonVerify(jws, jwk).data.length, big.data.length);
    throwsNow(() => addon.compactJsonVerify(jws.slice(0, 1000), jwk), 'GenericFailure', /^compactJsonVerify failed: /);
  });

  test('a verified payload 20,000 levels deep fails as "parse result"', () => {
    const jwk = octKey(32);
    const header = addon.compactSignJson(Alg.Hs256, 0, jwk).split('.')[0];
    const body = b64url('['.repeat(20000) + ']'.repeat(20000));
    const mac = crypto.createHmac('sha256', Buffer.from(jwk.k, 'base64url')).update(`${header}.${body}`).digest();
    throwsNow(() => addon.compactJsonVerify(`${header}.${body}.${b64url(mac)}`, jwk), 'GenericFailure',
      /^compactJsonVerify parse result: recursion limit exceeded/);
  });

  test('a member name repeated in a header or a verified payload is refused with its byte', () => {
    const jwk = { ...octKey(32), kid: 'b' };
    const mac = (header, payload) => {
      const input = `${b64url(header)}.${b64url(payload)}`;
      return `${input}.${b64url(crypto.createHmac('sha256', Buffer.from(jwk.k, 'base64url')).update(input).digest())}`;
    };
    const cases = [
      ['{"alg":"HS256","kid":"a","kid":"b"}', '{"sub":"x"}',
        /^compactJsonVerify failed: Jose decrypt json: Protected from Bytes\. error: invalid JSON: duplicate member "kid" at byte 25 $/],
      ['{"alg":"HS256","kid":"b"}', '{"sub":"MALLORY","sub":"x"}',
        /^compactJsonVerify parse result: invalid JSON: duplicate member "sub" at byte 17$/],
    ];
    for (const [header, payload, error] of cases)
      throwsNow(() => addon.compactJsonVerify(mac(header, payload), jwk), 'GenericFailure', error);
    assert.deepEqual(addon.compactJsonVerify(mac('{"alg":"HS256","kid":"b"}', '{"sub":"x"}'), jwk), { sub: 'x' });
  });

  // The three members read the verified text with the strict reader: what stops
  // it before a repeat (NaN, 1e400, 900 digits, a lone surrogate, a BOM, a
  // comment, one ended by NUL, a bare name) is refused as well, so no text a
  // lenient reader would take is handed on.
  test('a verified text the reader stops at early is refused by all three members', () => {
    const jwk = { ...octKey(32), kid: 'b' };
    const hmac = (input) => b64url(crypto.createHmac('sha256', Buffer.from(jwk.k, 'base64url')).update(input).digest());
    const protectedHeader = b64url('{"alg":"HS256","kid":"b"}');
    const compact = (text) => {
      const input = `${protectedHeader}.${b64url(text)}`;
      return () => addon.compactJsonVerify(`${input}.${hmac(input)}`, jwk);
    };
    const flattened = (text) => {
      const payload = b64url(text);
      return () => addon.jsonVerify({ protected: protectedHeader, payload,
        signature: hmac(`${protectedHeader}.${payload}`) }, jwk);
    };
    const cek = crypto.randomBytes(16);
    const dirHeader = b64url('{"alg":"dir","enc":"A128GCM"}');
    const decrypted = (text) => {
      const iv = crypto.randomBytes(12);
      const out = addon.joseEncrypt(Enc.A128gcm, cek.toString('hex'), iv.toString('hex'),
        Buffer.from(text).toString('base64'), dirHeader);
      const jwe = { protected: dirHeader, recipients: [{}], iv: b64url(iv),
        ciphertext: b64url(Buffer.from(out.ciphertext, 'base64')), tag: b64url(Buffer.from(out.tag, 'base64')) };
      return () => addon.decryptJson(jwe, { kty: 'oct', k: b64url(cek) });
    };
    const escaped = (text) => text.replace(/[\\^$.*+?()[\]{}|]/g, '\\$&');
    const digits = '9'.repeat(900);
    const cases = [ // the verified text, the reader's refusal (null: read)
      ['{"n":NaN,"sub":"MALLORY","sub":"alice"}', 'expected value at line 1 column 6'],
      ['{"n":Infinity,"sub":"MALLORY","sub":"alice"}', 'expected value at line 1 column 6'],
      ['{"n":1e400,"sub":"MALLORY","sub":"alice"}', 'number out of range at line 1 column 10'],
      [`{"n":${digits},"sub":"MALLORY","sub":"alice"}`, 'number out of range at line 1 column 905'],
      ['{"n":"\\ud800","sub":"MALLORY","sub":"alice"}', 'invalid JSON: lone surrogate \\ud800 at byte 6'],
      ['\ufeff{"sub":"MALLORY","sub":"alice"}', 'expected value at line 1 column 1'],
      ['{"sub"/*c*/:"MALLORY","sub":"alice"}', 'expected `:` at line 1 column 7'],
      ['{sub:"MALLORY",\\u0073ub:"alice"}', 'key must be a string at line 1 column 2'],
      ['{"n":0,"a":[{"b":{"s\\u0075b":1,"sub":2}}]}', 'invalid JSON: duplicate member "sub" at byte 31'],
      ['{"sub":"MALLORY" //c\0,"sub":"alice"}', 'expected `,` or `}` at line 1 column 18'],
      ['{"sub\\ud800":"MALLORY","sub\\udbff":"alice"}', 'invalid JSON: lone surrogate \\ud800 at byte 5'],
      ['{"n":0,"a":[{"b":{"sub":1}},{"b":{"sub":2}}]}', null],
      [`{"n":${digits.slice(0, 15)},"s":"\\ud83d\\ude00"}`, null],
    ];
    for (const [open, name] of [[compact, 'compactJsonVerify'], [flattened, 'jsonVerify'], [decrypted, 'decryptJson']]) {
      for (const [text, refusal] of cases) {
        if (refusal === null) assert.deepEqual(open(text)(), JSON.parse(text), `${name} ${text}`);
        else throwsNow(open(text), 'GenericFailure', new RegExp(`^${name} parse result: ${escaped(refusal)}$`));
      }
    }
  });

  test('a flattened JWS holding signatures, or a general one with top-level signature members, is refused', () => {
    const jwk = { ...octKey(32), kid: 'k1', alg: 'HS256' };
    const flat = addon.flattenedSignJson(Alg.Hs256, { a: 1 }, jwk);
    const general = addon.generalSignJson({ a: 1 }, [jwk]);
    const [entry] = general.signatures;
    const mixed = /^jsonVerify failed: Jose json verify: Failed to deserialize JSON JWS\. error: Invalid JWS format: The signatures field must not be present with protected, header or signature\.$/;
    for (const jws of [{ ...flat, signatures: [entry] }, { ...flat, signature: 'AAAA', signatures: [entry] },
      { ...general, protected: entry.protected }])
      throwsNow(() => addon.jsonVerify(jws, jwk), 'GenericFailure', mixed);
    assert.deepEqual(addon.jsonVerify(flat, jwk), { a: 1 });
    assert.deepEqual(addon.jsonVerify(general, jwk), { a: 1 });
  });

  test('a general JWE with a top-level header or encrypted key is refused', () => {
    const first = { ...octKey(16), kid: 'r1' };
    const second = { ...octKey(16), kid: 'r2' };
    const jwe = addon.generalEncryptJson(KeyEnc.A128kw, Enc.A128gcm, { a: 1 }, [first, second]);
    const [, other] = jwe.recipients;
    const mixed = /^decryptJson failed: Jose decrypt json: A128KW deserialize jwe_str\. error: Invalid JWE format: The recipients field must not be present with header or encrypted_key\.$/;
    for (const changed of [{ ...jwe, header: other.header }, { ...jwe, encrypted_key: other.encrypted_key },
      { ...jwe, ...other }])
      throwsNow(() => addon.decryptJson(changed, first), 'GenericFailure', mixed);
    assert.deepEqual(addon.decryptJson(jwe, first), { a: 1 });
  });

  test('deep nesting is refused at conversion', () => {
    let deep = 1;
    for (let i = 0; i < 20000; i++) deep = [deep];
    throwsNow(() => addon.compactSignJson(Alg.Hs256, deep, octKey(32)), 'InvalidArg');
  });
});
