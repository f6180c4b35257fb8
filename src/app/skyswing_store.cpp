// skyswing-store: reads and writes the game's save files, for tests,
// support and curious players. The data-folder commands go through the
// record store itself, so they behave exactly as the game does.

#include <bit>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "persistence/PersistedKeys.h"
#include "persistence/SaveLoad.h"
#include "persistence/StoreCodec.h"
#include "persistence/StoreFile.h"
#include "persistence/StoreJson.h"
#include "persistence/Utf8.h"
#include "platform/services/Platform.h"

namespace {

using sky::StoreKind;

constexpr const char* kUsage = R"(usage: skyswing-store COMMAND ...

Reads and writes Skyswing's save files: one file per store, each a list of
name/value records in the MS-NRBF format.

  dump FILE
      Prints the store file FILE as JSON: its store, root class, capacity,
      version and records in list order (Name, Val, and Bits for decimals).
  write STORE JSON OUT
      Writes the records of the JSON file (the form dump prints, or a bare
      array of {"Name":...,"Val":...}) as a STORE file at OUT. OUT is
      replaced safely: it holds the old or the new content, never a mix.

  [--data-dir D] list [STORE]
      Lists the records of every store in the data folder, or of STORE:
      one line each, store, name and value, tab-separated.
  [--data-dir D] get STORE NAME
      Prints the value stored under NAME, or the store's default.
  [--data-dir D] set STORE NAME VALUE
      Stores VALUE under NAME, as the game does.
  [--data-dir D] delete-all
      Deletes the int, bool and string stores, as the game's data reset
      does; the float store stays.

  STORE is int, bool, string or float. Values: a 32-bit whole number, true
  or false, any text, or a decimal such as 0.75, 1E-05, NaN, Infinity.
  Names are case-sensitive. --data-dir chooses the data folder (the game's
  own by default); on this platform the store files lie beside that folder,
  named after it (a folder "files" has "filesIntData" next to it).

Exit status: 0 done, 1 a file could not be read or written, 2 bad usage.
)";

// Returns the exit status, so a command can end with it directly. The text goes to stderr, which
// leaves stdout to the data.
int Usage(const std::string& problem) {
  std::fprintf(stderr, "skyswing-store: %s (see skyswing-store --help)\n", problem.c_str());
  return 2;
}

int Failure(const std::string& problem) {
  std::fprintf(stderr, "skyswing-store: %s\n", problem.c_str());
  return 1;
}

// Written by length, so a text holding a zero byte or a percent sign comes out unchanged.
void Print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// An empty result comes with *error set, so error must not be null. A missing file, one that
// cannot be opened, one that is too large and one that does not decode each get their own message.
std::optional<sky::StoreDocument> ReadStoreFile(const std::string& path, std::string* error) {
  sky::StoreFile::Contents contents = sky::StoreFile::Read(path);
  switch (contents.status) {
    case sky::StoreFile::Status::Missing:
      *error = "cannot open " + path + ": no such file";
      return std::nullopt;
    case sky::StoreFile::Status::Unopenable:
      *error = "cannot open " + path + ": " + contents.error;
      return std::nullopt;
    case sky::StoreFile::Status::TooLarge:
      *error = "cannot read " + path + ": larger than any store file";
      return std::nullopt;
    case sky::StoreFile::Status::Read:
      break;
  }
  std::string why;
  std::optional<sky::StoreDocument> document = sky::StoreCodec::Decode(contents.bytes, &why);
  if (!document) *error = "cannot read " + path + ": " + why;
  return document;
}

std::optional<StoreKind> ParseStore(const std::string& word) { return sky::StoreFromWord(word); }

// A note for names the game never uses in that store: most likely a typo.
void NoteUnknownKey(StoreKind store, const std::string& name) {
  // A name kept in a different store gets the note too, since name and store must match together.
  // The note goes to stderr and the command carries on, so a script reading the output of get sees
  // only the value. Float names pass without a check.
  const sky::PersistedKey* key = sky::PersistedKeys::Find(name);
  if (store == StoreKind::Float || (key && key->store == store)) return;
  std::fprintf(stderr, "skyswing-store: note: the game keeps no %s named \"%s\"\n",
               std::string(sky::StoreWord(store)).c_str(), name.c_str());
}

