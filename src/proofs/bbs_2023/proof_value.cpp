/*
 * Writes and reads the CBOR of a proof value and its "u" text form. Items carry no names, only
 * positions, so each encoder and its decoder must agree on their order. Reading starts with
 * `from_multibase`, then `read_proof_value_tag` tells which decoder fits; that decoder has
 * `tagged_array` check the tag and the array, then goes through the items one by one. The first
 * item that breaks a rule ends the read with a Cbor error, and no partly filled proof is returned.
 */
#include "proofs/bbs_2023/proof_value.hpp"

#include <algorithm>
#include <unordered_set>

#include "proofs/bbs_2023/cbor.hpp"

namespace quorv::bbs_2023 {

namespace {

using cbor::Item;
using Kind = Bbs2023Error::Kind;

Err<Bbs2023Error> cbor_error(std::string message) { return fail(Kind::Cbor, std::move(message)); }

std::string quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

// Writes the five items common to plain and blind base proofs, but no tag or array head: the
// caller must have written both, with a head that counts these five and whatever it adds after
// them.
void write_base_items(Bytes& out, const BaseProof& proof) {
  cbor::write_bytes(out, proof.signature);
  cbor::write_bytes(out, proof.bbs_header);
  cbor::write_bytes(out, proof.public_key);
  cbor::write_bytes(out, proof.hmac_key);
  cbor::write_array_head(out, proof.mandatory_pointers.size());
  for (const auto& p : proof.mandatory_pointers) cbor::write_text(out, p);
}

// The array inside the expected tag, with the same checks for both kinds.
Bbs2023Result<Item> tagged_array(ByteView bytes, uint64_t tag, const char* what) {
  auto decoded = cbor::decode(bytes);
  if (!decoded) {
    return cbor_error("failed to decode " + std::string(what) + " CBOR: " + decoded.error());
  }
  Item item = std::move(*decoded);
  if (!item.is(Item::Type::Tag)) return cbor_error("expected CBOR tag");
  if (item.number != tag) {
    return cbor_error("expected " + std::string(what) + " tag " + std::to_string(tag) + ", got " +
                      std::to_string(item.number));
  }
  // The tagged content is the tag item's first child. It is moved out, as the outer item is not
  // used again.
  Item inner = std::move(item.items.front());
  if (!inner.is(Item::Type::Array)) {
    return cbor_error("expected array inside " + std::string(what) + " tag");
  }
  return inner;
}

// Moves the bytes out, so an item can be taken only once. Any length passes, even none:
// `verify_base`, for one, checks the 32 bytes of the HMAC key itself.
Bbs2023Result<Bytes> take_bytes(Item& item, std::string_view name) {
  if (!item.is(Item::Type::Bytes)) return cbor_error("expected bytes for " + quoted(name));
  return std::move(item.bytes);
}

// Mandatory positions are a set, so they come increasing; selective ones
// follow the reveal's statements, so their order is the pairing and only a
// repeat is refused.
enum class Order { Increasing, Distinct };

// Reads the indexes in the order they stand and checks them by `order`. Under Increasing, [1, 4,
// 4] fails at the second 4. Under Distinct, [7, 2, 5] passes and comes back as 7, 2, 5, while [7,
// 2, 7] is refused. An empty array passes both. No upper bound is known here, so the caller must
// compare the indexes with its own counts.
Bbs2023Result<std::vector<uint64_t>> take_indexes(const Item& item, std::string_view name,
                                                  Order order) {
  if (!item.is(Item::Type::Array)) return cbor_error("expected array for " + quoted(name));
  std::vector<uint64_t> out;
  out.reserve(item.items.size());
  for (const Item& e : item.items) {
    if (e.is(Item::Type::Negative)) return cbor_error("negative index in " + quoted(name));
    if (!e.is(Item::Type::Unsigned)) {
      return cbor_error("expected integer in " + quoted(name) + " array");
    }
    if (order == Order::Increasing && !out.empty() && e.number <= out.back()) {
      return cbor_error("indexes not strictly increasing in " + quoted(name));
    }
    out.push_back(e.number);
  }
  if (order == Order::Distinct) {
    // Equal values become neighbours only once sorted, and the sort works on a copy because the
    // order of `out` pairs each index with a statement.
    std::vector<uint64_t> sorted = out;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
      return cbor_error("index repeated in " + quoted(name));
    }
  }
  return out;
}

}  // namespace

