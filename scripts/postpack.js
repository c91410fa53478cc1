'use strict';
// After `npm pack`: the stripped copy scripts/prepack.js made was for the
// tarball only, so that a checkout loads nothing but its own build.
const fs = require('node:fs');
const path = require('node:path');

fs.rmSync(path.join(__dirname, '..', 'prebuilt'), { recursive: true, force: true });
