/*
 * Reads a record described by a RecordShape, either straight from JSON text or from a parsed
 * value, into a JSON object that holds just the members the shape defines. Both roads accept an
 * object or an array whose elements follow the order of the fields, and they share find_field,
 * check_leaf and apply_defaults. TextReader passes a byte offset by reference through its methods,
 * so errors carry a position; the value road has none to give. The get functions then pick typed
 * members out of the result.
 */
#include "json/record_reader.hpp"

#include "json/duplicate_member.hpp"
#include "json/seen_names.hpp"

namespace quorv::json::record {
namespace {

// The expected type that messages name for an element of a U64List.
constexpr std::string_view kIndexType = "usize";

std::string invalid_type(const Json& found, std::string_view expected) {
  return "invalid type: " + describe_unexpected(found) + ", expected " + std::string(expected);
}

// The pointer returned lies inside shape.fields; object_form subtracts the start of that array
// from it to get the field's index.
const Field* find_field(const RecordShape& shape, std::string_view key) {
  for (const auto& f : shape.fields)
    if (f.key == key) return &f;
  return nullptr;
}

// Checks a value of a leaf kind. Returns nullopt in `out` for a null optional text.
Result<std::optional<Json>, std::string> check_leaf(const Json& v, const Field& field) {
  switch (field.kind) {
    case Kind::Any:
      return std::optional<Json>(v);
    case Kind::OptionalText:
      // An empty optional tells the caller to leave the member out, so in the result a null text
      // looks the same as an absent one.
      if (v.is_null()) return std::optional<Json>();
      [[fallthrough]];
    case Kind::Text:
      if (!v.is_string()) return make_err(invalid_type(v, "a string"));
      return std::optional<Json>(v);
    case Kind::TextList:
      if (!v.is_array()) return make_err(invalid_type(v, "a sequence"));
      for (const auto& e : v)
        if (!e.is_string()) return make_err(invalid_type(e, "a string"));
      return std::optional<Json>(v);
    // The list is rebuilt so that its elements are all unsigned. A "-0" is parsed as a signed 0
    // and would otherwise be passed over by get_u64s. A float such as 1.0 is refused, even though
    // its value is whole.
    case Kind::U64List: {
      if (!v.is_array()) return make_err(invalid_type(v, "a sequence"));
      Json out = Json::array();
      for (const auto& e : v) {
        if (e.is_number_unsigned()) {
          out.push_back(e);
        } else if (e.is_number_integer()) {
          int64_t i = e.get<int64_t>();
          if (i < 0)
            return make_err("invalid value: " + describe_unexpected(e) + ", expected " +
                            std::string(kIndexType));
          out.push_back(static_cast<uint64_t>(i));  // "-0" reads as 0
        } else {
          return make_err(invalid_type(e, kIndexType));
        }
      }
      return std::optional<Json>(std::move(out));
    }
    // The callers handle both kinds before they come here.
    case Kind::Record:
    case Kind::RecordList:
      break;
  }
  return make_err(std::string("unsupported field kind"));
}

// Absent optional lists read as empty lists.
void apply_defaults(const RecordShape& shape, Json& out) {
  // Optional records and record lists are not filled in, so whoever reads the result must allow
  // for their absence. A null list does not count as absent: check_leaf has already refused it.
  for (const auto& f : shape.fields)
    if (!f.required && (f.kind == Kind::TextList || f.kind == Kind::U64List) &&
        !out.contains(f.key))
      out[std::string(f.key)] = Json::array();
}

// ---- text road ----

class TextReader {
 public:
  TextReader(std::string_view text, int max_depth) : text_(text), max_depth_(max_depth) {}

  // Callers pass the offset just past an unexpected character so that the column counts it, as in
  // the plain reader.
  Err<ReadError> fail_at(std::size_t pos, std::string message) const {
    auto [line, column] = position_in(text_, pos);
    return make_err(ReadError{std::move(message), line, column});
  }

  void skip_ws(std::size_t& pos) const {
    while (pos < text_.size()) {
      char c = text_[pos];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
      ++pos;
    }
  }
  bool at_end(std::size_t pos) const { return pos >= text_.size(); }

  Result<Json, ReadError> value(std::size_t& pos, int depth) const {
    return parse_value_at(text_, pos, max_depth_, depth);
  }

