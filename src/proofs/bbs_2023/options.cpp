/*
 * Reads the option records of the five operations in two stages. A shape lists a record's member
 * names with their kinds and a flag; the record reader takes the input together with that shape,
 * and a matching converter then moves the resulting record into a typed struct. JSON text and
 * ready-made JSON values enter through separate overloads but share shapes and converters, so both
 * fill the same fields. Keys, pointers and other texts are carried on as strings, not decoded
 * here.
 */
#include "proofs/bbs_2023/options.hpp"

#include <utility>

#include "json/record_reader.hpp"

namespace quorv::bbs_2023 {

namespace {

using json::Json;
namespace rec = json::record;
using MemberKind = rec::Kind;

// Never destroyed: threads may still read them while the process exits.
const rec::RecordShape& kSign =
    *new rec::RecordShape{"SignOptions",
                          {{"document", MemberKind::Any, true},
                           {"secretKey", MemberKind::Text, true},
                           {"publicKey", MemberKind::Text, true},
                           {"mandatoryPointers", MemberKind::TextList, false},
                           {"verificationMethod", MemberKind::OptionalText, false},
                           {"proofPurpose", MemberKind::OptionalText, false},
                           {"created", MemberKind::OptionalText, false}}};

// Bound to a heap object that is never freed, like kSign. The member names must match the keys
// that to_derive looks up; nothing but the spelling ties the two together.
const rec::RecordShape& kDerive =
    *new rec::RecordShape{"DeriveOptions",
                          {{"document", MemberKind::Any, true},
                           {"selectivePointers", MemberKind::TextList, false},
                           {"presentationHeader", MemberKind::OptionalText, false},
                           {"blindFactor", MemberKind::OptionalText, false},
                           {"signerBlind", MemberKind::OptionalText, false}}};

// publicKey is OptionalText here but Text in the signing shapes, so a verifier can tell that no
// key was given.
const rec::RecordShape& kVerify =
    *new rec::RecordShape{"VerifyOptions",
                          {{"document", MemberKind::Any, true},
                           {"publicKey", MemberKind::OptionalText, false},
                           {"proofPurpose", MemberKind::OptionalText, false},
                           {"verificationMethod", MemberKind::OptionalText, false},
                           {"presentationHeader", MemberKind::OptionalText, false}}};

// The one shape with a number list: the U64List kind of committedIndices and the get_u64s call in
// to_blind_sign have to change together.
const rec::RecordShape& kBlindSign =
    *new rec::RecordShape{"BlindSignOptions",
                          {{"document", MemberKind::Any, true},
                           {"secretKey", MemberKind::Text, true},
                           {"publicKey", MemberKind::Text, true},
                           {"commitment", MemberKind::Text, true},
                           {"hmacKey", MemberKind::Text, true},
                           {"committedIndices", MemberKind::U64List, true},
                           {"mandatoryPointers", MemberKind::TextList, false},
                           {"signerBlind", MemberKind::OptionalText, false},
                           {"verificationMethod", MemberKind::OptionalText, false},
                           {"proofPurpose", MemberKind::OptionalText, false},
                           {"created", MemberKind::OptionalText, false}}};

// The holder names what is committed by JSON Pointers, whereas BlindSignOptions takes indices. No
// secret key is among the members.
const rec::RecordShape& kHolderCommit =
    *new rec::RecordShape{"HolderCommitOptions",
                          {{"document", MemberKind::Any, true},
                           {"publicKey", MemberKind::Text, true},
                           {"mandatoryPointers", MemberKind::TextList, false},
                           {"committedPointers", MemberKind::TextList, true}}};

// Moves the document out rather than copying the whole tree, which leaves a moved-from value under
// its key. Pass a record that is yours to consume, and don't read "document" from it afterwards.
// Without that member the result is a default Json.
Json take_document(Json& record) {
  auto it = record.find("document");
  return it == record.end() ? Json() : std::move(*it);
}

// Turns an absent text into an empty string, so fields filled through it can't tell missing from
// empty. It serves the members of kind Text; those of kind OptionalText go straight through
// get_text and keep the difference.
std::string text(const Json& record, std::string_view key) {
  return rec::get_text(record, key).value_or(std::string());
}

// Takes the record by value because take_document alters it; from_text and from_value move theirs
// in.
SignOptions to_sign(Json record) {
  SignOptions o;
  o.document = take_document(record);
  o.secret_key = text(record, "secretKey");
  o.public_key = text(record, "publicKey");
  o.mandatory_pointers = rec::get_texts(record, "mandatoryPointers");
  o.verification_method = rec::get_text(record, "verificationMethod");
  o.proof_purpose = rec::get_text(record, "proofPurpose");
  o.created = rec::get_text(record, "created");
  return o;
}

DeriveOptions to_derive(Json record) {
  DeriveOptions o;
  o.document = take_document(record);
  o.selective_pointers = rec::get_texts(record, "selectivePointers");
  o.presentation_header = rec::get_text(record, "presentationHeader");
  o.blind_factor = rec::get_text(record, "blindFactor");
  o.signer_blind = rec::get_text(record, "signerBlind");
  return o;
}

// An absent proofPurpose stays an empty optional: the "assertionMethod" default is not filled in
// at this point.
VerifyOptions to_verify(Json record) {
  VerifyOptions o;
  o.document = take_document(record);
  o.public_key = rec::get_text(record, "publicKey");
  o.proof_purpose = rec::get_text(record, "proofPurpose");
  o.verification_method = rec::get_text(record, "verificationMethod");
  o.presentation_header = rec::get_text(record, "presentationHeader");
  return o;
}

BlindSignOptions to_blind_sign(Json record) {
  BlindSignOptions o;
  o.document = take_document(record);
  o.secret_key = text(record, "secretKey");
  o.public_key = text(record, "publicKey");
  o.commitment = text(record, "commitment");
  o.hmac_key = text(record, "hmacKey");
  o.committed_indices = rec::get_u64s(record, "committedIndices");
  o.mandatory_pointers = rec::get_texts(record, "mandatoryPointers");
  o.signer_blind = rec::get_text(record, "signerBlind");
  o.verification_method = rec::get_text(record, "verificationMethod");
  o.proof_purpose = rec::get_text(record, "proofPurpose");
  o.created = rec::get_text(record, "created");
  return o;
}

// Both lists are read the same way although their flags differ in kHolderCommit. Like the other
// converters, this one makes no checks and reports no errors, so the shape has to be applied
// beforehand.
HolderCommitOptions to_holder_commit(Json record) {
  HolderCommitOptions o;
  o.document = take_document(record);
  o.public_key = text(record, "publicKey");
  o.mandatory_pointers = rec::get_texts(record, "mandatoryPointers");
  o.committed_pointers = rec::get_texts(record, "committedPointers");
  return o;
}

// T stands only in the return type, so callers must name it, while Build is deduced from the
// converter. The converter runs only once the reader has succeeded; a failure leaves as its
// display text.
template <class T, class Build>
ReadResult<T> from_text(std::string_view payload, int max_depth, const rec::RecordShape& shape,
                        Build build) {
  auto record = rec::read_text(payload, shape, max_depth);
  if (!record) return make_err(record.error().display());
  return build(std::move(*record));
}

// Needs no max_depth, as there is no text to parse: the nesting was settled when the value was
// built.
template <class T, class Build>
ReadResult<T> from_value(const Json& value, const rec::RecordShape& shape, Build build) {
  auto record = rec::read_value(value, shape);
  if (!record) return make_err(record.error().display());
  return build(std::move(*record));
}

}  // namespace

// Shape and converter must be paired by hand. All shapes have the same type, so kVerify beside
// to_sign would still compile; a converter for another struct would not.
ReadResult<SignOptions> read_sign_options(std::string_view t, int max_depth) {
  return from_text<SignOptions>(t, max_depth, kSign, to_sign);
}
ReadResult<DeriveOptions> read_derive_options(std::string_view t, int max_depth) {
  return from_text<DeriveOptions>(t, max_depth, kDerive, to_derive);
}
ReadResult<VerifyOptions> read_verify_options(std::string_view t, int max_depth) {
  return from_text<VerifyOptions>(t, max_depth, kVerify, to_verify);
}
ReadResult<BlindSignOptions> read_blind_sign_options(std::string_view t, int max_depth) {
  return from_text<BlindSignOptions>(t, max_depth, kBlindSign, to_blind_sign);
}
ReadResult<HolderCommitOptions> read_holder_commit_options(std::string_view t, int max_depth) {
  return from_text<HolderCommitOptions>(t, max_depth, kHolderCommit, to_holder_commit);
}

// Told apart from the text overload by its arguments, since that one also requires max_depth.
ReadResult<SignOptions> read_sign_options(const Json& v) {
  return from_value<SignOptions>(v, kSign, to_sign);
}
ReadResult<DeriveOptions> read_derive_options(const Json& v) {
  return from_value<DeriveOptions>(v, kDerive, to_derive);
}
ReadResult<VerifyOptions> read_verify_options(const Json& v) {
  return from_value<VerifyOptions>(v, kVerify, to_verify);
}
ReadResult<BlindSignOptions> read_blind_sign_options(const Json& v) {
  return from_value<BlindSignOptions>(v, kBlindSign, to_blind_sign);
}
ReadResult<HolderCommitOptions> read_holder_commit_options(const Json& v) {
  return from_value<HolderCommitOptions>(v, kHolderCommit, to_holder_commit);
}

}  // namespace quorv::bbs_2023
