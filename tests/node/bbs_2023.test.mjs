// The bbs-2023 functions: option reading, base and derived proofs on the
// typical credential, blind issuance, expectations and tampering.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { addon, credential, throwsNow } from './support.mjs';

const { bbs2023Sign, bbs2023Derive, bbs2023Verify, bbs2023BlindSign, bbs2023HolderCommit } = addon;
const { secretKey, publicKey } = addon.bbsIetfKeygen(Buffer.alloc(32, 3));
const other = addon.bbsIetfKeygen(Buffer.alloc(32, 4));
const mandatoryPointers = ['/issuer', '/credentialSubject/type'];
const created = '2024-01-01T00:00:00Z';

const sign = (extra = {}) =>
  bbs2023Sign({ document: credential, secretKey, publicKey, mandatoryPointers, created, ...extra });
const verified = { verified: true };

describe('option records', () => {
  const signCases = [
    [undefined, 'InvalidArg'],
    [null, 'GenericFailure', 'bbs2023Sign parse options: invalid type: null, expected struct SignOptions'],
    ['text', 'GenericFailure', 'bbs2023Sign parse options: invalid type: string "text", expected struct SignOptions'],
    [5, 'GenericFailure', 'bbs2023Sign parse options: invalid type: integer `5`, expected struct SignOptions'],
    [{ secretKey, publicKey }, 'GenericFailure', 'bbs2023Sign parse options: missing field `document`'],
    [{ document: {}, secretKey, publicKey, mandatoryPointers: null }, 'GenericFailure',
      'bbs2023Sign parse options: invalid type: null, expected a sequence'],
    [{ document: {}, secretKey: null, publicKey }, 'GenericFailure',
      'bbs2023Sign parse options: invalid type: null, expected a string'],
    [[{}, secretKey], 'GenericFailure',
      'bbs2023Sign parse options: invalid length 2, expected struct SignOptions with 7 elements'],
    [[{}, secretKey, publicKey, [], null, null, null, null], 'GenericFailure',
      'bbs2023Sign parse options: invalid length 8, expected fewer elements in array'],
    [{ document: {}, secretKey: 'zz', publicKey }, 'GenericFailure', /^bbs2023Sign failed: signing failed: invalid secretKey hex: /],
  ];
  for (const [options, code, message] of signCases)
    test(`bbs2023Sign ${JSON.stringify(options)?.slice(0, 60)}`, () => throwsNow(() => bbs2023Sign(options), code, message));

  test('other records: their names, lengths and required fields', () => {
    const cases = [
      [() => bbs2023Derive([]), 'bbs2023Derive parse options: invalid length 0, expected struct DeriveOptions with 5 elements'],
      [() => bbs2023Derive({ document: {}, selectivePointers: null }),
        'bbs2023Derive parse options: invalid type: null, expected a sequence'],
      [() => bbs2023HolderCommit({ document: {}, publicKey }),
        'bbs2023HolderCommit parse options: missing field `committedPointers`'],
      // 3: the fields ahead of the missing committedPointers, not the element count.
      [() => bbs2023HolderCommit([{}, publicKey]),
        'bbs2023HolderCommit parse options: invalid length 3, expected struct HolderCommitOptions with 4 elements'],
      [() => bbs2023HolderCommit({ document: {}, publicKey, mandatoryPointers: null, committedPointers: [] }),
        'bbs2023HolderCommit parse options: invalid type: null, expected a sequence'],
      [() => bbs2023HolderCommit({ document: credential, publicKey: 'zz', committedPointers: [] }),
        /^bbs2023HolderCommit failed: signing failed: invalid publicKey hex: /],
      [() => bbs2023BlindSign([{}, secretKey, publicKey, 'c', 'h']),
        'bbs2023BlindSign parse options: invalid length 5, expected struct BlindSignOptions with 11 elements'],
      [() => bbs2023BlindSign('x'), 'bbs2023BlindSign parse options: invalid type: string "x", expected struct BlindSignOptions'],
      [() => bbs2023Verify(credential, publicKey, 'x'), 'bbs2023Verify parse options: invalid type: string "x", expected struct VerifyOptions'],
      [() => bbs2023Verify(credential, publicKey, { proofPurpose: 5 }),
        /^bbs2023Verify parse options: invalid type: integer `5`, expected a string/],
    ];
    for (const [call, message] of cases) throwsNow(call, 'GenericFailure', message);
    throwsNow(() => bbs2023Verify(), 'InvalidArg');
    throwsNow(() => bbs2023Verify({}, 5), 'StringExpected');
  });

  test('committedIndices: whole numbers from 0 to 2^32-1', () => {
    const base = { document: credential, secretKey, publicKey, commitment: '00', hmacKey: '00' };
    for (const [indices, found] of [[[-1], 'invalid value: integer `-1`'], [[1.5], 'invalid type: floating point `1.5`'],
      [[4294967296], 'invalid type: floating point `4294967296.0`']]) {
      throwsNow(() => bbs2023BlindSign({ ...base, committedIndices: indices }), 'GenericFailure',
        new RegExp(`^bbs2023BlindSign parse options: ${found.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}`));
    }
  });
});

