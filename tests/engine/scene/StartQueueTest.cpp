#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/time/FrameLoop.h"

namespace {

struct CountsStarts : engine::Component {
  static inline int starts = 0;
  void Start() override { ++starts; }
};

// A component waits for its Start from activation to the next start pass; destroying
// its object in between (a scene load does) must not leave the pass a freed component.
TEST(StartQueue, ComponentDestroyedBeforeItsStartIsSkipped) {
  engine::World world;
  engine::FrameLoop loop{world};
  CountsStarts::starts = 0;
  auto* gone = engine::GameObject::Create("gone");
  gone->AddComponent<CountsStarts>();
  engine::GameObject::Create("kept")->AddComponent<CountsStarts>();
  engine::DestroyImmediate(gone);
  loop.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(CountsStarts::starts, 1);
}

}  // namespace
