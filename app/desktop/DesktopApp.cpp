// Desktop front-end: window and context, the frame loop, pacing and screenshots.
//
//   Window ........ SDL2 window (resizable, high-DPI), GL 3.3 core context, ImGui; no
//                   display -> a clear error; the GL device's figures for the device profile
//   Quality ....... --quality, else the active rendering profile (rebuilt when it changes)
//   Frame ......... engine::FrameLoop (input -> UI events -> game step, none while paused)
//                   -> render -> ImGui -> swap
//   Pacing ........ vsync and target frame rate from the world's settings
//   Screenshot .... glReadPixels of the last frame -> PNG
//   Bench ......... mean wall and CPU time per frame over a run of frames
#include "app/desktop/DesktopApp.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <malloc.h>
#include <stb_image_write.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/GameSetup.h"
#include "app/QuitSignal.h"
#include "app/desktop/AdOverlay.h"
#include "app/desktop/DebugOptionsWindow.h"
#include "app/desktop/DesktopAudio.h"
#include "app/desktop/InputMapper.h"
#include "app/desktop/LevelFailureOverlay.h"
#include "app/desktop/PauseOverlay.h"
#include "app/desktop/Renderer.h"
#include "app/desktop/UiDrawer.h"
#include "app/headless/WalkScript.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/scene/Registry.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/BotHandover.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerJoystickMovement.h"
#include "game/ui/GamePanel.h"
#include "game/ui/LevelTransitionPanel.h"
#include "game/ui/UIManager.h"

namespace app {

namespace {

// The interface's visible plates (an image, not a full-screen wash): world texts keep off them.
std::vector<engine::Rect> ScreenPlates(const std::vector<engine::UiTree::Entry>& entries,
                                       glm::vec2 screen) {
  std::vector<engine::Rect> plates;
  const float screenArea = screen.x * screen.y;
  for (const engine::UiTree::Entry& entry : entries) {
    const engine::GameObject* go = entry.object.Get();
    if (!go || entry.alpha < 0.3f) continue;
    const auto* image = go->GetComponent<engine::Image>();
    if (!image || !image->IsActiveAndEnabled() || image->color.w < 0.3f) continue;
    const engine::Rect& r = entry.screenRect;
    if (r.width <= 1.0f || r.height <= 1.0f || r.width * r.height > 0.5f * screenArea) continue;
    plates.push_back(r);
  }
  return plates;
}

// A bold sans font for the HUD and world text; ImGui's own pixel font when it is missing.
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Everything the window needs, torn down in reverse order whatever way we leave.
struct Session {
  bool sdl = false;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool imguiContext = false;
  bool imguiSdl = false;
  bool imguiGl = false;

  ~Session() {
    if (imguiGl) ImGui_ImplOpenGL3_Shutdown();
    if (imguiSdl) ImGui_ImplSDL2_Shutdown();
    if (imguiContext) ImGui::DestroyContext();
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (sdl) SDL_Quit();
  }
};

bool WriteScreenshot(const std::string& path, glm::ivec2 size) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(size.x) * size.y * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL's rows start at the bottom; PNG's at the top. The window has no alpha to keep.
  std::vector<unsigned char> flipped(pixels.size());
  const std::size_t row = static_cast<std::size_t>(size.x) * 4;
  for (int y = 0; y < size.y; ++y) {
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                flipped.begin() + static_cast<std::ptrdiff_t>((size.y - 1 - y) * row));
  }
  for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  return stbi_write_png(path.c_str(), size.x, size.y, 4, flipped.data(), static_cast<int>(row)) !=
         0;
}

// Sleeps most of the wait and spins the last stretch: SDL_Delay alone overshoots by up to
// a scheduler tick, which would cost whole frames at 60 fps.
void WaitUntil(Uint64 deadline) {
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  for (;;) {
    Uint64 now = SDL_GetPerformanceCounter();
    if (now >= deadline) return;
    double remainingMs =
        static_cast<double>(deadline - now) * 1000.0 / static_cast<double>(frequency);
    if (remainingMs > 2.0) SDL_Delay(static_cast<Uint32>(remainingMs - 1.5));
  }
}

