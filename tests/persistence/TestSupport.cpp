/*
 * Reads and writes whole files, finds the shared fixtures and runs child processes for the store's
 * tests. SharedDir is the root of the fixture helpers: FixtureNames, FixturePath and
 * ReferenceCheck build on its answer, and an empty string from it means there is no fixture folder
 * to use. RunCommand sends the child's output to files in a temporary folder, waits for the child
 * to end and then reads them back through Drain.
 */
#include "TestSupport.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace sky::test {

Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives no bytes, the same as an empty one.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::string SharedDir() {
  const char* env = std::getenv("SKYSWING_SHARED_DIR");
  // A variable that is set but empty counts as unset.
  std::string dir = env && *env ? env : SKYSWING_SHARED_DIR;
  return std::filesystem::is_directory(dir + "/nrbf/fixtures") ? dir : "";
}

std::vector<std::string> FixtureNames() {
  std::vector<std::string> names;
  std::string dir = SharedDir();
  if (dir.empty()) return names;
  for (const auto& entry : std::filesystem::directory_iterator(dir + "/nrbf/fixtures")) {
    std::string name = entry.path().filename().string();
    // Drops the four characters of ".bin"; a name such as int-typical.bin.json does not match.
    if (name.ends_with(".bin")) names.push_back(name.substr(0, name.size() - 4));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string FixturePath(const std::string& name) {
  return SharedDir() + "/nrbf/fixtures/" + name + ".bin";
}

// int-typical gives int; a name with no hyphen comes back whole, since npos takes the full length.
std::string FixtureStore(const std::string& name) { return name.substr(0, name.find('-')); }

bool InCi() {
  const char* ci = std::getenv("CI");
  return ci && std::string(ci) == "true";
}

std::string ReferenceCheck() {
  // A static local, so the probe for mono and mcs runs once per process.
  static const std::string script = [] {
    std::string dir = SharedDir();
    if (dir.empty()) return std::string();
    CommandResult mono = RunCommand({"sh", "-c", "command -v mono && command -v mcs"});
    return mono.exitCode == 0 ? dir + "/nrbf/reference-check" : std::string();
  }();
  return script;
}

namespace {

std::string Drain(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

}  // namespace

CommandResult RunCommand(const std::vector<std::string>& argv) {
  // Output goes to temporary files, so a chatty child never blocks on a pipe.
  TempFolder dir("command");
  std::string outPath = dir / "out";
  std::string errPath = dir / "err";
  pid_t pid = ::fork();
  if (pid == 0) {
    int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int in = ::open("/dev/null", O_RDONLY);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // execvp needs a null pointer to mark the end of the arguments.
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  CommandResult result;
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal has no exit status and gives -1; a program that could not be started
  // gives 127.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  int out = ::open(outPath.c_str(), O_RDONLY);
  int err = ::open(errPath.c_str(), O_RDONLY);
  result.out = Drain(out);
  result.err = Drain(err);
  ::close(out);
  ::close(err);
  return result;
}

}  // namespace sky::test
