/*
 * Asks int 2Fh about one drive.
 */
#include "sysinfo/cd_rom_check.h"

#include "platform/dos/dos_machine.h"

namespace {
constexpr uint16_t kExtensionsSignature = 0xADAD;
}

bool IsCdRomDrive(uint16_t drive0) {
  dos::Registers regs;
  regs.ax = 0x150B;
  regs.cx = drive0;
  dos::Machine().Int2F(regs);
  // AX alone proves nothing: an unanswered call would leave the non-zero 0x150B there.
  return regs.bx == kExtensionsSignature && regs.ax != 0;
}