describe('base and derived proofs', () => {
  const signed = credential ? sign() : null;

  test('signing: the proof with defaults, a fresh HMAC key per call, unknown keys ignored', () => {
    const minimal = bbs2023Sign({ document: credential, secretKey, publicKey, hmacKey: '00'.repeat(32) });
    const { proof } = minimal;
    assert.equal(proof.type, 'DataIntegrityProof');
    assert.equal(proof.cryptosuite, 'bbs-2023');
    assert.equal(proof.proofPurpose, 'assertionMethod');
    assert.equal(proof.verificationMethod, 'did:example:issuer#bbs-key');
    assert.match(proof.created, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/);
    assert.match(proof.proofValue, /^u/);
    assert.deepEqual(bbs2023Verify(minimal, publicKey), verified);
    const again = bbs2023Sign([credential, secretKey, publicKey, [], null, null, created]);
    assert.equal(again.proof.created, created);
    assert.notEqual(again.proof.proofValue, sign().proof.proofValue);
  });

  test('a base proof verifies with its key only; the key is required', () => {
    assert.deepEqual(bbs2023Verify(signed, publicKey), verified);
    assert.deepEqual(bbs2023Verify(signed, other.publicKey), { verified: false, error: 'BBS signature verification failed' });
    for (const key of [undefined, null])
      throwsNow(() => bbs2023Verify(signed, key), 'GenericFailure',
        'bbs2023Verify failed: verification failed: public key required for base proof verification');
  });

  test('derive with mandatory only, some and all, each verifying', () => {
    const all = ['/credentialSubject/givenName', '/credentialSubject/familyName', '/credentialSubject/birthDate',
      '/issuanceDate', '/credentialSubject/lprNumber'];
    for (const selectivePointers of [[], ['/credentialSubject/givenName'], all]) {
      const derived = bbs2023Derive({ document: signed, selectivePointers });
      assert.deepEqual(bbs2023Verify(derived, publicKey), verified, JSON.stringify(selectivePointers));
      assert.equal(derived.issuer, credential.issuer);
      assert.equal(derived.credentialSubject.givenName, selectivePointers.length ? 'MARA' : undefined);
      assert.equal(derived.credentialSubject.gender, undefined);
    }
    throwsNow(() => bbs2023Verify(bbs2023Derive([signed]), null), 'GenericFailure',
      'bbs2023Verify failed: verification failed: public key required for derived proof verification');
  });

  test('expectations: purpose, verification method and presentation header', () => {
    assert.deepEqual(bbs2023Verify(signed, publicKey, { proofPurpose: 'assertionMethod' }), verified);
    assert.deepEqual(bbs2023Verify(signed, publicKey, { proofPurpose: 'authentication' }),
      { verified: false, error: 'unexpected proof purpose: assertionMethod' });
    assert.deepEqual(bbs2023Verify(signed, publicKey, { verificationMethod: 'did:example:other#k' }),
      { verified: false, error: 'unexpected verification method: did:example:issuer#bbs-key' });
    const ph = Buffer.from('verifier challenge').toString('hex');
    const derived = bbs2023Derive({ document: signed, selectivePointers: ['/credentialSubject/givenName'], presentationHeader: ph });
    assert.deepEqual(bbs2023Verify(derived, publicKey, { presentationHeader: ph }), verified);
    assert.deepEqual(bbs2023Verify(derived, publicKey, { presentationHeader: 'aa' }),
      { verified: false, error: 'presentation header mismatch' });
  });

  test('tampering with a statement or the proof value gives false or a failure, never true', () => {
    const changed = structuredClone(signed);
    changed.credentialSubject.lprCategory = 'C10';
    assert.deepEqual(bbs2023Verify(changed, publicKey), { verified: false, error: 'BBS signature verification failed' });
    const derived = bbs2023Derive({ document: signed, selectivePointers: ['/credentialSubject/givenName'] });
    const altered = structuredClone(derived);
    altered.credentialSubject.givenName = 'JANE';
    assert.deepEqual(bbs2023Verify(altered, publicKey), { verified: false, error: 'BBS proof verification failed' });
    // A mandatory statement removed leaves the proof's mandatory indexes past the statements.
    const dated = sign({ mandatoryPointers: ['/issuer', '/issuanceDate'] });
    const undated = bbs2023Derive({ document: dated, selectivePointers: ['/credentialSubject/givenName'] });
    delete undated.issuanceDate;
    assert.deepEqual(bbs2023Verify(undated, publicKey), { verified: false, error: 'mandatory index 7 out of range' });

    const value = derived.proof.proofValue;
    const withValue = (proofValue) => ({ ...derived, proof: { ...derived.proof, proofValue } });
    const bytes = Buffer.from(value.slice(1), 'base64url');
    const variants = [
      'z' + value.slice(1),
      'u' + bytes.subarray(0, bytes.length >> 1).toString('base64url'),
      'u' + Buffer.concat([Buffer.from([0xd9, 0x5d, 0x09]), bytes.subarray(3)]).toString('base64url'),
    ];
    for (let at = 3; at < bytes.length; at += 37) {
      const flipped = Buffer.from(bytes);
      flipped[at] ^= 0x10;
      variants.push('u' + flipped.toString('base64url'));
    }
    // 20,000 nested arrays under the derived-proof tag.
    variants.push('u' + Buffer.concat([Buffer.from([0xd9, 0x5d, 0x03]), Buffer.alloc(20000, 0x81), Buffer.from([0])])
      .toString('base64url'));
    for (const proofValue of variants) {
      let result;
      try {
        result = bbs2023Verify(withValue(proofValue), publicKey);
      } catch (e) {
        assert.equal(e.code, 'GenericFailure');
        assert.match(e.message, /^bbs2023Verify failed: /);
        continue;
      }
      assert.equal(result.verified, false, proofValue.slice(0, 12));
    }
    assert.deepEqual(bbs2023Verify(withValue(variants[0]), publicKey),
      { verified: false, error: "proofValue must start with multibase 'u'" });
    throwsNow(() => bbs2023Verify({ ...derived, proof: undefined }, publicKey), 'GenericFailure',
      'bbs2023Verify failed: missing field: proof');
  });
  test('one signed form: unsigned proof members, bytes after the proof value, content JSON-LD refuses', () => {
    const derived = bbs2023Derive({ document: signed, selectivePointers: ['/credentialSubject/givenName'] });
    // A claim under a term of its own whose language tag no statement can carry.
    const nick = (document) => ({
      ...document,
      '@context': [...document['@context'], { nick: 'http://ex.org/nick' }],
      nick: { '@value': 'x', '@language': 'e' },
    });
    for (const document of [signed, derived]) {
      assert.deepEqual(bbs2023Verify({ ...document, proof: { ...document.proof, expires: '2030-01-01T00:00:00Z' } }, publicKey),
        { verified: false, error: 'proof holds members no signature covers: expires' });
      const bytes = Buffer.from(document.proof.proofValue.slice(1), 'base64url');
      const proofValue = 'u' + Buffer.concat([bytes, Buffer.from([0])]).toString('base64url');
      throwsNow(() => bbs2023Verify({ ...document, proof: { ...document.proof, proofValue } }, publicKey), 'GenericFailure',
        'bbs2023Verify failed: CBOR error: failed to read CBOR tag: trailing bytes after the item: 1');
      // No document that was signed: false, as for any other change.
      assert.deepEqual(bbs2023Verify({ ...document, '@set': { 'http://ex.org/p': 'v' } }, publicKey), {
        verified: false,
        error: 'canonicalization failed: to_rdf failed: Invalid JSON-LD syntax; if an element has the ' +
          'property @set or @list, then it can have at most one other property that is @index: jsonld.SyntaxError',
      });
      assert.deepEqual(bbs2023Verify(nick(document), publicKey), {
        verified: false,
        error: 'canonicalization failed: document holds content no statement covers: /nick/@language',
      });
    }
  });
  test('tampering with the label map gives false or a failure, never true', () => {
    const derived = bbs2023Derive({ document: signed, selectivePointers: ['/credentialSubject/givenName'] });
    const bytes = Buffer.from(derived.proof.proofValue.slice(1), 'base64url');
    const label = bytes.indexOf(Buffer.from('_:u'));
    const key = bytes.indexOf(Buffer.from('c14n0'));
    assert.ok(label > 0 && key > 0, 'the derived proof maps a blank node');
    const edits = [
      (b) => { b[label + 10] = b[label + 10] === 0x41 ? 0x42 : 0x41; },
      (b) => { b[key + 4] = 0x31; },
    ];
    for (const edit of edits) {
      const changed = Buffer.from(bytes);
      edit(changed);
      const document = { ...derived, proof: { ...derived.proof, proofValue: 'u' + changed.toString('base64url') } };
      let result;
      try {
        result = bbs2023Verify(document, publicKey);
      } catch (e) {
        assert.match(e.message, /^bbs2023Verify failed: /);
        continue;
      }
      assert.equal(result.verified, false);
    }
  });
});

