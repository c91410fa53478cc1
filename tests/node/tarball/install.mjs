// The package as Node users install it from its tarball: `npm pack` of this
// checkout, then `npm install` of the tarball into a fresh project with its own
// HOME and npm cache and no network. The package has no dependencies, so
// nothing is fetched; the project then requires, imports and type-checks it.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../../..');
const tsc = path.join(root, 'node_modules', 'typescript', 'bin', 'tsc');

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'quorv-tarball-'));
after(() => fs.rmSync(scratch, { recursive: true, force: true }));

// npm with a HOME and cache of its own, offline, and none of the caller's npm settings.
const npmEnv = Object.fromEntries(Object.entries(process.env).filter(([k]) => !/^npm_/i.test(k)));
Object.assign(npmEnv, {
  HOME: path.join(scratch, 'home'),
  npm_config_cache: path.join(scratch, 'cache'),
  npm_config_offline: 'true',
  npm_config_audit: 'false',
  npm_config_fund: 'false',
  npm_config_update_notifier: 'false',
});
fs.mkdirSync(npmEnv.HOME);
const npm = (cwd, ...args) => spawnSync('npm', args, { cwd, env: npmEnv, encoding: 'utf8' });
const node = (cwd, ...args) => spawnSync(process.execPath, args, { cwd, env: npmEnv, encoding: 'utf8' });
const ok = (run) => assert.equal(run.status, 0, `${run.stdout}\n${run.stderr}`);
const digest = (file) => crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex');

// The section names of an ELF64 little-endian file.
function sectionNames(file) {
  const b = fs.readFileSync(file);
  const headers = Number(b.readBigUInt64LE(0x28));
  const size = b.readUInt16LE(0x3a);
  const header = (i) => headers + i * size;
  const names = Number(b.readBigUInt64LE(header(b.readUInt16LE(0x3e)) + 0x18));
  return Array.from({ length: b.readUInt16LE(0x3c) }, (_, i) => {
    const start = names + b.readUInt32LE(header(i));
    return b.toString('latin1', start, b.indexOf(0, start));
  });
}

const builtAddon = path.join(root, 'build', 'quorv.node');

