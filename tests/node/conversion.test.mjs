// JavaScript values to JSON and back, seen through the members.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { addon, throwsNow, withEngine } from './support.mjs';

const j = new addon.JsonLd();
const P = 'http://example.com/p';
const XSD = 'http://www.w3.org/2001/XMLSchema#';
// The record reader names the JSON kind a number arrived as.
const kindOf = async (value) => {
  const error = await addon.ldSign({ document: {}, keyPair: { id: value } }).catch((e) => e);
  return error.message.replace('failed to parse keyPair: invalid type: ', '').replace(', expected a string', '');
};

describe('numbers', () => {
  const table = [
    [4294967295, 'integer `4294967295`'],
    [-2147483648, 'integer `-2147483648`'],
    [0, 'integer `0`'],
    [-0, 'integer `0`'],
    [4294967296, 'floating point `4294967296.0`'],
    [-2147483649, 'floating point `-2147483649.0`'],
    [1.5, 'floating point `1.5`'],
  ];
  for (const [value, kind] of table)
    test(`${Object.is(value, -0) ? '-0' : value} arrives as ${kind}`, async () => assert.equal(await kindOf(value), kind));

  test('integers beyond 2^53 come back as BigInt', () => {
    const quads = `<http://example.com/s> <${P}> "9007199254740993"^^<${XSD}integer> .\n`;
    const out = j.fromRDF(quads, { useNativeTypes: true });
    assert.equal(out[0][P][0]['@value'], 9007199254740993n);
    const small = j.fromRDF(quads.replace('9007199254740993', '9007199254740991'), { useNativeTypes: true });
    assert.equal(small[0][P][0]['@value'], 9007199254740991);
  });
});

describe('values without a JSON form throw "InvalidArg" and make no Promise', () => {
  const deep = (levels) => {
    let v = 1;
    for (let i = 0; i < levels; ++i) v = [v];
    return v;
  };
  const cycle = {};
  cycle.self = { again: cycle };
  const cases = [
    ['undefined', undefined],
    ['undefined in an array', [1, [undefined]]],
    ['a hole in an array', [1, , 2]], // eslint-disable-line no-sparse-arrays
    ['a function', { a: { b: () => 1 } }],
    ['a symbol', [Symbol('s')]],
    ['a BigInt', { n: [1n] }],
    ['NaN', { a: NaN }],
    ['Infinity', [[Infinity]]],
    ['-Infinity', -Infinity],
    ['a cycle', cycle],
    ['a toJSON method', { a: 1, toJSON: () => ({ a: 1 }) }],
    ['10,000 levels', deep(10000)],
    ['257 levels', deep(257)],
  ];
  for (const [name, value] of cases)
    test(name, () => throwsNow(() => j.expand(value), 'InvalidArg', /cannot be represented as a JSON value/));

  // A sparse array claims its length: nothing may be sized by it before its first hole is read.
  test('a sparse array of 2^32-1 items fails at its first hole, on every conversion', () => {
    const sparse = new Array(4294967295);
    throwsNow(() => j.expand(sparse), 'InvalidArg', /undefined cannot be represented/);
    throwsNow(() => addon.compactSignJson(0, sparse, {}), 'InvalidArg', /undefined cannot be represented/);
    throwsNow(() => addon.generalSignJson({}, sparse), 'ObjectExpected', /item 0: expected an object, found undefined$/);
  });

  test('256 levels are accepted', async () => {
    await j.canonize(deep(255)).catch(() => {});
  });
});

