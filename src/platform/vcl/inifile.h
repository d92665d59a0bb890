#pragma once
// TIniFile: an INI file opened by name. Each read and write is one call to the
// Windows profile services, which keep a bare file name in the Windows
// directory; nothing is cached, so every read sees the file as it is now.
#include <string>

#include "platform/vcl/component.h"

class TIniFile : public TObject {
 public:
  explicit TIniFile(std::string fileName);

  const std::string& FileName() const { return fileName_; }

  // The stored text, at most 255 characters, or defaultValue when the file,
  // the section or the key is missing.
  std::string ReadString(const std::string& section, const std::string& ident,
                         const std::string& defaultValue) const;
  // The stored text as a signed decimal number, or hexadecimal after "0x";
  // defaultValue when it is empty or not such a number.
  int ReadInteger(const std::string& section, const std::string& ident, int defaultValue) const;
  // A stored integer other than 0 is true.
  bool ReadBool(const std::string& section, const std::string& ident, bool defaultValue) const;

  // Create the file, the section and the key as needed. A write the system
  // refuses raises EInOutError "Unable to write to <file name>".
  void WriteString(const std::string& section, const std::string& ident, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& ident, int value);
  void WriteBool(const std::string& section, const std::string& ident, bool value);

 private:
  std::string fileName_;
};
