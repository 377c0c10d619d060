/*
 * Turns a quality level, a device profile or a GL renderer string into the settings a frame is
 * drawn with. Resolve makes the choice, taking the command line before the profile and the profile
 * before the driver's default, and builds on For, DefaultFor and ForDriver. Software rendering is
 * recognised by words in the renderer string. Apart from Describe the functions are static and
 * keep no state.
 */
#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF, which a plain char above 127 can be.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

RenderQuality RenderQuality::For(Level level) {
  // Starts from the header's defaults, so a case leaves out what it shares with them: Medium and
  // High keep full render scale, per-pixel lighting and 32 sides. Changing a default changes these
  // levels too.
  RenderQuality q;
  q.level = level;
  switch (level) {
    case Level::Low:
      q.antiAliasing = AntiAliasing::Fxaa;
      q.msaaSamples = 0;
      q.shadowMapSize = 1024;
      q.shadowTaps = 2;
      q.renderScale = 0.8f;
      q.vertexLighting = true;
      q.meshSegments = 16;
      break;
    case Level::Medium:
      q.antiAliasing = AntiAliasing::Msaa;
      q.msaaSamples = 2;
      q.shadowMapSize = 2048;
      q.shadowTaps = 4;
      break;
    case Level::High:
      q.antiAliasing = AntiAliasing::Msaa;
      q.msaaSamples = 4;
      q.shadowMapSize = 2048;
      q.shadowTaps = 16;
      break;
  }
  return q;
}

bool RenderQuality::IsSoftwareRenderer(std::string_view glRenderer) {
  const std::string name = Lower(glRenderer);
  // Compared with a lowered name, so entries must be lower case. An empty renderer string matches
  // none and counts as hardware.
  static constexpr std::array<std::string_view, 5> kSoftware{"llvmpipe", "softpipe", "swrast",
                                                             "software", "swiftshader"};
  return std::any_of(kSoftware.begin(), kSoftware.end(),
                     [&](std::string_view word) { return name.find(word) != std::string::npos; });
}

RenderQuality::Level RenderQuality::DefaultFor(std::string_view glRenderer) {
  return IsSoftwareRenderer(glRenderer) ? Level::Low : Level::High;
}

RenderQuality RenderQuality::ForDriver(RenderQuality quality, std::string_view glRenderer) {
  // Mesa's CPU rasteriser pays for a multisampled target per sample: the medium level's
  // busy floor cost 195-208 CPU-ms a frame with 2x MSAA there, 115-124 with the post-filter
  // at full size, the same edges to the eye.
  if (IsSoftwareRenderer(glRenderer) && quality.antiAliasing == AntiAliasing::Msaa) {
    quality.antiAliasing = AntiAliasing::Fxaa;
    quality.msaaSamples = 0;
  }
  return quality;
}

RenderQuality RenderQuality::Resolve(std::optional<Level> commandLine,
                                     const std::optional<RenderQuality>& activeProfile,
                                     std::string_view glRenderer) {
  if (commandLine) return ForDriver(For(*commandLine), glRenderer);
  // Needs no ForDriver: a software rasteriser gets Low here, which already uses FXAA.
  if (!activeProfile) return For(DefaultFor(glRenderer));
  // Replaces the whole profile, its individual settings included; a profile already at Low keeps
  // its own. A command-line Medium, by contrast, stays Medium with 2048 and 4 taps, losing only
  // its MSAA.
  if (IsSoftwareRenderer(glRenderer) && activeProfile->level != Level::Low) return For(Level::Low);
  return ForDriver(*activeProfile, glRenderer);
}

std::optional<RenderQuality::Level> RenderQuality::ParseLevel(std::string_view name) {
  const std::string lower = Lower(name);
  if (lower == "low") return Level::Low;
  if (lower == "medium") return Level::Medium;
  if (lower == "high") return Level::High;
  return std::nullopt;
}

std::string_view RenderQuality::Name(Level level) {
  switch (level) {
    case Level::Low:
      return "low";
    case Level::Medium:
      return "medium";
    case Level::High:
      return "high";
  }
  // Reached only by a value outside the enum.
  return "high";
}

std::string RenderQuality::Describe() const {
  std::string aa = antiAliasing == AntiAliasing::Fxaa   ? "FXAA"
                   : antiAliasing == AntiAliasing::Msaa ? std::to_string(msaaSamples) + "x MSAA"
                                                        : "no anti-aliasing";
  std::string text = std::string(Name(level)) + " (" + aa + ", " + std::to_string(shadowTaps) +
                     " shadow taps, " + std::to_string(shadowMapSize) + " shadow map";
  if (vertexLighting) text += ", lit per vertex";
  // 32 repeats the header's default for meshSegments; the two must change together.
  if (meshSegments != 32) text += ", " + std::to_string(meshSegments) + " sides";
  // Adding 0.5 rounds to the nearest percent: 0.666 gives 67, not 66.
  if (renderScale < 1.0f)
    text += ", scene at " + std::to_string(static_cast<int>(renderScale * 100.0f + 0.5f)) + " %";
  return text + ")";
}

}  // namespace engine
