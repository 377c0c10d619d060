/*
 * Keeps a pile of money as a list used like a stack, with a table of slots for where the pieces
 * lie. Awake lays out the slots, and Start then fills in the configured pieces. GetPoint works
 * from the list's size, so a piece has to be added before its place is asked for.
 */
#include "game/shopfloor/MoneyBox.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "game/core/PoolManager.h"

namespace game {

// Index 13 is layer 1, column 1, row 1, which gives (0.25, 0.25, 0).
glm::vec3 MoneyBox::SlotPoint(int index) {
  const int layer = index / 8, column = (index % 8) / 4, row = index % 4;
  return {-0.25f + 0.5f * static_cast<float>(column), 0.05f + 0.2f * static_cast<float>(layer),
          -0.5f + 0.5f * static_cast<float>(row)};
}

void MoneyBox::Awake() {
  if (moneyPoint.empty()) SetMoneyPoints();
}

void MoneyBox::Start() {
  for (int i = 0; i < pieces; ++i) AddPooledPiece(kPieceValue);
}

void MoneyBox::SetMoneyPoints() {
  moneyPoint.clear();
  moneyPoint.reserve(kSlotCount);
  for (int i = 0; i < kSlotCount; ++i) moneyPoint.push_back(SlotPoint(i));
}

void MoneyBox::AddNewMoney(engine::GameObject* money, int value) {
  moneyList.push_back({money, value});
}

glm::vec3 MoneyBox::GetPoint() const {
  if (moneyPoint.empty()) return glm::vec3(0.0f);
  if (moneyList.empty()) return moneyPoint.front();
  // Three pieces give slot 2; with 800 slots, 801 pieces still give slot 799.
  const std::size_t top = std::min(moneyList.size(), moneyPoint.size()) - 1;
  return moneyPoint[top];
}

MoneyBox::MoneyStruct MoneyBox::RemoveMoney() {
  if (moneyList.empty()) return {};
  MoneyStruct newest = moneyList.back();
  moneyList.pop_back();
  return newest;
}

void MoneyBox::AddNewMoney500() {
  for (int i = 0; i < 500; ++i) AddPooledPiece(kPieceValue);
}

int MoneyBox::MoneyOnPile() const {
  int sum = 0;
  for (const MoneyStruct& piece : moneyList) sum += piece.value;
  return sum;
}

void MoneyBox::AddPooledPiece(int value) {
  PoolManager* pools = PoolManager::Instance();
  engine::GameObject* piece = pools ? pools->Spawn(Pools::Types::Money, &transform()) : nullptr;
  // A piece that could not be spawned is not counted either.
  if (!piece) return;
  AddNewMoney(piece, value);
  piece->transform().SetLocalPosition(GetPoint());
  piece->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace game
