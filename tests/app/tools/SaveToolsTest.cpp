/*
 * Runs the save tools and the data store from the outside and checks exit code, output and error
 * text. Decode and Encode pass one input to a tool through Capture, which turns the run into a
 * ToolRun. ReadSaveVector supplies matching .b64 and .xml texts, the fixed reference for both
 * directions. Tests of stored saves either call SaveShow and SaveReset on an in-memory store, or
 * run the threadline program on a scratch folder, where its effect on disk can be seen.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "app/DataStore.h"
#include "app/tools/SaveTools.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/persistence/Helper.h"
#include "support/RunProcess.h"
#include "support/SaveVectors.h"
#include "support/ScratchDir.h"

namespace {

using testsupport::ReadSaveVector;

// Holds its own copies of both texts, so a run can sit in a table and be checked after its streams
// are gone.
struct ToolRun {
  int code;
  std::string out;
  std::string err;
};

// Takes any callable that accepts two output streams; a tool's other arguments, such as its input
// or store, come in through the lambda's captures.
template <typename Tool>
ToolRun Capture(Tool tool) {
  std::ostringstream out, err;
  const int code = tool(out, err);
  return {code, out.str(), err.str()};
}

// With "-" the tool reads standardInput; any other name used with Decode here is a path, and the
// stream is then empty.
ToolRun Decode(const std::string& input, const std::string& standardInput = {}) {
  std::istringstream in(standardInput);
  return Capture([&](auto& out, auto& err) { return app::SaveDecode(input, in, out, err); });
}

ToolRun Encode(const std::string& input, const std::string& standardInput = {}) {
  std::istringstream in(standardInput);
  return Capture([&](auto& out, auto& err) { return app::SaveEncode(input, in, out, err); });
}

TEST(SaveTools, DecodeAndEncodeAreEachOthersInverse) {
  for (const char* name : {"fresh", "rich"}) {
    const std::string stored = ReadSaveVector(std::string(name) + ".b64");
    const std::string xml = ReadSaveVector(std::string(name) + ".xml");
    // The added line end stands for one that a shell or editor leaves behind; it must not count as
    // a bad Base64 character.
    const ToolRun decoded = Decode("-", stored + "\n");
    EXPECT_EQ(decoded.code, app::kToolOk) << decoded.err;
    EXPECT_EQ(decoded.out, xml + "\n");
    // An empty input name reads standard input just as "-" does. The XML still carries the line
    // end that decode added, so this is what a pipe from decode to encode would pass on.
    const ToolRun encoded = Encode("", decoded.out);
    EXPECT_EQ(encoded.code, app::kToolOk) << encoded.err;
    EXPECT_EQ(encoded.out, stored);  // exactly the stored text, no line end added
  }
}

TEST(SaveTools, EncodeWritesWhatTheGameWouldStore) {
  // A designer's hand-written record: CRLF, another field order, a field left out.
  const std::string xml =
      "<SaveState>\r\n  <levelCounter>4</levelCounter>\r\n  <isFirstPlay>1</isFirstPlay>\r\n"
      "</SaveState>\r\n";
  // Fields that are not set here keep the defaults of SaveState, so the comparison also proves
  // that a field left out of the XML is encoded with its default.
  game::SaveState expected;
  expected.levelCounter = 4;
  expected.isFirstPlay = true;
  const ToolRun encoded = Encode("-", xml);
  ASSERT_EQ(encoded.code, app::kToolOk) << encoded.err;
  // Comparing enciphered text works only because equal records encrypt to equal text. It also
  // shows that the line ends and field order of the input leave no trace.
  EXPECT_EQ(encoded.out, *game::Helper::Encrypt(game::Helper::Serialize(expected)));
}

TEST(SaveTools, ReadsFiles) {
  // Each file below is written inside its own braces, so its stream is flushed and closed before a
  // tool opens it.
  testsupport::ScratchDir dir;
  { std::ofstream(dir / "save.b64") << ReadSaveVector("rich.b64"); }
  { std::ofstream(dir / "save.xml") << ReadSaveVector("rich.xml"); }
  EXPECT_EQ(Decode((dir / "save.b64").string()).out, ReadSaveVector("rich.xml") + "\n");
  EXPECT_EQ(Encode((dir / "save.xml").string()).out, ReadSaveVector("rich.b64"));
}

TEST(SaveTools, ErrorsNameTheInputAndTheFault) {
  testsupport::ScratchDir dir;
  const std::string missing = (dir / "nope.b64").string();
  const std::string rich = ReadSaveVector("rich.xml");
  // The tools run while this table is being built; the loop afterwards only compares the results.
  const struct {
    const char* what;
    ToolRun run;
    // Found anywhere in the error text, so the wording around it is free, but its numbers are
    // fixed. They count from 1: four letters precede the escape byte, which puts it at position 5,
    // and the opening SaveState tag is 11 characters long, so the bad element starts in column 12.
    std::string fragment;
  } cases[] = {
      {"missing file", Decode(missing), "decode: cannot open '" + missing + "': No such file"},
      {"a control byte", Decode("-", "AAAA\x1b[2J"), "the character '\\x1b' at position 5"},
      {"a huge name", Decode(std::string(300, 'n')), "decode: cannot open 'nnnnnnnnnn"},
      {"not base64", Decode("-", "hello world!"), "decode: standard input: the text is not Base64"},
      {"wrong key", Decode("-", game::SaveCipher("not the key text").Encrypt(rich).Value()),
       "wrong save key"},
      {"unreadable record",
       Decode(
           "-",
           game::Helper::Encrypt("<SaveState><levelCounter>x</levelCounter></SaveState>").Value()),
       "deciphers, but the game cannot read the record: line 1, column 12: <levelCounter> holds "
       "'x'"},
      {"bad XML", Encode("-", rich.substr(0, 300)), "encode: standard input: line "},
      {"True", Encode("-", testsupport::Replace(rich, "<isHapticOn>true", "<isHapticOn>True")),
       "<isHapticOn> holds 'True', which is not a boolean"},
      {"missing xml", Encode(missing), "encode: cannot open"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.run.code, app::kToolFailed) << c.what;
    EXPECT_NE(c.run.err.find(c.fragment), std::string::npos) << c.what << ": " << c.run.err;
  }
}

TEST(SaveTools, InputsBeyondTheSizeOfAnySaveAreRefused) {
  // An endless stream: zeros for ever, as /dev/zero gives.
  class Zeros : public std::streambuf {
   protected:
    int_type underflow() override {
      // Offers the same 4096 zero bytes again whenever the reader has used them up.
      setg(_buffer, _buffer, _buffer + sizeof _buffer);
      // This is the next character, a zero byte. End of file would be a negative value, so the
      // stream never reports an end.
      return 0;
    }

   private:
    char _buffer[4096] = {};
  } zeros;
  std::istream endless(&zeros);
  // Calls Capture directly because Decode can only supply a string stream, which ends.
  const ToolRun fromStream =
      Capture([&](auto& out, auto& err) { return app::SaveDecode("-", endless, out, err); });
  EXPECT_EQ(fromStream.code, app::kToolFailed);
  EXPECT_NE(fromStream.err.find("decode: standard input holds more than 16 MiB"), std::string::npos)
      << fromStream.err;
  // A device reports no useful size beforehand, so the limit has to hold while the file is being
  // read.
  for (const ToolRun& run : {Decode("/dev/zero"), Encode("/dev/zero")}) {
    EXPECT_EQ(run.code, app::kToolFailed);
    EXPECT_NE(run.err.find("'/dev/zero' holds more than 16 MiB"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
  }
}

TEST(SaveTools, ALongFileNameIsCutInTheMessage) {
  // The folder /nowhere is looked up before the long last part, so the reason is a missing file
  // and not a name that is too long.
  const ToolRun run = Decode("/nowhere/" + std::string(300, 'n'));
  EXPECT_EQ(run.code, app::kToolFailed);
  EXPECT_NE(run.err.find("...': No such file"), std::string::npos) << run.err;
  // The name alone has over 300 characters, so a message below 250 cannot contain all of it.
  EXPECT_LT(run.err.size(), 250u) << run.err;
}

// `save show` only looks: it creates no folder, no store and no side file of the store.
TEST(SaveTools, ShowCreatesNothing) {
  testsupport::ScratchDir dir;
  // Two levels are missing, and the check below looks at the upper one, so creating either would
  // be noticed.
  const auto missing = dir / "not" / "there";
  const auto absent = testsupport::RunThreadline("save show --data-dir '" + missing.string() + "'");
  EXPECT_EQ(absent.exitCode, app::kToolFailed);
  EXPECT_NE(absent.output.find("no save is stored in"), std::string::npos) << absent.output;
  EXPECT_FALSE(std::filesystem::exists(dir / "not"));

  {
    // The store lives only in this block, so it is released before the folder is listed and before
    // another process opens it.
    auto store = app::OpenDataStore(dir.Path());
    ASSERT_TRUE(store.Ok()) << store.ErrorMessage();
    ASSERT_TRUE((*store)->Set("save", ReadSaveVector("rich.b64")).Ok());
  }
  // A set, because directory_iterator gives the entries in no fixed order.
  std::set<std::string> before;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
    before.insert(e.path().filename().string());
  const auto modified = std::filesystem::last_write_time(app::DataStoreFile(dir.Path()));
  const auto shown =
      testsupport::RunThreadline("save show --data-dir '" + dir.Path().string() + "'");
  EXPECT_EQ(shown.exitCode, app::kToolOk) << shown.output;
  EXPECT_NE(shown.output.find("<levelCounter>7</levelCounter>"), std::string::npos);
  std::set<std::string> after;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
    after.insert(e.path().filename().string());
  EXPECT_EQ(after, before);
  EXPECT_EQ(std::filesystem::last_write_time(app::DataStoreFile(dir.Path())), modified);
}

TEST(SaveTools, ShowAndResetWorkOnTheStore) {
  engine::MemoryKeyValueStore store;
  ToolRun shown = Capture([&](auto& out, auto& err) { return app::SaveShow(store, out, err); });
  EXPECT_EQ(shown.code, app::kToolFailed);
  EXPECT_NE(shown.err.find("no save is stored in in-memory store"), std::string::npos) << shown.err;

  ASSERT_TRUE(store.Set("save", ReadSaveVector("rich.b64")).Ok());
  shown = Capture([&](auto& out, auto& err) { return app::SaveShow(store, out, err); });
  EXPECT_EQ(shown.code, app::kToolOk) << shown.err;
  EXPECT_EQ(shown.out, ReadSaveVector("rich.xml") + "\n");

  // Without the confirmation flag the tool must refuse with a code different from failure, name
  // the option to add, and leave the record in place.
  ToolRun reset =
      Capture([&](auto& out, auto& err) { return app::SaveReset(store, false, out, err); });
  EXPECT_EQ(reset.code, app::kToolRefused);
  EXPECT_NE(reset.err.find("--yes"), std::string::npos);
  EXPECT_TRUE(*store.Has("save"));

  reset = Capture([&](auto& out, auto& err) { return app::SaveReset(store, true, out, err); });
  EXPECT_EQ(reset.code, app::kToolOk) << reset.err;
  EXPECT_FALSE(*store.Has("save"));
  EXPECT_GE(store.FlushCount(), 1u);

  // A damaged record gives the same exit code as an absent one, so only the error text tells them
  // apart.
  ASSERT_TRUE(store.Set("save", "garbage").Ok());
  shown = Capture([&](auto& out, auto& err) { return app::SaveShow(store, out, err); });
  EXPECT_EQ(shown.code, app::kToolFailed);
  EXPECT_NE(shown.err.find("cannot be deciphered"), std::string::npos) << shown.err;
}

TEST(DataStore, OpensTheStoreInAFolderItCreates) {
  testsupport::ScratchDir dir;
  const auto dataDir = dir / "deeper" / "threadline";
  {
    auto store = app::OpenDataStore(dataDir);
    ASSERT_TRUE(store.Ok()) << store.ErrorMessage();
    ASSERT_TRUE((*store)->Set("save", "x").Ok());
  }
  EXPECT_TRUE(std::filesystem::exists(app::DataStoreFile(dataDir)));
  { std::ofstream(dir / "a-file") << "x"; }
  // A regular file stands where a parent folder is needed, so creation fails whatever rights the
  // user has.
  auto refused = app::OpenDataStore(dir / "a-file" / "threadline");
  ASSERT_FALSE(refused.Ok());
  EXPECT_NE(refused.ErrorMessage().find("cannot create the data folder"), std::string::npos);
}

TEST(DataStore, DefaultFolderFollowsXdgDataHome) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  // Copied at once, since setenv may invalidate the text that getenv points to. Later the pointer
  // serves only to tell an unset variable from an empty one.
  const std::string previous = saved ? saved : "";
  setenv("XDG_DATA_HOME", "/srv/data", 1);
  EXPECT_EQ(app::DefaultDataDir(), std::filesystem::path("/srv/data/threadline"));
  // A relative path is ignored and the default under .local/share is used instead.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(app::DefaultDataDir().filename(), "threadline");
  EXPECT_NE(app::DefaultDataDir().string().find(".local/share"), std::string::npos);
  // The checks above are EXPECT, which continue after a failure, so the variable is restored for
  // later tests even then.
  if (saved)
    setenv("XDG_DATA_HOME", previous.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
