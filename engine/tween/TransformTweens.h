// Tween shortcuts for transforms, named as in the tweening library the game was written
// against (DOMove, DOLocalRotate, DOPunchScale …). Each tween has its transform as target: it
// is dropped once the transform's object is destroyed, and DOKill(transform) finds it.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// World position.
Tween DOMove(Transform& transform, glm::vec3 end, float duration);
Tween DOMoveX(Transform& transform, float end, float duration);
Tween DOMoveY(Transform& transform, float end, float duration);
Tween DOMoveZ(Transform& transform, float end, float duration);
// Position in the parent's space.
Tween DOLocalMove(Transform& transform, glm::vec3 end, float duration);
Tween DOLocalMoveX(Transform& transform, float end, float duration);
Tween DOLocalMoveY(Transform& transform, float end, float duration);
Tween DOLocalMoveZ(Transform& transform, float end, float duration);

// World rotation to Euler angles in degrees.
Tween DORotate(Transform& transform, glm::vec3 endEuler, float duration,
               RotateMode mode = RotateMode::Fast);
// Local rotation to Euler angles in degrees.
Tween DOLocalRotate(Transform& transform, glm::vec3 endEuler, float duration,
                    RotateMode mode = RotateMode::Fast);

// Local scale.
Tween DOScale(Transform& transform, glm::vec3 end, float duration);
Tween DOScale(Transform& transform, float end, float duration);
// A kick of the local scale by `punch` that springs back (see Tween::Punch).
Tween DOPunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                   float elasticity = 1.0f);
// A random shake of the local rotation by up to `strength` degrees per axis, back to where it
// started (see Tween::Shake). Random numbers come from the world's seeded generator.
Tween DOShakeRotation(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeRotation(Transform& transform, float duration, float strength = 90.0f,
                      int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

// Straight segments through world-space waypoints, from the current position.
Tween DOPath(Transform& transform, std::vector<glm::vec3> waypoints, float duration);
// The same in the parent's space.
Tween DOLocalPath(Transform& transform, std::vector<glm::vec3> waypoints, float duration);

// Kills the running tweens whose target is `target` (a transform, or any object given to
// Tween::SetTarget); with `complete` they first jump to their end. Returns how many.
int DOKill(const Object& target, bool complete = false);

}  // namespace engine
