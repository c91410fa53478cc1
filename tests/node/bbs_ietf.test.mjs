// The IETF BBS functions: argument forms, both ciphersuites end to end, the
// draft fixtures' shapes, tampering and hostile sizes.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';

import { addon, sharedPath, throwsNow } from './support.mjs';

const { bbsIetfKeygen, bbsIetfSign, bbsIetfVerify, bbsIetfProofGen, bbsIetfProofVerify } = addon;
const suites = [undefined, 'SHAKE-256'];
const hex = (text) => Buffer.from(text, 'hex');
const ikm = Buffer.alloc(32, 7);

function keysOf(suite) {
  const { secretKey, publicKey } = bbsIetfKeygen(ikm, Buffer.from('key info'), suite);
  return { sk: hex(secretKey), pk: hex(publicKey), secretKey, publicKey };
}
const messages = ['first', 'second', '', 'fourth é', 'fifth'];
const disclosedOf = (indexes) => Object.fromEntries(indexes.map((i) => [String(i), messages[i]]));

describe('keys', () => {
  test('keygen: deterministic with key material, fresh without, hex of 32 and 96 octets', () => {
    const a = bbsIetfKeygen(ikm);
    assert.deepEqual(Object.keys(a), ['secretKey', 'publicKey']);
    assert.match(a.secretKey, /^[0-9a-f]{64}$/);
    assert.match(a.publicKey, /^[0-9a-f]{192}$/);
    assert.deepEqual(bbsIetfKeygen(ikm, null, 'SHA-256'), a);
    assert.notDeepEqual(bbsIetfKeygen(ikm, undefined, 'SHAKE-256'), a);
    assert.notDeepEqual(bbsIetfKeygen(ikm, Buffer.from('other')), a);
    assert.notDeepEqual(bbsIetfKeygen(), bbsIetfKeygen());
    throwsNow(() => bbsIetfKeygen(Buffer.alloc(31)), 'GenericFailure',
      'bbsIetfKeygen: keygen error: IKM must be at least 32 bytes');
  });

  test('keys as hex strings fail the Buffer conversion; decoded they sign', () => {
    const { secretKey, publicKey, sk, pk } = keysOf();
    throwsNow(() => bbsIetfSign(secretKey, publicKey, null, messages), 'InvalidArg');
    assert.equal(bbsIetfSign(sk, pk, null, messages).length, 80);
  });
});

