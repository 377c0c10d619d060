// Sections: field lists (what the records' SaveFields say of each field); writing
// (escaping, numbers, each record's elements in its list's order); reading (locations for
// messages, scalar values as the reference reader parses them, each record's elements by
// name). Both directions go by the records' SaveFields alone.
#include "game/persistence/SaveXml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <pugixml.hpp>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/QuotedText.h"

namespace game {

namespace {

// ---------------------------------------------------------------------------------------
// Field lists

// A struct that lists its stored fields (SaveState, InLevelSaves and their entries).
template <typename T>
concept SaveRecord = requires(T& t) {
  T::SaveFields(t, [](std::string_view, auto&, auto...) {});
};

template <typename T>
inline constexpr bool kIsList = false;
template <typename T>
inline constexpr bool kIsList<std::vector<T>> = true;

template <typename Wanted, typename... Flags>
inline constexpr bool kHasFlag = (std::is_same_v<Flags, Wanted> || ... || false);

// The field's mark of type `Wanted` (a default one when it has none).
template <typename Wanted, typename... Flags>
Wanted FlagOf(Flags... flags) {
  Wanted found{};
  (
      [&] {
        if constexpr (std::is_same_v<Flags, Wanted>) found = flags;
      }(),
      ...);
  return found;
}

// ---------------------------------------------------------------------------------------
// Writing

void AppendEscaped(std::string& out, std::string_view text) {
  // Works byte by byte. The bytes of a multi-byte UTF-8 character are all 0x80 or more, so they
  // reach the default branch and are copied unchanged.
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      // A raw CR would come back as LF (XML end-of-line handling); keep it as a reference.
      case '\r':
        out += "&#xD;";
        break;
      case '\n':
      case '\t':
        out += c;
        break;
      default:
        // The cast is needed because a plain char may be signed: a UTF-8 byte would then be
        // negative and pass for a control character. References carry no leading zero, so 0x1F is
        // written with the digits 1F and 0x0B with B alone.
        if (static_cast<unsigned char>(c) < 0x20) {
          static constexpr char kHex[] = "0123456789ABCDEF";
          out += "&#x";
          if (static_cast<unsigned char>(c) >= 0x10) out += kHex[c >> 4];
          out += kHex[c & 0xF];
          out += ';';
        } else {
          out += c;
        }
    }
  }
}

// Sixteen bytes hold every 32-bit value, the longest being -2147483648 with eleven characters, so
// the result of to_chars needs no error check.
void AppendInt(std::string& out, int value) {
  char buffer[16];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out.append(buffer, end);
}

// Appends indented elements to a string owned by the caller, which must outlive the writer. It
// keeps no stack of open names: each Open needs a Close with the same name, and _depth only counts
// the levels for the indentation.
class XmlWriter {
 public:
  explicit XmlWriter(std::string& out) : _out(out) {}

