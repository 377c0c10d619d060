#include "engine/render/SplineRenderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/scene/Registry.h"

namespace engine {

namespace {

constexpr float kTiny = 1e-6f;

// A unit vector at right angles to `t` (a unit vector).
glm::vec3 PerpendicularTo(const glm::vec3& t) {
  // An axis nearly parallel to `t` would leave almost nothing after the projection below, so steep
  // tangents use x instead of y.
  const glm::vec3 axis = std::abs(t.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  return glm::normalize(axis - t * glm::dot(axis, t));
}

// `n` made perpendicular to the unit vector `t`; `fallback` when n runs along t.
glm::vec3 Orthogonal(const glm::vec3& n, const glm::vec3& t, const glm::vec3& fallback) {
  const glm::vec3 o = n - t * glm::dot(n, t);
  const float len = glm::length(o);
  // Such a short remainder has no reliable direction, and dividing by a zero length would give
  // NaN.
  return len > 1e-4f ? o / len : fallback;
}

// Centripetal Catmull-Rom (Barry-Goldman): passes through p1 at u = 0 and p2 at u = 1, and
// never loops or cusps between points that are unevenly spaced.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                     const glm::vec3& p3, float u) {
  auto knot = [](const glm::vec3& a, const glm::vec3& b) {
    // The square root makes the spacing centripetal: points 4 units apart get a knot step of 2.
    // The lower bound keeps coincident points from producing equal knots and a division by zero
    // below.
    return std::max(std::sqrt(glm::distance(a, b)), 1e-4f);
  };
  const float t0 = 0.0f;
  const float t1 = t0 + knot(p0, p1);
  const float t2 = t1 + knot(p1, p2);
  const float t3 = t2 + knot(p2, p3);
  // Only the middle knot interval is drawn. At u = 0, t equals t1, so a1, a2 and then b1 all come
  // out as p1, which is the result.
  const float t = t1 + (t2 - t1) * u;
  const glm::vec3 a1 = (p0 * (t1 - t) + p1 * (t - t0)) / (t1 - t0);
  const glm::vec3 a2 = (p1 * (t2 - t) + p2 * (t - t1)) / (t2 - t1);
  const glm::vec3 a3 = (p2 * (t3 - t) + p3 * (t - t2)) / (t3 - t2);
  const glm::vec3 b1 = (a1 * (t2 - t) + a2 * (t - t0)) / (t2 - t0);
  const glm::vec3 b2 = (a2 * (t3 - t) + a3 * (t - t1)) / (t3 - t1);
  return (b1 * (t2 - t) + b2 * (t - t1)) / (t2 - t1);
}

// Blending two frames linearly spoils their unit lengths and right angles, so the frame is rebuilt
// in order: tangent first, then the normal against it, then `right` from both.
SplineRenderer::Sample Mix(const SplineRenderer::Sample& a, const SplineRenderer::Sample& b,
                           float t) {
  SplineRenderer::Sample s;
  s.position = a.position + (b.position - a.position) * t;
  s.tangent = glm::normalize(a.tangent + (b.tangent - a.tangent) * t);
  s.normal = Orthogonal(a.normal + (b.normal - a.normal) * t, s.tangent, a.normal);
  s.right = glm::normalize(glm::cross(s.normal, s.tangent));
  s.size = a.size + (b.size - a.size) * t;
  s.color = a.color + (b.color - a.color) * t;
  s.distance = a.distance + (b.distance - a.distance) * t;
  return s;
}

}  // namespace

// --- control points ------------------------------------------------------------------------

const SplineRenderer::ControlPoint& SplineRenderer::GetControlPoint(int index) const {
  // The assert vanishes in builds that define NDEBUG, so callers must keep the index in range
  // themselves.
  assert(index >= 0 && index < ControlPointCount());
  return _points[static_cast<std::size_t>(index)];
}

void SplineRenderer::SetControlPoint(int index, const ControlPoint& point) {
  if (index < 0) return;
  // Writing past the end grows the list and fills the gap with default points: index 4 on a list
  // of 2 makes 5 points, with 2 and 3 at their defaults.
  if (index >= ControlPointCount()) _points.resize(static_cast<std::size_t>(index) + 1);
  _points[static_cast<std::size_t>(index)] = point;
  _curveDirty = true;
}

void SplineRenderer::SetControlPoints(std::vector<ControlPoint> points) {
  _points = std::move(points);
  _curveDirty = true;
}

void SplineRenderer::AddControlPoint(const ControlPoint& point) {
  _points.push_back(point);
  _curveDirty = true;
}

void SplineRenderer::ClearControlPoints() {
  _points.clear();
  _curveDirty = true;
}

void SplineRenderer::SetClipRange(float start, float end) {
  // The finite test comes first because clamp lets NaN through, and NaN would also defeat the
  // equality test below.
  start = std::isfinite(start) ? std::clamp(start, 0.0f, 1.0f) : 0.0f;
  end = std::isfinite(end) ? std::clamp(end, 0.0f, 1.0f) : 1.0f;
  // Crossed ends collapse to an empty range: 0.8 and 0.3 become 0.3 and 0.3.
  start = std::min(start, end);
  if (start == _clipStart && end == _clipEnd) return;
  _clipStart = start;
  _clipEnd = end;
  _clipDirty = true;
}

void SplineRenderer::SetAutoOrient(bool on) {
  if (on == _autoOrient) return;
  _autoOrient = on;
  _curveDirty = true;
}

float SplineRenderer::ClippedLength() const {
  return _clipped.size() < 2 ? 0.0f : _clipped.back().distance - _clipped.front().distance;
}

// --- lifecycle -----------------------------------------------------------------------------

void SplineRenderer::OnEnable() {
  Enlist(*this);
}

void SplineRenderer::OnDisable() {
  Leave(*this);
}

void SplineRenderer::LateUpdate() {
  // Only the picture reads the geometry: while nothing draws, the edits wait for a frame that does
  // (or for a RebuildImmediate).
  if (NeedsRebuild() && World::Current().Settings().drawn) RebuildImmediate();
}

// --- geometry ------------------------------------------------------------------------------

void SplineRenderer::RebuildImmediate() {
  if (_curveDirty) {
    SampleCurve();
    Orient();
    _clipped.clear();  // nothing of the old curve's clip carries over
    _clipDirty = true;
  }
  if (_clipDirty) Clip();
  _curveDirty = _clipDirty = false;
  ++_version;
}

void SplineRenderer::SampleCurve() {
  _samples.clear();
  _length = 0.0f;
  const std::size_t n = _points.size();
  if (n < 2) return;
  const int per = std::max(samplesPerSegment, 1);
  // Three points with 8 samples per segment make 2 * 8 + 1 = 17 samples.
  _samples.reserve((n - 1) * static_cast<std::size_t>(per) + 1);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const ControlPoint& a = _points[i];
    const ControlPoint& b = _points[i + 1];
    // Beyond the ends the curve continues straight, mirrored.
    const glm::vec3 before = i > 0 ? _points[i - 1].position : 2.0f * a.position - b.position;
    const glm::vec3 after = i + 2 < n ? _points[i + 2].position : 2.0f * b.position - a.position;
    // A point shared by two segments is added once, as the start of the later one. Only the last
    // segment adds its own end.
    const int count = i + 2 == n ? per + 1 : per;
    for (int k = 0; k < count; ++k) {
      const float u = static_cast<float>(k) / static_cast<float>(per);
      Sample s;
      // Using the control points directly at the ends keeps rounding in the spline formula from
      // shifting them.
      s.position = k == 0     ? a.position
                   : k == per ? b.position
                              : CatmullRom(before, a.position, b.position, after, u);
      // This mix is neither unit length nor square to the curve; Orient corrects it once the
      // tangents are known.
      s.normal = a.normal + (b.normal - a.normal) * u;
      s.size = a.size + (b.size - a.size) * u;
      s.color = a.color + (b.color - a.color) * u;
      s.distance = 0.0f;
      _samples.push_back(s);
    }
  }
  const std::size_t m = _samples.size();
  // Distances add up straight chords, so the length is that of the sampled line and grows slightly
  // closer to the curve's with more samples.
  for (std::size_t k = 1; k < m; ++k)
    _samples[k].distance =
        _samples[k - 1].distance + glm::distance(_samples[k - 1].position, _samples[k].position);
  _length = _samples.back().distance;
  // Tangents by central differences; a stretch of repeated points keeps the last good one.
  glm::vec3 last(0.0f, 0.0f, 1.0f);
  for (std::size_t k = 0; k < m; ++k) {
    const glm::vec3 d =
        _samples[std::min(k + 1, m - 1)].position - _samples[k > 0 ? k - 1 : 0].position;
    const float len = glm::length(d);
    if (len > kTiny) last = d / len;
    _samples[k].tangent = last;
  }
}