describe('arguments', () => {
  const { sk, pk } = keysOf();
  const signature = bbsIetfSign(sk, pk, null, messages);

  test('decoding failures name the argument and keep the core text', () => {
    const cases = [
      [() => bbsIetfSign(Buffer.alloc(31), Buffer.alloc(1), null, messages),
        'bbsIetfSign invalid SK: deserialization error: expected 32 bytes for scalar, got 31'],
      [() => bbsIetfSign(sk, pk.subarray(0, 95), null, messages),
        'bbsIetfSign invalid PK: deserialization error: expected 96 bytes for G2 point, got 95'],
      [() => bbsIetfVerify(pk, signature.subarray(0, 79), null, messages),
        'bbsIetfVerify invalid sig: deserialization error: expected 80 bytes for signature, got 79'],
      [() => bbsIetfProofGen(Buffer.alloc(95), Buffer.alloc(79), null, null, messages, []),
        /^bbsIetfProofGen invalid PK: /],
      [() => bbsIetfProofGen(pk, signature, null, null, messages, [5]),
        /^bbsIetfProofGen: proof error: disclosed index 5 out of range \(message count: 5\)/],
      [() => bbsIetfProofGen(pk, signature, null, null, messages, [0, 0]),
        'bbsIetfProofGen: proof error: disclosed index 0 given more than once'],
      [() => bbsIetfProofVerify(pk.subarray(1), Buffer.alloc(272), null, null, {}, 5),
        /^bbsIetfProofVerify invalid PK: /],
      [() => bbsIetfProofVerify(pk, Buffer.alloc(272), null, null, { a: 'x' }, 5), 'invalid index: a'],
      [() => bbsIetfProofVerify(pk, Buffer.alloc(272), null, null, { '-1': 'x' }, 5), 'invalid index: -1'],
      // An index has one name, in canonical decimal: no second name of message 1.
      ...['01', '+1', '00', ' 1', '1 ', '1.0', '1e0'].map((key) => [
        () => bbsIetfProofVerify(pk, Buffer.alloc(272), null, null, { 1: 'x', [key]: 'x' }, 5),
        `invalid index: ${key}`,
      ]),
      [() => bbsIetfProofVerify(pk, Buffer.alloc(272 + 32 * 4), null, null, disclosedOf([0, 1, 2]), 2),
        /^bbsIetfProofVerify: proof error: /],
    ];
    for (const [call, message] of cases) throwsNow(call, 'GenericFailure', message);
  });

  test('conversion refusals carry the Node-API status, before any work', () => {
    const cases = [
      [() => bbsIetfSign(sk, pk, null, 'not an array'), 'InvalidArg'],
      [() => bbsIetfSign(sk, pk, null, [1]), 'StringExpected'],
      [() => bbsIetfSign(sk, pk, 'header', messages), 'InvalidArg'],
      [() => bbsIetfSign(sk, pk, null, messages, 256), 'StringExpected'],
      [() => bbsIetfProofGen(pk, signature, null, null, messages, ['0']), 'NumberExpected'],
      // Indexes and counts are whole numbers within 0..2^32-1: 2^32 is not index 0.
      [() => bbsIetfProofGen(pk, signature, null, null, messages, [4294967296]), 'InvalidArg'],
      [() => bbsIetfProofGen(pk, signature, null, null, messages, [-1]), 'InvalidArg'],
      [() => bbsIetfProofGen(pk, signature, null, null, messages, [1.5]), 'InvalidArg'],
      [() => bbsIetfProofVerify(pk, Buffer.alloc(272), null, null, {}, 4294967296), 'InvalidArg'],
      [() => bbsIetfProofVerify(pk, Buffer.alloc(272), null, null, undefined, 5), 'ObjectExpected'],
      [() => bbsIetfProofVerify(pk, Buffer.alloc(272), null, null, ['a'], 5), 'ObjectExpected'],
      [() => bbsIetfProofVerify(pk, Buffer.alloc(272), null, null, 'a', 5), 'ObjectExpected'],
    ];
    for (const [call, code] of cases) throwsNow(call, code);
  });

  test('the ciphersuite: only exactly "SHAKE-256" selects SHAKE-256', () => {
    for (const name of ['shake-256', 'SHAKE256', 'SHA-256', '', ' SHAKE-256', null])
      assert.deepEqual(bbsIetfSign(sk, pk, null, messages, name), signature, String(name));
    assert.equal(bbsIetfVerify(pk, signature, null, messages, 'shake-256'), true);
    assert.equal(bbsIetfVerify(pk, signature, null, messages, 'SHAKE-256'), false);
  });

  test('an absent header, null, undefined and an empty Buffer are the same', () => {
    for (const header of [undefined, null, Buffer.alloc(0)])
      assert.deepEqual(bbsIetfSign(sk, pk, header, messages), signature);
    assert.notDeepEqual(bbsIetfSign(sk, pk, Buffer.from('h'), messages), signature);
  });

  test('a message that is neither a string nor a Uint8Array is refused, never read as the empty one', () => {
    // Index 1 is signed and disclosed as the empty message.
    const signed = ['a', ''];
    const sig = bbsIetfSign(sk, pk, null, signed);
    const proof = bbsIetfProofGen(pk, sig, null, null, signed, [1]);
    for (const empty of ['', Buffer.alloc(0)]) assert.equal(bbsIetfProofVerify(pk, proof, null, null, { 1: empty }, 2), true);
    const calls = [
      [(m) => bbsIetfSign(sk, pk, null, ['a', m]), /^bbsIetfSign: argument `messages`: item 1: /],
      [(m) => bbsIetfVerify(pk, sig, null, ['a', m]), /^bbsIetfVerify: argument `messages`: item 1: /],
      [(m) => bbsIetfProofGen(pk, sig, null, null, ['a', m], [1]), /^bbsIetfProofGen: argument `messages`: item 1: /],
      [(m) => bbsIetfProofVerify(pk, proof, null, null, { 1: m }, 2), /^bbsIetfProofVerify: argument `disclosedMessages`: index 1: /],
    ];
    for (const wrong of [42, null, false, {}, [], new String(''), new Float64Array(0)])
      for (const [call, message] of calls) throwsNow(() => call(wrong), 'StringExpected', message);
  });

  test('a string message is its UTF-8; a Uint8Array its bytes', () => {
    const asBytes = messages.map((m, i) => (i % 2 ? new Uint8Array(Buffer.from(m)) : m));
    assert.deepEqual(bbsIetfSign(sk, pk, null, asBytes), signature);
    const proof = bbsIetfProofGen(pk, signature, null, null, asBytes, [1, 3]);
    const disclosed = { 1: Buffer.from(messages[1]), 3: messages[3] };
    assert.equal(bbsIetfProofVerify(pk, proof, null, null, disclosed, 5), true);
  });
});

