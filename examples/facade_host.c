/* A C host of libquorv.so: makes an IETF BBS key pair, signs two messages
 * and verifies the signature, signs, derives and verifies a BBS+ 2020
 * credential, then frames a credential, all through quorv_facade. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "quorv/quorv.h"

/* Copies a C string into a library buffer. strlen leaves out the terminating zero, as the
   interface demands, so "{}" becomes a buffer of length 2. The text itself stays with the caller
   and may be reused afterwards. */
static FfiBuffer text_buffer(const char* text) {
  FfiCallStatus status = {0};
  FfiByteSlice bytes = {(int32_t)strlen(text), (const uint8_t*)text};
  return quorv_buffer_from_bytes(bytes, &status);
}

/* Reads a big-endian 32-bit number: bytes 0, 0, 1, 2 give 258. The casts to uint32_t come before
   the shifts because shifting a promoted int by 24 could run into its sign bit. */
static int32_t be32(const uint8_t* p) {
  return (int32_t)((uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3]);
}

/* Runs one action; returns a malloc'd, zero-terminated result, or NULL after
 * printing the error. */
static char* call(const char* action, const char* payload) {
  FfiCallStatus status = {0};
  /* Both argument buffers pass to the library with this call, so they must not be freed here. Only
     the result and the error buffer are left to release. */
  FfiBuffer result = quorv_facade(text_buffer(action), text_buffer(payload), &status);
  char* out = NULL;
  if (status.code == QUORV_STATUS_SUCCESS) {
    /* The extra byte is for the terminating zero, which the result's length does not count. */
    out = malloc((size_t)result.length + 1);
    if (out != NULL) {
      /* An empty result may carry a null data pointer, which memcpy must not be given even for
         zero bytes. */
      if (result.length > 0) memcpy(out, result.data, (size_t)result.length);
      out[result.length] = '\0';
    }
  } else if (status.code == QUORV_STATUS_ERROR) {
    /* The error starts with two 4-byte numbers, the case and the text length, so the text begins
       at offset 8. For a 5-byte text the buffer holds 13 bytes. The precision in the format is
       required because the text has no terminating zero. */
    const uint8_t* e = status.error_buf.data;
    fprintf(stderr, "%s: case %d: %.*s\n", action, be32(e), be32(e + 4), (const char*)(e + 8));
  } else {
    /* A fault has no leading numbers: the whole buffer is the message, and its length comes from
       the buffer itself. */
    fprintf(stderr, "%s: fault: %.*s\n", action, status.error_buf.length,
            (const char*)status.error_buf.data);
  }
  FfiCallStatus ignored = {0};
  /* Reached on success and on failure, after the texts have been copied or printed. The frees get
     a status of their own because the first one still holds the error buffer that is about to be
     released. */
  quorv_buffer_free(result, &ignored);
  quorv_buffer_free(status.error_buf, &ignored);
  return out;
}

/* The text of a string member of a flat JSON object (enough for the key pair). */
static char* member(const char* json, const char* name) {
  /* The search key includes the colon and the opening quote, so "publicKey" is sought as 13
     characters. This matches only compact JSON with a string value; a space after the colon would
     make the lookup return NULL. */
  char key[64];
  snprintf(key, sizeof key, "\"%s\":\"", name);
  const char* start = strstr(json, key);
  if (start == NULL) return NULL;
  start += strlen(key);
  /* The value ends at the next quote. Escapes are not interpreted, so this suits only values that
     contain none. */
  const char* end = strchr(start, '"');
  if (end == NULL) return NULL;
  /* The copy belongs to the caller, who frees it separately from the JSON text it was taken from. */
  char* out = malloc((size_t)(end - start) + 1);
  if (out == NULL) return NULL;
  memcpy(out, start, (size_t)(end - start));
  out[end - start] = '\0';
  return out;
}

/* BBS+ 2020 linked-data proofs: sign a credential, derive one that shows only
 * the subject's name, verify it. The key documents travel as the caller's
 * contexts, so nothing is fetched. */
