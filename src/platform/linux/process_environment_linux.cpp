/*
 * Copies environ afresh on each call, through one shared object that serves unless another
 * environment is installed.
 */
#include "platform/linux/process_environment.h"

extern char** environ;

namespace host {
namespace {

class LinuxProcessEnvironment : public ProcessEnvironment {
 public:
  std::vector<std::string> Entries() override {
    std::vector<std::string> entries;
    // The array ends at a null pointer; environ itself is null after clearenv, which gives an
    // empty list.
    for (char** entry = environ; entry && *entry; ++entry) entries.emplace_back(*entry);
    return entries;
  }
};

ProcessEnvironment& LinuxEnvironment() {
  static LinuxProcessEnvironment environment;
  return environment;
}

}  // namespace

ProcessEnvironment& CurrentProcessEnvironment() {
  return platform::BackendOr<ProcessEnvironment>(LinuxEnvironment);
}

}  // namespace host
