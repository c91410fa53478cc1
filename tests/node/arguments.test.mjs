// A positional argument of the wrong type is refused at once, and the message
// names the member and the argument ("bbsIetfSign: argument `secretKey`:
// expected a Uint8Array, found Float64Array"), except for the texts the
// signature and JOSE functions document for an argument itself, which they
// give as they are; a refusal inside a list names the argument and the item.
// A member that takes an option record names the member and the argument
// when it is no object, and reports its fields ("Missing field `document`",
// "... on CreateProofOptions.document"), tested with the classes.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { addon } from './support.mjs';

const NOT_ARRAY = 'Given napi value is not an array';
const NOT_REFERENCE = 'Failed to create reference from Buffer';
const NOT_TYPED = 'Get TypedArray info failed';

const revoked = (target) => {
  const { proxy, revoke } = Proxy.revocable(target, {});
  revoke();
  return proxy;
};
const REVOKED = revoked({});
const REVOKED_ARRAY = revoked([]);
const HOLDS_REVOKED = { a: [1, REVOKED] };
// How messages show them: nothing can read a revoked Proxy, JSON.stringify included.
const labels = new Map([[REVOKED, 'a revoked Proxy'], [REVOKED_ARRAY, 'a revoked Proxy of an array'],
  [HOLDS_REVOKED, '{"a":[1,<a revoked Proxy>]}']]);

// Per kind of argument: a value that passes, and wrong values with the
// documented text a documenting member gives for it (null: it names the
// argument like every other member).
const kinds = {
  json: { ok: {}, wrong: [[undefined, null], [() => 1, null], [Symbol('s'), null], [[1n], null], [{ a: NaN }, null],
    [REVOKED, null], [REVOKED_ARRAY, null], [HOLDS_REVOKED, null]] },
  optionalJson: { ok: null, wrong: [[() => 1, null], [Symbol('s'), null], [[Infinity], null], [REVOKED, null]] },
  // A key, a JWS or JWE object, claims: JSON that is an object.
  object: { ok: {}, wrong: [[42, null], [null, null], [undefined, null], ['{}', null], [[], null], [new Proxy([], {}), null],
    [Symbol('s'), null], [REVOKED, null], [{ k: 1n }, null]] },
  objectList: { ok: [], wrong: [['x', NOT_ARRAY], [{}, NOT_ARRAY], [REVOKED_ARRAY, NOT_ARRAY], [[42], null], [[null], null], [['{}'], null],
    [[[]], null], [[{}, undefined], null]] },
  // An object of messages by index: each a string or a Uint8Array.
  disclosedMessages: { ok: {}, wrong: [[42, null], [null, null], [undefined, null], ['x', null], [[], null], [REVOKED, null],
    [{ 1: 42 }, null], [{ 1: null }, null], [{ 1: false }, null], [{ 1: {} }, null], [{ 1: [] }, null], [{ 1: new String('x') }, null],
    [{ a: NaN }, null], [{ 0: new Float64Array(1) }, null]] },
  // A key object: JSON that is an object.
  optionalKey: { ok: null, wrong: [[42, null], ['{}', null], [[], null], [Symbol('s'), null], [REVOKED, null], [{ k: 1n }, null]] },
  bytes: { ok: Buffer.alloc(1), wrong: [['x', NOT_REFERENCE], [1, NOT_REFERENCE], [undefined, NOT_REFERENCE], [Symbol('s'), NOT_REFERENCE],
    [{}, NOT_TYPED], [[1], NOT_TYPED], [REVOKED, NOT_TYPED], [new Float64Array(1), null]] },
  optionalBytes: { ok: null, wrong: [['x', NOT_REFERENCE], [[1], NOT_TYPED], [new Int8Array(1), null]] },
  // An item is named with the argument, whatever the member documents for the argument itself.
  byteList: { ok: [], wrong: [['x', NOT_ARRAY], [{}, NOT_ARRAY], [REVOKED_ARRAY, NOT_ARRAY], [['x'], null], [[{}], null],
    [[Buffer.alloc(1), 42], null], [[new Uint16Array(1)], null]] },
  u32: { ok: 0, wrong: [['1', null], [undefined, null], [-1, null], [1.5, null], [4294967296, null]] },
  optionalU32: { ok: null, wrong: [['3', null], [-1, null], [Symbol('s'), null]] },
  u32List: { ok: [], wrong: [['x', NOT_ARRAY], [REVOKED_ARRAY, NOT_ARRAY], [['0'], null], [[-1], null], [[0, 1.5], null],
    [[2 ** 64], null], [[1e300], null], [[null], null]] },
  string: { ok: 'x', wrong: [[5, null], [undefined, null], [null, null], [Symbol('s'), null], [REVOKED, null], [Buffer.alloc(1), null]] },
  optionalString: { ok: null, wrong: [[5, null], [{}, null], [Symbol('s'), null]] },
  stringList: { ok: [], wrong: [['x', NOT_ARRAY], [REVOKED_ARRAY, NOT_ARRAY], [[1], null], [new Array(2), null]] },
  messages: { ok: [], wrong: [['x', NOT_ARRAY], [REVOKED_ARRAY, NOT_ARRAY], [[1], null], [[new Int8Array(1)], null]] },
  optionalBoolean: { ok: null, wrong: [[1, null], ['true', null], [Symbol('s'), null]] },
  dataset: { ok: '', wrong: [[42, null], [true, null], [null, null], [{}, null], [{ a: 1 }, null], [undefined, null],
    [Symbol('s'), null], [REVOKED, null], [REVOKED_ARRAY, null]] },
  // An option record: an object, whose fields the member then reads.
  record: { ok: {}, wrong: [[undefined, null], [null, null], [Symbol('s'), null], [5, null], ['x', null], [[], null],
    [new Proxy([], {}), null], [() => 1, null], [REVOKED, null]] },
  // undefined or null: no options.
  optionalRecord: { ok: null, wrong: [[Symbol('s'), null], [42, null], ['x', null], [true, null], [[], null],
    [new Proxy([], {}), null], [() => 1, null], [REVOKED, null]] },
  // A field declared `T | null`: null clears it, undefined is a wrong type.
  nullableString: { ok: null, wrong: [[undefined, null], [5, null], [{}, null], [Symbol('s'), null]] },
  nullableKeyBytes: { ok: null, wrong: [[undefined, null], ['x', null], [{}, null], [Symbol('s'), null], [REVOKED_ARRAY, null],
    [[1.5], null]] },
};

