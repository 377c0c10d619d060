// The save record as it stands in a key-value store, read back through its whole stored
// form (Base64, cipher, XML), for tests that check what was written. The record is stored
// once per frame, at its end: the reading ends the current world's frame first, as the
// frame loop would before anyone could look.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/FrameEnd.h"
#include "game/persistence/Helper.h"
#include "game/persistence/SaveManager.h"
#include "game/persistence/SaveState.h"

namespace testsupport {

// Ends the current world's frame: a changed record is stored then.
inline void EndFrame() {
  if (engine::World* world = engine::World::TryCurrent()) engine::EndFrame(*world);
}

inline game::SaveState StoredSave(engine::KeyValueStore& store) {
  EndFrame();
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