// With no display server to talk to, SDL falls back to its offscreen video driver: the
// game would run at full tilt and show nothing. Unless that driver was asked for by name
// (SDL_VIDEODRIVER), say so and point to the way of running without a window.
bool DisplayFound() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const bool invisible =
      !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
  if (!invisible || (asked && driver && SDL_strcasecmp(asked, driver) == 0)) return true;
  std::cerr << "threadline: no display found (DISPLAY and WAYLAND_DISPLAY are not set, or no "
               "display server answers), so no window can open.\n"
               "To run the game without a window: threadline --headless --frames N\n";
  return false;
}

// Starts SDL's video, or explains why there is none; false = exit with kNoDisplay.
constexpr int kNoDisplay = 2;
bool StartVideo() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    engine::Log::Error("cannot start SDL video: {}", SDL_GetError());
    std::cerr << "threadline: no display found. To run the game without a window: threadline "
                 "--headless --frames N\n";
    return false;
  }
  return DisplayFound();
}

// The render quality: as asked, else the world's active profile (the device profile's, held to
// the low one on a software rasteriser), else from the driver.
engine::RenderQuality ChooseQuality(const DesktopOptions& options, engine::World& world,
                                    std::string_view glRenderer) {
  return engine::RenderQuality::Resolve(options.quality, world.Settings().renderQuality,
                                        glRenderer);
}

// The drawable size, read once per frame after the window's events, so the input's screen
// size, the UI layout, the scene's targets, the viewport and ImGui all see the same size in
// the frame a resize or a fullscreen switch happens. On a change the context is made
// current again: some GL drivers only re-size the window's own buffers then, and would
// go on clipping the picture to the old size.
class DrawableSize {
 public:
  glm::ivec2 Read(SDL_Window* window, SDL_GLContext context, engine::InputState& input) {
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    const glm::ivec2 size{dw, dh};
    if (size != _last) {
      if (_last != glm::ivec2(0)) SDL_GL_MakeCurrent(window, context);
      _last = size;
    }
    input.SetScreenSize(glm::vec2(size));
    return size;
  }

 private:
  glm::ivec2 _last{0, 0};
};

// Wall and CPU time over a run of frames. getrusage counts every thread of the process,
// the driver's rasteriser threads included.
class FrameMeter {
 public:
  void Start() {
    _wall = SDL_GetPerformanceCounter();
    _cpu = CpuSeconds();
    _frames = 0;
  }
  void Count() { ++_frames; }
  std::string Report(glm::ivec2 size, const engine::RenderQuality& quality) const {
    const double wall = static_cast<double>(SDL_GetPerformanceCounter() - _wall) /
                        static_cast<double>(SDL_GetPerformanceFrequency());
    const double cpu = CpuSeconds() - _cpu;
    const double frames = std::max(1, _frames);
    const double ms = wall * 1000.0 / frames;
    return fmt::format(
        "render bench: {} frames at {}x{}, quality {}: {:.2f} ms per frame ({:.1f} fps), {:.2f} "
        "CPU-ms per frame (all threads), peak memory {} MB",
        _frames, size.x, size.y, quality.Describe(), ms, ms > 0.0 ? 1000.0 / ms : 0.0,
        cpu * 1000.0 / frames, PeakMegabytes());
  }

 private:
  // The process's largest resident set so far (the kernel keeps it in kilobytes).
  static long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
  }
  static double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
      return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
  }

  Uint64 _wall = 0;
  double _cpu = 0.0;
  int _frames = 0;
};

