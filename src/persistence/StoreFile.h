#pragma once
// The file system side of the store: reading a whole file, replacing one
// safely, setting a damaged one aside and removing one.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sky {

class StoreFile {
 public:
  // The largest store file read or written. The game's own files are a few
  // kilobytes (2000 records take 62 KB), but the platform serialiser writes
  // files of any size, and every length in a file is checked against the
  // bytes left, so the limit only keeps a stray huge file out of memory.
  // Reading and writing share it: the store never writes a file it would
  // then refuse to read.
  static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;

  // TooLarge: the file is bigger than any store file; its bytes are not read.
  // Unopenable also covers paths that are not regular files (a folder, a
  // FIFO, a device): they are refused without waiting on them.
  enum class Status { Read, Missing, Unopenable, TooLarge };
  struct Contents {
    Status status = Status::Missing;
    std::vector<std::uint8_t> bytes;
    std::string error;  // Unopenable: why
  };
  static Contents Read(const std::string& path);

  // Writes the bytes to a fresh temporary file beside the path (created
  // exclusively, never through a link, so two writers never share one and a
  // link planted beside the file is never followed), flushes it to the disk
  // and renames it over the path, so the path holds the old or the new
  // content at every moment. False with the reason in *error; more than
  // kMaxBytes is refused before anything is written.
  //
  // The rename is made durable by syncing the folder. A caller replacing
  // several files in a row passes FolderSync::Later and calls SyncFolder()
  // once after the last: the folder is flushed once for them all, and none of
  // their values counts as saved before that call returns.
  //
  // The first write of a path in this process also removes temporary files
  // that a writer killed mid-write left beside it (RemoveStaleTemporaries).
  enum class FolderSync { Now, Later };
  static bool Replace(const std::string& path, std::span<const std::uint8_t> bytes,
                      std::string* error, FolderSync sync = FolderSync::Now);

  // Flushes the folder holding the path, so renames done in it are on the
  // disk. Some file systems cannot sync a folder; false then, and the new
  // contents are in place either way.
  static bool SyncFolder(const std::string& path);

  // Removes the temporary files beside the path that only a killed writer
  // leaves: names of exactly our pattern (the prefix and six letters or
  // digits), regular files only (a link is never followed, nor removed),
  // last written more than kStaleAfterSeconds ago (a writer in another
  // process may be at work on a fresh one). Gives how many were removed.
  static constexpr int kStaleAfterSeconds = 60;
  static int RemoveStaleTemporaries(const std::string& path);

  // Renames the file to the first free name of path.damaged, path.damaged-2,
  // ... and gives that name, or "" with the reason in *error.
  static std::string SetAside(const std::string& path, std::string* error);

  // True when the file is gone, also when it was never there.
  static bool Remove(const std::string& path, std::string* error);

  static bool Exists(const std::string& path);

  // The temporary files Replace() writes beside the path are named this,
  // followed by six random letters and digits.
  static std::string TemporaryPrefix(const std::string& path) { return path + ".tmp-"; }
  // A fresh such name; every process, forked ones too, draws its own.
  static std::string NewTemporaryName(const std::string& path);

  // Called after every successful Replace() with what the path now holds:
  // the soak keeps every content a file takes, so that what a killed game
  // left can be checked against them. Null (the default) calls nothing.
  using WriteObserver = void (*)(const std::string& path, std::span<const std::uint8_t> bytes);
  static void ObserveWrites(WriteObserver observer);

  // Called whenever the folder's files have changed for good: after
  // SyncFolder() (so once for a batch of replaces), a removal and a file set
  // aside. The browser's page keeps its data folder in memory and copies it
  // to lasting storage then. Null (the default) calls nothing.
  using ChangeObserver = void (*)();
  static void ObserveChanges(ChangeObserver observer);
};

}  // namespace sky