Bytes encode_base_proof(const BaseProof& proof) {
  Bytes out;
  cbor::write_tag(out, kBaseProofTag);
  // Must equal the number of items that `write_base_items` writes.
  cbor::write_array_head(out, 5);
  write_base_items(out, proof);
  return out;
}

Bytes encode_blind_base_proof(const BaseProof& proof, uint64_t commitment_count) {
  Bytes out;
  cbor::write_tag(out, kBaseProofTag);
  // One more than the plain form, for the count written last; the tag is the same, so only the
  // array length tells the two apart.
  cbor::write_array_head(out, 6);
  write_base_items(out, proof);
  cbor::write_unsigned(out, commitment_count);
  return out;
}

// Writes the lists as they stand, without sorting or checking. For `decode_derived_proof` to take
// the result, the caller must supply the label map increasing by its first label, increasing
// mandatory indexes and selective indexes without repeats, and leave the presentation header unset
// rather than empty.
Bytes encode_derived_proof(const DerivedProof& proof) {
  Bytes out;
  cbor::write_tag(out, kDerivedProofTag);
  // The head must announce the optional last item before it is written.
  cbor::write_array_head(out, proof.presentation_header ? 5 : 4);
  cbor::write_bytes(out, proof.bbs_proof);
  cbor::write_array_head(out, proof.label_map.size());
  for (const auto& [from, to] : proof.label_map) {
    cbor::write_array_head(out, 2);
    cbor::write_text(out, from);
    cbor::write_text(out, to);
  }
  for (const auto* list : {&proof.mandatory_indices, &proof.selective_indices}) {
    cbor::write_array_head(out, list->size());
    for (uint64_t i : *list) cbor::write_unsigned(out, i);
  }
  if (proof.presentation_header) cbor::write_bytes(out, *proof.presentation_header);
  return out;
}

// Decodes the whole value to learn its tag, so malformed CBOR already fails here. What the tag
// holds is not checked against its kind: that is left to the decoder the caller picks, which
// decodes the bytes again.
Bbs2023Result<uint64_t> read_proof_value_tag(ByteView bytes) {
  auto decoded = cbor::decode(bytes);
  if (!decoded) return cbor_error("failed to read CBOR tag: " + decoded.error());
  if (!decoded->is(Item::Type::Tag)) return cbor_error("expected CBOR tag");
  return decoded->number;
}

Bbs2023Result<BaseProof> decode_base_proof(ByteView bytes) {
  Item array = QUORV_TRY(tagged_array(bytes, kBaseProofTag, "base proof"));
  auto& items = array.items;
  // The length is settled before any item is touched, so items[0] to items[4] exist below, and
  // items[5] exactly when the size is 6.
  if (items.size() < 5) {
    return cbor_error("base proof array too short: expected 5, got " +
                      std::to_string(items.size()));
  }
  if (items.size() > 6) {
    return cbor_error("base proof array too long: expected at most 6, got " +
                      std::to_string(items.size()));
  }
  BaseProof out;
  out.signature = QUORV_TRY(take_bytes(items[0], "signature"));
  out.bbs_header = QUORV_TRY(take_bytes(items[1], "bbs_header"));
  out.public_key = QUORV_TRY(take_bytes(items[2], "public_key"));
  out.hmac_key = QUORV_TRY(take_bytes(items[3], "hmac_key"));
  if (!items[4].is(Item::Type::Array)) {
    return cbor_error("expected array for " + quoted("mandatory_pointers"));
  }
  // Serves only to find repeats; the vector in `out` keeps the pointers in the order they were
  // written.
  std::unordered_set<std::string> pointers;
  for (const Item& p : items[4].items) {
    if (!p.is(Item::Type::Text)) {
      return cbor_error("expected text in " + quoted("mandatory_pointers") + " array");
    }
    // A repeat selects nothing more, so it would be a second form of the same proof.
    if (!pointers.insert(p.text()).second) {
      return cbor_error("pointer repeated in " + quoted("mandatory_pointers") + ": " + p.text());
    }
    out.mandatory_pointers.push_back(p.text());
  }
  // A sixth item sets the count even when it is 0, and its presence marks a blind base proof:
  // `verify_base` refuses a proof that has one, whatever the number.
  if (items.size() == 6) {
    if (items[5].is(Item::Type::Negative)) {
      return cbor_error("negative value for " + quoted("commitment_count"));
    }
    if (!items[5].is(Item::Type::Unsigned)) {
      return cbor_error("expected integer for " + quoted("commitment_count"));
    }
    out.commitment_count = items[5].number;
  }
  return out;
}