static int linked_data(void) {
  /* The function returns 1 for success and 0 for failure, the reverse of an exit code, because
     main uses it as a condition. */
  char* keys = call("bls_generate_g2_key", "{}");
  if (keys == NULL) return 0;
  char* pk = member(keys, "publicKey");
  char* sk = member(keys, "secretKey");
  if (pk == NULL || sk == NULL) return 0;
  /* Static storage keeps these 18432 bytes off the stack. It also means that two calls at once
     would share the buffers. */
  static char contexts[2048], payload[16384];
  /* Each document is stored under its own id. Only the public key is filled in; the ids are fixed
     and must match those in the key pair and the credential's issuer below. */
  snprintf(contexts, sizeof contexts,
           "{\"did:example:issuer#key-1\":{\"@context\":\"https://w3id.org/security/v2\","
           "\"id\":\"did:example:issuer#key-1\",\"type\":\"Bls12381G2Key2020\","
           "\"controller\":\"did:example:issuer\",\"publicKeyBase58\":\"%s\"},"
           "\"did:example:issuer\":{\"@context\":\"https://www.w3.org/ns/did/v1\","
           "\"id\":\"did:example:issuer\",\"assertionMethod\":[\"did:example:issuer#key-1\"]}}",
           pk);
  const char* credential =
      "{\"@context\":[\"https://www.w3.org/2018/credentials/v1\",\"https://w3id.org/citizenship/v1\","
      "\"https://w3id.org/security/bbs/v1\"],\"type\":[\"VerifiableCredential\",\"PermanentResidentCard\"],"
      "\"issuer\":\"did:example:issuer\",\"issuanceDate\":\"2019-12-03T12:19:52Z\","
      "\"credentialSubject\":{\"id\":\"did:example:holder5c9e04\",\"type\":[\"PermanentResident\",\"Person\"],"
      "\"givenName\":\"MARA\",\"familyName\":\"OKONJO\",\"birthCountry\":\"Portugal\"}}";
  /* The credential and the contexts are already JSON and go in without quotes, while the keys are
     plain text and need them. */
  snprintf(payload, sizeof payload,
           "{\"document\":%s,\"keyPair\":{\"id\":\"did:example:issuer#key-1\",\"controller\":"
           "\"did:example:issuer\",\"privateKeyBase58\":\"%s\",\"publicKeyBase58\":\"%s\"},"
           "\"contexts\":%s}",
           credential, sk, pk, contexts);
  char* signed_doc = call("ld_sign", payload);
  if (signed_doc == NULL) return 0;
  printf("signed %zu bytes\n", strlen(signed_doc));
  const char* frame =
      "{\"@context\":[\"https://www.w3.org/2018/credentials/v1\",\"https://w3id.org/citizenship/v1\","
      "\"https://w3id.org/security/bbs/v1\"],\"type\":[\"VerifiableCredential\",\"PermanentResidentCard\"],"
      "\"credentialSubject\":{\"@explicit\":true,\"type\":[\"PermanentResident\",\"Person\"],\"givenName\":{}}}";
  /* The payload can be overwritten because call() passed on a copy of the old one, and signed_doc
     is a separate allocation. */
  snprintf(payload, sizeof payload, "{\"document\":%s,\"revealDocument\":%s,\"contexts\":%s}",
           signed_doc, frame, contexts);
  char* derived = call("ld_derive_proof", payload);
  if (derived == NULL) return 1; /* a build without JSON-LD framing: printed above */
  printf("derived %s\n", derived);
  snprintf(payload, sizeof payload, "{\"document\":%s,\"contexts\":%s}", derived, contexts);
  char* verified = call("ld_verify", payload);
  if (verified == NULL) return 0;
  printf("ld_verify %s\n", verified);
  /* This compares the entire answer text, so a change in member order or spacing would fail here
     as surely as a failed verification. */
  int ok = strcmp(verified, "{\"verified\":true,\"error\":null}") == 0;
  free(keys), free(pk), free(sk), free(signed_doc), free(derived), free(verified);
  return ok;
}

int main(void) {
  printf("contract %u, checksum %u\n", quorv_contract_version(), quorv_facade_checksum());
  char* keys = call("bbs_ietf_keygen", "{}");
  if (keys == NULL) return 1;
  char* sk = member(keys, "secretKey");
  char* pk = member(keys, "publicKey");
  if (sk == NULL || pk == NULL) return 1;

  char payload[1024];
  /* Signing and verifying must name the same messages in the same order, since a BBS signature
     covers the ordered list. */
  snprintf(payload, sizeof payload,
           "{\"secretKey\":\"%s\",\"publicKey\":\"%s\",\"messages\":[\"name: Ada\",\"age: 36\"]}",
           sk, pk);
  char* signature = call("bbs_ietf_sign", payload);
  if (signature == NULL) return 1;
  printf("signature %s\n", signature);

  /* The signature comes back as bare text, so the quotes around it are added here. */
  snprintf(payload, sizeof payload,
           "{\"publicKey\":\"%s\",\"signature\":\"%s\",\"messages\":[\"name: Ada\",\"age: 36\"]}",
           pk, signature);
  char* verified = call("bbs_ietf_verify", payload);
  if (verified == NULL) return 1;
  printf("verified %s\n", verified);

  /* Frame a credential: the subject embedded, the frame's context in front. */
  char* framed = call("jsonld_frame",
                      "{\"document\":{\"@context\":\"https://www.w3.org/2018/credentials/v1\","
                      "\"type\":\"VerifiableCredential\",\"issuer\":\"did:example:issuer7f3a21\","
                      "\"credentialSubject\":{\"id\":\"did:example:holder5c9e04\"}},"
                      "\"frame\":{\"@context\":\"https://www.w3.org/2018/credentials/v1\","
                      "\"type\":\"VerifiableCredential\",\"credentialSubject\":{}}}");
  if (framed == NULL) return 1;
  printf("framed %s\n", framed);

  /* Canonical N-Quads of the same credential, as one JSON string. */
  char* canonical = call("jsonld_canonize",
                         "{\"document\":{\"@context\":\"https://www.w3.org/2018/credentials/v1\","
                         "\"type\":\"VerifiableCredential\",\"issuer\":\"did:example:issuer7f3a21\","
                         "\"credentialSubject\":{\"id\":\"did:example:holder5c9e04\"}}}");
  if (canonical == NULL) return 1;
  printf("canonical %s\n", canonical);

  char* none = call("no_such_action", "{}"); /* prints the error the host receives */
  /* The conditions run from left to right and stop at the first failure, so the linked-data round
     starts only if the IETF signature verified and the unknown action was refused. The 12
     characters compared are exactly {"@context": and show that the context comes first in the
     framed document. */
  int ok = strcmp(verified, "true") == 0 && none == NULL && linked_data() &&
           strncmp(framed, "{\"@context\":", 12) == 0 && canonical[0] == '"';
  free(keys), free(sk), free(pk), free(signature), free(verified), free(framed), free(canonical);
  return ok ? 0 : 1;
}
