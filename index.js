'use strict';
// The package's entry: build/quorv.node next to this file, where `make build`
// writes it in a checkout and where the packed package carries it. The path
// depends on nothing but this folder.
const fs = require('node:fs');
const path = require('node:path');

const addon = path.join(__dirname, 'build', 'quorv.node');
if (!fs.existsSync(addon)) {
  const error = new Error(`quorv: the addon is not built (no ${addon}); run \`make build\` in ${__dirname}`);
  error.code = 'MODULE_NOT_FOUND';
  throw error;
}
module.exports = require(addon);
