// The SD-JWT functions: result shapes, the published vectors through
// JavaScript, key binding, tampering and hostile sizes.
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import { describe, test } from 'node:test';

import { addon, readShared, sharedPath, throwsNow } from './support.mjs';

const { sdJwtIssue, sdJwtPresent, sdJwtVerify } = addon;
const vectors = sharedPath('testsuites', 'sd-jwt');
const interop = sharedPath('testsuites', 'interop');
const keyFile = sharedPath('testsuites', 'sd-jwt', 'keys.json');
const keys = keyFile.skip ? null : readShared('testsuites', 'sd-jwt', 'keys.json').keys;
// A test of a case file skips, naming it, when the file is absent.
const caseFile = (...parts) => ({ skip: sharedPath('testsuites', ...parts).skip });
const key = (name) => (typeof name === 'string' ? keys[name].jwk : undefined);

// P-256 key pairs of our own for issuer and holder, as private and public JWKs.
function p256() {
  const { privateKey, publicKey } = crypto.generateKeyPairSync('ec', { namedCurve: 'P-256' });
  return { private: privateKey.export({ format: 'jwk' }), public: publicKey.export({ format: 'jwk' }) };
}
const ownIssuer = p256();
const ownHolder = p256();
const opt = (value) => (typeof value === 'string' ? value : undefined);

// Where the library deliberately differs from the vectors (as its own vector
// test lists them), with the result it gives.
const deviations = {
  'derived-5.1-holder-jwk-without-kb': { verified: false, error: 'KB-JWT required but not present' },
  'derived-5.1-unreferenced-disclosure': { verified: false, error: 'disclosure not referenced: ' },
  'draft22-5.2-no-holder-jwk': { verified: true },
  'draft22-5.2-kb-wrong-holder-key': { verified: false, error: 'holder JWK does not match the cnf key' },
  'draft22-A.2-presentation': { verified: true, draftClaims: true },
};

// The door verifies at the system clock, and the vectors' issuer JWTs carry an
// exp (1883000000): once it is past (with the 60 s leeway) a case is left to the
// core's vector test, which verifies them at a fixed time inside their validity.
function pastExp(presentation) {
  try {
    const { exp } = JSON.parse(Buffer.from(presentation.split('.')[1], 'base64url'));
    return typeof exp === 'number' && Date.now() / 1000 >= exp + 60;
  } catch {
    return false;
  }
}

// False when the case was left out for its exp.
function checkVerify(id, input, expect, presentation, draftPayload) {
  if (pastExp(presentation)) return false;
  const call = () => sdJwtVerify(presentation, key(input.issuerJwk), key(input.holderJwk), opt(input.audience),
    opt(input.nonce));
  const deviation = deviations[id];
  if (deviation) {
    const r = call();
    assert.equal(r.verified, deviation.verified, id);
    if (deviation.error) assert.ok(r.error.startsWith(deviation.error), `${id}: ${r.error}`);
    else assert.equal('error' in r, false, id);
    const claims = deviation.draftClaims ? draftPayload : expect.claims;
    if (claims) assert.deepEqual(r.claims, claims, id);
    return true;
  }
  if (expect.error && !('claims' in expect)) {
    throwsNow(call, 'GenericFailure', (() => {
      const e = expect.error;
      const text = e.display ?? e.display_starts_with;
      const escaped = text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
      return new RegExp(`^sdJwtVerify failed: ${escaped}${e.display !== undefined ? '$' : ''}`);
    })());
    return true;
  }
  const r = call();
  assert.deepEqual(Object.keys(r), expect.error ? ['verified', 'claims', 'error'] : ['verified', 'claims'], id);
  assert.equal(r.verified, expect.verified, id);
  // Member order as the core writes it.
  assert.equal(JSON.stringify(r.claims), JSON.stringify(expect.claims), id);
  if (expect.error) assert.equal(r.error, expect.error, id);
  return true;
}

const leftOut = (t, ids) => {
  if (ids.length) t.diagnostic(`past their exp, left to the core's vector test: ${ids.join(', ')}`);
};

