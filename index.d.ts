// Declarations of the addon's surface: the JsonLd class, the eight linked-data
// signature functions, the eight suite and key-pair classes, and the 24
// synchronous functions with their four enumerations.

// ---- Values ---------------------------------------------------------------

/** A value with a JSON form, as the members take it: members holding `undefined` are left out. */
export type JsonInput =
  | string
  | number
  | boolean
  | null
  | readonly JsonInput[]
  | JsonInputObject;
/** An object argument (a JWS or JWE object, claims): any other value throws "ObjectExpected". */
export type JsonInputObject = { readonly [member: string]: JsonInput | undefined };

/** A document as the JSON-LD and proof members give it back: it can be given again. */
export type JsonValue = string | number | boolean | null | JsonValue[] | JsonObject;
export interface JsonObject {
  [member: string]: JsonValue;
}

/**
 * A value read from text the caller did not write as JavaScript (N-Quads, a
 * token's payload or claims): integers beyond ±(2^53−1) come back as BigInts,
 * which no member takes as an argument.
 */
export type JsonOutput = string | number | bigint | boolean | null | JsonOutput[] | { [member: string]: JsonOutput };

/** Caller documents by URL: found before the embedded ones, replacing one of the same URL. */
export type Contexts = { readonly [url: string]: JsonInput };

/** An outcome of verification: `error` says why when `verified` is false. */
export interface VerificationResult {
  verified: boolean;
  error: string | null;
}

/**
 * Bytes the addon makes: a Node `Buffer` at run time. Typed as `Buffer` where the
 * project has Node's declarations, else as the `Uint8Array` that it extends, so
 * these declarations need no other package.
 */
export type Bytes = typeof globalThis extends { Buffer: { alloc(size: number): infer B } } ? B : Uint8Array;

// ---- JsonLd ---------------------------------------------------------------

export interface JsonLdConstructorOptions {
  contexts?: Contexts | null;
}

/** The members of the JSON-LD options object that the operations read; others are ignored. */
export interface JsonLdOptions {
  base?: string;
  processingMode?: string;
  expandContext?: JsonInput;
  keepFreeFloatingNodes?: boolean;
  isFrame?: boolean;
  skipExpansion?: boolean;
  compactArrays?: boolean;
  graph?: boolean;
  omitGraph?: boolean;
  pruneBlankNodeIdentifiers?: boolean;
  embed?: string;
  explicit?: boolean;
  requireAll?: boolean;
  omitDefault?: boolean;
  specVersion?: string;
  /** "application/n-quads": toRDF answers N-Quads text. */
  format?: string;
  rdfDirection?: string;
  produceGeneralizedRdf?: boolean;
  useRdfType?: boolean;
  useNativeTypes?: boolean;
}

/** canonize's options: the JSON-LD options and the canonicalization's own. */
export interface CanonizeOptions extends JsonLdOptions {
  /** "RDFC-1.0" (the default) or "URDNA2015". */
  algorithm?: string;
  /** "application/n-quads": the input is N-Quads text. */
  inputFormat?: string;
  messageDigestAlgorithm?: string;
  hashAlgorithm?: string;
  canonicalIdMap?: { readonly [label: string]: string };
  maxWorkFactor?: number;
  maxDeepIterations?: number;
  rejectUrdna2015?: boolean;
}

/** An RDF term of toRDF's quad list. */
export interface RdfTerm {
  termType: 'NamedNode' | 'BlankNode' | 'Literal' | 'DefaultGraph';
  value: string;
  datatype?: RdfTerm;
  language?: string;
  direction?: string;
}
export interface RdfQuad {
  subject: RdfTerm;
  predicate: RdfTerm;
  object: RdfTerm;
  graph: RdfTerm;
}

