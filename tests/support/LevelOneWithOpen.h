// Level 1 as shipped, with the pads of some objects replaced by what they open: for tests that
// play the road (or let the bot play it) without buying the factory first.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/content/JsonReader.h"

namespace testsupport {

// The level file's text with the pads of `names` replaced by what they open.
inline std::string LevelOneWithOpen(const std::vector<std::string>& names) {
  std::string error;
  auto json = game::ReadJsonFile(
      std::string(THREADLINE_SOURCE_DIR) + "/content/levels/level-1.json", error);
  EXPECT_TRUE(json) << error;
  if (!json) return {};
  for (auto& object : (*json)["objects"]) {
    if (object["prefab"] != "UnlockPad") continue;
    const auto& fields = object["fields"];
    const std::string name = fields.value("objectName", "");
    if (std::find(names.begin(), names.end(), name) == names.end()) continue;
    nlohmann::json opens = fields["opens"];
    opens["fields"]["objectName"] = name;
    // A tutorial step at the pad now points at what stands there.
    if (object.contains("name"))
      for (auto& step : (*json)["tutorial"])
        if (step["target"] == object["name"]) step["target"] = name;
    object = opens;
  }
  return json->dump();
}

}  // namespace testsupport