// The core's answers (through the C interface) for key material 07 x 32, key
// info "key info", header "issuer header" and the five messages.
const coreOctets = {
  'SHA-256': {
    secretKey: '6a865de17b18d521ffe95f06ec9503d0ba856954335f62423d44a401d6f824be',
    publicKey: '89abe3cd627fcf40ca3a88c901665c756731ddb30b932719819480060a4e35e86a65a1ea2c98e26e0c489a437a9fd7040d533bcf9ebfb98fb1def9997d5e4919e6c89e6e3217f665531986839e52c35ed3a7a2572514cdccc2ddcc12bc94e596',
    signature: '8a70f7b20831146d18c37eac07a60fb106d5203fa9bc001f3fe9704b8bd27b7ee41155060ae8f7b374ea35cdf38731592ef24c3440609cb08abef175e48b7e6d5fc8f6111ed506bd00b8a01823b8cd05',
  },
  'SHAKE-256': {
    secretKey: '378ed3b271a5adec679b3d40f7a355ca31e12f78be72fb8e9e91c50e74672926',
    publicKey: '90d7249b61c56080017e91ead6bd09e23b03b1cb79baf34900427a7e7dab7735526466ce064e60422ca74a408f130ee410b9174fba278b3b9b6e307a14d727d2f7c258abe0f45796188c7e59e66e6dbdb9ff2197cc49bd93395d278b552c332f',
    signature: 'a1473e92fecc6ee927356207abf67df1e42cf9b4144dc4c5618c7d4647aca69f13c3bfd77f6494a615c3e87db18a53e91ff0e209a2130fa0f78135f049b76fdc42485c2334e0b709861b904324b4726d',
  },
};

for (const suite of suites) {
  describe(`round trip, ${suite ?? 'SHA-256'}`, () => {
    const { sk, pk, secretKey, publicKey } = keysOf(suite);
    const header = Buffer.from('issuer header');
    const ph = Buffer.from('presentation header');
    const signature = bbsIetfSign(sk, pk, header, messages, suite);

    test('keygen and sign give the core octets', () => {
      const core = coreOctets[suite ?? 'SHA-256'];
      assert.deepEqual({ secretKey, publicKey }, { secretKey: core.secretKey, publicKey: core.publicKey });
      assert.equal(signature.toString('hex'), core.signature);
    });

    test('sign and verify; a changed message, header or key is false', () => {
      assert.equal(bbsIetfVerify(pk, signature, header, messages, suite), true);
      assert.equal(bbsIetfVerify(pk, signature, header, ['x', ...messages.slice(1)], suite), false);
      assert.equal(bbsIetfVerify(pk, signature, Buffer.from('other'), messages, suite), false);
      assert.equal(bbsIetfVerify(pk, signature, header, messages.slice(0, 4), suite), false);
      assert.equal(bbsIetfVerify(hex(bbsIetfKeygen(Buffer.alloc(32, 9), null, suite).publicKey), signature,
        header, messages, suite), false);
    });

    test('proofs disclosing none, some, all and an unsorted set', () => {
      for (const indexes of [[], [0, 3], [0, 1, 2, 3, 4], [4, 0, 2]]) {
        const proof = bbsIetfProofGen(pk, signature, header, ph, messages, indexes, suite);
        assert.equal(proof.length, 272 + 32 * (messages.length - indexes.length), String(indexes));
        assert.equal(bbsIetfProofVerify(pk, proof, header, ph, disclosedOf(indexes), messages.length, suite), true);
        // Index 2 has no other name: "+2" is refused, never taken for it.
        if (indexes.includes(2)) {
          const plus = { ...disclosedOf(indexes.filter((i) => i !== 2)), '+2': messages[2] };
          throwsNow(() => bbsIetfProofVerify(pk, proof, header, ph, plus, messages.length, suite),
            'GenericFailure', 'invalid index: +2');
        }
      }
    });

    test('tampering with a proof, a disclosed message, the headers or the count gives false', () => {
      const proof = bbsIetfProofGen(pk, signature, header, ph, messages, [1, 3], suite);
      const disclosed = disclosedOf([1, 3]);
      const verify = (p, d, h = header, q = ph, n = messages.length) => bbsIetfProofVerify(pk, p, h, q, d, n, suite);
      for (const at of [0, 100, 200, proof.length - 1]) {
        const bad = Buffer.from(proof);
        bad[at] ^= 1;
        let result;
        try {
          result = verify(bad, disclosed);
        } catch (e) {
          assert.match(e.message, /^bbsIetfProofVerify: /);
          continue;
        }
        assert.equal(result, false, `bit at ${at}`);
      }
      assert.equal(verify(proof, { ...disclosed, 3: 'changed' }), false);
      assert.equal(verify(proof, { 1: messages[1], 2: messages[3] }), false);
      assert.equal(verify(proof, disclosed, Buffer.from('x')), false);
      assert.equal(verify(proof, disclosed, header, null), false);
    });

    test('a disclosed message is read once: a getter that changes its answer verifies its first', () => {
      const proof = bbsIetfProofGen(pk, signature, header, ph, messages, [1], suite);
      for (const [first, expected] of [[messages[1], true], ['x', false]]) {
        let reads = 0;
        const disclosed = {};
        Object.defineProperty(disclosed, '1', { enumerable: true, get: () => (reads++ ? (first === 'x' ? messages[1] : 'x') : first) });
        assert.equal(bbsIetfProofVerify(pk, proof, header, ph, disclosed, messages.length, suite), expected);
        assert.equal(reads, 1);
      }
    });
  });
}

