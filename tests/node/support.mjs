// Shared by the addon's tests: the addon, the repository's documents, the
// folders of published vectors and suites, an issuer.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));

export const addonPath =
  process.env.QUORV_NODE_ADDON ?? path.resolve(here, '../../build/quorv.node');
export const addon = createRequire(import.meta.url)(addonPath);

// A document of the repository's own, under data/.
export const dataFile = (name) => path.resolve(here, '../../data', name);
export const readData = (name) => JSON.parse(fs.readFileSync(dataFile(name), 'utf8'));

// The typical credential: twelve subject properties, 17 statements.
export const credential = readData('credential.jsonld');

// Published vectors and suites, which the repository does not hold.
export const sharedDir = process.env.QUORV_SHARED_DIR ?? path.resolve(here, '../../../shared');

// A file or folder under the shared folder, and the skip that names it when
// it is absent (false when present).
export function sharedPath(...parts) {
  const file = path.join(sharedDir, ...parts);
  return { file, skip: fs.existsSync(file) ? false : `${file} not found` };
}

// The parsed JSON file under the shared folder, or null when it is absent.
export function readShared(...parts) {
  const { file, skip } = sharedPath(...parts);
  return skip ? null : JSON.parse(fs.readFileSync(file, 'utf8'));
}

// An issuer of our own: its key pair was generated from the seed bytes 0..31.
export const issuer = {
  keyId: 'did:example:issuer#key-1',
  controller: 'did:example:issuer',
  publicKeyBase58:
    '232mVrmQCGBA12fsHNTWVXwdXWHuR1kVpX31pvdGmusVShYysFjmfCGUxqNyz6kvkrtY6mW5QgQgZbh47UR6qmct3522UZGGNs1j6qpmqSdTzY8GnauugiaVcWfApofUvYhp',
  privateKeyBase58: '5zEQNA8pTVqmrCMXpCLMtvubkC28vqbuzwYFz5qiHwSJ',
};

const B58 = '123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz';
export function base58Decode(text) {
  let n = 0n;
  for (const c of text) n = n * 58n + BigInt(B58.indexOf(c));
  const bytes = [];
  while (n > 0n) {
    bytes.unshift(Number(n & 255n));
    n >>= 8n;
  }
  for (const c of text) {
    if (c !== '1') break;
    bytes.unshift(0);
  }
  return Buffer.from(bytes);
}

export function keyPair() {
  return {
    id: issuer.keyId,
    controller: issuer.controller,
    privateKeyBase58: issuer.privateKeyBase58,
    publicKeyBase58: issuer.publicKeyBase58,
  };
}

// The key and controller documents a verifier needs, as caller contexts.
export function issuerContexts() {
  return {
    [issuer.keyId]: {
      '@context': 'https://w3id.org/security/v2',
      id: issuer.keyId,
      type: 'Bls12381G2Key2020',
      controller: issuer.controller,
      publicKeyBase58: issuer.publicKeyBase58,
    },
    [issuer.controller]: {
      '@context': 'https://www.w3.org/ns/did/v1',
      id: issuer.controller,
      assertionMethod: [issuer.keyId],
    },
  };
}

// A reveal frame for the credential that discloses only the given name.
export function givenNameFrame(doc) {
  return {
    '@context': doc['@context'],
    type: doc.type,
    credentialSubject: {
      '@explicit': true,
      type: doc.credentialSubject.type,
      givenName: {},
    },
  };
}

// The call throws synchronously (no Promise) with this code and message.
export function throwsNow(call, code, message) {
  let returned;
  assert.throws(
    () => {
      returned = call();
    },
    (error) => {
      assert.equal(error.code, code);
      if (message instanceof RegExp) assert.match(error.message, message);
      else if (message !== undefined) assert.equal(error.message, message);
      return true;
    },
  );
  assert.equal(returned, undefined);
}

// The Promise rejects with "GenericFailure" and this message.
export async function rejectsWith(promise, message) {
  assert.ok(promise instanceof Promise);
  await assert.rejects(promise, (error) => {
    assert.ok(error instanceof Error);
    assert.equal(error.code, 'GenericFailure');
    if (message instanceof RegExp) assert.match(error.message, message);
    else assert.equal(error.message, message);
    return true;
  });
}

export function withEngine(value, body) {
  const before = process.env.ZORVANEK_JSONLD_V2;
  process.env.ZORVANEK_JSONLD_V2 = value;
  const restore = () => {
    if (before === undefined) delete process.env.ZORVANEK_JSONLD_V2;
    else process.env.ZORVANEK_JSONLD_V2 = before;
  };
  return Promise.resolve()
    .then(body)
    .finally(restore);
}
