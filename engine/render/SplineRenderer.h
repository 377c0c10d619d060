// Render data for a smooth tube drawn through control points (the yarn wound on a roller): a
// centripetal Catmull-Rom curve through every point, sampled with frames, of which only the
// clip range [clipStart, clipEnd] (shares of the curve's length) is drawn. No graphics here:
// the front-end's spline pass reads Samples() or a tube mesh and draws them with the
// object's transform (control points and samples are in the object's local space).
//
// Edits mark the geometry for a rebuild, which runs once in the component's LateUpdate (so a
// clip tween stepping every frame costs one rebuild a frame) or at once with RebuildImmediate.
//
// Orientation. Every sample has a frame: tangent along the curve, normal, and right =
// cross(normal, tangent). With automatic orientation on, each rebuild carries the first control
// point's normal along the curve without twisting (parallel transport) and writes the result
// back into the control points' normals; switched off, the frames follow the control points'
// own normals. So switching it on for a moment and off again orients the spline once and
// then freezes it.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <utility>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/scene/Component.h"

namespace engine {

class SplineRenderer : public Component {
 public:
  struct ControlPoint {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float size = 1.0f;  // scales the tube's radius
    glm::vec4 color{1.0f};
  };

  struct Sample {
    glm::vec3 position;
    glm::vec3 tangent;
    glm::vec3 normal;
    glm::vec3 right;
    float size;
    glm::vec4 color;
    float distance;  // along the whole curve from its start
  };

  // Samples per stretch between two control points (at least 1).
  int samplesPerSegment = 8;
  // Radius of the tube at size 1, world units.
  float radius = 0.05f;
  MaterialPtr material;

  int ControlPointCount() const { return static_cast<int>(_points.size()); }
  const ControlPoint& GetControlPoint(int index) const;
  void SetControlPoint(int index, const ControlPoint& point);
  void SetControlPoints(std::vector<ControlPoint> points);
  void AddControlPoint(const ControlPoint& point);
  void ClearControlPoints();

  // The drawn share of the curve by length, each end held to 0..1 and start to at most end.
  void SetClipRange(float start, float end);
  float ClipStart() const { return _clipStart; }
  float ClipEnd() const { return _clipEnd; }

  void SetAutoOrient(bool on);
  bool AutoOrient() const { return _autoOrient; }

  // Rebuilds the geometry now instead of at the end of the frame.
  void RebuildImmediate();
  bool NeedsRebuild() const { return _curveDirty || _clipDirty; }

  // The clipped part, from its start to its end (empty with fewer than two control points or
  // an empty range). As of the last rebuild.
  const std::vector<Sample>& Samples() const { return _clipped; }
  // Length of the whole curve and of the clipped part, as of the last rebuild.
  float Length() const { return _length; }
  float ClippedLength() const;
  // Counts the rebuilds, so a renderer knows when to upload the geometry again.
  std::uint64_t Version() const { return _version; }

  // A tube (open at both ends) around the clipped part: `sides` vertices around every sample,
  // normals pointing out, triangles wound clockwise seen from outside (as PrimitiveMesh does).
  PrimitiveMesh BuildTube(int sides = 8) const;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void SampleCurve();
  void Orient();
  void Clip();

  std::vector<ControlPoint> _points;
  float _clipStart = 0.0f;
  float _clipEnd = 1.0f;
  bool _autoOrient = false;
  bool _curveDirty = true;
  bool _clipDirty = true;

  std::vector<Sample> _samples;  // the whole curve
  std::vector<Sample> _clipped;
  // The run of `_samples` between the two ends of `_clipped` ([first, end) indices).
  std::pair<std::size_t, std::size_t> _clipInterior{0, 0};
  float _length = 0.0f;
  std::uint64_t _version = 0;
};

}  // namespace engine
