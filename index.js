'use strict';
// The package's entry. A checkout loads build/quorv.node, where `make build`
// writes it (`npm install` of the checkout links it); a packed package loads
// the copy without debug information that `npm pack` put in prebuilt/. The
// paths depend on nothing but this folder.
const fs = require('node:fs');
const path = require('node:path');

const built = path.join(__dirname, 'build', 'quorv.node');
const packed = path.join(__dirname, 'prebuilt', 'quorv.node');
const checkout = fs.existsSync(path.join(__dirname, 'Makefile'));
const addon = checkout ? built : packed;
if (!fs.existsSync(addon)) {
  const error = new Error(
    checkout
      ? `quorv: the addon is not built (no ${built}); run \`make build\` in ${__dirname}`
      : `quorv: the package in ${__dirname} was packed without its addon (no ${packed}); ` +
          'build the addon in the source repository with `make build`, then pack the package there again with `npm pack`',
  );
  error.code = 'MODULE_NOT_FOUND';
  throw error;
}
module.exports = require(addon);
