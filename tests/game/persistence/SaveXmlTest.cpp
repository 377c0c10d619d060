// The XML form: what the writer emits beyond the vectors, and what the reader accepts
// and refuses, as the reference reader does.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "game/persistence/SaveXml.h"
#include "support/SaveVectors.h"

namespace {

using game::SaveState;
using game::SaveXml;
using testsupport::ReadSaveVector;
using testsupport::Replace;
using testsupport::RichRecord;

// Starts from an empty string, so the returned text is one whole document that the tests can
// compare byte for byte or feed straight back to ReadOk.
std::string Write(const SaveState& state) {
  std::string xml;
  SaveXml::Write(state, xml);
  return xml;
}

// A refused text fails the test through the EXPECT, but the test goes on with a default record in
// place of a missing one. Where the expected record is itself a default SaveState, the comparison
// would match after a refusal too, and this EXPECT is then what reports it.
SaveState ReadOk(const std::string& xml) {
  auto record = SaveXml::Read(xml);
  EXPECT_TRUE(record.Ok()) << record.ErrorMessage();
  return record.Ok() ? *record : SaveState{};
}

// AppendDouble adds to the string it is given, so it gets an empty one and the result is the
// number's text alone.
std::string DoubleText(double value) {
  std::string out;
  SaveXml::AppendDouble(out, value);
  return out;
}

// The choice between plain and exponent form does not depend on size alone. 1e15 has one
// significant digit and becomes 1E+15, while the larger 12345678901234567 needs 17 digits and
// stays plain. That literal is odd, and doubles of this size are 2 apart, so the value held and
// written ends in 568. Exponents carry a sign and at least two digits, as in 1E-05.
TEST(SaveXml, DoublesInShortestRoundTripForm) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.1 + 0.2, "0.30000000000000004"},
      {static_cast<double>(0.1f), "0.10000000149011612"},
      {1e-05, "1E-05"},
      {0.0001, "0.0001"},
      {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
      {std::numeric_limits<double>::denorm_min(), "5E-324"},
      {1, "1"},
      {-0.5, "-0.5"},
      {0, "0"},
      {-0.0, "-0"},
      {123.456, "123.456"},
      {100000000000000, "100000000000000"},
      {1e15, "1E+15"},
      {1.5e16, "1.5E+16"},
      {12345678901234567.0, "12345678901234568"},
      {123456789012345678.0, "1.2345678901234568E+17"},
      {-2.5e-10, "-2.5E-10"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
      {std::nan(""), "NaN"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DoubleText(c.value), c.text);
    // What is written reads back to the very same value.
    SaveState s;
    // splineCLip serves as the carrier for the double, so the value passes through the whole
    // writer and reader and not just through AppendDouble.
    s.inLevelSaves.objectTypeSplineFillEntry = {{game::Enums::ObjectName::Roller1, c.value, 0}};
    const double back = ReadOk(Write(s)).inLevelSaves.objectTypeSplineFillEntry.at(0).splineCLip;
    // NaN compares unequal to itself, so EXPECT_EQ would fail even after a correct round trip.
    if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(back));
    } else {
      EXPECT_EQ(back, c.value) << c.text;
      // 0.0 == -0.0 holds, so the comparison above would pass if "-0" came back as plain zero. The
      // sign bit tells the two apart.
      EXPECT_EQ(std::signbit(back), std::signbit(c.value)) << c.text;
    }
  }
}

