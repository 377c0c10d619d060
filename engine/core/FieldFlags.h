// The marks a record's field list may carry besides a key and a field (see JsonReader.h):
//   visit("ropeColorType", self.ropeColorType, kRequired, FieldNoun{"RopeColorType"});
// Kept apart so that definition structs can list their fields without pulling in the JSON
// reader.
#pragma once

#include <string_view>

namespace engine {

// Marks a field that must be present: visit("objectName", self.objectName, kRequired).
struct RequiredField {};
inline constexpr RequiredField kRequired{};
// What a named field's names are called in its errors ("is not a ClothType name"):
// visit("clothType", self.clothType, FieldNoun{"ClothType"}).
struct FieldNoun {
  std::string_view name;
};
inline std::string_view NounOf(RequiredField, std::string_view noun) {
  return noun;
}
inline std::string_view NounOf(FieldNoun flag, std::string_view) {
  return flag.name;
}

}  // namespace engine
