/*
 * Checks what a listener hears from an AudioSource by running world frames and measuring the
 * mixer's output. The fixture attaches a mixer to the world's AudioSystem, then sets up a listener
 * and a looping spatial source. A test moves or switches the source, a frame carries that state to
 * the mixer, and the peaks of the rendered left and right channels give the result. The last test
 * leaves the mixer out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameLoop.h"

namespace engine {
namespace {

constexpr int kRate = 48000;

struct Levels {
  float left = 0.0f, right = 0.0f;
};

// A world with a mixer, the listener at the origin facing +z, and one humming source.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() : mixer(std::make_shared<AudioMixer>(kRate)), loop(world) {
    // The mixer has to be attached before a source plays: without one, Play gets no voice, as the
    // last test shows.
    AudioSystem::Of(world).Attach(mixer);
    AudioClip hum;
    hum.sampleRate = kRate;
    // A flat 0.5 that loops gives the same peak at any point, so differences between measurements
    // come from the source's position alone.
    hum.samples.assign(kRate / 10, 0.5f);
    clip = mixer->Adopt(std::move(hum));
    GameObject::Create("Ear")->AddComponent<AudioListener>();
    GameObject* go = GameObject::Create("Machine");
    source = go->AddComponent<AudioSource>();
    source->clip = clip;
    source->loop = true;
    source->spatial = true;
    source->minDistance = 2.0f;
    source->maxDistance = 20.0f;
  }

  // Where the source stands after a frame, as heard once the mixer's easing has settled.
  Levels HeardAt(glm::vec3 at) {
    source->transform().SetPosition(at);
    // The frame must follow the move, since it passes the new position on to the mixer. The first
    // render below takes up the easing and is then overwritten in full by the second, longer one.
    loop.RunFrame(1.0f / 60.0f);
    std::vector<float> out(2 * 2048);
    mixer->Render(out.data(), 1024);
    mixer->Render(out.data(), 2048);
    Levels l;
    for (std::size_t i = 0; i < out.size(); i += 2) {
      l.left = std::max(l.left, std::fabs(out[i]));
      l.right = std::max(l.right, std::fabs(out[i + 1]));
    }
    return l;
  }

  // Declared before loop, which is built on it, so the world is created first and destroyed last.
  World world;
  std::shared_ptr<AudioMixer> mixer;
  FrameLoop loop;
  const AudioClip* clip = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PositionalVolumeFallsWithDistanceToSilenceAtTheFarEdge) {
  source->Play();
  // The two ears are added so that a shift between the sides cannot pass for a change in volume.
  // At distance 1 the source is nearer than minDistance.
  float previous = HeardAt({0, 0, 1}).left + HeardAt({0, 0, 1}).right;
  EXPECT_GT(previous, 0.3f);
  // The last step, 19, lies just inside maxDistance of 20 and must still be heard; 25 lies beyond
  // it and must give exactly 0.
  for (float distance : {4.0f, 8.0f, 12.0f, 16.0f, 19.0f}) {
    SCOPED_TRACE(distance);
    const Levels l = HeardAt({0, 0, distance});
    const float heard = l.left + l.right;
    EXPECT_LT(heard, previous);
    EXPECT_GT(heard, 0.0f);
    previous = heard;
  }
  const Levels gone = HeardAt({0, 0, 25});
  EXPECT_EQ(gone.left + gone.right, 0.0f);
}

TEST_F(AudioSourceTest, ASourceOnTheListenersRightIsLouderOnTheRight) {
  source->Play();
  const Levels right = HeardAt({6, 0, 0});
  EXPECT_GT(right.right, right.left * 2.0f);
  const Levels left = HeardAt({-6, 0, 0});
  EXPECT_GT(left.left, left.right * 2.0f);
  // Straight ahead is along +z, where neither ear is favoured.
  const Levels ahead = HeardAt({0, 0, 6});
  EXPECT_NEAR(ahead.left, ahead.right, 1e-3f);
}

TEST_F(AudioSourceTest, SwitchingTheObjectOffStopsItsSound) {
  source->Play();
  // Shows that the source is heard at this spot first, so the later silence can only come from
  // switching the object off.
  EXPECT_GT(HeardAt({0, 0, 1}).left, 0.1f);
  source->gameObject().SetActive(false);
  const Levels off = HeardAt({0, 0, 1});
  EXPECT_EQ(off.left + off.right, 0.0f);
}

TEST(AudioSourceWithoutMixerTest, PlayInAWorldWithoutAMixerDoesNothing) {
  World world;
  AudioClip c;
  c.samples.assign(100, 0.5f);
  AudioSource* source = GameObject::Create("Quiet")->AddComponent<AudioSource>();
  source->clip = &c;
  source->Play();
  // The source has a clip and was told to play, so the lack of a mixer is what leaves it without a
  // voice. The frames below then have to pass with such a source in the world.
  EXPECT_FALSE(source->HasVoice());
  FrameLoop(world).RunFrames(2);
}

}  // namespace
}  // namespace engine