const j = new addon.JsonLd();
const suite = new addon.BbsBlsSignature2020();
const boundSuite = new addon.BbsBlsHolderBoundSignature2022();
const keyPair = new addon.Bls12381G2KeyPair();
const proofSuite = new addon.BbsBlsSignatureProof2020();
const boundProofSuite = new addon.BbsBlsHolderBoundSignatureProof2022();
const { BbsBlsSignature2020, BbsBlsHolderBoundSignature2022, Bls12381G2KeyPair, BoundBls12381G2KeyPair } = addon;
// A setter as a call: the value assigned is its argument `value`.
const setter = (object, field) => (value) => {
  object[field] = value;
};

// [member as messages name it, documents its texts, call, [argument, kind]...]
const members = [
  ['ldSign', true, addon.ldSign, ['options', 'record']],
  ['ldVerify', true, addon.ldVerify, ['options', 'record']],
  ['ldDeriveProof', true, addon.ldDeriveProof, ['options', 'record']],
  ['deriveProof', true, addon.deriveProof, ['document', 'json'], ['revealDocument', 'json'], ['options', 'record']],
  ['deriveProofHolderBound', true, addon.deriveProofHolderBound, ['document', 'json'], ['revealDocument', 'json'], ['options', 'record']],
  ['createCommitment', true, addon.createCommitment,
    ['publicKey', 'bytes'], ['messages', 'byteList'], ['blinded', 'u32List'], ['nonce', 'bytes'], ['knownMessageCount', 'u32']],
  ['verifyCommitment', true, addon.verifyCommitment,
    ['publicKey', 'bytes'], ['commitment', 'bytes'], ['proofOfHiddenMessages', 'bytes'], ['challengeHash', 'bytes'],
    ['blinded', 'u32List'], ['nonce', 'bytes'], ['knownMessageCount', 'u32']],
  ['unblindSignature', true, addon.unblindSignature, ['blindSignature', 'bytes'], ['blindingFactor', 'bytes']],
  ['compactSignJson', true, addon.compactSignJson, ['alg', 'enum'], ['payload', 'json'], ['jwk', 'object'], ['didcomm', 'optionalBoolean']],
  ['flattenedSignJson', true, addon.flattenedSignJson, ['alg', 'enum'], ['payload', 'json'], ['jwk', 'object'], ['didcomm', 'optionalBoolean']],
  ['generalSignJson', true, addon.generalSignJson, ['payload', 'json'], ['jwks', 'objectList'], ['didcomm', 'optionalBoolean']],
  ['compactJsonVerify', true, addon.compactJsonVerify, ['jws', 'string'], ['jwk', 'object']],
  ['jsonVerify', true, addon.jsonVerify, ['jws', 'object'], ['jwk', 'object']],
  ['generalEncryptJson', true, addon.generalEncryptJson,
    ['keyEncryption', 'enum'], ['contentEncryption', 'enum'], ['payload', 'json'], ['recipients', 'objectList'], ['didcomm', 'optionalBoolean']],
  ['decryptJson', true, addon.decryptJson, ['jwe', 'object'], ['jwk', 'object']],
  ['joseEncrypt', true, addon.joseEncrypt,
    ['encryption', 'enum'], ['keyHex', 'string'], ['ivHex', 'string'], ['messageBase64', 'string'], ['aad', 'optionalString']],
  ['joseDecrypt', true, addon.joseDecrypt,
    ['encryption', 'enum'], ['keyHex', 'string'], ['ivHex', 'string'], ['ciphertextBase64', 'string'], ['aad', 'optionalString'],
    ['tagBase64', 'string']],
  ['generateKeyPair', true, addon.generateKeyPair, ['curve', 'enum']],
  ['generateJwk', true, addon.generateJwk, ['curve', 'enum']],
  ['bbsIetfKeygen', false, addon.bbsIetfKeygen, ['keyMaterial', 'optionalBytes'], ['keyInfo', 'optionalBytes'], ['ciphersuite', 'optionalString']],
  ['bbsIetfSign', false, addon.bbsIetfSign,
    ['secretKey', 'bytes'], ['publicKey', 'bytes'], ['header', 'optionalBytes'], ['messages', 'messages'], ['ciphersuite', 'optionalString']],
  ['bbsIetfVerify', false, addon.bbsIetfVerify,
    ['publicKey', 'bytes'], ['signature', 'bytes'], ['header', 'optionalBytes'], ['messages', 'messages'], ['ciphersuite', 'optionalString']],
  ['bbsIetfProofGen', false, addon.bbsIetfProofGen,
    ['publicKey', 'bytes'], ['signature', 'bytes'], ['header', 'optionalBytes'], ['presentationHeader', 'optionalBytes'],
    ['messages', 'messages'], ['disclosedIndexes', 'u32List'], ['ciphersuite', 'optionalString']],
  ['bbsIetfProofVerify', false, addon.bbsIetfProofVerify,
    ['publicKey', 'bytes'], ['proof', 'bytes'], ['header', 'optionalBytes'], ['presentationHeader', 'optionalBytes'],
    ['disclosedMessages', 'disclosedMessages'], ['messageCount', 'u32'], ['ciphersuite', 'optionalString']],
  ['sdJwtIssue', false, addon.sdJwtIssue,
    ['claims', 'object'], ['disclosablePaths', 'stringList'], ['issuerJwk', 'object'], ['algorithm', 'string'], ['holderJwk', 'optionalKey'],
    ['decoyCount', 'optionalU32']],
  ['sdJwtPresent', false, addon.sdJwtPresent,
    ['sdJwt', 'string'], ['disclosures', 'stringList'], ['keyBindingJwk', 'optionalKey'], ['keyBindingAlgorithm', 'optionalString'],
    ['audience', 'optionalString'], ['nonce', 'optionalString']],
  ['sdJwtVerify', false, addon.sdJwtVerify,
    ['sdJwt', 'string'], ['issuerJwk', 'object'], ['holderJwk', 'optionalKey'], ['audience', 'optionalString'], ['nonce', 'optionalString']],
  ['bbs2023Sign', false, addon.bbs2023Sign, ['options', 'json']],
  ['bbs2023Derive', false, addon.bbs2023Derive, ['options', 'json']],
  ['bbs2023BlindSign', false, addon.bbs2023BlindSign, ['options', 'json']],
  ['bbs2023HolderCommit', false, addon.bbs2023HolderCommit, ['options', 'json']],
  ['bbs2023Verify', false, addon.bbs2023Verify, ['document', 'json'], ['publicKey', 'optionalString'], ['expected', 'optionalJson']],
  ['JsonLd', false, (...args) => new addon.JsonLd(...args), ['options', 'optionalRecord']],
  ['JsonLd.expand', false, j.expand.bind(j), ['input', 'json'], ['options', 'optionalRecord']],
  ['JsonLd.compact', false, j.compact.bind(j), ['input', 'json'], ['context', 'json'], ['options', 'optionalRecord']],
  ['JsonLd.flatten', false, j.flatten.bind(j), ['input', 'json'], ['context', 'optionalJson'], ['options', 'optionalRecord']],
  ['JsonLd.frame', false, j.frame.bind(j), ['input', 'json'], ['frame', 'json'], ['options', 'optionalRecord']],
  ['JsonLd.toRDF', false, j.toRDF.bind(j), ['input', 'json'], ['options', 'optionalRecord']],
  ['JsonLd.canonize', false, j.canonize.bind(j), ['input', 'json'], ['options', 'optionalRecord']],
  ['JsonLd.fromRDF', false, j.fromRDF.bind(j), ['input', 'dataset'], ['options', 'optionalRecord']],
  ['BbsBlsSignature2020.ensureSuiteContext', false, suite.ensureSuiteContext.bind(suite), ['document', 'json']],
  ['BbsBlsHolderBoundSignature2022.ensureSuiteContext', false, boundSuite.ensureSuiteContext.bind(boundSuite), ['document', 'json']],
  ['Bls12381G2KeyPair.verifyFingerprint', false, keyPair.verifyFingerprint.bind(keyPair), ['fingerprint', 'string']],
  ['BbsBlsSignature2020', false, (...args) => new BbsBlsSignature2020(...args), ['options', 'optionalRecord']],
  ['BbsBlsSignature2020.generate', false, (...args) => BbsBlsSignature2020.generate(...args), ['options', 'optionalRecord']],
  ['BbsBlsSignature2020.createProof', false, suite.createProof.bind(suite), ['options', 'record']],
  ['BbsBlsSignature2020.sign', false, suite.sign.bind(suite), ['options', 'record']],
  ['BbsBlsSignature2020.verifySignature', false, suite.verifySignature.bind(suite), ['options', 'record']],
  ['BbsBlsSignature2020.verifyProof', false, suite.verifyProof.bind(suite), ['options', 'record']],
  ['BbsBlsSignature2020.type', false, setter(suite, 'type'), ['value', 'string']],
  ['BbsBlsSignatureProof2020.deriveProof', false, proofSuite.deriveProof.bind(proofSuite), ['options', 'record']],
  ['BbsBlsSignatureProof2020.verifyProof', false, proofSuite.verifyProof.bind(proofSuite), ['options', 'record']],
  ['BbsBlsSignatureProof2020.type', false, setter(proofSuite, 'type'), ['value', 'string']],
  ['BbsBlsHolderBoundSignature2022', false, (...args) => new BbsBlsHolderBoundSignature2022(...args), ['options', 'optionalRecord']],
  ['BbsBlsHolderBoundSignature2022.createBlindSignCommitmentContext', false,
    boundSuite.createBlindSignCommitmentContext.bind(boundSuite), ['options', 'record']],
  ['BbsBlsHolderBoundSignature2022.createProof', false, boundSuite.createProof.bind(boundSuite), ['options', 'record']],
  ['BbsBlsHolderBoundSignature2022.verifyProof', false, boundSuite.verifyProof.bind(boundSuite), ['options', 'record']],
  ['BbsBlsHolderBoundSignature2022.type', false, setter(boundSuite, 'type'), ['value', 'string']],
  ['BbsBlsHolderBoundSignatureProof2022.deriveProof', false, boundProofSuite.deriveProof.bind(boundProofSuite), ['options', 'record']],
  ['BbsBlsHolderBoundSignatureProof2022.verifyProof', false, boundProofSuite.verifyProof.bind(boundProofSuite), ['options', 'record']],
  ['BbsBlsHolderBoundSignatureProof2022.type', false, setter(boundProofSuite, 'type'), ['value', 'string']],
  ['Bls12381G2KeyPair', false, (...args) => new Bls12381G2KeyPair(...args), ['options', 'optionalRecord']],
  ['Bls12381G2KeyPair.from', false, (...args) => Bls12381G2KeyPair.from(...args), ['options', 'record']],
  ['Bls12381G2KeyPair.fromFingerprint', false, (...args) => Bls12381G2KeyPair.fromFingerprint(...args), ['options', 'record']],
  ['Bls12381G2KeyPair.fromJwk', false, (...args) => Bls12381G2KeyPair.fromJwk(...args), ['options', 'record']],
  ['Bls12381G2KeyPair.generate', false, (...args) => Bls12381G2KeyPair.generate(...args), ['options', 'optionalRecord']],
  ['Bls12381G2KeyPair.fingerprintFromPublicKey', false, (...args) => Bls12381G2KeyPair.fingerprintFromPublicKey(...args),
    ['options', 'record']],
  ['Bls12381G2KeyPair.id', false, setter(keyPair, 'id'), ['value', 'nullableString']],
  ['Bls12381G2KeyPair.controller', false, setter(keyPair, 'controller'), ['value', 'nullableString']],
  ['Bls12381G2KeyPair.privateKeyInner', false, setter(keyPair, 'privateKeyInner'), ['value', 'nullableKeyBytes']],
  ['Bls12381G2KeyPair.publicKeyInner', false, setter(keyPair, 'publicKeyInner'), ['value', 'nullableKeyBytes']],
  ['Bls12381G2KeyPair.type', false, setter(keyPair, 'type'), ['value', 'string']],
  ['BoundBls12381G2KeyPair', false, (...args) => new BoundBls12381G2KeyPair(...args), ['options', 'record']],
  ['BoundBls12381G2KeyPair.from', false, (...args) => BoundBls12381G2KeyPair.from(...args), ['options', 'record']],
  ['KeyPairSigner.sign', false, (...args) => keyPair.signer().sign(...args), ['options', 'record']],
  ['KeyPairVerifier.verify', false, (...args) => keyPair.verifier().verify(...args), ['options', 'record']],
];

