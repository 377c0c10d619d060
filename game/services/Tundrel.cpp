/*
 * All three public calls end in Send, which builds one event, logs it and then hands it to the
 * running world's analytics service.
 */
#include "game/services/Tundrel.h"

#include "engine/core/Log.h"
#include "engine/services/Services.h"

namespace game {

namespace {

// The name is copied into the event, so the caller's view need only last for this call.
void Send(std::string_view name, int level, std::optional<Params> parameters) {
  const engine::AnalyticsEvent event{std::string(name), level, std::move(parameters)};
  engine::Log::Info("{}: {}", Tundrel::kLogName, engine::DescribeAnalyticsEvent(event));
  engine::Services::Current().Analytics().Record(event);
}

}  // namespace

void Tundrel::LevelStarted(int level, std::optional<Params> parameters) {
  Send(kLevelStartedName, level, std::move(parameters));
}

void Tundrel::LevelCompleted(int level, std::optional<Params> parameters) {
  Send(kLevelCompletedName, level, std::move(parameters));
}

void Tundrel::Event(std::string_view type, int level, std::optional<Params> parameters) {
  Send(type, level, std::move(parameters));
}

}  // namespace game
