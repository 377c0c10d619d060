/*
 * Turns JSON text into a document and its values into typed fields, naming the place and field
 * path of what goes wrong. ParseJson drives nlohmann's SAX parser into a builder that tracks the
 * path, then turns a noted failure into an offset, line, column and reason. The ReadValue
 * overloads check kind and range, write the caller's variable on success and otherwise report to
 * FieldErrors. FieldReader applies this to one object: Raw and Present note the keys asked for,
 * and Finish, which must come after them, can report the keys that were not.
 */
#include "engine/core/JsonReader.h"

#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

namespace engine {

namespace {

// Builds the document as nlohmann's own DOM parser does (whose parser is a loop, not a
// recursion, so any depth parses), and knows at every moment which field it is in, so that
// a failure (a number beyond a double's range above all, which nlohmann reports as
// out_of_range rather than as a syntax error) can name it. It refuses to open a container
// deeper than kJsonMaxDepth, so no tree deeper than that is ever built.
class PathTrackingBuilder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  // None doubles as success: ParseJson goes by this state and not by what sax_parse returns. A
  // callback that sets another state also returns false, which ends the parse.
  enum class Failure { None, Syntax, NumberOutOfRange, TooDeep };

  bool null() override { return Put(nullptr); }
  bool boolean(bool value) override { return Put(value); }
  bool number_integer(number_integer_t value) override { return Put(value); }
  bool number_unsigned(number_unsigned_t value) override { return Put(value); }
  bool number_float(number_float_t value, const string_t&) override { return Put(value); }
  // The parser lends its text by non-const reference, so it is moved into the document instead of
  // copied.
  bool string(string_t& value) override { return Put(std::move(value)); }
  bool binary(binary_t& value) override { return Put(nlohmann::json::binary(std::move(value))); }
  bool start_object(std::size_t) override { return Open(nlohmann::json::object()); }
  // Only remembers the key; Slot creates the member when the value arrives. If the value fails
  // first, the key is still here for the path.
  bool key(string_t& value) override {
    _open.back().key = std::move(value);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(nlohmann::json::array()); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t position, const std::string& lastToken,
                   const nlohmann::json::exception& e) override {
    // Id 406 is nlohmann's error for a number too large for a double, such as 1e999. Any other id
    // is treated as a syntax error.
    _failure = e.id == 406 ? Failure::NumberOutOfRange : Failure::Syntax;
    _position = position;
    _lastToken = lastToken;
    _what = e.what();
    NoteWhere();
    return false;
  }

  // Not const, so that ParseJson can move the finished document out.
  nlohmann::json& Root() { return _root; }
  Failure Failed() const { return _failure; }
  std::size_t Position() const { return _position; }
  const std::string& LastToken() const { return _lastToken; }
  const std::string& What() const { return _what; }
  const std::string& Field() const { return _field; }
  const std::optional<std::string>& RootKey() const { return _rootKey; }

 private:
  struct Container {
    // Points into the tree under _root and owns nothing.
    nlohmann::json* container;
    std::string key;  // objects: the key whose value comes next
  };

  // Finds where the next value goes: the root when nothing is open, a new null at the end of an
  // array, or the member under the remembered key. It changes the parent, so call it once for each
  // value, and only when that value will be stored.
  nlohmann::json* Slot() {
    if (_open.empty()) return &_root;
    Container& top = _open.back();
    if (top.container->is_array()) {
      top.container->push_back(nullptr);
      return &top.container->back();
    }
    // A repeated key finds the member already there, so the later value wins: {"a":1,"a":2} gives
    // 2.
    return &(*top.container)[top.key];
  }
  template <typename V>
  bool Put(V&& value) {
    *Slot() = nlohmann::json(std::forward<V>(value));
    return true;
  }
  bool Open(nlohmann::json value) {
    // Tested before the push, so kJsonMaxDepth containers may be open together and the next one is
    // refused. Slot must not run before this test: it would append a null to a parent array, and
    // CurrentPath would then give an index one too high.
    if (_open.size() >= kJsonMaxDepth) {
      _failure = Failure::TooDeep;
      NoteWhere();
      return false;  // the parser stops here
    }
    nlohmann::json* slot = Slot();
    *slot = std::move(value);
    // Pointers into a parent stay valid: nothing is added to a parent while a child is open.
    _open.push_back({slot, {}});
    return true;
  }
  // The container was filled in place inside its parent, so closing it only shortens the stack.
  bool Close() {
    _open.pop_back();
    return true;
  }
  // The field and top-level key of the value being read, which does not stand in its
  // parent yet.
  void NoteWhere() {
    // Must run while the stack still stands as it was at the failure, since the path is read from
    // the open containers.
    _field = CurrentPath();
    if (!_open.empty() && _open.front().container->is_object()) _rootKey = _open.front().key;
  }
  // Walks from the root to the innermost open container, adding a key or an index for each. In
  // {"a":[5,{"b":1e999}]} the array already holds two elements and has an open child, so its index
  // is 2 - 1, and the path is "a[1].b". In {"a":[5,1e999]} the array holds one element and is
  // innermost, so the path is "a[1]".
  std::string CurrentPath() const {
    std::string path;
    for (std::size_t i = 0; i < _open.size(); ++i) {
      const Container& o = _open[i];
      if (o.container->is_array()) {
        // An open child already stands in its parent; the failing value does not yet.
        const std::size_t n = o.container->size();
        path = IndexPath(path, i + 1 < _open.size() ? n - 1 : n);
      } else {
        path = JoinPath(path, o.key);
      }
    }
    return path;
  }

