// The save record as it stands in a key-value store, read back through its whole stored
// form (Base64, cipher, XML), for tests that check what was written.
#pragma once

#include <gtest/gtest.h>

#include "engine/storage/KeyValueStore.h"
#include "game/persistence/Helper.h"
#include "game/persistence/SaveManager.h"
#include "game/persistence/SaveState.h"

namespace testsupport {

inline game::SaveState StoredSave(engine::KeyValueStore& store) {
  const auto text = store.Get(game::SaveManager::kSaveKey);
  EXPECT_TRUE(text.Ok() && text->has_value()) << "nothing stored";
  if (!text.Ok() || !text->has_value()) return {};
  const auto xml = game::Helper::Decrypt(**text);
  EXPECT_TRUE(xml.Ok()) << xml.ErrorMessage();
  if (!xml.Ok()) return {};
  const auto record = game::Helper::Deserialize(*xml);
  EXPECT_TRUE(record.Ok()) << record.ErrorMessage();
  return record.Ok() ? *record : game::SaveState{};
}

}  // namespace testsupport
