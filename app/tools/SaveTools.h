// Save tools for players' support and designers: look at the stored record, turn stored
// text into XML and back, remove the record. Each writes its result to `out`, says what
// is wrong on `err`, and returns the process exit code (kToolOk, kToolFailed, kToolRefused).
#pragma once

#include <iosfwd>
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace app {

inline constexpr int kToolOk = 0;
inline constexpr int kToolFailed = 1;   // the input or the store is not usable
inline constexpr int kToolRefused = 2;  // a destructive step was not confirmed

// `save show`: the stored record as XML.
int SaveShow(engine::KeyValueStore& store, std::ostream& out, std::ostream& err);
// `save decode [FILE|-]`: stored text (Base64 of the cipher text) -> XML. `input` is a
// file path, or "-" (or empty) for `standardInput`.
int SaveDecode(const std::string& input, std::istream& standardInput, std::ostream& out,
               std::ostream& err);
// `save encode [FILE|-]`: XML -> stored text. The XML is read as the game reads it and
// written as the game writes it, so what comes out is exactly what the game would store,
// without a line end added. Inputs of the tools are refused beyond 16 MiB.
int SaveEncode(const std::string& input, std::istream& standardInput, std::ostream& out,
               std::ostream& err);
// `save reset --yes`: removes the stored record; refuses without `yes`.
int SaveReset(engine::KeyValueStore& store, bool yes, std::ostream& out, std::ostream& err);

}  // namespace app