  nlohmann::json _root;
  // The containers still being read, outermost first; its size is the current depth.
  std::vector<Container> _open;
  Failure _failure = Failure::None;
  std::size_t _position = 0;
  std::string _lastToken;
  std::string _what;
  std::string _field;
  // Stays unset when the top-level value is not an object.
  std::optional<std::string> _rootKey;
};

void LineAndColumn(const std::string& text, std::size_t position, std::size_t& line,
                   std::size_t& column) {
  line = 1;
  column = 1;
  // Position 0 is treated like 1 instead of wrapping round, and a position past the end stops at
  // the end of the text.
  const std::size_t end = std::min(position > 0 ? position - 1 : 0, text.size());
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
}

// The offset of the first '[' or '{' (outside texts) that opens a container deeper than
// `maxDepth`; npos when there is none. Exact for text the parser accepted up to there.
std::size_t FirstBracketDeeperThan(const std::string& text, std::size_t maxDepth) {
  std::size_t depth = 0;
  bool inText = false;
  bool escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inText) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inText = false;
    } else if (c == '"') {
      inText = true;
    } else if (c == '[' || c == '{') {
      // With maxDepth 2, "[[[" returns offset 2, the third bracket.
      if (++depth > maxDepth) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // The guard on depth keeps a stray closing bracket from wrapping the unsigned count.
      --depth;
    }
  }
  return std::string::npos;
}

// A field path as messages show it: a hundred levels of "[0]" are cut short.
std::string ShortPath(std::string path) {
  constexpr std::size_t kShown = 100;
  if (path.size() > kShown) path = path.substr(0, kShown) + "...";
  return path;
}

}  // namespace

JsonParseResult ParseJson(const std::string& text) {
  using Failure = PathTrackingBuilder::Failure;
  PathTrackingBuilder builder;
  // The builder keeps all that is known of a failure, so the returned bool is not needed.
  nlohmann::json::sax_parse(text, &builder);
  JsonParseResult result;
  if (builder.Failed() == Failure::None) {
    result.value = std::move(builder.Root());
    return result;
  }
  JsonParseError& e = result.error;
  e.field = builder.Field();
  switch (builder.Failed()) {
    case Failure::NumberOutOfRange: {
      e.kind = JsonParseError::Kind::NumberOutOfRange;
      e.rootKey = builder.RootKey();
      std::string number = builder.LastToken();
      // The parser reports where it stopped reading; a person looks for the number's start.
      const std::size_t start =
          number.empty() ? std::string::npos : text.rfind(number, builder.Position());
      // rfind took the last occurrence that starts at or before the stop. For {"a":1e999} that is
      // offset 5 with length 5, told below as column 6. If the token cannot be found, the stop
      // itself is given, with no length.
      e.offset = start != std::string::npos ? start : builder.Position();
      e.length = start != std::string::npos ? number.size() : 0;
      if (number.empty()) number = "here";
      // Shortens only the message; the length above was taken from the whole number.
      if (number.size() > 40) number = number.substr(0, 40) + "...";
      e.why = "the number " + number + " is out of range";
      break;
    }
    case Failure::TooDeep: {
      e.kind = JsonParseError::Kind::TooDeep;
      e.rootKey = builder.RootKey();
      e.field = ShortPath(e.field);
      // The SAX calls that open a container carry no position, so the text is scanned again for
      // the bracket that went too deep. The parser had accepted everything before it, as the scan
      // requires.
      const std::size_t at = FirstBracketDeeperThan(text, kJsonMaxDepth);
      e.offset = at != std::string::npos ? at : 0;
      e.length = at != std::string::npos ? 1 : 0;
      e.why = fmt::format("nested deeper than {} levels of arrays and objects", kJsonMaxDepth);
      break;
    }
    default: {
      // The parser's position counts from one, the offset from zero: position 9 gives offset 8.
      e.offset = builder.Position() > 0 ? builder.Position() - 1 : 0;
      e.why = builder.What();
      // "[json.exception.parse_error.101] parse error at line 1, column 9: syntax error ...":
      // the place is said once, by the caller.
      if (const auto p = e.why.find("parse error"); p != std::string::npos) e.why = e.why.substr(p);
      if (e.why.starts_with("parse error at line "))
        if (const auto p = e.why.find(": "); p != std::string::npos) e.why = e.why.substr(p + 2);
      LineAndColumn(text, builder.Position(), e.line, e.column);
      return result;
    }
  }
  // The two refusals above set an offset counted from zero, so one is added back. The syntax case
  // has already returned with its own place.
  LineAndColumn(text, e.offset + 1, e.line, e.column);
  return result;
}

