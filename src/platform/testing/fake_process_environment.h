#pragma once
// A process environment of the test's own entries ("NAME=value"), for
// GetDOSEnvironment and what reads it; the real environment is not touched.
//   FakeProcessEnvironment env({"PATH=/usr/bin", "PROMPT=$p$g"});
//   host::ScopedProcessEnvironment use(env);
// or, for both in one, ScopedFakeEnvironment env({"PATH=/usr/bin"}).
#include <string>
#include <utility>
#include <vector>

#include "platform/linux/process_environment.h"

class FakeProcessEnvironment : public host::ProcessEnvironment {
 public:
  explicit FakeProcessEnvironment(std::vector<std::string> initial) : entries(std::move(initial)) {}

  std::vector<std::string> entries;

  std::vector<std::string> Entries() override { return entries; }
};

// Holds the entries and installs them for its lifetime.
class ScopedFakeEnvironment {
 public:
  explicit ScopedFakeEnvironment(std::vector<std::string> entries)
      : environment_(std::move(entries)), use_(environment_) {}

 private:
  FakeProcessEnvironment environment_;
  host::ScopedProcessEnvironment use_;
};
