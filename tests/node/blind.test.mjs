// Blind issuance at the byte level: commitments, their proofs, unblinding.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { addon, base58Decode, issuer, rejectsWith, throwsNow } from './support.mjs';

const { createCommitment, verifyCommitment, unblindSignature } = addon;
const publicKey = base58Decode(issuer.publicKeyBase58);
const nonce = Buffer.from('issuer nonce');
const messages = [Buffer.from('holder secret'), Buffer.from('link')];

const fromBase64 = (text) => Buffer.from(text, 'base64');

function check(c, overrides = {}) {
  const a = {
    publicKey,
    commitment: fromBase64(c.commitment),
    proof: fromBase64(c.proofOfHiddenMessages),
    challenge: fromBase64(c.challengeHash),
    blinded: [0, 1],
    nonce,
    known: 3,
    ...overrides,
  };
  return verifyCommitment(a.publicKey, a.commitment, a.proof, a.challenge, a.blinded, a.nonce, a.known);
}

describe('createCommitment and verifyCommitment', () => {
  test('a commitment verifies for its nonce, not for another', async () => {
    const c = await createCommitment(publicKey, messages, [0, 1], nonce, 3);
    assert.deepEqual(Object.keys(c), ['commitment', 'challengeHash', 'blindingFactor', 'proofOfHiddenMessages']);
    for (const value of Object.values(c)) assert.match(value, /^[A-Za-z0-9+/]+=*$/);
    assert.equal(fromBase64(c.commitment).length, 48);
    assert.equal(fromBase64(c.challengeHash).length, 32);
    assert.equal(fromBase64(c.blindingFactor).length, 32);
    assert.equal(await check(c), true);
    assert.equal(await check(c, { nonce: Buffer.from('another') }), false);
  });

  test('the blinded indices name the hidden set, in any order; a repeat or one past the count is refused', async () => {
    const refused = 'verifyCommitment failed: error: bls_verify_blind_signature_proof: ';
    // Commitments over 4 messages with the hidden ones at 0 and 1, at 2, and at 1 and 3.
    const at01 = await createCommitment(publicKey, messages, [0, 1], nonce, 2);
    const at2 = await createCommitment(publicKey, [messages[0]], [2], nonce, 3);
    const at13 = await createCommitment(publicKey, messages, [1, 3], nonce, 2);
    const at31 = await createCommitment(publicKey, [messages[1], messages[0]], [3, 1], nonce, 2);
    const cases = [
      [at01, [0, 1], 2, true],
      [at01, [1, 0], 2, true],
      [at01, [1, 2], 2, false],
      [at01, [1], 3, false],
      [at2, [2], 3, true],
      [at2, [0], 3, false],
      [at2, [3], 3, false],
      [at13, [1, 3], 2, true],
      [at13, [3, 1], 2, true],
      [at31, [1, 3], 2, true],
      [at13, [1, 2], 2, false],
      [at13, [1, 3], 3, false],
      [at13, [1, 3, 0], 1, false],
      [at13, [3], 3, false],
      [at01, [0, 0], 2, `${refused}blinded index 0 is given twice`],
      [at01, [0, 1, 1], 2, `${refused}blinded index 1 is given twice`],
      [at13, [3, 1, 3], 1, `${refused}blinded index 3 is given twice`],
      [at13, [1, 4], 2, `${refused}blinded index 4 out of range (message count: 4)`],
      [at13, [1, 3], 1, `${refused}blinded index 3 out of range (message count: 3)`],
      [at2, [5, 2, 2], 1, `${refused}blinded index 5 out of range (message count: 4)`],
    ];
    for (const [c, blinded, known, answer] of cases) {
      if (typeof answer === 'string') await rejectsWith(check(c, { blinded, known }), answer);
      else assert.equal(await check(c, { blinded, known }), answer, `${blinded} of ${blinded.length + known}`);
    }
    // Lists that name more or fewer messages than were committed do not verify.
    const c = await createCommitment(publicKey, messages, [0, 1], nonce, 3);
    assert.equal(await check(c, { blinded: [0], known: 4 }), false);
    assert.equal(await check(c, { blinded: [0, 1, 2], known: 2 }), false);
    assert.equal(await check(c, { blinded: [], known: 5 }), false);
  });

  test('unequal lists, repeated indices and too many messages are refused', async () => {
    await rejectsWith(
      createCommitment(publicKey, messages, [0, 1, 2], nonce, 3),
      'createCommitment failed: error: bls_blind_signature_commitment: 2 messages for 3 blinded indices',
    );
    await rejectsWith(
      createCommitment(publicKey, messages, [1, 1], nonce, 3),
      'createCommitment failed: error: bls_blind_signature_commitment: blinded index 1 is given twice',
    );
    await rejectsWith(
      createCommitment(publicKey, messages, [0, 1], nonce, 65534),
      /^createCommitment failed: error: .*65535/,
    );
  });

  test('a sparse index list of the largest length is read item by item, not reserved', () => {
    const sparse = new Array(4294967295);
    throwsNow(() => createCommitment(publicKey, messages, sparse, nonce, 3), 'NumberExpected', /undefined/);
  });

  test('a public key that does not decode', async () => {
    await rejectsWith(
      createCommitment(Buffer.alloc(96), messages, [0, 1], nonce, 0),
      /^createCommitment failed: error: bls_blind_signature_commitment: failed to convert public key: /,
    );
  });

  test('verifyCommitment judges the key, then the commitment and challenge lengths', async () => {
    const c = await createCommitment(publicKey, messages, [0, 1], nonce, 3);
    await rejectsWith(
      check(c, { commitment: Buffer.alloc(47), challenge: Buffer.alloc(3) }),
      'verifyCommitment failed: error: bls_verify_blind_signature_proof: commitment size 47 < G1_COMPRESSED_SIZE (48)',
    );
    await rejectsWith(
      check(c, { challenge: Buffer.alloc(31) }),
      'verifyCommitment failed: error: bls_verify_blind_signature_proof: challenge_hash size 31 < FR_COMPRESSED_SIZE (32)',
    );
    await rejectsWith(
      check(c, { publicKey: Buffer.alloc(10), commitment: Buffer.alloc(1) }),
      /^verifyCommitment failed: error: bls_verify_blind_signature_proof: .*public_key/,
    );
  });
});

