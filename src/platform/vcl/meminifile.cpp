/*
 * Passes INI reads and writes to a ProfileFile member and turns each refused change or save into
 * an exception.
 */
#include "platform/vcl/meminifile.h"

// The parameter has been moved from by the time file_ is built, so the name comes from FileName().
TMemIniFile::TMemIniFile(std::string fileName)
    : TCustomIniFile(std::move(fileName)), file_(FileName()) {}

std::optional<std::string> TMemIniFile::StoredText(const std::string& section,
                                                   const std::string& ident) const {
  return file_.Value(section, ident);
}

void TMemIniFile::WriteString(const std::string& section, const std::string& ident,
                              const std::string& value) {
  if (!file_.SetValue(section, ident, value)) RaiseUnableToWrite();
}

void TMemIniFile::UpdateFile() {
  if (!file_.Save()) RaiseUnableToWrite();
}
