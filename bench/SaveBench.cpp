// What one save costs, for the record the game writes after every change. The cipher
// floor (OpenSSL's Triple DES alone on the same XML bytes) is measured in the same run, so
// the full pipeline can be read as a multiple of it.
//
//   SaveCipherFloor        Triple DES over the XML bytes, nothing else
//   SaveSerialize          record -> XML
//   SaveEncrypt            XML -> cipher -> Base64
//   SaveCommit             one value set and committed in the SQLite store on disk
//   SaveFullPipeline       SaveManager::Save and the frame's end, synchronous: all of the above
//   SaveMainThread         the same with the writer thread: the main thread's part
//   SavePadPaymentFrame    the frame of a machine pad's last payment: its price, its unlock
//                          and the next area saved, then the frame's end (synchronous, on disk)
//   SaveDeserialize        XML -> record
//   SaveDecrypt            Base64 -> cipher -> XML
//   SaveLoad               stored text -> record
//   SaveLoadFromStore      SaveManager::Load from the SQLite store
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "BuildConfig.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "engine/time/FrameEnd.h"
#include "game/persistence/Helper.h"
#include "game/persistence/SaveManager.h"
#include "support/SampleRecords.h"

namespace {

using game::Enums::ObjectName;

using testsupport::RichRecord;

// A temp folder with an on-disk store, removed afterwards.
class DiskStore {
 public:
  DiskStore() {
    static int counter = 0;
    _dir = std::filesystem::temp_directory_path() /
           ("threadline-bench-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(_dir);
    auto opened = engine::SqliteKeyValueStore::Open(_dir / "prefs.sqlite3");
    if (!opened) throw std::runtime_error(opened.ErrorMessage());
    store = std::move(opened).Value();
  }
  ~DiskStore() {
    store.reset();
    std::filesystem::remove_all(_dir);
  }
  std::shared_ptr<engine::SqliteKeyValueStore> store;

 private:
  std::filesystem::path _dir;
};

// A live SaveManager over `store` holding the rich record.
struct ManagerRig {
  ManagerRig(std::shared_ptr<engine::KeyValueStore> store, game::SaveWriter::Mode mode) {
    engine::Log::InitForTests();  // quiet
    engine::Services::Of(world).Install({.keyValueStore = std::move(store)});
    {
      engine::LifecycleBatch batch;  // the write mode is set before Awake, as in a scene
      manager = engine::GameObject::Create("SaveManager")->AddComponent<game::SaveManager>();
      manager->writeMode = mode;
    }
    manager->state = RichRecord();
    manager->Save();
    manager->Flush();
  }
  engine::World world;
  game::SaveManager* manager = nullptr;
};

void SaveCipherFloor(benchmark::State& state) {
  const std::string xml = game::Helper::Serialize(RichRecord());
  unsigned char key[16];
  unsigned int keySize = 0;
  const std::string keyText = threadline::build::kSaveKeyText;
  EVP_Digest(keyText.data(), keyText.size(), key, &keySize, EVP_md5(), nullptr);
  EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "DES-EDE-ECB", nullptr);
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  std::string out(xml.size() + 8, '\0');
  auto* data = reinterpret_cast<unsigned char*>(out.data());
  for (auto _ : state) {
    int written = 0;
    int last = 0;
    EVP_EncryptInit_ex2(context, cipher, key, nullptr, nullptr);
    EVP_EncryptUpdate(context, data, &written, reinterpret_cast<const unsigned char*>(xml.data()),
                      static_cast<int>(xml.size()));
    EVP_EncryptFinal_ex(context, data + written, &last);
    benchmark::DoNotOptimize(data);
    benchmark::ClobberMemory();
  }
  EVP_CIPHER_CTX_free(context);
  EVP_CIPHER_free(cipher);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(xml.size()));
}
BENCHMARK(SaveCipherFloor)->Unit(benchmark::kMicrosecond);

void SaveSerialize(benchmark::State& state) {
  const game::SaveState record = RichRecord();
  for (auto _ : state) benchmark::DoNotOptimize(game::Helper::Serialize(record));
}
BENCHMARK(SaveSerialize)->Unit(benchmark::kMicrosecond);