/** One document loader and its caches for the object's life. */
export declare class JsonLd {
  constructor(options?: JsonLdConstructorOptions | null);
  expand(input: JsonInput, options?: JsonLdOptions | null): Promise<JsonValue[]>;
  compact(input: JsonInput, context: JsonInput, options?: JsonLdOptions | null): Promise<JsonObject>;
  flatten(input: JsonInput, context?: JsonInput | null, options?: JsonLdOptions | null): Promise<JsonValue>;
  frame(input: JsonInput, frame: JsonInput, options?: JsonLdOptions | null): Promise<JsonObject>;
  /** The quad list, or N-Quads text with `format` "application/n-quads". */
  toRDF(input: JsonInput, options?: JsonLdOptions | null): Promise<RdfQuad[] | string>;
  /** Canonical N-Quads text. */
  canonize(input: JsonInput, options?: CanonizeOptions | null): Promise<string>;
  /** Synchronous: N-Quads text (or a quad list) to expanded JSON-LD. */
  fromRDF(input: JsonInput, options?: JsonLdOptions | null): JsonOutput[];
}

// ---- Linked-data signature functions -----------------------------------

/** A BLS12-381 G2 key pair as base58 texts; signing needs all four fields. */
export interface KeyPairOptions {
  id?: string;
  controller?: string;
  privateKeyBase58?: string;
  publicKeyBase58?: string;
}

export interface LdSignOptions {
  document: JsonInput;
  keyPair: KeyPairOptions;
  contexts?: Contexts | null;
}
export interface LdVerifyOptions {
  document: JsonInput;
  contexts?: Contexts | null;
}
export interface DeriveOptions {
  contexts?: Contexts | null;
  /** base64 text. */
  nonce?: string;
}
export interface LdDeriveProofOptions extends DeriveOptions {
  document: JsonInput;
  revealDocument: JsonInput;
}
export interface HolderBoundDeriveOptions extends DeriveOptions {
  /** base64 text, from createCommitment. */
  blindingFactor: string;
  /** base64 texts of the blinded messages. */
  blindedMessages: readonly string[];
}
/** createCommitment's result, each member base64 text. */
export interface Commitment {
  commitment: string;
  challengeHash: string;
  blindingFactor: string;
  proofOfHiddenMessages: string;
}

export declare function ldSign(options: LdSignOptions): Promise<JsonObject>;
export declare function ldVerify(options: LdVerifyOptions): Promise<VerificationResult>;
export declare function ldDeriveProof(options: LdDeriveProofOptions): Promise<JsonObject>;
export declare function deriveProof(document: JsonInput, revealDocument: JsonInput, options: DeriveOptions): Promise<JsonObject>;
export declare function deriveProofHolderBound(
  document: JsonInput,
  revealDocument: JsonInput,
  options: HolderBoundDeriveOptions,
): Promise<JsonObject>;
export declare function createCommitment(
  publicKey: Uint8Array,
  messages: readonly Uint8Array[],
  blinded: readonly number[],
  nonce: Uint8Array,
  knownMessageCount: number,
): Promise<Commitment>;
export declare function verifyCommitment(
  publicKey: Uint8Array,
  commitment: Uint8Array,
  proofOfHiddenMessages: Uint8Array,
  challengeHash: Uint8Array,
  blinded: readonly number[],
  nonce: Uint8Array,
  knownMessageCount: number,
): Promise<boolean>;
/** The 112-byte signature. */
export declare function unblindSignature(blindSignature: Uint8Array, blindingFactor: Uint8Array): Promise<Bytes>;

// ---- Suite and key-pair classes ----------------------------------------

export interface SignatureSuiteOptions {
  key?: KeyPairOptions;
  verificationMethod?: string;
  date?: string;
}
export interface BoundSignatureSuiteOptions extends SignatureSuiteOptions {
  commitment?: Uint8Array;
  blinded?: readonly number[];
  challengeHash?: Uint8Array;
  proofOfHiddenMessages?: Uint8Array;
  /** The commitment context's nonce, as the issuer issued it. */
  nonce?: Uint8Array;
}
export interface CreateProofOptions {
  document: JsonInput;
  contexts?: Contexts | null;
}
export type VerifyProofOptions = CreateProofOptions;
export type VerifyDerivedProofOptions = CreateProofOptions;
export interface BoundVerifyProofOptions extends CreateProofOptions {
  blindingFactor: Uint8Array;
  blindedMessages: readonly Uint8Array[];
}
export interface DeriveProofOptions extends CreateProofOptions {
  revealDocument: JsonInput;
  /** Its UTF-8 bytes are the nonce. */
  nonce?: string;
}
export interface BoundDeriveProofOptions extends DeriveProofOptions {
  blindingFactor: Uint8Array;
  blindedMessages: readonly Uint8Array[];
}
export interface SuiteSignOptions {
  document: JsonInput;
  proof: JsonInput;
  verifyData: readonly Uint8Array[];
}
export type VerifySignatureOptions = SuiteSignOptions;
/** The plain name, "sec:" and the security vocabulary's IRI of a proof type. */
export type ProofTypeNames = [string, string, string];
/** createBlindSignCommitmentContext's result. */
export interface BlindSignCommitmentContext {
  knownMessageCount: number;
  /** base64 text. */
  nonce: string;
}