void SplineRenderer::Orient() {
  const std::size_t m = _samples.size();
  if (m == 0) return;
  if (_autoOrient) {
    // Parallel transport by double reflection: the frame turns with the tangent and never
    // twists about it.
    Sample& first = _samples[0];
    first.normal = Orthogonal(_points[0].normal, first.tangent, PerpendicularTo(first.tangent));
    for (std::size_t k = 1; k < m; ++k) {
      const Sample& prev = _samples[k - 1];
      Sample& cur = _samples[k];
      const glm::vec3 v1 = cur.position - prev.position;
      const float c1 = glm::dot(v1, v1);
      glm::vec3 normal = prev.normal;
      // With no movement between the samples there is no plane to reflect in, so the previous
      // normal is carried on.
      if (c1 > kTiny * kTiny) {
        // The first reflection, in the plane halfway between the two positions, carries the old
        // normal and tangent across. The second turns the reflected tangent onto the current one
        // and takes the normal with it.
        const glm::vec3 rL = prev.normal - v1 * (2.0f / c1 * glm::dot(v1, prev.normal));
        const glm::vec3 tL = prev.tangent - v1 * (2.0f / c1 * glm::dot(v1, prev.tangent));
        const glm::vec3 v2 = cur.tangent - tL;
        const float c2 = glm::dot(v2, v2);
        normal = c2 > kTiny * kTiny ? rL - v2 * (2.0f / c2 * glm::dot(v2, rL)) : rL;
      }
      // Removes the small rounding errors that would otherwise build up from sample to sample.
      cur.normal = Orthogonal(normal, cur.tangent, PerpendicularTo(cur.tangent));
    }
    // Written back, so the orientation stays once automatic orientation is switched off.
    const std::size_t per = static_cast<std::size_t>(std::max(samplesPerSegment, 1));
    // Control point i lies at sample i * per, so with 8 per segment point 2 reads sample 16. This
    // relies on `samplesPerSegment` being unchanged since SampleCurve ran.
    for (std::size_t i = 0; i < _points.size(); ++i)
      _points[i].normal = _samples[std::min(i * per, m - 1)].normal;
  } else {
    glm::vec3 fallback = PerpendicularTo(_samples[0].tangent);
    for (Sample& s : _samples) {
      // A normal that runs along the tangent borrows the previous sample's, and if that fails too,
      // takes an arbitrary perpendicular.
      s.normal = Orthogonal(s.normal, s.tangent,
                            Orthogonal(fallback, s.tangent, PerpendicularTo(s.tangent)));
      fallback = s.normal;
    }
  }
  // With the normal along y and the tangent along z, this order gives +x.
  for (Sample& s : _samples) s.right = glm::normalize(glm::cross(s.normal, s.tangent));
}

