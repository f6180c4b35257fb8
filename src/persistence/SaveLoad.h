#pragma once
// The record store: every value the player owns or has achieved, as named
// whole numbers, flags, texts and decimals, one file per type in the data
// folder. Nothing is cached: each Get reads its file and each Set rewrites
// it, so a value written anywhere is seen at once everywhere and survives a
// restart. The keys the game uses are listed in PersistedKeys.h.
//
// A file is replaced only through a temporary file that is flushed and
// renamed over it, so an interrupted write leaves the old or the new content.
// A file that cannot be read is set aside, never overwritten.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/RecordList.h"
#include "persistence/StoreKind.h"
#include "platform/core/Component.h"

namespace sky {

class SaveLoad : public Component {
 public:
  // The classes of the save files, named as the files name them. A record
  // starts empty (no name); the store fills Name and Val right after.
  struct SaveInt {
    std::optional<std::string> Name;
    std::int32_t Val = 0;
    bool operator==(const SaveInt&) const = default;
  };
  struct Savebool {
    std::optional<std::string> Name;
    bool Val = false;
    bool operator==(const Savebool&) const = default;
  };
  struct SaveString {
    std::optional<std::string> Name;
    std::optional<std::string> Val;
    bool operator==(const SaveString&) const = default;
  };
  struct SaveFloat {
    std::optional<std::string> Name;
    float Val = 0.0f;
    // Stored values are the same when their bits are: NaN equals itself, 0 is not -0.
    bool operator==(const SaveFloat& other) const;
  };
  // Each list's one field holds its records in insertion order.
  struct IntList {
    RecordList<SaveLoad::SaveInt> SaveInt;
    bool operator==(const IntList&) const = default;
  };
  struct BoolList {
    RecordList<SaveLoad::Savebool> SaveBool;
    bool operator==(const BoolList&) const = default;
  };
  struct StringList {
    RecordList<SaveLoad::SaveString> SaveString;
    bool operator==(const StringList&) const = default;
  };
  struct FloatList {
    RecordList<SaveLoad::SaveFloat> SaveFloat;
    bool operator==(const FloatList&) const = default;
  };

  // A name never written reads 0, false, "" or 0.0. Names are compared whole
  // and case-sensitively; when a file holds a name twice the last one wins.
  static std::int32_t GetInt(std::string_view Name);
  static bool GetBool(std::string_view Name);
  static std::string GetString(std::string_view Name);
  static float GetFloat(std::string_view Name);

  // Changes every record with the name, or appends one when none has it.
  static void SetInt(std::string_view Name, std::int32_t V);
  static void SetBool(std::string_view Name, bool V);
  static void SetString(std::string_view Name, std::string_view V);
  static void SetFloat(std::string_view Name, float V);

  // Removes the whole-number, flag and text files; the decimals stay.
  static void DeleteAll();

  // While one lives, whole numbers, texts and decimals written gather in
  // memory (reads see them at once) and each store file touched is written
  // once when the outermost batch ends: a link that pays a reward and raises
  // the level waits for one durable write per file, not for twenty. A value
  // set during a batch is lost if the process dies before it ends. Flags
  // are always written at once.
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
  };

  // Where a store's file lives: inside the data folder on iOS and the macOS
  // desktop build, and beside it elsewhere (the folder's path with the file
  // name appended, as earlier releases wrote it).
  static std::string FilePath(StoreKind kind);

  // The one store component, kept across scene loads; operations never use it.
  static SaveLoad* instance;

  // What the component's creation hook must do with its object.
  enum class Creation { KeepAcrossScenes, DestroyOwnObject, Nothing };

  SaveLoad() = default;
  SaveLoad(const SaveLoad&) = delete;
  SaveLoad& operator=(const SaveLoad&) = delete;
  ~SaveLoad() override;

  // As a component: the first store object is kept across scene loads, and
  // any later copy removes its own object.
  void OnCreate() override;

  // The creation step: on iOS and the macOS desktop build selects the
  // reflection serialiser, then claims `instance` if it is free. The caller
  // keeps or destroys the component's object as the result says.
  Creation Created();

  // Sets the process setting that selects the platform serialiser's
  // reflection mode. Our own serialiser has one mode; the setting is kept
  // because the process has always carried it on these platforms.
  static void UseReflectionSerialiser();
};

}  // namespace sky
