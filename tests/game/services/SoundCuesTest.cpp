/*
 * Raises game events and a button press, then measures what the mixer renders to decide whether a
 * cue was heard. Sound time and game time advance separately: rendering through PeakOf moves the
 * mixer on, while the frame loop moves the world on. The fixture silences the music through stored
 * settings before the cues exist, so a peak comes from a cue unless a test turns the music bus up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Services.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Button.h"
#include "game/core/EventBus.h"
#include "game/services/SoundCues.h"
#include "game/services/SoundSettings.h"

namespace game {
namespace {

constexpr int kRate = 48000;
// At 48000 Hz this is 800 audio frames, one sixtieth of a second.
constexpr int kOneFrame = kRate / 60;

// Renders two samples for each audio frame, so 800 frames fill 1600 floats, and returns the
// largest absolute sample. Rendering consumes the sound, which is why some callers ignore the
// result and use the call only to let time pass.
float PeakOf(engine::AudioMixer& mixer, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames) * 2);
  mixer.Render(out.data(), frames);
  float peak = 0.0f;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  return peak;
}

// The cues in a world with a mixer, the music switched off by the stored settings so that
// only the cues are heard.
class SoundCuesTest : public ::testing::Test {
 protected:
  // The stored settings and the mixer are in place before the component is created, and one frame
  // then runs so that the cues are ready when a test body begins.
  SoundCuesTest() : mixer(std::make_shared<engine::AudioMixer>(kRate)), loop(world) {
    auto store = std::make_shared<engine::MemoryKeyValueStore>();
    const SoundSettings quietMusic{.master = 1.0f, .music = 0.0f, .effects = 1.0f};
    EXPECT_TRUE(quietMusic.Store(*store).Ok());
    engine::Services::Of(world).Install({.keyValueStore = store});
    engine::AudioSystem::Of(world).Attach(mixer);
    cues = engine::GameObject::Create("SoundCues")->AddComponent<SoundCues>();
    loop.RunFrame(1.0f / 60.0f);
  }

  engine::World world;
  std::shared_ptr<engine::AudioMixer> mixer;
  engine::FrameLoop loop;
  SoundCues* cues = nullptr;
};

TEST_F(SoundCuesTest, EveryMomentOfPlayIsHeardWithinTheFrameItHappensIn) {
  // Created after the cues have had their first frame, so the last case also shows that a button
  // added later is heard.
  engine::Button* button = engine::GameObject::Create("Button")->AddComponent<engine::Button>();
  struct Case {
    const char* what;
    std::function<void()> raise;
  };
  const Case cases[] = {
      {"rope taken", [] { EventManager::Get<RopeTaken>().Execute(); }},
      {"rope plugged", [] { EventManager::Get<RopePlugged>().Execute(); }},
      {"cloth sewn", [] { EventManager::Get<ClothSewn>().Execute(); }},
      {"cloth stacked", [] { EventManager::Get<ClothStacked>().Execute(); }},
      {"cloth dropped", [] { EventManager::Get<ClothDropped>().Execute(); }},
      {"sale", [] { EventManager::Get<ClothSold>().Execute(12); }},
      {"money", [] { EventManager::Get<MoneyCollected>().Execute(5); }},
      {"pad paying", [] { EventManager::Get<PadPaying>().Execute(0.5f); }},
      {"pad opened", [] { EventManager::Get<PadOpened>().Execute(); }},
      {"upgrade", [] { EventManager::Get<UpgradeApplied>().Execute(nullptr); }},
      {"stage opened", [] { EventManager::Get<StageOpened>().Execute(); }},
      {"level complete", [] { EventManager::Get<LevelCompleted>().Execute(); }},
      {"button", [button] { button->Press(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PeakOf(*mixer, kRate * 3);  // whatever rang before has died away
    // Exact silence here means that the peak measured after the raise can come only from that
    // moment's own cue.
    ASSERT_EQ(PeakOf(*mixer, kOneFrame), 0.0f);
    c.raise();
    // No game frame runs between the raise and this render, so the cue has to start inside the
    // event call itself and not in a later update.
    EXPECT_GT(PeakOf(*mixer, kOneFrame), 0.01f);
  }
}

TEST_F(SoundCuesTest, AStreamOfOneCueFasterThanItsGapIsHeardAsAPatter) {
  // Ten payments in one frame sound as one; a payment a few frames later sounds again.
  for (int i = 0; i < 10; ++i) EventManager::Get<MoneyCollected>().Execute(1);
  const float ten = PeakOf(*mixer, kOneFrame);
  PeakOf(*mixer, kRate);
  // Moves game time on after the second of rendered audio above, which by itself advances only the
  // mixer.
  loop.RunFrames(3);
  EventManager::Get<MoneyCollected>().Execute(1);
  const float one = PeakOf(*mixer, kOneFrame);
  EXPECT_GT(one, 0.01f);
  // Nearly equal peaks show that the nine extra payments added no loudness to the first.
  EXPECT_NEAR(ten, one, 1e-4f);
}

TEST_F(SoundCuesTest, TheMusicPlaysFromTheStartOnItsOwnBus) {
  // The fixture stored a music volume of 0; raising the bus reveals music that is already playing.
  mixer->SetBusVolume(engine::AudioBus::Music, 1.0f);
  EXPECT_GT(PeakOf(*mixer, kRate / 2), 0.01f);
  mixer->SetBusVolume(engine::AudioBus::Music, 0.0f);
  // The first 800 audio frames after the change are thrown away, and only those that follow must
  // be exactly silent.
  PeakOf(*mixer, kOneFrame);
  EXPECT_EQ(PeakOf(*mixer, kOneFrame), 0.0f);
}

// Does not use the fixture, since that attaches a mixer. The event raised after two frames must
// pass without effect on the disabled component.
TEST(SoundCuesWithoutMixerTest, AWorldWithoutAMixerMakesNoSoundAndSpendsNothing) {
  engine::World world;
  SoundCues* cues = engine::GameObject::Create("SoundCues")->AddComponent<SoundCues>();
  engine::FrameLoop(world).RunFrames(2);
  EventManager::Get<PadOpened>().Execute();
  EXPECT_FALSE(cues->Active());
  EXPECT_FALSE(cues->Enabled());
  EXPECT_EQ(cues->Bank().music, nullptr);  // nothing was synthesised
}

}  // namespace
}  // namespace game
