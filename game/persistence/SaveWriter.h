// Puts save records into the key-value store: enciphers the XML, encodes it and commits
// it under one key. Enciphering is most of the cost of a save and a record comes with every
// frame that changed it, so in the background mode one writer thread does that work: the main
// thread only hands over the XML. A record still waiting is replaced by a newer one (only the
// newest complete record matters), operations keep their order, and the stored value is
// always one whole record. The synchronous mode does everything in the calling thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/storage/KeyValueStore.h"
#include "game/persistence/SaveCipher.h"

namespace game {

class SaveWriter {
 public:
  enum class Mode { Synchronous, Background };

  SaveWriter(engine::KeyValueStore& store, std::string key, Mode mode,
             std::shared_ptr<const SaveCipher> cipher);
  // Writes what is still queued, then stops the thread.
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  // Stores the record whose XML this is (now, or on the writer thread).
  void Write(std::string xml);
  // Removes the key, after every write handed over before.
  void Erase();
  // Returns once everything handed over so far is in the store.
  void Flush();

  Mode WriteMode() const { return _mode; }
  // Records committed to the store so far (coalesced ones are not counted).
  std::uint64_t CommittedCount() const;
  // Records handed to Write so far, coalesced ones too.
  std::uint64_t HandedCount() const;

 private:
  struct Job {
    bool erase = false;
    std::string xml;
  };

  void Run();
  void Perform(const Job& job);
  void Report(const engine::Status& status, const char* what);

  engine::KeyValueStore& _store;
  const std::string _key;
  const Mode _mode;
  const std::shared_ptr<const SaveCipher> _cipher;

  mutable std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::deque<Job> _queue;
  bool _busy = false;
  bool _stop = false;
  bool _failing = false;  // the last write failed: say so once, and again when it recovers
  std::uint64_t _committed = 0;
  std::uint64_t _handed = 0;
  std::thread _thread;
};

}  // namespace game
