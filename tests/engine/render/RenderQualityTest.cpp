/*
 * Pins down how a rendering profile is chosen and what each level contains, using plain values
 * with no world or frame loop. A driver's renderer string gives a default level through
 * DefaultFor, and For expands a level into full settings. Resolve combines an optional
 * command-line level, an optional configured profile and the renderer string into one final
 * profile, which the tests compare with an expected one. Level names must survive a round trip
 * through Name and ParseLevel, and the text from Describe is fixed to the letter.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "engine/render/RenderQuality.h"

namespace engine {
namespace {

using Level = RenderQuality::Level;

TEST(RenderQualityTest, SoftwareRasterisersGetTheLowProfile) {
  struct Case {
    std::string_view renderer;
    Level expected;
  };
  // Matching ignores case, as "LLVMPIPE" shows, and cannot rest on "LLVM" alone: the AMD entry
  // mentions LLVM 15.0.6 yet must stay High. An empty renderer string also counts as High.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", Level::Low},
      {"softpipe", Level::Low},
      {"Software Rasterizer", Level::Low},
      {"Mesa X11 swrast", Level::Low},
      {"Google SwiftShader", Level::Low},
      {"LLVMPIPE", Level::Low},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", Level::High},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", Level::High},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", Level::High},
      {"", Level::High},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RenderQuality::DefaultFor(c.renderer), c.expected) << c.renderer;
}

TEST(RenderQualityTest, CommandLineWinsThenTheActiveProfileThenTheDriver) {
  constexpr std::string_view kGpu = "NVIDIA GeForce RTX 3060/PCIe/SSE2";
  constexpr std::string_view kCpu = "llvmpipe (LLVM 15.0.6, 256 bits)";
  RenderQuality tuned = RenderQuality::For(Level::Medium);
  tuned.renderScale = 0.9f;  // a profile configured away from its level's defaults
  // A CPU rasteriser multisamples at the price of a frame per sample: it filters instead.
  RenderQuality fxaaHigh = RenderQuality::For(Level::High);
  // Everything else stays as in High, so an explicit High on a CPU still keeps its 16 shadow taps
  // and 2048 shadow map.
  fxaaHigh.antiAliasing = RenderQuality::AntiAliasing::Fxaa;
  fxaaHigh.msaaSamples = 0;
  struct Case {
    const char* what;
    std::optional<Level> commandLine;
    std::optional<RenderQuality> profile;
    std::string_view renderer;
    RenderQuality expected;
  };
  // The driver limits a profile but not an explicit choice: with kCpu, a High profile drops to
  // Low, while High from the command line stays High and only swaps its anti-aliasing.
  const Case cases[] = {
      {"nothing chosen, a GPU", std::nullopt, std::nullopt, kGpu, RenderQuality::For(Level::High)},
      {"nothing chosen, a CPU", std::nullopt, std::nullopt, kCpu, RenderQuality::For(Level::Low)},
      {"the profile as configured", std::nullopt, tuned, kGpu, tuned},
      {"the low profile", std::nullopt, RenderQuality::For(Level::Low), kGpu,
       RenderQuality::For(Level::Low)},
      {"a CPU holds the profile to low", std::nullopt, RenderQuality::For(Level::High), kCpu,
       RenderQuality::For(Level::Low)},
      {"--quality over the profile", Level::Low, RenderQuality::For(Level::High), kGpu,
       RenderQuality::For(Level::Low)},
      {"--quality over a CPU's limit, its edges post-filtered", Level::High,
       RenderQuality::For(Level::Low), kCpu, fxaaHigh},
      {"--quality medium on a GPU keeps its samples", Level::Medium, std::nullopt, kGpu,
       RenderQuality::For(Level::Medium)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RenderQuality::Resolve(c.commandLine, c.profile, c.renderer), c.expected)
        << c.what << ": got "
        << RenderQuality::Resolve(c.commandLine, c.profile, c.renderer).Describe();
}

TEST(RenderQualityTest, LevelNamesReadBackInAnyCaseAndNothingElseIsALevel) {
  for (Level level : {Level::Low, Level::Medium, Level::High}) {
    EXPECT_EQ(RenderQuality::ParseLevel(RenderQuality::Name(level)), level);
    EXPECT_EQ(RenderQuality::For(level).level, level);
  }
  EXPECT_EQ(RenderQuality::ParseLevel("LOW"), Level::Low);
  EXPECT_EQ(RenderQuality::ParseLevel("Medium"), Level::Medium);
  // Only a whole name parses: "lo" rules out prefixes, "high " rules out trimming and "1" rules
  // out numeric levels.
  for (std::string_view bad : {"", "ultra", "lo", "high ", "1"})
    EXPECT_FALSE(RenderQuality::ParseLevel(bad)) << '"' << bad << '"';
}

// Each step down may only cost less: fewer samples, taps, texels and pixels. The low
// profile must not multisample at all (a CPU rasteriser shades every sample) yet still
// smooth its edges.
TEST(RenderQualityTest, EachLevelCostsNoMoreThanTheOneAbove) {
  const RenderQuality low = RenderQuality::For(Level::Low);
  const RenderQuality medium = RenderQuality::For(Level::Medium);
  const RenderQuality high = RenderQuality::For(Level::High);
  // The sample count matters only under MSAA; any other mode counts as one sample per pixel, so an
  // FXAA level compares as 1 against High's 4.
  auto samples = [](const RenderQuality& q) {
    return q.antiAliasing == RenderQuality::AntiAliasing::Msaa ? q.msaaSamples : 1;
  };
  // Checking neighbouring pairs is enough, since low <= medium and medium <= high together give
  // low <= high.
  for (auto [cheap, dear] : {std::pair{low, medium}, std::pair{medium, high}}) {
    EXPECT_LE(samples(cheap), samples(dear));
    EXPECT_LE(cheap.shadowTaps, dear.shadowTaps);
    EXPECT_LE(cheap.shadowMapSize, dear.shadowMapSize);
    EXPECT_LE(cheap.renderScale, dear.renderScale);
    EXPECT_LE(cheap.meshSegments, dear.meshSegments);
    // The comparison is reversed because lighting per vertex is the cheaper choice: true on the
    // cheaper level and false on the dearer one passes as 1 >= 0.
    EXPECT_GE(cheap.vertexLighting, dear.vertexLighting);
  }
  EXPECT_EQ(low.antiAliasing, RenderQuality::AntiAliasing::Fxaa);
  EXPECT_GE(low.shadowTaps, 2);  // still a soft edge
  EXPECT_GE(low.renderScale, 0.5f);
  EXPECT_GE(low.meshSegments, 12);  // round things still read as round
  EXPECT_EQ(high.renderScale, 1.0f);
}

TEST(RenderQualityTest, DescriptionNamesWhatTheFrameCosts) {
  EXPECT_EQ(RenderQuality::For(Level::High).Describe(),
            "high (4x MSAA, 16 shadow taps, 2048 shadow map)");
  // The low text carries parts that the high text leaves out, among them the scale: High renders
  // at 1.0 and shows none, while Low shows its scale as a percentage.
  EXPECT_EQ(RenderQuality::For(Level::Low).Describe(),
            "low (FXAA, 2 shadow taps, 1024 shadow map, lit per vertex, 16 sides, scene at 80 %)");
}

}  // namespace
}  // namespace engine