// A blind signature of the right form: the G1 generator, e = 1, s = 2.
const g1 = Buffer.from(
  '97f1d3a73197d7942695638c4fa9ac0fc3688c4f9774b905a14e3a3f171bac586c55e83ff97a1aeffb3af00adb22c6bb',
  'hex',
);
const scalar = (n) => {
  const b = Buffer.alloc(32);
  b[31] = n;
  return b;
};
const blindSignature = Buffer.concat([g1, scalar(1), scalar(2)]);

describe('unblindSignature', () => {
  test('resolves with a Buffer of the signature: the blinding added to s', async () => {
    const out = await unblindSignature(blindSignature, scalar(3));
    assert.ok(Buffer.isBuffer(out));
    assert.equal(out.length, 112);
    assert.deepEqual(out.subarray(0, 80), Buffer.concat([g1, scalar(1)]));
    assert.deepEqual(out.subarray(80), scalar(5));
  });

  test('sizes are judged blind signature first', async () => {
    await rejectsWith(
      unblindSignature(Buffer.alloc(111), Buffer.alloc(10)),
      'unblindSignature failed: error: bls_unblind_signature: blind_signature size 111 < SIGNATURE_COMPRESSED_SIZE (112)',
    );
    await rejectsWith(
      unblindSignature(blindSignature, Buffer.alloc(31)),
      'unblindSignature failed: error: bls_unblind_signature: blinding_factor size 31 < FR_COMPRESSED_SIZE (32)',
    );
  });
});

describe('byte and integer arguments', () => {
  const c32 = Buffer.alloc(32);
  const cases = [
    ['an Int8Array for bytes', () => unblindSignature(new Int8Array(112), c32), 'InvalidArg', /Int8Array/],
    ['a Uint16Array for bytes', () => unblindSignature(new Uint16Array(4), c32), 'InvalidArg', /Uint16Array/],
    ['a string for bytes', () => unblindSignature('x', c32), 'InvalidArg', 'Failed to create reference from Buffer'],
    ['a plain object for bytes', () => unblindSignature({}, c32), 'InvalidArg', 'Get TypedArray info failed'],
    ['a string for the message list', () => createCommitment(publicKey, 'x', [0], nonce, 1), 'InvalidArg', 'Given napi value is not an array'],
    ['a string in the message list', () => createCommitment(publicKey, ['x'], [0], nonce, 1), 'InvalidArg',
      'createCommitment: argument `messages`: item 0: expected a Uint8Array, found a string'],
    ['a number in the message list', () => createCommitment(publicKey, [Buffer.from('m'), 42], [0, 1], nonce, 3), 'InvalidArg',
      'createCommitment: argument `messages`: item 1: expected a Uint8Array, found a number'],
    ['a string for the count', () => verifyCommitment(c32, c32, c32, c32, [0], c32, 'x'), 'NumberExpected', /string/],
    ['a string index', () => createCommitment(publicKey, messages, ['0', 1], nonce, 1), 'NumberExpected', /string/],
  ];
  for (const [count, name] of [[2 ** 32, '2^32'], [-1, '-1'], [1.5, '1.5'], [NaN, 'NaN'], [Infinity, 'Infinity']]) {
    cases.push([`${name} for the count`, () => createCommitment(publicKey, messages, [0, 1], nonce, count), 'InvalidArg', /unsigned 32-bit/]);
    cases.push([`${name} as an index`, () => createCommitment(publicKey, messages, [count, 1], nonce, 1), 'InvalidArg', /unsigned 32-bit/]);
  }
  for (const [name, call, code, message] of cases) test(name, () => throwsNow(call, code, message));

  test('4294967295 is a count; Buffers and plain Uint8Arrays are bytes', async () => {
    await rejectsWith(createCommitment(publicKey, messages, [0, 1], nonce, 4294967295), /65535/);
    const out = unblindSignature(new Uint8Array(112), Buffer.alloc(32));
    await rejectsWith(out, /^unblindSignature failed: error: /);
  });

  test('bytes are copied at the call: later writes do not reach the task', async () => {
    const key = Buffer.from(publicKey);
    const pending = createCommitment(key, messages, [0, 1], nonce, 3);
    key.fill(0);
    const c = await pending;
    assert.equal(await check(c), true);
  });
});
