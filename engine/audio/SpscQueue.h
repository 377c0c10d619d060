// A bounded single-producer single-consumer queue without locks: the game thread pushes,
// the audio device's thread pops. Capacity is fixed at construction (a power of two), so
// neither side ever allocates or waits; a push into a full queue fails and the caller
// decides what to drop.
#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace engine {

template <typename T>
class SpscQueue {
 public:
  explicit SpscQueue(std::size_t capacityPowerOfTwo) : _slots(capacityPowerOfTwo) {}

  std::size_t Capacity() const { return _slots.size(); }

  // Producer side only.
  bool Push(const T& item) {
    const std::size_t tail = _tail.load(std::memory_order_relaxed);
    if (tail - _head.load(std::memory_order_acquire) == _slots.size()) return false;
    _slots[tail & (_slots.size() - 1)] = item;
    _tail.store(tail + 1, std::memory_order_release);
    return true;
  }
  // Consumer side only.
  bool Pop(T& out) {
    const std::size_t head = _head.load(std::memory_order_relaxed);
    if (head == _tail.load(std::memory_order_acquire)) return false;
    out = _slots[head & (_slots.size() - 1)];
    _head.store(head + 1, std::memory_order_release);
    return true;
  }

 private:
  std::vector<T> _slots;
  // Each index on a cache line of its own, so the two threads do not share one.
  alignas(64) std::atomic<std::size_t> _head{0};
  alignas(64) std::atomic<std::size_t> _tail{0};
};

}  // namespace engine
