/*
 * Plays sequences of tweens by advancing a manager by hand and checks their timelines, callback
 * order, loops and endings. No real clock is involved: a test builds a sequence, runs a number of
 * fixed frames and compares the values at that moment. The tweens write straight into the
 * fixture's floats and the callbacks append to one shared list, so that list shows the order in
 * which things ran. A sequence that has completed or been killed is no longer active.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

class SequenceTest : public ::testing::Test {
 protected:
  // Eight default frames make one second. 0.125 is exact in binary, so the summed time has no
  // rounding error and frames land exactly on the timeline's boundaries.
  void Frames(int count, float dt = 0.125f) {
    for (int i = 0; i < count; ++i) manager.Advance(dt, dt);
  }
  // A linear tween of `v` that logs its start and completion as "<name> start/done".
  Tween Linear(float& v, float end, float duration, const std::string& name = {}) {
    // The tween holds v by reference, so v must live as long as the tween may run.
    Tween t = Tween::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration)
                  .SetEase(Ease::Linear);
    // Without a name nothing is logged, which lets a test expect an empty list even though tweens
    // have played.
    if (!name.empty()) {
      t.OnStart([this, name] { calls.push_back(name + " start"); }).OnComplete([this, name] {
        calls.push_back(name + " done");
      });
    }
    return t;
  }
  TweenCallback Log(const std::string& text) {
    return [this, text] { calls.push_back(text); };
  }

  TweenManager manager;
  float a = 0.0f;
  float b = 0.0f;
  std::vector<std::string> calls;
};

TEST_F(SequenceTest, AppendChainsAndEachTweenStartsFromWhereThePreviousEnded) {
  Sequence s = Sequence::Create().Append(Linear(a, 1.0f, 1.0f)).Append(Linear(a, 3.0f, 1.0f));
  EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
  Frames(4);
  EXPECT_FLOAT_EQ(a, 0.5f);
  // 1.5 s in, halfway from 1 to 3. Had the second move taken its start when the sequence was
  // built, it would run from 0 and give 1.5 here.
  Frames(8);
  EXPECT_FLOAT_EQ(a, 2.0f);  // the second move reads 1 as its start
  Frames(4);
  EXPECT_EQ(a, 3.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, JoinInsertIntervalAndDelaysLayOutTheTimeline) {
  Sequence s = Sequence::Create()
                   .Append(Linear(a, 1.0f, 1.0f))
                   .Join(Linear(b, 1.0f, 0.5f))                    // with the first, 0 .. 0.5
                   .AppendInterval(0.5f)                           // 1 .. 1.5
                   .Append(Linear(a, 0.0f, 0.5f).SetDelay(0.25f))  // 1.75 .. 2.25
                   .Insert(0.25f, Linear(b, 5.0f, 0.25f).SetDelay(2.0f));  // 2.25 .. 2.5
  // The inserted tween sets the length: 0.25 + 2.0 delay + 0.25 = 2.5, past the 2.25 where the
  // appended ones end.
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  Frames(2);
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  Frames(4);  // 0.75 s
  EXPECT_FLOAT_EQ(a, 0.75f);
  EXPECT_EQ(b, 1.0f);
  Frames(8);  // 1.75 s: interval and delay over, the move back has not begun
  EXPECT_EQ(a, 1.0f);
  Frames(2);  // 2 s
  EXPECT_FLOAT_EQ(a, 0.5f);
  Frames(2);  // 2.25 s
  EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(b, 1.0f);
  Frames(2);
  EXPECT_EQ(b, 5.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CallbacksRunInTimelineOrderAlsoWithinOneLongFrame) {
  // "third" starts together with "second" but is shorter, ending at 1.75 s against 2 s, so it is
  // done first.
  const std::vector<std::string> expected = {
      "seq start",   "at 0",       "first start", "first done", "after first", "second start",
      "third start", "third done", "second done", "at end",     "seq done"};
  for (float frame : {0.125f, 10.0f}) {
    calls.clear();
    Sequence::Create()
        .InsertCallback(0.0f, Log("at 0"))
        .Append(Linear(a, 1.0f, 1.0f, "first"))
        .AppendCallback(Log("after first"))
        .AppendInterval(0.5f)
        .Append(Linear(a, 0.0f, 0.5f, "second"))
        .Join(Linear(b, 1.0f, 0.25f, "third"))
        .AppendCallback(Log("at end"))
        .OnStart(Log("seq start"))
        .OnComplete(Log("seq done"));
    // The timeline lasts 2 s. Frames of 0.125 give 17 steps, or 2.125 s; a frame of 10 gives a
    // single step that has to play everything in the same order.
    Frames(static_cast<int>(2.0f / frame) + 1, frame);
    EXPECT_EQ(calls, expected) << "frame " << frame;
  }
}

TEST_F(SequenceTest, RestartLoopsRewindTheChildrenAndReplayTheCallbacks) {
  int marks = 0;
  Sequence s = Sequence::Create()
                   .AppendInterval(0.5f)
                   .Append(Linear(a, 1.0f, 0.5f))
                   .AppendCallback([&] { ++marks; })
                   .SetLoops(3);
  Frames(6);  // 0.75 s
  EXPECT_FLOAT_EQ(a, 0.5f);
  Frames(3);  // 1.125 s: second loop, inside the interval: the move is back at its start
  EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(marks, 1);
  // 24 frames in all make 3 s, the end of the third loop. The last loop is not rewound, so the
  // value stays at 1.
  Frames(15);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(marks, 3);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, YoyoAndIncrementalLoops) {
  Sequence yoyo = Sequence::Create()
                      .Append(Linear(a, 1.0f, 0.5f))
                      .Append(Linear(a, 2.0f, 0.5f))
                      .SetLoops(2, LoopType::Yoyo);
  // One pass takes 1 s, so 1.25 s is 0.25 s into the way back. That is position 0.75, halfway
  // through the move from 1 to 2.
  Frames(10);  // 1.25 s: on the way back, in the second move
  EXPECT_FLOAT_EQ(a, 1.5f);
  Frames(6);
  EXPECT_EQ(a, 0.0f);
  EXPECT_FALSE(yoyo.IsActive());

  // A sequence of one turn looped for ever as incremental keeps going onward.
  Sequence onward =
      Sequence::Create().Append(Linear(b, 360.0f, 1.0f)).SetLoops(-1, LoopType::Incremental);
  Frames(20);  // 2.5 s
  // Each loop adds 360 to the one before: 2.5 loops give 900, and 5.5 loops after the long frame
  // give 1980.
  EXPECT_FLOAT_EQ(b, 900.0f);
  manager.Advance(3.0f, 3.0f);  // several loops in one frame
  EXPECT_FLOAT_EQ(b, 1980.0f);
  // An endless sequence does not complete by itself.
  onward.Kill();
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsTweensAndNestedOnesCannotRunAlone) {
  int kills = 0;
  Tween inner = Linear(a, 1.0f, 1.0f).OnKill([&] { ++kills; });
  Sequence s = Sequence::Create().Append(inner).OnKill([&] { ++kills; });
  inner.Pause();  // driven by the sequence: ignored
  Frames(2);
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_TRUE(inner.IsPlaying());
  s.Pause();
  EXPECT_FALSE(inner.IsPlaying());
  s.Play();
  s.Kill();
  EXPECT_FALSE(inner.IsActive());
  // One call from the inner tween and one from the sequence, each killed once.
  EXPECT_EQ(kills, 2);
  // Further frames must not move the value, since the killed tween is no longer driven.
  Frames(8);
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(SequenceTest, KillWithCompletePlaysEverythingToTheEnd) {
  Sequence s = Sequence::Create()
                   .Append(Linear(a, 1.0f, 1.0f, "first"))
                   .AppendCallback(Log("between"))
                   .Append(Linear(b, 2.0f, 1.0f, "second"))
                   .OnComplete(Log("seq done"));
  Frames(1);
  // Completing runs the rest of the timeline in order, callbacks included. "first" had already
  // started in the frame above, so its start is not logged again.
  s.Kill(true);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 2.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"first start", "first done", "between", "second start",
                                             "second done", "seq done"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CallbackThatKillsItsSequenceStopsTheRestOfTheTimeline) {
  // Declared before it is built, so that the callback can capture the handle that is assigned
  // afterwards.
  Sequence s;
  s = Sequence::Create()
          .Append(Linear(a, 1.0f, 0.25f))
          .AppendCallback([&] { s.Kill(); })
          .AppendCallback(Log("never"))
          .Append(Linear(b, 1.0f, 0.25f));
  // One frame covers the whole 0.5 s, so the kill has to stop steps that are due in this same
  // frame.
  manager.Advance(1.0f, 1.0f);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 0.0f);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CallbackThatCompletesItsSequenceFinishesItOnce) {
  Sequence s;
  s = Sequence::Create()
          .AppendCallback([&] {
            calls.push_back("complete it");
            // Called while the sequence is itself being advanced. The remaining steps play once,
            // and the frame that was under way must not play them or the completion again.
            s.Complete();
          })
          .Append(Linear(a, 1.0f, 1.0f, "move"))
          .AppendCallback(Log("at end"))
          .OnComplete(Log("seq done"));
  Frames(1);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"complete it", "move start", "move done", "at end",
                                             "seq done"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, MisuseIsRefusedWithAWarning) {
  LogCapture log;
  Sequence s = Sequence::Create().Append(Linear(a, 1.0f, 0.5f));
  Tween forever = Linear(b, 1.0f, 0.5f).SetLoops(-1);
  s.Append(forever);
  EXPECT_TRUE(log.ContainsFragment("plays once inside a sequence"));
  // The endless tween is accepted but counted as a single turn: 0.5 + 0.5.
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  // The refused tween is not added, so this sequence stays empty.
  Sequence other = Sequence::Create().Append(forever);  // already in s
  EXPECT_TRUE(log.ContainsFragment("already runs on its own or in a sequence"));
  // Starts the sequence, after which its timeline can no longer be extended.
  Frames(1);
  float c = 0.0f;
  s.Append(Linear(c, 5.0f, 1.0f));
  EXPECT_TRUE(log.ContainsFragment("Append ignored: the sequence has already started"));
  Frames(8);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(c, 5.0f) << "the refused tween plays on its own";
  EXPECT_EQ(b, 1.0f);
  EXPECT_FALSE(s.IsActive());
  EXPECT_FALSE(other.IsActive()) << "an empty sequence completes at once";
}

TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParent) {
  Sequence inner = Sequence::Create().Append(Linear(a, 1.0f, 0.5f)).Append(Linear(a, 0.0f, 0.5f));
  Sequence outer =
      Sequence::Create().AppendInterval(0.25f).Append(inner).Append(Linear(b, 1.0f, 0.25f));
  EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
  Frames(4);  // 0.5 s: 0.25 into the inner sequence
  // The inner sequence goes up for 0.5 s and then down for 0.5 s, so this check and the next see
  // the same value on opposite slopes.
  EXPECT_FLOAT_EQ(a, 0.5f);
  Frames(4);  // 1 s: 0.75 into it
  EXPECT_FLOAT_EQ(a, 0.5f);
  Frames(4);
  EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_FALSE(inner.IsActive());
}

}  // namespace
}  // namespace engine
