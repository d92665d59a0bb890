// Prints the drive letter Kalimo gives the mount that holds PATH, as a
// program started now would (benchmarks/hung_mounts/run.sh).
#include <cstdio>

#include "platform/dos/drive_letters.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: drive_letter_of PATH\n");
    return 2;
  }
  const auto located = dos::LocatePath(*dos::SharedDriveTable(), argv[1], /*strict=*/true);
  if (!located) return 1;
  std::printf("%c\n", located->letter);
  return 0;
}
