/*
 * Keeps a model's queue as an array of slots and turns each change in the array into walking
 * orders for the customers. A slot's reference is written when its customer is sent, not when it
 * arrives, so a slot being walked to already counts as taken. Both step-up checks go through
 * MoveUp, which gives the order and hands over the slot together. The mode flag picks, through
 * PointOf, the row that an order leads to.
 */
#include "game/shopfloor/CustomerLine.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <string>

#include "engine/scene/GameObject.h"
#include "game/shopfloor/Customer.h"
#include "game/shopfloor/CustomerNavmesh.h"
#include "game/shopfloor/Model.h"

namespace game {

namespace {

// The buying spot's distance from the model's centre: clear of the pedestal (1.3 wide).
constexpr float kFrontDistance = 1.6f;
// The rushed row starts this much closer, and its spacing is this share of the normal one.
constexpr float kMarauderCloser = 0.3f;
constexpr float kMarauderTighter = 0.8f;
// Two customers' agents are 0.6 wide: closer than this they would push each other.
constexpr float kMinSpacing = 0.6f;

}  // namespace

glm::vec3 CustomerLineDef::LinePoint(int index) const {
  return {0.0f, 0.0f, kFrontDistance + lineSpacing * static_cast<float>(index)};
}

glm::vec3 CustomerLineDef::MarauderLinePoint(int index) const {
  // A spacing of 1.0 becomes 0.8 here, while 0.7 would become 0.56 and is raised to 0.6.
  const float spacing = std::max(lineSpacing * kMarauderTighter, kMinSpacing);
  return {0.0f, 0.0f, kFrontDistance - kMarauderCloser + spacing * static_cast<float>(index)};
}

void CustomerLine::Awake() {
  if (!customerLineList.empty()) return;
  // The points are children of the line's own object, so both rows follow the model's position and
  // rotation.
  engine::GameObject* points = engine::GameObject::Create("LinePoints", &transform());
  points->transform().SetLocalPosition(glm::vec3(0.0f));
  for (int i = 0; i < lineSlots; ++i) {
    const std::string n = std::to_string(i);
    engine::GameObject* normal = engine::GameObject::Create("LinePoint" + n, &points->transform());
    normal->transform().SetLocalPosition(LinePoint(i));
    engine::GameObject* rushed =
        engine::GameObject::Create("MarauderLinePoint" + n, &points->transform());
    rushed->transform().SetLocalPosition(MarauderLinePoint(i));
    customerLineList.push_back({{}, &normal->transform(), &rushed->transform()});
  }
}

engine::Transform* CustomerLine::PointOf(int index) const {
  // The index is not checked: it must be from 0 to SlotCount() - 1.
  const CustomerLineStruct& slot = customerLineList[static_cast<std::size_t>(index)];
  return _marauderCustomer ? slot.marauderLinePoint.Get() : slot.linePoint.Get();
}

Customer* CustomerLine::CustomerAt(int index) const {
  return customerLineList[static_cast<std::size_t>(index)].customer.Get();
}

float CustomerLine::FaceYaw() const {
  // Customers stand in front of the model looking back at it: against its forward.
  const glm::vec3 f = transform().Forward();
  // atan2 gives -180 to 180 degrees, and negative results are shifted up by a full turn. A model
  // facing +x gives atan2(-1, 0) = -90, returned as 270.
  const float yaw = glm::degrees(std::atan2(-f.x, -f.z));
  return yaw < 0.0f ? yaw + 360.0f : yaw;
}

bool CustomerLine::CanAddCustomer() const {
  // A line without slots has no free one either, so it answers false.
  return std::any_of(customerLineList.begin(), customerLineList.end(),
                     [](const CustomerLineStruct& slot) { return !slot.customer; });
}

void CustomerLine::AddNewCustomer(Customer* customer) {
  if (!customer) return;
  for (int i = 0; i < SlotCount(); ++i) {
    if (customerLineList[static_cast<std::size_t>(i)].customer) continue;
    _firstPoint = PointOf(i);
    _isFirstPoint = i == 0;
    customerLineList[static_cast<std::size_t>(i)].customer = customer;
    break;
  }
  // Not switched to the line's mode: it only walks to the point of that mode.
  if (CustomerNavmesh* walk = customer->Navmesh())
    walk->MoveOnLine(_firstPoint.Get(), gameObject().GetComponent<Model>(), _isFirstPoint);
}

void CustomerLine::MoveUp(int from, int to) {
  CustomerLineStruct& behind = customerLineList[static_cast<std::size_t>(from)];
  if (Customer* c = behind.customer.Get())
    if (CustomerNavmesh* walk = c->Navmesh()) walk->MoveOnLine(PointOf(to), to == 0);
  // The slot moved into must be free, since whoever held it would be overwritten here.
  customerLineList[static_cast<std::size_t>(to)].customer = behind.customer;
  behind.customer.Reset();
}

void CustomerLine::CheckNextLine(Customer* customer) {
  if (!customer) return;
  // One call moves the customer a single slot. With slots 0 and 1 free and the customer in 2, it
  // goes to 1, and the later rounds only look further back; the step to 0 comes from the check it
  // runs on reaching 1.
  for (int k = 0; k + 1 < SlotCount(); ++k) {
    if (CustomerAt(k + 1) == customer && !customerLineList[static_cast<std::size_t>(k)].customer)
      MoveUp(k + 1, k);
  }
}

void CustomerLine::CheckNextLine() {
  if (customerLineList.empty()) return;
  customerLineList[0].customer.Reset();
  // Front to back, because each move frees the slot that the next customer needs. From the back, a
  // full line would move only its second customer.
  for (int k = 1; k < SlotCount(); ++k) {
    if (customerLineList[static_cast<std::size_t>(k)].customer &&
        !customerLineList[static_cast<std::size_t>(k - 1)].customer)
      MoveUp(k, k - 1);
  }
}

void CustomerLine::SetMarauderCustomer(bool value) {
  // Set before the loop, as PointOf reads it to choose the row.
  _marauderCustomer = value;
  bool isFirst = true;
  for (int i = 0; i < SlotCount(); ++i) {
    Customer* c = CustomerAt(i);
    // A customer that is inactive but still holds its slot gets no order and doesn't count as the
    // first.
    if (!c || !c->gameObject().ActiveInHierarchy()) continue;
    if (CustomerNavmesh* walk = c->Navmesh()) walk->ChangeLineType(PointOf(i), isFirst, value);
    isFirst = false;
  }
}

}  // namespace game
