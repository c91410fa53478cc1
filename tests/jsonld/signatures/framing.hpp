#pragma once
// Derivation needs JSON-LD framing; where the build has none, those tests skip.

#include "jsonld/signatures/jsonld_services.hpp"

inline bool framing_available() {
  quorv::jsonld::Session session;
  auto r = quorv::jsonld::signatures::frame_document(quorv::json::Json::object(),
                                                     quorv::json::Json::object(),
                                                     quorv::json::Json::object(), session);
  return r.ok() || r.error().display().find("framing is not available") == std::string::npos;
}

#define REQUIRE_FRAMING() \
  if (!framing_available()) GTEST_SKIP() << "framing is not in this build"
