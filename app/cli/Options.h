// What the command line asked for: shared by the headless runner, the desktop front-end
// and the tools.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct RunOptions {
  bool headless = false;
  int frames = 0;          // 0 = until quit (desktop); headless needs a count
  float speed = 1.0f;      // game time scale
  std::uint64_t seed = 1;  // engine::Random seed
  bool seedGiven = false;
  bool debug = false;   // debug keys and the debug options window
  std::string dataDir;  // saved progress and analytics; default $XDG_DATA_HOME/threadline
  std::string remoteConfig;
  std::string contentDir;  // default: the game's content/ folder
  std::string walkScript;
  std::string report;      // headless: write the run's JSON report here at the end
  std::string screenshot;  // write a PNG after `frames` frames, then exit
  int nextLevel = 0;       // headless: walk through the exit gate this many times
  bool autoplay = false;   // the bot plays (headless or in the window)
  int autoplayLevels = 0;  // headless --autoplay: stop once the bot has finished this many levels
  // --autoplay: how the bot plays, "expert" or "novice" (game/autoplay/BotStyle.h)
  std::string autoplayStyle = "expert";
  bool fullscreen = false;
  bool mute = false;  // the window opens no sound device (headless never does)
  int width = 1280;
  int height = 720;
  std::string quality;      // "low", "medium", "high"; empty = the device profile's choice
  int renderBench = 0;      // time this many frames in a window, print the figures, exit
  double benchAfter = 0.0;  // game seconds played undrawn before a render bench measures
  // --screenshot: resize the window to this size halfway through (0 = keep it)
  int resizeWidth = 0;
  int resizeHeight = 0;
  // The simulated ad network: "fill", "nofill", "random" or "random:RATE".
  std::string ads = "random";
  float adSeconds = -1.0f;  // a video's length; < 0: 5 s in the window, 0 headless
  // --debug in the window: these ad kinds ("interstitial", "rewarded", "banner") are shown
  // as soon as the network has them, to look at the overlay.
  std::vector<std::string> showAds;
};

}  // namespace app