TEST(SaveXml, EveryFieldRoundTrips) {
  using namespace game;
  // Starting from the rich record keeps its ordinary values in the round trip, and the lines below
  // add the extremes on top.
  SaveState s = RichRecord();
  // Values at the edges of each type, and every name of every enumeration.
  s.lastLevelID = std::numeric_limits<int>::max();
  // The smallest int has no positive counterpart, so a reader that parsed the digits first and
  // negated afterwards would overflow here.
  s.previousLevelID = std::numeric_limits<int>::min();
  s.currentCurrencyAmount = -42;
  s.isBossVisitedPlayer = s.isModelOffered = s.isBrandOffered = true;
  s.levelOrder.push_back({4, ""});
  // An XML parser turns a raw carriage return into a newline, so \r survives only if the writer
  // emits it as a character reference. The last two bytes are one UTF-8 character and must come
  // back unchanged.
  s.levelOrder.push_back({5, "tab\there, new\nline, cr\r, quote \" ' and \xC3\xBC"});
  // Each upgrade type is paired with each object name, so a name that is missing or spelled
  // differently in the writer's or the reader's use of the tables shows up as a lost entry or a
  // refusal.
  for (const auto& e : EnumTraits<UpgradeType>::entries)
    for (const auto& o : EnumTraits<Enums::ObjectName>::entries)
      s.inLevelSaves.upgradeTypeUpgradeLevelEntries.push_back({e.value, o.value, 1});
  for (const auto& u : EnumTraits<Enums::UnlockType>::entries)
    s.inLevelSaves.unlockTypeUnlockStatueEntry.push_back(
        {u.value, Enums::ObjectName::Worker, 0, 7});
  // One entry holds all the colours in table order, which also checks that a nested list keeps its
  // order. The entries added after it have empty colour lists and cover the other end.
  ClothTypeEntry everyColour{Enums::ObjectName::SewingMachine18, Pools::Types::Customer, {}};
  for (const auto& c : EnumTraits<Pools::RopeColorType>::entries)
    everyColour.colorTypeList.push_back(c.value);
  s.inLevelSaves.clothTypeEntry.push_back(everyColour);
  for (const auto& p : EnumTraits<Pools::Types>::entries)
    s.inLevelSaves.clothTypeEntry.push_back({Enums::ObjectName::Model10, p.value, {}});
  // The literal has more digits than a double can hold. What has to come back is the nearest
  // double, not these digits.
  s.inLevelSaves.objectTypeSplineFillEntry.push_back(
      {Enums::ObjectName::Roller20, 0.123456789012345678, 1});

  const std::string xml = Write(s);
  EXPECT_EQ(ReadOk(xml), s);
  // Writing the reread record must give the same bytes, so saving and loading again does not make
  // the text drift.
  EXPECT_EQ(Write(ReadOk(xml)), xml);
}

TEST(SaveXml, WritesTextEscapedAndEmptyStringsSelfClosed) {
  SaveState s;
  s.levelOrder = {{1, ""}, {2, "a&b<c>d"}};
  const std::string xml = Write(s);
  EXPECT_NE(xml.find("<LevelName />"), std::string::npos);
  EXPECT_NE(xml.find("<LevelName>a&amp;b&lt;c&gt;d</LevelName>"), std::string::npos);
  // A raw \r anywhere would mean that the writer uses platform line ends; its lines are separated
  // by \n alone.
  EXPECT_EQ(xml.find('\r'), std::string::npos);
  EXPECT_EQ(xml.back(), '>');  // no newline after the root
}

// The vector's text with one element left out: every one-line element and every
// element block (from its opening line to the closing line at the same indentation).
std::vector<std::string> EveryElementLeftOut(const std::string& xml) {
  std::vector<std::string> lines;
  std::istringstream in(xml);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Both ends of the range are left out, so join(i, i) drops a single line. The separator goes
  // before each line but the first, so the result has no newline at its end.
  auto join = [&](std::size_t from, std::size_t to) {  // without lines [from, to]
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i >= from && i <= to) continue;
      if (!out.empty()) out += '\n';
      out += lines[i];
    }
    return out;
  };
  std::vector<std::string> variants;
  for (std::size_t i = 2; i + 1 < lines.size(); ++i) {  // not the declaration or the root
    const std::string& line = lines[i];
    const std::size_t indent = line.find('<');
    if (indent == std::string::npos || line.compare(indent, 2, "</") == 0) continue;
    // A line with its own closing tag, or a self-closed one, is a whole element, so dropping that
    // line leaves the XML well formed.
    if (line.find("</") != std::string::npos || line.ends_with("/>")) {
      variants.push_back(join(i, i));
      continue;
    }
    // For "  <inLevelSaves>" the '<' is at 2 and the '>' at 15, so the name is 15 - 2 - 1 = 12
    // characters long and the closing line looked for starts with "  </inLevelSaves".
    const std::string close =
        std::string(indent, ' ') + "</" + line.substr(indent + 1, line.find('>') - indent - 1);
    // The first match closes this block, because a nested element of the same name is indented
    // deeper and cannot match the prefix. The outer loop then goes on inside the block, so its
    // children get variants of their own.
    for (std::size_t j = i + 1; j < lines.size(); ++j)
      if (lines[j].starts_with(close)) {
        variants.push_back(join(i, j));
        break;
      }
  }
  return variants;
}

