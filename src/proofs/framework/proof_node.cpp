/*
 * Takes proofs out of a document and puts new ones in, whether "proof" is absent, a single value
 * or an array, and reads a proof's type and creation time. split_proofs works on its own copy,
 * while attach_proof edits the caller's document.
 */
#include "proofs/framework/proof_node.hpp"

namespace quorv::jsonld::signatures {

SplitProofs split_proofs(const json::Json& document) {
  SplitProofs out{{}, document};
  if (!out.document.is_object()) return out;
  auto it = out.document.find("proof");
  if (it == out.document.end()) return out;
  if (it->is_array()) {
    for (auto& p : *it) out.proofs.push_back(std::move(p));
  } else {
    out.proofs.push_back(std::move(*it));
  }
  // The proofs were moved out above, so the member holds only emptied values and has to go.
  json::swap_remove(out.document, "proof");
  return out;
}

void attach_proof(json::Json& document, json::Json proof) {
  auto it = document.find("proof");
  if (it == document.end()) {
    document["proof"] = std::move(proof);
  } else if (it->is_array()) {
    it->push_back(std::move(proof));
  } else {
    // An old proof A and a new B become [A, B]; a third then takes the array branch.
    json::Json pair = json::Json::array();
    pair.push_back(std::move(*it));
    pair.push_back(std::move(proof));
    *it = std::move(pair);
  }
}

SigResult<std::string> normalize_created(std::string_view value) {
  auto t = util::parse_rfc3339(value);
  if (!t)
    return make_err(SignatureError(SignatureError::Kind::InvalidDate,
                                   "Failed to parse date string: " + t.error()));
  return util::format_rfc3339_seconds(*t);
}

std::string_view proof_type(const json::Json& proof) {
  const json::Json* t = json::member(proof, "type");
  if (!t || !t->is_string()) return {};
  // The view points into the proof, which must outlive it.
  return t->get_ref<const std::string&>();
}

}  // namespace quorv::jsonld::signatures