// --show-ad (a --debug run): the kinds asked for are shown once the network has one, to look
// at the overlay without waiting for the game's own timers. A network nobody has started
// yet is started here with stand-in units.
class AskedAds {
 public:
  explicit AskedAds(std::vector<std::string> kinds) : _kinds(std::move(kinds)) {}
  void Apply(engine::World& world) {
    if (_kinds.empty()) return;
    engine::AdMediation& ads = engine::Services::Of(world).AdNetwork();
    if (auto* simulated = dynamic_cast<engine::SimulatedAdNetwork*>(&ads);
        simulated && !simulated->Started())
      ads.Init("debug", {}, {}, {}, true);
    std::erase_if(_kinds, [&](const std::string& kind) {
      if (kind == "banner") {
        ads.AdLoaded.Add([&ads](const std::string&) { ads.ShowBanner(); });
        ads.LoadBanner();
        return true;
      }
      if (ads.IsShowingFullScreen()) return false;
      if (kind == "interstitial" && ads.IsInterstitialReady()) {
        ads.ShowInterstitial();
        return true;
      }
      if (kind == "rewarded" && ads.IsRewardedVideoAvailable()) {
        ads.ShowRewardedVideo();
        return true;
      }
      return false;
    });
  }

 private:
  std::vector<std::string> _kinds;
};

// Mesa's software rasteriser starts a thread per core; past eight, the extra threads cost
// more CPU in hand-offs than they save (measured at 1280x720: 45 CPU-ms per frame on 15
// threads, 39 on 8, at the same frame rate). Other drivers ignore the variable, and a
// value the user set stays.
void LimitSoftwareRasteriserThreads() {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const std::string threads = std::to_string(std::min(8u, cores));
  setenv("LP_NUM_THREADS", threads.c_str(), /*overwrite=*/0);
}

// A software GL driver allocates and frees megabytes inside every frame (vertex and bin
// storage, a rope's fresh buffer). glibc's defaults hand large blocks to mmap and give the
// heap's top back after each free, so every frame paid for the same pages again in brk,
// munmap and page faults: 20-26 ms of kernel time a frame on llvmpipe. Keeping freed memory
// for the next frame costs a few tens of megabytes that the driver will ask for again anyway.
void KeepFrameMemory() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
  mallopt(M_TOP_PAD, 16 << 20);
#endif
}

}  // namespace