// This checks a property of the writer: whatever record the reader lets through, however
// incomplete, must be written as text that reads back equal. Which variants are accepted is not
// judged here.
TEST(SaveXml, EveryAcceptedRecordIsWrittenSoThatItReadsBack) {
  for (const char* vector : {"rich.xml", "fresh.xml"}) {
    const auto variants = EveryElementLeftOut(ReadSaveVector(vector));
    // Guards against a vector whose layout no longer suits the line-based splitting, which would
    // leave the loop with little or nothing to check.
    ASSERT_GT(variants.size(), 20u) << vector;
    for (const std::string& xml : variants) {
      auto first = SaveXml::Read(xml);
      if (!first.Ok()) continue;  // refused as the reference reader refuses it
      const std::string written = Write(*first);
      auto again = SaveXml::Read(written);
      ASSERT_TRUE(again.Ok()) << again.ErrorMessage() << "\nwritten from:\n" << xml;
      EXPECT_EQ(*again, *first) << xml;
      EXPECT_EQ(Write(*again), written);
    }
  }
}

// An entry that lacks its kind does not make the document unreadable. The entry is dropped, the
// rest is read as usual, and the log names both the entry and the absent element.
TEST(SaveXml, AnEntryWithoutItsKindIsLeftOutWithALogLine) {
  const std::string rich = ReadSaveVector("rich.xml");
  const struct {
    std::string_view element;
    std::string_view log;
  } cases[] = {
      {"<upgradeType>PlayerCapacity</upgradeType>",
       "Save record: a <UpgradeTypeUpgradeLevelEntry> without <upgradeType> has no key and is "
       "left out"},
      {"<clothType>Tshirt</clothType>",
       "Save record: a <ClothTypeEntry> without <clothType> has no key and is left out"},
  };
  for (const auto& c : cases) {
    // Must exist before the read whose message it is to catch, and is made anew for each case so
    // that one case's line cannot satisfy the other.
    engine::LogCapture log;
    const SaveState read = ReadOk(Replace(rich, c.element, ""));
    EXPECT_TRUE(log.Contains(std::string(c.log))) << c.element;
    SaveState expected = RichRecord();
    if (c.element.starts_with("<upgradeType>"))
      expected.inLevelSaves.upgradeTypeUpgradeLevelEntries.erase(
          expected.inLevelSaves.upgradeTypeUpgradeLevelEntries.begin());
    else
      expected.inLevelSaves.clothTypeEntry.clear();
    EXPECT_EQ(read, expected) << c.element;
  }
}

