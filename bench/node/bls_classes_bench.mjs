// The suite and key-pair classes on the typical credential, one call in
// flight, beside their C++ twins in bench/bbs2020_bench.cpp (the same key,
// frame and nonce): createProof ~ LdSign, verifyProof ~ LdVerifySignature,
// deriveProof ~ LdDerive, KeyPairSigner.sign / KeyPairVerifier.verify of the
// signed statements ~ BbsSign / BbsVerify (their "/0" rows, all threads).
// Compare with: bbs2020_bench --benchmark_filter='/0$' --benchmark_repetitions=5 (its min).
// Run: node bench/node/bls_classes_bench.mjs [quorv.node]
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const addonPath = path.resolve(process.argv[2] ?? process.env.QUORV_NODE_ADDON ?? path.join(here, '../../build/quorv.node'));
const addon = createRequire(import.meta.url)(addonPath);
const seconds = Number(process.env.BENCH_SECONDS ?? 5);

const credential = JSON.parse(fs.readFileSync(path.join(here, '../../data/credential.jsonld'), 'utf8'));
const keyId = 'did:example:issuer7f3a21#key-1';
const controller = 'did:example:issuer7f3a21';

// Calls one after another in `rounds` windows of `seconds` / `rounds`;
// milliseconds per call in the best window (the machine is shared: the best
// window is the one least disturbed, as with --benchmark_repetitions' min).
const rounds = Number(process.env.BENCH_ROUNDS ?? 5);
async function measure(call) {
  for (let i = 0; i < 3; ++i) await call();
  let best = Infinity;
  for (let r = 0; r < rounds; ++r) {
    let done = 0;
    const start = performance.now();
    const end = start + (seconds * 1000) / rounds;
    while (performance.now() < end) {
      await call();
      ++done;
    }
    best = Math.min(best, (performance.now() - start) / done);
  }
  return best;
}

const keyPair = await addon.Bls12381G2KeyPair.generate({ seed: Buffer.alloc(32, 5), id: keyId, controller });
const contexts = {
  [keyId]: {
    '@context': 'https://w3id.org/security/v2',
    id: keyId,
    type: 'Bls12381G2Key2020',
    controller,
    publicKeyBase58: keyPair.publicKey,
  },
  [controller]: { '@context': 'https://www.w3.org/ns/did/v1', id: controller, assertionMethod: [keyId] },
};
const subject = {};
for (const name of ['givenName', 'familyName', 'gender', 'birthCountry', 'birthDate']) subject[name] = {};
const frame = {
  '@context': credential['@context'],
  type: credential.type,
  credentialSubject: { '@explicit': true, type: credential.credentialSubject.type, ...subject },
};
const nonce = Buffer.alloc(50, 3).toString('latin1');

const suite = new addon.BbsBlsSignature2020({
  key: { id: keyId, controller, privateKeyBase58: keyPair.privateKey, publicKeyBase58: keyPair.publicKey },
});
const proofClass = new addon.BbsBlsSignatureProof2020();
const proof = await suite.createProof({ document: credential, contexts });
const signed = { ...suite.ensureSuiteContext(credential), proof };

// The signed statements: the proof without its value under the document's
// context, then the document, each canonized.
const jsonld = new addon.JsonLd(contexts);
const { proofValue, ...bareProof } = proof;
const lines = (text) => text.split('\n').filter((l) => l.length > 0);
const statements = [
  ...lines(await jsonld.canonize({ ...bareProof, '@context': signed['@context'] })),
  ...lines(await jsonld.canonize(suite.ensureSuiteContext(credential))),
].map((s) => Buffer.from(s));
const signer = keyPair.signer();
const verifier = keyPair.verifier();
const signature = await signer.sign({ data: statements });

const calls = {
  'createProof (LdSign/0)': () => suite.createProof({ document: credential, contexts }),
  'verifyProof (LdVerifySignature/0)': () => proofClass.verifyProof({ document: signed, contexts }),
  'deriveProof (LdDerive/0)': () => proofClass.deriveProof({ document: signed, revealDocument: frame, contexts, nonce }),
  'KeyPairSigner.sign (BbsSign/0)': () => signer.sign({ data: statements }),
  'KeyPairVerifier.verify (BbsVerify/0)': () => verifier.verify({ data: statements, signature }),
};
const rows = [];
for (const [op, call] of Object.entries(calls)) rows.push({ op, 'ms per call': (await measure(call)).toFixed(3) });
console.log(`quorv.node on ${os.cpus().length} cores, ${statements.length} statements, best of ${rounds} windows in ${seconds} s per figure`);
console.table(rows);
