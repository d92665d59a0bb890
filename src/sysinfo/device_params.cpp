#include "sysinfo/device_params.h"

#include "platform/dos/dos_machine.h"

bool IsFloppyDeviceType(uint8_t deviceType) {
  return deviceType <= 4 || (deviceType >= 7 && deviceType <= 9);
}

bool QueryDeviceParams(uint16_t drive0, DeviceParamBlock& block) {
  block.bytes.fill(0);
  dos::Registers regs;
  regs.ax = 0x440D;
  regs.bx = uint16_t(drive0 + 1);  // the IOCTL counts drives from 1
  regs.cx = 0x0860;                // disk drive category, get device parameters
  regs.buffer = block.bytes;       // DS:DX
  dos::Machine().Int21(regs);
  return !regs.carry();
}