// A nameless value in an entry's own fields drops the whole entry, while a nameless colour is
// dropped from its list and the entry stays. That is why the result equals the untouched rich
// record.
TEST(SaveXml, ValuesWithoutANameAreNeverWritten) {
  using namespace game;
  SaveState s = RichRecord();
  auto& in = s.inLevelSaves;
  in.upgradeTypeUpgradeLevelEntries.push_back({UpgradeType{}, Enums::ObjectName::Player, 4});
  in.unlockTypeUnlockStatueEntry.push_back(
      {Enums::UnlockType::Model, static_cast<Enums::ObjectName>(49), 1, 0});
  in.objectTypeRopeStatueEntry.push_back(
      {Enums::ObjectName::Roller2, static_cast<Enums::ObjectName>(99), 1});
  in.clothTypeEntry.push_back({Enums::ObjectName::SewingMachine2, Pools::Types{}, {}});
  // Goes into an entry that the rich record already has, so losing more than this one colour would
  // show in the comparison.
  in.clothTypeEntry[0].colorTypeList.push_back(static_cast<Pools::RopeColorType>(40));
  // Here the nameless entry is the list's sole item, which tests the case where filtering leaves
  // nothing to write.
  SaveState only;
  only.inLevelSaves.clothTypeEntry = {{Enums::ObjectName::Model1, Pools::Types{}, {}}};

  engine::LogCapture log;
  EXPECT_EQ(ReadOk(Write(s)), RichRecord());
  EXPECT_EQ(Write(s), Write(RichRecord()));
  EXPECT_EQ(Write(only), Write(SaveState{}));  // an emptied list is written as an empty one
  EXPECT_TRUE(log.ContainsFragment("hold a value without a name and are not written"));
}

TEST(SaveXml, ReadsOtherHostsSpellings) {
  const std::string rich = ReadSaveVector("rich.xml");
  const std::string swapped = Replace(
      rich,
      R"(xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance")",
      R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema")");
  // If the attribute text were not found, Replace would return the input and the next check would
  // pass without testing the swapped order.
  ASSERT_NE(swapped, rich);
  EXPECT_EQ(ReadOk(swapped), RichRecord());
  EXPECT_EQ(ReadOk(Replace(rich, "\n", "\r\n")), RichRecord());
  EXPECT_EQ(ReadOk(Replace(rich, R"(encoding="utf-16")", R"(encoding="utf-8")")), RichRecord());
  EXPECT_EQ(ReadOk("\xEF\xBB\xBF" + rich), RichRecord());  // a byte-order mark
  // The same text as character references or a CDATA section.
  EXPECT_EQ(ReadOk(Replace(rich, "Level 3 &amp; &lt;Special&gt;", "Level 3 &#x26; &#60;Special>")),
            RichRecord());
  // Inside CDATA the & and < are plain characters, so they stand unescaped and must give the same
  // name as the escaped form.
  EXPECT_EQ(
      ReadOk(Replace(rich, "Level 3 &amp; &lt;Special&gt;", "<![CDATA[Level 3 & <Special>]]>")),
      RichRecord());
  // Without the declaration and with the text written on one line.
  EXPECT_EQ(
      ReadOk(Replace(Replace(rich, "<?xml version=\"1.0\" encoding=\"utf-16\"?>", ""), "\n", "")),
      RichRecord());
}

TEST(SaveXml, SkipsUnknownElementsAndKeepsDefaultsForMissingOnes) {
  std::string xml = ReadSaveVector("rich.xml");
  // Besides the unknown flag and list, this adds a second lastLevelID of 99; the first one, 3, has
  // to win.
  xml = Replace(xml, "  <lastLevelID>3</lastLevelID>",
                "  <futureFlag>true</futureFlag><futureList><int>9</int></futureList>\n"
                "  <lastLevelID>3</lastLevelID><lastLevelID>99</lastLevelID>");
  // A foreign element and a comment between a list's items are passed over without ending the list
  // or adding an item.
  xml = Replace(xml, "<int>3</int>", "<int>3</int><long>5</long><!-- note -->");
  xml = Replace(xml, "<upgradeLevel>3</upgradeLevel>",
                "<upgradeLevel>3</upgradeLevel><extra><a/></extra>");
  xml = Replace(xml, "<RopeColorType>Blue</RopeColorType>",
                "<RopeColorType>Blue</RopeColorType><Colour>Nope</Colour>");
  EXPECT_EQ(ReadOk(xml), RichRecord());

  // Missing elements: the new-record value.
  xml = ReadSaveVector("rich.xml");
  const auto from = xml.find("  <inLevelSaves>");
  // The added size covers the closing tag and its newline, so together with the indentation taken
  // in by from, whole lines are removed.
  const auto to = xml.find("</inLevelSaves>") + std::string_view("</inLevelSaves>\n").size();
  xml.erase(from, to - from);
  xml = Replace(xml, "  <isHapticOn>true</isHapticOn>\n", "");
  xml = Replace(xml, "<LevelName>Level2</LevelName>", "");
  SaveState expected = RichRecord();
  expected.inLevelSaves = {};
  // The rich record has true here, so false shows that the value comes from a new record's
  // defaults.
  expected.isHapticOn = false;
  expected.levelOrder[1].LevelName = "";
  EXPECT_EQ(ReadOk(xml), expected);
  EXPECT_EQ(ReadOk("<SaveState/>"), SaveState{});
}