// Text comes back raw, without the quotes that list adds, so a script can use the output of get
// directly. A name that is not stored gives the store's default.
std::string ValueText(StoreKind store, const std::string& name) {
  switch (store) {
    case StoreKind::Int: return std::to_string(sky::SaveLoad::GetInt(name));
    case StoreKind::Bool: return sky::SaveLoad::GetBool(name) ? "true" : "false";
    case StoreKind::String: return sky::SaveLoad::GetString(name);
    case StoreKind::Float: return sky::StoreJson::FloatText(sky::SaveLoad::GetFloat(name));
  }
  return "";
}

// The overload is picked by the type of a record's Val, so PrintRecords needs no switch on the
// store. A new record type needs its own overload here.
void AppendValue(std::string& out, std::int32_t v) { out += std::to_string(v); }
void AppendValue(std::string& out, bool v) { out += v ? "true" : "false"; }
void AppendValue(std::string& out, float v) { out += sky::StoreJson::FloatText(v); }
void AppendValue(std::string& out, const std::optional<std::string>& v) {
  sky::StoreJson::AppendString(out, v);
}

// One line a record: store, name and value, with texts quoted as in JSON.
template <typename List>
void PrintRecords(StoreKind store, const List& list) {
  for (const auto& record : sky::StoreTraits<List>::Records(list)) {
    std::string line(sky::StoreWord(store));
    line += '\t';
    sky::StoreJson::AppendString(line, record.Name);
    line += '\t';
    AppendValue(line, record.Val);
    line += '\n';
    Print(line);
  }
}

// Takes the path as given, so it reads a store file anywhere; the data folder plays no part.
int Dump(const std::vector<std::string>& args) {
  if (args.size() != 1) return Usage("dump takes one FILE");
  std::string error;
  std::optional<sky::StoreDocument> document = ReadStoreFile(args[0], &error);
  if (!document) return Failure(error);
  Print(sky::StoreJson::Write(*document));
  return 0;
}

// The store word, the JSON and its records are all checked before OUT is touched, so an input that
// does not parse leaves OUT as it was.
int Write(const std::vector<std::string>& args) {
  if (args.size() != 3) return Usage("write takes STORE JSON OUT");
  std::optional<StoreKind> store = ParseStore(args[0]);
  if (!store) return Usage("unknown store " + args[0]);
  std::ifstream in(args[1], std::ios::binary);
  if (!in) return Failure("cannot open " + args[1]);
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  std::optional<sky::StoreDocument> document = sky::StoreJson::Read(text.str(), *store, &error);
  if (!document) return Failure("cannot read " + args[1] + ": " + error);
  if (!sky::StoreFile::Replace(args[2], sky::StoreCodec::Encode(*document), &error)) {
    return Failure("cannot write " + args[2] + ": " + error);
  }
  return 0;
}

// Reads the files directly instead of asking for known names, so records under names the game
// never uses are listed too.
int List(const std::vector<std::string>& args) {
  if (args.size() > 1) return Usage("list takes at most one STORE");
  std::vector<StoreKind> stores(std::begin(sky::kAllStores), std::end(sky::kAllStores));
  if (args.size() == 1) {
    std::optional<StoreKind> store = ParseStore(args[0]);
    if (!store) return Usage("unknown store " + args[0]);
    stores = {*store};
  }
  // One unreadable store does not hide the others: the loop goes on, and a later store that reads
  // well does not set the status back to 0.
  int status = 0;
  for (StoreKind store : stores) {
    std::string path = sky::SaveLoad::FilePath(store);
    // A store without a file counts as an empty list here, not as the failure that dump would
    // report.
    if (!sky::StoreFile::Exists(path)) continue;
    std::string error;
    std::optional<sky::StoreDocument> document = ReadStoreFile(path, &error);
    if (!document) {
      status = Failure(error);
      continue;
    }
    std::visit([store](const auto& list) { PrintRecords(store, list); }, *document);
  }
  return status;
}

// A name that is not stored still prints the default and ends with 0, so the status does not tell
// whether the record exists.
int Get(const std::vector<std::string>& args) {
  if (args.size() != 2) return Usage("get takes STORE NAME");
  std::optional<StoreKind> store = ParseStore(args[0]);
  if (!store) return Usage("unknown store " + args[0]);
  NoteUnknownKey(*store, args[1]);
  Print(ValueText(*store, args[1]) + "\n");
  return 0;
}

