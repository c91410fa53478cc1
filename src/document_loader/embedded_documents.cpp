/*
 * Turns a fixed table of URLs and JSON texts built into the program into one map from URL to
 * parsed document. The first call of embedded_documents walks kRows, parses each text and keeps
 * the finished map behind a pointer to const; later calls return that same pointer without parsing
 * again. Threads therefore share one read-only map, while load_embedded_documents hands out a copy
 * that its caller may change.
 */
#include <array>
#include <string_view>

#include "document_loader/document_loader.hpp"
#include "document_loader/embedded/embedded_texts.hpp"

namespace quorv::document_loader {
namespace {

// One URL and the text stored for it. The size 36 below must match the number of rows: an extra
// row does not compile, while a missing one leaves a zeroed Row whose null text would still reach
// json::parse.
struct Row {
  std::string_view url;
  const char* text;
};

using namespace embedded;

// In stored order; identityV3 repeats identityV2 and invoice repeats corvennaAccount.
constexpr std::array<Row, 36> kRows{{
    {"https://schema.org", kSchemaOrg},
    {"https://w3id.org/security/bbs/v1", kSecurityBbsV1},
    {"https://w3id.org/citizenship/v1", kCitizenshipV1},
    {"https://www.w3.org/2018/credentials/v1", kCredentialsV1},
    {"https://www.w3.org/ns/did/v1/", kDidV1},
    {"https://w3id.org/security/v1", kSecurityV1},
    {"https://w3id.org/security/v2", kSecurityV2},
    {"https://w3id.org/security/suites/secp256k1-2019/v1", kSecp256k12019V1},
    {"https://w3id.org/security/suites/jws-2020/v1", kJws2020V1},
    {"https://schema.quorv.example/identity.json", kMakerIdentity},
    {"https://schema.quorv.example/identityV2.json", kMakerIdentityV2},
    {"https://schema.quorv.example/identityV3.json", kMakerIdentityV2},
    {"https://schema.quorv.example/bbsBoundv1.json", kMakerBbsBoundv1},
    {"https://schema.quorv.example/cryptoAccount.json", kMakerCryptoAccount},
    {"https://schema.quorv.example/identityReverification.json", kMakerIdentityReverification},
    {"https://schema.quorv.example/identityReverificationV2.json", kMakerIdentityReverificationV2},
    {"https://schema.quorv.example/role.json", kMakerRole},
    {"https://schema.quorv.example/veriteVerificationRequest.json",
     kMakerVeriteVerificationRequest},
    {"https://schema.quorv.example/veriteVerificationResponse.json",
     kMakerVeriteVerificationResponse},
    {"https://schema.quorv.example/kudos.json", kMakerKudos},
    {"https://schema.quorv.example/corvennaAccount.json", kMakerCorvennaAccount},
    {"https://schema.quorv.example/invoice.json", kMakerCorvennaAccount},
    {"https://schema.quorv.example/receipt.json", kMakerReceipt},
    {"https://schema.quorv.example/checkOutcome.json", kMakerCheckOutcome},
    {"https://schema.quorv.example/checkRequest.json", kMakerCheckRequest},
    {"https://schema.quorv.example/email.json", kMakerEmail},
    {"https://schema.quorv.example/phoneNumber.json", kMakerPhoneNumber},
    {"https://schema.quorv.example/kybVerificationResponse.json", kMakerKybVerificationResponse},
    {"https://schema.quorv.example/kybV1.json", kMakerKybV1},
    {"https://schema.quorv.example/kybV2.json", kMakerKybV2},
    {"https://schema.quorv.example/rightToWork.json", kMakerRightToWork},
    {"https://schema.quorv.example/address.json", kMakerAddress},
    {"https://schema.quorv.example/socialAccount.json", kMakerSocialAccount},
    {"https://schema.quorv.example/receiptV2.json", kMakerReceiptV2},
    {"https://schema.quorv.example/invoiceV2.json", kMakerInvoiceV2},
    {"https://schema.quorv.example/checkRequestV2.json", kMakerCheckRequestV2},
}};

}  // namespace

// Parsed once per process; loaders share it.
const std::shared_ptr<const DocumentMap>& embedded_documents() {
  // Never destroyed: threads may still use it while the process exits.
  static const auto& documents = *new std::shared_ptr<const DocumentMap>([] {
    // One thread runs this initialiser while others that call meanwhile wait for it; if it throws,
    // the next call tries again.
    auto map = std::make_shared<DocumentMap>();
    map->reserve(kRows.size());
    for (const Row& row : kRows) {
      auto value = json::parse(row.text, json::kRecordMaxDepth);
      // A text that fails to parse still gets an entry, holding a default Json, so its URL stays
      // in the map. Were a URL listed twice, the later row would win.
      map->insert_or_assign(std::string(row.url), value ? std::move(value).value() : json::Json());
    }
    return std::shared_ptr<const DocumentMap>(std::move(map));
  }());
  return documents;
}

// Each call copies the map, so code that only reads is served more cheaply by embedded_documents.
DocumentMap load_embedded_documents() { return *embedded_documents(); }

}  // namespace quorv::document_loader