describe('published vectors', { skip: vectors.skip || keyFile.skip }, () => {
  test('every verification case gives the core result', caseFile('sd-jwt', 'verify.json'), (t) => {
    const left = [];
    for (const c of readShared('testsuites', 'sd-jwt', 'verify.json').cases)
      if (!checkVerify(c.id, c.input, c.expect, c.input.presentation, c.draft_processed_payload)) left.push(c.id);
    leftOut(t, left);
  });

  test('every presentation case gives the core result', caseFile('sd-jwt', 'present.json'), (t) => {
    const left = [];
    for (const c of readShared('testsuites', 'sd-jwt', 'present.json').cases) {
      const { input, expect } = c;
      const call = () => sdJwtPresent(input.sdJwt, input.disclosuresToReveal, key(input.kbJwk), opt(input.kbAlg),
        opt(input.audience), opt(input.nonce));
      if (expect.error) {
        const text = expect.error.display ?? expect.error.display_starts_with;
        assert.throws(call, (e) => e.code === 'GenericFailure' && e.message.startsWith(`sdJwtPresent failed: ${text}`));
        continue;
      }
      const r = call();
      assert.deepEqual(Object.keys(r), ['presentation']);
      if (expect.presentation !== undefined) assert.equal(r.presentation, expect.presentation, c.id);
      else {
        assert.ok(r.presentation.startsWith(expect.presentation_starts_with), c.id);
        const kb = r.presentation.slice(expect.presentation_starts_with.length).split('.');
        assert.equal(Buffer.from(kb[0], 'base64url').toString(), expect.kb_jwt_header_json, c.id);
        const payload = JSON.parse(Buffer.from(kb[1], 'base64url'));
        assert.deepEqual(Object.keys(payload), expect.kb_jwt_payload_members, c.id);
        for (const [k, v] of Object.entries(expect.kb_jwt_payload)) assert.deepEqual(payload[k], v, c.id);
      }
      if (expect.then_sd_jwt_verify) {
        const then = { issuerJwk: 'issuer-public', ...expect.then_sd_jwt_verify };
        if (!checkVerify(c.id, then, then.expect, r.presentation)) left.push(c.id);
      }
    }
    leftOut(t, left);
  });

});

describe('outputs of other libraries', { skip: interop.skip }, () => {
  test('SD-JWTs from another library verify with their claims', caseFile('interop', 'sd-jwt.json'), () => {
    for (const c of readShared('testsuites', 'interop', 'sd-jwt.json')) {
      const { input, expected } = c;
      const r = sdJwtVerify(input.presentation, input.issuer_jwk, input.holder_jwk, input.audience, input.nonce);
      assert.equal(r.verified, expected.verified, c.name);
      assert.deepEqual(r.claims, expected.claims, c.name);
      if (input.nonce) {
        const wrong = sdJwtVerify(input.presentation, input.issuer_jwk, input.holder_jwk, input.audience, 'other');
        assert.equal(wrong.verified, false, c.name);
      }
    }
  });
});

