// The JsonLd class: construction, argument rules, engine rules and texts.
import assert from 'node:assert/strict';
import http from 'node:http';
import { after, before, describe, test } from 'node:test';

import { addon, credential, rejectsWith, throwsNow, withEngine } from './support.mjs';

const { JsonLd } = addon;
const FIRST = '0';
const SECOND = '1';
const ENGINES = [
  ['first', FIRST],
  ['second', SECOND],
];

const doc = {
  '@context': { '@vocab': 'http://example.com/', n: { '@type': 'http://www.w3.org/2001/XMLSchema#integer' } },
  '@id': 'http://example.com/a',
  name: 'A',
  knows: { '@id': 'http://example.com/b', name: 'B' },
};

describe('construction', () => {
  for (const [name, arg] of [
    ['nothing', undefined],
    ['null', null],
    ['{}', {}],
    ['contexts an array', { contexts: [] }],
    ['contexts a string', { contexts: 'x' }],
    ['contexts null', { contexts: null }],
  ]) {
    test(`with ${name}: an object without caller contexts`, async () => {
      const j = arg === undefined ? new JsonLd() : new JsonLd(arg);
      await rejectsWith(j.expand({ '@context': 'https://example.com/mine', a: 1 }), /failed: /);
    });
  }

  test('an argument without a JSON form throws', () => {
    throwsNow(() => new JsonLd({ contexts: { f: () => 1 } }), 'InvalidArg', /a function/);
  });

  for (const [engine, value] of ENGINES) {
    test(`a caller context is found by the ${engine} engine and replaces an embedded one`, () =>
      withEngine(value, async () => {
        const j = new JsonLd({
          contexts: {
            'https://example.com/mine': { '@context': { given: 'http://example.com/given' } },
            'https://w3id.org/citizenship/v1': { '@context': { givenName: 'http://example.com/gn' } },
          },
        });
        assert.deepEqual(await j.expand({ '@context': 'https://example.com/mine', given: 'x' }), [
          { 'http://example.com/given': [{ '@value': 'x' }] },
        ]);
        assert.deepEqual(await j.expand({ '@context': 'https://w3id.org/citizenship/v1', givenName: 'y' }), [
          { 'http://example.com/gn': [{ '@value': 'y' }] },
        ]);
      }));
  }
});

describe('members and their arguments', () => {
  const j = new JsonLd();
  const members = [
    ['expand', () => j.expand()],
    ['compact without a context', () => j.compact(doc)],
    ['flatten', () => j.flatten()],
    ['frame without a frame', () => j.frame(doc)],
    ['toRDF', () => j.toRDF()],
    ['canonize', () => j.canonize()],
    ['fromRDF', () => j.fromRDF()],
  ];
  for (const [name, call] of members)
    test(`${name} throws at once`, () => throwsNow(call, 'InvalidArg', /undefined cannot be represented/));

  const foreign = [
    ['a plain object', {}],
    ['another class', new (class Other {})()],
    ['undefined', undefined],
  ];
  for (const method of ['canonize', 'compact', 'expand', 'flatten', 'frame', 'fromRDF', 'toRDF']) {
    for (const [name, self] of foreign) {
      test(`${method} on ${name} throws the unwrap text`, () =>
        throwsNow(
          () => JsonLd.prototype[method].call(self, doc, {}, {}),
          'InvalidArg',
          'Failed to unwrap exclusive reference of `JsonLd` type from napi value',
        ));
    }
  }

  test('the receiver is checked before the arguments', () =>
    throwsNow(() => JsonLd.prototype.expand.call({}), 'InvalidArg', /Failed to unwrap/));

  test('fromRDF answers at once and throws its failures', () => {
    const quads = '<http://example.com/s> <http://example.com/p> "o" .\n';
    const out = j.fromRDF(quads);
    assert.ok(!(out instanceof Promise));
    assert.deepEqual(out, [{ '@id': 'http://example.com/s', 'http://example.com/p': [{ '@value': 'o' }] }]);
    assert.deepEqual(j.fromRDF(quads, null), out);
    assert.throws(
      () => j.fromRDF('<not a quad'),
      (e) => e.code === 'GenericFailure' && e.message.startsWith('fromRDF failed: '),
    );
  });
});

