/*
 * Maps each store kind to its fixed names and finds a kind again from its word or root class. Both
 * directions use one table, so a name changed there changes for writing and recognising alike.
 */
#include "persistence/StoreKind.h"

namespace sky {
namespace {

// The views point at string literals, so what the functions below return stays valid for the whole
// run.
struct StoreNames {
  std::string_view word;
  std::string_view file;
  std::string_view root;
  std::string_view member;
  // Not derivable from member: the bool row has "SaveBool" there but "Savebool" in the record
  // class and list type.
  std::string_view record;
  std::string_view listType;
};

// Indexed by StoreKind.
constexpr StoreNames kNames[] = {
    {"int", "IntData", "SaveLoad+IntList", "SaveInt", "SaveLoad+SaveInt",
     "System.Collections.Generic.List`1[[SaveLoad+SaveInt"
     ", Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]"},
    {"bool", "BoolData", "SaveLoad+BoolList", "SaveBool", "SaveLoad+Savebool",
     "System.Collections.Generic.List`1[[SaveLoad+Savebool"
     ", Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]"},
    {"string", "StringData", "SaveLoad+StringList", "SaveString", "SaveLoad+SaveString",
     "System.Collections.Generic.List`1[[SaveLoad+SaveString"
     ", Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]"},
    {"float", "FloatData", "SaveLoad+FloatList", "SaveFloat", "SaveLoad+SaveFloat",
     "System.Collections.Generic.List`1[[SaveLoad+SaveFloat"
     ", Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]"},
};

// The kind's number is the row index, so the order of the enum and the table must agree.
const StoreNames& NamesOf(StoreKind kind) { return kNames[static_cast<int>(kind)]; }

}  // namespace

std::string_view StoreWord(StoreKind kind) { return NamesOf(kind).word; }
std::string_view StoreFileName(StoreKind kind) { return NamesOf(kind).file; }
std::string_view StoreRootClass(StoreKind kind) { return NamesOf(kind).root; }
std::string_view StoreListMember(StoreKind kind) { return NamesOf(kind).member; }
std::string_view StoreRecordClass(StoreKind kind) { return NamesOf(kind).record; }
std::string_view StoreListType(StoreKind kind) { return NamesOf(kind).listType; }

// Compares exactly, case included: "int" is found, while "Int" and an empty word give nothing.
std::optional<StoreKind> StoreFromWord(std::string_view word) {
  for (StoreKind kind : kAllStores) {
    if (NamesOf(kind).word == word) return kind;
  }
  return std::nullopt;
}

std::optional<StoreKind> StoreFromRootClass(std::string_view name) {
  for (StoreKind kind : kAllStores) {
    if (NamesOf(kind).root == name) return kind;
  }
  return std::nullopt;
}

}  // namespace sky