describe('issue, present, verify', () => {
  const issuer = () => ownIssuer.private;
  const issuerPublic = () => ownIssuer.public;
  const holder = () => ownHolder.private;
  const holderPublic = () => ownHolder.public;
  const claims = {
    iss: 'https://issuer.example',
    given_name: 'Ada',
    family_name: 'Lovelace',
    nationalities: ['GB', 'FR'],
    age: 36,
  };
  const paths = ['given_name', 'family_name', 'nationalities[0]', 'nationalities[1]'];

  test('the issuance result: its members in order, claimName only for object members', () => {
    const r = sdJwtIssue(claims, paths, issuer(), 'ES256');
    assert.deepEqual(Object.keys(r), ['sdJwt', 'disclosures']);
    assert.equal(r.disclosures.length, 4);
    for (const d of r.disclosures) {
      const element = d.claimValue === 'GB' || d.claimValue === 'FR';
      assert.deepEqual(Object.keys(d), element ? ['salt', 'claimValue', 'encoded', 'digest']
        : ['salt', 'claimName', 'claimValue', 'encoded', 'digest']);
      assert.ok(r.sdJwt.includes(`~${d.encoded}~`));
    }
    assert.deepEqual(sdJwtVerify(r.sdJwt, issuerPublic()), { verified: true, claims: sdJwtVerify(r.sdJwt, issuerPublic()).claims });
    assert.deepEqual(sdJwtVerify(r.sdJwt, issuerPublic()).claims, claims);
  });

  test('decoys: absent, null or 0 add none; 10,001 are refused before any digest', () => {
    const sdCount = (sdJwt) => JSON.parse(Buffer.from(sdJwt.split('.')[1], 'base64url'))._sd.length;
    for (const count of [undefined, null, 0]) assert.equal(sdCount(sdJwtIssue(claims, ['age'], issuer(), 'ES256', null, count).sdJwt), 1);
    assert.equal(sdCount(sdJwtIssue(claims, ['age'], issuer(), 'ES256', null, 3).sdJwt), 4);
    throwsNow(() => sdJwtIssue(claims, ['age'], issuer(), 'ES256', null, 10001), 'GenericFailure',
      /^sdJwtIssue failed: SD-JWT issue: decoyCount 10001 exceeds the limit of 10000/);
    throwsNow(() => sdJwtIssue(claims, ['age'], issuer(), 'ES256', null, -1), 'InvalidArg');
    throwsNow(() => sdJwtIssue(claims, ['age'], issuer(), 'ES256', null, '3'), 'NumberExpected');
  });

  test('a private holder key is refused, as the holder key argument or in the claims\' cnf', () => {
    const fault = (whose) => new RegExp(`^sdJwtIssue failed: SD-JWT issue: ${whose} holds the private member 'd': give the holder's public key$`);
    const bound = { ...claims, cnf: { jwk: holder() } };
    const cases = [
      [() => sdJwtIssue(claims, paths, issuer(), 'ES256', holder()), 'holder JWK'],
      [() => sdJwtIssue(bound, paths, issuer(), 'ES256'), "claim 'cnf.jwk'"],
      [() => sdJwtIssue(bound, [...paths, 'cnf'], issuer(), 'ES256'), "claim 'cnf.jwk'"],
    ];
    for (const [call, whose] of cases) throwsNow(call, 'GenericFailure', fault(whose));
    const issued = sdJwtIssue({ ...claims, cnf: { jwk: holderPublic() } }, paths, issuer(), 'ES256');
    assert.deepEqual(sdJwtVerify(issued.sdJwt, issuerPublic()).claims.cnf, { jwk: holderPublic() });
  });

  test('presenting some disclosures with and without key binding', () => {
    const issued = sdJwtIssue(claims, paths, issuer(), 'ES256', holderPublic());
    const given = issued.disclosures.find((d) => d.claimName === 'given_name');
    const plain = sdJwtPresent(issued.sdJwt, [given.encoded]).presentation;
    const r = sdJwtVerify(plain, issuerPublic());
    assert.equal(r.verified, true);
    assert.equal(r.claims.given_name, 'Ada');
    assert.equal(r.claims.family_name, undefined);
    // A key-binding key without an algorithm, or the reverse, appends no KB-JWT.
    assert.equal(sdJwtPresent(issued.sdJwt, [given.encoded], holder()).presentation, plain);
    assert.equal(sdJwtPresent(issued.sdJwt, [given.encoded], null, 'ES256').presentation, plain);

    const bound = sdJwtPresent(issued.sdJwt, [given.encoded], holder(), 'ES256', 'https://verifier', 'n-1').presentation;
    assert.deepEqual(sdJwtVerify(bound, issuerPublic(), holderPublic(), 'https://verifier', 'n-1'),
      { verified: true, claims: r.claims });
    // The KB-JWT is checked with cnf.jwk even when no holder key is given.
    assert.equal(sdJwtVerify(bound, issuerPublic(), null, 'https://verifier', 'n-1').verified, true);
    const wrongAudience = sdJwtVerify(bound, issuerPublic(), holderPublic(), 'https://other', 'n-1');
    assert.equal(wrongAudience.verified, false);
    assert.equal(wrongAudience.error, "KB-JWT audience mismatch: expected 'https://other', got 'https://verifier'");
    assert.equal(sdJwtVerify(bound, issuerPublic(), holderPublic(), 'https://verifier', 'n-2').verified, false);
  });

  test('tampering: stripped KB-JWT, changed or foreign disclosure, another holder key', () => {
    const issued = sdJwtIssue(claims, paths, issuer(), 'ES256', holderPublic());
    const given = issued.disclosures.find((d) => d.claimName === 'given_name');
    const bound = sdJwtPresent(issued.sdJwt, [given.encoded], holder(), 'ES256', 'aud', 'nonce').presentation;
    const stripped = bound.slice(0, bound.lastIndexOf('~') + 1);
    for (const [holderKey, aud, nonce] of [[holderPublic()], [null, 'aud'], [null, null, 'nonce']]) {
      const r = sdJwtVerify(stripped, issuerPublic(), holderKey, aud, nonce);
      assert.deepEqual([r.verified, r.error], [false, 'KB-JWT required but not present']);
    }
    assert.equal(sdJwtVerify(stripped, issuerPublic()).verified, true);

    // A changed disclosure is no longer referenced by any digest.
    const changed = Buffer.from(JSON.stringify([given.salt, 'given_name', 'Eve'])).toString('base64url');
    const forged = issued.sdJwt.replace(given.encoded, changed);
    assert.equal(sdJwtVerify(forged, issuerPublic()).verified, false);
    const other = sdJwtIssue(claims, paths, issuer(), 'ES256');
    const foreign = `${plainPart(issued.sdJwt)}~${other.disclosures[0].encoded}~`;
    assert.equal(sdJwtVerify(foreign, issuerPublic()).verified, false);
    throwsNow(() => sdJwtPresent(issued.sdJwt, [other.disclosures[0].encoded]), 'GenericFailure',
      /^sdJwtPresent failed: SD-JWT present: disclosure not found in SD-JWT: /);

    // Another holder key than the one bound in cnf.
    const stranger = { ...holderPublic(), x: issuerPublic().x, y: issuerPublic().y };
    assert.equal(sdJwtVerify(bound, issuerPublic(), stranger, 'aud', 'nonce').verified, false);
    // A KB-JWT signed by another key than cnf's throws.
    const wrongKb = sdJwtPresent(issued.sdJwt, [given.encoded], issuer(), 'ES256', 'aud', 'nonce').presentation;
    throwsNow(() => sdJwtVerify(wrongKb, issuerPublic(), null, 'aud', 'nonce'), 'GenericFailure', /^sdJwtVerify failed: /);
    // A flipped issuer signature throws.
    const jwt = plainPart(issued.sdJwt);
    const flipped = jwt.slice(0, -2) + (jwt.at(-2) === 'A' ? 'B' : 'A') + jwt.at(-1);
    throwsNow(() => sdJwtVerify(`${flipped}~`, issuerPublic()), 'GenericFailure', /^sdJwtVerify failed: /);
  });

  test('conversion refusals carry the Node-API status', () => {
    const cases = [
      [() => sdJwtIssue(undefined, paths, issuer(), 'ES256'), 'ObjectExpected'],
      [() => sdJwtIssue(claims, paths, null, 'ES256'), 'ObjectExpected'],
      [() => sdJwtIssue(claims, 'given_name', issuer(), 'ES256'), 'InvalidArg'],
      [() => sdJwtIssue(claims, [1], issuer(), 'ES256'), 'StringExpected'],
      [() => sdJwtIssue(claims, paths, issuer(), 7), 'StringExpected'],
      [() => sdJwtPresent(5, []), 'StringExpected'],
      [() => sdJwtPresent('x', [], null, 1), 'StringExpected'],
      [() => sdJwtVerify('x', undefined), 'ObjectExpected'],
      [() => sdJwtVerify('x', {}, null, 5), 'StringExpected'],
    ];
    for (const [call, code] of cases) throwsNow(call, code);
  });
});

