/*
 * Covers the path of the sound settings from a key-value store, through their JSON text, to the
 * mixer's volumes. Loading has to give usable settings in each case tried here: stored values come
 * back unchanged, a missing key gives the defaults silently, and a bad value gives the defaults
 * with a logged reason.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "game/services/SoundSettings.h"
#include "support/ScratchDir.h"

namespace game {
namespace {

TEST(SoundSettingsTest, SettingsRoundTripThroughTheStoreOnDiskBesideTheSave) {
  testsupport::ScratchDir dir;
  // The four values differ from one another, so two fields swapped while storing or loading would
  // fail the comparison.
  const SoundSettings chosen{.master = 0.25f, .music = 0.0f, .effects = 0.5f, .muted = true};
  {
    auto store = engine::SqliteKeyValueStore::Open(dir / "prefs.sqlite3");
    ASSERT_TRUE(store.Ok()) << store.ErrorMessage();
    ASSERT_TRUE((*store)->Set("save", "the record").Ok());
    ASSERT_TRUE(chosen.Store(**store).Ok());
  }
  // The first store went out of scope with the block above, so these values are read back from the
  // file and not from the earlier object.
  auto reopened = engine::SqliteKeyValueStore::Open(dir / "prefs.sqlite3");
  ASSERT_TRUE(reopened.Ok());
  EXPECT_EQ(SoundSettings::Load(**reopened), chosen);
  // The progress record is left as it was.
  EXPECT_EQ((*reopened)->Get("save")->value_or(""), "the record");
}

TEST(SoundSettingsTest, NothingStoredGivesTheDefaultsQuietly) {
  // A key that was never set is normal and logs nothing, unlike the stored empty text in the next
  // test, which is reported.
  engine::MemoryKeyValueStore store;
  engine::LogCapture log;
  EXPECT_EQ(SoundSettings::Load(store), SoundSettings{});
  EXPECT_TRUE(log.Lines().empty());
}

TEST(SoundSettingsTest, AnUnreadableStoredValueFallsBackToTheDefaultsWithALogLine) {
  struct Case {
    const char* text;
    const char* why;
  };
  // Values are rejected rather than adjusted: an effects volume of 1.5 is not clamped to 1, and
  // the number 1 is not taken as true for "muted". Empty, cut-off and array texts share one
  // reason, because none of them is a complete JSON object.
  const Case cases[] = {
      {"", "not a JSON object"},
      {"{\"master\":0.5", "not a JSON object"},
      {"[0.5, 0.5]", "not a JSON object"},
      {"{\"music\":\"loud\"}", "\"music\" is not a number"},
      {"{\"effects\":1.5}", "\"effects\" is 1.5, outside 0-1"},
      {"{\"master\":-0.1}", "\"master\" is -0.1, outside 0-1"},
      {"{\"muted\":1}", "\"muted\" is not true or false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::MemoryKeyValueStore store;
    ASSERT_TRUE(store.Set(SoundSettings::kKey, c.text).Ok());
    engine::LogCapture log;
    EXPECT_EQ(SoundSettings::Load(store), SoundSettings{});
    EXPECT_TRUE(log.ContainsFragment("\"sound-settings\"")) << testing::PrintToString(log.Texts());
    EXPECT_TRUE(log.ContainsFragment(c.why)) << testing::PrintToString(log.Texts());
  }
}

TEST(SoundSettingsTest, MissingFieldsKeepTheirDefaults) {
  std::string why;
  // A partial object is valid: only the music changes to 0.1. On failure the result is empty, and
  // `why` is printed to explain it.
  const auto s = SoundSettings::FromText("{\"music\":0.1}", why);
  ASSERT_TRUE(s.has_value()) << why;
  EXPECT_FLOAT_EQ(s->music, 0.1f);
  EXPECT_FLOAT_EQ(s->master, SoundSettings{}.master);
  EXPECT_FALSE(s->muted);
}

TEST(SoundSettingsTest, AppliedSettingsSetTheMixersVolumes) {
  engine::AudioMixer mixer;
  // Muting is kept apart from the volumes, so the master still reads 0.3 while muted and no level
  // is lost.
  SoundSettings{.master = 0.3f, .music = 0.2f, .effects = 0.9f, .muted = true}.ApplyTo(mixer);
  EXPECT_FLOAT_EQ(mixer.MasterVolume(), 0.3f);
  EXPECT_FLOAT_EQ(mixer.BusVolume(engine::AudioBus::Music), 0.2f);
  EXPECT_FLOAT_EQ(mixer.BusVolume(engine::AudioBus::Effects), 0.9f);
  EXPECT_TRUE(mixer.Muted());
}

}  // namespace
}  // namespace game