describe('the packed package', () => {
  const packed = path.join(scratch, 'packed');
  const project = path.join(scratch, 'project');
  let tarball;
  let builtBefore;
  before(() => {
    fs.mkdirSync(packed);
    builtBefore = digest(builtAddon);
    ok(npm(root, 'pack', '--pack-destination', packed));
    const made = fs.readdirSync(packed).filter((f) => f.endsWith('.tgz'));
    assert.equal(made.length, 1, made.join());
    tarball = path.join(packed, made[0]);

    fs.mkdirSync(project);
    fs.writeFileSync(path.join(project, 'package.json'), '{ "private": true }\n');
    ok(npm(project, 'install', tarball));
  });

  test('holds the addon and the entry files, and no tests, benchmarks or sources', () => {
    const listed = spawnSync('tar', ['-tzf', tarball], { encoding: 'utf8' });
    ok(listed);
    assert.deepEqual(listed.stdout.trim().split('\n').sort(), [
      'package/README.md',
      'package/index.d.ts',
      'package/index.js',
      'package/index.mjs',
      'package/package.json',
      'package/prebuilt/quorv.node',
    ]);
  });

  test("its addon is the build's without the debug information, which the build keeps", () => {
    const installed = sectionNames(path.join(project, 'node_modules', 'quorv', 'prebuilt', 'quorv.node'));
    const built = sectionNames(builtAddon);
    assert.deepEqual(installed.filter((name) => name.startsWith('.debug')), []);
    assert.deepEqual(installed, built.filter((name) => !name.startsWith('.debug')));
    // Packing wrote a copy: the build is as it was, and the checkout holds no copy.
    assert.equal(digest(builtAddon), builtBefore);
    assert.equal(fs.existsSync(path.join(root, 'prebuilt')), false);
  });

  test('installs nothing but itself', () => {
    const installed = fs.readdirSync(path.join(project, 'node_modules')).filter((f) => !f.startsWith('.'));
    assert.deepEqual(installed, ['quorv']);
  });

  test('require loads the installed addon, which signs and verifies', () => {
    const run = node(
      project,
      '-e',
      `const q = require('quorv');
       const hex = (t) => Buffer.from(t, 'hex');
       const { secretKey, publicKey } = q.bbsIetfKeygen(new Uint8Array(32), null);
       const signature = q.bbsIetfSign(hex(secretKey), hex(publicKey), null, ['a', 'b'], null);
       console.log(JSON.stringify([require.resolve('quorv'),
         q.bbsIetfVerify(hex(publicKey), signature, null, ['a', 'b'], null),
         q.bbsIetfVerify(hex(publicKey), signature, null, ['a', 'c'], null)]));`,
    );
    ok(run);
    assert.deepEqual(JSON.parse(run.stdout), [path.join(fs.realpathSync(project), 'node_modules', 'quorv', 'index.js'), true, false]);
  });

  test('import gives the members by name, which expand a document', () => {
    const run = node(
      project,
      '--input-type=module',
      '-e',
      `import quorv, { JsonLd } from 'quorv';
       const expanded = await new JsonLd().expand({ '@context': { name: 'http://schema.org/name' }, name: 'Ada' });
       console.log(JSON.stringify([quorv.JsonLd === JsonLd, expanded]));`,
    );
    ok(run);
    assert.deepEqual(JSON.parse(run.stdout), [true, [{ 'http://schema.org/name': [{ '@value': 'Ada' }] }]]);
  });

  test('the declarations type-check under tsc --strict with no Node declarations', () => {
    for (const file of ['tsconfig.json', 'usage.mts', 'usage.cts']) fs.copyFileSync(path.join(here, file), path.join(project, file));
    ok(node(project, tsc, '-p', project));
  });
});

describe('a checkout whose addon is not built', () => {
  const copy = path.join(scratch, 'unbuilt');
  before(() => {
    fs.mkdirSync(path.join(copy, 'scripts'), { recursive: true });
    for (const file of ['package.json', 'index.js', 'index.mjs', 'index.d.ts', 'Makefile', 'scripts/prepack.js', 'scripts/postpack.js'])
      fs.copyFileSync(path.join(root, file), path.join(copy, file));
  });

  test('npm pack refuses it', () => {
    const run = npm(copy, 'pack', '--pack-destination', scratch);
    assert.notEqual(run.status, 0);
    assert.match(run.stderr, /quorv: no .*build\/quorv\.node to pack; run `make build` first/);
    assert.deepEqual(fs.readdirSync(scratch).filter((f) => f.endsWith('.tgz')), []);
  });

  // Packed without its scripts, the package holds no addon: installed, it says so and how to get one.
  test('packed anyway, the installed package says it was packed without its addon', () => {
    const destination = path.join(scratch, 'addonless');
    const project = path.join(scratch, 'addonless-project');
    fs.mkdirSync(destination);
    fs.mkdirSync(project);
    ok(npm(copy, 'pack', '--ignore-scripts', '--pack-destination', destination));
    fs.writeFileSync(path.join(project, 'package.json'), '{ "private": true }\n');
    ok(npm(project, 'install', path.join(destination, fs.readdirSync(destination)[0])));
    const run = node(project, '-e', "try { require('quorv') } catch (e) { console.log(e.code, e.message) }");
    ok(run);
    const installed = path.join(fs.realpathSync(project), 'node_modules', 'quorv');
    assert.equal(run.stdout.trim(), `MODULE_NOT_FOUND quorv: the package in ${installed} was packed without its addon ` +
      `(no ${path.join(installed, 'prebuilt', 'quorv.node')}); build the addon in the source repository with \`make build\`, ` +
      'then pack the package there again with `npm pack`');
  });
});
