/*
 * Finds the user's home and settings folders from the environment and the password database, and
 * makes or checks a folder that only this user may enter. PrivateFolderIn creates first and checks
 * afterwards, so a folder that was already there must pass the same test as a new one.
 */
#include "platform/linux/user_account.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace host {

std::string HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return ".";
}

std::string ConfigDirectory() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config == '/') return config;
  return (std::filesystem::path(HomeDirectory()) / ".config").string();
}

uint32_t CurrentUserId() { return static_cast<uint32_t>(::getuid()); }

bool IsPrivateFolder(const std::filesystem::path& folder) {
  struct stat status {};
  // lstat looks at a link itself, so a link to a suitable folder fails. The mask includes the
  // setuid, setgid and sticky bits: 0700 passes, while 0750 and 01700 do not.
  return ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
         status.st_uid == ::geteuid() && (status.st_mode & 07777) == S_IRWXU;
}

std::filesystem::path PrivateFolderIn(const std::filesystem::path& parent, std::error_code& error) {
  const std::filesystem::path folder =
      parent / ("kalimo-" + std::to_string(static_cast<unsigned long>(::geteuid())));
  // mkdir() does not follow a link at the name, and the umask can only
  // take rights away from 0700.
  if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
    error = std::error_code(errno, std::system_category());
    return {};
  }
  if (!IsPrivateFolder(folder)) {
    error = std::make_error_code(std::errc::permission_denied);
    return {};
  }
  error.clear();
  return folder;
}

}  // namespace host