void SplineRenderer::Clip() {
  const std::size_t m = _samples.size();
  if (m < 2 || _clipEnd <= _clipStart) {
    _clipped.clear();
    _clipInterior = {0, 0};
    return;
  }
  const float from = _clipStart * _length;
  const float to = _clipEnd * _length;
  const auto byDistance = [](const Sample& a, float d) { return a.distance < d; };
  // The sample at distance `s` along the curve, between the two samples around it.
  auto at = [&](float s) {
    const auto it = std::lower_bound(_samples.begin(), _samples.end(), s, byDistance);
    if (it == _samples.begin()) return _samples.front();
    if (it == _samples.end()) return _samples.back();
    const Sample& b = *it;
    const Sample& a = *(it - 1);
    const float span = b.distance - a.distance;
    return Mix(a, b, span > kTiny ? (s - a.distance) / span : 0.0f);
  };
  // The samples strictly inside (from, to): distances only grow along the curve, so they are
  // one run of the whole curve's samples.
  const auto first = std::upper_bound(_samples.begin(), _samples.end(), from,
                                      [](float d, const Sample& a) { return d < a.distance; });
  const auto end = std::max(first, std::lower_bound(first, _samples.end(), to, byDistance));
  const std::size_t i0 = static_cast<std::size_t>(first - _samples.begin());
  const std::size_t i1 = static_cast<std::size_t>(end - _samples.begin());
  // A clip tween moves one end a little each frame: the run kept from the last clip of the
  // same curve stays where it is, and only the ends and what the run gained or lost change.
  const auto [k0, k1] = _clipInterior;
  if (!_clipped.empty() && k0 == i0) {
    _clipped.pop_back();  // the old end sample
    if (i1 < k1) {
      _clipped.resize(1 + (i1 - i0));
    } else {
      _clipped.insert(_clipped.end(), _samples.begin() + static_cast<std::ptrdiff_t>(k1), end);
    }
    _clipped.front() = at(from);
  } else {
    _clipped.clear();
    _clipped.reserve(i1 - i0 + 2);
    _clipped.push_back(at(from));
    _clipped.insert(_clipped.end(), first, end);
  }
  _clipped.push_back(at(to));
  _clipInterior = {i0, i1};
}

