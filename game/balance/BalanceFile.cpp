/*
 * Reads the balance file in three stages, text, JSON, then typed fields; the first stage that
 * fails returns its error with empty values.
 */
#include "game/balance/BalanceFile.h"

#include "game/content/JsonReader.h"

namespace game {

BalanceFile::Result BalanceFile::Load(const std::filesystem::path& file) {
  std::string error;
  auto text = ReadTextFile(file.string(), error);
  if (!text) return {std::nullopt, error};
  return Parse(*text, file.string());
}

BalanceFile::Result BalanceFile::Parse(const std::string& text, const std::string& origin) {
  JsonParseResult parsed = ParseJson(text);
  if (!parsed.value) return {std::nullopt, ParseErrorLine(origin, parsed.error)};
  FieldErrors errors(origin);
  BalanceValues values;
  // Unknown keys are refused so that a misspelled key cannot quietly leave its field at the
  // default.
  if (!ReadValue(*parsed.value, "", errors, JsonReadOptions{.rejectUnknownKeys = true}, values))
    return {std::nullopt, FieldErrorLines(origin, errors)};
  return {std::move(values), {}};
}

}  // namespace game
