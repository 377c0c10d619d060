// The marks of the save record's field lists. Each stored struct lists its fields once,
// in the stored order, with their element names:
//   template <typename Self, typename Visit> static void SaveFields(Self& self, Visit&& visit) {
//     visit("levelOrder", self.levelOrder, SaveItem{"LevelOrderIndex"});
//     visit("clothType", self.clothType, kEntryKey, FieldNoun{"Pools.Types"});
//   }
// SaveXml writes and reads the record from these lists alone, so a field added to a list
// is stored and restored alike.
#pragma once

#include <string_view>

#include "game/content/FieldFlags.h"

namespace game {

// The element name of a list's items ("int", "LevelOrderIndex").
struct SaveItem {
  std::string_view name;
};
// The field that identifies a list entry: an entry stored without it has no key, so nothing
// could ever find it, and it is left out when read.
struct EntryKeyField {};
inline constexpr EntryKeyField kEntryKey{};

// An enumeration field names its type for messages with FieldNoun{"ObjectName"}.

}  // namespace game
