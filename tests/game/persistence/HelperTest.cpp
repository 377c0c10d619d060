// The stored form end to end: the reference vectors, and the errors of each step.
#include <gtest/gtest.h>

#include "BuildConfig.h"
#include "game/persistence/Helper.h"
#include "support/SaveVectors.h"

namespace {

using game::Helper;
using game::SaveState;
using testsupport::ReadSaveVector;

// One reference record in three forms: the name picks the .b64 file with the stored text and the
// .xml file with the plain text, and the function builds the same record in memory.
struct Vector {
  const char* name;
  SaveState (*record)();
};

class SaveVectors : public ::testing::TestWithParam<Vector> {};

// Each step is compared with its own reference before the next one uses its result, so a failure
// shows whether decryption or parsing went wrong.
TEST_P(SaveVectors, StoredTextReadsIntoTheRecord) {
  const std::string stored = ReadSaveVector(std::string(GetParam().name) + ".b64");
  const std::string xml = ReadSaveVector(std::string(GetParam().name) + ".xml");
  auto text = Helper::Decrypt(stored);
  ASSERT_TRUE(text.Ok()) << text.ErrorMessage();
  EXPECT_EQ(*text, xml);
  auto record = Helper::Deserialize(*text);
  ASSERT_TRUE(record.Ok()) << record.ErrorMessage();
  EXPECT_EQ(*record, GetParam().record());
}

// Byte equality needs output that is the same on each run. A change in field order, spacing or
// number format fails here even if the record would still read back correctly.
TEST_P(SaveVectors, RecordWritesBackToTheSameBytes) {
  const std::string xml = Helper::Serialize(GetParam().record());
  EXPECT_EQ(xml, ReadSaveVector(std::string(GetParam().name) + ".xml"));
  auto stored = Helper::Encrypt(xml);
  ASSERT_TRUE(stored.Ok()) << stored.ErrorMessage();
  EXPECT_EQ(*stored, ReadSaveVector(std::string(GetParam().name) + ".b64"));
  // Whole cipher blocks: 8-byte blocks make Base64 groups of 4 for every 3 bytes.
  auto bytes = game::SaveCipher::DecodeBase64(*stored);
  ASSERT_TRUE(bytes.Ok());
  EXPECT_EQ(bytes->size() % 8, 0u);
}

INSTANTIATE_TEST_SUITE_P(Reference, SaveVectors,
                         ::testing::Values(Vector{"fresh", testsupport::FreshRecord},
                                           Vector{"rich", testsupport::RichRecord}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Helper, KeyTextIsClassWide) {
  const std::string stored = ReadSaveVector("rich.b64");
  Helper::SetKeyText("another key text!");
  auto withOtherKey = Helper::Decrypt(stored);
  // The key is shared by all later Helper calls in this process, so it is put back before anything
  // is checked.
  Helper::SetKeyText(threadline::build::kSaveKeyText);
  EXPECT_FALSE(withOtherKey.Ok());
  EXPECT_TRUE(Helper::Decrypt(stored).Ok());
}

}  // namespace
