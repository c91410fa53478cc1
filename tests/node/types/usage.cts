// The package through require: the same declarations.
import quorv = require('quorv');

const jsonld: quorv.JsonLd = new quorv.JsonLd();
const expanded: Promise<quorv.JsonOutput[]> = jsonld.expand({ '@id': 'urn:x' });
const jwk: quorv.Jwk = quorv.generateJwk(quorv.JoseNamedCurve.Ed25519);
const jws: string = quorv.compactSignJson(quorv.JoseSigningAlgorithm.Eddsa, { sub: 'x' }, jwk);
void expanded;
void jws;
