#include "sysinfo/media_id.h"

#include <cstring>
#include <span>

#include "platform/dos/dos_machine.h"
#include "platform/win/global_dos_memory.h"

namespace {

// The media-ID block: info level, serial number, volume label, file system.
constexpr uint32_t kBlockSize = 25;
constexpr std::size_t kSerialOffset = 2, kLabelOffset = 6, kLabelSize = 11;
constexpr std::size_t kFileSystemOffset = 17, kFileSystemSize = 8;

// The bytes of a space-padded field up to its first zero byte.
std::string FieldText(std::span<const uint8_t> block, std::size_t offset, std::size_t size) {
  const char* start = reinterpret_cast<const char*>(block.data() + offset);
  return std::string(start, strnlen(start, size));
}

// Frees the block whichever way the query ends.
class DosBlock {
 public:
  explicit DosBlock(uint32_t bytes) : handle_(win::GlobalDosAlloc(bytes)) {}
  ~DosBlock() {
    if (handle_) win::GlobalDosFree(selector());
  }
  DosBlock(const DosBlock&) = delete;
  DosBlock& operator=(const DosBlock&) = delete;

  bool allocated() const { return handle_ != 0; }
  uint16_t segment() const { return handle_ >> 16; }
  uint16_t selector() const { return handle_ & 0xFFFF; }

 private:
  uint32_t handle_;
};

}  // namespace

bool QueryMediaId(uint16_t drive, MediaIdRecord& record) {
  record = MediaIdRecord{};
  DosBlock block(kBlockSize);
  if (!block.allocated()) return false;

  dos::RealModeCallStruct call;
  call.eax = 0x440D;
  call.ebx = drive;
  call.ecx = 0x0866;  // disk drive category, get media ID
  call.ds = block.segment();
  call.edx = 0;
  call.ss = call.sp = 0;  // the host supplies the real-mode stack
  if (!dos::Machine().SimulateRealModeInterrupt(0x21, call)) return false;
  if (call.flags & dos::kCarryFlag) return false;

  const std::span<const uint8_t> bytes = dos::ConventionalMemory(block.selector());
  if (bytes.size() < kBlockSize) return false;
  record.InfoLevel = uint16_t(bytes[0] | bytes[1] << 8);
  uint32_t serial = 0;
  for (int i = 3; i >= 0; --i) serial = serial << 8 | bytes[kSerialOffset + i];
  record.SerialNumber = int32_t(serial);
  record.VolumeLabel = FieldText(bytes, kLabelOffset, kLabelSize);
  record.FileSystemType = FieldText(bytes, kFileSystemOffset, kFileSystemSize);
  return true;
}
