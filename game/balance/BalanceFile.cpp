#include "game/balance/BalanceFile.h"

#include <fmt/format.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace game {

BalanceFile::Result BalanceFile::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in)
    return {std::nullopt, fmt::format("{}: cannot open ({})", file.string(), std::strerror(errno))};
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

BalanceFile::Result BalanceFile::Parse(const std::string& text, const std::string& origin) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    return {std::nullopt, fmt::format("{}: not valid JSON: {}", origin, e.what())};
  }
  try {
    BalanceValues values;
    ReadJsonValue(root, "", JsonReadOptions{.rejectUnknownKeys = true}, values);
    return {std::move(values), {}};
  } catch (const JsonFieldError& e) {
    if (e.Field().empty()) return {std::nullopt, fmt::format("{}: {}", origin, e.Why())};
    return {std::nullopt, fmt::format("{}: field {}: {}", origin, e.Field(), e.Why())};
  }
}

}  // namespace game