std::string JsonParseError::Describe() const {
  // A refused value leads with its field and puts the place in brackets; a syntax error leads with
  // the place.
  if (RefusedValue())
    return fmt::format("{}: {} (line {}, column {})", field.empty() ? "(top level)" : field, why,
                       line, column);
  return fmt::format("not valid JSON: line {}, column {}: {}", line, column, why);
}

std::optional<nlohmann::json> ParseJsonText(const std::string& text, const std::string& file,
                                            std::string& error) {
  JsonParseResult parsed = ParseJson(text);
  // On success `error` is left as the caller had it.
  if (parsed.value) return std::move(parsed.value);
  const JsonParseError& e = parsed.error;
  // A syntax error is found by its place; a refused value by its field first.
  error = e.RefusedValue()
              ? fmt::format("{}: {}", file, e.Describe())
              : fmt::format("{}: line {}, column {}: {}", file, e.line, e.column, e.why);
  return std::nullopt;
}

std::optional<std::string> ReadTextFile(const std::string& path, std::string& error) {
  // Binary mode keeps the bytes as stored, so offsets in the text match offsets in the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = fmt::format("{}: cannot open ({})", path, std::strerror(errno));
    return std::nullopt;
  }
  std::stringstream ss;
  // An empty file makes this insertion set failbit on the string stream, but str() still returns
  // an empty text, which is left for the parser to reject.
  ss << in.rdbuf();
  return ss.str();
}

std::optional<nlohmann::json> ReadJsonFile(const std::string& path, std::string& error) {
  auto text = ReadTextFile(path, error);
  if (!text) return std::nullopt;
  return ParseJsonText(*text, path, error);
}

// ---- Errors ----

void FieldErrors::Fail(const std::string& field, const std::string& why) {
  // Once stopped, later errors are dropped from both lists, and First keeps naming the earliest
  // one.
  if (Stopped()) return;
  _errors.push_back({field, why});
  // The message list is optional; its lines carry the file name, which the structured errors leave
  // out.
  if (_messages)
    _messages->push_back(
        fmt::format("{}: {}: {}", _file, field.empty() ? "(top level)" : field, why));
}

std::string FieldErrorLines(const std::string& origin, const FieldErrors& errors) {
  std::string text;
  for (const FieldError& e : errors.Errors()) {
    // The break goes between lines only, so the text has no trailing newline and is empty when
    // there are no errors.
    if (!text.empty()) text += '\n';
    text += e.field.empty() ? fmt::format("{}: {}", origin, e.why)
                            : fmt::format("{}: field {}: {}", origin, e.field, e.why);
  }
  return text;
}

std::string ParseErrorLine(const std::string& origin, const JsonParseError& error) {
  // The word "field" is added because the description of a refused value begins with its path.
  return fmt::format("{}: {}{}", origin, error.RefusedValue() ? "field " : "", error.Describe());
}

