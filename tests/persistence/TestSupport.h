#pragma once
// Helpers shared by the store's tests: temporary folders, whole-file reads
// and writes, the shared reference material, and running a command.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace sky::test {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const std::string& path);
std::string ReadText(const std::string& path);
void WriteBytes(const std::string& path, const Bytes& bytes);
void WriteText(const std::string& path, const std::string& text);

// The team's shared folder (SKYSWING_SHARED_DIR in the environment wins
// over the one the build was given), or "" when it is not there.
std::string SharedDir();
// The fixture files beside their JSON, sorted by name.
std::vector<std::string> FixtureNames();
std::string FixturePath(const std::string& name);
// The store a fixture's name starts with.
std::string FixtureStore(const std::string& name);

// True when running in CI, where missing reference material is a failure.
bool InCi();

// The reference serialiser's script, or "" when it or Mono is missing.
std::string ReferenceCheck();

struct CommandResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};
// Runs argv (no shell) and gathers its output.
CommandResult RunCommand(const std::vector<std::string>& argv);

}  // namespace sky::test

// Skips the test, or fails it in CI, when the shared folder is missing.
#define SKY_REQUIRE_SHARED()                                                      \
  do {                                                                            \
    if (::sky::test::SharedDir().empty()) {                                       \
      if (::sky::test::InCi()) FAIL() << "the shared folder is missing in CI";    \
      GTEST_SKIP() << "no shared folder at " SKYSWING_SHARED_DIR;                 \
    }                                                                             \
  } while (0)

// Skips the test, or fails it in CI, when the reference serialiser cannot run.
#define SKY_REQUIRE_REFERENCE()                                                       \
  do {                                                                                \
    if (::sky::test::ReferenceCheck().empty()) {                                      \
      if (::sky::test::InCi()) FAIL() << "the reference serialiser (Mono) is missing in CI"; \
      GTEST_SKIP() << "no reference serialiser: needs the shared folder and Mono "    \
                      "(apt-get install mono-mcs mono-runtime)";                      \
    }                                                                                 \
  } while (0)
