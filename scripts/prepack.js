'use strict';
// `npm pack` runs this first and scripts/postpack.js after. The package
// carries the addon this checkout built as a copy without its debug
// information, in prebuilt/ (the build keeps its own), so there is nothing
// to pack until `make build` has made one that loads.
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const root = path.join(__dirname, '..');
const addon = path.join(root, 'build', 'quorv.node');
const packed = path.join(root, 'prebuilt', 'quorv.node');

function fail(message) {
  fs.rmSync(path.dirname(packed), { recursive: true, force: true });
  console.error(`quorv: ${message}`);
  process.exit(1);
}

if (!fs.existsSync(addon)) fail(`no ${addon} to pack; run \`make build\` first`);
fs.rmSync(path.dirname(packed), { recursive: true, force: true });
fs.mkdirSync(path.dirname(packed));
// The line tables and the rest of the debug information are more than half the file.
const strip = spawnSync('objcopy', ['--strip-debug', addon, packed], { encoding: 'utf8' });
if (strip.error) fail(`objcopy (binutils) is needed to strip the packed addon: ${strip.error.message}`);
if (strip.status !== 0) fail(`objcopy --strip-debug ${addon} failed: ${strip.stderr.trim()}`);
try {
  require(packed);
} catch (error) {
  fail(`${addon} does not load, so it is not packed: ${error.message}`);
}