TEST(SaveXml, ReadsFieldsInAnyOrder) {
  const std::string xml =
      "<SaveState><shopEventOfferIndex>4</shopEventOfferIndex>"
      "<inLevelSaves><bossMissions><BossMission><targetValue>3</targetValue><id>8</id>"
      "</BossMission></bossMissions><stageCounter>1</stageCounter></inLevelSaves>"
      "<isFirstPlay>1</isFirstPlay></SaveState>";
  SaveState expected;
  expected.shopEventOfferIndex = 4;
  // The document gives id 8 and targetValue 3, in the opposite order to the record's fields; the 0
  // and the false are defaults for the two fields it leaves out.
  expected.inLevelSaves.bossMissions = {{0, 8, false, 3}};
  expected.inLevelSaves.stageCounter = 1;
  expected.isFirstPlay = true;
  EXPECT_EQ(ReadOk(xml), expected);
}

// An element that comes twice: a list's adds its items to the same list, a single value's
// or a record's (inLevelSaves, an entry's field) counts the first time only.
TEST(SaveXml, RepeatedElementsListsAddUpSingleValuesTakeTheFirst) {
  const std::string xml =
      "<SaveState><completedLevels><int>1</int></completedLevels><lastLevelID>4</lastLevelID>"
      "<completedLevels><int>2</int><int>3</int></completedLevels><lastLevelID>5</lastLevelID>"
      "<inLevelSaves><stageCounter>2</stageCounter><bossMissions><BossMission><id>1</id>"
      "<id>9</id></BossMission></bossMissions><bossMissions><BossMission><id>2</id>"
      "</BossMission></bossMissions></inLevelSaves>"
      "<inLevelSaves><stageCounter>7</stageCounter></inLevelSaves></SaveState>";
  // The two completedLevels lists join to 1, 2, 3, and lastLevelID keeps 4 over 5. The second
  // inLevelSaves is skipped as a whole, so its 7 is lost. Within the first, both bossMissions
  // lists count, giving ids 1 and 2, while the repeated id 9 is ignored.
  SaveState expected;
  expected.completedLevels = {1, 2, 3};
  expected.lastLevelID = 4;
  expected.inLevelSaves.stageCounter = 2;
  expected.inLevelSaves.bossMissions = {{0, 1, false, 0}, {0, 2, false, 0}};
  EXPECT_EQ(ReadOk(xml), expected);
}