std::string FieldErrors::First() const {
  if (_errors.empty()) return {};
  const FieldError& e = _errors.front();
  return e.field.empty() ? e.why : e.field + ": " + e.why;
}

// ---- Paths ----

std::string JoinPath(std::string_view parent, std::string_view key) {
  // At the top level there is no parent, and the key stands alone without a leading dot; "a[1]"
  // and "b" give "a[1].b".
  if (parent.empty()) return std::string(key);
  return std::string(parent) + "." + std::string(key);
}

std::string IndexPath(std::string_view parent, std::size_t index) {
  return fmt::format("{}[{}]", parent, index);
}

std::string DescribeJson(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::string: {
      std::string text = value.get<std::string>();
      if (text.size() > 40) text = text.substr(0, 40) + "...";
      return "the text \"" + text + "\"";
    }
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::object:
      return "an object";
    default:
      return "the number " + value.dump();
  }
}

// ---- Numbers ----

NumberFit WholeNumberOf(const nlohmann::json& value, int& out) {
  // Sorts a value into fitting, out of range or wrong kind, and writes `out` only when it fits. A
  // caller can therefore pass its own field and keep the default on failure.
  constexpr auto kMin = std::numeric_limits<int>::min();
  constexpr auto kMax = std::numeric_limits<int>::max();
  if (value.is_number_integer()) {
    // Unsigned and signed 64-bit storage both compare safely through the widest types;
    // narrowing would turn 4294967298 into 2.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                          : value.get<std::int64_t>() >= kMin && value.get<std::int64_t>() <= kMax;
    if (!fits) return NumberFit::OutOfRange;
    // Unsigned storage can be read as signed here because the range check has already held it to
    // an int's maximum.
    out = static_cast<int>(value.get<std::int64_t>());
    return NumberFit::Fits;
  }
  if (value.is_number_float()) {
    // 3.0 is an integer written by a tool; 2.5 is a mistake.
    const double d = value.get<double>();
    // NaN differs from itself, so it leaves here too and never reaches the cast. An infinity or
    // 1e10 passes as whole and is caught by the range check.
    if (std::floor(d) != d) return NumberFit::WrongKind;
    if (d < kMin || d > kMax) return NumberFit::OutOfRange;
    out = static_cast<int>(d);
    return NumberFit::Fits;
  }
  return NumberFit::WrongKind;
}

bool FitsFloat(double value) {
  // Converting a double beyond a float's range is undefined, so the check comes first;
  // NaN fails it too.
  return std::fabs(value) <= std::numeric_limits<float>::max();
}

NumberFit FloatOf(const nlohmann::json& value, float& out) {
  if (!value.is_number()) return NumberFit::WrongKind;
  // Integers are accepted as well and may be rounded: 16777217 becomes 16777216 as a float.
  const double d = value.get<double>();
  if (!FitsFloat(d)) return NumberFit::OutOfRange;
  out = static_cast<float>(d);
  return NumberFit::Fits;
}

// ---- Values ----

bool ReadValue(const nlohmann::json& value, const std::string& path, FieldErrors& errors,
               const JsonReadOptions&, int& out) {
  // 2.5 and "7" are both the wrong kind and get the message after the switch; 3000000000 is the
  // right kind, and its message gives the accepted range.
  switch (WholeNumberOf(value, out)) {
    case NumberFit::Fits:
      return true;
    case NumberFit::OutOfRange:
      errors.Fail(path, fmt::format("the number {} is out of range (a whole number from {} to {})",
                                    value.dump(), std::numeric_limits<int>::min(),
                                    std::numeric_limits<int>::max()));
      return false;
    case NumberFit::WrongKind:
      break;
  }
  errors.Fail(path, "expected a whole number, got " + DescribeJson(value));
  return false;
}

bool ReadValue(const nlohmann::json& value, const std::string& path, FieldErrors& errors,
               const JsonReadOptions&, float& out) {
  switch (FloatOf(value, out)) {
    case NumberFit::Fits:
      return true;
    case NumberFit::OutOfRange:
      errors.Fail(path, "the number " + value.dump() + " is out of range");
      return false;
    case NumberFit::WrongKind:
      break;
  }
  errors.Fail(path, "expected a number, got " + DescribeJson(value));
  return false;
}