function plainPart(sdJwt) {
  return sdJwt.slice(0, sdJwt.indexOf('~'));
}

describe('hostile input', () => {
  test('a 20,000-level claims object is refused at conversion; a 20,000-level disclosure fails clearly', () => {
    let deep = 'leaf';
    for (let i = 0; i < 20000; i++) deep = { a: deep };
    throwsNow(() => sdJwtIssue({ deep }, [], ownIssuer.private, 'ES256'), 'InvalidArg');
    // The same depth written by hand into a disclosure the token carries.
    const text = `["salt","deep",${'['.repeat(20000)}${']'.repeat(20000)}]`;
    const issued = sdJwtIssue({ a: 1 }, [], ownIssuer.private, 'ES256');
    const hostile = `${issued.sdJwt}${Buffer.from(text).toString('base64url')}~`;
    assert.throws(() => sdJwtVerify(hostile, ownIssuer.public), (e) => e.code === 'GenericFailure');
  });

  test('sparse path lists of the largest length are read item by item, not reserved', () => {
    const sparse = new Array(4294967295);
    throwsNow(() => sdJwtIssue({ a: 1 }, sparse, ownIssuer.private, 'ES256'), 'StringExpected', /undefined/);
    throwsNow(() => sdJwtPresent('x', sparse), 'StringExpected', /undefined/);
  });

  test('an issuer payload 20,000 levels deep, signed by the issuer, fails clearly', () => {
    const b64 = (text) => Buffer.from(text).toString('base64url');
    const header = b64('{"typ":"sd+jwt","alg":"ES256"}');
    const signer = crypto.createPrivateKey({ key: ownIssuer.private, format: 'jwk' });
    for (const payload of [`{"a":${'['.repeat(20000)}${']'.repeat(20000)}}`,
      `{"_sd":[],"a":${'{"b":'.repeat(20000)}1${'}'.repeat(20000)}}`]) {
      const body = b64(payload);
      const signature = crypto.sign('sha256', Buffer.from(`${header}.${body}`), { key: signer, dsaEncoding: 'ieee-p1363' });
      throwsNow(() => sdJwtVerify(`${header}.${body}.${b64(signature)}~`, ownIssuer.public), 'GenericFailure',
        /^sdJwtVerify failed: SD-JWT JSON: parse issuer JWT payload: recursion limit exceeded/);
    }
  });
});

