/*
 * Declares JSON texts held in memory as constants; the maker's are JSON-LD contexts. The arrays
 * have no bound here, so sizeof won't compile on them and a maker text's length comes from its
 * terminating null.
 */
#pragma once
// The embedded document texts, each a complete JSON text.

namespace quorv::document_loader::embedded {

extern const char kCitizenshipV1[];
extern const char kCredentialsV1[];
extern const char kDidV1[];
extern const char kJws2020V1[];
extern const char kMakerAddress[];
extern const char kMakerBbsBoundv1[];
extern const char kMakerCheckOutcome[];
extern const char kMakerCheckRequest[];
extern const char kMakerCheckRequestV2[];
extern const char kMakerCorvennaAccount[];
extern const char kMakerCryptoAccount[];
extern const char kMakerEmail[];
extern const char kMakerIdentity[];
extern const char kMakerIdentityReverification[];
extern const char kMakerIdentityReverificationV2[];
// Types expand under identityV2.json#, so a Passport here has a different IRI from one in
// kMakerIdentity.
extern const char kMakerIdentityV2[];
extern const char kMakerInvoiceV2[];
extern const char kMakerKudos[];
extern const char kMakerKybV1[];
// Keeps the kybV1.json# type IRIs but remaps fields: businessName expands to
// kybV1.json#businessName, not schema:name as in kMakerKybV1.
extern const char kMakerKybV2[];
extern const char kMakerKybVerificationResponse[];
extern const char kMakerPhoneNumber[];
extern const char kMakerReceipt[];
// Still uses receipt.json IRIs; a flat customerId replaces the nested customer.
extern const char kMakerReceiptV2[];
extern const char kMakerRightToWork[];
extern const char kMakerRole[];
extern const char kMakerSocialAccount[];
extern const char kMakerVeriteVerificationRequest[];
extern const char kMakerVeriteVerificationResponse[];
extern const char kSchemaOrg[];
extern const char kSecp256k12019V1[];
extern const char kSecurityBbsV1[];
extern const char kSecurityV1[];
extern const char kSecurityV2[];

}  // namespace quorv::document_loader::embedded
