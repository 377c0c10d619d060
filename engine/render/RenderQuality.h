// How much of a frame's time the picture may cost: anti-aliasing, shadow filtering and the
// shadow map's size. Plain data the front-end is handed: --quality when given, else the
// device profile the game made active (a software rasteriser is held to the cheap one), else
// what the graphics driver affords.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct RenderQuality {
  enum class Level { Low, Medium, High };
  enum class AntiAliasing {
    None,
    Fxaa,  // one post-filter pass over the finished picture: cheap where pixels are dear
    Msaa,  // multisampled scene target with `msaaSamples` samples
  };

  Level level = Level::High;
  AntiAliasing antiAliasing = AntiAliasing::Msaa;
  int msaaSamples = 4;
  // Depth-map texels along each side of the sun's view.
  int shadowMapSize = 2048;
  // Hardware-filtered lookups per shaded pixel for the shadow's soft edge: 1, 2, 4 or 16.
  int shadowTaps = 16;
  // The 3D scene's pixels per window pixel along each side (0.5 ... 1), brought up to the
  // window's size on the way there; the interface is always drawn at full size.
  float renderScale = 1.0f;
  // Surfaces' colours finished per vertex (in the sun and in shadow), a pixel only blending
  // them by its shadow and fog: for a rasteriser that pays for every line of a pixel shader.
  bool vertexLighting = false;
  // Sides around a round primitive (sphere, cylinder, capsule, cone). Each triangle costs a
  // CPU rasteriser its setup and binning, twice with the shadow map, whatever its size.
  int meshSegments = 32;

  bool operator==(const RenderQuality&) const = default;

  // The settings of a level.
  static RenderQuality For(Level level);
  // What the renderer draws with: the command line's level always; else the active profile
  // (the device profile's choice), held to Low on a software rasteriser, which cannot afford
  // more at a playable frame rate; else the driver's default. Always through ForDriver.
  static RenderQuality Resolve(std::optional<Level> commandLine,
                               const std::optional<RenderQuality>& activeProfile,
                               std::string_view glRenderer);
  // `quality` as this driver draws it: a software rasteriser smooths edges with the post-filter
  // instead of multisampling.
  static RenderQuality ForDriver(RenderQuality quality, std::string_view glRenderer);
  // The level for a GL renderer string (GL_RENDERER): Low for a software rasteriser,
  // High otherwise.
  static Level DefaultFor(std::string_view glRenderer);
  // Mesa's llvmpipe, softpipe and swrast, and other CPU rasterisers.
  static bool IsSoftwareRenderer(std::string_view glRenderer);

  // "low", "medium", "high" (any case); none for anything else.
  static std::optional<Level> ParseLevel(std::string_view name);
  static std::string_view Name(Level level);
  // One line for the log: "low (FXAA, 2 shadow taps, 1024 shadow map, lit per vertex, 16 sides,
  // scene at 80 %)"; the sides only when not the usual 32.
  std::string Describe() const;
};

}  // namespace engine
