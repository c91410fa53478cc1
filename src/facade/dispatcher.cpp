/*
 * Maps an action name to its function and runs it on the payload. The table is ordered by name
 * length, and an index built at compile time gives the run of entries for each length, so a lookup
 * compares only names as long as the one asked for. Static assertions stop the build when a table
 * edit breaks the order or the length limits the index relies on. Unknown names and payloads with
 * lone surrogates are refused before any action runs.
 */
#include "facade/dispatcher.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

#include "facade/actions.hpp"
#include "facade/echo.hpp"
#include "json/lone_surrogate.hpp"

namespace quorv::facade {
namespace {

// The name views a string literal, so it stays valid for the life of the program.
struct Action {
  std::string_view name;
  ActionFn run;
};

// Actions whose subsystem is not in the library yet are simply absent.
constexpr Action kActions[] = {
    {"ld_sign", ld_sign},
    {"bls_sign", bls_sign},
    {"ld_verify", ld_verify},
    {"bls_verify", bls_verify},
    {"jose_decrypt", jose_decrypt},
    {"jose_encrypt", jose_encrypt},
    {"jsonld_frame", jsonld_frame},
    {"sd_jwt_issue", sd_jwt_issue},
    {"bbs_ietf_sign", bbs_ietf_sign},
    {"jsonld_expand", jsonld_expand},
    {"jsonld_to_rdf", jsonld_to_rdf},

    {"bbs_2023_sign", bbs_2023_sign},
    {"sd_jwt_verify", sd_jwt_verify},
    {"sd_jwt_present", sd_jwt_present},
    {"jsonld_compact", jsonld_compact},
    {"jsonld_flatten", jsonld_flatten},
    {"bbs_ietf_keygen", bbs_ietf_keygen},
    {"jsonld_from_rdf", jsonld_from_rdf},
    {"jsonld_canonize", jsonld_canonize},
    {"bbs_ietf_verify", bbs_ietf_verify},
    {"bbs_ietf_commit", bbs_ietf_commit},
    {"ld_derive_proof", ld_derive_proof},
    {"bbs_2023_derive", bbs_2023_derive},
    {"bbs_2023_verify", bbs_2023_verify},
    {"jose_verify_json", jose_verify_json},
    {"jose_decrypt_json", jose_decrypt_json},
    {"jose_generate_jwk", jose_generate_jwk},
    {"create_commitment", create_commitment},
    {"verify_commitment", verify_commitment},
    {"unblind_signature", unblind_signature},
    {"bbs_ietf_proof_gen", bbs_ietf_proof_gen},
    {"bbs_ietf_blind_sign", bbs_ietf_blind_sign},
    {"bls_generate_g2_key", bls_generate_g2_key},
    {"bbs_2023_blind_sign", bbs_2023_blind_sign},
    {"ld_holder_bound_sign", ld_holder_bound_sign},
    {"bbs_ietf_proof_verify", bbs_ietf_proof_verify},
    {"bbs_2023_holder_commit", bbs_2023_holder_commit},
    {"jose_compact_sign_json", jose_compact_sign_json},
    {"jose_general_sign_json", jose_general_sign_json},
    {"jose_generate_key_pair", jose_generate_key_pair},
    {"ld_holder_bound_verify", ld_holder_bound_verify},
    {"jose_compact_verify_json", jose_compact_verify_json},
    {"jose_flattened_sign_json", jose_flattened_sign_json},
    {"jose_general_encrypt_json", jose_general_encrypt_json},
    {"ld_holder_bound_derive_proof", ld_holder_bound_derive_proof},
    {"create_blind_sign_commitment_context", create_blind_sign_commitment_context},
};

// These limits are the lengths of the shortest and longest names, "ld_sign" and
// "create_blind_sign_commitment_context". Adding a name outside them means changing them too.
constexpr std::size_t kMinName = 7;
constexpr std::size_t kMaxName = 36;
constexpr std::size_t kActionCount = std::size(kActions);

// Equal lengths may follow each other in any order; only a shorter name after a longer one fails.
constexpr bool sorted_by_length() {
  for (std::size_t i = 1; i < kActionCount; ++i)
    if (kActions[i - 1].name.size() > kActions[i].name.size()) return false;
  return true;
}
static_assert(sorted_by_length(), "the action table is grouped by name length");

constexpr bool names_in_range() {
  for (const auto& a : kActions)
    if (a.name.size() < kMinName || a.name.size() > kMaxName) return false;
  return true;
}
static_assert(names_in_range());

// first[n] .. first[n + 1] is the run of names of length n.
constexpr std::array<std::size_t, kMaxName + 2> kFirstOfLength = [] {
  // The extra slots let first[n + 1] be read even for the longest name. For example, first[12] is
  // 4 and first[13] is 8, so entries 4 to 7 have 12 characters. first[11] is also 4, which makes
  // the run for length 11 empty.
  std::array<std::size_t, kMaxName + 2> first{};
  std::size_t i = 0;
  // `i` is never reset between lengths, so the table is walked once.
  for (std::size_t n = 0; n <= kMaxName + 1; ++n) {
    while (i < kActionCount && kActions[i].name.size() < n) ++i;
    first[n] = i;
  }
  return first;
}();

ActionFn select_action(std::string_view name) {
  // Keeps the index reads below within the array and rejects names such as "sign" without touching
  // the table.
  if (name.size() < kMinName || name.size() > kMaxName) return nullptr;
  for (std::size_t i = kFirstOfLength[name.size()]; i < kFirstOfLength[name.size() + 1]; ++i)
    if (kActions[i].name == name) return kActions[i].run;
  return nullptr;
}

}  // namespace

// The name is checked before the payload, so an unknown action with a malformed payload is
// reported as unknown.
FacadeResult<std::string> facade(std::string_view action, std::string_view payload) {
  ActionFn run = select_action(action);
  if (run == nullptr) {
    std::string text = "unknown action: ";
    // The name is outside input of any length, so it is repeated only in bounded, valid UTF-8.
    text += bounded_utf8(action);
    return make_err(FacadeError::error(std::move(text)));
  }
  // Every payload is JSON text: one that no UTF-8 text can hold is refused
  // before an action reads it, with the same text whichever action it is for.
  if (auto lone = json::find_lone_surrogate(payload)) {
    return make_err(FacadeError::error(std::move(lone->message)));
  }
  return run(payload);
}

}  // namespace quorv::facade