export declare class BbsBlsSignature2020 {
  constructor(options?: SignatureSuiteOptions | null);
  static generate<T extends typeof BbsBlsSignature2020>(this: T, options?: SignatureSuiteOptions | null): Promise<InstanceType<T>>;
  type: string;
  /** The document's new "proof" member. */
  createProof(options: CreateProofOptions): Promise<JsonObject>;
  ensureSuiteContext(document: JsonInput): JsonObject;
  /** The proof with its "proofValue". */
  sign(options: SuiteSignOptions): Promise<JsonObject>;
  verifySignature(options: VerifySignatureOptions): Promise<boolean>;
  verifyProof(options: VerifyProofOptions): Promise<VerificationResult>;
}

export declare class BbsBlsSignatureProof2020 {
  constructor();
  type: string;
  readonly proofType: ProofTypeNames;
  readonly supportedDerivedProofType: ProofTypeNames;
  deriveProof(options: DeriveProofOptions): Promise<JsonObject>;
  verifyProof(options: VerifyDerivedProofOptions): Promise<VerificationResult>;
}

export declare class BbsBlsHolderBoundSignature2022 {
  constructor(options?: BoundSignatureSuiteOptions | null);
  type: string;
  readonly proofType: ProofTypeNames;
  createBlindSignCommitmentContext(options: CreateProofOptions): Promise<BlindSignCommitmentContext>;
  createProof(options: CreateProofOptions): Promise<JsonObject>;
  ensureSuiteContext(document: JsonInput): JsonObject;
  verifyProof(options: BoundVerifyProofOptions): Promise<VerificationResult>;
}

export declare class BbsBlsHolderBoundSignatureProof2022 {
  constructor();
  type: string;
  readonly proofType: ProofTypeNames;
  readonly supportedDerivedProofType: ProofTypeNames;
  deriveProof(options: BoundDeriveProofOptions): Promise<JsonObject>;
  verifyProof(options: VerifyDerivedProofOptions): Promise<VerificationResult>;
}

/** A key pair's JSON Web Key form (crv "Bls12381G2"). */
export interface JsonWebKey {
  kty: string;
  crv: string;
  x: string;
  y?: string;
  d?: string;
  use?: string;
  keyOps?: string[];
  alg?: string;
  kid?: string;
  ext?: boolean;
}
export interface GenerateKeyPairOptions {
  id?: string;
  controller?: string;
  /** At least 32 bytes. */
  seed?: Uint8Array;
}
export interface KeyPairFromFingerprintOptions {
  id?: string;
  controller?: string;
  fingerprint: string;
}
export interface JwkKeyPairOptions {
  id?: string;
  controller?: string;
  privateKeyJwk?: JsonWebKey;
  publicKeyJwk?: JsonWebKey;
}

