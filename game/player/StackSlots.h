// What a carried stack is made of, for the avatar's and the workers' alike: a chain of slots
// (each slot the first child of the one below that is not its folded-cloth mesh), the folded
// mesh that shows a garment on the stack, and the garment's own look, animations and flights.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/ObjectRef.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace game {

class ClothController;

namespace stack_slots {

// The name of a slot's child that shows the folded garment.
inline constexpr const char* kFoldedClothName = "FoldedCloth";

// Up to `size` entries, bottom first, down the slot chain under `clothStack`; a chain shorter
// than `size` repeats its last slot (no chain: no entries).
std::vector<engine::ObjectRef<engine::GameObject>> ListChain(engine::GameObject& clothStack,
                                                             int size);
// A slot's folded-cloth renderer: on the slot, or on its child named kFoldedClothName.
engine::MeshRenderer* FoldedRenderer(engine::GameObject* slot);
// Gives a slot's folded cloth the look of the garment it holds.
void GiveLook(engine::MeshRenderer& slot, const ClothController& cloth);
// Sets a trigger on the garment's animator, when it has one.
void Trigger(const ClothController& cloth, std::uint32_t id);
// Stops the flights still moving a cloth (it may be handed on before it has landed).
void StopFlights(ClothController& cloth);

}  // namespace stack_slots
}  // namespace game