describe('hostile sizes', () => {
  const { sk, pk } = keysOf();

  test('100,000 messages are refused before any mapping', () => {
    const many = new Array(100000).fill('m');
    throwsNow(() => bbsIetfSign(sk, pk, null, many), 'GenericFailure',
      'bbsIetfSign: sign error: message count 100000 exceeds the maximum of 65536');
    throwsNow(() => bbsIetfVerify(pk, Buffer.alloc(80), null, many), 'GenericFailure', /^bbsIetfVerify invalid sig|^bbsIetfVerify: /);
    throwsNow(() => bbsIetfProofGen(pk, Buffer.alloc(80), null, null, many, []), 'GenericFailure', /^bbsIetfProofGen/);
    const disclosed = Object.fromEntries(many.map((m, i) => [i, m]));
    throwsNow(() => bbsIetfProofVerify(pk, Buffer.alloc(272), null, null, disclosed, 100000), 'GenericFailure',
      /^bbsIetfProofVerify: proof error: message count 100000 exceeds/);
  });

  test('a proof claiming 2^32 - 1 messages fails at once', () => {
    throwsNow(() => bbsIetfProofVerify(pk, Buffer.alloc(272), null, null, {}, 4294967295), 'GenericFailure',
      /^bbsIetfProofVerify: proof error: /);
  });
});

// The draft fixtures are made with other generators and DSTs: under this scheme every
// signature and proof decodes and verifies false, except proofs whose length fits no
// count of undisclosed messages.
const { file: draftDir, skip: noDraft } = sharedPath('testsuites', 'bbs-ietf', 'draft-irtf-cfrg-bbs-signatures-06');
describe('draft fixtures', { skip: noDraft }, () => {
  const load = (...parts) => JSON.parse(fs.readFileSync(path.join(draftDir, ...parts), 'utf8'));
  for (const [folder, suite] of [['bls12-381-sha-256', undefined], ['bls12-381-shake-256', 'SHAKE-256']]) {
    test(`${folder}: signatures verify false`, () => {
      for (const file of fs.readdirSync(path.join(draftDir, folder, 'signature'))) {
        const f = load(folder, 'signature', file);
        const result = bbsIetfVerify(hex(f.signerKeyPair.publicKey), hex(f.signature), hex(f.header),
          f.messages.map(hex), suite);
        assert.equal(result, false, file);
      }
    });

    test(`${folder}: proofs verify false or fail on their length`, () => {
      for (const file of fs.readdirSync(path.join(draftDir, folder, 'proof'))) {
        const f = load(folder, 'proof', file);
        const disclosed = Object.fromEntries(f.disclosedIndexes.map((i) => [i, hex(f.messages[i] ?? '')]));
        const call = () => bbsIetfProofVerify(hex(f.signerPublicKey), hex(f.proof), hex(f.header),
          hex(f.presentationHeader), disclosed, f.messages.length, suite);
        const undisclosed = f.messages.length - Object.keys(disclosed).length;
        const fits = [272, 304].some((base) => hex(f.proof).length === base + 32 * undisclosed);
        if (fits) assert.equal(call(), false, file);
        else throwsNow(call, 'GenericFailure', /^bbsIetfProofVerify: proof error: proof length mismatch: expected /);
      }
    });
  }
});