export declare class Bls12381G2KeyPair {
  constructor(options?: KeyPairOptions | null);
  static from<T extends typeof Bls12381G2KeyPair>(this: T, options: KeyPairOptions): Promise<InstanceType<T>>;
  static fromFingerprint<T extends typeof Bls12381G2KeyPair>(this: T, options: KeyPairFromFingerprintOptions): Promise<InstanceType<T>>;
  static fromJwk<T extends typeof Bls12381G2KeyPair>(this: T, options: JwkKeyPairOptions): Promise<InstanceType<T>>;
  static generate<T extends typeof Bls12381G2KeyPair>(this: T, options?: GenerateKeyPairOptions | null): Promise<InstanceType<T>>;
  static fingerprintFromPublicKey(options: { publicKeyBase58: string }): string;
  id: string | null;
  controller: string | null;
  /** The key's bytes as numbers 0 to 255. */
  privateKeyInner: number[] | null;
  publicKeyInner: number[] | null;
  type: string;
  /** base58 texts. */
  readonly privateKey: string | null;
  readonly publicKey: string | null;
  readonly privateKeyBuffer: Bytes;
  readonly publicKeyBuffer: Bytes;
  fingerprint(): string;
  /** Throws when the fingerprint is not this key's. */
  verifyFingerprint(fingerprint: string): void;
  privateKeyJwk(): JsonWebKey;
  publicKeyJwk(): JsonWebKey;
  signer(): KeyPairSigner;
  verifier(): KeyPairVerifier;
}

export interface BoundKeyPairOptions extends KeyPairOptions {
  commitment: Uint8Array;
  blinded: readonly number[];
}

export declare class BoundBls12381G2KeyPair {
  constructor(options: BoundKeyPairOptions);
  static from(options: BoundKeyPairOptions): BoundBls12381G2KeyPair;
  readonly blinded: number[];
  readonly commitment: Uint8Array;
  readonly id: string | null;
  readonly controller: string | null;
  readonly privateKey: string | null;
  readonly publicKey: string | null;
  readonly privateKeyBuffer: Bytes;
  readonly publicKeyBuffer: Bytes;
  readonly type: string;
}

/** Made only by Bls12381G2KeyPair.signer(). */
export declare class KeyPairSigner {
  private constructor();
  /** The 112-byte signature over the messages. */
  sign(options: { data: readonly Uint8Array[] }): Promise<Uint8Array>;
}

/** Made only by Bls12381G2KeyPair.verifier(). */
export declare class KeyPairVerifier {
  private constructor();
  verify(options: { data: readonly Uint8Array[]; signature: Uint8Array }): Promise<boolean>;
}

// ---- JOSE -----------------------------------------------------------------

export declare const JoseContentEncryption: {
  readonly A128gcm: 0;
  readonly A192gcm: 1;
  readonly A256gcm: 2;
  readonly A128cbcHs256: 3;
  readonly A192cbcHs384: 4;
  readonly A256cbcHs512: 5;
};
export type JoseContentEncryption = (typeof JoseContentEncryption)[keyof typeof JoseContentEncryption];

export declare const JoseSigningAlgorithm: {
  readonly Es256: 0;
  readonly Es384: 1;
  readonly Es512: 2;
  readonly Es256k: 3;
  readonly Eddsa: 4;
  readonly Hs256: 5;
  readonly Hs384: 6;
  readonly Hs512: 7;
  readonly Rs256: 8;
  readonly Rs384: 9;
  readonly Rs512: 10;
  readonly Ps256: 11;
  readonly Ps384: 12;
  readonly Ps512: 13;
};
export type JoseSigningAlgorithm = (typeof JoseSigningAlgorithm)[keyof typeof JoseSigningAlgorithm];

export declare const JoseKeyEncryption: {
  readonly Dir: 0;
  readonly EcdhEs: 1;
  readonly EcdhEsA128kw: 2;
  readonly EcdhEsA192kw: 3;
  readonly EcdhEsA256kw: 4;
  readonly Rsa1_5: 5;
  readonly RsaOaep: 6;
  readonly RsaOaep256: 7;
  readonly RsaOaep384: 8;
  readonly RsaOaep512: 9;
  readonly Pbes2Hs256A128kw: 10;
  readonly Pbes2Hs384A192kw: 11;
  readonly Pbes2Hs512A256kw: 12;
  readonly A128kw: 13;
  readonly A192kw: 14;
  readonly A256kw: 15;
  readonly A128gcmkw: 16;
  readonly A192gcmkw: 17;
  readonly A256gcmkw: 18;
};
export type JoseKeyEncryption = (typeof JoseKeyEncryption)[keyof typeof JoseKeyEncryption];

