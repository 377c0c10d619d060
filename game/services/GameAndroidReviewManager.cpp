/*
 * Runs the in-app review prompt as a coroutine: request a token, wait, launch the flow with it,
 * wait again, then report the event. The service's callbacks never resume the coroutine
 * themselves; they fill a shared StepAnswer whose done flag the coroutine waits on. Any error, or
 * a missing token, is logged and ends the run before the event is sent.
 */
#include "game/services/GameAndroidReviewManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Services.h"
#include "game/persistence/SaveManager.h"
#include "game/services/Tundrel.h"

namespace game {

namespace {

const char* ErrorName(engine::ReviewErrorCode code) {
  using C = engine::ReviewErrorCode;
  switch (code) {
    case C::NoError:
      return "NoError";
    case C::ErrorFlowRequest:
      return "ErrorFlowRequest";
    case C::ErrorLaunch:
      return "ErrorLaunch";
    case C::ErrorUnavailable:
      return "ErrorUnavailable";
  }
  return "Unknown";
}

// One step's answer; the first one counts.
struct StepAnswer {
  // The other two fields mean something only once this is true.
  bool done = false;
  engine::ReviewErrorCode error = engine::ReviewErrorCode::NoError;
  // Filled by the request step alone; the launch step leaves it null.
  std::shared_ptr<engine::ReviewToken> token;
};

}  // namespace

void GameAndroidReviewManager::Awake() {
  if (_instance && _instance.Get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  _instance = this;
  engine::DontDestroyOnLoad(&gameObject());
}

void GameAndroidReviewManager::Start() {
  // Looks the service up early, so later requests find the pointer already stored.
  ReviewService();
}

void GameAndroidReviewManager::OnDestroy() {
  if (_instance.Get() == this) _instance.Reset();
}

engine::InAppReview& GameAndroidReviewManager::ReviewService() {
  // The first service found is kept, even if a different one becomes current later.
  if (!_reviewManager) _reviewManager = &engine::Services::Current().Review();
  return *_reviewManager;
}

void GameAndroidReviewManager::RequestAndShowReview() {
  StartRoutine(RequestAndShowReviewRoutine());
}

engine::Routine GameAndroidReviewManager::RequestAndShowReviewRoutine() {
  // The callback shares ownership of the answer, so a late reply still writes to a live object if
  // the routine has already ended.
  auto request = std::make_shared<StepAnswer>();
  ReviewService().RequestReviewFlow(
      [request](engine::ReviewErrorCode error, std::shared_ptr<engine::ReviewToken> token) {
        if (request->done) return;
        *request = {true, error, std::move(token)};
      });
  // Each wait is a named local: GCC 12 releases the captures of a predicate made as a
  // temporary inside the co_await expression one time too many (a use after free).
  auto requestAnswered = engine::WaitUntil([request] { return request->done; });
  co_await requestAnswered;
  if (request->error != engine::ReviewErrorCode::NoError) {
    engine::Log::Warn("Review flow request failed: {}", ErrorName(request->error));
    co_return;
  }
  _playReviewInfo = std::move(request->token);
  // NoError alone does not prove that a token came, so null is checked before the launch.
  if (!_playReviewInfo) {
    engine::Log::Warn("Review flow request gave no review token");
    co_return;
  }

  auto launch = std::make_shared<StepAnswer>();
  ReviewService().LaunchReviewFlow(_playReviewInfo, [launch](engine::ReviewErrorCode error) {
    if (launch->done) return;
    launch->done = true;
    launch->error = error;
  });
  auto launchAnswered = engine::WaitUntil([launch] { return launch->done; });
  co_await launchAnswered;
  // The token serves one launch and is dropped on success and failure alike; the next run requests
  // its own.
  _playReviewInfo.reset();
  if (launch->error != engine::ReviewErrorCode::NoError) {
    engine::Log::Warn("Review flow launch failed: {}", ErrorName(launch->error));
    co_return;
  }
  const SaveManager* saves = SaveManager::Instance();
  // Reached only after a launch without error; the level is 0 when there is no save manager.
  Tundrel::Event("rate_us_shown", saves ? saves->state.levelCounter : 0);
}

}  // namespace game
