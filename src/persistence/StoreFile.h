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
  static bool Replace(const std::string& path, std::span<const std::uint8_t> bytes,
                      std::string* error);

  // Renames the file to the first free name of path.damaged, path.damaged-2,
  // ... and gives that name, or "" with the reason in *error.
  static std::string SetAside(const std::string& path, std::string* error);

  // True when the file is gone, also when it was never there.
  static bool Remove(const std::string& path, std::string* error);

  static bool Exists(const std::string& path);

  // The temporary files Replace() writes beside the path are named this,
  // followed by six random letters and digits.
  static std::string TemporaryPrefix(const std::string& path) { return path + ".tmp-"; }

  // Called after every successful Replace() with what the path now holds:
  // the soak keeps every content a file takes, so that what a killed game
  // left can be checked against them. Null (the default) calls nothing.
  using WriteObserver = void (*)(const std::string& path, std::span<const std::uint8_t> bytes);
  static void ObserveWrites(WriteObserver observer);
};

}  // namespace sky