export declare const JoseNamedCurve: {
  readonly P256: 0;
  readonly P384: 1;
  readonly P521: 2;
  readonly Secp256k1: 3;
  readonly Ed25519: 4;
  readonly Ed448: 5;
  readonly X25519: 6;
  readonly X448: 7;
};
export type JoseNamedCurve = (typeof JoseNamedCurve)[keyof typeof JoseNamedCurve];

/** A JSON Web Key of JOSE and SD-JWT (any key type). */
export interface Jwk {
  kty: string;
  crv?: string;
  x?: string;
  y?: string;
  d?: string;
  k?: string;
  n?: string;
  e?: string;
  alg?: string;
  kid?: string;
  use?: string;
  readonly [member: string]: JsonInput | undefined;
}
/** A flattened or general JWS, or a general JWE: its JSON serialization. */
export type JoseObject = JsonObject;

export declare function compactSignJson(alg: JoseSigningAlgorithm, payload: JsonInput, jwk: Jwk, didcomm?: boolean | null): string;
export declare function flattenedSignJson(alg: JoseSigningAlgorithm, payload: JsonInput, jwk: Jwk, didcomm?: boolean | null): JoseObject;
/** Each JWK with `alg` and `kid`. */
export declare function generalSignJson(payload: JsonInput, jwks: readonly Jwk[], didcomm?: boolean | null): JoseObject;
export declare function compactJsonVerify(jws: string, jwk: Jwk): JsonOutput;
export declare function jsonVerify(jws: JsonInputObject, jwk: Jwk): JsonOutput;
/** Each recipient JWK with `kid`. */
export declare function generalEncryptJson(
  keyEncryption: JoseKeyEncryption,
  contentEncryption: JoseContentEncryption,
  payload: JsonInput,
  recipients: readonly Jwk[],
  didcomm?: boolean | null,
): JoseObject;
export declare function decryptJson(jwe: JsonInputObject, jwk: Jwk): JsonOutput;
/** Key and IV in hex, the message in base64; never reuse an IV with a GCM key. */
export declare function joseEncrypt(
  encryption: JoseContentEncryption,
  keyHex: string,
  ivHex: string,
  messageBase64: string,
  aad?: string | null,
): { ciphertext: string; tag: string };
/** The message in base64; every content encryption needs the tag joseEncrypt gave. */
export declare function joseDecrypt(
  encryption: JoseContentEncryption,
  keyHex: string,
  ivHex: string,
  ciphertextBase64: string,
  aad: string | null | undefined,
  tagBase64: string,
): string;
/** A private JWK. */
export declare function generateJwk(curve: JoseNamedCurve): Jwk;
/** PEM texts in standard base64; DER in base64. */
export interface GeneratedKeyPair {
  jwk_key_pair: Jwk;
  jwk_private_key: Jwk;
  jwk_public_key: Jwk;
  pem_private_key: string;
  pem_public_key: string;
  der_private_key: string;
  der_public_key: string;
}
export declare function generateKeyPair(curve: JoseNamedCurve): GeneratedKeyPair;

// ---- IETF BBS ---------------------------------------------------------------

/** A message: a string (its UTF-8) or bytes. */
export type BbsMessage = string | Uint8Array;
/** Absent when undefined or null. */
type Optional<T> = T | null | undefined;

/** Keys in hex. */
export declare function bbsIetfKeygen(
  keyMaterial?: Optional<Uint8Array>,
  keyInfo?: Optional<Uint8Array>,
  ciphersuite?: Optional<string>,
): { secretKey: string; publicKey: string };
/** The 80-byte signature. */
export declare function bbsIetfSign(
  secretKey: Uint8Array,
  publicKey: Uint8Array,
  header: Optional<Uint8Array>,
  messages: readonly BbsMessage[],
  ciphersuite?: Optional<string>,
): Bytes;
export declare function bbsIetfVerify(
  publicKey: Uint8Array,
  signature: Uint8Array,
  header: Optional<Uint8Array>,
  messages: readonly BbsMessage[],
  ciphersuite?: Optional<string>,
): boolean;
export declare function bbsIetfProofGen(
  publicKey: Uint8Array,
  signature: Uint8Array,
  header: Optional<Uint8Array>,
  presentationHeader: Optional<Uint8Array>,
  messages: readonly BbsMessage[],
  disclosedIndexes: readonly number[],
  ciphersuite?: Optional<string>,
): Bytes;
/** `disclosedMessages` keyed by index in canonical decimal ("0", "1", "10"; not "01" or "+1"). */
export declare function bbsIetfProofVerify(
  publicKey: Uint8Array,
  proof: Uint8Array,
  header: Optional<Uint8Array>,
  presentationHeader: Optional<Uint8Array>,
  disclosedMessages: { readonly [index: string]: BbsMessage },
  messageCount: number,
  ciphersuite?: Optional<string>,
): boolean;