  Result<Json, ReadError> record(std::size_t& pos, const RecordShape& shape, int depth) const {
    if (at_end(pos)) return fail_at(pos, "EOF while parsing a value");
    char c = text_[pos];
    if (c == '{' || c == '[') {
      // The plain reader isn't involved in these brackets, so the limit has to be enforced here as
      // well.
      if (depth + 1 > max_depth_) return fail_at(pos + 1, "recursion limit exceeded");
      return c == '{' ? object_form(pos, shape, depth + 1) : array_form(pos, shape, depth + 1);
    }
    // The wrong value is read in full, so a syntax error inside it is reported before its type,
    // and the type error stands just past its end.
    Json found = QUORV_TRY(value(pos, depth));
    return fail_at(pos, invalid_type(found, shape.expecting()));
  }

  // Reads one member of `field`'s kind; nullopt for a null optional text.
  Result<std::optional<Json>, ReadError> member(std::size_t& pos, const Field& field,
                                                int depth) const {
    if (field.kind == Kind::Record) {
      if (!at_end(pos) && text_[pos] != '{' && text_[pos] != '[') {
        Json found = QUORV_TRY(value(pos, depth));
        return fail_at(pos, invalid_type(found, field.nested->expecting()));
      }
      return std::optional<Json>(QUORV_TRY(record(pos, *field.nested, depth)));
    }
    if (field.kind == Kind::RecordList) {
      // At the end of the text, value() supplies the error.
      if (at_end(pos) || text_[pos] != '[') {
        Json found = QUORV_TRY(value(pos, depth));
        return fail_at(pos, invalid_type(found, "a sequence"));
      }
      // record_list expects its own bracket to be counted already, unlike record(), which adds it.
      return std::optional<Json>(QUORV_TRY(record_list(pos, *field.nested, depth + 1)));
    }
    Json v = QUORV_TRY(value(pos, depth));
    // A leaf is parsed first and checked afterwards, so `pos` is already past it when the check
    // fails.
    auto checked = check_leaf(v, field);
    if (!checked.ok()) return fail_at(pos, std::move(checked).error());
    return std::move(checked).value();
  }

  Result<Json, ReadError> record_list(std::size_t& pos, const RecordShape& shape, int depth) const {
    if (depth > max_depth_) return fail_at(pos + 1, "recursion limit exceeded");
    ++pos;  // '['
    Json out = Json::array();
    skip_ws(pos);
    if (at_end(pos)) return fail_at(pos, "EOF while parsing a list");
    if (text_[pos] == ']') {
      ++pos;
      return out;
    }
    while (true) {
      skip_ws(pos);
      if (at_end(pos)) return fail_at(pos, "EOF while parsing a value");
      if (text_[pos] == ']') return fail_at(pos + 1, "trailing comma");
      // The list's bracket is in `depth`, and record() adds the one of the element.
      out.push_back(QUORV_TRY(record(pos, shape, depth)));
      skip_ws(pos);
      if (at_end(pos)) return fail_at(pos, "EOF while parsing a list");
      char c = text_[pos++];
      if (c == ']') return out;
      if (c != ',') return fail_at(pos, "expected `,` or `]`");
    }
  }

  // Whether the name read earlier with its quote at text offset `at` is
  // `name`: up to a backslash or its closing quote its text is the name itself.
  bool same_name(std::size_t at, std::string_view name) const {
    // The earlier name was read without error, so it has a closing quote and this search finds
    // something.
    std::size_t end = text_.find_first_of("\"\\", at + 1);
    if (text_[end] == '"') return text_.substr(at + 1, end - at - 1) == name;
    std::string earlier;
    return parse_string_at(text_, at, earlier).ok() && earlier == name;
  }

