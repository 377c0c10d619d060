/*
 * Pins the numbers behind the game's enums and the conversions between number and name in both
 * directions. The object table walks the edges of each block of numbers, and the single checks
 * after it cover values in the other enums, the exact matching of names and the helpers that
 * classify a value.
 */
#include <gtest/gtest.h>

#include "game/core/Enums.h"

using namespace game;

TEST(Enums, FixedNumbersGapsAndNamesBothWays) {
  struct Case {
    int number;
    std::string_view name;
    bool known;
  };
  // ObjectName: models 0-9, rollers 10-29, machines 30-47, Player 48, no 49, Worker 50.
  const Case objects[] = {{0, "Model1", true},          {9, "Model10", true},
                          {10, "Roller1", true},        {29, "Roller20", true},
                          {30, "SewingMachine1", true}, {47, "SewingMachine18", true},
                          {48, "Player", true},         {49, "", false},
                          {50, "Worker", true}};
  for (const auto& c : objects) {
    EXPECT_EQ(IsDefinedEnumValue<Enums::ObjectName>(c.number), c.known) << c.number;
    EXPECT_EQ(EnumName(static_cast<Enums::ObjectName>(c.number)), c.name) << c.number;
    // An undefined number has no name to look up, and dereferencing an empty result would be
    // undefined behaviour, so 49 skips the way back.
    if (c.known) {
      EXPECT_EQ(static_cast<int>(*EnumFromName<Enums::ObjectName>(c.name)), c.number);
    }
  }
  EXPECT_EQ(static_cast<int>(*EnumFromName<UpgradeType>("WorkerSpeed")), 33);
  EXPECT_EQ(static_cast<int>(*EnumFromName<UpgradeType>("PrideMonthSale")), 54);
  // 43 lies between the defined values 33 and 54, so a check of the lowest and highest number
  // would not be enough.
  EXPECT_FALSE(IsDefinedEnumValue<UpgradeType>(43));
  EXPECT_EQ(static_cast<int>(*EnumFromName<Pools::Types>("Customer")), 23);
  EXPECT_EQ(Pools::GetTypeStr(Pools::Types::Money), "Money");
  EXPECT_EQ(static_cast<int>(Pools::Types::Money), 13);
  EXPECT_EQ(static_cast<int>(*EnumFromName<Pools::RopeColorType>("Turquoise")), 14);
  EXPECT_EQ(static_cast<int>(*EnumFromName<Enums::ClothType>("Scarf")), 15);
  EXPECT_EQ(static_cast<int>(*EnumFromName<Enums::UnlockType>("WorkerUpgrade")), 4);
  // Names are matched exactly.
  EXPECT_FALSE(EnumFromName<UpgradeType>("playercapacity"));
  EXPECT_FALSE(EnumFromName<UpgradeType>("1"));
  EXPECT_TRUE(IsWorkerCapacityOrSpeed(UpgradeType::WorkerCapacity));
  EXPECT_FALSE(IsWorkerCapacityOrSpeed(UpgradeType::WorkerHire));
  // The index counts from the start of the block: Roller3 is 12 and rollers start at 10, which
  // gives 2.
  EXPECT_EQ(ObjectIndexInKind(Enums::ObjectName::Roller3), 2);
  EXPECT_EQ(ObjectIndexInKind(Enums::ObjectName::SewingMachine1), 0);
  EXPECT_EQ(ObjectIndexInKind(Enums::ObjectName::Model4), 3);
}