int RunDesktop(const DesktopOptions& options, engine::World& world) {
  const bool benchMode = options.benchFrames > 0;
  // Both run fixed virtual frames as fast as they go: no pacing, no vsync.
  const bool screenshotMode = !options.screenshotPath.empty() || benchMode;
  Session s;

  s.sdl = true;
  if (!StartVideo()) return kNoDisplay;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The scene has a depth buffer of its own (SceneTarget); one in the window would only keep
  // llvmpipe off its fast path for the final copy.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen && !screenshotMode) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.width, options.height, flags);
  if (!s.window) {
    engine::Log::Error("cannot open a {}x{} window: {}", options.width, options.height,
                       SDL_GetError());
    return 2;
  }
  s.context = SDL_GL_CreateContext(s.window);
  if (!s.context) {
    engine::Log::Error("cannot create an OpenGL 3.3 core context: {}", SDL_GetError());
    return 2;
  }
  SDL_GL_MakeCurrent(s.window, s.context);
  if (epoxy_gl_version() < 33) {
    engine::Log::Error("OpenGL 3.3 is needed, the driver offers {}.{}", epoxy_gl_version() / 10,
                       epoxy_gl_version() % 10);
    return 2;
  }
  engine::Log::Info("OpenGL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  s.imguiContext = true;
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini next to wherever the game was started
  ImGui::StyleColorsDark();
  ImFont* font = nullptr;
  if (std::filesystem::exists(kFontPath)) {
    // Latin-1 and the arrows ("Stack 3 → 4" on the upgrade cards), the ellipsis.
    static const ImWchar kGlyphs[] = {0x0020, 0x00FF, 0x2026, 0x2026, 0x2190, 0x2193, 0};
    font = io.Fonts->AddFontFromFileTTF(kFontPath, 48.0f, nullptr, kGlyphs);
  }
  if (!font) {
    engine::Log::Warn("font {} not found; using ImGui's built-in font", kFontPath);
    io.Fonts->AddFontDefault();
  }
  s.imguiSdl = ImGui_ImplSDL2_InitForOpenGL(s.window, s.context);
  s.imguiGl = ImGui_ImplOpenGL3_Init("#version 330 core");
  if (!s.imguiSdl || !s.imguiGl) {
    engine::Log::Error("cannot start ImGui's SDL2/OpenGL3 backends");
    return 2;
  }
  // The font atlas goes to the GPU now, once, for the HUD and the world's labels alike; its
  // pixels on the CPU side (a few megabytes) are then let go.
  if (!ImGui_ImplOpenGL3_CreateDeviceObjects()) {
    engine::Log::Error("cannot make ImGui's OpenGL objects");
    return 2;
  }
  io.Fonts->ClearTexData();

  // The device profile first runs on the first frame and reads these then.
  if (options.deviceInfo) options.deviceInfo->CaptureGraphics();
  const char* glRendererText = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string glRenderer = glRendererText ? glRendererText : "";

  Renderer renderer;
  std::string error;
  if (!renderer.Init(ChooseQuality(options, world, glRenderer), font, error)) {
    engine::Log::Error("renderer: {}", error);
    return 2;
  }
  InputMapper mapper(s.window);
  // The pad rumbles only while its mapper lives.
  struct HapticsOnPad {
    std::shared_ptr<GamepadHaptics> haptics;
    HapticsOnPad(std::shared_ptr<GamepadHaptics> h, InputMapper& m) : haptics(std::move(h)) {
      if (haptics) haptics->Attach(&m);
    }
    ~HapticsOnPad() {
      if (haptics) haptics->Attach(nullptr);
    }
  } hapticsOnPad(options.haptics, mapper);
  UiDrawer ui;
  PauseOverlay pause;
  pause.UseSound(engine::AudioSystem::Of(world).Mixer(), engine::Services::Of(world).Store());
  AdOverlay adOverlay;
  AskedAds askedAds(options.showAds);
  DebugOptionsWindow debugWindow;
  bool showFps = options.showFps;
  FrameMeter meter;
  DrawableSize drawableSize;
  glm::ivec2 drawable{0, 0};
  engine::FrameLoop loop(world);
  loop.Input().SetLetterKeysMove(options.letterKeysMove);

  std::optional<engine::RenderQuality> refusedQuality;
  int swapInterval = -2;  // unknown: set on the first frame
  if (screenshotMode) {
    SDL_GL_SetSwapInterval(0);
    swapInterval = 0;
  }
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 frameStart = SDL_GetPerformanceCounter();
  Uint64 measureStart = 0;
  int measuredFrames = 0;
  float smoothedMs = 16.7f;
  int frame = 0;
  bool running = true;

  // A bench of a built-up floor: the game first runs to it through the same frame loop, with
  // the same scripted hands, only not drawn.
  if (screenshotMode && options.benchAfterSeconds > 0.0) {
    const int frames =
        static_cast<int>(std::ceil(options.benchAfterSeconds / options.fixedFrameTime));
    for (int i = 0; i < frames && !QuitSignal::Requested(); ++i)
      loop.RunFrame(options.fixedFrameTime, [&](engine::InputState& input) {
        if (options.scriptInput) options.scriptInput(world, input);
      });
  }
  bool reviewWasOpen = false;

  while (running) {
    if (options.resizeAtFrame > 0 && frame == options.resizeAtFrame)
      SDL_SetWindowSize(s.window, options.resizeTo.x, options.resizeTo.y);
    Uint64 now = SDL_GetPerformanceCounter();
    float realDelta = static_cast<float>(now - frameStart) / static_cast<float>(frequency);
    frameStart = now;
    float delta = screenshotMode ? options.fixedFrameTime : realDelta;
    if (frame == 0 && !screenshotMode) delta = options.fixedFrameTime;

    // --- input, UI events, game step (the engine's frame loop) ---
    const std::string levelFailure = options.levelFailure ? options.levelFailure() : "";
    loop.RunFrame(delta, [&](engine::InputState& input) {
      mapper.BeginFrame(input);
      SDL_Event event;
      while (SDL_PollEvent(&event)) {
        ImGui_ImplSDL2_ProcessEvent(&event);
        if (event.type == SDL_QUIT) running = false;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
            event.window.windowID == SDL_GetWindowID(s.window))
          running = false;
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F3 && !event.key.repeat)
          showFps = !showFps;
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && !event.key.repeat)
          debugWindow.ToggleVisible();
        mapper.Handle(event, input, io.WantCaptureMouse);
      }
      if (input.KeyPressed(engine::Key::F11)) {
        bool full = SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(s.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      }
      drawable = drawableSize.Read(s.window, s.context, input);
      // The review dialog, while open, has the keys and the pad (Escape answers "Later"), and
      // the game waits under it as under the pause overlay.
      const bool reviewOpen = options.review && options.review->IsOpen();
      // Opening lets go of whatever the player held, so nothing walks on after it.
      if (reviewOpen && !reviewWasOpen) input.CancelPointers();
      reviewWasOpen = reviewOpen;
      if (reviewOpen) {
        options.review->HandleKeys(input);
        options.review->Advance(delta);
      }
      // Escape closes an open panel (the game does it) and pauses only over the game panel.
      const game::UIManager* panels = game::UIManager::Instance();
      const bool panelTakesEscape = !pause.IsOpen() && panels && panels->HasPanelToClose() &&
                                    input.KeyPressed(engine::Key::Escape);
      const bool wasPaused = pause.IsOpen();
      // A full-screen ad takes the keys (the pause overlay does not open over it); the frame
      // whose key closed it does not step, so that key reaches nothing underneath.
      const bool adCovered = AdOverlay::Covers(world);
      const bool adClosed = adCovered && adOverlay.HandleKeys(world, input);
      if (!screenshotMode && !panelTakesEscape && !adCovered && !reviewOpen && levelFailure.empty())
        pause.HandleKeys(input);
      // Paused: the world stands still (its time too) while the overlay is up, and on the
      // frame whose key closed it, so that key does not also close a panel underneath.
      loop.SetPaused(pause.IsOpen() || wasPaused || adClosed || reviewOpen);
      loop.SetOverlayHasInput(reviewOpen);
      // A level that could not be built: the game stands still under its message.
      if (!levelFailure.empty()) {
        loop.SetPaused(true);
        if (LevelFailureOverlay::QuitPressed(input)) running = false;
      }
      askedAds.Apply(world);
      if (options.scriptInput) options.scriptInput(world, input);
    });
    if (world.Settings().quitRequested || QuitSignal::Requested()) running = false;

    // --- render ---
    // A new active rendering profile rebuilds the renderer's targets and shaders for it (a
    // profile the driver refused is not tried again every frame).
    if (const engine::RenderQuality wanted = ChooseQuality(options, world, glRenderer);
        wanted != renderer.Quality() && wanted != refusedQuality) {
      const engine::RenderQuality previous = renderer.Quality();
      if (!renderer.Init(wanted, font, error)) {
        engine::Log::Error("renderer: {}; keeping {}", error, previous.Describe());
        refusedQuality = wanted;
        if (!renderer.Init(previous, font, error)) {
          engine::Log::Error("renderer: {}", error);
          return 2;
        }
      }
    }
    renderer.SetScreenPlates(ScreenPlates(loop.UiDrawList(), glm::vec2(drawable)));
    renderer.Render(world, drawable);

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    float fbScale = io.DisplayFramebufferScale.y > 0.0f ? io.DisplayFramebufferScale.y : 1.0f;
    ui.Begin(font, glm::vec2(drawable), fbScale);
    ui.DrawElements(loop.UiDrawList());
    ui.DrawSelection(loop.UiDrawList(), world.GetSystem<engine::EventSystem>().SelectedButton());
    // A full-screen ad covers the joystick and the frame counter too (its close button sits
    // where the counter would).
    const bool adCovers = AdOverlay::Covers(world);
    if (!adCovers) ui.DrawJoysticks(world);
    if (showFps && !adCovers) ui.DrawFrameCounter(smoothedMs);
    AdOverlay::DrawBanner(world, loop.UiDrawList(), font, glm::vec2(drawable), fbScale);
    if (!pause.IsOpen() && !adCovers)
      debugWindow.Draw(world, font, {io.DisplaySize.x, io.DisplaySize.y});
    adOverlay.Draw(world, font, {io.DisplaySize.x, io.DisplaySize.y});
    if (options.review && !adCovers)
      options.review->Draw(font, {io.DisplaySize.x, io.DisplaySize.y});
    if (pause.Draw(font, {io.DisplaySize.x, io.DisplaySize.y}) == PauseOverlay::Choice::Quit)
      running = false;
    if (options.levelFailure) {
      const std::string failure = options.levelFailure();
      if (!failure.empty() &&
          LevelFailureOverlay::Draw(font, {io.DisplaySize.x, io.DisplaySize.y}, failure))
        running = false;
    }
    ImGui::Render();
    glViewport(0, 0, drawable.x, drawable.y);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

    ++frame;
    if (!options.screenshotPath.empty() && frame >= options.screenshotFrames) {
      bool ok = WriteScreenshot(options.screenshotPath, drawable);
      if (measuredFrames > 0) {
        double ms = static_cast<double>(SDL_GetPerformanceCounter() - measureStart) * 1000.0 /
                    static_cast<double>(frequency) / measuredFrames;
        engine::Log::Info("rendered {} frames at {}x{}, {:.2f} ms per frame after the first", frame,
                          drawable.x, drawable.y, ms);
      }
      if (!ok) {
        engine::Log::Error("cannot write the screenshot {}", options.screenshotPath);
        return 3;
      }
      engine::Log::Info("screenshot written to {}", options.screenshotPath);
      running = false;
    }

    if (!screenshotMode && options.maxFrames > 0 && frame >= options.maxFrames) running = false;

    // --- present and pace ---
    if (!screenshotMode) {
      int wanted = world.Settings().vSyncCount > 0 ? 1 : 0;
      if (wanted != swapInterval) {
        SDL_GL_SetSwapInterval(wanted);
        swapInterval = wanted;
      }
    }
    SDL_GL_SwapWindow(s.window);
    if (benchMode) {
      if (frame == options.benchWarmUpFrames) {
        glFinish();
        meter.Start();
      } else if (frame > options.benchWarmUpFrames) {
        meter.Count();
      }
      if (frame >= options.benchWarmUpFrames + options.benchFrames) {
        glFinish();  // the last frame's drawing counts too
        const std::string report = meter.Report(drawable, renderer.Quality());
        if (options.benchOut) options.benchOut(report);
        running = false;
      }
    }
    if (frame == 1) {
      measureStart = SDL_GetPerformanceCounter();
    } else {
      ++measuredFrames;
    }
    if (frame > 1) smoothedMs += (realDelta * 1000.0f - smoothedMs) * 0.1f;
    int target = world.Settings().targetFrameRate;
    if (!screenshotMode && swapInterval == 0 && target > 0) {
      WaitUntil(frameStart + frequency / static_cast<Uint64>(target));
    }
  }
  // A change made between frames (the debug window's buttons) is stored before the quit.
  if (game::SaveManager* saves = game::SaveManager::Instance()) saves->Flush();
  return 0;
}