  void Open(std::string_view name) { OpenWithAttributes(name, {}); }
  void OpenWithAttributes(std::string_view name, std::string_view attributes) {
    NewLine();
    _out += '<';
    _out += name;
    if (!attributes.empty()) {
      _out += ' ';
      _out += attributes;
    }
    _out += '>';
    ++_depth;
  }
  void Close(std::string_view name) {
    // Lowered before the new line starts, so the closing tag lines up with its opening tag.
    --_depth;
    NewLine();
    _out += "</";
    _out += name;
    _out += '>';
  }
  void Empty(std::string_view name) {
    NewLine();
    _out += '<';
    _out += name;
    _out += " />";
  }
  void String(std::string_view name, std::string_view value) {
    // TextOf gives an empty string for an element without content, so an empty value survives the
    // round trip.
    if (value.empty()) return Empty(name);
    StartLeaf(name);
    AppendEscaped(_out, value);
    EndLeaf(name);
  }
  void Int(std::string_view name, int value) {
    StartLeaf(name);
    AppendInt(_out, value);
    EndLeaf(name);
  }
  void Bool(std::string_view name, bool value) {
    StartLeaf(name);
    _out += value ? "true" : "false";
    EndLeaf(name);
  }
  void Double(std::string_view name, double value) {
    StartLeaf(name);
    SaveXml::AppendDouble(_out, value);
    EndLeaf(name);
  }
  // A value without a name would have to be written as a number, which the reader (like
  // the reference one) refuses, setting the whole record aside at the next boot. The
  // list item holding it is left out instead (see List), and said so: the game never
  // stores what it cannot read back.
  template <NamedEnum E>
  void Enum(std::string_view name, E value) {
    const std::string_view text = EnumName(value);
    // The flag is acted upon by List alone. Outside a list item the element would simply be
    // missing from the record without any message, so enum values are written only inside list
    // items.
    if (text.empty()) {
      _unnamed = true;
      return;
    }
    StartLeaf(name);
    _out += text;
    EndLeaf(name);
  }
  template <typename T, typename WriteItem>
  void List(std::string_view name, const std::vector<T>& items, WriteItem writeItem) {
    // ReadList finds no items in an empty element, so an empty list and a missing one read the
    // same.
    if (items.empty()) return Empty(name);
    // Written in one pass; an item that met an unnamed value is taken back out.
    const bool outerUnnamed = _unnamed;
    const std::size_t listStart = _out.size();
    Open(name);
    std::size_t kept = 0;
    for (const T& item : items) {
      const std::size_t itemStart = _out.size();
      // Cleared for each item and restored after the list, because lists nest: colorTypeList
      // stands inside a ClothTypeEntry. A nameless colour costs only that colour, while a nameless
      // clothType costs the whole entry, even when all its colours are good.
      _unnamed = false;
      writeItem(item);
      // Cutting back to itemStart also removes the item's opening tag. _depth needs no repair,
      // since writeItem has still run through to its Close.
      if (_unnamed)
        _out.resize(itemStart);
      else
        ++kept;
    }
    Close(name);
    _unnamed = outerUnnamed;
    // With three items of which one is nameless, kept is 2: one is reported and the list stands as
    // written. With kept at 0, the start of the list is passed along so that its tags can be taken
    // back.
    if (kept != items.size()) [[unlikely]]
      ReportLeftOut(name, items.size() - kept, kept == 0 ? listStart : std::string::npos);
  }

 private:
  // Says how many items of a list were left out; when none is left (`listStart` given),
  // the list is written as an empty one instead.
  [[gnu::noinline]] void ReportLeftOut(std::string_view name, std::size_t count,
                                       std::size_t listStart) {
    engine::Log::Warn(
        "Save record: {} item(s) of <{}> hold a value without a name and are not written", count,
        name);
    if (listStart == std::string::npos) return;
    // By now Close has brought _depth back to the level of the list itself, so the empty element
    // gets the same indentation as the tag it replaces.
    _out.resize(listStart);
    Empty(name);
  }
  // The line break goes in front of a tag, not behind it: the root starts on the line after the
  // declaration, and the record ends without a final line break.
  void NewLine() {
    _out += '\n';
    _out.append(static_cast<std::size_t>(_depth) * 2, ' ');
  }
  void StartLeaf(std::string_view name) {
    NewLine();
    _out += '<';
    _out += name;
    _out += '>';
  }
  void EndLeaf(std::string_view name) {
    _out += "</";
    _out += name;
    _out += '>';
  }

  std::string& _out;
  int _depth = 0;
  bool _unnamed = false;  // the item being written holds a value without a name
};

template <SaveRecord T>
void WriteFields(XmlWriter& w, const T& record);

