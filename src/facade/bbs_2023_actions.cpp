// The bbs-2023 actions: the payload read straight into the operation's option
// record, one operation on a session of its own, compact JSON back.

#include <exception>
#include <string>

#include "facade/actions.hpp"
#include "proofs/bbs_2023/bbs_2023.hpp"

namespace quorv::facade {
namespace {

namespace b = bbs_2023;

// The path shared by the five actions: read, operate, write. Each stage has its own error form,
// and each form carries the action's name, so a caller can tell a bad payload from a failed
// operation and from a result that could not be written.
template <class Options, class Reader, class Operation, class Writer>
FacadeResult<std::string> run(std::string_view action, std::string_view payload, Reader read,
                              Operation operation, Writer write) {
  auto options = read(payload);
  if (!options) return make_err(command_parse_options(action, options.error()));
  // Made only once the options have been read, and alive until the result is written.
  const b::Session session;
  auto outcome = operation(std::move(*options), session);
  if (!outcome) return make_err(command_failed(action, outcome.error().display()));
  // Writers report failure by throwing; the exception ends here as an error value and does not
  // leave the action.
  try {
    return write(*outcome);
  } catch (const std::exception& e) {
    return make_err(command_serialize(action, e.what()));
  }
}

std::string write_document(const json::Json& document) { return json::to_string(document); }

// Written by hand, so the member order is fixed: {"verified":false,"error":"..."}. Without an
// error the second member is left out, not set to null.
std::string write_verify_result(const b::VerifyResult& result) {
  std::string out = "{\"verified\":";
  out += result.verified ? "true" : "false";
  if (result.error) {
    out += ",\"error\":";
    // Adds the quotes and escapes the text, which may hold quotes of its own.
    json::write_string(*result.error, out);
  }
  out += '}';
  return out;
}

}  // namespace

FacadeResult<std::string> bbs_2023_sign(std::string_view payload) {
  return run<b::SignOptions>(
      "bbs_2023_sign", payload,
      [](std::string_view t) { return b::read_sign_options(t, kPayloadMaxDepth); },
      b::create_base_proof, write_document);
}

FacadeResult<std::string> bbs_2023_derive(std::string_view payload) {
  return run<b::DeriveOptions>(
      "bbs_2023_derive", payload,
      [](std::string_view t) { return b::read_derive_options(t, kPayloadMaxDepth); },
      b::create_derived_proof, write_document);
}

// A result with verified false is still a success of the action; only an operation that returns an
// error reaches command_failed.
FacadeResult<std::string> bbs_2023_verify(std::string_view payload) {
  return run<b::VerifyOptions>(
      "bbs_2023_verify", payload,
      [](std::string_view t) { return b::read_verify_options(t, kPayloadMaxDepth); },
      b::verify_bbs_2023_proof, write_verify_result);
}

FacadeResult<std::string> bbs_2023_blind_sign(std::string_view payload) {
  return run<b::BlindSignOptions>(
      "bbs_2023_blind_sign", payload,
      [](std::string_view t) { return b::read_blind_sign_options(t, kPayloadMaxDepth); },
      b::create_blind_base_proof, write_document);
}

// The one action here whose writer comes from the bbs_2023 library, as its result is neither a
// document nor a verify result.
FacadeResult<std::string> bbs_2023_holder_commit(std::string_view payload) {
  return run<b::HolderCommitOptions>(
      "bbs_2023_holder_commit", payload,
      [](std::string_view t) { return b::read_holder_commit_options(t, kPayloadMaxDepth); },
      b::create_holder_commitment, b::write_holder_commit_result);
}

}  // namespace quorv::facade