// Places one ring of vertices round each clipped sample and joins neighbouring rings; the two ends
// stay open. With fewer than two samples the mesh is empty.
PrimitiveMesh SplineRenderer::BuildTube(int sides) const {
  PrimitiveMesh mesh;
  sides = std::max(sides, 3);
  if (_clipped.size() < 2) return mesh;
  const float step = 6.2831853f / static_cast<float>(sides);
  for (const Sample& s : _clipped) {
    for (int j = 0; j < sides; ++j) {
      const float a = step * static_cast<float>(j);
      // Normal and right are perpendicular unit vectors, so `out` has unit length and serves as
      // the vertex normal too.
      const glm::vec3 out = s.normal * std::cos(a) + s.right * std::sin(a);
      mesh.vertices.push_back({s.position + out * (radius * s.size), out});
    }
  }
  const auto ring = static_cast<std::uint32_t>(sides);
  for (std::uint32_t k = 0; k + 1 < _clipped.size(); ++k) {
    for (std::uint32_t j = 0; j < ring; ++j) {
      const std::uint32_t a = k * ring + j;
      const std::uint32_t b = (k + 1) * ring + j;
      // The remainder closes the ring: with 8 sides, vertex 7 joins back to vertex 0.
      const std::uint32_t c = k * ring + (j + 1) % ring;
      const std::uint32_t d = (k + 1) * ring + (j + 1) % ring;
      // In both triangles the cross product of the edges points away from the curve, matching the
      // winding of the built-in shapes.
      mesh.indices.insert(mesh.indices.end(), {a, b, c, b, d, c});
    }
  }
  return mesh;
}

}  // namespace engine