// Tokens written here and signed with the issuer's key, so that only the rule
// under test can refuse them. "#i" in a payload text is the digest of disclosure i.
describe('claim rules of a verifier', () => {
  const b64 = (text) => Buffer.from(text).toString('base64url');
  const digest = (text) => crypto.createHash('sha256').update(text).digest('base64url');
  const presentation = (payload, disclosures) => {
    const texts = disclosures.map(b64);
    const header = b64('{"typ":"sd+jwt","alg":"ES256"}');
    const body = b64(payload.replace(/"#(\d)"/g, (_, i) => JSON.stringify(digest(texts[i]))));
    const signer = crypto.createPrivateKey({ key: ownIssuer.private, format: 'jwk' });
    const signature = crypto.sign('sha256', Buffer.from(`${header}.${body}`), { key: signer, dsaEncoding: 'ieee-p1363' });
    return `${header}.${body}.${b64(signature)}~${texts.map((t) => `${t}~`).join('')}`;
  };
  const verify = (payload, disclosures) => () => sdJwtVerify(presentation(payload, disclosures), ownIssuer.public);

  test('a member name repeated in the payload or a disclosure is refused with its byte', () => {
    const cases = [
      ['{"iss":"MALLORY","iss":"https://issuer.example"}', [],
        /^sdJwtVerify failed: SD-JWT JSON: parse issuer JWT payload: invalid JSON: duplicate member "iss" at byte 17$/],
      ['{"_sd":["#0"]}', ['["s","address",{"city":"MALLORY","city":"JOHN"}]'],
        /^sdJwtVerify failed: SD-JWT disclosure: JSON parse: invalid JSON: duplicate member "city" at byte 33$/],
      // What stops the reader before the repeat is refused itself: nothing is handed on.
      ['{"n":NaN,"iss":"MALLORY","iss":"https://issuer.example"}', [],
        /^sdJwtVerify failed: SD-JWT JSON: parse issuer JWT payload: expected value at line 1 column 6$/],
      ['{"n":1e400,"iss":"MALLORY","iss":"https://issuer.example"}', [],
        /^sdJwtVerify failed: SD-JWT JSON: parse issuer JWT payload: number out of range at line 1 column 10$/],
      ['\ufeff{"iss":"MALLORY","iss":"https://issuer.example"}', [],
        /^sdJwtVerify failed: SD-JWT JSON: parse issuer JWT payload: expected value at line 1 column 1$/],
      ['{"_sd":["#0"]}', ['["s","address",{"n":"\\ud800","city":"MALLORY","city":"JOHN"}]'],
        /^sdJwtVerify failed: SD-JWT disclosure: JSON parse: invalid JSON: lone surrogate \\ud800 at byte 21$/],
    ];
    for (const [payload, disclosures, error] of cases) throwsNow(verify(payload, disclosures), 'GenericFailure', error);
    assert.deepEqual(verify('{"_sd":["#0"]}', ['["s","address",{"city":"JOHN"}]'])(),
      { verified: true, claims: { address: { city: 'JOHN' } } });
  });

  test('no disclosure replaces a clear claim or takes a digest name; exp and nbf bound the token', () => {
    const now = Math.floor(Date.now() / 1000);
    const thrown = [
      ['{"iss":"https://issuer.example","_sd":["#0"]}', ['["s","iss","MALLORY"]'],
        /^sdJwtVerify failed: SD-JWT verify: disclosed claim name already present: iss$/],
      ['{"_sd":["#0"]}', ['["s","_sd",["x"]]'], /^sdJwtVerify failed: SD-JWT disclosure: claim name is reserved: _sd$/],
      ['{"_sd":["#0"]}', ['["s","...","x"]'], /^sdJwtVerify failed: SD-JWT disclosure: claim name is reserved: \.\.\.$/],
      // Digests stand only in arrays of strings and in {"...": string} elements.
      ['{"_sd":["#0",7]}', ['["s","age",30]'],
        /^sdJwtVerify failed: SD-JWT verify: _sd element 1 is a number, not a digest string$/],
      ['{"_sd":"#0"}', ['["s","age",30]'],
        /^sdJwtVerify failed: SD-JWT verify: _sd is a string, not an array of digest strings$/],
      ['{"list":[{"...":7},"x"]}', [],
        /^sdJwtVerify failed: SD-JWT verify: array element digest "\.\.\." is a number, not a string$/],
    ];
    for (const [payload, disclosures, error] of thrown) throwsNow(verify(payload, disclosures), 'GenericFailure', error);
    const refused = [
      [`{"exp":${now - 120}}`, 'issuer JWT exp is in the past'],
      [`{"exp":"${now + 3600}"}`, 'issuer JWT exp is not a number'],
      [`{"nbf":${now + 120}}`, 'issuer JWT nbf is in the future'],
    ];
    for (const [payload, error] of refused) {
      const r = verify(payload, [])();
      assert.deepEqual([r.verified, r.error], [false, error], payload);
    }
    assert.equal(verify(`{"exp":${now - 30},"nbf":${now + 30}}`, [])().verified, true);
    assert.deepEqual(verify('{"_sd":["#0"],"list":[{"...":"#1"}]}', ['["s","age",30]', '["t",1]'])(),
      { verified: true, claims: { list: [1], age: 30 } });
  });
});