void SaveEncrypt(benchmark::State& state) {
  const std::string xml = game::Helper::Serialize(RichRecord());
  for (auto _ : state) benchmark::DoNotOptimize(game::Helper::Encrypt(xml));
}
BENCHMARK(SaveEncrypt)->Unit(benchmark::kMicrosecond);

void SaveCommit(benchmark::State& state) {
  DiskStore disk;
  const std::string stored = *game::Helper::Encrypt(game::Helper::Serialize(RichRecord()));
  for (auto _ : state) {
    if (!disk.store->Set("save", stored) || !disk.store->Flush())
      state.SkipWithError("store failed");
  }
}
BENCHMARK(SaveCommit)->Unit(benchmark::kMicrosecond);

void SaveFullPipeline(benchmark::State& state) {
  DiskStore disk;
  ManagerRig rig(disk.store, game::SaveWriter::Mode::Synchronous);
  int money = 0;
  for (auto _ : state) {
    rig.manager->state.currentCurrencyAmount = ++money;
    rig.manager->Save();
    engine::EndFrame(rig.world);
  }
}
BENCHMARK(SaveFullPipeline)->Unit(benchmark::kMicrosecond);

void SaveMainThread(benchmark::State& state) {
  DiskStore disk;
  ManagerRig rig(disk.store, game::SaveWriter::Mode::Background);
  int money = 0;
  for (auto _ : state) {
    rig.manager->state.currentCurrencyAmount = ++money;
    rig.manager->Save();
    engine::EndFrame(rig.world);
  }
  rig.manager->Flush();
  state.counters["committed"] = static_cast<double>(rig.manager->Writer()->CommittedCount());
}
BENCHMARK(SaveMainThread)->Unit(benchmark::kMicrosecond);

void SavePadPaymentFrame(benchmark::State& state) {
  DiskStore disk;
  ManagerRig rig(disk.store, game::SaveWriter::Mode::Synchronous);
  game::SaveManager& saves = *rig.manager;
  const std::uint64_t before = saves.Writer()->CommittedCount();
  for (auto _ : state) {
    saves.SetUnlockCost(game::Enums::UnlockType::SewingMachine, ObjectName::SewingMachine2, 0);
    saves.UnlockPlaceByUnlockType(game::Enums::UnlockType::SewingMachine,
                                  ObjectName::SewingMachine2);
    saves.state.inLevelSaves.stageCounter = 2;
    saves.Save();
    engine::EndFrame(rig.world);
  }
  state.counters["storedPerFrame"] =
      static_cast<double>(saves.Writer()->CommittedCount() - before) /
      static_cast<double>(state.iterations());
}
BENCHMARK(SavePadPaymentFrame)->Unit(benchmark::kMicrosecond);

void SaveLoad(benchmark::State& state) {
  const std::string stored = *game::Helper::Encrypt(game::Helper::Serialize(RichRecord()));
  for (auto _ : state) {
    auto xml = game::Helper::Decrypt(stored);
    benchmark::DoNotOptimize(game::Helper::Deserialize(*xml));
  }
}
BENCHMARK(SaveLoad)->Unit(benchmark::kMicrosecond);

void SaveDeserialize(benchmark::State& state) {
  const std::string xml = game::Helper::Serialize(RichRecord());
  for (auto _ : state) benchmark::DoNotOptimize(game::Helper::Deserialize(xml));
}
BENCHMARK(SaveDeserialize)->Unit(benchmark::kMicrosecond);

void SaveDecrypt(benchmark::State& state) {
  const std::string stored = *game::Helper::Encrypt(game::Helper::Serialize(RichRecord()));
  for (auto _ : state) benchmark::DoNotOptimize(game::Helper::Decrypt(stored));
}
BENCHMARK(SaveDecrypt)->Unit(benchmark::kMicrosecond);

void SaveLoadFromStore(benchmark::State& state) {
  DiskStore disk;
  ManagerRig rig(disk.store, game::SaveWriter::Mode::Synchronous);
  for (auto _ : state) rig.manager->Load();
}
BENCHMARK(SaveLoadFromStore)->Unit(benchmark::kMicrosecond);

}  // namespace
