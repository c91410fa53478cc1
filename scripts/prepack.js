'use strict';
// `npm pack` runs this first. The package carries the addon this checkout
// built, so there is nothing to pack until `make build` has made one that loads.
const fs = require('node:fs');
const path = require('node:path');

const addon = path.join(__dirname, '..', 'build', 'quorv.node');
if (!fs.existsSync(addon)) {
  console.error(`quorv: no ${addon} to pack; run \`make build\` first`);
  process.exit(1);
}
try {
  require(addon);
} catch (error) {
  console.error(`quorv: ${addon} does not load, so it is not packed: ${error.message}`);
  process.exit(1);
}
