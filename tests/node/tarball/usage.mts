// The installed package in a project without Node's declarations; `tsc
// --strict` checks it. Lines marked @ts-expect-error must be refused.
import quorv, { JsonLd, bbsIetfKeygen, bbsIetfSign } from 'quorv';
import type { Bytes, JsonValue } from 'quorv';

const hex = (text: string) => Uint8Array.from(text.match(/../g) ?? [], (pair) => parseInt(pair, 16));

export async function use(): Promise<boolean> {
  const jsonld = new JsonLd();
  const expanded: JsonValue[] = await jsonld.expand({ '@context': { name: 'http://schema.org/name' }, name: 'Ada' });
  const { secretKey, publicKey } = bbsIetfKeygen(new Uint8Array(32), null);
  const signature: Bytes = bbsIetfSign(hex(secretKey), hex(publicKey), null, ['a'], null);
  const bytes: Uint8Array = signature;
  // @ts-expect-error with no Node declarations the bytes are a Uint8Array, whose toString takes no encoding
  signature.toString('hex');
  // @ts-expect-error a message is text or bytes
  bbsIetfSign(bytes, bytes, null, [1]);
  return quorv.bbsIetfVerify(hex(publicKey), bytes, null, ['a'], null) && expanded.length === 1;
}
