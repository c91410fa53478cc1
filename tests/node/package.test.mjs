// The package as Node users install it: npm links the checkout into a fresh
// project, which then requires and imports it by name.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';

import { addonPath } from './support.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const npm = spawnSync('npm', ['--version'], { encoding: 'utf8' });
// The loader finds the build of this checkout; another build under test (the sanitizer's) is not what it loads.
const skip =
  path.resolve(addonPath) !== path.join(root, 'build', 'quorv.node')
    ? `the package loads ${path.join(root, 'build', 'quorv.node')}, not the addon under test`
    : npm.status !== 0
      ? 'npm not found'
      : false;

const run = (cwd, ...args) => spawnSync(process.execPath, args, { cwd, encoding: 'utf8' });

describe('the package', { skip }, () => {
  let project;
  before(() => {
    project = fs.mkdtempSync(path.join(os.tmpdir(), 'quorv-package-'));
    fs.writeFileSync(path.join(project, 'package.json'), '{ "private": true }\n');
    const install = spawnSync('npm', ['install', '--offline', '--ignore-scripts', '--no-audit', '--no-fund', root], {
      cwd: project,
      encoding: 'utf8',
    });
    assert.equal(install.status, 0, install.stderr);
  });
  after(() => fs.rmSync(project, { recursive: true, force: true }));

  test('require and import give the addon by name', () => {
    const required = run(project, '-e', "const q = require('quorv'); console.log(Object.keys(q).join(','))");
    assert.equal(required.status, 0, required.stderr);
    const names = required.stdout.trim().split(',');
    assert.deepEqual(names, Object.keys(createRequire(import.meta.url)(addonPath)));

    const imported = run(
      project,
      '--input-type=module',
      '-e',
      "import q, * as named from 'quorv'; import { JsonLd } from 'quorv';" +
        "console.log(JSON.stringify([Object.keys(named).filter((k) => k !== 'default').sort(), q.JsonLd === JsonLd]))",
    );
    assert.equal(imported.status, 0, imported.stderr);
    assert.deepEqual(JSON.parse(imported.stdout), [[...names].sort(), true]);
  });
});

test('the declarations name every export, and nothing else', () => {
  const declarations = fs.readFileSync(path.join(root, 'index.d.ts'), 'utf8');
  const declared = [...declarations.matchAll(/^export declare (?:function|class|const) (\w+)/gm)].map((m) => m[1]);
  assert.deepEqual(declared.sort(), Object.keys(createRequire(import.meta.url)(addonPath)).sort());
});

test('the loader of a checkout names the missing build', () => {
  // A copy of the checkout without its build.
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'quorv-unbuilt-'));
  try {
    for (const file of ['package.json', 'index.js', 'index.mjs', 'Makefile']) fs.copyFileSync(path.join(root, file), path.join(copy, file));
    const loaded = run(copy, '-e', "try { require('./') } catch (e) { console.log(e.code, e.message) }");
    assert.match(loaded.stdout, /^MODULE_NOT_FOUND quorv: the addon is not built \(no .*build\/quorv\.node\); run `make build`/);
  } finally {
    fs.rmSync(copy, { recursive: true, force: true });
  }
});
