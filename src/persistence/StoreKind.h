#pragma once
// The four stores, one file each, and the names their files carry: the
// file name, and the class and member names written into every save file.

#include <optional>
#include <string_view>

namespace sky {

enum class StoreKind { Int, Bool, String, Float };

inline constexpr StoreKind kAllStores[] = {StoreKind::Int, StoreKind::Bool, StoreKind::String,
                                          StoreKind::Float};

// The library every game class of a save file belongs to.
inline constexpr std::string_view kGameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// "int", "bool", "string" or "float": the word the tools and the JSON form use.
std::string_view StoreWord(StoreKind kind);
std::optional<StoreKind> StoreFromWord(std::string_view word);

// "IntData", "BoolData", "StringData", "FloatData".
std::string_view StoreFileName(StoreKind kind);

// "SaveLoad+IntList" and the like: the root class of the file.
std::string_view StoreRootClass(StoreKind kind);
std::optional<StoreKind> StoreFromRootClass(std::string_view name);

// The root's one member: "SaveInt", "SaveBool", "SaveString", "SaveFloat".
std::string_view StoreListMember(StoreKind kind);

// "SaveLoad+SaveInt", "SaveLoad+Savebool" (lower-case b), ...
std::string_view StoreRecordClass(StoreKind kind);

// The list's system type: List`1 closed over the record class.
std::string_view StoreListType(StoreKind kind);

}  // namespace sky