describe('objects', () => {
  test('only own enumerable string keys are read; undefined members are left out', async () => {
    const proto = { [`${P}/inherited`]: 'secret' };
    const input = Object.create(proto);
    input[P] = 'v';
    input[`${P}/undefined`] = undefined;
    Object.defineProperty(input, `${P}/hidden`, { value: 'h', enumerable: false });
    input[Symbol('s')] = 'symbol';
    assert.deepEqual(await j.expand(input), [{ [P]: [{ '@value': 'v' }] }]);
  });

  test('an inherited privateKeyBase58 does not reach the key pair', async () => {
    const keyPair = Object.create({ privateKeyBase58: 'not base58 0OIl' });
    const outcome = await addon.ldSign({ document: {}, keyPair }).catch((e) => e);
    assert.doesNotMatch(outcome.message, /bs58/);
  });

  test('members keep their order; keys that look like numbers are strings', async () => {
    const quads = await j.toRDF({ '@id': 'http://example.com/s', [`${P}/b`]: 1, [`${P}/a`]: 2 });
    assert.equal(quads.length, 2);
    const object = { 2: 'x', 1: 'y' };
    const out = await j.expand({ '@context': { '@vocab': 'http://example.com/' }, ...object });
    assert.deepEqual(Object.keys(out[0]).sort(), ['http://example.com/1', 'http://example.com/2']);
  });
});

// A JSON literal comes back as it went in, so both conversions show.
const literal = { '@context': { p: { '@id': `${P}`, '@type': '@json' } } };
const through = async (value) => (await j.expand({ ...literal, p: value }))[0][P][0]['@value'];

describe('values through a call and back', () => {
  const cases = [
    ['escapes and controls', 'a\u0000b"\\\n\u001f\u2028', 'a\u0000b"\\\n\u001f\u2028'],
    ['characters beyond the BMP', 'é😀', 'é😀'],
    ['lone surrogates become U+FFFD', ['\ud800x', '\udc00', 'x\ud83d'], ['\ufffdx', '\ufffd', 'x\ufffd']],
    ['numbers', [1.5, 1e300, 5e-324, -2147483649, 4294967296, 2 ** 53 - 1, -(2 ** 53 - 1), 0.1 + 0.2], [1.5, 1e300, 5e-324, -2147483649, 4294967296, 2 ** 53 - 1, -(2 ** 53 - 1), 0.1 + 0.2]],
    ['a backslash before "ud800"', 'a\\ud800b\\udc00', 'a\\ud800b\\udc00'],
    // Read by their own enumerable members, not as JSON.stringify would write them.
    ['a Date, a boxed string, a null-prototype object, a class instance',
      [new Date(0), new String('ab'), Object.assign(Object.create(null), { a: 1 }), new (class { constructor() { this.x = 1; } })()],
      [{}, { 0: 'a', 1: 'b' }, { a: 1 }, { x: 1 }]],
    ['nesting and member order', { 2: 'x', 1: 'y', b: null, a: [true, false, [], {}] }, { 1: 'y', 2: 'x', b: null, a: [true, false, [], {}] }],
  ];
  for (const [name, value, expected] of cases)
    test(name, async () => {
      const out = await through(value);
      assert.deepEqual(out, expected);
      if (typeof expected === 'object' && !Array.isArray(expected)) assert.deepEqual(Object.keys(out), Object.keys(expected));
    });

  test('-0 arrives as the integer 0', async () => assert.ok(Object.is(await through(-0), 0)));

  // Assigned instead of defined, the member would set the prototype and be lost.
  test('a "__proto__" member arrives as an own member, by either conversion', async () => {
    const value = JSON.parse('{"__proto__": {"a": 1}, "b": 2}');
    const own = (out) => {
      assert.deepEqual(Object.keys(out), ['__proto__', 'b']);
      assert.deepEqual(Object.getOwnPropertyDescriptor(out, '__proto__').value, { a: 1 });
      assert.equal(Object.getPrototypeOf(out), Object.prototype);
    };
    own(await through(value));
    const jwk = { kty: 'oct', k: Buffer.alloc(32, 7).toString('base64url') };
    own(addon.compactJsonVerify(addon.compactSignJson(addon.JoseSigningAlgorithm.Hs256, value, jwk), jwk));
  });
});

