/*
 * Builds two kinds of people from primitive shapes and components: workers for hire and job
 * seekers. Both start from a Look picked by index and handed to CustomerPrefab::BuildFigure; the
 * Figure it returns supplies the transforms and heights by which the extra parts are placed. A
 * worker then gets its uniform, the arm pose for carrying and a chain of cloth slots given to its
 * WorkerStackController, and is returned inactive. A job seeker gets a placard instead. Nothing is
 * random, so the same index gives the same look.
 */
#include "game/prefabs/WorkerPrefab.h"

#include <array>
#include <glm/glm.hpp>
#include <string>

#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WalkCycle.h"
#include "engine/scene/GameObject.h"
#include "game/player/PlayerStackController.h"
#include "game/prefabs/CustomerPrefab.h"
#include "game/prefabs/PrefabParts.h"
#include "game/workers/OfferWorker.h"
#include "game/workers/Worker.h"
#include "game/workers/WorkerNavmesh.h"
#include "game/workers/WorkerStackController.h"

namespace game {

namespace {

using engine::PrimitiveShape;
using parts::Marker;
using parts::Mat;
using parts::Part;

constexpr glm::vec4 kOveralls{0.20f, 0.34f, 0.62f, 1.0f};
constexpr glm::vec4 kShirt{0.93f, 0.92f, 0.86f, 1.0f};
constexpr glm::vec4 kCap{0.98f, 0.55f, 0.12f, 1.0f};
constexpr std::array<glm::vec4, 5> kSkins = {{{0.98f, 0.84f, 0.72f, 1.0f},
                                              {0.68f, 0.48f, 0.34f, 1.0f},
                                              {0.87f, 0.68f, 0.52f, 1.0f},
                                              {0.47f, 0.32f, 0.22f, 1.0f},
                                              {0.93f, 0.76f, 0.60f, 1.0f}}};
constexpr std::array<glm::vec4, 3> kHair = {
    {{0.12f, 0.09f, 0.07f, 1.0f}, {0.45f, 0.30f, 0.16f, 1.0f}, {0.85f, 0.70f, 0.40f, 1.0f}}};
// Street clothes: a bright jumper and jeans or chinos.
constexpr std::array<glm::vec4, 3> kJumpers = {
    {{0.86f, 0.24f, 0.36f, 1.0f}, {0.35f, 0.62f, 0.36f, 1.0f}, {0.58f, 0.38f, 0.72f, 1.0f}}};
// Same length as kJumpers and picked with the same remainder, so jumper i is always worn with
// trousers i.
constexpr std::array<glm::vec4, 3> kTrousers = {
    {{0.24f, 0.32f, 0.50f, 1.0f}, {0.52f, 0.44f, 0.32f, 1.0f}, {0.22f, 0.22f, 0.24f, 1.0f}}};

// The walk cycle lifts the arms forward and holds them there while "Holding" is set.
void HoldArmsWhileCarrying(const CustomerPrefab::Figure& figure) {
  // The figure must come with a walk cycle. Only the limbs whose pivots are the two arms get a
  // hold pitch; the legs are left as they were built.
  engine::WalkCycle* walk = figure.walk;
  walk->holdParameter = "Holding";
  for (engine::WalkCycle::Limb& limb : walk->limbs)
    if (limb.pivot.Get() == figure.armL || limb.pivot.Get() == figure.armR)
      limb.holdPitch = WorkerPrefab::kHoldPitch;
}

// The uniform over the figure: the bib and straps of the overalls, a pocket, the cap.
void Uniform(const CustomerPrefab::Figure& f) {
  engine::Transform* body = f.body;
  const auto overalls = Mat("WorkerOveralls", kOveralls);
  const auto cap = Mat("WorkerCap", kCap);
  // Heights are taken from the figure's shoulder and head, so the uniform follows its proportions.
  // The bib's front face lies at z = 0.165 + 0.02 = 0.185 and the pocket's at 0.19 + 0.01 = 0.20,
  // which keeps the pocket visible in front of the bib.
  const float chest = f.shoulder - 0.22f;
  Part("Bib", body, PrimitiveShape::Box, overalls, {0.0f, chest, 0.165f}, {0.34f, 0.34f, 0.04f});
  Part("Pocket", body, PrimitiveShape::Box, Mat("WorkerPocket", {0.15f, 0.26f, 0.50f, 1.0f}),
       {0.0f, chest + 0.02f, 0.19f}, {0.16f, 0.11f, 0.02f});
  // A strap is 0.36 deep around z = 0, so it ends at 0.18, within the bib's depth of 0.145 to
  // 0.185, and the two join without a gap.
  for (const float side : {-1.0f, 1.0f})
    Part(side < 0 ? "StrapL" : "StrapR", body, PrimitiveShape::Box, overalls,
         {0.12f * side, f.shoulder - 0.08f, 0.0f}, {0.06f, 0.04f, 0.36f});
  Part("Cap", body, PrimitiveShape::Cylinder, cap, {0.0f, f.head + 0.14f, -0.01f},
       {0.33f, 0.06f, 0.33f});
  Part("CapPeak", body, PrimitiveShape::Box, cap, {0.0f, f.head + 0.1f, 0.2f},
       {0.26f, 0.03f, 0.18f});
}

// The stack in front of the chest: slot i+1 is the first child of slot i, and each slot's
// folded cloth comes after it (off until a cloth is carried there).
engine::GameObject* ClothStack(engine::Transform* root) {
  engine::GameObject* stack = Marker(WorkerStackController::kClothStackName, root,
                                     {0.0f, WorkerPrefab::kStackHeight, WorkerPrefab::kStackReach});
  std::vector<engine::GameObject*> slots;
  engine::Transform* below = &stack->transform();
  for (int i = 0; i < WorkerPrefab::kStackSlots; ++i) {
    engine::GameObject* slot =
        Marker("Slot" + std::to_string(i), below,
               i == 0 ? glm::vec3(0.0f) : glm::vec3(0.0f, WorkerPrefab::kSlotStep, 0.0f));
    slots.push_back(slot);
    below = &slot->transform();
  }
  // A second pass, because a folded cloth added while the chain was still growing would take the
  // first child place from the next slot. The top slot has no slot above it, so there the folded
  // cloth is the first child. Only the renderer is switched off; the objects stay active.
  const auto folded = Mat("FoldedCloth", {0.9f, 0.9f, 0.9f, 1.0f});
  for (engine::GameObject* slot : slots)
    Part(PlayerStackController::kFoldedClothName, &slot->transform(), PrimitiveShape::Box, folded,
         {0.0f, 0.04f, 0.0f}, {0.5f, 0.08f, 0.38f})
        ->GetComponent<engine::MeshRenderer>()
        ->SetEnabled(false);
  return stack;
}

}  // namespace

engine::GameObject* WorkerPrefab::BuildWorker(engine::Transform* parent, int index,
                                              float takeClothTime) {
  // A negative index is mirrored before the cast; cast directly, it would wrap to a huge unsigned
  // number.
  const auto v = static_cast<std::size_t>(index < 0 ? -index : index);
  CustomerPrefab::Look look;
  // Heights repeat every three workers: 0.95, 0.98, 1.01, then 0.95 again for index 3. Hair steps
  // by two through three colours, giving entries 0, 2, 1, 0, 2 for indices 0 to 4.
  look.height = 0.95f + 0.03f * static_cast<float>(v % 3);
  look.skin = kSkins[v % kSkins.size()];
  look.hair = kHair[(v * 2) % kHair.size()];
  look.top = kShirt;
  look.bottom = kOveralls;
  look.sleeves = true;
  const CustomerPrefab::Figure figure =
      CustomerPrefab::BuildFigure("Worker" + std::to_string(index + 1), parent, look);
  engine::GameObject* root = figure.root;
  Uniform(figure);
  HoldArmsWhileCarrying(figure);

  auto* agent = root->AddComponent<engine::NavMeshAgent>();
  agent->radius = kRadius;
  agent->acceleration = 12.0f;
  agent->angularSpeed = 540.0f;
  agent->obstacleAvoidance = engine::AvoidanceQuality::Low;
  root->AddComponent<engine::Animator>();
  root->AddComponent<WorkerNavmesh>();
  auto* stack = root->AddComponent<WorkerStackController>();
  stack->takeClothTime = takeClothTime;
  stack->FillClothList(*ClothStack(&root->transform()));
  root->AddComponent<Worker>();
  root->SetActive(false);
  return root;
}

engine::GameObject* WorkerPrefab::BuildJobSeeker(engine::Transform* parent, int variant) {
  // Height, hair, jumper and trousers turn with variant % 3 and skin with % 5, so looks repeat
  // after 15 variants. Variant 4 gives height 0.92 + 0.04 = 0.96, skin 1 and entry 1 of the other
  // lists.
  const auto v = static_cast<std::size_t>(variant < 0 ? -variant : variant);
  CustomerPrefab::Look look;
  look.height = 0.92f + 0.04f * static_cast<float>(v % 3);
  look.skin = kSkins[(v + 2) % kSkins.size()];
  look.hair = kHair[v % kHair.size()];
  look.top = kJumpers[v % kJumpers.size()];
  look.bottom = kTrousers[v % kTrousers.size()];
  look.sleeves = true;
  const CustomerPrefab::Figure figure = CustomerPrefab::BuildFigure("JobSeeker", parent, look);
  engine::GameObject* root = figure.root;

  // The placard, held up on a stick over the head: it says what the visit is about.
  engine::GameObject* placard = Marker("Placard", figure.body, {0.28f, 0.0f, 0.12f});
  engine::Transform* p = &placard->transform();
  Part("Stick", p, PrimitiveShape::Cylinder, Mat("PlacardStick", {0.55f, 0.40f, 0.26f, 1.0f}),
       {0.0f, figure.shoulder + 0.2f, 0.0f}, {0.05f, 0.55f, 0.05f});
  Part("Board", p, PrimitiveShape::Box, Mat("PlacardBoard", {0.98f, 0.96f, 0.88f, 1.0f}),
       {0.0f, figure.head + 0.55f, 0.0f}, {0.9f, 0.5f, 0.05f});
  // Larger than the board by 0.08 each way, so a rim of 0.04 shows all round. Its front face is at
  // z = 0.01, behind the board's at 0.025.
  Part("BoardEdge", p, PrimitiveShape::Box, Mat("PlacardEdge", {0.95f, 0.72f, 0.15f, 1.0f}),
       {0.0f, figure.head + 0.55f, -0.01f}, {0.98f, 0.58f, 0.04f});
  parts::Label("PlacardText", p, {0.0f, figure.head + 1.05f, 0.0f}, kPlacardText, 0.42f,
               {1.0f, 0.86f, 0.3f, 1.0f});

  auto* agent = root->AddComponent<engine::NavMeshAgent>();
  agent->radius = kRadius;
  agent->speed = kJobSeekerSpeed;
  agent->acceleration = 12.0f;
  agent->angularSpeed = 540.0f;
  agent->obstacleAvoidance = engine::AvoidanceQuality::Low;
  root->AddComponent<engine::Animator>();
  root->AddComponent<OfferWorker>();
  return root;
}

}  // namespace game
