// Time per call of the synchronous members on the calling thread, with the
// same inputs as the C++ benchmarks of the core operations (jose_bench,
// bbs_ietf_bench, bbs_2023_bench), so the door's own cost shows.
// Run: node bench/node/sync_bench.mjs [quorv.node]
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const addonPath = path.resolve(process.argv[2] ?? process.env.QUORV_NODE_ADDON ?? path.join(here, '../../build/quorv.node'));
const addon = createRequire(import.meta.url)(addonPath);
const seconds = Number(process.env.BENCH_SECONDS ?? 2);
const input = (name) => JSON.parse(fs.readFileSync(path.join(here, '../../data', name), 'utf8'));

// Microseconds per call of `call`: the best of five rounds of `seconds` / 5
// each after a warm-up, so that a busy machine disturbs the figure less.
function measure(call) {
  for (let i = 0; i < 5; ++i) call();
  let best = Infinity;
  for (let round = 0; round < 5; ++round) {
    let done = 0;
    const start = performance.now();
    const end = start + (seconds * 1000) / 5;
    while (performance.now() < end) {
      call();
      ++done;
    }
    best = Math.min(best, ((performance.now() - start) * 1000) / done);
  }
  return best;
}

const { JoseSigningAlgorithm: Alg, JoseNamedCurve: Curve } = addon;
const payload = input('payload-1k.json');
const rows = [];
for (const [name, alg, curve] of [['ES256', Alg.Es256, Curve.P256], ['EdDSA', Alg.Eddsa, Curve.Ed25519]]) {
  const jwk = addon.generateJwk(curve);
  const { d, ...pub } = jwk;
  const jws = addon.compactSignJson(alg, payload, jwk);
  rows.push([`compactSignJson ${name} payload-1k`, measure(() => addon.compactSignJson(alg, payload, jwk))]);
  rows.push([`compactJsonVerify ${name} payload-1k`, measure(() => addon.compactJsonVerify(jws, pub))]);
}

const keys = addon.bbsIetfKeygen(Buffer.alloc(32, 1));
const sk = Buffer.from(keys.secretKey, 'hex');
const pk = Buffer.from(keys.publicKey, 'hex');
const messages = Array.from({ length: 10 }, (_, i) => `message ${i}`);
const signature = addon.bbsIetfSign(sk, pk, null, messages);
rows.push(['bbsIetfSign 10 messages', measure(() => addon.bbsIetfSign(sk, pk, null, messages))]);
rows.push(['bbsIetfVerify 10 messages', measure(() => addon.bbsIetfVerify(pk, signature, null, messages))]);

const credential = input('credential.jsonld');
const secretKey = '66d36e118832af4c5e28b2dfe1b9577857e57b042a33e06bdea37b811ed09ee0';
const publicKey =
  'a4ef1afa3da575496f122b9b78b8c24761531a8a093206ae7c45b80759c168ba4f7a260f9c3367b6c019b4677841104b10665edbe70ba3ebe7d9cfbffbf71eb016f70abfbb163317f372697dc63efd21fc55764f63926a8f02eaea325a2a888f';
const signOptions = { document: credential, secretKey, publicKey, mandatoryPointers: ['/issuer'], created: '2024-01-01T00:00:00Z' };
const signed = addon.bbs2023Sign(signOptions);
const deriveOptions = { document: signed, selectivePointers: ['/credentialSubject/givenName', '/credentialSubject/familyName'] };
const derived = addon.bbs2023Derive(deriveOptions);
rows.push(['bbs2023Sign credential', measure(() => addon.bbs2023Sign(signOptions))]);
rows.push(['bbs2023Derive credential', measure(() => addon.bbs2023Derive(deriveOptions))]);
rows.push(['bbs2023Verify base', measure(() => addon.bbs2023Verify(signed, publicKey))]);
rows.push(['bbs2023Verify derived', measure(() => addon.bbs2023Verify(derived, publicKey))]);

const width = Math.max(...rows.map(([n]) => n.length));
for (const [name, us] of rows) console.log(`${name.padEnd(width)}  ${us.toFixed(1).padStart(10)} us/call`);