namespace {

// A walk script's tap in the window: the mouse moves there and its left button goes down (or
// up), pushed as SDL events so they take the normal way through the input mapper (and ImGui).
void PushMouseTap(glm::vec2 fraction, bool down) {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  if (!window) return;
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  const int x = static_cast<int>(fraction.x * static_cast<float>(width));
  const int y = static_cast<int>(fraction.y * static_cast<float>(height));
  // The pointer itself goes there too: ImGui reads the mouse's real place, not the events.
  SDL_WarpMouseInWindow(window, x, y);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = SDL_GetWindowID(window);
  motion.motion.x = x;
  motion.motion.y = y;
  SDL_PushEvent(&motion);
  SDL_Event button{};
  button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  button.button.windowID = SDL_GetWindowID(window);
  button.button.button = SDL_BUTTON_LEFT;
  button.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  button.button.clicks = 1;
  button.button.x = x;
  button.button.y = y;
  SDL_PushEvent(&button);
}

// The screenshot's walk: once the level is playable (the avatar free, no fade on screen), a
// finger goes down below the middle of the screen and drags up and to the right, as a player
// would, and holds there (the joystick is drawn under the finger). Whenever the level takes
// the avatar back or drops the drag, the finger lifts and starts again.
class ScreenshotWalk {
 public:
  void Apply(engine::InputState& input) {
    const game::Player* player = game::Player::Instance();
    const game::PlayerJoystickMovement* movement =
        player ? player->PlayerJoystickMovement() : nullptr;
    const game::UIManager* ui = game::UIManager::Instance();
    const game::GamePanel* gamePanel = ui ? ui->gamePanel.Get() : nullptr;
    const game::LevelTransitionPanel* transition = ui ? ui->transitionPanel.Get() : nullptr;
    const bool playable = movement && movement->canMove() &&
                          (!gamePanel || gamePanel->gameObject().ActiveSelf()) &&
                          (!transition || !transition->gameObject().ActiveSelf());
    // A drag the game dropped (the avatar locked or freed again) needs a fresh press.
    bool dragging = false;
    for (const engine::FloatingJoystick* j :
         engine::Registry<engine::FloatingJoystick>::Current().Items())
      dragging = dragging || j->IsDragging();
    if (!playable || (_frame > 0 && !dragging)) {
      if (_frame > 0) input.PointerUp(engine::InputState::kMousePointerId, input.PointerPosition());
      _frame = 0;
      return;
    }
    const glm::vec2 screen = input.ScreenSize();
    const glm::vec2 start{screen.x * 0.5f, screen.y * 0.32f};
    const float radius = 0.09f * std::min(screen.x, screen.y);  // the joystick's knob travel
    if (_frame == 0) {
      input.PointerDown(engine::InputState::kMousePointerId, start);
    } else {
      const float t = std::min(1.0f, static_cast<float>(_frame) / 6.0f);
      input.PointerMove(engine::InputState::kMousePointerId,
                        start + glm::vec2(0.55f, 0.85f) * radius * t);
    }
    ++_frame;
  }