bool ReadValue(const nlohmann::json& value, const std::string& path, FieldErrors& errors,
               const JsonReadOptions&, bool& out) {
  // Nothing is converted: 0, 1 and "true" are refused.
  if (!value.is_boolean()) {
    errors.Fail(path, "expected true or false, got " + DescribeJson(value));
    return false;
  }
  out = value.get<bool>();
  return true;
}

bool ReadValue(const nlohmann::json& value, const std::string& path, FieldErrors& errors,
               const JsonReadOptions&, std::string& out) {
  if (!value.is_string()) {
    errors.Fail(path, "expected a text, got " + DescribeJson(value));
    return false;
  }
  out = value.get<std::string>();
  return true;
}

namespace {

// n numbers that each fit a float; false (nothing reported) when the shape is wrong, and
// reported when a number is out of range.
enum class Numbers { Ok, WrongShape, Reported };
Numbers ReadNumbers(const nlohmann::json& v, const std::string& path, FieldErrors& errors,
                    float* out, std::size_t n) {
  if (!v.is_array() || v.size() != n) return Numbers::WrongShape;
  // All kinds are checked before anything is converted, so [1, "a"] gives a single error for the
  // whole array, which the caller words to suit its type.
  for (std::size_t i = 0; i < n; ++i)
    if (!v[i].is_number()) return Numbers::WrongShape;
  // Stops at the first number out of range and names that element: [0, 1e300] under "pos" reports
  // "pos[1]". The elements before it have been written by then.
  for (std::size_t i = 0; i < n; ++i)
    if (!ReadValue(v[i], IndexPath(path, i), errors, {}, out[i])) return Numbers::Reported;
  return Numbers::Ok;
}

}  // namespace

bool ReadValue(const nlohmann::json& value, const std::string& path, FieldErrors& errors,
               const JsonReadOptions&, glm::vec2& out) {
  // Read into a local array first, because ReadNumbers may fail partway; `out` changes only when
  // both numbers are good.
  float f[2];
  switch (ReadNumbers(value, path, errors, f, 2)) {
    case Numbers::Ok:
      out = {f[0], f[1]};
      return true;
    case Numbers::WrongShape:
      errors.Fail(path, "expected [x, z] (two numbers), got " + DescribeJson(value));
      return false;
    case Numbers::Reported:
      return false;
  }
  return false;
}

bool ReadValue(const nlohmann::json& value, const std::string& path, FieldErrors& errors,
               const JsonReadOptions&, glm::vec3& out) {
  float f[3];
  switch (ReadNumbers(value, path, errors, f, 3)) {
    case Numbers::Ok:
      out = {f[0], f[1], f[2]};
      return true;
    case Numbers::WrongShape:
      errors.Fail(path, "expected [x, y, z] (three numbers), got " + DescribeJson(value));
      return false;
    case Numbers::Reported:
      return false;
  }
  return false;
}

bool ReadValue(const nlohmann::json& value, const std::string& path, FieldErrors& errors,
               const JsonReadOptions&, glm::vec4& out) {
  // A colour is either a text of hexadecimal digits or an array of three or four numbers. A
  // malformed text falls through to the message at the end, which names both forms.
  if (value.is_string()) {
    const std::string s = value.get<std::string>();
    unsigned number = 0;
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      const char* first = s.data() + 1;
      const char* last = s.data() + s.size();
      auto [end, ec] = std::from_chars(first, last, number, 16);
      // from_chars stops quietly at the first character that is not a digit, so the end must be
      // compared too: "#12345g" is refused.
      if (ec == std::errc{} && end == last) {
        // Six digits get an opaque alpha appended, so both lengths unpack alike: "#ff8000" becomes
        // ff8000ff, that is about (1, 0.502, 0, 1).
        if (s.size() == 7) number = (number << 8) | 0xFF;
        out = {((number >> 24) & 0xFF) / 255.0f, ((number >> 16) & 0xFF) / 255.0f,
               ((number >> 8) & 0xFF) / 255.0f, (number & 0xFF) / 255.0f};
        return true;
      }
    }
  } else {
    // The last 1 is the alpha kept when the array has only three numbers.
    float f[4] = {0, 0, 0, 1};
    // Anything but an array counts as zero numbers and goes to the message at the end.
    const std::size_t n = value.is_array() ? value.size() : 0;
    if (n == 3 || n == 4) {
      switch (ReadNumbers(value, path, errors, f, n)) {
        case Numbers::Ok:
          out = {f[0], f[1], f[2], f[3]};
          return true;
        case Numbers::Reported:
          return false;
        case Numbers::WrongShape:
          break;
      }
    }
  }
  errors.Fail(path, "expected a colour: \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)] in 0..1");
  return false;
}