// One field as its element; a list's items are elements named by its SaveItem mark.
template <typename T, typename... Flags>
void WriteField(XmlWriter& w, std::string_view name, const T& value, Flags... flags) {
  if constexpr (std::is_same_v<T, bool>) {
    w.Bool(name, value);
  } else if constexpr (std::is_same_v<T, int>) {
    w.Int(name, value);
  } else if constexpr (std::is_same_v<T, double>) {
    w.Double(name, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    w.String(name, value);
  } else if constexpr (NamedEnum<T>) {
    w.Enum(name, value);
  } else if constexpr (kIsList<T>) {
    static_assert(kHasFlag<SaveItem, Flags...>, "a stored list names its items: SaveItem{...}");
    const std::string_view item = FlagOf<SaveItem>(flags...).name;
    w.List(name, value, [&](const auto& v) { WriteField(w, item, v); });
  } else {
    static_assert(SaveRecord<T>,
                  "a stored field is a bool, int, double, text, named "
                  "enumeration, list or record");
    w.Open(name);
    WriteFields(w, value);
    w.Close(name);
  }
}

template <SaveRecord T>
void WriteFields(XmlWriter& w, const T& record) {
  T::SaveFields(record, [&](std::string_view name, const auto& field, auto... flags) {
    WriteField(w, name, field, flags...);
  });
}

// ---------------------------------------------------------------------------------------
// Reading

// A reading error at one place in the document; turned into a message at the border.
struct ParseError {
  // Counted in bytes from the start of the document; negative when the place is not known.
  std::ptrdiff_t offset;
  std::string message;
};

std::string Location(std::string_view xml, std::ptrdiff_t offset) {
  if (offset < 0) return "at an unknown place";
  const auto end = std::min<std::size_t>(static_cast<std::size_t>(offset), xml.size());
  int line = 1;
  int column = 1;
  for (std::size_t i = 0; i < end; ++i) {
    const auto c = static_cast<unsigned char>(xml[i]);
    if (c == '\n') {
      ++line;
      column = 1;
    } else if (c != '\r' && (c & 0xC0) != 0x80) {  // count characters, not UTF-8 bytes
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// pugixml keeps an unknown entity ("&nbsp;") or a bare '&' as literal text, where an XML
// reader must refuse the document. Finds the first such '&' outside comments, CDATA
// sections and processing instructions; npos when there is none.
std::size_t FindBadReference(std::string_view xml) {
  // XML defines these five names itself; any other name would need a declaration in a document
  // type.
  static constexpr std::string_view kNamed[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};
  for (std::size_t i = 0; i < xml.size(); ++i) {
    // A plain loop: find_first_of calls memchr once per character.
    if (xml[i] != '&' && xml[i] != '<') continue;
    const std::string_view rest = xml.substr(i);
    if (rest[0] == '<') {
      std::string_view close;
      if (rest.starts_with("<![CDATA["))
        close = "]]>";
      else if (rest.starts_with("<!--"))
        close = "-->";
      else if (rest.starts_with("<?"))
        close = "?>";
      // For an ordinary tag only the '<' is passed over, so an '&' inside its attribute values is
      // still examined.
      if (close.empty()) continue;
      const std::size_t end = xml.find(close, i);
      if (end == std::string_view::npos) return std::string_view::npos;  // the parser says more
      // Stops on the last character of the closing mark, and the loop's own increment moves past
      // it. An '&' within the skipped section is plain text and needs no check.
      i = end + close.size() - 1;
      continue;
    }
    bool known = std::any_of(std::begin(kNamed), std::end(kNamed),
                             [&](std::string_view n) { return rest.starts_with(n); });
    // A numeric reference needs at least one digit and a semicolon right after the digits: "&#65;"
    // passes, while "&#;" and "&#x4G;" do not. Only the form is tested here, not whether the
    // number names a valid character.
    if (!known && rest.starts_with("&#")) {
      const bool hex = rest.size() > 2 && rest[2] == 'x';
      std::size_t j = hex ? 3 : 2;
      const std::size_t first = j;
      while (j < rest.size() && (hex ? std::isxdigit(static_cast<unsigned char>(rest[j]))
                                     : std::isdigit(static_cast<unsigned char>(rest[j]))))
        ++j;
      known = j > first && j < rest.size() && rest[j] == ';';
    }
    if (!known) return i;
  }
  return std::string_view::npos;
}

// Where an element starts (its '<'); pugixml reports the start of its name.
std::ptrdiff_t OffsetOf(pugi::xml_node node) {
  // An offset of 0 stays 0, since taking one away would turn a known place into an unknown one.
  // Negative offsets also pass through, and Location words them as an unknown place.
  const std::ptrdiff_t offset = node.offset_debug();
  return offset > 0 ? offset - 1 : offset;
}

// Leaves the readers from any depth by exception; SaveXml::Read catches it and turns the offset
// into a line and column. Because it never returns, ReadBool and ReadEnum can end with it and need
// no return value for bad input.
[[noreturn]] void Fail(pugi::xml_node node, std::string message) {
  throw ParseError{OffsetOf(node), std::move(message)};
}

std::string Quoted(std::string_view text) {
  return QuotedText(text);
}

std::string ElementName(pugi::xml_node node) {
  return "<" + std::string(node.name()) + ">";
}

// The text of a leaf element; markup inside a leaf is an error, as for the reference reader.
std::string TextOf(pugi::xml_node node) {
  // The text may arrive in several pieces, as a comment or a CDATA section splits it: 12, a
  // comment and then 3 read as 123.
  std::string text;
  for (pugi::xml_node child : node.children()) {
    switch (child.type()) {
      case pugi::node_pcdata:
      case pugi::node_cdata:
        text += child.value();
        break;
      case pugi::node_element:
        Fail(child, ElementName(node) + " holds the element " + ElementName(child) +
                        " where only text belongs");
      default:
        break;
    }
  }
  return text;
}

// Returns a view into the given text, so the string behind it must outlive the result. Text made
// of blanks alone gives an empty view.
std::string_view Trim(std::string_view text, std::string_view blanks) {
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

// The blanks each reader skips: integers allow the six white-space characters of the
// number parser, booleans and doubles only the four of XML.
constexpr std::string_view kNumberBlanks = " \t\n\v\f\r";
constexpr std::string_view kXmlBlanks = " \t\n\r";

// Accepts blanks around one optional sign and ASCII digits, so " +007 " reads as 7. An empty
// element, "1.0" and "- 5" are refused.
int ReadInt(pugi::xml_node node) {
  const std::string raw = TextOf(node);
  std::string_view text = Trim(raw, kNumberBlanks);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    Fail(node, ElementName(node) + " holds " + Quoted(raw) + ", which is not a whole number");
  // The magnitude is read in 64 bits and negated afterwards, because -2147483648 has a magnitude
  // one above the largest int. A row of digits too long even for 64 bits is reported by ec, and
  // anything between the two limits by the range test.
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (negative) value = -value;
  if (ec != std::errc() || end != text.data() + text.size() ||
      value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    Fail(node, ElementName(node) + " holds " + Quoted(raw) +
                   ", which does not fit a 32-bit whole number");
  return static_cast<int>(value);
}

bool ReadBool(pugi::xml_node node) {
  const std::string raw = TextOf(node);
  const std::string_view text = Trim(raw, kXmlBlanks);
  // Letter case counts: "True" and an empty element both end in the error below.
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  Fail(node, ElementName(node) + " holds " + Quoted(raw) +
                 ", which is not a boolean (true, false, 1 or 0)");
}

double ReadDouble(pugi::xml_node node) {
  const std::string raw = TextOf(node);
  std::string_view text = Trim(raw, kXmlBlanks);
  // Matched before the sign is split off, and AppendDouble writes INF, -INF and NaN in these
  // spellings. "+INF" matches none of them and is refused further down, since without its sign it
  // does not start with a digit or a point.
  if (text == "INF" || text == "Infinity") return std::numeric_limits<double>::infinity();
  if (text == "-INF" || text == "-Infinity") return -std::numeric_limits<double>::infinity();
  if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    // from_chars accepts no plus sign, so the sign is taken off here and applied at the return,
    // which also gives "-0" its negative zero back. A second sign, as in "+-5", then fails the
    // test of the first character.
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  double value = 0;
  // Only plain decimal and exponent forms: no "inf"/"nan" spellings, no hexadecimal.
  const bool looksNumeric =
      !text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.');
  // Text with an unsuitable first character gets a ready-made failure, so it shares the error path
  // of a failed parse.
  const auto [end, ec] = looksNumeric
                             ? std::from_chars(text.data(), text.data() + text.size(), value)
                             : std::from_chars_result{text.data(), std::errc::invalid_argument};
  // Tested ahead of the general case, which would call a number such as 1E999 no number at all.
  if (ec == std::errc::result_out_of_range)
    Fail(node, ElementName(node) + " holds " + Quoted(raw) + ", which is out of a double's range");
  // Leftover characters count as an error too: "1.5x" stops at the x, and "0x10" stops after its
  // first zero.
  if (ec != std::errc() || end != text.data() + text.size())
    Fail(node, ElementName(node) + " holds " + Quoted(raw) + ", which is not a number");
  return negative ? -value : value;
}

template <NamedEnum E>
E ReadEnum(pugi::xml_node node, std::string_view typeName) {
  // Names are matched exactly, without trimming: the reference reader takes no other form.
  const std::string text = TextOf(node);
  if (auto value = EnumFromName<E>(text)) return *value;
  // An unknown name refuses the whole record, whereas an upgrade or cloth entry that lacks its
  // kind element is merely left out.
  Fail(node, ElementName(node) + " holds " + Quoted(text) + ", which is not a " +
                 std::string(typeName) + " name");
}

// Reads a list's items (elements named `itemName`) and appends them; other elements
// are skipped. A list element that appears twice adds to the same list.
template <typename T, typename ReadItem>
void ReadList(pugi::xml_node node, std::string_view itemName, std::vector<T>& out,
              ReadItem readItem) {
  // Items are appended in document order and never compared, so duplicate entries in the record
  // all stay in the list.
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element || itemName != child.name()) continue;
    // Chosen at compile time by the reader's return type. ReadUpgradeEntry and ReadClothEntry
    // return an optional, and an empty one means that the entry has been logged and is to be
    // dropped; the other readers return the item itself.
    if constexpr (std::is_same_v<decltype(readItem(child)), std::optional<T>>) {
      if (auto item = readItem(child)) out.push_back(std::move(*item));
    } else {
      out.push_back(readItem(child));
    }
  }
}

// An entry without its kind element would read as kind 0, which has no name: the writer
// could not store it by name and the next boot would refuse the whole record. Such an
// entry has no key, so nothing can ever find it; it is left out, and said so.
void LogDroppedEntry(pugi::xml_node node, std::string_view missing) {
  engine::Log::Warn("Save record: a <{}> without <{}> has no key and is left out", node.name(),
                    missing);
}

// Tracks which single-valued fields have been read: the first element of a name counts,
// a repeated one is skipped like an unknown one.
class FirstOf {
 public:
  // Each field number stands for one bit of a 64-bit mask and so must lie between 0 and 63.
  // Take(2) sets the bit with value 4 and returns true; a second Take(2) finds it set and returns
  // false.
  bool Take(int field) {
    const auto bit = std::uint64_t{1} << field;
    if (_seen & bit) return false;
    _seen |= bit;
    return true;
  }
  // Asks without marking, so an entry reader can find out after its loop whether an element was
  // present.
  bool Taken(int field) const { return (_seen & (std::uint64_t{1} << field)) != 0; }

 private:
  std::uint64_t _seen = 0;
};

// The element children of a record with their names, skipping text and comments.
template <typename OnField>
void ForEachField(pugi::xml_node record, OnField onField) {
  // The name handed over is a view into the parsed document and is valid only as long as that
  // document lives.
  for (pugi::xml_node child : record.children())
    if (child.type() == pugi::node_element) onField(std::string_view(child.name()), child);
}

template <SaveRecord T>
std::optional<T> ReadRecord(pugi::xml_node node);

// One element's value as a field of type T; a record comes back empty when it was left out.
template <typename T, typename... Flags>
auto ReadItem(pugi::xml_node node, Flags... flags) {
  if constexpr (std::is_same_v<T, bool>) {
    return ReadBool(node);
  } else if constexpr (std::is_same_v<T, int>) {
    return ReadInt(node);
  } else if constexpr (std::is_same_v<T, double>) {
    return ReadDouble(node);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return TextOf(node);
  } else if constexpr (NamedEnum<T>) {
    static_assert(kHasFlag<FieldNoun, Flags...>, "a stored enumeration names its type");
    return ReadEnum<T>(node, FlagOf<FieldNoun>(flags...).name);
  } else {
    static_assert(SaveRecord<T>,
                  "a stored field is a bool, int, double, text, named "
                  "enumeration, list or record");
    return ReadRecord<T>(node);
  }
}

// A record from its element: fields by name in any order, the first element of a name
// counting for a single value, every element of a list's name adding to the list, others
// skipped. An entry without its key field is left out (nothing).
template <SaveRecord T>
std::optional<T> ReadRecord(pugi::xml_node node) {
  T record;
  FirstOf first;
  ForEachField(node, [&](std::string_view name, pugi::xml_node element) {
    int index = 0;
    bool found = false;
    T::SaveFields(record, [&](std::string_view key, auto& field, auto... flags) {
      const int at = index++;
      if (found || key != name) return;
      found = true;
      using F = std::decay_t<decltype(field)>;
      if constexpr (kIsList<F>) {
        ReadList(element, FlagOf<SaveItem>(flags...).name, field, [&](pugi::xml_node item) {
          return ReadItem<typename F::value_type>(item, flags...);
        });
      } else if (first.Take(at)) {
        if constexpr (SaveRecord<F>) {
          if (auto value = ReadRecord<F>(element)) field = std::move(*value);
        } else {
          field = ReadItem<F>(element, flags...);
        }
      }
    });
  });
  std::string_view missingKey;
  int index = 0;
  T::SaveFields(record, [&](std::string_view key, auto&, auto... flags) {
    const int at = index++;
    if (kHasFlag<EntryKeyField, decltype(flags)...> && !first.Taken(at) && missingKey.empty())
      missingKey = key;
  });
  if (!missingKey.empty()) {
    LogDroppedEntry(node, missingKey);
    return std::nullopt;
  }
  return record;
}

}  // namespace

// Writes a number in a form that ReadDouble turns back into the same value. The digits come from
// to_chars, and the code below only decides where the point goes and whether an exponent is
// needed.
void SaveXml::AppendDouble(std::string& out, double value) {
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-INF" : "INF";
    return;
  }
  // The sign of a zero is kept, and ReadDouble restores it.
  if (value == 0) {
    out += std::signbit(value) ? "-0" : "0";
    return;
  }
  // The shortest round-trip digits, taken from the exponent form "d.ddde±x".
  char buffer[40];
  // Without a precision, to_chars gives the fewest digits that identify the double, at most 17.
  // The longest text, with sign, point and a three-digit exponent, has 24 characters, so both
  // buffers are large enough.
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
  const char* p = buffer;
  if (*p == '-') {
    out += '-';
    ++p;
  }
  char digits[20];
  int count = 0;
  // Collects the digits without the point and stops on the 'e': 1234.5 arrives as 1.2345e+03 and
  // leaves the digits 12345 with a count of 5.
  for (; p != end && *p != 'e'; ++p)
    if (*p != '.') digits[count++] = *p;
  int exponent = 0;
  // from_chars reads a minus sign but refuses a plus, so only a plus is stepped over: "e+03" is
  // read from "03", "e-05" from "-05".
  std::from_chars(p + 1 + (p[1] == '+'), end, exponent);

  // The decimal point sits after `scale` digits. Plain form while the point falls within
  // the digits shown (at least 15) and the number is not below 1E-04.
  const int scale = exponent + 1;
  // 1E+14 has a scale of 15 and is written out in full; 1E+15 has 16 and takes the exponent form.
  // At the small end 0.0001 has a scale of -3 and stays plain, while 0.00001 has -4 and becomes
  // 1E-05. With 17 digits the plain form reaches up to a scale of 17.
  if (scale > std::max(count, 15) || scale < -3) {
    out += digits[0];
    if (count > 1) {
      out += '.';
      out.append(digits + 1, static_cast<std::size_t>(count - 1));
    }
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    // The exponent has at least two digits: E-05 and E+15, but E+100.
    if (magnitude < 10) out += '0';
    AppendInt(out, magnitude);
  } else if (scale <= 0) {
    // 0.05 has the single digit 5 and a scale of -1, so one zero goes between the point and the
    // digit.
    out += "0.";
    out.append(static_cast<std::size_t>(-scale), '0');
    out.append(digits, static_cast<std::size_t>(count));
  } else if (scale >= count) {
    // 1500 has the digits 15 and a scale of 4, so two zeros fill it up to the point, which is
    // itself not written.
    out.append(digits, static_cast<std::size_t>(count));
    out.append(static_cast<std::size_t>(scale - count), '0');
  } else {
    // The digits 12345 with a scale of 4 are split into 1234 and 5.
    out.append(digits, static_cast<std::size_t>(scale));
    out += '.';
    out.append(digits + scale, static_cast<std::size_t>(count - scale));
  }
}

void SaveXml::Write(const SaveState& s, std::string& out) {
  out += "<?xml version=\"1.0\" encoding=\"utf-16\"?>";
  XmlWriter w(out);
  w.OpenWithAttributes("SaveState",
                       "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                       "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"");
  WriteFields(w, s);
  w.Close("SaveState");
}

engine::Result<SaveState> SaveXml::Read(std::string_view xml) {
  pugi::xml_document document;
  // The declaration names UTF-16 although the bytes are UTF-8: the bytes win.
  const pugi::xml_parse_result parsed =
      document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed)
    return engine::Error(Location(xml, parsed.offset) + ": the XML is not well formed (" +
                         parsed.description() + ")");
  if (const std::size_t bad = FindBadReference(xml); bad != std::string_view::npos) {
    const std::string_view shown = xml.substr(
        bad, std::min<std::size_t>(xml.find_first_of(" \t\r\n<", bad + 1), bad + 12) - bad);
    return engine::Error(Location(xml, static_cast<std::ptrdiff_t>(bad)) +
                         ": the XML is not well formed (unknown entity or bare '&' in " +
                         Quoted(shown) + "; write & as &amp;)");
  }
  try {
    pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), "SaveState") != 0)
      Fail(root, "the document holds " + ElementName(root) + ", not <SaveState>");
    return *ReadRecord<SaveState>(root);
  } catch (const ParseError& error) {
    return engine::Error(Location(xml, error.offset) + ": " + error.message);
  }
}

}  // namespace game