  Result<Json, ReadError> object_form(std::size_t& pos, const RecordShape& shape, int depth) const {
    ++pos;  // '{'
    Json out = Json::object();
    // Records which fields appeared, because `out` can't tell: a null optional text is seen but
    // not stored.
    std::vector<bool> seen(shape.fields.size(), false);
    SeenNames skipped;  // the members the record does not define
    std::string name;
    skip_ws(pos);
    if (at_end(pos)) return fail_at(pos, "EOF while parsing an object");
    if (text_[pos] == '}') {
      ++pos;
    } else {
      while (true) {
        if (at_end(pos)) return fail_at(pos, "EOF while parsing an object");
        if (text_[pos] != '"') {
          bool after_comma = text_[pos] == '}';
          return fail_at(pos + 1, after_comma ? "trailing comma" : "key must be a string");
        }
        const std::size_t name_at = pos;
        QUORV_TRY_VOID(parse_string_at(text_, pos, name));
        skip_ws(pos);
        if (at_end(pos)) return fail_at(pos, "EOF while parsing an object");
        if (text_[pos] != ':') return fail_at(pos + 1, "expected `:`");
        ++pos;
        skip_ws(pos);
        if (at_end(pos)) return fail_at(pos, "EOF while parsing a value");
        // The field is looked up after the ':' and the white space, so a duplicate is placed at
        // the start of its second value. For {"a":1,"a":2} with a field "a" that takes integers,
        // that is column 11.
        const Field* field = find_field(shape, name);
        if (field != nullptr) {
          std::size_t index = static_cast<std::size_t>(field - shape.fields.data());
          if (seen[index]) return fail_at(pos, "duplicate field `" + name + "`");
          // Marked before the value is known to be null, so an explicit null satisfies a required
          // optional text.
          seen[index] = true;
          auto v = QUORV_TRY(member(pos, *field, depth));
          if (v) out[name] = std::move(*v);
        } else {
          auto same = [&](std::size_t at) { return same_name(at, name); };
          // Unknown names are kept as offsets into the text, and `same` settles whether an earlier
          // one really equals this name. The repeat is reported at its opening quote.
          if (!skipped.add(member_hash(name), name_at, same))
            return make_err(duplicate_member_error(name, name_at));
          (void)QUORV_TRY(value(pos, depth));  // syntax only
        }
        skip_ws(pos);
        if (at_end(pos)) return fail_at(pos, "EOF while parsing an object");
        // Consumed before the test, so the error below counts this character.
        char c = text_[pos++];
        if (c == '}') break;
        if (c != ',') return fail_at(pos, "expected `,` or `}`");
        skip_ws(pos);
      }
    }
    // Of several missing fields, the first in the order of the shape is named.
    for (std::size_t i = 0; i < shape.fields.size(); ++i)
      if (shape.fields[i].required && !seen[i])
        return fail_at(pos, "missing field `" + std::string(shape.fields[i].key) + "`");
    apply_defaults(shape, out);
    return out;
  }

  Result<Json, ReadError> array_form(std::size_t& pos, const RecordShape& shape, int depth) const {
    ++pos;  // '['
    Json out = Json::object();
    std::size_t i = 0;
    skip_ws(pos);
    if (at_end(pos)) return fail_at(pos, "EOF while parsing a list");
    if (text_[pos] != ']') {
      while (true) {
        // Another element is present but no field is left for it; the test comes before the
        // element is read.
        if (i == shape.fields.size()) return fail_at(pos + 1, "trailing characters");
        const Field& field = shape.fields[i];
        auto v = QUORV_TRY(member(pos, field, depth));
        if (v) out[std::string(field.key)] = std::move(*v);
        ++i;
        skip_ws(pos);
        if (at_end(pos)) return fail_at(pos, "EOF while parsing a list");
        char c = text_[pos];
        // The bracket stays unread here, because the empty array also arrives at the step below
        // that consumes it.
        if (c == ']') break;
        if (c != ',') return fail_at(pos + 1, "expected `,` or `]`");
        ++pos;
        skip_ws(pos);
        if (at_end(pos)) return fail_at(pos, "EOF while parsing a value");
        if (text_[pos] == ']') return fail_at(pos + 1, "trailing comma");
      }
    }
    ++pos;  // ']'
    // The number reported is the place of the first required field without an element, not the
    // length found. With three fields of which the last is required, an array of one element skips
    // index 1 and reports "invalid length 2".
    for (std::size_t j = i; j < shape.fields.size(); ++j)
      if (shape.fields[j].required)
        return fail_at(pos, "invalid length " + std::to_string(j) + ", expected " +
                                shape.expecting_elements());
    apply_defaults(shape, out);
    return out;
  }