// The JOSE enumerations' texts are their own in every case.
kinds.enum = {
  ok: 0,
  wrong: [['x', /^Failed to convert napi value into enum `Jose\w+`\. NumberExpected, expected a Number, found String$/],
    [99, /^value `99` does not match any variant of enum `Jose\w+`$/]],
};

const show = (value) => {
  if (typeof value === 'symbol' || typeof value === 'function') return String(value);
  if (typeof value === 'bigint') return `${value}n`;
  if (ArrayBuffer.isView(value)) return `${value.constructor.name}(${value.length})`;
  if (labels.has(value)) return labels.get(value);
  return JSON.stringify(value, (_, v) => (typeof v === 'bigint' ? `${v}n` : v === undefined ? '<undefined>' : v)) ?? String(value);
};

// Every kind is some member's argument: a kind no member takes would test nothing, unsaid.
test('each kind of argument is taken by a member', () => {
  const taken = new Set(members.flatMap(([, , , ...parameters]) => parameters.map(([, kind]) => kind)));
  for (const kind of taken) assert.ok(kinds[kind], `no values for the kind ${kind}`);
  for (const kind of Object.keys(kinds)) assert.ok(taken.has(kind), `no member takes the kind ${kind}`);
});

describe('a wrong positional argument names the member and the argument', () => {
  for (const [member, documents, call, ...parameters] of members)
    test(member, () => {
      parameters.forEach(([name, kind], position) => {
        const valid = parameters.slice(0, position).map(([, k]) => kinds[k].ok);
        for (const [value, documented] of kinds[kind].wrong) {
          const what = `${member} argument ${name} given ${show(value)}`;
          let returned;
          assert.throws(() => { returned = call(...valid, value); }, (error) => {
            assert.ok(error instanceof Error, what);
            assert.notEqual(error.code, 'GenericFailure', `${what}: ${error.message}`);
            if (documented instanceof RegExp) assert.match(error.message, documented, what);
            else if (documented && documents) assert.equal(error.message, documented, what);
            else assert.ok(error.message.startsWith(`${member}: argument \`${name}\`: `), `${what}: ${error.message}`);
            return true;
          }, what);
          assert.equal(returned, undefined, what);
        }
      });
    });

  // What was expected and what was found, and where in a list.
  const texts = [
    [() => addon.bbsIetfSign(new Float64Array(4), Buffer.alloc(96), null, []), 'InvalidArg',
      'bbsIetfSign: argument `secretKey`: expected a Uint8Array, found Float64Array'],
    [() => addon.bbsIetfSign('ab', Buffer.alloc(96), null, []), 'InvalidArg',
      'bbsIetfSign: argument `secretKey`: expected a Uint8Array, found a string'],
    [() => addon.bbsIetfVerify(Buffer.alloc(96), Buffer.alloc(80), null, ['a', 7]), 'StringExpected',
      'bbsIetfVerify: argument `messages`: item 1: expected a string or a Uint8Array, found a number'],
    [() => addon.bbsIetfProofGen(Buffer.alloc(96), Buffer.alloc(80), null, null, [], {}), 'InvalidArg',
      'bbsIetfProofGen: argument `disclosedIndexes`: expected an array, found an object'],
    [() => addon.createCommitment(Buffer.alloc(96), [Buffer.from('m'), 42], [0, 1], Buffer.alloc(1), 3), 'InvalidArg',
      'createCommitment: argument `messages`: item 1: expected a Uint8Array, found a number'],
    [() => addon.createCommitment(Buffer.alloc(96), [{}], [0], Buffer.alloc(1), 3), 'InvalidArg',
      'createCommitment: argument `messages`: item 0: expected a Uint8Array, found an object'],
    [() => addon.createCommitment(Buffer.alloc(96), [], [0, 2.5], Buffer.alloc(1), 0), 'InvalidArg',
      'createCommitment: argument `blinded`: item 1: expected an unsigned 32-bit integer (a whole number from 0 to 4294967295), found 2.5'],
    [() => addon.sdJwtIssue({}, ['a'], {}, null), 'StringExpected', 'sdJwtIssue: argument `algorithm`: expected a string, found null'],
    [() => addon.compactSignJson(0, {}, {}, 'yes'), 'BooleanExpected', 'compactSignJson: argument `didcomm`: expected a boolean, found a string'],
    [() => addon.ldSign(), 'ObjectExpected', 'ldSign: argument `options`: expected an object, found undefined'],
    [() => addon.deriveProof({}, {}, null), 'ObjectExpected', 'deriveProof: argument `options`: expected an object, found null'],
    [() => j.toRDF({}, 'x'), 'ObjectExpected', 'JsonLd.toRDF: argument `options`: expected an object, found a string'],
    [() => j.canonize({}, 42), 'ObjectExpected', 'JsonLd.canonize: argument `options`: expected an object, found a number'],
    [() => new addon.JsonLd([]), 'ObjectExpected', 'JsonLd: argument `options`: expected an object, found an array'],
    [() => addon.joseDecrypt(0, '', '', ''), 'StringExpected', 'joseDecrypt: argument `tagBase64`: expected a string, found undefined'],
    [() => setter(keyPair, 'privateKeyInner')(undefined), 'InvalidArg',
      'Bls12381G2KeyPair.privateKeyInner: argument `value`: expected an array, found undefined'],
    [() => setter(keyPair, 'controller')(undefined), 'StringExpected',
      'Bls12381G2KeyPair.controller: argument `value`: expected a string, found undefined'],
    [() => j.fromRDF({}), 'InvalidArg', 'JsonLd.fromRDF: argument `input`: expected N-Quads text or an array of quads, found an object'],
    [() => addon.ldSign({ document: HOLDS_REVOKED }), 'InvalidArg',
      'ldSign: argument `options`: a revoked Proxy cannot be represented as a JSON value'],
    [() => addon.bbsIetfSign(Buffer.alloc(32), Buffer.alloc(96), null, REVOKED_ARRAY), 'InvalidArg',
      'bbsIetfSign: argument `messages`: expected an array, found a revoked Proxy'],
    [() => addon.bbsIetfProofVerify(Buffer.alloc(96), Buffer.alloc(272), null, null, { 0: 'a', 1: 42 }, 2), 'StringExpected',
      'bbsIetfProofVerify: argument `disclosedMessages`: index 1: expected a string or a Uint8Array, found a number'],
    [() => addon.bbsIetfProofVerify(Buffer.alloc(96), Buffer.alloc(272), null, null, null, 2), 'ObjectExpected',
      'bbsIetfProofVerify: argument `disclosedMessages`: expected an object, found null'],
    [() => addon.jsonVerify({}, 42), 'ObjectExpected', 'jsonVerify: argument `jwk`: expected an object, found a number'],
    [() => addon.generalEncryptJson(0, 0, {}, [{}, null]), 'ObjectExpected',
      'generalEncryptJson: argument `recipients`: item 1: expected an object, found null'],
    [() => addon.sdJwtIssue({ n: 1 }, [], {}, 'ES256', 42), 'ObjectExpected',
      'sdJwtIssue: argument `holderJwk`: expected an object, found a number'],
    [() => new Bls12381G2KeyPair(Symbol('s')), 'ObjectExpected',
      'Bls12381G2KeyPair: argument `options`: expected an object, found a symbol'],
    [() => keyPair.signer().sign(), 'ObjectExpected', 'KeyPairSigner.sign: argument `options`: expected an object, found undefined'],
    [() => Bls12381G2KeyPair.from(null), 'ObjectExpected', 'Bls12381G2KeyPair.from: argument `options`: expected an object, found null'],
    [() => BbsBlsSignature2020.generate([]), 'ObjectExpected',
      'BbsBlsSignature2020.generate: argument `options`: expected an object, found an array'],
    [() => setter(keyPair, 'id')(5), 'StringExpected', 'Bls12381G2KeyPair.id: argument `value`: expected a string, found a number'],
    // A record's own fields name the field.
    [() => new BbsBlsSignature2020({ key: REVOKED }), 'ObjectExpected', 'Expected an object, found a revoked Proxy on SignatureSuiteOptions.key'],
    [() => Bls12381G2KeyPair.fromJwk({ publicKeyJwk: 5 }), 'ObjectExpected', 'Expected an object, found a number on JwkKeyPairOptions.publicKeyJwk'],
    [() => keyPair.signer().sign({ data: [Buffer.from('m'), 42] }), 'InvalidArg',
      'item 1: expected a Uint8Array, found a number on KeyPairSignerOptions.data'],
    [() => suite.verifySignature({ document: {}, proof: {}, verifyData: ['m'] }), 'InvalidArg',
      'item 0: expected a Uint8Array, found a string on VerifySignatureOptions.verifyData'],
    [() => suite.createProof({ document: { a: REVOKED } }), 'InvalidArg',
      'a revoked Proxy cannot be represented as a JSON value on CreateProofOptions.document'],
  ];
  for (const [call, code, message] of texts)
    test(message, () => assert.throws(call, (e) => e.code === code && e.message === message));
});

