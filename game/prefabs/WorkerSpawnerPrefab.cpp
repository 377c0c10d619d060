/*
 * Checks the settings of the HR room and builds it: a root with the WorkerSpawner, the staff door
 * and one inactive worker per listed place. Read reports problems through the FieldReader and
 * still returns the Config; Build makes no checks of its own. Build also fills in what the spawner
 * works with: its workers, the point where job seekers enter and a function that makes them on
 * demand.
 */
#include "game/prefabs/WorkerSpawnerPrefab.h"

#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "game/prefabs/PrefabParts.h"
#include "game/prefabs/WorkerPrefab.h"
#include "game/workers/Worker.h"
#include "game/workers/WorkerSpawner.h"

namespace game {

WorkerSpawnerPrefab::Config WorkerSpawnerPrefab::Read(FieldReader& fields) {
  Config c;
  fields.Record(c);
  // The count is judged only while the fields have read well, so a malformed list is not also
  // reported as too short. Extra places pass, and Build makes a worker for each.
  if (!fields.Has("workers"))
    fields.Fail("workers", fmt::format("missing: the HR room needs a place for each of the {} "
                                       "workers it can hire",
                                       WorkerSpawner::kMaxWorkers));
  else if (fields.Ok() && static_cast<int>(c.workers.size()) < WorkerSpawner::kMaxWorkers)
    fields.Fail("workers", fmt::format("{} place(s): the HR room can hire {} workers and needs a "
                                       "place for each",
                                       c.workers.size(), WorkerSpawner::kMaxWorkers));
  if (!fields.Has("entrance"))
    fields.Fail("entrance",
                "missing: job seekers come in at the workers' entrance ({position, yaw})");
  else if (fields.Ok() && (c.entrance.width < 0.8f || c.entrance.width > 6.0f))
    fields.Fail("entrance", fmt::format("width {} is outside 0.8 … 6 metres", c.entrance.width));
  if (fields.Has("takeClothTime")) fields.Between("takeClothTime", c.takeClothTime, 0.01f, 5.0f);
  return c;
}

engine::GameObject* WorkerSpawnerPrefab::Build(const Config& c, const Placed& placed,
                                               engine::Transform* parent) {
  using namespace parts;
  using engine::PrimitiveShape;
  engine::GameObject* root = Root(placed, parent);
  auto* spawner = root->AddComponent<WorkerSpawner>();

  // The staff door, drawn on its wall like the shop's entrance; job seekers step out of it.
  engine::GameObject* door =
      Root({"WorkersEntrance", c.entrance.position, c.entrance.yaw}, nullptr);
  // The door's place is in world coordinates, so it is built without a parent and attached
  // afterwards; this relies on SetParent keeping the world pose.
  door->transform().SetParent(&root->transform());
  engine::Transform* d = &door->transform();
  Part("Door", d, PrimitiveShape::Box, Mat("StaffDoor", {0.42f, 0.30f, 0.22f, 1.0f}),
       {0.0f, 1.05f, -0.05f}, {c.entrance.width, 2.1f, 0.12f});
  Part("Frame", d, PrimitiveShape::Box, Mat("StaffDoorFrame", {0.20f, 0.34f, 0.62f, 1.0f}),
       {0.0f, 2.2f, -0.02f}, {c.entrance.width + 0.3f, 0.2f, 0.2f});
  FloorPatch("Mat", d, {0.0f, 0.6f}, {c.entrance.width, 1.0f},
             Mat("StaffMat", {0.22f, 0.30f, 0.45f, 1.0f}), 0.02f);
  Label("Sign", d, {0.0f, 2.7f, 0.0f}, c.entrance.label, 0.5f, {0.8f, 0.9f, 1.0f, 1.0f});
  // The marker lies 0.7 in front of the door along the door's own +z, so the entry point turns
  // with the entrance's yaw.
  engine::GameObject* comeIn = Marker("ComeIn", d, {0.0f, 0.0f, 0.7f});
  spawner->entrance = &comeIn->transform();

  for (std::size_t i = 0; i < c.workers.size(); ++i) {
    engine::GameObject* worker =
        WorkerPrefab::BuildWorker(&root->transform(), static_cast<int>(i), c.takeClothTime);
    worker->transform().SetPosition({c.workers[i].x, 0.0f, c.workers[i].y});
    worker->transform().SetEulerAngles({0.0f, c.entrance.yaw, 0.0f});
    spawner->workers.emplace_back(worker->GetComponent<Worker>());
  }
  // The counter lives in the closure and rises with each call, so job seekers get variants 0, 1, 2
  // and so on, and two in a row differ in look.
  spawner->offerWorker = [next = 0](engine::Transform* p) mutable {
    return WorkerPrefab::BuildJobSeeker(p, next++);
  };
  return root;
}

}  // namespace game
