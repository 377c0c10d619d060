/*
 * Turns the window-related command-line arguments into fields of the caller's RunOptions. Size
 * texts are split and range-checked by one parser, which serves both as the CLI11 check and as the
 * conversion in the callback. The callbacks hold a reference to the options, so that object must
 * outlive the parse.
 */
#include "app/cli/WindowSize.h"

#include <CLI/CLI.hpp>
#include <charconv>

namespace app {

namespace {

constexpr int kMinSide = 64;
constexpr int kMaxSide = 16384;

std::optional<int> Side(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars skips no spaces and reports overflow through ec; ptr must reach the end, so "720p"
  // is refused although its digits parse.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  if (value < kMinSide || value > kMaxSide) return std::nullopt;
  return value;
}

}  // namespace

std::optional<WindowSize> ParseWindowSize(std::string_view text) {
  // Splits at the first lowercase x: "1280x720x2" leaves "720x2" as the height, which Side
  // refuses.
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  auto width = Side(text.substr(0, x));
  auto height = Side(text.substr(x + 1));
  if (!width || !height) return std::nullopt;
  return WindowSize{*width, *height};
}

void AddWindowOptions(CLI::App& cli, RunOptions& o) {
  cli.add_option_function<std::string>(
         "--window-size",
         [&o](const std::string& text) {
           auto size = ParseWindowSize(text);
           if (!size) throw CLI::ValidationError("--window-size", "expected WIDTHxHEIGHT");
           o.width = size->width;
           o.height = size->height;
         },
         "Window size in pixels, WIDTHxHEIGHT (default 1280x720)")
      ->check([](const std::string& text) {
        // An empty string means valid to CLI11; other text is the error shown. This runs before
        // the callback above.
        return ParseWindowSize(text) ? std::string()
                                     : std::string("expected WIDTHxHEIGHT, each side 64 to 16384");
      });
  cli.add_option_function<std::string>(
         "--screenshot-resize",
         [&o](const std::string& text) {
           auto size = ParseWindowSize(text);
           if (!size) throw CLI::ValidationError("--screenshot-resize", "expected WIDTHxHEIGHT");
           // A parsed side is at least 64, so it can't be mistaken for 0, which means no resize.
           o.resizeWidth = size->width;
           o.resizeHeight = size->height;
         },
         "With --screenshot: resize the window to WIDTHxHEIGHT halfway through the frames")
      ->check([](const std::string& text) {
        return ParseWindowSize(text) ? std::string()
                                     : std::string("expected WIDTHxHEIGHT, each side 64 to 16384");
      });
  // check() tests without rewriting, so "HIGH" passes and is stored as typed.
  cli.add_option("--quality", o.quality,
                 "Render quality: low, medium or high (default: the device profile's, by the "
                 "machine's memory; low on a software rasteriser)")
      ->check(CLI::IsMember({"low", "medium", "high"}, CLI::ignore_case));
  // Zero is refused here, leaving 0 to mean that no bench was asked for.
  cli.add_option("--render-bench", o.renderBench,
                 "Render this many frames in a window as fast as they go (after 10 to warm up) and "
                 "print the mean frame time and CPU time per frame")
      ->check(CLI::PositiveNumber);
  cli.add_option("--bench-after", o.benchAfter,
                 "With --render-bench or --screenshot: first play this many seconds of game time "
                 "undrawn (with "
                 "--autoplay the bot builds the floor up: 300 gives level 1's busy floor), then "
                 "measure")
      ->check(CLI::Range(0.0, 3600.0));
}

}  // namespace app