describe('an optional argument left out or null takes its default', () => {
  test('option records of the classes: no options', async () => {
    const data = [Buffer.from('m')];
    for (const none of [undefined, null]) {
      assert.equal(new BbsBlsSignature2020(none).type, 'sec:BbsBlsSignature2020');
      assert.equal(new BbsBlsHolderBoundSignature2022(none).type, 'sec:BbsBlsHolderBoundSignature2022');
      assert.deepEqual([new Bls12381G2KeyPair(none).publicKey, new Bls12381G2KeyPair(none).id], [null, null]);
      // A fresh key, as generate({}) makes.
      const generated = await BbsBlsSignature2020.generate(none);
      assert.ok(generated instanceof BbsBlsSignature2020);
      const proof = await generated.sign({ document: {}, proof: {}, verifyData: data });
      assert.equal(await generated.verifySignature({ document: {}, proof, verifyData: data }), true);
      assert.equal((await Bls12381G2KeyPair.generate(none)).publicKeyBuffer.length, 96);
    }
  });

  test('holder keys of the SD-JWT functions: none', () => {
    const jwk = addon.generateJwk(addon.JoseNamedCurve.P256);
    for (const none of [undefined, null]) {
      const { sdJwt } = addon.sdJwtIssue({ n: 1 }, [], jwk, 'ES256', none);
      assert.equal('cnf' in JSON.parse(Buffer.from(sdJwt.split('.')[1], 'base64url')), false);
      assert.equal(addon.sdJwtPresent(sdJwt, [], none).presentation, sdJwt);
      assert.equal(addon.sdJwtVerify(sdJwt, { ...jwk, d: undefined }, none).verified, true);
    }
  });
});

