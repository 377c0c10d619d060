/*
 * Builds one JSON document from the live scene and puts it on disk. Collect finds the rollers,
 * machines, models and boxes once, then goes through each list, summing the totals while it writes
 * the records; links between objects, such as a box and its owner, are found by searching the
 * other lists. The ordered JSON type keeps keys in the order they are added. CheckWritable and
 * Write share one test of what already stands at the path, and Write repeats it just before the
 * rename. No state is kept between calls.
 */
#include "app/headless/RunReport.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

#include "engine/core/BoundedRead.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "game/boss/BossClothBox.h"
#include "game/core/EnumNames.h"
#include "game/core/Enums.h"
#include "game/core/QuotedText.h"
#include "game/flow/LevelManager.h"
#include "game/offers/OfferLedger.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerRopeController.h"
#include "game/player/PlayerStackController.h"
#include "game/production/ClothBox.h"
#include "game/production/RollerController.h"
#include "game/production/SewingMachine.h"
#include "game/shopfloor/Model.h"
#include "game/shopfloor/MoneyBox.h"

namespace app {

namespace {

using json = nlohmann::ordered_json;

// The value's name; its number when it has none.
template <typename E>
json EnumText(E value) {
  // A value without a name falls back to its integer, so a reader of these fields has to accept
  // either a string or a number.
  const std::string_view name = game::EnumName(value);
  return name.empty() ? json(static_cast<int>(value)) : json(std::string(name));
}

// An object's name, or null for none.
json ObjectNameOf(const game::UpgradableObject* object) {
  return object ? EnumText(object->objectName) : json(nullptr);
}

// Where a thing stands on the floor: x right, z forward.
json FloorPosition(const engine::Component& c) {
  const glm::vec3 p = c.transform().Position();
  return {p.x, p.z};
}

// The Z at the end holds because gmtime_r breaks the time down in UTC. With a four-digit year the
// text takes 20 characters and a terminator, which fits the 32-byte buffer.
std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

// The machine a roller's rope is plugged into, if any: the machine's own rope places say so.
const game::SewingMachine* MachineHolding(const game::RollerController& roller,
                                          const std::vector<game::SewingMachine*>& machines) {
  // A linear search, run once per roller: the first active rope place that refers to the roller
  // decides. Inactive places are skipped, whatever roller they still refer to.
  for (const game::SewingMachine* machine : machines)
    for (const game::SewingMachine::Rope& rope : machine->ropeList)
      if (rope.isActive && rope.rollerController.Get() == &roller) return machine;
  return nullptr;
}

// The order of the tests matters when several hold: a machine waiting for its box is reported as
// such even with ropes connected, and "ready" is left for one with ropes that is neither waiting
// nor working.
std::string MachineState(const game::SewingMachine& machine) {
  if (machine.IsWaitingForBox()) return "waitingForBox";
  if (machine.IsWorking()) return "working";
  if (machine.ConnectedRopeCount() > 0) return "ready";
  return "idle";
}

// A path in a message, quoted and cleaned of control characters.
std::string Shown(const std::filesystem::path& path) {
  return game::QuotedText(path.string(), 240);
}

// Empty when the report may take the name `path`: nothing is there yet, or a regular file
// (an old report) or a symbolic link (replaced itself, never followed). Anything else — a
// FIFO, a device such as /dev/null, a socket — is someone else's, and a rename would put a
// plain file in its place.
std::string CheckReplaceable(const std::filesystem::path& path) {
  struct stat entry {};
  // lstat looks at the entry itself, so a link is judged as a link, even when its target is
  // missing or is a device.
  if (::lstat(path.c_str(), &entry) != 0) return {};  // nothing there (or nothing we can see)
  if (S_ISREG(entry.st_mode) || S_ISLNK(entry.st_mode)) return {};
  return fmt::format("the report file {} is {}; a report replaces only a regular file", Shown(path),
                     engine::FileKindOf(entry.st_mode));
}

}  // namespace

namespace {

nlohmann::ordered_json FormatRecord(const engine::SimulatedAdNetwork::FormatStats& f) {
  return {{"loadRequests", f.loadRequests},
          {"fills", f.fills},
          {"noFills", f.noFills},
          {"loadErrors", f.loadErrors},
          {"showRequests", f.showRequests},
          {"notReady", f.notReady},
          {"displayErrors", f.displayErrors},
          {"shown", f.shown},
          {"revenue", f.revenue}};
}

// What the simulated ad network went through (null under another network).
nlohmann::ordered_json AdsRecord(engine::World& world) {
  const auto* network =
      dynamic_cast<const engine::SimulatedAdNetwork*>(&engine::Services::Of(world).AdNetwork());
  // The cast gives null for any other network type; the nullptr becomes a JSON null, so the report
  // has its "ads" key either way.
  if (!network) return nullptr;
  const auto& settings = network->GetSettings();
  const auto& stats = network->GetStats();
  return {{"network", "simulated"},
          {"mode", engine::SimulatedAdNetwork::ModeName(settings.mode)},
          {"fillRate", settings.fillRate},
          {"videoSeconds", settings.videoSeconds},
          {"interstitial", FormatRecord(stats.interstitial)},
          {"rewarded", FormatRecord(stats.rewarded)},
          {"banner", FormatRecord(stats.banner)},
          {"closedEarly", stats.closedEarly},
          {"rewards", stats.rewards},
          {"lateRewards", stats.lateRewards},
          {"revenue", stats.interstitial.revenue + stats.rewarded.revenue + stats.banner.revenue}};
}

}  // namespace

namespace {

// Per kind of timed offer: how often it was offered, taken, declined and withdrawn unused, the
// game seconds its power-ups ran and the money collected meanwhile.
nlohmann::ordered_json OffersRecord() {
  using game::OfferLedger;
  nlohmann::ordered_json offers = nlohmann::ordered_json::object();
  const OfferLedger* ledger = OfferLedger::Find();
  for (int k = 0; k < OfferLedger::kKinds; ++k) {
    const auto kind = static_cast<OfferLedger::Kind>(k);
    // Without a ledger each kind still gets its record, filled from default counts, so the set of
    // keys does not depend on whether an offer was ever made.
    const OfferLedger::Counts c = ledger ? ledger->Of(kind) : OfferLedger::Counts{};
    // The seconds are rounded to one decimal: 12.34 becomes 123.4, rounds to 123 and is written as
    // 12.3.
    offers[OfferLedger::KindName(kind)] = {
        {"offered", c.offered},
        {"taken", c.taken},
        {"declined", c.declined},
        {"withdrawn", c.withdrawn},
        {"powerUpSeconds", std::round(c.powerUpSeconds * 10) / 10},
        {"moneyDuringPowerUps", c.moneyDuringPowerUps}};
  }
  return offers;
}

}  // namespace

// The scene name and the ad record come from `world`, while the floor objects and managers come
// from lookups that take no world, so `world` has to be the one those lookups see. The lists are
// held as raw pointers and read at once, with no frame run in between.
nlohmann::ordered_json RunReport::Collect(engine::World& world, const Run& run) {
  // Locked objects (behind a pad) are listed too, with "open": false.
  const auto rollers = engine::FindObjectsOfType<game::RollerController>(true);
  const auto machines = engine::FindObjectsOfType<game::SewingMachine>(true);
  const auto models = engine::FindObjectsOfType<game::Model>(true);
  const auto boxes = engine::FindObjectsOfType<game::ClothBox>(true);

  const game::Player* player = game::Player::Instance();
  // Each step tolerates a null before it. Without an avatar both `carried` and `stack` are null,
  // so no roller is reported as carried and the stack counts as 0.
  const game::PlayerRopeController* ropeCarrier = player ? player->PlayerRopeController() : nullptr;
  const game::PlayerStackController* stack = player ? player->PlayerStackController() : nullptr;
  const game::RollerController* carried = ropeCarrier ? ropeCarrier->CarriedRoller() : nullptr;

  json report;
  report["format"] = kFormat;
  report["writtenAt"] = UtcNow();
  report["run"] = {{"frames", run.frames},
                   {"gameTime", run.gameTime},
                   {"physicsSteps", run.physicsSteps},
                   {"seed", run.seed},
                   {"speed", run.speed},
                   {"debug", run.debug},
                   {"scene", world.Scenes().ActiveScene().Name()}};

  // Keys are added only for a manager that exists. Starting from an object makes the record {}
  // rather than null when neither does.
  json level = json::object();
  if (auto* levels = game::LevelManager::Instance()) level["id"] = levels->CurrentLevelID();
  if (auto* save = game::SaveManager::Instance()) {
    level["levelCounter"] = save->state.levelCounter;
    level["money"] = save->state.currentCurrencyAmount;
  }
  report["level"] = level;

  json rollerList = json::array();
  for (const game::RollerController* roller : rollers) {
    const game::SewingMachine* machine = MachineHolding(*roller, machines);
    std::string rope = "atRoller";
    // Carried wins over plugged if both would match. The "machine" field below is filled whatever
    // the choice here, so it names the machine whenever an active rope place refers to the roller.
    if (roller == carried)
      rope = "carried";
    else if (machine)
      rope = "plugged";
    rollerList.push_back({{"object", ObjectNameOf(roller)},
                          {"open", roller->gameObject().ActiveInHierarchy()},
                          {"position", FloorPosition(*roller)},
                          {"color", EnumText(roller->ropeColorType)},
                          {"clip", roller->Clip()},
                          {"empty", roller->Clip() <= 0.0f},
                          {"refillValue", roller->RefillValue()},
                          {"canTakeRope", roller->CanTakeRope()},
                          {"rope", rope},
                          {"machine", ObjectNameOf(machine)}});
  }
  report["rollers"] = rollerList;

  int sewn = 0;
  int ropesPlugged = 0;
  json machineList = json::array();
  for (const game::SewingMachine* machine : machines) {
    sewn += machine->SewnCount();
    ropesPlugged += machine->ConnectedRopeCount();
    // Starting from an array gives [] rather than null for a machine without active ropes. An
    // active place whose roller reference is empty adds a null entry, so the list keeps one entry
    // per active rope.
    json ropes = json::array();
    for (const game::SewingMachine::Rope& rope : machine->ropeList)
      if (rope.isActive) ropes.push_back(ObjectNameOf(rope.rollerController.Get()));
    machineList.push_back({{"object", ObjectNameOf(machine)},
                           {"open", machine->gameObject().ActiveInHierarchy()},
                           {"position", FloorPosition(*machine)},
                           {"garment", EnumText(machine->poolType)},
                           {"sewn", machine->SewnCount()},
                           {"state", MachineState(*machine)},
                           {"connectedRopes", machine->ConnectedRopeCount()},
                           {"rollers", ropes},
                           {"inBox", machine->ClothCountInClothBox()},
                           {"speedLevel", machine->SpeedLevel()},
                           {"ropeLevel", machine->RopeLevel()}});
  }
  report["machines"] = machineList;

  int inBoxes = 0;
  json boxList = json::array();
  for (const game::ClothBox* box : boxes) {
    json owner = nullptr;
    // This is the kind of a box that no machine or model claims; such a box also keeps a null
    // owner.
    std::string kind = dynamic_cast<const game::BossClothBox*>(box) ? "boss" : "other";
    // Ownership is read from the other side, by asking each machine and then each model for its
    // box. The loops do not stop at a match, so a later match replaces an earlier one and a model
    // wins over a machine. The comma puts both assignments under the one condition.
    for (const game::SewingMachine* machine : machines)
      if (machine->GetClothBox() == box) owner = ObjectNameOf(machine), kind = "machine";
    for (const game::Model* model : models)
      if (model->GetClothBox() == box) owner = ObjectNameOf(model), kind = "model";
    inBoxes += box->ClothCount();
    boxList.push_back({{"object", box->gameObject().Name()},
                       {"owner", owner},
                       {"kind", kind},
                       {"open", box->gameObject().ActiveInHierarchy()},
                       {"position", FloorPosition(*box)},
                       {"count", box->ClothCount()},
                       {"full", box->IsFull()}});
  }
  report["boxes"] = boxList;

  // Stays null without an avatar, so a reader can tell a missing avatar from one standing at the
  // origin with an empty stack.
  json avatar = nullptr;
  if (player) {
    avatar = {{"position", FloorPosition(*player)},
              {"stack", stack ? stack->StackCount() : 0},
              {"carriedRoller", ObjectNameOf(carried)}};
  }
  report["avatar"] = avatar;

  int sold = 0;
  int dressed = 0;
  int moneyOnPiles = 0;
  json modelList = json::array();
  for (const game::Model* model : models) {
    sold += model->SoldCount();
    // Adds at most one garment per model. The same call fills the model's "dressed" field, so the
    // total equals the number of records where that field is true.
    if (model->CanTakeCloth()) ++dressed;
    const game::MoneyBox* money = model->moneyBox.Get();
    const game::ClothBox* box = model->GetClothBox();
    // A model may have no money box or no cloth box; each then counts as 0 in its record and adds
    // nothing to the total.
    if (money) moneyOnPiles += money->MoneyOnPile();
    modelList.push_back({{"object", ObjectNameOf(model)},
                         {"open", model->gameObject().ActiveInHierarchy()},
                         {"position", FloorPosition(*model)},
                         {"sold", model->SoldCount()},
                         {"dressed", model->CanTakeCloth()},
                         {"inBox", box ? box->ClothCount() : 0},
                         {"moneyOnPile", money ? money->MoneyOnPile() : 0},
                         {"moneyPieces", money ? money->PieceCount() : 0}});
  }
  report["models"] = modelList;

  // Every garment sewn is in a box, on the avatar's back, worn or sold, or still flying from
  // its machine into the machine's box.
  report["totals"] = {{"sewn", sewn},
                      {"inBoxes", inBoxes},
                      {"onStack", stack ? stack->StackCount() : 0},
                      {"dressed", dressed},
                      {"sold", sold},
                      {"moneyOnPiles", moneyOnPiles},
                      {"ropesPlugged", ropesPlugged}};
  report["ads"] = AdsRecord(world);
  report["offers"] = OffersRecord();
  return report;
}

// The tests go from the path itself to its folder, and the first one that fails gives the message.
// Nothing is created or changed on disk, so the answer holds only for the moment of the call.
std::string RunReport::CheckWritable(const std::filesystem::path& path) {
  if (path.empty()) return "an empty text names no report file";
  std::error_code ec;
  // is_directory follows links, so a link to a folder is refused here although CheckReplaceable
  // accepts links. The error_code form keeps a failed lookup from throwing; it then reads as "not
  // a folder".
  if (std::filesystem::is_directory(path, ec))
    return fmt::format("the report file {} is a folder", Shown(path));
  if (std::string why = CheckReplaceable(path); !why.empty()) return why;
  std::filesystem::path folder = path.parent_path();
  // A bare name such as report.json has an empty parent path, which means the working directory.
  if (folder.empty()) folder = ".";
  if (!std::filesystem::is_directory(folder, ec))
    return fmt::format("the report's folder {} does not exist", Shown(folder));
  // Adding or renaming an entry needs write and search rights on the folder; the rights of an old
  // report file do not matter.
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return fmt::format("the report's folder {} is not writable: {}", Shown(folder),
                       std::strerror(errno));
  return {};
}

// The order is: create the temporary file, write it whole, flush it, close it, look at the target
// again, rename. `failure` holds the first errno and makes the later steps, except the close, be
// skipped, so the message at the end names the first cause. Each failing return after the
// temporary file exists also unlinks it.
bool RunReport::Write(const nlohmann::ordered_json& report, const std::filesystem::path& path,
                      std::string& error) {
  // rename cannot move a file across file systems, so the temporary file is made beside its
  // target.
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  // mkstemp opens with O_EXCL: the temporary name is ours, never someone's link.
  std::string temp = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
  // mkstemp replaces the six X characters in place, so it needs a writable, null-terminated
  // buffer. For report.json the pattern is .report.json.XXXXXX; the name actually chosen is copied
  // back into `temp` for the rename and the unlinks.
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    error = fmt::format("cannot write the report in {}: {}", Shown(folder), std::strerror(errno));
    return false;
  }
  temp = name.data();
  // mkstemp makes the file private; a report is an ordinary file.
  ::fchmod(fd, 0644);
  // Two-space indent, with non-ASCII text left as it is. The replace handler substitutes invalid
  // UTF-8, for example in an object's name; the default handler would throw and so skip the close
  // and unlink below.
  const std::string text =
      report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  int failure = 0;  // the first errno that stopped the write
  // write may take only part of the text, so each turn goes on from `done`: if the first call
  // takes 4096 of 10000 bytes, the next is given the remaining 5904.
  for (std::size_t done = 0; failure == 0 && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    // A signal that arrives before any byte is written is no failure; the same part is tried
    // again.
    if (n < 0 && errno == EINTR) continue;
    // A return of 0 sets no errno and would keep the loop turning without progress, so it is
    // reported as an I/O error.
    if (n <= 0)
      failure = n < 0 ? errno : EIO;
    else
      done += static_cast<std::size_t>(n);
  }
  // The data is flushed before the rename, so the final name is not given to a file whose contents
  // have yet to reach the disk.
  if (failure == 0 && ::fsync(fd) != 0) failure = errno;
  // The close runs even after a failed write, so the descriptor is released; its own error counts
  // only when nothing failed earlier.
  if (::close(fd) != 0 && failure == 0) failure = errno;
  // rename replaces whatever entry has the name (a link included) and never follows it, so
  // what stands there is looked at again first: it may have changed during a long run.
  if (failure == 0) {
    if (std::string why = CheckReplaceable(path); !why.empty()) {
      // This refusal comes with its own text and no errno, so it leaves here rather than through
      // the common message below.
      error = why;
      ::unlink(temp.c_str());
      return false;
    }
  }
  if (failure == 0 && ::rename(temp.c_str(), path.c_str()) == 0) return true;
  // `failure` is still 0 here only when the rename itself failed, so errno is its cause. It is
  // saved before the formatting and the unlink can change it.
  if (failure == 0) failure = errno;
  error = fmt::format("cannot write the report {}: {}", Shown(path), std::strerror(failure));
  ::unlink(temp.c_str());
  return false;
}

}  // namespace app
