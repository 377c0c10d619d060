/*
 * Turns a transform and an end value into a tween by wrapping the transform's accessors in a
 * getter and setter pair. Most shortcuts go through Make, which picks the plugin that interpolates
 * the value; the scale punch and rotation shake use the keyframe builders in Tween instead. Either
 * way the transform is set as target straight after creation, which is what makes the raw pointers
 * in the lambdas usable and lets DOKill find the tween. World and local variants differ only in
 * the accessors they capture.
 */
#include "engine/tween/TransformTweens.h"

#include <memory>

#include "engine/scene/Transform.h"
#include "engine/time/Random.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// The getters and setters hold a raw transform: the tween's target check runs before every
// step, so they are never called once the transform is gone.
template <typename P, typename... Args>
Tween Make(Transform& target, float duration, Args&&... args) {
  TweenManager* m = TweenManager::Current();
  // With no manager the caller gets an empty handle, on which later settings do nothing.
  if (m == nullptr) return {};
  return m->CreateTweener<P>(duration, std::forward<Args>(args)...).SetTarget(target);
}

Tween Axis(Transform& t, int axis, bool local, float end, float duration) {
  Transform* p = &t;
  auto get = [p, axis, local] { return (local ? p->LocalPosition() : p->Position())[axis]; };
  auto set = [p, axis, local](float v) {
    // Reads the whole position again at each step and replaces one component, so tweens on
    // different axes can run together. With axis 1 and v = 5, (1, 2, 3) becomes (1, 5, 3).
    glm::vec3 at = local ? p->LocalPosition() : p->Position();
    at[axis] = v;
    local ? p->SetLocalPosition(at) : p->SetPosition(at);
  };
  return Make<ValuePlugin<float>>(t, duration, get, set, end);
}

}  // namespace

Tween DOMove(Transform& t, glm::vec3 end, float duration) {
  Transform* p = &t;
  return Make<ValuePlugin<glm::vec3>>(
      t, duration, [p] { return p->Position(); }, [p](glm::vec3 v) { p->SetPosition(v); }, end);
}
Tween DOMoveX(Transform& t, float end, float duration) {
  return Axis(t, 0, false, end, duration);
}
Tween DOMoveY(Transform& t, float end, float duration) {
  return Axis(t, 1, false, end, duration);
}
Tween DOMoveZ(Transform& t, float end, float duration) {
  return Axis(t, 2, false, end, duration);
}

Tween DOLocalMove(Transform& t, glm::vec3 end, float duration) {
  Transform* p = &t;
  return Make<ValuePlugin<glm::vec3>>(
      t, duration, [p] { return p->LocalPosition(); }, [p](glm::vec3 v) { p->SetLocalPosition(v); },
      end);
}
Tween DOLocalMoveX(Transform& t, float end, float duration) {
  return Axis(t, 0, true, end, duration);
}
Tween DOLocalMoveY(Transform& t, float end, float duration) {
  return Axis(t, 1, true, end, duration);
}
Tween DOLocalMoveZ(Transform& t, float end, float duration) {
  return Axis(t, 2, true, end, duration);
}

Tween DORotate(Transform& t, glm::vec3 endEuler, float duration, RotateMode mode) {
  Transform* p = &t;
  // The end stays in Euler angles up to the plugin, because a quaternion cannot hold whole turns:
  // (0, 0, 720) would become the same orientation as no rotation, and FastBeyond360 would have
  // nothing to turn through.
  return Make<RotationPlugin>(
      t, duration, [p] { return p->Rotation(); }, [p](glm::quat q) { p->SetRotation(q); }, endEuler,
      mode);
}

Tween DOLocalRotate(Transform& t, glm::vec3 endEuler, float duration, RotateMode mode) {
  Transform* p = &t;
  return Make<RotationPlugin>(
      t, duration, [p] { return p->LocalRotation(); }, [p](glm::quat q) { p->SetLocalRotation(q); },
      endEuler, mode);
}

Tween DOScale(Transform& t, glm::vec3 end, float duration) {
  Transform* p = &t;
  return Make<ValuePlugin<glm::vec3>>(
      t, duration, [p] { return p->LocalScale(); }, [p](glm::vec3 v) { p->SetLocalScale(v); }, end);
}
Tween DOScale(Transform& t, float end, float duration) {
  return DOScale(t, glm::vec3(end), duration);
}

Tween DOPunchScale(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  Transform* p = &t;
  // The getter supplies the resting scale, and the punch is an offset from it, so the scale need
  // not be 1 beforehand.
  return Tween::Punch([p] { return p->LocalScale(); }, [p](glm::vec3 v) { p->SetLocalScale(v); },
                      punch, duration, vibrato, elasticity)
      .SetTarget(t);
}

Tween DOShakeRotation(Transform& t, float duration, glm::vec3 strength, int vibrato,
                      float randomness, bool fadeOut) {
  Transform* p = &t;
  // The jolts are Euler offsets turned on top of the rotation the shake starts from, which the
  // getter (run once, at the start) keeps for the setter.
  auto start = std::make_shared<glm::quat>(1.0f, 0.0f, 0.0f, 0.0f);
  // Each lambda keeps its own copy of its captures, so the starting rotation lives behind a shared
  // pointer; a plain captured quaternion would leave the setter with the identity.
  return Tween::Shake(
             [p, start] {
               *start = p->LocalRotation();
               // Reporting zero as the start value makes the setter receive bare offsets. The
               // final zero offset then gives back exactly the saved rotation.
               return glm::vec3(0.0f);
             },
             [p, start](glm::vec3 offset) { p->SetLocalRotation(*start * QuatFromEuler(offset)); },
             duration, strength, Random::Generator(), vibrato, randomness, fadeOut)
      .SetTarget(t);
}

Tween DOShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut) {
  return DOShakeRotation(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

Tween DOPath(Transform& t, std::vector<glm::vec3> waypoints, float duration) {
  Transform* p = &t;
  // The list is moved through Make into the tween, so the caller's vector need not outlive this
  // call.
  return Make<PathPlugin>(
      t, duration, [p] { return p->Position(); }, [p](glm::vec3 v) { p->SetPosition(v); },
      std::move(waypoints));
}

Tween DOLocalPath(Transform& t, std::vector<glm::vec3> waypoints, float duration) {
  Transform* p = &t;
  return Make<PathPlugin>(
      t, duration, [p] { return p->LocalPosition(); }, [p](glm::vec3 v) { p->SetLocalPosition(v); },
      std::move(waypoints));
}

int DOKill(const Object& target, bool complete) {
  return Tween::KillTarget(target, complete);
}

}  // namespace engine
