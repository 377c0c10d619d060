/*
 * Performs save and remove jobs against one store key, in the caller or on a writer thread. In the
 * background mode Write and Erase queue a job under _mutex and wake Run, which takes jobs from the
 * front; Flush waits on _idle until none is queued or running. Both modes end in Perform, which
 * reports each outcome.
 */
#include "game/persistence/SaveWriter.h"

#include "engine/core/Log.h"

namespace game {

SaveWriter::SaveWriter(engine::KeyValueStore& store, std::string key, Mode mode,
                       std::shared_ptr<const SaveCipher> cipher)
    : _store(store), _key(std::move(key)), _mode(mode), _cipher(std::move(cipher)) {
  // Started in the body, when the mutex, conditions and queue that Run uses already exist.
  if (_mode == Mode::Background) _thread = std::thread([this] { Run(); });
}

SaveWriter::~SaveWriter() {
  if (!_thread.joinable()) return;
  {
    std::lock_guard lock(_mutex);
    _stop = true;
  }
  _wake.notify_one();
  _thread.join();
}

void SaveWriter::Write(std::string xml) {
  if (_mode == Mode::Synchronous) {
    {
      std::lock_guard lock(_mutex);
      ++_handed;
    }
    return Perform(Job{false, std::move(xml)});
  }
  {
    std::lock_guard lock(_mutex);
    ++_handed;
    // Only the job at the back may be replaced, which keeps the order around a removal: with
    // [erase] waiting, Write(A) gives [erase, A], then Write(B) gives [erase, B].
    if (!_queue.empty() && !_queue.back().erase)
      _queue.back().xml = std::move(xml);  // the waiting record is out of date
    else
      _queue.push_back(Job{false, std::move(xml)});
  }
  _wake.notify_one();
}

void SaveWriter::Erase() {
  if (_mode == Mode::Synchronous) return Perform(Job{true, {}});
  {
    std::lock_guard lock(_mutex);
    // A record waiting before the removal would be removed anyway.
    if (!_queue.empty() && !_queue.back().erase) _queue.pop_back();
    _queue.push_back(Job{true, {}});
  }
  _wake.notify_one();
}

void SaveWriter::Flush() {
  if (_mode == Mode::Synchronous) return;
  std::unique_lock lock(_mutex);
  // An empty queue is not enough: Run pops a job before performing it, so _busy covers that one.
  _idle.wait(lock, [this] { return _queue.empty() && !_busy; });
}

std::uint64_t SaveWriter::CommittedCount() const {
  std::lock_guard lock(_mutex);
  return _committed;
}

std::uint64_t SaveWriter::HandedCount() const {
  std::lock_guard lock(_mutex);
  return _handed;
}

void SaveWriter::Run() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _stop || !_queue.empty(); });
    if (_queue.empty()) break;  // stopping, and nothing left to write
    Job job = std::move(_queue.front());
    _queue.pop_front();
    _busy = true;
    // Perform and Report lock _mutex themselves, so holding it here would deadlock; Write also
    // need not wait for the enciphering.
    lock.unlock();
    Perform(job);
    lock.lock();
    _busy = false;
    if (_queue.empty()) _idle.notify_all();
  }
}

void SaveWriter::Perform(const Job& job) {
  if (job.erase) {
    engine::Status status = _store.Delete(_key);
    if (status) status = _store.Flush();
    Report(status, "remove");
    return;
  }
  auto stored = _cipher->Encrypt(job.xml);
  if (!stored) return Report(std::move(stored).TakeError(), "write");
  engine::Status status = _store.Set(_key, *stored);
  if (status) status = _store.Flush();
  // Counted only once the store's own flush succeeded; a failed record is not queued again.
  if (status) {
    std::lock_guard lock(_mutex);
    ++_committed;
  }
  Report(status, "write");
}

void SaveWriter::Report(const engine::Status& status, const char* what) {
  // Records come with every frame that changed one: one line when saving starts failing, one
  // when it works again, rather than a line per coin.
  bool wasFailing;
  {
    std::lock_guard lock(_mutex);
    // Writes and removals share this flag, so a success of either kind ends a failing spell.
    wasFailing = _failing;
    _failing = !status.Ok();
  }
  if (!status && !wasFailing)
    engine::Log::Error("SaveManager: could not {} the save in {}: {}", what, _store.Describe(),
                       status.ErrorMessage());
  else if (status && wasFailing)
    engine::Log::Info("SaveManager: saving to {} works again", _store.Describe());
}

}  // namespace game