Bbs2023Result<DerivedProof> decode_derived_proof(ByteView bytes) {
  Item array = QUORV_TRY(tagged_array(bytes, kDerivedProofTag, "derived proof"));
  auto& items = array.items;
  // Four items are required and a fifth may follow, so items[0] to items[3] can be read without
  // further checks.
  if (items.size() < 4) {
    return cbor_error("derived proof array too short: expected >= 4, got " +
                      std::to_string(items.size()));
  }
  if (items.size() > 5) {
    return cbor_error("derived proof array too long: expected at most 5, got " +
                      std::to_string(items.size()));
  }
  DerivedProof out;
  out.bbs_proof = QUORV_TRY(take_bytes(items[0], "bbs_proof"));
  if (!items[1].is(Item::Type::Array)) return cbor_error("expected array for label_map");
  for (const Item& pair : items[1].items) {
    if (!pair.is(Item::Type::Array) || pair.items.size() != 2) {
      return cbor_error("expected [old, new] pair in label map");
    }
    if (!pair.items[0].is(Item::Type::Text) || !pair.items[1].is(Item::Type::Text)) {
      return cbor_error("expected text in label map pair");
    }
    std::string from = pair.items[0].text();
    // Labels compare as text, not by number: "b10" after "b2" is refused, since '1' sorts before
    // '2'. An equal label is refused too, so no canonical label is mapped twice. The second labels
    // are not compared with each other.
    if (!out.label_map.empty() && from <= out.label_map.back().first) {
      return cbor_error("canonical labels not strictly increasing in label map");
    }
    out.label_map.emplace_back(std::move(from), pair.items[1].text());
  }
  out.mandatory_indices = QUORV_TRY(take_indexes(items[2], "mandatory_indices", Order::Increasing));
  out.selective_indices = QUORV_TRY(take_indexes(items[3], "selective_indices", Order::Distinct));
  if (items.size() == 5) {
    out.presentation_header = QUORV_TRY(take_bytes(items[4], "presentation_header"));
    // An empty header is written as none.
    if (out.presentation_header->empty()) {
      return cbor_error("empty bytes for " + quoted("presentation_header"));
    }
  }
  return out;
}

std::string to_multibase(ByteView bytes) { return "u" + codec::base64url_encode(bytes); }

// Two layers keep two outcomes apart: `verify_bbs_2023_proof` answers a missing "u" with a
// rejected result, but passes a base64url failure on as an error.
std::optional<Bbs2023Result<Bytes>> from_multibase(const std::string& text) {
  if (text.empty() || text[0] != 'u') return std::nullopt;
  auto decoded = codec::base64url_decode(std::string_view(text).substr(1));
  if (!decoded) {
    return Bbs2023Result<Bytes>(
        fail(Kind::InvalidProofValue, "base64url decode: " + decoded.error()));
  }
  return Bbs2023Result<Bytes>(std::move(*decoded));
}

}  // namespace quorv::bbs_2023
