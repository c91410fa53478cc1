// Every member of the package used as its declarations say; `tsc --noEmit
// --strict` checks it. Lines marked @ts-expect-error must be refused.
import quorv, {
  BbsBlsHolderBoundSignature2022,
  BbsBlsHolderBoundSignatureProof2022,
  BbsBlsSignature2020,
  BbsBlsSignatureProof2020,
  Bls12381G2KeyPair,
  BoundBls12381G2KeyPair,
  JoseContentEncryption,
  JoseKeyEncryption,
  JoseNamedCurve,
  JoseSigningAlgorithm,
  JsonLd,
  KeyPairSigner,
  KeyPairVerifier,
  bbs2023BlindSign,
  bbs2023Derive,
  bbs2023HolderCommit,
  bbs2023Sign,
  bbs2023Verify,
  bbsIetfKeygen,
  bbsIetfProofGen,
  bbsIetfProofVerify,
  bbsIetfSign,
  bbsIetfVerify,
  compactJsonVerify,
  compactSignJson,
  createCommitment,
  decryptJson,
  deriveProof,
  deriveProofHolderBound,
  flattenedSignJson,
  generalEncryptJson,
  generalSignJson,
  generateJwk,
  generateKeyPair,
  joseDecrypt,
  joseEncrypt,
  jsonVerify,
  ldDeriveProof,
  ldSign,
  ldVerify,
  sdJwtIssue,
  sdJwtPresent,
  sdJwtVerify,
  unblindSignature,
  verifyCommitment,
} from 'quorv';
import type { Contexts, JsonObject, JsonOutput, JsonValue, KeyPairOptions, VerificationResult } from 'quorv';

const document = { '@context': 'https://www.w3.org/2018/credentials/v1', type: ['VerifiableCredential'], n: undefined };
const contexts: Contexts = { 'did:example:a#key': { id: 'did:example:a#key' } };
const keyPair: KeyPairOptions = { id: 'did:example:a#key', privateKeyBase58: 'x', publicKeyBase58: 'y' };

export async function jsonLd(): Promise<void> {
  const j = new JsonLd({ contexts });
  const expanded: JsonValue[] = await j.expand(document, { base: 'https://example.com/' });
  const compacted: JsonObject = await j.compact(expanded, { '@vocab': 'https://example.com/' });
  const flattened: JsonValue = await j.flatten(document);
  const framed: JsonObject = await j.frame(document, { '@context': document['@context'] }, { embed: '@always' });
  const rdf = await j.toRDF(document, { format: 'application/n-quads' });
  const nquads: string = typeof rdf === 'string' ? rdf : rdf.map((q) => q.subject.value).join();
  const canonical: string = await j.canonize(nquads, { inputFormat: 'application/n-quads', algorithm: 'RDFC-1.0' });
  const back: JsonOutput[] = j.fromRDF(canonical, { useNativeTypes: true });
  // @ts-expect-error what fromRDF reads may hold BigInts, which no member takes
  await j.expand(back);
  // @ts-expect-error fromRDF is synchronous
  await j.fromRDF(canonical).then(() => 0);
  // @ts-expect-error compact needs a context
  await j.compact(document);
  // @ts-expect-error a function has no JSON form
  await j.expand({ f: () => 1 });
  await j.toRDF(document, null);
  // @ts-expect-error options are a record
  await j.toRDF(document, 'x');
  // @ts-expect-error options are a record
  await j.canonize(document, 42);
  void [compacted, flattened, framed, back];
}

