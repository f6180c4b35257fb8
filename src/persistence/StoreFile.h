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
  // Store files are a few kilobytes (2000 records take 62 KB); anything
  // beyond this is not one.
  static constexpr std::size_t kMaxBytes = 1u << 20;

  // TooLarge: the file is bigger than any store file; its bytes are not read.
  enum class Status { Read, Missing, Unopenable, TooLarge };
  struct Contents {
    Status status = Status::Missing;
    std::vector<std::uint8_t> bytes;
    std::string error;  // Unopenable: why
  };
  static Contents Read(const std::string& path);

  // Writes the bytes to a temporary file beside the path, flushes it to the
  // disk and renames it over the path, so the path holds the old or the new
  // content at every moment. False with the reason in *error.
  static bool Replace(const std::string& path, std::span<const std::uint8_t> bytes,
                      std::string* error);

  // Renames the file to the first free name of path.damaged, path.damaged-2,
  // ... and gives that name, or "" with the reason in *error.
  static std::string SetAside(const std::string& path, std::string* error);

  // True when the file is gone, also when it was never there.
  static bool Remove(const std::string& path, std::string* error);

  static bool Exists(const std::string& path);

  // The name of the temporary file Replace() writes beside the path.
  static std::string TemporaryPath(const std::string& path) { return path + ".tmp"; }
};

}  // namespace sky