TEST(SaveXml, ScalarTextsAsTheReferenceReaderTakesThem) {
  const std::string rich = ReadSaveVector("rich.xml");
  struct Case {
    std::string_view from, to;
    bool accepted;
  };
  // White space around booleans and numbers is accepted, but around an enumeration name it is not.
  // Names must match in case, and their numeric values are refused. 2147483648 is one above the
  // largest int and is refused rather than wrapped or clamped.
  const Case cases[] = {
      {"<isFirstPlay>false</isFirstPlay>", "<isFirstPlay>0</isFirstPlay>", true},
      {"<isFirstPlay>false</isFirstPlay>", "<isFirstPlay> false\t</isFirstPlay>", true},
      {"<isFirstPlay>false</isFirstPlay>", "<isFirstPlay>False</isFirstPlay>", false},
      {"<isFirstPlay>false</isFirstPlay>", "<isFirstPlay></isFirstPlay>", false},
      {"<isHapticOn>true</isHapticOn>", "<isHapticOn>1</isHapticOn>", true},
      {"<isHapticOn>true</isHapticOn>", "<isHapticOn>True</isHapticOn>", false},
      {"<isHapticOn>true</isHapticOn>", "<isHapticOn>yes</isHapticOn>", false},
      {"<lastLevelID>3</lastLevelID>", "<lastLevelID> +3 </lastLevelID>", true},
      {"<lastLevelID>3</lastLevelID>", "<lastLevelID>3.0</lastLevelID>", false},
      {"<lastLevelID>3</lastLevelID>", "<lastLevelID>0x3</lastLevelID>", false},
      {"<lastLevelID>3</lastLevelID>", "<lastLevelID>2147483648</lastLevelID>", false},
      {"<lastLevelID>3</lastLevelID>", "<lastLevelID><b>3</b></lastLevelID>", false},
      {"<splineCLip>0.30000000000000004</splineCLip>",
       "<splineCLip> 3.0000000000000004E-1 </splineCLip>", true},
      {"<splineCLip>0.30000000000000004</splineCLip>", "<splineCLip>0,3</splineCLip>", false},
      {"<splineCLip>0.30000000000000004</splineCLip>", "<splineCLip>inf</splineCLip>", false},
      {"<object>Player</object>", "<object> Player</object>", false},
      {"<object>Player</object>", "<object>player</object>", false},
      {"<object>Player</object>", "<object>48</object>", false},
      {"<clothType>Tshirt</clothType>", "<clothType>TShirt</clothType>", false},
      {"<RopeColorType>Red</RopeColorType>", "<RopeColorType>Crimson</RopeColorType>", false},
  };
  for (const Case& c : cases) {
    const std::string xml = Replace(rich, c.from, c.to);
    // An unchanged text would be accepted as it stands, so a search string missing from the vector
    // has to stop the test here.
    ASSERT_NE(xml, rich) << c.from;
    EXPECT_EQ(SaveXml::Read(xml).Ok(), c.accepted) << c.to;
  }
}

TEST(SaveXml, UnreadableDocumentsSayWhereAndWhy) {
  const std::string rich = ReadSaveVector("rich.xml");
  struct Case {
    std::string xml;
    std::string fragment;
  };
  const Case cases[] = {
      {Replace(rich, "</isFirstPlay>", "</isFirstplay>"), "line 3, column "},
      {Replace(rich, "<upgradeType>PlayerCapacity</upgradeType>",
               "<upgradeType>PlayerSpeed</upgradeType>"),
       "line 39, column 9: <upgradeType> holds 'PlayerSpeed', which is not a UpgradeType name"},
      {Replace(rich, "<isCompleted>true</isCompleted>", "<isCompleted>True</isCompleted>"),
       "<isCompleted> holds 'True', which is not a boolean"},
      {Replace(rich, "<object>Roller1</object>", "<object>10</object>"),
       "<object> holds '10', which is not a ObjectName name"},
      {Replace(rich, "SaveState", "SaveGame"), "line 2, column 1: the document holds <SaveGame>"},
      {Replace(rich, "&amp;", "&bogus;"),
       "line 21, column 26: the XML is not well formed (unknown entity"},
      {Replace(rich, "&amp;", "&"),
       "line 21, column 26: the XML is not well formed (unknown entity"},
      {"", "not well formed"},
      {rich.substr(0, rich.size() / 2), "not well formed"},
  };
  for (const Case& c : cases) {
    auto record = SaveXml::Read(c.xml);
    // Stops the test before an error message is asked of a record that was accepted.
    ASSERT_FALSE(record.Ok()) << c.fragment;
    EXPECT_NE(record.ErrorMessage().find(c.fragment), std::string::npos) << record.ErrorMessage();
  }
}

}  // namespace
