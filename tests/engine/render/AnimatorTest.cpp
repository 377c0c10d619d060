/*
 * Checks animator parameters and particle emission on standalone objects, with no World stepping
 * them. The animator tests write a parameter through one call and read it back through another.
 * The particle tests call Play, then advance time by hand with Simulate, so the expected counts
 * follow from the step sizes.
 */
#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

TEST(AnimatorTest, ParametersByNameAndHashAreTheSame) {
  Animator animator;
  EXPECT_FLOAT_EQ(animator.GetFloat("MoveSpeed"), 0.0f);
  EXPECT_FALSE(animator.GetBool("Carry"));
  animator.SetFloat("MoveSpeed", 0.3f);
  EXPECT_FLOAT_EQ(animator.GetFloat(Animator::StringToHash("MoveSpeed")), 0.3f);
  animator.SetBool(Animator::StringToHash("Carry"), true);
  EXPECT_TRUE(animator.GetBool("Carry"));
  // Parameter names are case-sensitive.
  EXPECT_NE(Animator::StringToHash("Carry"), Animator::StringToHash("carry"));
}

TEST(AnimatorTest, TriggerIsConsumedOnce) {
  Animator animator;
  animator.SetTrigger("Throw");
  // Peeking must leave the trigger set, or the consume below would fail.
  EXPECT_TRUE(animator.IsTriggerSet("Throw"));
  EXPECT_TRUE(animator.ConsumeTrigger("Throw"));
  EXPECT_FALSE(animator.ConsumeTrigger("Throw"));
  animator.SetTrigger("Throw");
  animator.ResetTrigger("Throw");
  EXPECT_FALSE(animator.IsTriggerSet("Throw"));
}

TEST(ParticleSystemTest, BurstLivesItsLifetimeAndFades) {
  ParticleSystem ps;
  ps.emitCount = 10;
  ps.startLifetime = 1.0f;
  ps.Play({0, 1, 0});
  // Play emits the burst itself, before any Simulate.
  ASSERT_EQ(ps.Particles().size(), 10u);
  ps.Simulate(0.1f, {0, 1, 0});
  for (const auto& p : ps.Particles()) {
    EXPECT_GT(p.position.y, 1.0f);  // thrown upward in the cone
    EXPECT_LT(ps.ColorOf(p).w, 1.0f);
  }
  // Brings the total to 1.1 s, a step past the lifetime, so rounding in the sum cannot matter.
  for (int i = 0; i < 10; ++i) ps.Simulate(0.1f, {0, 1, 0});
  EXPECT_FALSE(ps.IsPlaying());  // played its one-second duration
  EXPECT_TRUE(ps.Particles().empty());
  EXPECT_FALSE(ps.IsAlive());
}

TEST(ParticleSystemTest, RateEmitsWhileLoopingAndTheCapHolds) {
  ParticleSystem ps;
  ps.emitCount = 0;
  ps.rateOverTime = 100.0f;
  ps.loop = true;
  ps.startLifetime = 10.0f;
  ps.maxParticles = 30;
  ps.Play({0, 0, 0});
  ps.Simulate(0.1f, {0, 0, 0});
  // 100 per second * 0.1 s = 10.
  EXPECT_EQ(ps.Particles().size(), 10u);
  // Uncapped this would reach 110; none expire within 1.1 s of a 10 s lifetime, so the count sits
  // at the cap.
  for (int i = 0; i < 10; ++i) ps.Simulate(0.1f, {0, 0, 0});
  EXPECT_EQ(ps.Particles().size(), 30u);
  EXPECT_TRUE(ps.IsPlaying());
  ps.Stop();
  EXPECT_FALSE(ps.IsPlaying());
}

}  // namespace
}  // namespace engine
