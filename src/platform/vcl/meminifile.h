#pragma once
// TMemIniFile: an INI file read once when it is opened and held in memory.
// Reads answer from memory; writes change it there, and UpdateFile writes the
// whole file back in one step, so that the file on disk holds every change or
// none, and writes nothing when every value written is the one the file
// holds (so a read-only setup that nothing changed is no error). A file that
// exists but could not be read reads as empty and is never written back.
#include "platform/vcl/inifile.h"
#include "platform/win/profile_file.h"

class TMemIniFile : public TCustomIniFile {
 public:
  explicit TMemIniFile(std::string fileName);

  // Raises EInOutError "Unable to write to <file name>" at once for a
  // section, key or value that the file cannot hold (a line break, a forged
  // section or comment; see win::ProfileFile::SetValue) and when memory runs
  // out.
  void WriteString(const std::string& section, const std::string& ident,
                   const std::string& value) override;

  // Writes every change to disk; EInOutError "Unable to write to <file
  // name>" when the system refuses, and the file is then as it was.
  void UpdateFile();

 protected:
  std::optional<std::string> StoredText(const std::string& section,
                                        const std::string& ident) const override;

 private:
  win::ProfileFile file_;
};
