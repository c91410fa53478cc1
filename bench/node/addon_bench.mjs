// Calls per second through the Node addon, with 1 and 8 calls in flight, on
// the benchmark documents of data/. Each figure is the median of BENCH_ROUNDS
// windows of BENCH_SECONDS / BENCH_ROUNDS, the 1 and 8 in flight windows
// taken in turn, so that a shared machine's load falls on both alike.
// BENCH_ONLY (a regular expression) picks the rows by "input op".
// A second table times lone calls with every CPU the process may use and,
// where taskset is present, again in a run of its own pinned to two of them
// (BENCH_LONE=1 runs only that table; BENCH_TWO_CPUS=0 skips the pinned run).
// Run: taskset -c 2-7 node bench/node/addon_bench.mjs [quorv.node]
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const addonPath = path.resolve(process.argv[2] ?? process.env.QUORV_NODE_ADDON ?? path.join(here, '../../build/quorv.node'));
const addon = createRequire(import.meta.url)(addonPath);
const seconds = Number(process.env.BENCH_SECONDS ?? 2);
const rounds = Math.max(1, Number(process.env.BENCH_ROUNDS ?? 5));
const only = new RegExp(process.env.BENCH_ONLY ?? '');

const input = (name) => JSON.parse(fs.readFileSync(path.join(here, '../../data', name), 'utf8'));

// The issuer of the tests (key pair from the seed bytes 0..31).
const keyPair = {
  id: 'did:example:issuer#key-1',
  controller: 'did:example:issuer',
  privateKeyBase58: '5zEQNA8pTVqmrCMXpCLMtvubkC28vqbuzwYFz5qiHwSJ',
  publicKeyBase58:
    '232mVrmQCGBA12fsHNTWVXwdXWHuR1kVpX31pvdGmusVShYysFjmfCGUxqNyz6kvkrtY6mW5QgQgZbh47UR6qmct3522UZGGNs1j6qpmqSdTzY8GnauugiaVcWfApofUvYhp',
};
const contexts = {
  [keyPair.id]: {
    '@context': 'https://w3id.org/security/v2',
    id: keyPair.id,
    type: 'Bls12381G2Key2020',
    controller: keyPair.controller,
    publicKeyBase58: keyPair.publicKeyBase58,
  },
  [keyPair.controller]: { '@context': 'https://www.w3.org/ns/did/v1', id: keyPair.controller, assertionMethod: [keyPair.id] },
};

