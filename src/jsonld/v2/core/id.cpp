/*
 * Sorts identifier text into blank, IRI or invalid ids, keeping the text unchanged in each case,
 * and separately checks whether a text is a well-formed blank node identifier. The check decodes
 * the label and applies one character rule to its first character and a wider one to the rest.
 */
#include "jsonld/v2/core/id.hpp"

#include "util/iri.hpp"
#include "util/utf8.hpp"

namespace quorv::jsonld_v2::core {
namespace {

bool first_char(uint32_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
      c == ':')
    return true;
  return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
         (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) ||
         (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
         (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
         (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0xEFFFF);
}

bool later_char(uint32_t c) {
  return first_char(c) || c == '-' || c == 0xB7 || (c >= 0x300 && c <= 0x36F) ||
         (c >= 0x203F && c <= 0x2040);
}

}  // namespace

Id id_from_text(std::string text) {
  // The prefix alone decides: "_:" with no label becomes Blank here, although is_blank_id rejects
  // it.
  if (text.size() >= 2 && text[0] == '_' && text[1] == ':')
    return Id{Id::Kind::Blank, std::move(text)};
  if (iri::is_valid_iri(text)) return Id{Id::Kind::Iri, std::move(text)};
  return Id{Id::Kind::Invalid, std::move(text)};
}

Id invalid_id(std::string text) { return Id{Id::Kind::Invalid, std::move(text)}; }

bool is_blank_id(std::string_view text) {
  if (text.size() < 3 || text[0] != '_' || text[1] != ':') return false;
  // Checked before the loop, so decode only meets well-formed sequences.
  if (!utf8::is_valid(text)) return false;
  std::size_t pos = 2;
  bool first = true;
  while (pos < text.size()) {
    uint32_t c = utf8::decode(text, pos);
    // "_:a-1" passes, but "_:-a" fails because '-' is accepted only after the first character.
    if (first ? !first_char(c) : !later_char(c)) return false;
    first = false;
  }
  return true;
}

}  // namespace quorv::jsonld_v2::core