describe('blind issuance', () => {
  const committedPointers = ['/credentialSubject/birthDate', '/credentialSubject/lprNumber'];

  test('the holder commitment: five members, fresh values, a commitment with its proof', () => {
    const options = { document: credential, publicKey, mandatoryPointers, committedPointers: [...committedPointers].reverse() };
    const a = bbs2023HolderCommit(options);
    const b = bbs2023HolderCommit(options);
    assert.deepEqual(Object.keys(a), ['commitment', 'blindFactor', 'hmacKey', 'committedIndices', 'totalNonMandatory']);
    assert.equal(a.commitment.length, 224 + 64 * a.committedIndices.length);
    assert.match(a.blindFactor, /^[0-9a-f]{64}$/);
    assert.match(a.hmacKey, /^[0-9a-f]{64}$/);
    assert.deepEqual([...a.committedIndices].sort((x, y) => x - y), a.committedIndices);
    assert.equal(new Set(a.committedIndices).size, a.committedIndices.length);
    assert.notEqual(a.commitment, b.commitment);
    assert.notEqual(a.hmacKey, b.hmacKey);
    assert.equal(a.totalNonMandatory, b.totalNonMandatory);
    assert.deepEqual(bbs2023HolderCommit([credential, publicKey, mandatoryPointers, committedPointers]).committedIndices.length, 2);
  });

  for (const signerBlind of [undefined, '11'.repeat(31) + '01']) {
    test(`holderCommit, blindSign, derive, verify (signer blind ${signerBlind ? 'given' : 'absent'})`, () => {
      const commit = bbs2023HolderCommit({ document: credential, publicKey, mandatoryPointers, committedPointers });
      const signed = bbs2023BlindSign({
        document: credential, secretKey, publicKey, commitment: commit.commitment, hmacKey: commit.hmacKey,
        committedIndices: commit.committedIndices, mandatoryPointers, signerBlind, created,
      });
      assert.equal(signed.proof.cryptosuite, 'bbs-2023');
      const derived = bbs2023Derive({
        document: signed, selectivePointers: ['/credentialSubject/givenName'], blindFactor: commit.blindFactor, signerBlind,
      });
      assert.deepEqual(bbs2023Verify(derived, publicKey), verified);
      assert.equal(derived.credentialSubject.birthDate, undefined);
      const altered = structuredClone(derived);
      altered.credentialSubject.givenName = 'X';
      assert.equal(bbs2023Verify(altered, publicKey).verified, false);
    });
  }

  test('blind signing refuses a bare, shifted or foreign commitment and an index at or above L', () => {
    const commit = bbs2023HolderCommit({ document: credential, publicKey, mandatoryPointers, committedPointers });
    const base = { document: credential, secretKey, publicKey, hmacKey: commit.hmacKey, mandatoryPointers };
    const attempt = (extra) => () => bbs2023BlindSign({ ...base, commitment: commit.commitment,
      committedIndices: commit.committedIndices, ...extra });
    throwsNow(attempt({ commitment: commit.commitment.slice(0, 96) }), 'GenericFailure',
      /^bbs2023BlindSign failed: .*commitment must carry a proof of knowledge: expected \d+ bytes, got 48/);
    throwsNow(attempt({ committedIndices: commit.committedIndices.map((i) => i + 1) }), 'GenericFailure',
      /^bbs2023BlindSign failed: .*commitment proof does not verify/);
    // A commitment to another credential: it binds another statement count.
    const { gender, ...shorterSubject } = credential.credentialSubject;
    const shorter = { ...credential, credentialSubject: shorterSubject };
    const foreign = bbs2023HolderCommit({ document: shorter, publicKey, mandatoryPointers, committedPointers });
    throwsNow(attempt({ commitment: foreign.commitment }), 'GenericFailure', /^bbs2023BlindSign failed: .*commitment proof does not verify/);
    throwsNow(attempt({ committedIndices: [0, commit.totalNonMandatory] }), 'GenericFailure', /^bbs2023BlindSign failed: /);
    throwsNow(attempt({ hmacKey: commit.hmacKey.slice(2) }), 'GenericFailure',
      /^bbs2023BlindSign failed: signing failed: hmacKey must be 32 bytes/);
  });
});
