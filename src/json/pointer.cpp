/*
 * Finds values inside a parsed document by JSON Pointer, removes object members, and words values
 * for error messages. pointer_get walks one token at a time, unescaping it and then using it as a
 * member name or an array index according to the container reached. The wording helpers stand
 * apart from that walk and share no state with it.
 */
#include <charconv>

#include "json/json.hpp"

namespace quorv::json {
namespace {

// Unescapes one reference token ("~1" is "/", "~0" is "~"); false on a bad escape.
bool unescape_token(std::string_view raw, std::string& out) {
  // One pass from the left decodes each escape once, so "~01" becomes "~1" and not "/".
  out.clear();
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '~') {
      out.push_back(raw[i]);
      continue;
    }
    if (i + 1 >= raw.size()) return false;
    char next = raw[++i];
    if (next == '0')
      out.push_back('~');
    else if (next == '1')
      out.push_back('/');
    else
      return false;
  }
  return true;
}

bool array_index(const std::string& token, std::size_t size, std::size_t& index) {
  // An index has one spelling: "0" and "10" pass, "01" does not.
  if (token.empty() || (token.size() > 1 && token[0] == '0')) return false;
  auto r = std::from_chars(token.data(), token.data() + token.size(), index);
  // The end check refuses "1x", and from_chars itself refuses a sign or a number too large for
  // size_t.
  return r.ec == std::errc() && r.ptr == token.data() + token.size() && index < size;
}

}  // namespace

// Null means that the path is malformed or leads nowhere. The empty pointer is the root, while "/"
// holds one empty token and looks up the member named "".
const Json* pointer_get(const Json& root, std::string_view pointer) {
  if (pointer.empty()) return &root;
  if (pointer[0] != '/') return nullptr;
  const Json* current = &root;
  std::string token;
  std::size_t start = 1;
  while (true) {
    std::size_t end = pointer.find('/', start);
    std::string_view raw = pointer.substr(start, end == std::string_view::npos ? end : end - start);
    // Splitting comes before unescaping, so a "~1" within a name is not taken for a separator.
    if (!unescape_token(raw, token)) return nullptr;
    if (current->is_object()) {
      auto it = current->find(token);
      if (it == current->end()) return nullptr;
      current = &*it;
    } else if (current->is_array()) {
      std::size_t index;
      if (!array_index(token, current->size(), index)) return nullptr;
      current = &(*current)[index];
    } else {
      return nullptr;
    }
    if (end == std::string_view::npos) return current;
    start = end + 1;
  }
}

Json* pointer_get(Json& root, std::string_view pointer) {
  // The cast is sound because the root passed in is itself not const.
  return const_cast<Json*>(pointer_get(static_cast<const Json&>(root), pointer));
}

bool swap_remove(Json& object, std::string_view key) {
  // The type test comes first, so the object storage is not asked of another kind of value.
  return object.is_object() && object.get_ref<Json::object_t&>().swap_remove(key);
}

std::string with_article(const Json& value) {
  if (value.is_null()) return "null";
  std::string_view type = value.type_name();
  return (type == "array" || type == "object" ? "an " : "a ") + std::string(type);
}

// Gives the "found" half of a type error. Scalars show their value, while containers are named by
// kind alone, which keeps the message short however large they are.
std::string describe_unexpected(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return std::string("boolean `") + (value.get<bool>() ? "true" : "false") + "`";
    case Json::value_t::number_integer:
      return "integer `" + std::to_string(value.get<int64_t>()) + "`";
    // Unsigned values have their own case because those above the int64_t maximum would not
    // survive the signed conversion.
    case Json::value_t::number_unsigned:
      return "integer `" + std::to_string(value.get<uint64_t>()) + "`";
    case Json::value_t::number_float: {
      // The shortest form that reads back; integral values keep ".0".
      return "floating point `" + format_double(value.get<double>()) + "`";
    }
    case Json::value_t::string: {
      std::string out = "string ";
      write_string(value.get_ref<const std::string&>(), out);
      return out;
    }
    case Json::value_t::array:
      return "sequence";
    case Json::value_t::object:
      return "map";
    default:
      return "null";
  }
}

}  // namespace quorv::json