// ---- SD-JWT -----------------------------------------------------------------

export interface SdJwtDisclosure {
  salt: string;
  claimName?: string;
  claimValue: JsonOutput;
  encoded: string;
  digest: string;
}
export declare function sdJwtIssue(
  claims: JsonInputObject,
  disclosablePaths: readonly string[],
  issuerJwk: Jwk,
  algorithm: string,
  holderJwk?: Optional<Jwk>,
  decoyCount?: Optional<number>,
): { sdJwt: string; disclosures: SdJwtDisclosure[] };
/** `disclosures`: the encoded disclosures to reveal. */
export declare function sdJwtPresent(
  sdJwt: string,
  disclosures: readonly string[],
  keyBindingJwk?: Optional<Jwk>,
  keyBindingAlgorithm?: Optional<string>,
  audience?: Optional<string>,
  nonce?: Optional<string>,
): { presentation: string };
export declare function sdJwtVerify(
  sdJwt: string,
  issuerJwk: Jwk,
  holderJwk?: Optional<Jwk>,
  audience?: Optional<string>,
  nonce?: Optional<string>,
): { verified: boolean; claims: JsonOutput; error?: string };

// ---- bbs-2023 ---------------------------------------------------------------

/** Keys, commitments and HMAC keys in hex. */
export interface Bbs2023SignOptions {
  document: JsonInput;
  secretKey: string;
  publicKey: string;
  mandatoryPointers?: readonly string[];
  verificationMethod?: string;
  proofPurpose?: string;
  created?: string;
}
export interface Bbs2023DeriveOptions {
  document: JsonInput;
  selectivePointers?: readonly string[];
  presentationHeader?: string;
  blindFactor?: string;
  signerBlind?: string;
}
/** What the verifier expects; a difference gives `verified: false`. */
export interface Bbs2023Expectations {
  proofPurpose?: string;
  verificationMethod?: string;
  presentationHeader?: string;
}
export interface Bbs2023HolderCommitOptions {
  document: JsonInput;
  publicKey: string;
  mandatoryPointers?: readonly string[];
  committedPointers: readonly string[];
}
export interface Bbs2023HolderCommitment {
  commitment: string;
  blindFactor: string;
  hmacKey: string;
  committedIndices: number[];
  totalNonMandatory: number;
}
export interface Bbs2023BlindSignOptions {
  document: JsonInput;
  secretKey: string;
  publicKey: string;
  commitment: string;
  hmacKey: string;
  committedIndices: readonly number[];
  mandatoryPointers?: readonly string[];
  signerBlind?: string;
  verificationMethod?: string;
  proofPurpose?: string;
  created?: string;
}

/** Each option record may also be given as an array of its members in the order above. */
export declare function bbs2023Sign(options: Bbs2023SignOptions | readonly JsonInput[]): JsonObject;
export declare function bbs2023Derive(options: Bbs2023DeriveOptions | readonly JsonInput[]): JsonObject;
export declare function bbs2023Verify(
  document: JsonInput,
  publicKey: string,
  expected?: Optional<Bbs2023Expectations>,
): { verified: boolean; error?: string };
export declare function bbs2023HolderCommit(options: Bbs2023HolderCommitOptions | readonly JsonInput[]): Bbs2023HolderCommitment;
export declare function bbs2023BlindSign(options: Bbs2023BlindSignOptions | readonly JsonInput[]): JsonObject;
