/*
 * Shows, decodes, encodes and removes the game's saved record from the command line. Show and
 * reset work on the key-value store under the save manager's key; decode and encode take their
 * text from a file or standard input through ReadInput. Deciphered text from show and decode ends
 * in PrintXml, which also checks that the game can read it. Each step that fails writes its reason
 * on `err` and ends the command with a failure code.
 */
#include "app/tools/SaveTools.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "engine/core/BoundedRead.h"
#include "game/core/QuotedText.h"
#include "game/persistence/Helper.h"
#include "game/persistence/SaveManager.h"

namespace app {

namespace {

// How a named input shows in messages.
std::string Shown(const std::string& input) {
  return game::QuotedText(input, 120);
}

// The whole stream, or nothing (with the reason on `err`) when it cannot be read or passes
// the bound of outside input (a stored save is a few kilobytes; /dev/zero never ends).
std::optional<std::string> ReadAll(const char* tool, std::istream& in, const std::string& name,
                                   std::ostream& err) {
  engine::BoundedRead read = engine::ReadBounded(in);
  // The text is a member of `read`, so without the move the return would copy it.
  if (read.text) return std::move(read.text);
  err << tool << ": " << name << " " << read.error;
  if (read.tooLarge) err << "; a stored save is far smaller, so this is not one";
  err << "\n";
  return std::nullopt;
}

// The whole input, or nothing (with the reason on `err`).
std::optional<std::string> ReadInput(const char* tool, const std::string& input,
                                     std::istream& standardInput, std::ostream& err,
                                     std::string& name) {
  // `name` is set before reading on both paths, because ReadAll puts it in its messages and the
  // callers use it again in theirs.
  if (input.empty() || input == "-") {
    name = "standard input";
    return ReadAll(tool, standardInput, name, err);
  }
  name = Shown(input);
  // Binary mode keeps the bytes as they are in the file, with no line-end translation.
  std::ifstream file(input, std::ios::binary);
  if (!file) {
    err << tool << ": cannot open " << name << ": " << std::strerror(errno) << "\n";
    return std::nullopt;
  }
  return ReadAll(tool, file, name, err);
}

// Prints the XML and tells whether the game can read it.
int PrintXml(const char* tool, const std::string& where, const std::string& xml, std::ostream& out,
             std::ostream& err) {
  // Printed before the check, so a record the game rejects can still be looked at; the exit code
  // then tells of the failure.
  out << xml << "\n";
  auto record = game::Helper::Deserialize(xml);
  if (!record) {
    err << tool << ": " << where
        << " deciphers, but the game cannot read the record: " << record.ErrorMessage() << "\n";
    return kToolFailed;
  }
  return kToolOk;
}

}  // namespace

int SaveShow(engine::KeyValueStore& store, std::ostream& out, std::ostream& err) {
  auto stored = store.Get(game::SaveManager::kSaveKey);
  if (!stored) {
    err << "show: " << stored.ErrorMessage() << "\n";
    return kToolFailed;
  }
  // Two separate cases: the outer result fails when the store gives an error, the inner optional
  // is empty when nothing is stored. Only past both checks may `**stored` be read.
  if (!stored->has_value()) {
    err << "show: no save is stored in " << store.Describe() << "\n";
    return kToolFailed;
  }
  auto xml = game::Helper::Decrypt(**stored);
  if (!xml) {
    err << "show: the save stored in " << store.Describe()
        << " cannot be deciphered: " << xml.ErrorMessage() << "\n";
    return kToolFailed;
  }
  return PrintXml("show", "the save stored in " + store.Describe(), *xml, out, err);
}

int SaveDecode(const std::string& input, std::istream& standardInput, std::ostream& out,
               std::ostream& err) {
  std::string name;
  auto text = ReadInput("decode", input, standardInput, err, name);
  if (!text) return kToolFailed;
  auto xml = game::Helper::Decrypt(*text);
  if (!xml) {
    err << "decode: " << name << ": " << xml.ErrorMessage() << "\n";
    return kToolFailed;
  }
  return PrintXml("decode", name, *xml, out, err);
}

int SaveEncode(const std::string& input, std::istream& standardInput, std::ostream& out,
               std::ostream& err) {
  std::string name;
  auto text = ReadInput("encode", input, standardInput, err, name);
  if (!text) return kToolFailed;
  // Parsed and serialized again rather than enciphered as given, so input that cannot be read as a
  // record stops here, before anything reaches `out`.
  auto record = game::Helper::Deserialize(*text);
  if (!record) {
    err << "encode: " << name << ": " << record.ErrorMessage() << "\n";
    return kToolFailed;
  }
  auto stored = game::Helper::Encrypt(game::Helper::Serialize(*record));
  if (!stored) {
    err << "encode: " << stored.ErrorMessage() << "\n";
    return kToolFailed;
  }
  // Exactly the stored text: no line end is added, so the output can be stored as it is.
  out << *stored;
  return kToolOk;
}

int SaveReset(engine::KeyValueStore& store, bool yes, std::ostream& out, std::ostream& err) {
  // Checked before the store is changed, so an unconfirmed call only prints the warning.
  if (!yes) {
    err << "reset: this removes the saved progress in " << store.Describe()
        << " for good; run it again with --yes to go ahead\n";
    return kToolRefused;
  }
  // Asked before the delete, since afterwards nothing would tell whether a save had been there.
  // Delete runs even when the answer is no; if the question itself fails, its error becomes the
  // status and nothing is deleted.
  auto had = store.Has(game::SaveManager::kSaveKey);
  engine::Status status =
      had ? store.Delete(game::SaveManager::kSaveKey) : engine::Status(std::move(had).TakeError());
  // Flushed only after a delete that worked, so the first error is the one reported, and success
  // is announced only once the flush has gone through too.
  if (status) status = store.Flush();
  if (!status) {
    err << "reset: " << status.ErrorMessage() << "\n";
    return kToolFailed;
  }
  // `had` holds a value here: a failed Has made the status fail and returned above.
  if (*had)
    out << "removed the saved progress from " << store.Describe() << "\n";
  else
    out << "no saved progress was stored in " << store.Describe() << "; nothing to remove\n";
  return kToolOk;
}

}  // namespace app