// Runs `call` with `inFlight` calls outstanding for `span` seconds; calls per second.
async function timed(call, inFlight, span) {
  let done = 0;
  const end = performance.now() + span * 1000;
  const lane = async () => {
    while (performance.now() < end) {
      await call();
      ++done;
    }
  };
  const start = performance.now();
  await Promise.all(Array.from({ length: inFlight }, lane));
  return (done * 1000) / (performance.now() - start);
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

// Medians of the 1 and 8 in flight windows, taken in turn.
async function measure(call) {
  for (let i = 0; i < 3; ++i) await call();
  const one = [];
  const eight = [];
  for (let round = 0; round < rounds; ++round) {
    one.push(await timed(call, 1, seconds / rounds));
    eight.push(await timed(call, 8, seconds / rounds));
  }
  return [median(one), median(eight)];
}

// Microseconds per lone call (one in flight) of a few calls, medians.
async function loneCalls() {
  const doc = input('credential.jsonld');
  const jsonld = new addon.JsonLd();
  const calls = {
    'credential expand': () => jsonld.expand(doc),
    'expand {}': () => jsonld.expand({}),
    'credential ldSign': () => addon.ldSign({ document: doc, keyPair, contexts }),
  };
  const out = {};
  for (const [op, call] of Object.entries(calls)) {
    if (!only.test(`lone ${op}`)) continue;
    for (let i = 0; i < 3; ++i) await call();
    const windows = [];
    for (let round = 0; round < rounds; ++round) windows.push(1e6 / (await timed(call, 1, seconds / rounds)));
    out[op] = median(windows);
  }
  return out;
}

// The CPUs of this process's affinity mask, from taskset; null without it.
function affinityCpus() {
  const shown = spawnSync('taskset', ['-cp', String(process.pid)], { encoding: 'utf8' });
  if (shown.status !== 0) return null;
  const list = shown.stdout.trim().split(':').pop().trim();
  const cpus = [];
  for (const part of list.split(',')) {
    const [lo, hi] = part.split('-').map(Number);
    for (let c = lo; c <= (hi ?? lo); ++c) cpus.push(c);
  }
  return cpus;
}

if (process.env.BENCH_LONE === '1') {
  console.log(JSON.stringify(await loneCalls()));
  process.exit(0);
}

const rows = [];
for (const [name, doc] of [
  ['credential', input('credential.jsonld')],
  ['presentation-10', input('presentation-10.jsonld')],
]) {
  const jsonld = new addon.JsonLd();
  const signed = await addon.ldSign({ document: doc, keyPair, contexts });
  const calls = {
    ldSign: () => addon.ldSign({ document: doc, keyPair, contexts }),
    ldVerify: () => addon.ldVerify({ document: signed, contexts }),
    expand: () => jsonld.expand(doc),
    canonize: () => jsonld.canonize(doc),
  };
  // The document's own statements as N-Quads text, canonicalized alone.
  const nquads = await jsonld.toRDF(doc, { format: 'application/n-quads' });
  const fromNQuads = { inputFormat: 'application/n-quads' };
  calls['canonize (N-Quads)'] = () => jsonld.canonize(nquads, fromNQuads);
  // A selective disclosure: of the credential, its subject's type and given
  // name; of the presentation (its embedded credentials are not framed out
  // of it), its type and holder.
  const reveal =
    name === 'credential'
      ? {
          '@context': doc['@context'],
          type: doc.type,
          credentialSubject: { '@explicit': true, type: doc.credentialSubject.type, givenName: {} },
        }
      : { '@context': doc['@context'], type: doc.type, '@explicit': true, holder: {} };
  const derived = await addon.deriveProof(signed, reveal, { contexts });
  calls.deriveProof = () => addon.deriveProof(signed, reveal, { contexts });
  calls['ldVerify (derived)'] = () => addon.ldVerify({ document: derived, contexts });
  for (const [op, call] of Object.entries(calls)) {
    if (!only.test(`${name} ${op}`)) continue;
    const [one, eight] = await measure(call);
    rows.push({ input: name, op, '1 in flight (ops/s)': one.toFixed(1), 'ms per call': (1000 / one).toFixed(3), '8 in flight (ops/s)': eight.toFixed(1), 'x of 1': (eight / one).toFixed(2) });
  }
}
console.log(
  `quorv.node on ${os.cpus().length} cores, engine switch ${process.env.ZORVANEK_JSONLD_V2 ?? '(unset)'}, ` +
    `${seconds} s per figure (median of ${rounds} windows)`,
);
console.table(rows);

// Lone calls with every CPU allowed, and pinned to two of them.
const all = await loneCalls();
let two = null;
const cpus = process.env.BENCH_TWO_CPUS === '0' ? null : affinityCpus();
if (cpus && cpus.length > 2) {
  const pinned = cpus.slice(-2).join(',');
  const run = spawnSync('taskset', ['-c', pinned, process.execPath, fileURLToPath(import.meta.url), addonPath], {
    encoding: 'utf8',
    env: { ...process.env, BENCH_LONE: '1' },
  });
  if (run.status === 0) two = { cpus: pinned, times: JSON.parse(run.stdout.trim().split('\n').pop()) };
  else console.error(`the run on two CPUs failed: ${run.stderr}`);
}
console.log(
  `lone calls, microseconds per call, with the ${cpus ? cpus.length : os.cpus().length} CPUs allowed` +
    (two ? ` and with CPUs ${two.cpus} (taskset)` : ''),
);
console.table(
  Object.entries(all).map(([op, us]) => {
    const row = { op, 'all CPUs (us)': us.toFixed(1) };
    if (two && two.times[op] !== undefined) {
      row['2 CPUs (us)'] = two.times[op].toFixed(1);
      row['x of all'] = (two.times[op] / us).toFixed(2);
    }
    return row;
  }),
);
