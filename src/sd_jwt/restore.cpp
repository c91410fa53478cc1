/*
 * Walks a JSON value top down and swaps the digests it meets for the map's disclosures. A value is
 * moved into place before the walk descends into it, so digests inside disclosed values are
 * resolved in the same pass. The map carries the state between levels: an entry is marked used
 * when a digest claims it, and the caller can read afterwards which entries were never reached. On
 * failure the value is left partly rebuilt.
 */
#include "sd_jwt/restore.hpp"

namespace quorv::sd_jwt {
namespace {

using json::Json;

bool is_placeholder(const Json& e) {
  if (!e.is_object() || e.size() != 1) return false;
  auto it = e.find("...");
  return it != e.end() && it->is_string();
}

// The unused disclosure under `digest` when it has (or lacks) a claim name.
DisclosedClaim* take(DisclosureMap& map, const std::string& digest, bool named) {
  auto it = map.find(digest);
  if (it == map.end() || it->second.used || it->second.claim_name.has_value() != named)
    return nullptr;
  it->second.used = true;
  return &it->second;
}

Result<void, SdJwtError> restore(Json& value, DisclosureMap& map, std::size_t depth) {
  if (!value.is_object() && !value.is_array()) return {};
  // The root counts as level 1, so a container at level 256 passes and one at 257 fails; scalars
  // have already returned.
  if (depth > kMaxClaimDepth)
    return make_err(SdJwtError{
        SdJwtError::Kind::Verify,
        "disclosed claims nest deeper than " + std::to_string(kMaxClaimDepth) + " levels"});
  if (value.is_object()) {
    if (auto it = value.find("_sd"); it != value.end()) {
      // Moved out first because the erasure ends the iterator, and the loop below adds members to
      // the same object.
      Json sd = std::move(*it);
      json::swap_remove(value, "_sd");
      if (sd.is_array())
        for (const auto& d : sd)
          if (d.is_string())
            if (DisclosedClaim* c = take(map, d.get_ref<const std::string&>(), true)) {
              // Replacing a claim the issuer wrote in the clear would show the holder's value.
              if (value.contains(*c->claim_name))
                return make_err(
                    SdJwtError{SdJwtError::Kind::Verify,
                               "disclosed claim name already present: " + *c->claim_name});
              value[*c->claim_name] = std::move(c->value);
            }
    }
    for (auto& member : value) QUORV_TRY_VOID(restore(member, map, depth + 1));
    return {};
  }
  // Dropped placeholders close up: [1, {"...": d}, 2] with no entry for d becomes [1, 2].
  Json rebuilt = Json::array();
  for (auto& e : value) {
    if (is_placeholder(e)) {
      DisclosedClaim* c = take(map, e["..."].get<std::string>(), false);
      if (c == nullptr) continue;  // a decoy or an undisclosed element
      e = std::move(c->value);
    }
    QUORV_TRY_VOID(restore(e, map, depth + 1));
    rebuilt.push_back(std::move(e));
  }
  value = std::move(rebuilt);
  return {};
}

}  // namespace

Result<void, SdJwtError> restore_disclosed_claims(Json& value, DisclosureMap& disclosures) {
  return restore(value, disclosures, 1);
}

}  // namespace quorv::sd_jwt
