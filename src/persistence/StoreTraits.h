#pragma once
// What the code that reads, writes and edits the four stores needs to know
// about each list class, so that one template serves all four.

#include <variant>

#include "persistence/SaveLoad.h"
#include "persistence/StoreKind.h"

namespace sky {

template <typename List>
struct StoreTraits;

template <>
struct StoreTraits<SaveLoad::IntList> {
  using Record = SaveLoad::SaveInt;
  static constexpr StoreKind kKind = StoreKind::Int;
  static auto& Records(SaveLoad::IntList& list) { return list.SaveInt; }
  static const auto& Records(const SaveLoad::IntList& list) { return list.SaveInt; }
};

template <>
struct StoreTraits<SaveLoad::BoolList> {
  using Record = SaveLoad::Savebool;
  static constexpr StoreKind kKind = StoreKind::Bool;
  static auto& Records(SaveLoad::BoolList& list) { return list.SaveBool; }
  static const auto& Records(const SaveLoad::BoolList& list) { return list.SaveBool; }
};

template <>
struct StoreTraits<SaveLoad::StringList> {
  using Record = SaveLoad::SaveString;
  static constexpr StoreKind kKind = StoreKind::String;
  static auto& Records(SaveLoad::StringList& list) { return list.SaveString; }
  static const auto& Records(const SaveLoad::StringList& list) { return list.SaveString; }
};

template <>
struct StoreTraits<SaveLoad::FloatList> {
  using Record = SaveLoad::SaveFloat;
  static constexpr StoreKind kKind = StoreKind::Float;
  static auto& Records(SaveLoad::FloatList& list) { return list.SaveFloat; }
  static const auto& Records(const SaveLoad::FloatList& list) { return list.SaveFloat; }
};

// The content of one store file, whichever store it is. The alternatives
// are in StoreKind order.
using StoreDocument =
    std::variant<SaveLoad::IntList, SaveLoad::BoolList, SaveLoad::StringList, SaveLoad::FloatList>;

inline StoreKind KindOf(const StoreDocument& document) {
  return static_cast<StoreKind>(document.index());
}

}  // namespace sky
