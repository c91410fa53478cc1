/*
 * Declares the actions a caller can reach by name, all with the one signature of ActionFn so that
 * a single table of function pointers can hold them. Each takes the whole payload as text and does
 * its own parsing, so the encodings differ by group: the IETF BBS actions read bytes as hex, while
 * the BBS+ ones use base58 or base64. The result is text as well, in some cases a JSON object and
 * in others a bare value.
 */
#pragma once
// Every facade action: the payload text in, a result text or an error out.
// An action joins the dispatcher through the table in dispatcher.cpp.

#include <string>
#include <string_view>

#include "facade/payload.hpp"

namespace quorv::facade {

using ActionFn = FacadeResult<std::string> (*)(std::string_view payload);

// IETF BBS
FacadeResult<std::string> bbs_ietf_keygen(std::string_view payload);
// Gives the signature as bare hex, not as a JSON object.
FacadeResult<std::string> bbs_ietf_sign(std::string_view payload);
// Gives the text "true" or "false"; a payload that cannot be read or decoded is an error instead.
FacadeResult<std::string> bbs_ietf_verify(std::string_view payload);
FacadeResult<std::string> bbs_ietf_proof_gen(std::string_view payload);
FacadeResult<std::string> bbs_ietf_proof_verify(std::string_view payload);
FacadeResult<std::string> bbs_ietf_blind_sign(std::string_view payload);
// Run by the holder before bbs_ietf_blind_sign, which takes the resulting commitment and
// committedIndices.
FacadeResult<std::string> bbs_ietf_commit(std::string_view payload);

// bbs-2023
FacadeResult<std::string> bbs_2023_sign(std::string_view payload);
FacadeResult<std::string> bbs_2023_derive(std::string_view payload);
// Unlike the other verify actions for BBS, gives a JSON object with "verified" and, if there is
// one, "error".
FacadeResult<std::string> bbs_2023_verify(std::string_view payload);
FacadeResult<std::string> bbs_2023_blind_sign(std::string_view payload);
FacadeResult<std::string> bbs_2023_holder_commit(std::string_view payload);

// JOSE
FacadeResult<std::string> jose_encrypt(std::string_view payload);
FacadeResult<std::string> jose_decrypt(std::string_view payload);
FacadeResult<std::string> jose_generate_jwk(std::string_view payload);
FacadeResult<std::string> jose_generate_key_pair(std::string_view payload);
FacadeResult<std::string> jose_compact_sign_json(std::string_view payload);
FacadeResult<std::string> jose_flattened_sign_json(std::string_view payload);
FacadeResult<std::string> jose_general_sign_json(std::string_view payload);
FacadeResult<std::string> jose_general_encrypt_json(std::string_view payload);
FacadeResult<std::string> jose_verify_json(std::string_view payload);
FacadeResult<std::string> jose_compact_verify_json(std::string_view payload);
FacadeResult<std::string> jose_decrypt_json(std::string_view payload);

// JSON-LD (first engine)
FacadeResult<std::string> jsonld_expand(std::string_view payload);
FacadeResult<std::string> jsonld_compact(std::string_view payload);
FacadeResult<std::string> jsonld_flatten(std::string_view payload);
FacadeResult<std::string> jsonld_frame(std::string_view payload);
FacadeResult<std::string> jsonld_to_rdf(std::string_view payload);
FacadeResult<std::string> jsonld_from_rdf(std::string_view payload);
FacadeResult<std::string> jsonld_canonize(std::string_view payload);

// SD-JWT
FacadeResult<std::string> sd_jwt_issue(std::string_view payload);
FacadeResult<std::string> sd_jwt_verify(std::string_view payload);
FacadeResult<std::string> sd_jwt_present(std::string_view payload);

// BBS+ over BLS12-381
FacadeResult<std::string> bls_generate_g2_key(std::string_view payload);
// Keys, messages and the signature are base58 here, but base64 in the three commitment actions
// below.
FacadeResult<std::string> bls_sign(std::string_view payload);
FacadeResult<std::string> bls_verify(std::string_view payload);
// Its blindingFactor has to be kept for unblind_signature; the other outputs go to
// verify_commitment.
FacadeResult<std::string> create_commitment(std::string_view payload);
FacadeResult<std::string> verify_commitment(std::string_view payload);
FacadeResult<std::string> unblind_signature(std::string_view payload);

// Linked-data proofs of the BBS+ 2020 suites
FacadeResult<std::string> ld_sign(std::string_view payload);
FacadeResult<std::string> ld_verify(std::string_view payload);
FacadeResult<std::string> ld_derive_proof(std::string_view payload);

// Holder-bound linked-data proofs
FacadeResult<std::string> create_blind_sign_commitment_context(std::string_view payload);
FacadeResult<std::string> ld_holder_bound_sign(std::string_view payload);
FacadeResult<std::string> ld_holder_bound_verify(std::string_view payload);
FacadeResult<std::string> ld_holder_bound_derive_proof(std::string_view payload);

}  // namespace quorv::facade
