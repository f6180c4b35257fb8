#include "persistence/StoreFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <random>
#include <set>

namespace sky {
namespace {

std::string ErrorText(int error) { return std::strerror(error); }

// Closes on every path out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  // Closes now, reporting the error a delayed write may only show here.
  bool Close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A player has a handful of store files; more paths than this mean a process
// walking through many data folders.
constexpr std::size_t kSweptPathsRemembered = 64;

constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomLetters = 6;

bool IsTemporaryName(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + kRandomLetters || !name.starts_with(prefix)) return false;
  for (char c : name.substr(prefix.size()))
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

std::string BaseName(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Seeded again in a forked process: a child carrying on its parent's
// sequence would try the very names its parent tries next, and the
// temporaries that killed children leave would fill them.
std::minstd_rand& NameRandom() {
  thread_local std::minstd_rand random;
  thread_local pid_t seededIn = 0;
  const pid_t self = ::getpid();
  if (seededIn != self) {
    random.seed(std::random_device{}() ^ static_cast<unsigned>(self));
    seededIn = self;
  }
  return random;
}

// Creates a new temporary file beside the path: O_EXCL never opens a file
// that is already there, nor follows a link planted at the name, so each
// writer has a file of its own. -1 with errno set when none can be made.
int CreateTemporary(const std::string& path, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = StoreFile::NewTemporaryName(path);
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

std::string StoreFile::NewTemporaryName(const std::string& path) {
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string name = TemporaryPrefix(path);
  for (std::size_t i = 0; i < kRandomLetters; ++i) name += kLetters[pick(NameRandom())];
  return name;
}

StoreFile::Contents StoreFile::Read(const std::string& path) {
  Contents contents;
  // Non-blocking, so that a FIFO (or a device) at the path is refused below
  // instead of waiting for a writer that never comes. Regular files ignore
  // the flag.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.Get() < 0) {
    if (errno == ENOENT) return contents;  // Missing
    contents.status = Status::Unopenable;
    contents.error = ErrorText(errno);
    return contents;
  }
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) {
    contents.status = Status::Unopenable;
    contents.error = ErrorText(errno);
    return contents;
  }
  if (!S_ISREG(info.st_mode)) {
    contents.status = Status::Unopenable;
    contents.error = "not a regular file";
    return contents;
  }
  // Files are replaced by renaming, never rewritten in place, so the size
  // of the file we opened stays what it is.
  auto size = static_cast<std::size_t>(info.st_size);
  if (size > kMaxBytes) {
    contents.status = Status::TooLarge;
    return contents;
  }
  contents.bytes.resize(size);
  std::size_t got = 0;
  while (got < size) {
    ssize_t n = ::read(file.Get(), contents.bytes.data() + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      contents.status = Status::Unopenable;
      contents.error = ErrorText(errno);
      contents.bytes.clear();
      return contents;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  contents.bytes.resize(got);
  contents.status = Status::Read;
  return contents;
}

namespace {
StoreFile::WriteObserver writeObserver = nullptr;
StoreFile::ChangeObserver changeObserver = nullptr;

void NoteChange() {
  if (changeObserver) changeObserver();
}
}  // namespace

void StoreFile::ObserveWrites(WriteObserver observer) { writeObserver = observer; }
void StoreFile::ObserveChanges(ChangeObserver observer) { changeObserver = observer; }

bool StoreFile::Replace(const std::string& path, std::span<const std::uint8_t> bytes,
                        std::string* error, FolderSync sync) {
  if (bytes.size() > kMaxBytes) {
    if (error) *error = std::to_string(bytes.size()) + " bytes, more than a store file may hold";
    return false;
  }
  // Leftovers can only come from a process that died mid-write, so one look
  // per path and process is enough; later writes pay nothing for it. A
  // process that goes through many data folders (the soak, the tests) only
  // forgets and looks again, so the set stays small.
  static std::set<std::string> swept;
  if (swept.size() >= kSweptPathsRemembered) swept.clear();
  if (swept.insert(path).second) RemoveStaleTemporaries(path);
  std::string temporary;
  Descriptor file(CreateTemporary(path, temporary));
  if (file.Get() < 0) {
    if (error) *error = ErrorText(errno);
    return false;
  }
  auto fail = [&](const std::string& what) {
    if (error) *error = what;
    ::unlink(temporary.c_str());
    return false;
  };
  if (!WriteAll(file.Get(), bytes)) return fail(ErrorText(errno));
  if (::fsync(file.Get()) != 0) return fail(ErrorText(errno));
  if (!file.Close()) return fail(ErrorText(errno));
  if (::rename(temporary.c_str(), path.c_str()) != 0) return fail(ErrorText(errno));
  // Makes the rename itself durable, now or in the caller's SyncFolder().
  if (sync == FolderSync::Now) SyncFolder(path);
  if (writeObserver) writeObserver(path, bytes);
  return true;
}

bool StoreFile::SyncFolder(const std::string& path) {
  Descriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  bool synced = folder.Get() >= 0 && ::fsync(folder.Get()) == 0;
  NoteChange();
  return synced;
}

int StoreFile::RemoveStaleTemporaries(const std::string& path) {
  const std::string prefix = BaseName(TemporaryPrefix(path));
  Descriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Get() < 0) return 0;
  // The listing gets a descriptor of its own; ours stays for the checks.
  DIR* listing = ::fdopendir(::dup(folder.Get()));
  if (!listing) return 0;
  const std::time_t now = std::time(nullptr);
  int removed = 0;
  while (const dirent* entry = ::readdir(listing)) {
    if (!IsTemporaryName(entry->d_name, prefix)) continue;
    struct stat info {};
    // Looked at and removed by name inside the folder, never through a link.
    if (::fstatat(folder.Get(), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(info.st_mode)) continue;
    if (now - info.st_mtime <= kStaleAfterSeconds) continue;
    if (::unlinkat(folder.Get(), entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(listing);
  return removed;
}

std::string StoreFile::SetAside(const std::string& path, std::string* error) {
  for (int n = 1; n <= 1000; ++n) {
    std::string aside = path + ".damaged";
    if (n > 1) aside += "-" + std::to_string(n);
    if (Exists(aside)) continue;
    if (::rename(path.c_str(), aside.c_str()) != 0) {
      if (error) *error = ErrorText(errno);
      return "";
    }
    NoteChange();
    return aside;
  }
  if (error) *error = "too many damaged copies beside it";
  return "";
}

bool StoreFile::Remove(const std::string& path, std::string* error) {
  if (::unlink(path.c_str()) == 0) {
    NoteChange();
    return true;
  }
  if (errno == ENOENT) return true;
  if (error) *error = ErrorText(errno);
  return false;
}

bool StoreFile::Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace sky