 private:
  int _frame = 0;
};

}  // namespace

int RunDesktop(const RunOptions& options) {
  engine::Log::InitForApp(options.debug ? spdlog::level::debug : spdlog::level::info);
  LimitSoftwareRasteriserThreads();
  KeepFrameMemory();
  // Before anything is booted or saved: a run that cannot show a window stops here.
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || !DisplayFound()) {
    if (!SDL_WasInit(SDL_INIT_VIDEO))
      std::cerr << "threadline: no display found (" << SDL_GetError()
                << "). To run the game without a window: threadline --headless --frames N\n";
    SDL_Quit();
    return kNoDisplay;
  }
  SDL_Quit();

  engine::World world;
  // Sound first: the game makes its sounds when it boots, only if a mixer is there to play them.
  std::unique_ptr<DesktopAudio> audio = options.mute ? nullptr : DesktopAudio::Open();
  if (audio) engine::AudioSystem::Of(world).Attach(audio->Mixer());
  auto haptics = std::make_shared<GamepadHaptics>();
  auto deviceInfo = std::make_shared<SdlDeviceInfo>();
  auto review = std::make_shared<ReviewDialog>();
  GameSetup setup(options, haptics, review);
  setup.UseDeviceInfo(deviceInfo);
  if (!setup.Boot(world)) return 1;
  engine::Time::SetTimeScale(options.speed);

  DesktopOptions desktop;
  desktop.width = options.width;
  desktop.height = options.height;
  desktop.fullscreen = options.fullscreen;
  desktop.letterKeysMove = !options.debug;
  desktop.screenshotPath = options.screenshot;
  desktop.showFps = options.debug;
  desktop.haptics = haptics;
  desktop.showAds = options.showAds;
  desktop.deviceInfo = deviceInfo;
  desktop.review = review;
  desktop.levelFailure = [&setup] { return setup.LevelFailure(); };
  if (!options.quality.empty())
    desktop.quality = engine::RenderQuality::ParseLevel(options.quality);
  auto walk = std::make_shared<ScreenshotWalk>();
  std::function<void(engine::World&, engine::InputState&)> walkInput =
      [walk](engine::World&, engine::InputState& input) { walk->Apply(input); };
  // A walk script replaces the screenshot's own drag, so a picture can show any place of the
  // floor after any part of the road; in a played window it walks, and the player may too.
  std::shared_ptr<WalkScript> script;
  if (!options.walkScript.empty()) {
    std::string error;
    std::optional<WalkScript> loaded = WalkScript::Load(options.walkScript, error);
    if (!loaded) {
      std::cerr << "threadline: " << error << "\n";
      return 2;
    }
    script = std::make_shared<WalkScript>(std::move(*loaded));
    // In the window a tap goes the way a player's click does: real SDL mouse events, read by
    // the input mapper on the next frame.
    auto player = std::make_shared<WalkPlayer>(*script, PushMouseTap);
    // The game stands still under an ad card: the walk's clock goes on by the frames the card
    // covers it (at the window's 60 a second), so a walk can close the card it opened.
    auto covered = std::make_shared<double>(0.0);
    walkInput = [script, player, covered](engine::World& w, engine::InputState& input) {
      if (AdOverlay::Covers(w)) *covered += 1.0 / 60.0;
      player->Apply(static_cast<float>(w.TimeData().time + *covered), input);
    };
  }
  if (options.autoplay) {
    // A watcher sees the rating dialog, but the bot does not answer it: it goes by itself.
    review->closeByItselfAfter = 3.0f;
    // The bot plays (and, with --screenshot, takes the picture's walk); the player's own
    // steering takes over while the player steers, and the bot takes the stick back a few
    // seconds after the player lets go.
    auto bot = std::make_shared<game::AutoplayBot>(
        game::BotStyle::Named(options.autoplayStyle).value_or(game::BotStyle::Expert()),
        options.seed);
    auto hands = std::make_shared<game::BotHandover>();
    walkInput = [bot, hands](engine::World& w, engine::InputState& input) {
      if (hands->PlayerSteers(input, w.TimeData().unscaledDeltaTime)) {
        bot->LetGo();
        return;
      }
      bot->Update(input, w.TimeData().deltaTime);
      hands->BotWrote(bot->Stick());
    };
  }
  if (options.renderBench > 0) {
    desktop.benchFrames = options.renderBench;
    desktop.benchAfterSeconds = options.benchAfter;
    desktop.scriptInput = walkInput;
    desktop.benchOut = [](const std::string& line) { std::cout << line << std::endl; };
  } else if (!options.screenshot.empty()) {
    desktop.screenshotFrames = options.frames > 0 ? options.frames : 30;
    desktop.benchAfterSeconds = options.benchAfter;
    desktop.scriptInput = walkInput;
    if (options.resizeWidth > 0) {
      desktop.resizeAtFrame = std::max(1, desktop.screenshotFrames / 2);
      desktop.resizeTo = {options.resizeWidth, options.resizeHeight};
    }
  } else {
    desktop.maxFrames = options.frames;
    if (script) desktop.scriptInput = walkInput;
    if (options.autoplay) desktop.scriptInput = walkInput;
  }
  return RunDesktop(desktop, world);
}

}  // namespace app
