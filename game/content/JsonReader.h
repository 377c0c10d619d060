// The game's layer over the engine's JSON reader (engine/core/JsonReader.h): the game's
// enumerations read and write by their names ("PlayerCapacity"), and the reader's names
// are the game's, so content code says FieldReader, ReadValue and ToJson as before.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/JsonReader.h"
#include "game/content/FieldFlags.h"
#include "game/core/EnumNames.h"

namespace engine {

// Every named enumeration of the game is a named value of the reader.
template <game::NamedEnum E>
struct JsonNames<E> {
  static std::optional<E> FromName(std::string_view name) { return game::EnumFromName<E>(name); }
  static std::string_view Name(E value) { return game::EnumName(value); }
};

}  // namespace engine

namespace game {

using engine::DescribeJson;
using engine::ErrorMode;
using engine::FieldError;
using engine::FieldErrorLines;
using engine::FieldErrors;
using engine::FieldReader;
using engine::FloatToJson;
using engine::IndexPath;
using engine::JoinPath;
using engine::JsonParseError;
using engine::JsonParseResult;
using engine::JsonReadOptions;
using engine::JsonRecord;
using engine::kJsonMaxDepth;
using engine::ParseErrorLine;
using engine::ParseJson;
using engine::ParseJsonRecord;
using engine::ParseJsonText;
using engine::ReadJsonFile;
using engine::ReadTextFile;
using engine::ReadValue;
using engine::ToJson;
using engine::ToPrettyJson;

}  // namespace game