export async function signatures(): Promise<void> {
  const signed: JsonObject = await ldSign({ document, keyPair, contexts });
  const { verified, error }: VerificationResult = await ldVerify({ document: signed, contexts });
  const reveal = { '@context': document['@context'], '@explicit': true };
  const derived: JsonObject = await deriveProof(signed, reveal, { contexts, nonce: 'bm9uY2U=' });
  await ldDeriveProof({ document: signed, revealDocument: reveal });
  // @ts-expect-error ldSign needs a key pair
  await ldSign({ document });
  // @ts-expect-error deriveProof needs its options
  await deriveProof(signed, reveal);
  // @ts-expect-error deriveProof needs its options
  await deriveProof(signed, reveal, null);
  const key = new Uint8Array(96);
  const c = await createCommitment(key, [new Uint8Array(1)], [0], new Uint8Array(50), 20);
  const b = (text: string) => Buffer.from(text, 'base64');
  const ok: boolean = await verifyCommitment(key, b(c.commitment), b(c.proofOfHiddenMessages), b(c.challengeHash), [0], new Uint8Array(50), 20);
  const signature: Buffer = await unblindSignature(new Uint8Array(112), b(c.blindingFactor));
  await deriveProofHolderBound(signed, reveal, { blindingFactor: c.blindingFactor, blindedMessages: ['bQ=='], contexts });
  void [verified, error satisfies string | null, derived, ok, signature];
}

export async function classes(): Promise<void> {
  const suite = new BbsBlsSignature2020({ key: { ...keyPair, controller: 'did:example:a' }, date: '2024-01-01T00:00:00Z' });
  const proof: JsonObject = await suite.createProof({ document, contexts });
  const withContext: JsonObject = suite.ensureSuiteContext(document);
  const proofWithValue: JsonObject = await suite.sign({ document, proof, verifyData: [new Uint8Array(1)] });
  const same: boolean = await suite.verifySignature({ document, proof: proofWithValue, verifyData: [new Uint8Array(1)] });
  const result: VerificationResult = await suite.verifyProof({ document: { ...withContext, proof } });
  class Mine extends BbsBlsSignature2020 {}
  const mine: Mine = await Mine.generate({});
  suite.type = 'sec:BbsBlsSignature2020';

  const holder = new BbsBlsSignatureProof2020();
  const [plain, prefixed, iri]: [string, string, string] = holder.proofType;
  await holder.deriveProof({ document, revealDocument: {}, nonce: 'n', contexts });
  await holder.verifyProof({ document });
  // @ts-expect-error proofType has no setter
  holder.proofType = ['a', 'b', 'c'];

  const issuing = new BbsBlsHolderBoundSignature2022({ key: keyPair, commitment: new Uint8Array(48), blinded: [0], nonce: new Uint8Array(50) });
  const { knownMessageCount, nonce } = await issuing.createBlindSignCommitmentContext({ document });
  await issuing.createProof({ document });
  await issuing.verifyProof({ document, blindingFactor: new Uint8Array(32), blindedMessages: [new Uint8Array(1)] });
  const bound = new BbsBlsHolderBoundSignatureProof2022();
  await bound.deriveProof({ document, revealDocument: {}, blindingFactor: new Uint8Array(32), blindedMessages: [] });
  const names: string[] = bound.supportedDerivedProofType;

  const pair: Bls12381G2KeyPair = await Bls12381G2KeyPair.generate({ seed: new Uint8Array(32) });
  class MinePair extends Bls12381G2KeyPair {}
  const minePair: MinePair = await MinePair.fromFingerprint({ fingerprint: pair.fingerprint() });
  const jwk = pair.publicKeyJwk();
  await Bls12381G2KeyPair.fromJwk({ publicKeyJwk: jwk, privateKeyJwk: pair.privateKeyJwk() });
  await Bls12381G2KeyPair.from(keyPair);
  const print: string = Bls12381G2KeyPair.fingerprintFromPublicKey({ publicKeyBase58: pair.publicKey ?? '' });
  pair.verifyFingerprint(print);
  const bytes: number[] | null = pair.privateKeyInner;
  pair.id = null;
  pair.privateKeyInner = null;
  // @ts-expect-error null clears a field; undefined is none of its values
  pair.privateKeyInner = undefined;
  // @ts-expect-error null clears a field; undefined is none of its values
  pair.controller = undefined;
  const buffer: Buffer = pair.publicKeyBuffer;
  const signer: KeyPairSigner = pair.signer();
  const verifier: KeyPairVerifier = pair.verifier();
  const raw: Uint8Array = await signer.sign({ data: [new Uint8Array(1)] });
  const valid: boolean = await verifier.verify({ data: [new Uint8Array(1)], signature: raw });
  // @ts-expect-error only signer() makes one
  new KeyPairSigner();
  const boundPair = BoundBls12381G2KeyPair.from({ ...keyPair, commitment: new Uint8Array(48), blinded: [0] });
  const blinded: number[] = boundPair.blinded;
  // @ts-expect-error a bound key pair needs its commitment
  new BoundBls12381G2KeyPair({ blinded: [] });
  void [result, mine, plain, prefixed, iri, knownMessageCount, nonce, names, minePair, bytes, buffer, valid, blinded, same];
}