// Writes through SaveLoad, then reads the value back to learn whether it was kept. Values are
// checked before the write, so bad usage changes nothing.
int Set(const std::vector<std::string>& args) {
  if (args.size() != 3) return Usage("set takes STORE NAME VALUE");
  std::optional<StoreKind> store = ParseStore(args[0]);
  if (!store) return Usage("unknown store " + args[0]);
  const std::string& name = args[1];
  const std::string& text = args[2];
  NoteUnknownKey(*store, name);
  bool saved = false;
  switch (*store) {
    case StoreKind::Int: {
      std::int32_t value = 0;
      auto res = std::from_chars(text.data(), text.data() + text.size(), value);
      // The whole text must be a number: "12a" stops at the a, an empty text has no digits, and
      // "2147483648" is out of range. from_chars takes no leading space or plus sign either, while
      // "-5" is fine.
      if (res.ec != std::errc() || res.ptr != text.data() + text.size()) {
        return Usage("not a 32-bit whole number: " + text);
      }
      sky::SaveLoad::SetInt(name, value);
      saved = sky::SaveLoad::GetInt(name) == value;
      break;
    }
    case StoreKind::Bool: {
      if (text != "true" && text != "false") return Usage("not true or false: " + text);
      sky::SaveLoad::SetBool(name, text == "true");
      saved = sky::SaveLoad::GetBool(name) == (text == "true");
      break;
    }
    case StoreKind::String: {
      // Save files hold UTF-8 only: the store writes U+FFFD for each byte
      // that starts no UTF-8 sequence, in the name too.
      std::string stored = sky::utf8::Replaced(text);
      if (stored != text || sky::utf8::Replaced(name) != name) {
        std::fprintf(stderr, "skyswing-store: note: bytes that are not UTF-8 are stored as U+FFFD\n");
      }
      sky::SaveLoad::SetString(name, text);
      // The record lies under the replaced name and holds the replaced text. Comparing the raw
      // forms would report a failure for a save that worked.
      saved = sky::SaveLoad::GetString(sky::utf8::Replaced(name)) == stored;
      break;
    }
    case StoreKind::Float: {
      std::optional<float> value = sky::StoreJson::ParseFloat(text);
      if (!value) return Usage("not a decimal: " + text);
      sky::SaveLoad::SetFloat(name, *value);
      // Compares bits, because NaN is unequal to itself and would seem unsaved, while 0 and -0
      // compare equal and would hide a lost sign.
      saved = std::bit_cast<std::uint32_t>(sky::SaveLoad::GetFloat(name)) ==
              std::bit_cast<std::uint32_t>(*value);
      break;
    }
  }
  // The store has logged why; this says that it matters.
  if (!saved) return Failure(name + " was not saved in " + sky::SaveLoad::FilePath(*store));
  return 0;
}

// Success is judged by whether the files are gone afterwards, and each one left over is reported.
// The float store is not checked, since it is meant to stay.
int DeleteAll(const std::vector<std::string>& args) {
  if (!args.empty()) return Usage("delete-all takes nothing more");
  sky::SaveLoad::DeleteAll();
  int status = 0;
  for (StoreKind store : {StoreKind::Int, StoreKind::Bool, StoreKind::String}) {
    std::string path = sky::SaveLoad::FilePath(store);
    if (sky::StoreFile::Exists(path)) status = Failure("could not delete " + path);
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Help wins wherever it stands, even in the place of a VALUE, and then nothing is read or
  // written.
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
  }
  // The option counts only before the command, and the folder must be set before a command asks
  // SaveLoad for a path. Other words with this beginning, such as --data-dirs, stay in args and
  // end as an unknown command.
  if (!args.empty() && args[0].starts_with("--data-dir")) {
    if (args[0] == "--data-dir") {
      if (args.size() < 2) return Usage("--data-dir needs a folder");
      sky::SetDataFolder(args[1]);
      args.erase(args.begin(), args.begin() + 2);
    } else if (args[0].starts_with("--data-dir=")) {
      // 11 is the length of "--data-dir=", so "--data-dir=/tmp/files" gives "/tmp/files".
      sky::SetDataFolder(args[0].substr(11));
      args.erase(args.begin());
    }
  }
  if (args.empty()) return Usage("no command");
  std::string command = args[0];
  args.erase(args.begin());
  if (command == "dump") return Dump(args);
  if (command == "write") return Write(args);
  if (command == "list") return List(args);
  if (command == "get") return Get(args);
  if (command == "set") return Set(args);
  if (command == "delete-all") return DeleteAll(args);
  return Usage("unknown command " + command);
}
