// The public BBS+ 2020 fixtures through ldVerify: each signed and derived
// document verifies exactly when the fixture says it is valid.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';

import { addon, sharedPath } from './support.mjs';

const { file: suite, skip } = sharedPath('testsuites', 'bbs-2020', 'upstream');
const upstreamFixtures = path.join(suite, 'jsonld-signatures-bbs');
const fixtures = path.join(upstreamFixtures, '__fixtures__', 'BbsBlsSignature2020');

const read = (...parts) => JSON.parse(fs.readFileSync(path.join(...parts), 'utf8'));

// The documents the fixtures were made with, served by URL.
function upstreamContexts() {
  const tooling = path.join(upstreamFixtures, 'tooling', 'documentLoader');
  const schemaOrg = read(tooling, 'contexts', 'schemaOrg.json');
  return {
    'https://schema.org': schemaOrg,
    'http://schema.org/': schemaOrg,
    'https://w3id.org/security/v3-unstable': read(tooling, 'contexts', 'v3_unstable.json'),
    'https://w3id.org/citizenship/v1': read(tooling, 'contexts', 'citizen_vocab.json'),
    'https://www.w3.org/2018/credentials/v1': read(tooling, 'contexts', 'credential_vocab.json'),
    'https://w3id.org/security/suites/bls12381-2020/v1': read(suite, 'ldp-bbs2020', 'contexts', 'v1', 'index.json'),
    'did:example:489398593#test': read(tooling, 'data', 'did_example_489398593_test.json'),
    'did:example:489398593': read(tooling, 'data', 'did_example_489398593.json'),
  };
}

describe('bbs-2020 fixtures', { skip }, () => {
  const contexts = skip ? {} : upstreamContexts();
  const cases = [];
  if (!skip) {
    for (const name of fs.readdirSync(path.join(fixtures, 'proofs')).sort())
      cases.push([`proofs/${name}`, read(fixtures, 'proofs', name), 'signedDocument']);
    for (const name of fs.readdirSync(path.join(fixtures, 'derivedProofs')).sort())
      cases.push([`derivedProofs/${name}`, read(fixtures, 'derivedProofs', name), 'derivedProof']);
  }
  for (const [name, fixture, member] of cases) {
    test(`${name} ${fixture.result.valid ? 'verifies' : 'does not verify'}`, async () => {
      const outcome = await addon.ldVerify({ document: fixture[member], contexts });
      assert.equal(outcome.verified, fixture.result.valid, JSON.stringify(outcome));
      if (outcome.verified) assert.equal(outcome.error, null);
    });
  }

  test('derivedProofs/1: a new derivation from its signed document verifies too', async () => {
    const fixture = read(fixtures, 'derivedProofs', '1.json');
    const derived = await addon.deriveProof(fixture.signedDocument, fixture.revealDocument, { contexts });
    assert.deepEqual(await addon.ldVerify({ document: derived, contexts }), { verified: true, error: null });
  });
});

describe('did:key fixtures', { skip }, () => {
  const base = path.join(suite, 'did-key.js', 'packages', 'did-key-bls12381', 'src', '__tests__');
  const cases = [
    ['a signed credential', path.join(base, 'BbsBlsSignature2020', '__fixtures__', 'verifiableCredential.json')],
    ['a derived credential', path.join(base, 'BbsBlsSignatureProof2020', '__fixtures__', 'derivedCredential.json')],
  ];
  for (const [name, file] of cases) {
    test(`${name} verifies`, { skip: skip || (fs.existsSync(file) ? false : `${file} not found`) }, async () => {
      const { privateKeyBase58, ...key } = read(base, 'BbsBlsSignature2020', '__fixtures__', 'key-0.json');
      assert.ok(privateKeyBase58);
      // The controller document is our own: a DID document listing the key.
      const contexts = {
        'https://w3id.org/security/suites/bls12381-2020/v1': read(suite, 'ldp-bbs2020', 'contexts', 'v1', 'index.json'),
        [key.id]: key,
        [key.controller]: { '@context': 'https://www.w3.org/ns/did/v1', id: key.controller, assertionMethod: [key.id] },
      };
      const document = read(file);
      assert.deepEqual(await addon.ldVerify({ document, contexts }), { verified: true, error: null });
    });
  }
});
