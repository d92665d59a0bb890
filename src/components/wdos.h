#pragma once
// TDos: the DOS services component. Its properties present state that DOS
// keeps for the running system: the version, the current drive and
// directory, PROMPT and PATH, the current drive's size and free space, the
// date and time as fixed-format texts, and the Ctrl-Break and verify flags.
// Reading one asks DOS (dos::Machine()) at that moment; writing the date,
// time, directory or a flag tells DOS. Nothing is cached. DOS refusals are
// silent; a date or time field that is not a number raises EConvertError.
// Why the system refused a valid date or time stays readable in
// ClockRefusal, for a caller that tells the user.
//
// The program-start group (InvokeDos ... ShellResult and the three events)
// is a set of plain stored settings that nothing acts on.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/vcl/component.h"

inline constexpr std::size_t kPathStrMax = 128;
inline constexpr std::size_t kCommandLineTypeMax = 128;
inline constexpr std::size_t kOSVersionTypeMax = 6;
inline constexpr std::size_t kDOSDateTypeMax = 10;
inline constexpr std::size_t kDOSTimeTypeMax = 11;

enum TWindowStyle : uint8_t { wsNormal = 0, wsMinimized = 1, wsMaximized = 2 };

class TDos : public TComponent {
 public:
  explicit TDos(TComponent* owner);

  bool InvokeDos() const { return invokeDos_; }
  void setInvokeDos(bool value) { invokeDos_ = value; }
  const std::string& Processor() const { return processor_; }
  void setProcessor(const std::string& value);
  const std::string& CommandLine() const { return commandLine_; }
  void setCommandLine(const std::string& value);
  TWindowStyle WindowStyle() const { return windowStyle_; }
  void setWindowStyle(TWindowStyle value) { windowStyle_ = value; }
  uint16_t ShellResult() const { return shellResult_; }
  void setShellResult(uint16_t value) { shellResult_ = value; }
  bool Wait() const { return wait_; }
  void setWait(bool value) { wait_ = value; }

  // "5.0", "6.20": DOS function 30h. Writing keeps the text in a store that
  // nothing reads.
  std::string OSVersion() const;
  void setOSVersion(const std::string& value);

  // "C:\", "C:\WINDOWS". Writing "D:" selects drive D; "D:\DIR" or "DIR"
  // changes the directory. Failures change nothing and are not reported.
  std::string CurrentDir() const;
  void setCurrentDir(const std::string& value);

  // The environment values; empty when the variable is not set. Writing is
  // accepted and changes nothing.
  std::string Prompt() const;
  void setPrompt(const std::string&) {}
  std::string Path() const;
  void setPath(const std::string&) {}

  // Total and free bytes of the current drive; -1 for an invalid drive.
  // 64-bit, so that a modern disk shows its true size. Writing keeps the
  // value in a store that nothing reads.
  int64_t DiskSpace() const;
  void setDiskSpace(int64_t value) { diskSpaceStore_ = value; }
  int64_t FreeSpace() const;
  void setFreeSpace(int64_t value) { freeSpaceStore_ = value; }

  // "03/07/1995": month, day, year. Writing keeps the text's first 10
  // characters and takes the year from characters 7-10 of a 10-character
  // text, else from characters 7-8.
  std::string DOSDate() const;
  void setDOSDate(const std::string& value);

  // "09:05:07.42". Writing keeps the text's first 11 characters and takes
  // hundredths only from an 11-character text.
  std::string DOSTime() const;
  void setDOSTime(const std::string& value);

  // Why the system refused the date or time written last although DOS's
  // rules allow it ("not permitted"); empty when it was set or DOS refused
  // an invalid value by itself.
  const std::string& ClockRefusal() const { return clockRefusal_; }

  bool CtrlBreak() const;
  void setCtrlBreak(bool value);
  bool Verify() const;
  void setVerify(bool value);

  TNotifyEvent OnPreShell;
  TNotifyEvent OnPostShell;
  TNotifyEvent OnWait;

 private:
  std::string EnvironmentValue(const std::string& name) const;

  bool invokeDos_ = false;
  std::string processor_;
  std::string commandLine_;
  TWindowStyle windowStyle_ = wsNormal;
  uint16_t shellResult_ = 0;
  bool wait_ = false;
  std::string osVersionStore_;
  int64_t diskSpaceStore_ = 0;
  int64_t freeSpaceStore_ = 0;
  std::string clockRefusal_;
};
