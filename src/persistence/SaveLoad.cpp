#include "persistence/SaveLoad.h"

#include <bit>
#include <cstdlib>
#include <variant>

#include "persistence/StoreCodec.h"
#include "persistence/StoreFile.h"
#include "persistence/StoreTraits.h"
#include "persistence/Utf8.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Platform.h"

namespace sky {
namespace {

// iOS and the macOS desktop build keep the files inside the data folder and
// differ in a few other small ways.
bool IsApplePlatform() {
  PlatformKind platform = CurrentPlatform();
  return platform == PlatformKind::IPhone || platform == PlatformKind::OSXDesktop;
}

enum class LoadState { Loaded, Missing, Damaged, Unopenable };

template <typename List>
struct Loaded {
  LoadState state = LoadState::Missing;
  List list;
  std::string error;
};

template <typename List>
Loaded<List> Load(const std::string& path) {
  Loaded<List> loaded;
  StoreFile::Contents contents = StoreFile::Read(path);
  switch (contents.status) {
    case StoreFile::Status::Missing:
      return loaded;
    case StoreFile::Status::Unopenable:
      loaded.state = LoadState::Unopenable;
      loaded.error = std::move(contents.error);
      return loaded;
    case StoreFile::Status::TooLarge:
      loaded.state = LoadState::Damaged;
      loaded.error = "larger than any store file";
      return loaded;
    case StoreFile::Status::Read:
      break;
  }
  std::optional<StoreDocument> document = StoreCodec::Decode(contents.bytes, &loaded.error);
  if (!document) {
    loaded.state = LoadState::Damaged;
  } else if (List* list = std::get_if<List>(&*document)) {
    loaded.state = LoadState::Loaded;
    loaded.list = std::move(*list);
  } else {
    loaded.state = LoadState::Damaged;
    loaded.error = "it holds the " + std::string(StoreWord(KindOf(*document))) + " store";
  }
  return loaded;
}

// What a batch has read and written, one copy per store; the flag store
// stays direct, since its writes say in the log what they found.
struct Pending {
  int depth = 0;
  std::optional<SaveLoad::IntList> ints;
  std::optional<SaveLoad::StringList> strings;
  std::optional<SaveLoad::FloatList> floats;
  bool intsDirty = false, stringsDirty = false, floatsDirty = false;
};
Pending& pending() {
  static Pending p;
  return p;
}

template <typename List>
constexpr bool kBatched = StoreTraits<List>::kKind != StoreKind::Bool;

template <typename List>
std::optional<List>& PendingList() {
  constexpr StoreKind kind = StoreTraits<List>::kKind;
  if constexpr (kind == StoreKind::Int) return pending().ints;
  else if constexpr (kind == StoreKind::String) return pending().strings;
  else return pending().floats;
}

template <typename List>
bool& PendingDirty() {
  constexpr StoreKind kind = StoreTraits<List>::kKind;
  if constexpr (kind == StoreKind::Int) return pending().intsDirty;
  else if constexpr (kind == StoreKind::String) return pending().stringsDirty;
  else return pending().floatsDirty;
}

// The batch's copy of a store, read on first use; null when the file could
// not be read, so the caller goes the direct way and reports it.
template <typename List>
List* BatchList(const std::string& path) {
  if constexpr (!kBatched<List>) {
    return nullptr;
  } else {
    if (pending().depth == 0) return nullptr;
    std::optional<List>& list = PendingList<List>();
    if (!list) {
      Loaded<List> loaded = Load<List>(path);
      if (loaded.state != LoadState::Loaded && loaded.state != LoadState::Missing) return nullptr;
      list = std::move(loaded.list);
    }
    return &*list;
  }
}

// Writes the batch's copy of a store when it changed, leaving the folder
// sync to the caller; true when a file was replaced.
template <typename List>
bool Flush() {
  std::optional<List>& list = PendingList<List>();
  bool& dirty = PendingDirty<List>();
  bool written = false;
  if (list && dirty) {
    std::string path = SaveLoad::FilePath(StoreTraits<List>::kKind);
    std::string why;
    written = StoreFile::Replace(path, StoreCodec::Encode(StoreDocument(std::move(*list))), &why,
                                 StoreFile::FolderSync::Later);
    if (!written) Log("Cannot write ", path, " (", why, "): the values of this step not saved");
  }
  list.reset();
  dirty = false;
  return written;
}

// Stored values are the same when a file would hold the same bytes for
// them: decimals by their bits (NaN is itself, 0 is not -0).
template <typename V>
bool SameValue(const V& stored, const V& given) {
  return stored == given;
}
bool SameValue(const float& stored, const float& given) {
  return std::bit_cast<std::uint32_t>(stored) == std::bit_cast<std::uint32_t>(given);
}

template <typename V>
V Plain(const V& value) {
  return value;
}
std::string Plain(const std::optional<std::string>& value) { return value.value_or(""); }

// Files hold names as the writer writes them, with U+FFFD for bytes that are
// not UTF-8; a name given with such bytes is looked up in that form too.
std::string_view StoredName(std::string_view name, std::string& storage) {
  if (utf8::ReplacedLength(name) == name.size()) return name;  // well-formed
  storage = utf8::Replaced(name);
  return storage;
}

template <typename List, typename Result>
Result Get(std::string_view asked) {
  std::string storage;
  const std::string_view name = StoredName(asked, storage);
  constexpr StoreKind kind = StoreTraits<List>::kKind;
  std::string path = SaveLoad::FilePath(kind);
  Loaded<List> loaded;
  if (List* batch = BatchList<List>(path)) {
    loaded.state = LoadState::Loaded;
    loaded.list = *batch;
  } else {
    loaded = Load<List>(path);
  }
  switch (loaded.state) {
    case LoadState::Missing:
      return Result{};
    case LoadState::Unopenable:
      Log("Cannot open ", path, " (", loaded.error, "): reading defaults");
      return Result{};
    case LoadState::Damaged:
      Log("Cannot read ", path, " (", loaded.error, "): reading defaults");
      return Result{};
    case LoadState::Loaded:
      break;
  }
  // Every record is looked at, so the last one with the name wins.
  Result result{};
  bool found = false;
  for (const auto& record : StoreTraits<List>::Records(loaded.list)) {
    if (record.Name && *record.Name == name) {
      result = Plain(record.Val);
      found = true;
    }
  }
  if constexpr (kind == StoreKind::String) {
    if (!found && IsApplePlatform()) Log("String Not Exist");
  }
  return result;
}

template <typename List, typename Stored>
void Set(std::string_view given, const Stored& value) {
  std::string storage;
  const std::string_view name = StoredName(given, storage);
  using Record = typename StoreTraits<List>::Record;
  constexpr StoreKind kind = StoreTraits<List>::kKind;
  constexpr bool kFlags = kind == StoreKind::Bool;
  std::string path = SaveLoad::FilePath(kind);
  if (List* batch = BatchList<List>(path)) {
    auto& records = StoreTraits<List>::Records(*batch);
    int updated = 0;
    bool changed = false;
    for (auto& record : records) {
      if (record.Name && *record.Name == name) {
        changed |= !SameValue(record.Val, value);
        record.Val = value;
        ++updated;
      }
    }
    if (updated == 0) {
      records.Add(Record{std::string(name), value});
      changed = true;
    }
    if (changed) PendingDirty<List>() = true;
    return;
  }
  Loaded<List> loaded = Load<List>(path);
  switch (loaded.state) {
    case LoadState::Unopenable:
      // Writing now would destroy the values we could not read.
      Log("Cannot open ", path, " (", loaded.error, "): ", name, " not saved");
      return;
    case LoadState::Missing:
      if (kFlags) Log("File Not Exists");
      break;
    case LoadState::Damaged: {
      std::string why;
      std::string aside = StoreFile::SetAside(path, &why);
      if (aside.empty()) {
        Log("Cannot read ", path, " (", loaded.error, ") nor set it aside (", why, "): ", name,
            " not saved");
        return;
      }
      Log("Cannot read ", path, " (", loaded.error, "): kept it as ", aside, ", starting afresh");
      break;
    }
    case LoadState::Loaded:
      break;
  }

  // The flag store tells what it does as it walks the records; a write that
  // fails afterwards says so in a line of its own.
  auto& records = StoreTraits<List>::Records(loaded.list);
  int updated = 0;
  bool changed = loaded.state != LoadState::Loaded;  // a new or set-aside file is written
  for (auto& record : records) {
    if (record.Name && *record.Name == name) {
      changed |= !SameValue(record.Val, value);
      record.Val = value;
      ++updated;
      if (kFlags) Log("Find Name and Save New v");
    }
  }
  if (updated == 0) {
    if (kFlags && loaded.state != LoadState::Missing) Log("Name not exist so Save New name & v");
    records.Add(Record{std::string(name), value});
    changed = true;
  }
  // The file already holds the value under every record of the name: the
  // same content written again would cost two disk syncs for nothing.
  if (!changed) return;

  // A list that grew past what a store file may hold is refused whole by
  // Replace: the file keeps its old content, which the store can still read.
  std::string why;
  if (!StoreFile::Replace(path, StoreCodec::Encode(StoreDocument(std::move(loaded.list))), &why)) {
    Log("Cannot write ", path, " (", why, "): ", name, " not saved");
  }
}

}  // namespace

SaveLoad* SaveLoad::instance = nullptr;

bool SaveLoad::SaveFloat::operator==(const SaveFloat& other) const {
  return Name == other.Name && std::bit_cast<std::uint32_t>(Val) == std::bit_cast<std::uint32_t>(other.Val);
}

std::int32_t SaveLoad::GetInt(std::string_view Name) { return Get<IntList, std::int32_t>(Name); }
bool SaveLoad::GetBool(std::string_view Name) { return Get<BoolList, bool>(Name); }
std::string SaveLoad::GetString(std::string_view Name) { return Get<StringList, std::string>(Name); }
float SaveLoad::GetFloat(std::string_view Name) { return Get<FloatList, float>(Name); }

void SaveLoad::SetInt(std::string_view Name, std::int32_t V) { Set<IntList>(Name, V); }
void SaveLoad::SetBool(std::string_view Name, bool V) { Set<BoolList>(Name, V); }
void SaveLoad::SetString(std::string_view Name, std::string_view V) {
  Set<StringList>(Name, std::optional<std::string>(V));
}
void SaveLoad::SetFloat(std::string_view Name, float V) { Set<FloatList>(Name, V); }

SaveLoad::Batch::Batch() { ++pending().depth; }

SaveLoad::Batch::~Batch() {
  if (--pending().depth > 0) return;
  // The files live in one folder: one sync of it makes every rename of the
  // batch durable, before the batch is over.
  bool written = Flush<IntList>();
  written |= Flush<StringList>();
  written |= Flush<FloatList>();
  if (written) StoreFile::SyncFolder(FilePath(StoreKind::Int));
}

void SaveLoad::DeleteAll() {
  Log("DeleteAll");
  // A batch under way forgets what it held of the removed files.
  if (pending().ints) pending().ints = IntList{}, pending().intsDirty = false;
  if (pending().strings) pending().strings = StringList{}, pending().stringsDirty = false;
  for (StoreKind kind : {StoreKind::Int, StoreKind::Bool, StoreKind::String}) {
    std::string path = FilePath(kind);
    std::string why;
    if (!StoreFile::Remove(path, &why)) Log("Cannot delete ", path, " (", why, ")");
  }
}

std::string SaveLoad::FilePath(StoreKind kind) {
  const std::string& folder = DataFolder();
  std::string_view file = StoreFileName(kind);
  std::string path;
  path.reserve(folder.size() + 1 + file.size());
  path = folder;
  if (IsApplePlatform()) path += '/';
  path += file;
  return path;
}

SaveLoad::~SaveLoad() {
  if (instance == this) instance = nullptr;
}

void SaveLoad::OnCreate() {
  switch (Created()) {
    case Creation::KeepAcrossScenes: engine().DontDestroyOnLoad(gameObject()); break;
    case Creation::DestroyOwnObject: engine().Destroy(gameObject()); break;
    case Creation::Nothing: break;
  }
}

SaveLoad::Creation SaveLoad::Created() {
  if (IsApplePlatform()) UseReflectionSerialiser();
  if (instance == nullptr) {
    instance = this;
    return Creation::KeepAcrossScenes;
  }
  return instance == this ? Creation::Nothing : Creation::DestroyOwnObject;
}

void SaveLoad::UseReflectionSerialiser() { ::setenv("MONO_REFLECTION_SERIALIZER", "yes", 1); }

}  // namespace sky
