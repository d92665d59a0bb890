/*
 * Asks for the current path with an error code, so failure gives "/" rather than an exception.
 */
#include "platform/linux/working_directory.h"

#include <filesystem>
#include <system_error>

namespace host {

std::string WorkingDirectory() {
  std::error_code error;
  std::filesystem::path cwd = std::filesystem::current_path(error);
  return error ? std::string("/") : cwd.string();
}

}  // namespace host
