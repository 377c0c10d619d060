// Name <-> value conversion for the game's enumerations. The names are part of the
// stored and transmitted formats (the save record, remote upgrade data, analytics), so
// each enumeration lists its names once, here, next to its fixed numbers.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace game {

template <typename E>
struct EnumEntry {
  E value;
  std::string_view name;
};

// Specialised per enumeration with `static constexpr std::array<EnumEntry<E>, N> entries`.
template <typename E>
struct EnumTraits;

template <typename E>
concept NamedEnum = requires {
  EnumTraits<E>::entries;
};

// The value's name, or an empty view for a number that has no name (a gap).
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
  for (const auto& e : EnumTraits<E>::entries)
    if (e.value == value) return e.name;
  return {};
}

// Exact, case-sensitive match: the stored formats know no other spelling.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& e : EnumTraits<E>::entries)
    if (e.name == name) return e.value;
  return std::nullopt;
}

// True when the number is one of the enumeration's values (gaps are not).
template <NamedEnum E>
constexpr bool IsDefinedEnumValue(int number) {
  for (const auto& e : EnumTraits<E>::entries)
    if (static_cast<int>(e.value) == number) return true;
  return false;
}

template <NamedEnum E>
constexpr std::size_t EnumCount() {
  return EnumTraits<E>::entries.size();
}

}  // namespace game
