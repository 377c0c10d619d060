#include "game/services/Tundrel.h"

#include "game/services/LogAnalyticsSink.h"

namespace game {

namespace {

std::shared_ptr<AnalyticsSink>& CurrentSink() {
  static std::shared_ptr<AnalyticsSink> sink;
  return sink;
}

void Send(AnalyticsEvent::Kind kind, std::string name, int level,
          std::optional<Params> parameters) {
  Tundrel::Sink().Record({kind, std::move(name), level, std::move(parameters)});
}

}  // namespace

void Tundrel::LevelStarted(int level, std::optional<Params> parameters) {
  Send(AnalyticsEvent::Kind::LevelStarted, kLevelStartedName, level, std::move(parameters));
}

void Tundrel::LevelCompleted(int level, std::optional<Params> parameters) {
  Send(AnalyticsEvent::Kind::LevelCompleted, kLevelCompletedName, level, std::move(parameters));
}

void Tundrel::Event(std::string_view type, int level, std::optional<Params> parameters) {
  Send(AnalyticsEvent::Kind::Event, std::string(type), level, std::move(parameters));
}

std::shared_ptr<AnalyticsSink> Tundrel::SetSink(std::shared_ptr<AnalyticsSink> sink) {
  auto previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

AnalyticsSink& Tundrel::Sink() {
  static LogAnalyticsSink logOnly;
  auto& sink = CurrentSink();
  return sink ? *sink : static_cast<AnalyticsSink&>(logOnly);
}

}  // namespace game
