/*
 * Routes all logging here through one shared spdlog logger, created on first use with a console
 * sink. The two Init functions replace its sink list, while a LogCapture adds a sink of its own
 * for as long as it lives and answers queries from the lines recorded there. Because Init clears
 * every sink, a capture has to be created after it to receive anything.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>

namespace engine {

class LogCapture::Sink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<Line> lines;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    // The payload is only a view during this call, so the text is copied. It is the bare message
    // without the pattern's time and level, which lets queries compare exact text.
    lines.push_back({msg.level, std::string(msg.payload.data(), msg.payload.size())});
  }
  void flush_() override {}
};

namespace {

std::shared_ptr<spdlog::logger>& Logger() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    auto l = std::make_shared<spdlog::logger>("threadline", console);
    l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    l->set_level(spdlog::level::info);
    return l;
  }();
  return logger;
}

}  // namespace

spdlog::logger& Log::Get() {
  return *Logger();
}

void Log::InitForTests() {
  auto& l = Logger();
  l->sinks().clear();
  // With no sinks nothing is printed, but debug messages still pass the logger's level and reach a
  // LogCapture.
  l->set_level(spdlog::level::debug);
}

void Log::InitForApp(spdlog::level::level_enum level, const std::string& file) {
  auto& l = Logger();
  l->sinks().clear();
  auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  // The level is filtered per sink: with `warn` here, the file still receives debug lines because
  // the logger itself stays at debug.
  console->set_level(level);
  l->sinks().push_back(console);
  if (!file.empty()) {
    // `true` truncates the file on opening, so it holds only the current run.
    auto f = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file, true);
    f->set_level(spdlog::level::debug);
    l->sinks().push_back(f);
  }
  // Applies to the sinks present at this moment, so it must follow the additions above.
  l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
  l->set_level(spdlog::level::debug);
  l->flush_on(spdlog::level::warn);
}

LogCapture::LogCapture() : _sink(std::make_shared<Sink>()) {
  Logger()->sinks().push_back(_sink);
}

LogCapture::~LogCapture() {
  auto& sinks = Logger()->sinks();
  // Removes just this capture's sink, and does nothing if an Init has already cleared it.
  sinks.erase(std::remove(sinks.begin(), sinks.end(), _sink), sinks.end());
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
  return _sink->lines;
}

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> out;
  for (const auto& l : _sink->lines) out.push_back(l.text);
  return out;
}

bool LogCapture::Contains(const std::string& text) const {
  return Count(text) > 0;
}

// Matches part of a line, whereas `Contains` needs the whole text: "failed" is found in "store
// failed" only here.
bool LogCapture::ContainsFragment(const std::string& fragment) const {
  return std::any_of(_sink->lines.begin(), _sink->lines.end(),
                     [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

std::size_t LogCapture::Count(const std::string& text) const {
  return static_cast<std::size_t>(std::count_if(_sink->lines.begin(), _sink->lines.end(),
                                                [&](const Line& l) { return l.text == text; }));
}

void LogCapture::Clear() {
  _sink->lines.clear();
}

}  // namespace engine
