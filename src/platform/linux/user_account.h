#pragma once
// The user's account as the system knows it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

namespace host {

// $HOME, else the home folder in the password database, else ".".
std::string HomeDirectory();

// The folder for the user's settings: $XDG_CONFIG_HOME when it is absolute
// (a relative one is to be ignored), else ~/.config.
std::string ConfigDirectory();

// The user this process runs as (its real user id), for names of files and
// sockets that belong to one user.
uint32_t CurrentUserId();

// Whether `folder` is a directory (not a link to one) of this user's that
// only this user may enter: the place for sockets and locks another user
// must not plant or replace.
bool IsPrivateFolder(const std::filesystem::path& folder);

// `<parent>/kalimo-<uid>`, made for this user only (mode 0700) when it is not
// there; empty with the reason in `error` when it cannot be made, or is
// there but not a private folder of this user's.
std::filesystem::path PrivateFolderIn(const std::filesystem::path& parent, std::error_code& error);

}  // namespace host
