// The main job from Node: load the addon, expand a credential, sign it with a
// BBS+ linked-data proof, derive a selective disclosure, verify both; then
// sign and verify a JWS of the derived credential, and issue, present and
// verify an SD-JWT of its subject.
// Run: node examples/main_job.mjs [path/to/quorv.node]
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const addonPath = path.resolve(
  process.argv[2] ?? process.env.QUORV_NODE_ADDON ?? path.join(here, '..', 'build', 'quorv.node'),
);
const {
  JsonLd,
  ldSign,
  ldVerify,
  ldDeriveProof,
  compactSignJson,
  compactJsonVerify,
  generateJwk,
  JoseSigningAlgorithm,
  JoseNamedCurve,
  sdJwtIssue,
  sdJwtPresent,
  sdJwtVerify,
} = createRequire(import.meta.url)(addonPath);

const credential = {
  '@context': [
    'https://www.w3.org/2018/credentials/v1',
    'https://w3id.org/citizenship/v1',
    'https://w3id.org/security/bbs/v1',
  ],
  type: ['VerifiableCredential', 'PermanentResidentCard'],
  issuer: 'did:example:issuer',
  issuanceDate: '2019-12-03T12:19:52Z',
  credentialSubject: {
    id: 'did:example:holder',
    type: ['PermanentResident', 'Person'],
    givenName: 'MARA',
    familyName: 'OKONJO',
    birthCountry: 'Portugal',
  },
};

// The issuer's key pair (generated from the seed bytes 0..31) and the
// documents a verifier resolves its verification method with.
const keyPair = {
  id: 'did:example:issuer#key-1',
  controller: 'did:example:issuer',
  privateKeyBase58: '5zEQNA8pTVqmrCMXpCLMtvubkC28vqbuzwYFz5qiHwSJ',
  publicKeyBase58:
    '232mVrmQCGBA12fsHNTWVXwdXWHuR1kVpX31pvdGmusVShYysFjmfCGUxqNyz6kvkrtY6mW5QgQgZbh47UR6qmct3522UZGGNs1j6qpmqSdTzY8GnauugiaVcWfApofUvYhp',
};
const contexts = {
  [keyPair.id]: {
    '@context': 'https://w3id.org/security/v2',
    id: keyPair.id,
    type: 'Bls12381G2Key2020',
    controller: keyPair.controller,
    publicKeyBase58: keyPair.publicKeyBase58,
  },
  [keyPair.controller]: {
    '@context': 'https://www.w3.org/ns/did/v1',
    id: keyPair.controller,
    assertionMethod: [keyPair.id],
  },
};

const jsonld = new JsonLd();
const expanded = await jsonld.expand(credential);
console.log(`expand: ${Object.keys(expanded[0]).length} members in the expanded credential`);

const signed = await ldSign({ document: credential, keyPair, contexts });
console.log(`sign: ${signed.proof.type}, ${signed.proof.proofValue.length} base64 characters`);

const reveal = {
  '@context': credential['@context'],
  type: credential.type,
  credentialSubject: { '@explicit': true, type: credential.credentialSubject.type, givenName: {} },
};
const derived = await ldDeriveProof({ document: signed, revealDocument: reveal, contexts });
console.log(`derive: reveals ${Object.keys(derived.credentialSubject).join(', ')}`);

for (const [name, document] of [
  ['signed', signed],
  ['derived', derived],
]) {
  const { verified, error } = await ldVerify({ document, contexts });
  console.log(`verify ${name}: ${verified}${error ? ` (${error})` : ''}`);
  if (!verified) process.exitCode = 1;
}

// A JWS over the derived credential, and an SD-JWT whose holder reveals one claim.
const jwk = generateJwk(JoseNamedCurve.P256);
const { d: _secret, ...publicJwk } = jwk;
const jws = compactSignJson(JoseSigningAlgorithm.Es256, derived, jwk);
const payload = compactJsonVerify(jws, publicJwk);
console.log(`jws: ${jws.length} characters, verified payload reveals ${Object.keys(payload.credentialSubject).join(', ')}`);

const issuerJwk = generateJwk(JoseNamedCurve.P256);
const { d: _issuerSecret, ...issuerPublicJwk } = issuerJwk;
const issued = sdJwtIssue(credential.credentialSubject, ['givenName', 'familyName', 'birthCountry'], issuerJwk, 'ES256');
const given = issued.disclosures.find((disclosure) => disclosure.claimName === 'givenName');
const { presentation } = sdJwtPresent(issued.sdJwt, [given.encoded]);
const checked = sdJwtVerify(presentation, issuerPublicJwk);
console.log(`sd-jwt: ${checked.verified}, discloses ${Object.keys(checked.claims).join(', ')}`);
if (!checked.verified) process.exitCode = 1;