for (const [engine, value] of ENGINES) {
  describe(`${engine} engine`, () => {
    const j = new JsonLd();
    const prefix = (name) => (value === FIRST ? `${name} failed: ` : `${name} (v2) failed: `);

    test('expand: options absent, null and {} agree', () =>
      withEngine(value, async () => {
        const plain = await j.expand(doc);
        assert.ok(Array.isArray(plain));
        assert.deepEqual(await j.expand(doc, null), plain);
        assert.deepEqual(await j.expand(doc, {}), plain);
      }));

    test('expand: a context URL nobody serves', () =>
      withEngine(value, () =>
        rejectsWith(j.expand({ '@context': 'http://127.0.0.1:1/none', a: 1 }), new RegExp(`^${escape(prefix('expand'))}`)),
      ));

    test('compact: a null context is passed on; flatten: no context and null agree', () =>
      withEngine(value, async () => {
        const compacted = await j.compact(doc, null);
        assert.equal(typeof compacted, 'object');
        const none = await j.flatten(doc);
        assert.deepEqual(await j.flatten(doc, null), none);
        assert.deepEqual(await j.flatten(doc, undefined, null), none);
        assert.ok(Array.isArray(none));
        const ids = none.map((n) => n['@id']);
        if (value === SECOND) assert.deepEqual(ids, [...ids].sort());
        const withContext = await j.flatten(doc, { '@vocab': 'http://example.com/' });
        assert.ok(Array.isArray(withContext['@graph']));
      }));

    test('flatten and frame failures carry their prefix', () =>
      withEngine(value, async () => {
        const bad = { '@context': { '@vocab': 5 }, a: 1 };
        await rejectsWith(j.flatten(bad), new RegExp(`^${escape(prefix('flatten'))}`));
        const framePrefix = value === FIRST ? 'frame failed: ' : 'frame (native) failed: ';
        await rejectsWith(j.frame(bad, {}), new RegExp(`^${escape(framePrefix)}`));
      }));

    test('frame: options null behave as none', () =>
      withEngine(value, async () => {
        const frame = { '@context': { '@vocab': 'http://example.com/' }, name: {} };
        assert.deepEqual(await j.frame(doc, frame, null), await j.frame(doc, frame));
      }));

    test('toRDF: N-Quads text asked for; otherwise quads from the first engine', () =>
      withEngine(value, async () => {
        const text = await j.toRDF(doc, { format: 'application/n-quads' });
        assert.equal(typeof text, 'string');
        assert.ok(text.endsWith('\n'));
        assert.equal(text.trimEnd().split('\n').length, 3);
        for (const options of [undefined, null, { format: 5 }]) {
          const quads = await j.toRDF(doc, options);
          assert.ok(Array.isArray(quads));
          assert.equal(quads.length, 3);
          assert.equal(quads[0].subject.termType, 'NamedNode');
        }
        assert.equal(await j.toRDF({ a: 1 }, { format: 'application/n-quads' }), '');
        await rejectsWith(
          j.toRDF(doc, { format: 'Application/N-Quads' }),
          /^toRDF failed: .*Unknown output format: Application\/N-Quads/,
        );
      }));

    test('canonize: defaults added, N-Quads input always on the first engine', () =>
      withEngine(value, async () => {
        const text = await j.canonize(doc);
        assert.equal(typeof text, 'string');
        assert.equal(await j.canonize(doc, null), text);
        assert.equal(await j.canonize(doc, { algorithm: 'RDFC-1.0', format: 'application/n-quads' }), text);
        assert.equal(await j.canonize(text, { inputFormat: 'application/n-quads' }), text);
        await rejectsWith(j.canonize('<broken', { inputFormat: 'application/n-quads' }), /^canonize failed: /);
        // Only the first engine reads "inputFormat".
        if (value === FIRST)
          await rejectsWith(
            j.canonize(doc, { inputFormat: 'text/turtle' }),
            /^canonize failed: .*Unknown canonicalization input format: text\/turtle/,
          );
        else assert.equal(await j.canonize(doc, { inputFormat: 'text/turtle' }), text);
        // Options of another JSON kind would take no defaults: refused before any task.
        for (const options of [5, 'x', [1], true])
          throwsNow(() => j.canonize(doc, options), 'ObjectExpected', /^JsonLd\.canonize: argument `options`: expected an object, found /);
      }));

    test('a string input is a URL: JSON-LD or N-Quads text, or a URL of no JSON-LD document, is refused; a known URL loads', () =>
      withEngine(value, async () => {
        const url = 'https://example.com/docs/a';
        const notLoaded = 'jsonld.LoadDocumentError: Could not retrieve a JSON-LD document from the URL.';
        const noDocument = 'jsonld.NullRemoteDocument: No remote document found at the given URL.';
        // Caller documents that hold no JSON-LD document: null or a scalar, as JSON text or JSON.
        const refused = [
          ['https://example.com/docs/null-text', 'null', noDocument],
          ['https://example.com/docs/number-text', '42', notLoaded],
          ['https://example.com/docs/string-text', '"x"', notLoaded],
          ['https://example.com/docs/number', 42, notLoaded],
        ];
        const known = new JsonLd({
          contexts: { [url]: doc, ...Object.fromEntries(refused.map(([name, held]) => [name, held])) },
        });
        const framePrefix = value === FIRST ? 'frame failed: ' : 'frame (native) failed: ';
        const quads = { format: 'application/n-quads' };
        const calls = [
          ['expand', (j, input) => j.expand(input)],
          ['compact', (j, input) => j.compact(input, { '@vocab': 'http://example.com/' })],
          ['flatten', (j, input) => j.flatten(input)],
          ['toRDF', (j, input) => j.toRDF(input, quads)],
          ['canonize', (j, input) => j.canonize(input)],
          ['frame', (j, input) => j.frame(input, {})],
        ];
        const nquads = await j.toRDF(doc, quads);
        for (const [name, call] of calls) {
          const prefix = name === 'frame' ? framePrefix : `${name}${value === SECOND ? ' (v2)' : ''} failed: `;
          for (const text of [JSON.stringify(credential), nquads])
            await rejectsWith(call(known, text), prefix + notLoaded);
          for (const [name, , refusal] of refused) await rejectsWith(call(known, name), prefix + refusal);
          assert.deepEqual(await call(known, url), await call(known, doc), name);
        }
      }));

    test('frame: each graph once, with the name that links it; framing\'s null reads as nothing', () =>
      withEngine(value, async () => {
        const X = 'http://ex.org/';
        const literal = { '@context': { '@vocab': X, q: { '@id': X + 'q', '@type': '@json' } }, '@id': X + 's', '@type': 'T' };
        const defaulted = await j.frame(literal, { '@context': literal['@context'], '@type': 'T', q: { '@default': '@null' } });
        assert.deepEqual(defaulted, { ...literal, [X + 'q']: null });
        assert.equal(await j.canonize(defaulted), await j.canonize(literal));
        // The first engine frames the merged graph, as a frame without "@graph" asks.
        if (value === FIRST) return;
        const g = { '@vocab': X, g: { '@id': X + 'g', '@container': '@graph' } };
        const one = { '@context': g, '@id': X + 's', g: { p: 'v' } };
        const C = { ...g, vc: { '@id': X + 'vc', '@container': '@graph' }, proof: { '@id': X + 'proof', '@container': '@graph' } };
        const nested = { '@context': C, '@id': X + 'vp', vc: { '@id': X + 'vc1', proof: { v: 'z' } } };
        const proof = {
          type: 'Ed25519Signature2018', created: '2024-03-11T09:30:00Z', jws: 'eyJhbGciOiJFZERTQSJ9..YQ',
          proofPurpose: 'assertionMethod', verificationMethod: 'did:example:issuer7f3a21#key-1',
        };
        for (const [document, frame, framed] of [
          [one, { '@context': g }, { '@context': g, '@id': X + 's', g: { '@id': '_:b1', p: 'v' } }],
          [nested, { '@context': C }, { '@context': C, '@id': X + 'vp', vc: { '@id': X + 'vc1', proof: { '@id': '_:b2', v: 'z' } } }],
          [{ ...credential, proof }, { '@context': 'https://www.w3.org/2018/credentials/v1' }],
        ]) {
          const out = await j.frame(document, frame);
          if (framed) assert.deepEqual(out, framed);
          assert.equal(await j.canonize(out), await j.canonize(document));
        }
      }));

    test('frame: a frame is one object', () =>
      withEngine(value, async () => {
        const framePrefix = value === FIRST ? 'frame failed: ' : 'frame (native) failed: ';
        const refused = 'jsonld.SyntaxError: Invalid JSON-LD syntax; a JSON-LD frame must be a single object.';
        for (const frame of [42, true, null, [], ['a'], [{ '@context': { '@vocab': 'http://example.com/' } }]])
          await rejectsWith(j.frame(doc, frame), framePrefix + refused);
      }));
  });
}

