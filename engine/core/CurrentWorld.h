// Makes a world the current one for a stretch of code and gives the previous one back at the
// end, so a process can hold several worlds and step them in turn: a frame, a builder or a
// test's look at one world's managers runs with that world current.
//
//   { engine::CurrentWorld scope(other); SaveManager::Instance()->Save(); }
#pragma once

#include <cstdint>

namespace engine {

class World;

class CurrentWorld {
 public:
  explicit CurrentWorld(World& world);
  // The world current before comes back; when it has gone meanwhile, the latest live one.
  ~CurrentWorld();
  CurrentWorld(const CurrentWorld&) = delete;
  CurrentWorld& operator=(const CurrentWorld&) = delete;

 private:
  World* _previous;
  std::uint64_t _previousSerial;
};

}  // namespace engine
