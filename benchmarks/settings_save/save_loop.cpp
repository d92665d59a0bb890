// Saves the sixteen settings keys over and over, as the main window's close
// does, each round with every value set to the round's number:
//
//   save_loop ROUNDS     (0: until killed)
//
// The file lives in $XDG_CONFIG_HOME/kalimo. Killed at any moment, it must
// leave a Kalimo.ini whose values are all one round's (run.sh checks that).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/vcl/exceptions.h"
#include "platform/vcl/meminifile.h"
#include "settings_keys.h"

namespace {

using settings_save::kKeys;

}  // namespace

int main(int argc, char** argv) {
  const long rounds = argc > 1 ? std::atol(argv[1]) : 0;
  for (long round = 1; rounds == 0 || round <= rounds; ++round) {
    TMemIniFile ini("Kalimo.ini");
    const int previous = ini.ReadInteger("Cal", "Width", 0);
    for (const auto& key : kKeys) ini.WriteInteger(key[0], key[1], previous + 1);
    try {
      ini.UpdateFile();
    } catch (const Exception& error) {
      std::fprintf(stderr, "%s\n", error.Message().c_str());
      return 1;
    }
  }
  return 0;
}
