/*
 * Exercises the way from JSON text to typed C++ values and back. ParseJson either yields a tree,
 * checked against the one nlohmann builds, or an error carrying kind, field path, line and column.
 * ReadValue then fills a number or a record from a tree and gathers what does not fit in a
 * FieldErrors. Pair is the sample record: its Fields list drives reading as well as writing, so
 * the last test can send one through ToPrettyJson and ParseJsonRecord and compare the texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/JsonReader.h"

namespace engine {
namespace {

struct Pair {
  int count = 1;
  float share = 0.5f;
  std::vector<int> prices;

  // Self is deduced, so one list can serve a const record being written and a mutable one being
  // read. The order of the visits matters: it is the order of the error messages and of the keys
  // in the printed text. Only count must be present; a document without share or prices still
  // reads.
  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("count", self.count, kRequired);
    visit("share", self.share);
    visit("prices", self.prices);
  }
};

TEST(JsonReader, ANumberBeyondADoubleFailsTheParseNamingItsField) {
  const std::string digits400(400, '7');
  struct Case {
    std::string text;
    std::string field;
    std::size_t line, column;
  };
  // Columns count from 1 and point at the first character of the number, its sign included: in the
  // fourth text the minus of -1e999 is character 20. The last case has no exponent; its 400 digits
  // alone exceed the largest double, about 1.8e308.
  const Case cases[] = {
      {"1e999", "", 1, 1},
      {"[1e999]", "[0]", 1, 2},
      {R"({"n": 1e999, "m": 2})", "n", 1, 7},
      {R"({"a": {"b": [1, 2, -1e999]}})", "a.b[2]", 1, 20},
      {"{\"objects\": [{\"x\": 1},\n  {\"position\": [0, " + digits400 + "]}]}",
       "objects[1].position[1]", 2, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 100));
    const JsonParseResult result = ParseJson(c.text);
    ASSERT_FALSE(result.value);
    EXPECT_EQ(result.error.kind, JsonParseError::Kind::NumberOutOfRange);
    EXPECT_EQ(result.error.field, c.field);
    EXPECT_EQ(result.error.line, c.line);
    EXPECT_EQ(result.error.column, c.column);
    EXPECT_NE(result.error.why.find("is out of range"), std::string::npos) << result.error.why;
    EXPECT_LT(result.error.why.size(), 80u);  // a 400-digit number is cut short
  }
  // The tree built on the way is the one nlohmann's own parser builds.
  const std::string good = R"({"a": [1, {"b": null, "c": [true, "x", 2.5]}, []], "d": {}})";
  EXPECT_EQ(ParseJson(good).value, nlohmann::json::parse(good));
}

std::string Repeat(std::string_view piece, std::size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// Copying, printing and comparing a JSON tree recurse once per level: a document nested
// 200 000 deep would overflow the stack there, so it must fail while it is parsed, at the
// bracket that goes too deep, and nothing deeper than the limit may ever be built.
TEST(JsonReader, NestingDeeperThanTheLimitFailsAtItsPlace) {
  constexpr std::size_t kDeep = 200000;
  const std::string allowed = Repeat("[", kJsonMaxDepth) + Repeat("]", kJsonMaxDepth);
  // 64 steps of "[0]" make 192 characters, and a reported path is cut to 100 plus dots: 33 whole
  // steps and a lone "[".
  const std::string index64 = Repeat("[0]", kJsonMaxDepth).substr(0, 100) + "...";
  struct Case {
    std::string name;
    std::string text;
    JsonParseError::Kind kind;
    std::string field;
    std::size_t line, column;
  };
  const Case cases[] = {
      {"one level too deep", "[" + allowed + "]", JsonParseError::Kind::TooDeep, index64, 1, 65},
      {"arrays", Repeat("[", kDeep) + Repeat("]", kDeep), JsonParseError::Kind::TooDeep, index64, 1,
       65},
      {"objects", Repeat("{\"a\": ", kDeep) + "1" + Repeat("}", kDeep),
       JsonParseError::Kind::TooDeep, Repeat("a.", 64).substr(0, 100) + "...", 1, 64 * 6 + 1},
      {"under a key, lines below", "{\"x\": 1,\n\n \"deep\": " + Repeat("[", kDeep),
       JsonParseError::Kind::TooDeep, ("deep" + Repeat("[0]", 63)).substr(0, 100) + "...", 3,
       10 + 63},
      // The parser meets the syntax error first; the depth never counts.
      {"syntax error before it", "[1, x, " + Repeat("[", kDeep), JsonParseError::Kind::Syntax,
       "[1]", 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const JsonParseResult result = ParseJson(c.text);
    ASSERT_FALSE(result.value);
    EXPECT_EQ(result.error.kind, c.kind);
    EXPECT_EQ(result.error.field, c.field);
    EXPECT_EQ(result.error.line, c.line);
    EXPECT_EQ(result.error.column, c.column);
    if (c.kind == JsonParseError::Kind::TooDeep) {
      EXPECT_EQ(result.error.why, "nested deeper than 64 levels of arrays and objects");
      std::string message;
      EXPECT_FALSE(ParseJsonText(c.text, "deep.json", message));
      EXPECT_EQ(message, "deep.json: " + c.field + ": " + result.error.why + " (line " +
                             std::to_string(c.line) + ", column " + std::to_string(c.column) + ")");
    }
  }

  // At the limit it reads; brackets inside texts (escaped quotes too) are no nesting.
  const std::string inText = "[\"" + Repeat("[{", 100) + "\", \"\\\"" + Repeat("[", 100) + "\"]";
  // The second text holds 300 opening brackets but is only one level deep. Taking its escaped
  // quote for the end of the text would count the last hundred as nesting.
  for (const std::string& text : {allowed, inText}) {
    const JsonParseResult result = ParseJson(text);
    ASSERT_TRUE(result.value) << result.error.Describe();
    EXPECT_EQ(*result.value, nlohmann::json::parse(text));
  }
}

TEST(JsonReader, WholeNumbersMustFitThirtyTwoBitsAndFloatsAFloat) {
  struct Case {
    const char* json;
    bool fitsInt;
    bool fitsFloat;
  };
  // The limits are tried from both sides: 2147483647 fits an int and one more does not, while
  // 3.4e38 lies just under the largest float. 3.0 counts as whole because its fraction is zero.
  const Case cases[] = {
      {"2147483647", true, true},
      {"-2147483648", true, true},
      {"3.0", true, true},
      {"2147483648", false, true},
      {"4294967298", false, true},
      {"-2147483649", false, true},
      {"18446744073709551615", false, true},
      {"-9223372036854775808", false, true},
      {"1e300", false, false},
      {"3.4e38", false, true},
      {"-1e39", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const auto value = nlohmann::json::parse(c.json);
    // Made anew for each case, so the count of 1 below covers the int read alone; the float read
    // adds its own error only afterwards.
    FieldErrors errors("f.json");
    int whole = 7;
    EXPECT_EQ(ReadValue(value, "n", errors, {}, whole), c.fitsInt);
    if (!c.fitsInt) {
      EXPECT_EQ(whole, 7);  // never narrowed: 4294967298 does not become 2
      ASSERT_EQ(errors.Count(), 1u);
      EXPECT_EQ(errors.Errors()[0].field, "n");
      EXPECT_NE(errors.Errors()[0].why.find("out of range"), std::string::npos);
    }
    float number = 7.0f;
    EXPECT_EQ(ReadValue(value, "n", errors, {}, number), c.fitsFloat);
    if (!c.fitsFloat) {
      EXPECT_EQ(number, 7.0f);
    }
  }
}

TEST(JsonReader, CollectsEveryErrorOrStopsAtTheFirst) {
  const auto value = nlohmann::json::parse(
      R"({"share": "half", "prices": [1, 2.5, "x"], "extra": 1, "colour": 2})");
  std::vector<std::string> messages;
  FieldErrors all("pair.json", messages);
  Pair pair;
  EXPECT_FALSE(ReadValue(value, "", all, {.rejectUnknownKeys = true}, pair));
  // Fields come first, in the order Pair lists them, and both bad prices are reported. Unknown
  // keys follow in alphabetical order, colour before extra, because nlohmann::json keeps object
  // keys sorted, not in the order of the text.
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "pair.json: count: missing",
                          "pair.json: share: expected a number, got the text \"half\"",
                          "pair.json: prices[1]: expected a whole number, got the number 2.5",
                          "pair.json: prices[2]: expected a whole number, got the text \"x\"",
                          "pair.json: colour: unknown field",
                          "pair.json: extra: unknown field",
                      }));
  EXPECT_EQ(pair.share, 0.5f);  // a record that does not fit is left as it was

  // The same value gave six messages above; here reading ends at the missing count. First() gives
  // the message without the source name in front.
  FieldErrors first("pair.json", ErrorMode::StopAtFirst);
  EXPECT_FALSE(ReadValue(value, "", first, {.rejectUnknownKeys = true}, pair));
  EXPECT_EQ(first.Count(), 1u);
  EXPECT_EQ(first.First(), "count: missing");

  // Remote tables are read leniently: unknown keys are no error.
  FieldErrors lenient("remote");
  EXPECT_TRUE(
      ReadValue(nlohmann::json::parse(R"({"count": 2, "later": true})"), "", lenient, {}, pair));
  EXPECT_EQ(pair.count, 2);
}

TEST(JsonReader, RecordsWriteWhatTheyRead) {
  Pair pair;
  pair.count = 3;
  pair.share = 0.2f;
  pair.prices = {5, 10};
  const std::string text = ToPrettyJson(pair);
  // Keys stand in the order of Fields; a plain nlohmann::json object would sort prices before
  // share. The float prints as 0.2, not as the longer digits it has once widened to a double.
  EXPECT_EQ(text,
            "{\n    \"count\": 3,\n    \"share\": 0.2,\n    \"prices\": [\n        5,\n"
            "        10\n    ]\n}");
  Pair back;
  EXPECT_EQ(ParseJsonRecord(text, {.rejectUnknownKeys = true}, back), "");
  // Pair has no equality operator, so equal texts stand in for equal members.
  EXPECT_EQ(ToPrettyJson(back), text);
}

}  // namespace
}  // namespace engine
