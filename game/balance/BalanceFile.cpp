#include "game/balance/BalanceFile.h"

#include <fmt/format.h>

#include <utility>

#include "game/balance/PadPrices.h"
#include "game/content/JsonReader.h"

namespace game {

BalanceFile::Result BalanceFile::Load(const std::filesystem::path& file) {
  std::string error;
  auto text = ReadTextFile(file.string(), error);
  if (!text) return {std::nullopt, error};
  return Parse(*text, file.string());
}

namespace {

// The rules beyond the types: values the game cannot play with.
void CheckValues(const BalanceValues& values, FieldErrors& errors) {
  if (values.playerStartMoney < 0)
    errors.Fail("playerStartMoney",
                fmt::format("must be 0 or more, not {}", values.playerStartMoney));
  // Seconds between ads: 0 or less would show one every frame the pacing is asked; more
  // than a day is a slip, not a design.
  constexpr float kLongestGap = 24.0f * 60.0f * 60.0f;
  const GameAdvertisementManagerSettings& ads = values.advertisementSettings;
  const std::pair<const char*, float> gaps[] = {
      {"ınterstitialAdShowingGap", ads.ınterstitialAdShowingGap},
      {"rewardedAdShowingGap", ads.rewardedAdShowingGap},
      {"ıdleInterstitialAdShowingGap", ads.ıdleInterstitialAdShowingGap},
  };
  for (const auto& [key, seconds] : gaps)
    if (!(seconds > 0.0f && seconds <= kLongestGap))
      errors.Fail(JoinPath("advertisementSettings", key),
                  fmt::format("a gap between ads must be above 0 and at most {} seconds, not {}",
                              kLongestGap, seconds));
  // Every price of the pad tables can be paid; whether each level's pads find one is
  // checked against the levels at boot.
  CheckPadPrices(values, {}, errors);
}

}  // namespace

BalanceFile::Result BalanceFile::Parse(const std::string& text, const std::string& origin) {
  JsonParseResult parsed = ParseJson(text);
  if (!parsed.value) return {std::nullopt, ParseErrorLine(origin, parsed.error)};
  FieldErrors errors(origin);
  BalanceValues values;
  if (!ReadValue(*parsed.value, "", errors, JsonReadOptions{.rejectUnknownKeys = true}, values))
    return {std::nullopt, FieldErrorLines(origin, errors)};
  CheckValues(values, errors);
  if (!errors.Ok()) return {std::nullopt, FieldErrorLines(origin, errors)};
  return {std::move(values), {}};
}

}  // namespace game
