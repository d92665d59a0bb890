#pragma once
// RAII guards for the process environment in tests: each sets a variable for
// its lifetime and puts back what was there before (or removes it again).
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace testing_support {

class ScopedEnvVar {
 public:
  // Sets name to value; std::nullopt removes it for the guard's lifetime.
  ScopedEnvVar(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) previous_ = old;
    if (value)
      setenv(name_.c_str(), value->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }
  ~ScopedEnvVar() {
    if (previous_)
      setenv(name_.c_str(), previous_->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }
  ScopedEnvVar(const ScopedEnvVar&) = delete;
  ScopedEnvVar& operator=(const ScopedEnvVar&) = delete;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

// A fresh directory under the system's temporary folder, removed with all its
// contents when the guard ends.
class TempDir {
 public:
  TempDir() : TempDir(std::filesystem::temp_directory_path()) {}
  // A temporary folder in `parent` instead of the system's.
  explicit TempDir(const std::filesystem::path& parent) {
    std::string pattern = (parent / "kalimo-test-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) path_ = made;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Points XDG_CONFIG_HOME at a temporary folder, so the Windows directory is
// <temp>/kalimo and nothing outside it is read or written.
class ScopedConfigHome {
 public:
  ScopedConfigHome() : env_("XDG_CONFIG_HOME", dir_.path().string()) {}

  const std::filesystem::path& configHome() const { return dir_.path(); }
  std::filesystem::path windowsDirectory() const { return dir_.path() / "kalimo"; }

 private:
  TempDir dir_;
  ScopedEnvVar env_;
};

// Sets LC_ALL (the user's locale as the profile services see it).
class ScopedLocale {
 public:
  explicit ScopedLocale(const std::string& name) : env_("LC_ALL", name) {}

 private:
  ScopedEnvVar env_;
};

// Puts the whole process in a locale as the toolkit does at start: LC_ALL in
// the environment and the C library's locale (number formatting, character
// classes) taken from it. Puts both back at the end. installed() is false
// when the machine lacks the locale; the C library's locale then stays.
class ScopedProcessLocale {
 public:
  explicit ScopedProcessLocale(const std::string& name)
      : env_("LC_ALL", name), previous_(std::setlocale(LC_ALL, nullptr)) {
    installed_ = std::setlocale(LC_ALL, "") != nullptr;
  }
  ~ScopedProcessLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
  ScopedProcessLocale(const ScopedProcessLocale&) = delete;
  ScopedProcessLocale& operator=(const ScopedProcessLocale&) = delete;

  bool installed() const { return installed_; }

 private:
  ScopedEnvVar env_;
  std::string previous_;
  bool installed_ = false;
};

}  // namespace testing_support
