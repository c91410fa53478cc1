#include "jsonld/v1/operations/expand.hpp"

#include <optional>
#include <string>
#include <vector>

#include "document_loader/document_loader.hpp"
#include "jsonld/v1/context/context.hpp"
#include "jsonld/v1/context/options.hpp"
#include "jsonld/v1/context/process_context.hpp"
#include "jsonld/v1/expand/expand.hpp"
#include "jsonld/v1/operations/base_option.hpp"

namespace quorv::jsonld {

namespace {

using json::Json;

JsonLdError load_error(Json cause, Json remote_doc) {
  Json details = Json::object();
  details["code"] = "loading document failed";
  details["cause"] = std::move(cause);
  details["remoteDoc"] = std::move(remote_doc);
  return JsonLdError::create("Could not retrieve a JSON-LD document from the URL.",
                             ErrorName::LoadDocumentError, std::move(details));
}

JsonLdResult<Json> expand_with(const Json& input, const JsonLdOptions& options,
                               const Session& session, ExpansionObserver* observer,
                               bool keep_unnamed_ids) {
  QUORV_TRY_VOID(check_base_option(options));
  const bool keep_free_floating = options.keep_free_floating_nodes;
  const std::optional<Json>& expand_context = options.expand_context;

  // Local contexts to apply, in order; each is an object holding "@context".
  std::vector<Json> contexts;
  if (expand_context) {
    if (expand_context->is_object() && expand_context->contains("@context")) {
      contexts.push_back(*expand_context);
    } else {
      Json wrapped = Json::object();
      wrapped["@context"] = *expand_context;
      contexts.push_back(std::move(wrapped));
    }
  }

  const Json* document = &input;
  Json loaded;  // the remote document's content when it is JSON text
  document_loader::SharedDocument remote_document;  // the loader's, shared
  std::optional<std::string> default_base;
  if (input.is_string()) {
    auto remote = session.loader().load_shared(input.get_ref<const std::string&>());
    if (!remote) return make_err(load_error(remote.error().display(), nullptr));
    const Json& content = *remote->document;
    if (content.is_null()) {
      return make_err(JsonLdError::create("No remote document found at the given URL.",
                                          ErrorName::NullRemoteDocument));
    }
    if (content.is_string()) {
      auto parsed = json::parse(content.get_ref<const std::string&>());
      if (!parsed) {
        return make_err(load_error(parsed.error().display(), document_loader::make_remote_document(
                                                                 content, remote->document_url)));
      }
      loaded = std::move(*parsed);
      document = &loaded;
    } else {
      remote_document = remote->document;
      document = remote_document.get();
    }
    default_base = remote->document_url;
  }

  ProcessingOptions processing;
  processing.base = options.base ? *options.base : default_base.value_or(std::string());
  processing.processing_mode = options.processing_mode;
  processing.is_frame = options.is_frame;
  session.fill(processing);
  processing.observer = observer;
  processing.keep_unnamed_ids = keep_unnamed_ids;

  Context active = initial_context(processing);
  for (const Json& local : contexts) QUORV_TRY_VOID(process_context(active, local, processing));

  Json expanded = QUORV_TRY(expand_element(active, std::nullopt, *document, processing, false,
                                           false, keep_free_floating));

  if (expanded.is_object() && expanded.size() == 1) {
    auto graph = expanded.find("@graph");
    if (graph != expanded.end()) {
      Json inner = std::move(*graph);
      expanded = std::move(inner);
    }
  }
  if (expanded.is_null()) return Json::array();
  if (expanded.is_array()) return expanded;
  Json result = Json::array();
  result.push_back(std::move(expanded));
  return result;
}

}  // namespace

JsonLdResult<Json> expand(const Json& input, const Json& options, const Session& session,
                          ExpansionObserver* observer) {
  return expand(input, read_jsonld_options(options), session, observer);
}

JsonLdResult<Json> expand(const Json& input, const JsonLdOptions& options, const Session& session,
                          ExpansionObserver* observer) {
  return expand_with(input, options, session, observer, false);
}

JsonLdResult<Json> expand_to_write(const Json& input, const JsonLdOptions& options,
                                   const Session& session) {
  return expand_with(input, options, session, nullptr, true);
}

}  // namespace quorv::jsonld