// Read twice, a member could turn into what a check refuses (a whole number
// past the 32-bit ranges written as an integer, a function or a symbol left
// out, NaN as null) or, read first as what the check refuses, be read again
// by the conversion that takes such values. Either way what arrives, or is
// refused, must be what the one read gave: the same value given plainly.
describe('each member is read once, and what arrives is what was read', () => {
  // The value through a call, or the text of its refusal.
  const outcome = (value) => through(value).then((out) => ({ out }), (e) => ({ refused: e.message }));
  // `make(ask)` builds a value whose getter or trap answers `ask(once, then)`.
  const reading = async (make) => {
    let asked = 0;
    const out = await outcome(make((once, then) => (asked++ === 0 ? once : then)));
    assert.equal(asked, 1);
    return out;
  };
  const values = [
    ['1', 1],
    ['2 ** 60', 2 ** 60],
    ['a function', () => 1],
    ['undefined', undefined],
    ['a symbol', Symbol('s')],
    ['NaN', NaN],
    ['a lone surrogate', '\ud800'],
  ];
  // A getter or trap over member m, and the same member given plainly.
  const holders = [
    ['an object getter', (get) => Object.defineProperty({}, 'm', { get, enumerable: true }), (v) => ({ m: v })],
    ['an array getter', (get) => Object.defineProperty([0], 0, { get }), (v) => [v]],
    ['a Proxy get trap on an object', (get) => new Proxy({ m: 0 }, { get: (t, k) => (k === 'm' ? get() : t[k]) }), (v) => ({ m: v })],
    ['a Proxy get trap on an array', (get) => new Proxy([0], { get: (t, k) => (k === '0' ? get() : t[k]) }), (v) => [v]],
  ];
  for (const [holder, make, plain] of holders)
    for (const [firstName, first] of values)
      test(`${holder} giving ${firstName}, then anything else`, async () => {
        const expected = await outcome(plain(first));
        for (const [thenName, then] of values)
          if (thenName !== firstName)
            assert.deepEqual(await reading((ask) => make(() => ask(first, then))), expected, `then ${thenName}`);
      });

  const others = [
    ['a nested getter giving an object, then a function',
      (ask) => ({ a: [Object.defineProperty({}, 'b', { get: () => ask({ c: 2 }, () => 1), enumerable: true })] }),
      { a: [{ b: { c: 2 } }] }],
    ['a nested getter giving 2 ** 60, then 1',
      (ask) => ({ a: [Object.defineProperty({}, 'b', { get: () => ask(2 ** 60, 1), enumerable: true })] }),
      { a: [{ b: 2 ** 60 }] }],
    ['a Proxy whose ownKeys trap lists a member more',
      (ask) => new Proxy({ a: 1, b: 2 ** 60 }, { ownKeys: () => ask(['a'], ['a', 'b']) }), { a: 1 }],
    ['a Proxy whose ownKeys trap lists a member less',
      (ask) => new Proxy({ a: 1, b: 2 ** 60 }, { ownKeys: () => ask(['a', 'b'], ['a']) }), { a: 1, b: 2 ** 60 }],
    ['a Proxy over an array whose length grows',
      (ask) => new Proxy([1, 2 ** 60], { get: (t, k) => (k === 'length' ? ask(1, 2) : t[k]) }), [1]],
    ['a Proxy over an array whose length shrinks',
      (ask) => new Proxy([1, 2 ** 60], { get: (t, k) => (k === 'length' ? ask(2, 1) : t[k]) }), [1, 2 ** 60]],
  ];
  for (const [name, make, expected] of others)
    test(`${name} when read again`, async () => assert.deepEqual(await reading(make), { out: expected }));

  // As the conversion that refuses it, reading ends at the refused value.
  test('a getter after a refused member is not read', () => {
    let asked = 0;
    const value = { a: Symbol('s'), b: 1 };
    Object.defineProperty(value, 'c', { get: () => ++asked, enumerable: true });
    throwsNow(() => j.expand(value), 'InvalidArg', /a symbol cannot be represented/);
    assert.equal(asked, 0);
  });

  test('a getter that throws makes the call throw its exception', () => {
    const thrown = new Error('mine');
    const value = Object.defineProperty({ a: 2 ** 60 }, 'b', { get: () => { throw thrown; }, enumerable: true });
    assert.throws(() => j.expand(value), (e) => e === thrown);
  });
});

