// A model's customer line: a row of standing slots in front of it, the first of which is the
// buying spot. A slot is held from the moment a customer is sent to it until the customer is
// moved up or, for the front slot, until the line advances after a sale. Customers step up
// one free slot at a time: each runs the step-up check when it reaches its slot, and the
// front customer runs the advance once it has paid.
//
// Each slot has a second standing point for the model offer's rushed mode (marauder): a
// tighter row a little closer to the model. Switching the mode sends every customer in line
// to its slot's point of the new mode, with the new timings.
//
// The slots are built from the line's definition when the line is created without any: the
// normal points in a row out from the model's front, the marauder points in a second row.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "game/content/FieldFlags.h"

namespace engine {
class Transform;
}

namespace game {

class Customer;
class CustomerLine;

struct CustomerLineDef {
  static constexpr int kMaxSlots = 12;
  // How many slots the line has (1 … kMaxSlots) and metres between two of them.
  int lineSlots = 4;
  float lineSpacing = 1.0f;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("lineSlots", self.lineSlots);
    visit("lineSpacing", self.lineSpacing);
  }

  // Where a slot's customer stands, in the model's frame (its front is +z): the buying spot
  // clear of the pedestal, the rest behind it one spacing apart.
  glm::vec3 LinePoint(int index) const;
  // The rushed row: closer to the model and tighter, but never so tight that two customers
  // touch (their agents are 0.6 wide).
  glm::vec3 MarauderLinePoint(int index) const;
};

// One slot of the line.
struct CustomerLineStruct {
  // Who holds the slot; none: free.
  engine::ObjectRef<Customer> customer;
  engine::ObjectRef<engine::Transform> linePoint;
  engine::ObjectRef<engine::Transform> marauderLinePoint;
};

class CustomerLine : public engine::Component, public CustomerLineDef {
 public:
  // The mode as a property: reading gives it, writing switches the line (the model offer
  // writes it when the offer starts and ends).
  class MarauderProperty {
   public:
    explicit MarauderProperty(CustomerLine& line) : _line(&line) {}
    MarauderProperty(const MarauderProperty&) = delete;
    MarauderProperty& operator=(const MarauderProperty&) = delete;
    MarauderProperty& operator=(bool value) {
      _line->SetMarauderCustomer(value);
      return *this;
    }
    operator bool() const { return _line->_marauderCustomer; }

   private:
    CustomerLine* _line;
  };

  // The slots, front first (index 0 is the buying spot).
  std::vector<CustomerLineStruct> customerLineList;
  MarauderProperty MarauderCustomer{*this};

  void Configure(const CustomerLineDef& def) { static_cast<CustomerLineDef&>(*this) = def; }

  // A slot is free.
  bool CanAddCustomer() const;
  // Puts the customer into the first free slot and sends it there. Check CanAddCustomer first:
  // with no free slot nothing is written and the customer walks to the last assigned point.
  void AddNewCustomer(Customer* customer);
  // The step-up check of one customer that has reached a slot behind the front.
  void CheckNextLine(Customer* customer);
  // The advance after a sale: the front slot is freed and everyone behind moves up one slot.
  void CheckNextLine();

  // The point of slot `index` for the current mode.
  engine::Transform* PointOf(int index) const;
  // The yaw at which a customer in this line faces the model.
  float FaceYaw() const;
  int SlotCount() const { return static_cast<int>(customerLineList.size()); }
  Customer* CustomerAt(int index) const;

  // Builds the slots from the definition when none were configured.
  void Awake() override;

 private:
  void SetMarauderCustomer(bool value);
  // Moves the customer of slot `from` into the free slot `to` and sends it there.
  void MoveUp(int from, int to);

  bool _marauderCustomer = false;
  engine::ObjectRef<engine::Transform> _firstPoint;
  bool _isFirstPoint = false;
};

}  // namespace game