// ---- Objects ----

FieldReader::FieldReader(FieldErrors& errors, const nlohmann::json& object, std::string path,
                         const JsonReadOptions& options)
    : _errors(errors),
      _object(object.is_object() ? &object : nullptr),
      _path(std::move(path)),
      _options(options),
      _errorsBefore(errors.Count()) {
  // With _object null the lookups find nothing and report nothing, so a value of the wrong kind
  // gives one error here instead of a "missing" for each required field. A good object is held by
  // address, so the document must outlive the reader.
  if (!_object) _errors.Fail(_path, "expected an object, got " + DescribeJson(object));
}

const nlohmann::json* FieldReader::Raw(std::string_view key) {
  // Noted before anything else, so that Finish knows an optional key even when the object lacks
  // it.
  _read.emplace(key);
  if (!_object || _errors.Stopped()) return nullptr;
  auto it = _object->find(key);
  return it == _object->end() ? nullptr : &*it;
}

// Does not note the key: a field that is only tested with Has still counts as unknown in Finish.
bool FieldReader::Has(std::string_view key) const {
  return _object && _object->find(key) != _object->end();
}

bool FieldReader::Present(std::string_view key) {
  _read.emplace(key);
  if (!_object || _errors.Stopped()) return false;
  // Only presence is tested, so a null value passes here and is left to the value's reader to
  // judge.
  if (Has(key)) return true;
  _errors.Fail(PathOf(key), "missing");
  return false;
}

FieldReader FieldReader::Nested(std::string_view key) {
  // Static because the nested reader keeps the address of its object. An absent key is read as {}:
  // optional fields keep their defaults, and a required one is reported under its full path, such
  // as "a.b".
  static const nlohmann::json kEmpty = nlohmann::json::object();
  const nlohmann::json* value = Raw(key);
  if (value && !value->is_object()) {
    Fail(key, "expected an object, got " + DescribeJson(*value));
    value = nullptr;
  }
  return FieldReader(_errors, value ? *value : kEmpty, PathOf(key), _options);
}

void FieldReader::AtLeast(std::string_view key, float value, float min) {
  // Reports only; the value is not raised to the minimum, and a value equal to it passes.
  if (value < min) Fail(key, fmt::format("must be at least {}", min));
}

void FieldReader::Between(std::string_view key, float value, float min, float max) {
  // Both ends belong to the range.
  if (value < min || value > max) Fail(key, fmt::format("must be between {} and {}", min, max));
}

void FieldReader::Fail(std::string_view key, const std::string& why) {
  _errors.Fail(PathOf(key), why);
}

void FieldReader::Finish() {
  // Call this after the last field is read, or fields still to come would be reported as unknown.
  // A value that was no object has had its error already.
  if (!_options.rejectUnknownKeys || !_object) return;
  for (const auto& [key, value] : _object->items()) {
    if (_read.count(key)) continue;
    std::string why = "unknown field";
    // Some keys begin with a dotless "ı" (the game's ad pacing gaps); a plain "i" is the
    // likely slip.
    for (const auto& known : _read) {
      // The dotless letter takes two bytes in UTF-8 and the plain "i" one, hence the different
      // offsets: "ıGap" and "iGap" both leave "Gap". The hint draws on the keys asked for, whether
      // or not the object holds them.
      if (known.rfind("\xC4\xB1", 0) == 0 && !key.empty() && key[0] == 'i' &&
          known.substr(2) == key.substr(1)) {
        why += " (did you mean \"" + known + "\", spelled with a dotless i?)";
      }
    }
    _errors.Fail(PathOf(key), why);
  }
}

// ---- Writing ----

nlohmann::ordered_json FloatToJson(float value) {
  // The shortest text that reads back as the same float, then read as a double, so the
  // JSON writer prints that same short text.
  char buffer[32];
  // 0.1f gives the text "0.1" and then the double 0.1, which prints as 0.1. A direct cast would
  // print 0.10000000149011612.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc{}) return static_cast<double>(value);
  double d = 0;
  // to_chars writes no terminating zero, so the text is bounded by `end`.
  std::from_chars(buffer, end, d);
  return d;
}

}  // namespace engine
