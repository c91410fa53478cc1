'use strict';
// The package's entry: the addon that `make build` writes into build/ of this
// checkout. The path depends on nothing but this folder.
const fs = require('node:fs');
const path = require('node:path');

const addon = path.join(__dirname, 'build', 'quorv.node');
if (!fs.existsSync(addon)) {
  const error = new Error(`quorv: the addon is not built (no ${addon}); run \`make build\` in ${__dirname}`);
  error.code = 'MODULE_NOT_FOUND';
  throw error;
}
module.exports = require(addon);
