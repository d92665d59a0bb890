#pragma once
// The user's account as the system knows it.
#include <cstdint>
#include <string>

namespace host {

// $HOME, else the home folder in the password database, else ".".
std::string HomeDirectory();

// The folder for the user's settings: $XDG_CONFIG_HOME when it is absolute
// (a relative one is to be ignored), else ~/.config.
std::string ConfigDirectory();

// The user this process runs as (its real user id), for names of files and
// sockets that belong to one user.
uint32_t CurrentUserId();

}  // namespace host