describe('a record that may be left out, and a field that may be null', () => {
  test('JsonLd options: undefined and null are no options', async () => {
    const doc = { '@context': { '@vocab': 'http://example.com/' }, '@id': 'http://example.com/s', p: 'o' };
    const nquads = '<http://example.com/s> <http://example.com/p> "o" .\n';
    for (const none of [undefined, null]) {
      const k = new addon.JsonLd(none);
      assert.deepEqual(await k.expand(doc, none), await k.expand(doc));
      assert.deepEqual(await k.compact(doc, {}, none), await k.compact(doc, {}));
      assert.deepEqual(await k.flatten(doc, null, none), await k.flatten(doc));
      assert.deepEqual(await k.frame(doc, {}, none), await k.frame(doc, {}));
      assert.deepEqual(await k.toRDF(doc, none), await k.toRDF(doc));
      assert.equal(await k.canonize(doc, none), nquads);
      assert.deepEqual(k.fromRDF(nquads, none), k.fromRDF(nquads));
    }
  });

  test('key pair fields: null clears them, undefined is refused and changes nothing', async () => {
    const pair = await Bls12381G2KeyPair.generate();
    pair.id = 'did:example:1';
    pair.controller = 'did:example:c';
    const fields = ['id', 'controller', 'privateKeyInner', 'publicKeyInner'];
    const state = () => [pair.id, pair.controller, pair.privateKey, pair.publicKey];
    const before = state();
    for (const field of fields)
      assert.throws(() => { pair[field] = undefined; }, (e) => e.message.startsWith(`Bls12381G2KeyPair.${field}: argument \`value\``), field);
    assert.deepEqual(state(), before);
    for (const field of fields) pair[field] = null;
    assert.deepEqual(state(), [null, null, null, null]);
  });
});

