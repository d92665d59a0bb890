/*
 * Turns the component's properties into DOS calls. Ask puts the function number in AH and a
 * subfunction or flag in AL, the method fills in further registers, and Run issues the interrupt
 * and returns the answer. PROMPT and PATH come from the environment block instead, and the disk
 * sizes try a 64-bit request before DOS's own. The date and time writers share clockRefusal_,
 * which each clears before parsing, so a field that throws leaves no old reason behind.
 */
#include "components/wdos.h"

#include <cstring>
#include <vector>

#include "components/dos_integer_text.h"
#include "platform/dos/dos_machine.h"
#include "platform/dos/drive_space.h"
#include "platform/rtl/ascii.h"
#include "platform/rtl/short_string.h"
#include "platform/win/dos_environment.h"
#include "platform/win/oem_ansi.h"

namespace {

// DOS's current-directory buffer is 64 bytes; Linux paths are longer.
constexpr std::size_t kDirectoryBuffer = 256;
constexpr std::size_t kChangeDirMax = 79;

dos::Registers Ask(uint8_t function, uint8_t al = 0) {
  dos::Registers regs;
  regs.setAh(function);
  regs.setAl(al);
  return regs;
}

// Works on its own copy: the answer is only in the returned registers, and the caller's request
// keeps its old values.
dos::Registers Run(dos::Registers regs) {
  dos::Machine().Int21(regs);
  return regs;
}

// Only widens: 7 at width 2 gives "07", while a value already longer than `width` stays whole.
std::string Padded(unsigned value, std::size_t width) {
  std::string text = std::to_string(value);
  while (text.size() < width) text.insert(text.begin(), '0');
  return text;
}

// Characters first..first+count-1 (one-based, as the text's format counts
// them); shorter or empty past the end. Counts UTF-8 characters.
std::string Characters(const std::string& text, std::size_t first, std::size_t count) {
  // Cuts twice and drops the shorter cut from the longer: for "03/07/1995", 4 and 2, that is
  // "03/07" less "03/", leaving "07".
  const std::string upToEnd = CutText(text, first - 1 + count);
  const std::string before = CutText(text, first - 1);
  return upToEnd.substr(before.size());
}

}  // namespace

TDos::TDos(TComponent* owner) : TComponent(owner) {}

void TDos::setProcessor(const std::string& value) { processor_ = CutText(value, kPathStrMax); }

void TDos::setCommandLine(const std::string& value) {
  commandLine_ = CutText(value, kCommandLineTypeMax);
}

std::string TDos::OSVersion() const {
  // AL holds the major and AH the minor version, so 6 and 20 give "6.20".
  const dos::Registers regs = Run(Ask(0x30));
  return CutText(std::to_string(regs.al()) + "." + std::to_string(regs.ah()), kOSVersionTypeMax);
}

void TDos::setOSVersion(const std::string& value) {
  osVersionStore_ = CutText(value, kOSVersionTypeMax);
}

std::string TDos::CurrentDir() const {
  const uint8_t drive = Run(Ask(0x19)).al();
  std::string text = std::string(1, char('A' + drive)) + ":\\";
  std::vector<uint8_t> buffer(kDirectoryBuffer, 0);
  dos::Registers regs = Ask(0x47);
  // Function 19h counts drives from 0 for A, but 47h from 1, with 0 for the current drive: C is
  // answered as 2 and asked for as 3.
  regs.setDl(uint8_t(drive + 1));
  regs.buffer = buffer;
  regs = Run(regs);
  // The directory comes without drive or leading backslash, so those are already in `text`; on a
  // refusal the root alone, such as "C:\", is returned.
  if (!regs.carry()) {
    buffer.back() = 0;
    text += reinterpret_cast<const char*>(buffer.data());
  }
  return CutText(win::OemToAnsi(text), kPathStrMax);
}

void TDos::setCurrentDir(const std::string& value) {
  const std::string path = CutText(value.substr(0, value.find('\0')), kPathStrMax);
  if (path.empty()) return;
  if (path.size() >= 2 && path[1] == ':') {
    const uint8_t drive = uint8_t(ascii::ToUpper(path[0]) - 'A');
    dos::Registers select = Ask(0x0E);
    select.setDl(drive);
    // The answer to the selection is not looked at; asking for the current drive afterwards shows
    // whether it took, before any directory change is tried.
    Run(select);
    if (Run(Ask(0x19)).al() != drive) return;  // no such drive
    if (path.size() == 2) return;
  }
  std::string oem = CutText(win::AnsiToOem(path), kChangeDirMax);
  std::vector<uint8_t> buffer(oem.begin(), oem.end());
  // Function 3Bh reads the path up to a zero byte, which copying the string's characters does not
  // bring along.
  buffer.push_back(0);
  dos::Registers change = Ask(0x3B);
  change.buffer = buffer;
  Run(change);
}

