/*
 * Keeps the no-argument event's two lists in step: callback holds the handlers a raise calls, and
 * the subscriber list ties some of them to a game object. Adding with a subscriber writes to both,
 * and Execute takes a stale pair out of both. A handler added with a null subscriber lives in
 * callback alone, so no object's state can drop it.
 */
#include "game/core/EventBus.h"

namespace game {

std::size_t AEvent<>::FindSubscriber(const engine::GameObject* subscriber) const {
  for (std::size_t i = 0; i < _subscriberHandlerDictionary.size(); ++i) {
    const auto& key = _subscriberHandlerDictionary[i].first;
    // Compare by identity even when the subscriber is gone.
    if (key.Handle() == subscriber->Handle()) return i;
  }
  // The list size stands for not found; callers test for it before using the index.
  return _subscriberHandlerDictionary.size();
}

void AEvent<>::AddListener(const Handler& handler, engine::GameObject* subscriber) {
  if (subscriber) {
    if (FindSubscriber(subscriber) != _subscriberHandlerDictionary.size()) return;
    _subscriberHandlerDictionary.emplace_back(subscriber, handler);
  }
  callback.push_back(handler);
}

void AEvent<>::RemoveListener(const Handler& handler, engine::GameObject* subscriber) {
  if (subscriber) {
    const std::size_t i = FindSubscriber(subscriber);
    if (i == _subscriberHandlerDictionary.size()) return;
    _subscriberHandlerDictionary.erase(_subscriberHandlerDictionary.begin() +
                                       static_cast<std::ptrdiff_t>(i));
  }
  detail::RemoveLast(callback, handler);
}

void AEvent<>::Execute() {
  std::vector<std::size_t> stale;
  for (std::size_t i = 0; i < _subscriberHandlerDictionary.size(); ++i) {
    engine::GameObject* go = _subscriberHandlerDictionary[i].first.Get();
    if (!go || !go->ActiveInHierarchy()) stale.push_back(i);
  }
  // Runs before the erasing below, while the collected indices still match the list.
  for (std::size_t i : stale) detail::RemoveLast(callback, _subscriberHandlerDictionary[i].second);
  // Erased from the highest index down: with 1 and 3 stale, erasing 1 first would move entry 3 to
  // 2.
  for (auto it = stale.rbegin(); it != stale.rend(); ++it)
    _subscriberHandlerDictionary.erase(_subscriberHandlerDictionary.begin() +
                                       static_cast<std::ptrdiff_t>(*it));
  if (callback.empty()) return;
  const auto snapshot = callback;
  for (const auto& h : snapshot) h();
}

}  // namespace game
