// The transform's version: it must change whenever the world pose may have changed (the
// physics mirrors only transforms whose version moved, so a missed change is a collider left
// behind), and must stay put otherwise (a spurious change costs a re-sync every step).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/scene/TransformChanges.h"

using namespace engine;

namespace {

// grandparent -> parent -> child, plus a sibling tree `other` to re-parent into.
struct Tree {
  // Members are initialised in the order they are declared, so the world has to come before the
  // objects created in it, and each parent before the child that takes its transform.
  World world;
  GameObject* grandparent = GameObject::Create("grandparent");
  GameObject* parent = GameObject::Create("parent", &grandparent->transform());
  GameObject* child = GameObject::Create("child", &parent->transform());
  GameObject* other = GameObject::Create("other");
};

}  // namespace

TEST(TransformVersion, EveryChangeOfItselfOrAnAncestorMovesItAndNothingElseDoes) {
  // The four flags say which nodes must get a new version after the change. In the table a change
  // reaches the node it is made on and that node's descendants, but not its ancestors or the
  // separate tree.
  struct Case {
    const char* name;
    std::function<void(Tree&)> change;
    bool grandparentMoves, parentMoves, childMoves, otherMoves;
  };
  const Case cases[] = {
      {"child's local position",
       [](Tree& t) {
         t.child->transform().SetLocalPosition({1, 0, 0});
       },
       false, false, true, false},
      {"child's world position",
       [](Tree& t) {
         t.child->transform().SetPosition({1, 2, 3});
       },
       false, false, true, false},
      {"parent's rotation",
       [](Tree& t) {
         t.parent->transform().SetEulerAngles({0, 90, 0});
       },
       false, true, true, false},
      {"parent's local rotation",
       [](Tree& t) {
         t.parent->transform().SetLocalRotation(QuatFromEuler({0, 30, 0}));
       },
       false, true, true, false},
      {"parent's local euler angles",
       [](Tree& t) {
         t.parent->transform().SetLocalEulerAngles({0, 30, 0});
       },
       false, true, true, false},
      {"grandparent's scale",
       [](Tree& t) {
         t.grandparent->transform().SetLocalScale({2, 2, 2});
       },
       true, true, true, false},
      {"grandparent translated",
       [](Tree& t) {
         t.grandparent->transform().Translate({0, 0, 1});
       },
       true, true, true, false},
      {"grandparent's position and rotation",
       [](Tree& t) {
         t.grandparent->transform().SetPositionAndRotation({1, 0, 0}, QuatFromEuler({0, 10, 0}));
       },
       true, true, true, false},
      {"parent looks somewhere",
       [](Tree& t) {
         t.parent->transform().LookAt({5, 0, 5});
       },
       false, true, true, false},
      // The world pose stays, but it now hangs on another chain of ancestors.
      {"parent re-parented, world pose kept",
       [](Tree& t) { t.parent->transform().SetParent(&t.other->transform()); }, false, true, true,
       false},
      {"child re-parented, local pose kept",
       [](Tree& t) { t.child->transform().SetParent(&t.other->transform(), false); }, false, false,
       true, false},
      {"child made a root", [](Tree& t) { t.child->transform().SetParent(nullptr); }, false, false,
       true, false},
      {"reads only",
       [](Tree& t) {
         (void)t.child->transform().Position();
         (void)t.child->transform().Rotation();
         (void)t.child->transform().LossyScale();
         (void)t.child->transform().LocalToWorldMatrix();
       },
       false, false, false, false},
      {"re-parenting onto the same parent",
       [](Tree& t) { t.child->transform().SetParent(&t.parent->transform()); }, false, false, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh tree for each case, so that one change cannot influence the versions seen by the
    // next.
    Tree t;
    // The versions are read after the tree is built, because the parenting done there may already
    // have moved them. Afterwards they are compared just for being different: a change may raise a
    // version by more than one step, and callers may not count on the amount.
    const auto g = t.grandparent->transform().Version();
    const auto p = t.parent->transform().Version();
    const auto ch = t.child->transform().Version();
    const auto o = t.other->transform().Version();
    c.change(t);
    EXPECT_EQ(t.grandparent->transform().Version() != g, c.grandparentMoves);
    EXPECT_EQ(t.parent->transform().Version() != p, c.parentMoves);
    EXPECT_EQ(t.child->transform().Version() != ch, c.childMoves);
    EXPECT_EQ(t.other->transform().Version() != o, c.otherMoves);
  }
}

TEST(TransformVersion, AReParentedChildFollowsItsNewAncestorsOnly) {
  Tree t;
  t.child->transform().SetParent(&t.other->transform());
  // Read after the re-parenting, which moves the version itself. From here on only a change in the
  // new chain may move it.
  const auto before = t.child->transform().Version();
  t.grandparent->transform().SetPosition({4, 0, 0});  // its old chain
  EXPECT_EQ(t.child->transform().Version(), before);
  t.other->transform().SetPosition({4, 0, 0});  // its new one
  EXPECT_NE(t.child->transform().Version(), before);
}

TEST(TransformChanges, AWatchedTransformIsQueuedOnceUntilTakenAndAGoneOneReadsGone) {
  Tree t;
  auto& changes = t.world.GetSystem<TransformChanges>();
  t.child->transform().Watch();
  t.other->transform().Watch();
  // The child enters the queue here through its grandparent's move, and the next two changes find
  // it already queued. The layer change then queues the other object, so five calls leave two
  // entries, in the order in which each was first queued.
  t.grandparent->transform().SetPosition({1, 0, 0});  // moves the watched child
  t.parent->transform().SetEulerAngles({0, 45, 0});   // again
  t.child->transform().SetLocalScale({2, 2, 2});      // and again
  t.other->SetLayer(3);                               // no pose change, but watchers care
  t.parent->transform().SetPosition({0, 0, 5});       // unwatched itself: not queued
  auto taken = changes.Take();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].Get(), &t.child->transform());
  EXPECT_EQ(taken[1].Get(), &t.other->transform());
  // Taking empties the queue, so a second call without a change in between returns nothing.
  EXPECT_EQ(changes.Take().size(), 0u);

  // From here the child's moves are no longer queued, although it was watched before. The other
  // object is still watched, so its translation queues it once more.
  t.child->transform().Unwatch();
  t.child->transform().SetPosition({9, 9, 9});
  t.other->transform().Translate({1, 0, 0});
  // Destroying the object does not take its entry out of the queue. The entry comes back as a
  // handle that reports itself not alive, so whoever takes changes must check Alive() before using
  // the transform and can drop its own record of it then.
  DestroyImmediate(t.other);
  taken = changes.Take();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_FALSE(taken[0].Alive());
}