std::string TDos::EnvironmentValue(const std::string& name) const {
  const std::string block = win::GetDOSEnvironment();
  std::size_t at = 0;
  // Entries end with a zero byte and an empty entry ends the block; without a final zero, the end
  // is held to the block's size.
  while (at < block.size() && block[at] != '\0') {
    const std::size_t end = std::min(block.find('\0', at), block.size());
    const std::string entry = block.substr(at, end - at);
    // The "=" must follow the name directly, so "PATH" does not match "PATHEXT=..."; letter case
    // is ignored and the first match wins.
    bool matches = entry.size() > name.size() && entry[name.size()] == '=';
    for (std::size_t i = 0; matches && i < name.size(); ++i)
      matches = ascii::ToUpper(entry[i]) == ascii::ToUpper(name[i]);
    if (matches) return CutText(CutText(entry.substr(name.size() + 1), 255), kPathStrMax);
    at = end + 1;
  }
  return "";
}

std::string TDos::Prompt() const { return EnvironmentValue("PROMPT"); }

std::string TDos::Path() const { return EnvironmentValue("PATH"); }

namespace {

// Function 36h for the current drive: bytes per cluster (a 16-bit product,
// as DOS programs take it) times the clusters.
int64_t FreeSpaceAnswer(bool total) {
  dos::Registers regs = Ask(0x36);
  regs.setDl(0);
  regs = Run(regs);
  if (regs.ax == 0xFFFF) return -1;
  // With 8 sectors per cluster in AX and 512 bytes per sector in CX this is 4096; 1000 clusters
  // then make 4096000 bytes.
  const uint16_t bytesPerCluster = uint16_t(regs.ax * regs.cx);
  return int64_t(bytesPerCluster) * (total ? regs.dx : regs.bx);
}

}  // namespace

int64_t TDos::DiskSpace() const {
  // The 64-bit request first: 36h cannot describe a disk beyond 2 GB.
  if (const auto space = dos::DriveSpace(0)) return int64_t(space->totalBytes);
  return FreeSpaceAnswer(true);
}

int64_t TDos::FreeSpace() const {
  if (const auto space = dos::DriveSpace(0)) return int64_t(space->freeBytes);
  return FreeSpaceAnswer(false);
}

std::string TDos::DOSDate() const {
  const dos::Registers regs = Run(Ask(0x2A));
  return Padded(regs.dh(), 2) + "/" + Padded(regs.dl(), 2) + "/" + Padded(regs.cx, 4);
}

void TDos::setDOSDate(const std::string& text) {
  clockRefusal_.clear();
  const std::string value = CutText(text, kDOSDateTypeMax);
  // All fields are read before DOS is called, so a bad one throws with the date untouched.
  // Positions are fixed: "3/7/1995" fails because its month field is "3/". The separators
  // themselves are not checked.
  const int month = ReadIntegerField(Characters(value, 1, 2));
  const int day = ReadIntegerField(Characters(value, 4, 2));
  // "03/07/1995" gives 1995, but "03/07/95" gives plain 95: no century is added.
  const int year =
      ReadIntegerField(CharCount(value) == 10 ? Characters(value, 7, 4) : Characters(value, 7, 2));
  dos::Registers regs = Ask(0x2B);
  regs.cx = uint16_t(year);
  // Two characters give at most 99, so the narrowing loses nothing from a positive number; "-1"
  // becomes 255, which is no month.
  regs.setDh(uint8_t(month));
  regs.setDl(uint8_t(day));
  // A refusal (AL = FFh) leaves the date as it was.
  clockRefusal_ = Run(regs).al() == 0xFF ? dos::Machine().ClockRefusal() : "";
}

std::string TDos::DOSTime() const {
  const dos::Registers regs = Run(Ask(0x2C));
  return Padded(regs.ch(), 2) + ":" + Padded(regs.cl(), 2) + ":" + Padded(regs.dh(), 2) + "." +
         Padded(regs.dl(), 2);
}

void TDos::setDOSTime(const std::string& text) {
  clockRefusal_.clear();
  const std::string value = CutText(text, kDOSTimeTypeMax);
  const int hour = ReadIntegerField(Characters(value, 1, 2));
  const int minute = ReadIntegerField(Characters(value, 4, 2));
  // A text without seconds, such as "09:05", yields an empty field here and throws before the
  // clock is touched.
  const int second = ReadIntegerField(Characters(value, 7, 2));
  // "09:05:07.42" has 11 characters and gives 42; "09:05:07" gives 0.
  const int hundredths = CharCount(value) == 11 ? ReadIntegerField(Characters(value, 10, 2)) : 0;
  dos::Registers regs = Ask(0x2D);
  regs.setCh(uint8_t(hour));
  regs.setCl(uint8_t(minute));
  regs.setDh(uint8_t(second));
  regs.setDl(uint8_t(hundredths));
  // A refusal (AL = FFh) leaves the clock running on unchanged.
  clockRefusal_ = Run(regs).al() == 0xFF ? dos::Machine().ClockRefusal() : "";
}

bool TDos::CtrlBreak() const { return Run(Ask(0x33, 0x00)).dl() != 0; }

void TDos::setCtrlBreak(bool value) {
  // Subfunction 1 sets the flag from DL; the reader's subfunction 0 returns it there.
  dos::Registers regs = Ask(0x33, 0x01);
  regs.setDl(value ? 1 : 0);
  Run(regs);
}

bool TDos::Verify() const { return Run(Ask(0x54)).al() != 0; }

// Unlike the break flag, this one travels in AL, so it goes in as Ask's second argument.
void TDos::setVerify(bool value) { Run(Ask(0x2E, value ? 1 : 0)); }
