#pragma once
// INI files opened by name, kept by the Windows profile services (a bare file
// name lives in the Windows directory).
//
// TIniFile makes each read and write one call to those services: nothing is
// cached, so every read sees the file as it is now and every write is on disk
// when it returns. TMemIniFile (meminifile.h) reads the file once and writes
// it once.
#include <optional>
#include <string>

#include "platform/vcl/component.h"

class TCustomIniFile : public TObject {
 public:
  explicit TCustomIniFile(std::string fileName) : fileName_(std::move(fileName)) {}

  const std::string& FileName() const { return fileName_; }

  // The stored text, at most 255 characters, or defaultValue without its
  // trailing blanks when the file, the section or the key is missing (as the
  // profile functions give it).
  std::string ReadString(const std::string& section, const std::string& ident,
                         const std::string& defaultValue) const;
  // The stored text as a signed decimal number, or hexadecimal after "0x";
  // defaultValue when it is empty or not such a number.
  int ReadInteger(const std::string& section, const std::string& ident, int defaultValue) const;
  // A stored integer other than 0 is true.
  bool ReadBool(const std::string& section, const std::string& ident, bool defaultValue) const;

  // Create the file, the section and the key as needed. A write the system
  // refuses raises EInOutError "Unable to write to <file name>".
  virtual void WriteString(const std::string& section, const std::string& ident,
                           const std::string& value) = 0;
  void WriteInteger(const std::string& section, const std::string& ident, int value);
  void WriteBool(const std::string& section, const std::string& ident, bool value);

 protected:
  // The whole stored text, or nothing when the file, section or key is
  // missing.
  virtual std::optional<std::string> StoredText(const std::string& section,
                                                const std::string& ident) const = 0;
  [[noreturn]] void RaiseUnableToWrite() const;

 private:
  std::string fileName_;
};

class TIniFile : public TCustomIniFile {
 public:
  using TCustomIniFile::TCustomIniFile;

  void WriteString(const std::string& section, const std::string& ident,
                   const std::string& value) override;

 protected:
  std::optional<std::string> StoredText(const std::string& section,
                                        const std::string& ident) const override;
};