// A getter or a Proxy trap may answer a second read otherwise: a member that
// checked one answer and used another would act on what it never checked.
describe('each argument is read once', () => {
  // `target` behind Proxies counting each property read, nested ones by path.
  const counted = (target, reads, path = '') =>
    new Proxy(target, {
      get(t, key, receiver) {
        const at = `${path}/${String(key)}`;
        reads.set(at, (reads.get(at) ?? 0) + 1);
        const value = Reflect.get(t, key, receiver);
        return value !== null && typeof value === 'object' && !ArrayBuffer.isView(value) ? counted(value, reads, at) : value;
      },
    });
  // Per kind of argument that has properties: a value of that kind.
  const readable = {
    json: () => ({ 0: 'm', a: 'b', n: [1, { c: 'd' }] }),
    optionalJson: () => ({ a: 'b', n: [1] }),
    object: () => ({ kty: 'EC', crv: 'P-256', x: 'AA', n: { a: [1] } }),
    objectList: () => [{ kty: 'EC', crv: 'P-256', x: 'AA' }, { a: { b: 1 } }],
    disclosedMessages: () => ({ 0: 'm', 1: Buffer.from('n'), 2: 'o' }),
    optionalKey: () => ({ kty: 'EC', crv: 'P-256', x: 'AA' }),
    record: () => ({ document: { a: 1 }, contexts: {} }),
    optionalRecord: () => ({ contexts: {} }),
    byteList: () => [Buffer.alloc(1)],
    messages: () => ['m', Buffer.from('n')],
    u32List: () => [0],
    stringList: () => ['x'],
    dataset: () => [],
    nullableKeyBytes: () => [1, 2],
  };
  // Kinds read without a property read: scalars, and typed arrays (a Proxy of one is none).
  const unreadable = new Set(['bytes', 'optionalBytes', 'u32', 'optionalU32', 'string', 'optionalString',
    'optionalBoolean', 'nullableString', 'enum']);
  for (const [member, , call, ...parameters] of members)
    parameters.forEach(([name, kind], position) => {
      if (unreadable.has(kind)) return;
      test(`${member} argument ${name}`, () => {
        assert.ok(readable[kind], `no counted value for the kind ${kind}`);
        const reads = new Map();
        const valid = parameters.slice(0, position).map(([, k]) => kinds[k].ok);
        try {
          const returned = call(...valid, counted(readable[kind](), reads));
          if (returned instanceof Promise) returned.catch(() => {});
        } catch {
          // Refused or failed: what was read before still counts.
        }
        for (const [path, count] of reads) assert.equal(count, 1, `${path} read ${count} times`);
      });
    });
});