test('flipping the switch between calls moves flatten and frame to the other engine', async () => {
  const j = new JsonLd();
  const bad = { '@context': { '@vocab': 5 }, a: 1 };
  await withEngine(FIRST, () => rejectsWith(j.flatten(bad), /^flatten failed: /));
  await withEngine(SECOND, () => rejectsWith(j.flatten(bad), /^flatten \(v2\) failed: /));
  await withEngine(FIRST, () => rejectsWith(j.frame(bad, {}), /^frame failed: /));
  await withEngine(SECOND, () => rejectsWith(j.frame(bad, {}), /^frame \(native\) failed: /));
});

describe('remote contexts on the first engine', () => {
  let server;
  let base;
  const hits = new Map();
  before(async () => {
    server = http.createServer((req, res) => {
      hits.set(req.url, (hits.get(req.url) ?? 0) + 1);
      res.writeHead(200, { 'content-type': 'application/ld+json' });
      res.end(JSON.stringify({ '@context': { served: 'http://example.com/served' } }));
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    base = `http://127.0.0.1:${server.address().port}`;
  });
  after(() => server.close());

  test('a served context is fetched once per object', () =>
    withEngine(FIRST, async () => {
      const url = `${base}/once`;
      const input = { '@context': url, served: 'x' };
      const j = new JsonLd();
      for (let i = 0; i < 3; ++i)
        assert.deepEqual(await j.expand(input), [{ 'http://example.com/served': [{ '@value': 'x' }] }]);
      assert.equal(hits.get('/once'), 1);
      await new JsonLd().expand(input);
      assert.equal(hits.get('/once'), 2);
    }));

  test('the second engine never fetches', () =>
    withEngine(SECOND, async () => {
      await rejectsWith(new JsonLd().expand({ '@context': `${base}/never`, served: 'x' }), /^expand \(v2\) failed: /);
      assert.equal(hits.get('/never'), undefined);
    }),
  );
});

function escape(text) {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}
