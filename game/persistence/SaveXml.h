// The save record as XML text, in the format of the standard XML object serializer the
// stored saves were first written with: field elements in the order of the records'
// SaveFields lists (which both the writer and the reader follow), two-space
// indentation, LF line ends, enumeration values by name, doubles in shortest round-trip
// form. The writer reproduces that text byte for byte; the reader accepts what that
// serializer's reader accepts (either namespace order, CRLF, unknown elements, fields in
// any order) and rejects what it rejects.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "game/persistence/SaveState.h"

namespace game {

class SaveXml {
 public:
  // Appends the document for `state` to `out`.
  static void Write(const SaveState& state, std::string& out);
  // Reads a document into a new record; elements that are missing keep their new-record
  // values. Errors give the line and column and name the element at fault.
  static engine::Result<SaveState> Read(std::string_view xml);

  // A double as the serializer writes it: the shortest digits that read back to the same
  // value; exponent form below 1E-04 and for more integer digits than the 15 (or the
  // 16-17 significant ones) a plain number shows ("1E-05", "1.7976931348623157E+308").
  static void AppendDouble(std::string& out, double value);
};

}  // namespace game