 private:
  std::string_view text_;
  int max_depth_;
};

// ---- value road ----

Err<ReadError> fail_value(std::string message) { return make_err(ReadError{std::move(message)}); }

// Declared ahead because this function and value_record call each other for nested records.
Result<std::optional<Json>, ReadError> value_member(const Json& v, const Field& field);

Result<Json, ReadError> value_record(const Json& v, const RecordShape& shape) {
  Json out = Json::object();
  if (v.is_object()) {
    for (const auto& [key, member] : v.items()) {
      const Field* field = find_field(shape, key);
      // Members the shape does not define are ignored.
      if (field == nullptr) continue;
      auto m = QUORV_TRY(value_member(member, *field));
      if (m) out[key] = std::move(*m);
    }
    // Tests the source and not `out`, since a null optional text is present in the one and left
    // out of the other.
    for (const auto& f : shape.fields)
      if (f.required && !v.contains(f.key))
        return fail_value("missing field `" + std::string(f.key) + "`");
  } else if (v.is_array()) {
    // Elements that have a field are checked first, so a wrong type among them is reported ahead
    // of a wrong length.
    std::size_t n = std::min(v.size(), shape.fields.size());
    for (std::size_t i = 0; i < n; ++i) {
      auto m = QUORV_TRY(value_member(v[i], shape.fields[i]));
      if (m) out[std::string(shape.fields[i].key)] = std::move(*m);
    }
    for (std::size_t j = n; j < shape.fields.size(); ++j)
      if (shape.fields[j].required)
        return fail_value("invalid length " + std::to_string(j) + ", expected " +
                          shape.expecting_elements());
    // The array is too long here, which excludes the case above. This message gives the real
    // length, whereas the text road reports trailing characters.
    if (v.size() > shape.fields.size())
      return fail_value("invalid length " + std::to_string(v.size()) +
                        ", expected fewer elements in array");
  } else {
    return fail_value(invalid_type(v, shape.expecting()));
  }
  apply_defaults(shape, out);
  return out;
}

Result<std::optional<Json>, ReadError> value_member(const Json& v, const Field& field) {
  if (field.kind == Kind::Record)
    return std::optional<Json>(QUORV_TRY(value_record(v, *field.nested)));
  if (field.kind == Kind::RecordList) {
    if (!v.is_array()) return fail_value(invalid_type(v, "a sequence"));
    Json out = Json::array();
    for (const auto& e : v) out.push_back(QUORV_TRY(value_record(e, *field.nested)));
    return std::optional<Json>(std::move(out));
  }
  auto checked = check_leaf(v, field);
  if (!checked.ok()) return fail_value(std::move(checked).error());
  return std::move(checked).value();
}

}  // namespace

std::string RecordShape::expecting() const { return "struct " + std::string(name); }

std::string RecordShape::expecting_elements() const {
  // Gives, for example, "struct T with 2 elements" for a shape named T.
  return expecting() + " with " + std::to_string(fields.size()) +
         (fields.size() == 1 ? " element" : " elements");
}

// `pos` must be on the first byte of the record, as no white space is skipped. TextReader works on
// it directly, so after a failure it may have moved, unlike with parse_value_at.
Result<Json, ReadError> read_text_at(std::string_view text, std::size_t& pos,
                                     const RecordShape& shape, int max_depth, int open_depth) {
  return TextReader(text, max_depth).record(pos, shape, open_depth);
}

Result<Json, ReadError> read_text(std::string_view text, const RecordShape& shape, int max_depth) {
  TextReader reader(text, max_depth);
  std::size_t pos = 0;
  reader.skip_ws(pos);
  // Depth 0, as nothing is open around a whole text.
  Json out = QUORV_TRY(reader.record(pos, shape, 0));
  reader.skip_ws(pos);
  if (!reader.at_end(pos)) return reader.fail_at(pos + 1, "trailing characters");
  return out;
}

Result<Json, ReadError> read_value(const Json& value, const RecordShape& shape) {
  return value_record(value, shape);
}

// The pointer refers into `record`, so it lasts no longer than the member it points to. A value
// that is not an object gives null, like a missing member.
const Json* get(const Json& record, std::string_view key) {
  if (!record.is_object()) return nullptr;
  auto it = record.find(key);
  return it == record.end() ? nullptr : &*it;
}

std::optional<std::string> get_text(const Json& record, std::string_view key) {
  const Json* v = get(record, key);
  // An absent member and one of another type give the same answer.
  if (v == nullptr || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

// Elements that are not strings are passed over, and a missing member gives an empty list, so the
// result can be shorter than the stored array.
std::vector<std::string> get_texts(const Json& record, std::string_view key) {
  std::vector<std::string> out;
  if (const Json* v = get(record, key); v != nullptr && v->is_array())
    for (const auto& e : *v)
      if (e.is_string()) out.push_back(e.get<std::string>());
  return out;
}

// Signed elements are passed over even when not negative. Lists that came through check_leaf lose
// nothing by this, as it stores them unsigned.
std::vector<uint64_t> get_u64s(const Json& record, std::string_view key) {
  std::vector<uint64_t> out;
  if (const Json* v = get(record, key); v != nullptr && v->is_array())
    for (const auto& e : *v)
      if (e.is_number_unsigned()) out.push_back(e.get<uint64_t>());
  return out;
}

}  // namespace quorv::json::record
