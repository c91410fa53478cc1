// The RDF canonicalization suite through JsonLd.canonize with N-Quads input:
// the same canonical text as the suite's (the core passes every entry).
// The map entries check issued identifiers, which the addon does not answer:
// rdfc-conformance runs them on the core.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { addon, sharedPath } from './support.mjs';

const { file: suite, skip } = sharedPath('testsuites', 'rdf-canon');
const manifestFile = path.join(suite, 'manifest.jsonld');

test('every evaluation entry of the RDF canonicalization suite', { skip }, async () => {
  const { entries } = JSON.parse(fs.readFileSync(manifestFile, 'utf8'));
  const j = new addon.JsonLd();
  const read = (file) => fs.readFileSync(path.join(suite, file), 'utf8');
  const differ = [];
  let ran = 0;
  for (const entry of entries) {
    if (entry.type !== 'rdfc:RDFC10EvalTest' && entry.type !== 'rdfc:RDFC10NegativeEvalTest') continue;
    const options = { inputFormat: 'application/n-quads' };
    if (entry.hashAlgorithm) options.messageDigestAlgorithm = entry.hashAlgorithm;
    const outcome = await j.canonize(read(entry.action), options).then(
      (text) => ({ text }),
      (error) => ({ error }),
    );
    ++ran;
    if (entry.type === 'rdfc:RDFC10NegativeEvalTest') {
      if (!outcome.error?.message.startsWith('canonize failed: ') || !/Maximum deep iterations exceeded/.test(outcome.error.message))
        differ.push(`${entry.id}: ${outcome.error ? outcome.error.message : 'canonicalized'}`);
    } else if (outcome.text !== read(entry.result)) {
      differ.push(`${entry.id}: ${outcome.error ? outcome.error.message : 'output differs'}`);
    }
  }
  assert.deepEqual(differ, []);
  assert.equal(ran, entries.filter((e) => e.type !== 'rdfc:RDFC10MapTest').length);
});
