/*
 * Assembles the boss from the shared customer figure, then adds what makes it the boss: the suit,
 * the means to walk and a speech bubble. Parts are placed relative to the measures the figure
 * returns, so the clothes follow its proportions. The behaviour components come last, once the
 * spot, the bubble and the text they are given exist.
 */
#include "game/prefabs/BossPrefab.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "game/boss/Boss.h"
#include "game/prefabs/CustomerPrefab.h"
#include "game/prefabs/PrefabParts.h"

namespace game {

engine::GameObject* BossPrefab::Build(engine::Transform* parent, engine::Transform* officePoint,
                                      BossNavmesh::Statue statue) {
  using namespace parts;
  using engine::PrimitiveShape;
  CustomerPrefab::Look look;
  look.height = kHeight;
  look.skin = {0.90f, 0.72f, 0.58f, 1.0f};
  look.top = {0.16f, 0.18f, 0.24f, 1.0f};  // the jacket, sleeves too
  look.bottom = {0.13f, 0.14f, 0.19f, 1.0f};
  look.hair = {0.62f, 0.62f, 0.64f, 1.0f};
  look.sleeves = true;
  const CustomerPrefab::Figure figure = CustomerPrefab::BuildFigure("Boss", parent, look);
  engine::GameObject* root = figure.root;
  // The spot is taken as a world position, so the parent's own offset and turn do not matter. With
  // no officePoint the figure stays where it was built.
  if (officePoint) root->transform().SetPosition(officePoint->Position());
  engine::Transform* f = figure.body;

  // The suit: a shirt front and a tie over the jacket's chest, shoes, a pocket square.
  const float chest = (figure.hip + figure.shoulder) * 0.5f + 0.08f * kHeight;
  Part("Shirt", f, PrimitiveShape::Box, Mat("BossShirt", {0.95f, 0.95f, 0.97f, 1.0f}),
       {0.0f, chest + 0.05f, 0.155f}, {0.17f, 0.42f * kHeight, 0.03f});
  // Layered by depth: the shirt's front face is at 0.155 + 0.015 = 0.17 and the tie's at 0.175 +
  // 0.01 = 0.185, so the tie shows in front of the shirt.
  Part("Tie", f, PrimitiveShape::Box, Mat("BossTie", {0.78f, 0.12f, 0.14f, 1.0f}),
       {0.0f, chest + 0.02f, 0.175f}, {0.07f, 0.38f * kHeight, 0.02f});
  Part("Knot", f, PrimitiveShape::Box, Mat("BossTie", {0.78f, 0.12f, 0.14f, 1.0f}),
       {0.0f, figure.shoulder - 0.04f, 0.175f}, {0.1f, 0.07f, 0.03f});
  Part("Pocket", f, PrimitiveShape::Box, Mat("BossPocket", {0.95f, 0.85f, 0.35f, 1.0f}),
       {-0.17f, chest + 0.1f, 0.16f}, {0.09f, 0.05f, 0.02f});
  Part("Belt", f, PrimitiveShape::Cylinder, Mat("BossBelt", {0.08f, 0.06f, 0.05f, 1.0f}),
       {0.0f, figure.hip + 0.02f, 0.0f}, {0.5f, 0.03f, 0.34f});

  auto* agent = root->AddComponent<engine::NavMeshAgent>();
  agent->radius = kRadius;
  agent->speed = kSpeed;
  agent->acceleration = 12.0f;
  agent->angularSpeed = 540.0f;
  root->AddComponent<engine::Animator>();

  // The words: a white card, tilted by the bubble's angle towards the camera, and the text.
  engine::GameObject* bubble = Marker("SpeechBubble", &root->transform(), {0.0f, 3.0f, 2.0f});
  engine::Transform* b = &bubble->transform();
  auto card = Mat("SpeechCard", {1.0f, 1.0f, 1.0f, 1.0f}, 0.35f);
  for (const char* part : {"Card", "Tail"}) {
    // The first letter tells the two pieces apart. The tail's negative height turns its cone
    // upside down.
    const bool tail = part[0] == 'T';
    engine::GameObject* piece =
        Part(part, b, tail ? PrimitiveShape::Cone : PrimitiveShape::Box, card,
             tail ? glm::vec3(0.0f, -0.75f, 0.0f) : glm::vec3(0.0f),
             tail ? glm::vec3(0.35f, -0.5f, 0.08f) : glm::vec3(5.6f, 1.1f, 0.08f));
    piece->GetComponent<engine::MeshRenderer>()->castShadows = false;
  }
  // The text lies 0.15 in front of the card's centre, clear of the card's half thickness of 0.04.
  // It starts empty.
  engine::WorldText* words =
      Label("SpeechText", b, {0.0f, 0.0f, 0.15f}, "", 0.5f, {0.12f, 0.12f, 0.16f, 1.0f});
  words->outline = false;
  bubble->SetActive(false);

  auto* walking = root->AddComponent<BossNavmesh>();
  walking->statue = statue;
  walking->officePoint = officePoint;
  walking->speechBubble = bubble;
  walking->speechText = words;
  root->AddComponent<Boss>();
  return root;
}

}  // namespace game