export function synchronous(): void {
  const jwk = generateJwk(JoseNamedCurve.P256);
  const jws: string = compactSignJson(JoseSigningAlgorithm.Es256, { sub: 'did:example:1' }, jwk);
  const payload: JsonOutput = compactJsonVerify(jws, { ...jwk, d: undefined });
  const flattened: JsonObject = flattenedSignJson(JoseSigningAlgorithm.Es256, { sub: 'did:example:2' }, jwk, true);
  jsonVerify(flattened, jwk);
  generalSignJson({ a: 1 }, [{ ...jwk, alg: 'ES256', kid: 'k' }]);
  const jwe = generalEncryptJson(JoseKeyEncryption.EcdhEsA256kw, JoseContentEncryption.A256gcm, { a: 1 }, [{ ...jwk, kid: 'k' }]);
  decryptJson(jwe, jwk);
  // @ts-expect-error a JWS as JSON text is no object
  jsonVerify(JSON.stringify(flattened), jwk);
  const { ciphertext, tag } = joseEncrypt(JoseContentEncryption.A128gcm, '00', '00', 'aGk=', null);
  const message: string = joseDecrypt(JoseContentEncryption.A128gcm, '00', '00', ciphertext, undefined, tag);
  // @ts-expect-error every content encryption needs its tag
  joseDecrypt(JoseContentEncryption.A128gcm, '00', '00', ciphertext);
  // @ts-expect-error every content encryption needs its tag
  joseDecrypt(JoseContentEncryption.A128cbcHs256, '00', '00', ciphertext, null, null);
  const pems: string = generateKeyPair(JoseNamedCurve.Ed25519).pem_public_key;
  // @ts-expect-error no member of the enumeration is 14
  compactSignJson(14, {}, jwk);

  const { secretKey, publicKey } = bbsIetfKeygen(Buffer.alloc(32), null);
  const sk = Buffer.from(secretKey, 'hex');
  const pk = Buffer.from(publicKey, 'hex');
  const signature: Buffer = bbsIetfSign(sk, pk, undefined, ['a', new Uint8Array(1)], 'SHAKE-256');
  const fine: boolean = bbsIetfVerify(pk, signature, null, ['a', new Uint8Array(1)]);
  const proof: Buffer = bbsIetfProofGen(pk, signature, null, null, ['a', 'b'], [0]);
  const shown: boolean = bbsIetfProofVerify(pk, proof, null, null, { 0: 'a' }, 2);

  const { sdJwt, disclosures } = sdJwtIssue({ given_name: 'Ada', age: 36 }, ['age'], jwk, 'ES256', null, 2);
  const { presentation } = sdJwtPresent(sdJwt, disclosures.map((d) => d.encoded));
  const checked = sdJwtVerify(presentation, jwk, undefined, 'aud', 'nonce');
  const claims: JsonOutput = checked.claims;

  const signed: JsonObject = bbs2023Sign({ document: {}, secretKey, publicKey, mandatoryPointers: ['/issuer'] });
  const revealed: JsonObject = bbs2023Derive({ document: signed, selectivePointers: ['/credentialSubject'] });
  const { verified, error } = bbs2023Verify(revealed, publicKey, { proofPurpose: 'assertionMethod' });
  const commit = bbs2023HolderCommit({ document: {}, publicKey, committedPointers: ['/credentialSubject/id'] });
  bbs2023BlindSign({ document: {}, secretKey, publicKey, commitment: commit.commitment, hmacKey: commit.hmacKey, committedIndices: commit.committedIndices });
  bbs2023Sign([{}, secretKey, publicKey, null, null, null, null]);
  // @ts-expect-error bbs2023Verify needs the public key
  bbs2023Verify(revealed);
  void [payload, message, pems, fine, shown, claims, verified, error, quorv.JsonLd];
}
