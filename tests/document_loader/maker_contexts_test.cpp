/*
 * Checks the stored contexts under the maker prefix in two ways: rules that hold for each of them,
 * found by walking every nested context, and single values that are easy to lose when a file is
 * edited. Each test loads its own copy of the table and reads it by reference. Many expected
 * values look inconsistent between versions of a file; they describe what is stored, so a change
 * here means that a stored document changed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "document_loader/document_loader.hpp"
#include "document_loader/embedded/embedded_texts.hpp"

namespace dl = quorv::document_loader;
using quorv::json::Json;

namespace {

const std::string kMakerPrefix(dl::kMakerSchemaPrefix);

// The reference points into the map passed in, so that map must outlive it; this is why the tests
// keep it in a local variable. An unknown file name throws from at().
const Json& ctx(const dl::DocumentMap& map, const std::string& file) {
  return map.at(kMakerPrefix + file).at("@context");
}

// Calls `visit` for the top context and every scoped context below it.
void each_context(const Json& context, const std::function<void(const Json&)>& visit) {
  // The parent is visited before its children. Terms defined by a plain string, or by an object
  // without a context of its own, end the descent.
  visit(context);
  for (const auto& [term, def] : context.items()) {
    if (def.is_object() && def.contains("@context")) each_context(def.at("@context"), visit);
  }
}

}  // namespace

TEST(MakerContexts, EveryDocumentIsOneContextWithFlagsFirst) {
  auto map = dl::load_embedded_documents();
  int documents = 0;
  for (const auto& [url, doc] : map) {
    if (url.rfind(kMakerPrefix, 0) != 0) continue;
    ++documents;
    ASSERT_TRUE(doc.is_object()) << url;
    ASSERT_EQ(doc.size(), 1u) << url;
    // A failed ASSERT inside this lambda leaves only the lambda, so the walk goes on with the next
    // context and the next document.
    each_context(doc.at("@context"), [&](const Json& c) {
      ASSERT_TRUE(c.is_object()) << url;
      // Flags stand first, in the order @version, @protected, id, type.
      const char* order[] = {"@version", "@protected", "id", "type"};
      // Holds the lowest position the next flag may have. After "@version" it is 1, so "id" at
      // position 2 may follow and raises it to 3; a later "@protected" at position 1 then fails.
      // Flags may be left out, but not swapped.
      std::size_t next = 0;
      bool past_flags = false;
      for (const auto& [key, value] : c.items()) {
        std::size_t at = 0;
        while (at < 4 && key != order[at]) ++at;
        // Position 4 means that the key is none of the flags, so it is a term; from here on no
        // flag may follow in this context.
        if (at == 4) {
          past_flags = true;
          EXPECT_NE(key[0], '@') << url << " " << key;
          EXPECT_TRUE(value.is_string() || value.is_object()) << url << " " << key;
          continue;
        }
        EXPECT_FALSE(past_flags) << url << ": flag " << key << " after a term";
        EXPECT_GE(at, next) << url << ": flags out of order";
        next = at + 1;
      }
      if (c.contains("@version")) {
        EXPECT_EQ(c.at("@version"), 1.1);
      }
      if (c.contains("@protected")) {
        EXPECT_EQ(c.at("@protected"), true);
      }
    });
  }
  EXPECT_EQ(documents, 27);
}

TEST(MakerContexts, ProtectionAsStored) {
  auto map = dl::load_embedded_documents();
  for (const auto& [url, doc] : map) {
    if (url.rfind(kMakerPrefix, 0) != 0) continue;
    bool top_protected = doc.at("@context").contains("@protected");
    // These two files are the only ones whose top context lacks the flag, so a new unprotected
    // file has to be added here.
    bool unprotected_top =
        url == kMakerPrefix + "bbsBoundv1.json" || url == kMakerPrefix + "kybV1.json";
    EXPECT_EQ(top_protected, !unprotected_top) << url;
  }
  // The walk covers all levels: no context of the first version is protected, and each one of the
  // second is. There the default of false makes a missing flag fail.
  each_context(ctx(map, "kybV1.json"),
               [](const Json& c) { EXPECT_FALSE(c.contains("@protected")); });
  each_context(ctx(map, "kybV2.json"),
               [](const Json& c) { EXPECT_EQ(c.value("@protected", false), true); });
  const Json& v1_result =
      ctx(map, "kybV1.json").at("Kyb").at("@context").at("result").at("@context");
  const Json& v2_result =
      ctx(map, "kybV2.json").at("Kyb").at("@context").at("result").at("@context");
  EXPECT_EQ(v1_result.at("dnbData"),
            (Json{{"@id", kMakerPrefix + "kybV1.json#organization"}, {"@type", "@json"}}));
  EXPECT_FALSE(v2_result.contains("dnbData"));
}

TEST(MakerContexts, Particulars) {
  auto map = dl::load_embedded_documents();
  // checkOutcome: CheckOutcome has only the type alias; below it protected, no @version.
  const Json& outcome = ctx(map, "checkOutcome.json").at("CheckOutcome").at("@context");
  // Since flags come first in a fixed order, "type" as the first key also rules out "@version",
  // "@protected" and "id" in this context.
  EXPECT_EQ(outcome.begin().key(), "type");
  EXPECT_FALSE(outcome.contains("@protected"));
  const Json& input = outcome.at("input").at("@context");
  EXPECT_EQ(input.at("@protected"), true);
  EXPECT_FALSE(input.contains("@version"));
  EXPECT_EQ(outcome.at("result").at("@context").at("Records"),
            (Json{{"@id", kMakerPrefix + "checkOutcome.json#Records"},
                  {"@container", "@set"},
                  {"@type", "@json"}}));
  // rightToWork: the document context has no flags, its holder all four.
  const Json& rtw = ctx(map, "rightToWork.json").at("RightToWork").at("@context");
  // A term as the first key shows that this context has no flags at all, because flags would stand
  // before it.
  EXPECT_EQ(rtw.at("document").at("@context").begin().key(), "countryOfOrigin");
  EXPECT_EQ(rtw.size(), 10u);
  // receipt: the prefix has no "#".
  EXPECT_EQ(ctx(map, "receipt.json").at("receipt"), kMakerPrefix + "receipt.json");
  // The second version still points to the IRI of the first file, without "V2" in it.
  EXPECT_EQ(ctx(map, "receiptV2.json").at("receipt"), kMakerPrefix + "receipt.json");
  // Undefined prefixes stay as stored.
  EXPECT_EQ(ctx(map, "cryptoAccount.json").at("AccountVerification").at("@context").at("nonce"),
            "idty:nonce");
  // Only the credential type moved to an IRI of the new file; Invoice keeps the one from
  // invoice.json, so both versions name the same term.
  EXPECT_EQ(ctx(map, "invoiceV2.json").at("Invoice").at("@id"),
            kMakerPrefix + "invoice.json#Invoice");
  EXPECT_EQ(ctx(map, "invoiceV2.json").at("InvoiceCredential").at("@id"),
            kMakerPrefix + "invoiceV2.json#InvoiceCredential");
  // identity: typed terms.
  const Json& person = ctx(map, "identity.json").at("Person").at("@context");
  EXPECT_EQ(person.at("over18"), (Json{{"@id", "idty:over18"}, {"@type", "xsd:boolean"}}));
  // The prefix is defined inside the scoped context, so "idty:over18" above expands against
  // identity.json, while the same prefix in the second version leads to its own file.
  EXPECT_EQ(person.at("idty"), kMakerPrefix + "identity.json#");
  const Json& bio = ctx(map, "identityV2.json").at("BiometricVerification").at("@context");
  EXPECT_EQ(bio.at("image"), (Json{{"@id", "idty:biometricImage"}, {"@type", "schema:image"}}));
  EXPECT_EQ(bio.at("idty"), kMakerPrefix + "identityV2.json#");
  EXPECT_EQ(ctx(map, "identityV2.json").at("Person").at("@context").at("idty"),
            kMakerPrefix + "identityV2.json#");
  // The holder-bound suite context.
  const Json& bound = ctx(map, "bbsBoundv1.json");
  EXPECT_EQ(bound.at("BbsBlsHolderBoundSignatureProof2022")
                .at("@context")
                .at("proofPurpose")
                .at("@context")
                .at("authentication"),
            (Json{{"@id", "https://w3id.org/security#authenticationMethod"},
                  {"@type", "@id"},
                  {"@container", "@set"}}));
}

TEST(MakerContexts, StoredTextsFrameOneValue) {
  for (const char* text :
       {quorv::document_loader::embedded::kMakerKybV2, quorv::document_loader::embedded::kSchemaOrg,
        quorv::document_loader::embedded::kCredentialsV1}) {
    std::string_view t(text);
    // Each text has a newline on both sides of its value. The last two characters must be the
    // closing brace and that newline, so neither a second newline nor other trailing text can slip
    // in.
    EXPECT_EQ(t.front(), '\n');
    EXPECT_EQ(t.substr(t.size() - 2), "}\n");
  }
}
