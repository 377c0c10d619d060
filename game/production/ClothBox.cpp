/*
 * Keeps the stack and its full sign in step: adding and removing both end in RefreshFullSign, so
 * code that edits clothList directly leaves the sign as it was until the next add or remove.
 */
#include "game/production/ClothBox.h"

#include <cassert>

#include "engine/scene/GameObject.h"
#include "game/production/ClothController.h"
#include "game/shopfloor/Model.h"

namespace game {

void ClothBox::Start() {
  _model = gameObject().GetComponentInParent<Model>();
}

void ClothBox::AddNewCloth(ClothController* cloth) {
  assert(cloth && "a box stacks clothes, not nothing");
  clothList.emplace_back(cloth);
  RefreshFullSign();
}

void ClothBox::InitialAdding(ClothController* cloth) {
  AddNewCloth(cloth);
}

ClothController* ClothBox::RemoveCloth() {
  if (clothList.empty()) return nullptr;
  ClothController* top = clothList.back().Get();
  clothList.pop_back();
  RefreshFullSign();
  return top;
}

void ClothBox::WearModel() {
  if (Model* model = _model.Get()) model->WearCloth();
}

void ClothBox::RefreshFullSign() {
  engine::GameObject* sign = fullSign.Get();
  // Switches only on a change: the sign appears with cloth 51 and goes when the count returns to
  // 50.
  if (sign && sign->ActiveSelf() != IsFull()) sign->SetActive(IsFull());
}

}  // namespace game
