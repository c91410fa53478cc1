// Every call the conformance runner makes on the core, made again through
// JsonLd: the same result, or the same cause behind the member's prefix.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';

import { addon, sharedPath } from './support.mjs';

const runner = process.env.QUORV_JSONLD_CONFORMANCE;
const api = sharedPath('testsuites', 'json-ld-api');
const framing = sharedPath('testsuites', 'json-ld-framing');
const skip = runner ? false : 'QUORV_JSONLD_CONFORMANCE not set';

// The suite's folder named when it is absent, else its manifest file.
const absent = ({ file: suite, skip: noSuite }, manifest) => {
  const file = path.join(suite, `${manifest}-manifest.jsonld`);
  return noSuite || (fs.existsSync(file) ? false : `${file} not found`);
};

const runs = [
  [api, 'expand', [1, 2]],
  [api, 'compact', [1, 2]],
  [api, 'flatten', [1, 2]],
  [api, 'toRdf', [1, 2]],
  [api, 'fromRdf', [1]],
  [framing, 'frame', [1, 2]],
];

// The documents the runner's loader held: every JSON file under the folders.
function suiteDocuments({ suite, baseIri, folders }) {
  const out = {};
  const walk = (dir) => {
    for (const item of fs.readdirSync(dir, { withFileTypes: true })) {
      const file = path.join(dir, item.name);
      if (item.isDirectory()) walk(file);
      else if (/\.(jsonld|json)$/.test(item.name)) {
        try {
          out[baseIri + path.relative(suite, file).split(path.sep).join('/')] = JSON.parse(fs.readFileSync(file, 'utf8'));
        } catch {
          // not JSON: the runner skips it too
        }
      }
    }
  };
  for (const folder of folders) if (fs.existsSync(path.join(suite, folder))) walk(path.join(suite, folder));
  return out;
}

// 'same', 'bigint' (differs only where a BigInt came back for an integer
// JSON.parse could not carry) or 'differs'.
function compare(got, want) {
  if (typeof got === 'bigint') return typeof want === 'number' && Number(got) === want ? 'bigint' : 'differs';
  if (got === null || want === null || typeof got !== 'object' || typeof want !== 'object')
    return Object.is(got, want) || got === want ? 'same' : 'differs';
  if (Array.isArray(got) !== Array.isArray(want)) return 'differs';
  const gk = Object.keys(got);
  const wk = Object.keys(want);
  if (gk.length !== wk.length) return 'differs';
  let outcome = 'same';
  for (const k of gk) {
    if (!(k in want)) return 'differs';
    const c = compare(got[k], want[k]);
    if (c === 'differs') return c;
    if (c === 'bigint') outcome = c;
  }
  return outcome;
}

// N-Quads compared as sets of statements, escapes read (the second engine's
// text keeps repeated statements and writes some characters unescaped).
const ESCAPES = { t: '\t', b: '\b', n: '\n', r: '\r', f: '\f', '"': '"', "'": "'", '\\': '\\' };
const unescape = (line) =>
  line.replace(/\\(u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8}|.)/g, (_, e) =>
    e.length > 1 ? String.fromCodePoint(parseInt(e.slice(1), 16)) : (ESCAPES[e] ?? `\\${e}`),
  );
const statements = (text) => [...new Set(text.split('\n').filter((l) => l.length > 0).map(unescape))].sort();

// Entries whose input holds a number JavaScript cannot carry as written: it
// reaches the core as another JSON number than the runner read from the file.
const uncarriable = {
  'compact 1': { '#tep06': '"@version": 1.0 arrives as the integer 1' },
};

async function replay(j, engine, { op, args }) {
  const [input] = args;
  switch (op) {
    case 'expand':
      return j.expand(input, args[1]);
    case 'compact':
      return j.compact(input, args[1], args[2]);
    case 'flatten':
      return j.flatten(input, args[1], args[2]);
    case 'frame':
      return j.frame(input, args[1], args[2]);
    case 'fromRdf':
      return j.fromRDF(input, args[1]);
    case 'toRdf':
      return j.toRDF(input, { ...args[1], format: 'application/n-quads' });
    default:
      throw new Error(`no replay for ${op}`);
  }
}

const prefixes = {
  1: { expand: 'expand failed: ', compact: 'compact failed: ', flatten: 'flatten failed: ', frame: 'frame failed: ', toRdf: 'toRDF failed: ', fromRdf: 'fromRDF failed: ' },
  2: { expand: 'expand (v2) failed: ', compact: 'compact (v2) failed: ', flatten: 'flatten (v2) failed: ', frame: 'frame (native) failed: ', toRdf: 'toRDF (v2) failed: ' },
};

describe('conformance entries through JsonLd', { skip }, () => {
  for (const [folder, manifest, engines] of runs) {
    const suite = folder.file;
    for (const engine of engines) {
      test(`${manifest} on engine ${engine}`, { skip: absent(folder, manifest) }, async () => {
        const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'quorv-conf-')), 'results.jsonl');
        const run = spawnSync(runner, ['--suite', suite, '--manifest', `${manifest}-manifest.jsonld`, '--engine', String(engine), '--write-results', file], { encoding: 'utf8', maxBuffer: 1 << 28 });
        assert.ok(run.status === 0 || run.status === 1, run.stderr);
        const [head, ...calls] = fs.readFileSync(file, 'utf8').trim().split('\n').map((l) => JSON.parse(l));
        fs.rmSync(path.dirname(file), { recursive: true });
        const before = process.env.ZORVANEK_JSONLD_V2;
        process.env.ZORVANEK_JSONLD_V2 = engine === 2 ? '1' : '0';
        try {
          const j = new addon.JsonLd({ contexts: suiteDocuments(head) });
          const differ = [];
          const uncarried = [];
          const listed = uncarriable[`${manifest} ${engine}`] ?? {};
          const listedSeen = new Set();
          for (const call of calls) {
            let got;
            let failure;
            try {
              got = await replay(j, engine, call);
            } catch (error) {
              failure = error;
            }
            if ('error' in call) {
              const want = prefixes[engine][call.op] + call.error;
              if (failure?.message !== want && call.id in listed) {
                listedSeen.add(call.id);
                continue;
              }
              if (!failure || failure.code !== 'GenericFailure' || failure.message !== want)
                differ.push(`${call.id} ${call.op}: expected the rejection "${want}", got ${failure ? failure.message : JSON.stringify(got)}`);
              continue;
            }
            if (failure) {
              differ.push(`${call.id} ${call.op}: ${failure.message}`);
              continue;
            }
            const outcome =
              call.op === 'toRdf'
                ? compare(statements(got), statements(call.result))
                : compare(got, call.result);
            if (outcome === 'bigint') uncarried.push(call.id);
            else if (outcome === 'differs') differ.push(`${call.id} ${call.op}: got ${JSON.stringify(got, (k, v) => (typeof v === 'bigint' ? `${v}n` : v))}, the core gave ${JSON.stringify(call.result)}`);
          }
          if (uncarried.length) console.log(`${manifest}, engine ${engine}: integers JavaScript numbers cannot carry, returned as BigInt: ${uncarried.join(', ')}`);
          assert.deepEqual(differ, []);
          assert.deepEqual([...listedSeen].sort(), Object.keys(listed).sort(), 'a listed entry no longer differs');
          assert.ok(calls.length > 0);
        } finally {
          if (before === undefined) delete process.env.ZORVANEK_JSONLD_V2;
          else process.env.ZORVANEK_JSONLD_V2 = before;
        }
      });
    }
  }
});