// A string crosses as its UTF-8, read in one pass when it is ASCII: it
// arrives whole whatever its characters and wherever they stand (read alone
// as a key pair's id, and as N-Quads text canonicalized).
describe('a string arrives whole', () => {
  const long = 'a'.repeat(20000);
  const cases = [
    ['ASCII', 'plain', 'plain'],
    ['two-byte characters', 'éé', 'éé'],
    ['a surrogate pair last, after two-byte characters', 'abéé😀', 'abéé😀'],
    ['a lone surrogate (U+FFFD)', 'x\ud800', 'x\ufffd'],
    ['long, non-ASCII last', `${long}é😀`, `${long}é😀`],
    ['long ASCII', long, long],
  ];
  for (const [name, text, expected] of cases)
    test(name, async () => {
      assert.equal(new addon.Bls12381G2KeyPair({ id: text }).id, expected);
      const quad = (literal) => `<http://example.com/s> <${P}> "${literal}" .\n`;
      assert.equal(await j.canonize(quad(text), { inputFormat: 'application/n-quads' }), quad(expected));
    });
});

// Array.isArray holds for a Proxy of an array where Node-API's own test does
// not: every conversion reads one as the array it stands for.
describe('a Proxy of an array is an array', () => {
  const proxy = (items) => new Proxy(items, {});
  const hmac = { kty: 'oct', k: Buffer.alloc(32, 7).toString('base64url') };
  const payloadOf = (jwt) => JSON.parse(Buffer.from(jwt.split('.')[1], 'base64url').toString());

  test('inside a JSON value, for the synchronous and the Promise members alike', async () => {
    const jws = addon.compactSignJson(addon.JoseSigningAlgorithm.Hs256, { arr: proxy([1, 2]) }, hmac);
    assert.deepEqual(payloadOf(jws), { arr: [1, 2] });
    const issuerJwk = addon.generateJwk(addon.JoseNamedCurve.P256);
    const { sdJwt } = addon.sdJwtIssue({ arr: proxy([1, 2]), b: 1 }, ['b'], issuerJwk, 'ES256');
    assert.deepEqual(payloadOf(sdJwt.split('~')[0]).arr, [1, 2]);
    assert.deepEqual(await through(proxy([1, { a: proxy([]) }])), [1, { a: [] }]);
  });

  test('as a list argument', () => {
    const general = addon.generalSignJson({ a: 1 }, proxy([{ ...hmac, alg: 'HS256', kid: 'k' }]));
    assert.equal(general.signatures.length, 1);
    const keys = addon.bbsIetfKeygen(Buffer.alloc(32, 1));
    const sk = Buffer.from(keys.secretKey, 'hex');
    const pk = Buffer.from(keys.publicKey, 'hex');
    assert.deepEqual(addon.bbsIetfSign(sk, pk, null, proxy(['a', 'b'])), addon.bbsIetfSign(sk, pk, null, ['a', 'b']));
  });
});

describe('fromRDF takes N-Quads text or a dataset, nothing else', () => {
  const nquads = `<http://example.com/s> <${P}> "v" .\n`;

  test('a String object is read as its text, an array of quads as the dataset', async () => {
    const expected = j.fromRDF(nquads);
    assert.equal(expected.length, 1);
    assert.deepEqual(j.fromRDF(new String(nquads)), expected);
    const dataset = await j.toRDF(expected);
    assert.deepEqual(j.fromRDF(dataset), expected);
    assert.deepEqual(j.fromRDF(new Proxy(dataset, {})), expected);
  });

  const refused = [
    ['a number', 42], ['a boolean', true], ['null', null], ['an empty object', {}], ['an object', { a: 1 }],
    ['a Number object', new Number(1)], ['an object inheriting from String.prototype', Object.create(String.prototype)],
    ['an object that calls itself a String', { [Symbol.toStringTag]: 'String', toString: () => nquads }],
  ];
  for (const [name, value] of refused)
    test(`${name} is refused at once`, () =>
      throwsNow(() => j.fromRDF(value), 'InvalidArg',
        /^JsonLd\.fromRDF: argument `input`: expected N-Quads text or an array of quads, found (a number|a boolean|null|an object)$/));
});
