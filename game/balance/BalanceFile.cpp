#include "game/balance/BalanceFile.h"

#include <fmt/format.h>

#include "game/content/JsonReader.h"

namespace game {

namespace {

// One line per problem: "<origin>: field <path>: <why>".
std::string Describe(const std::string& origin, const FieldErrors& errors) {
  std::string text;
  for (const FieldError& e : errors.Errors()) {
    if (!text.empty()) text += '\n';
    text += e.field.empty() ? fmt::format("{}: {}", origin, e.why)
                            : fmt::format("{}: field {}: {}", origin, e.field, e.why);
  }
  return text;
}

}  // namespace

BalanceFile::Result BalanceFile::Load(const std::filesystem::path& file) {
  std::string error;
  auto text = ReadTextFile(file.string(), error);
  if (!text) return {std::nullopt, error};
  return Parse(*text, file.string());
}

BalanceFile::Result BalanceFile::Parse(const std::string& text, const std::string& origin) {
  JsonParseResult parsed = ParseJson(text);
  if (!parsed.value) {
    const JsonParseError& e = parsed.error;
    if (e.numberOutOfRange)
      return {std::nullopt, fmt::format("{}: field {}: {} (line {}, column {})", origin, e.field,
                                        e.why, e.line, e.column)};
    return {std::nullopt, fmt::format("{}: not valid JSON: line {}, column {}: {}", origin, e.line,
                                      e.column, e.why)};
  }
  FieldErrors errors(origin);
  BalanceValues values;
  if (!ReadValue(*parsed.value, "", errors, JsonReadOptions{.rejectUnknownKeys = true}, values))
    return {std::nullopt, Describe(origin, errors)};
  return {std::move(values), {}};
}

}  // namespace game
