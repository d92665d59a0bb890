/*
 * Reads and writes INI values by section and key. The private profile calls build a new
 * ProfileFile each time and so work from what is on disk, while the WIN.INI readers share one
 * cached text and, for section "intl", ask the locale before the caller's default applies. The
 * integer readers parse what the same lookup returns, so a stored value that does not start with a
 * number gives the default just as a missing key does.
 */
#include "platform/win/profile.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <mutex>
#include <new>
#include <optional>

#include "platform/linux/atomic_file.h"
#include "platform/linux/user_account.h"
#include "platform/rtl/ascii.h"
#include "platform/win/intl_locale.h"
#include "platform/win/profile_file.h"

namespace win {
namespace {

namespace fs = std::filesystem;

constexpr const char* kWinIni = "WIN.INI";

std::optional<std::string> ReadValue(const std::string& section, const std::string& key,
                                     const std::string& fileName) {
  return ProfileFile(fileName).Value(section, key);
}

// Leading decimal digits with an optional sign; nothing when there are none.
// Values beyond the range of int are held at its ends.
std::optional<int> LeadingInteger(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
  long long magnitude = 0;
  // Holding the magnitude at INT_MAX + 1 after each digit keeps a long run of digits from
  // overflowing, yet leaves room for INT_MIN: "99999999999" stops at 2147483648 and is clamped to
  // 2147483647, while "-12px" gives -12.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    magnitude = std::min(magnitude * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
  const long long value = negative ? -magnitude : magnitude;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// A default is given without its trailing blanks.
std::string DefaultText(const std::string& defaultValue) {
  // A text of blanks alone has no last character to keep and becomes empty; leading blanks stay.
  const auto last = defaultValue.find_last_not_of(" \t");
  return defaultValue.substr(0, last == std::string::npos ? 0 : last + 1);
}

// WIN.INI as last read, kept for as long as the file on disk is known to be
// the same: its keys are asked for one by one, and each would read it again.
class WinIniCache {
 public:
  std::optional<std::string> Value(const std::string& section, const std::string& key) {
    // Held through the file read and the search, so no other thread can replace kept_ while its
    // text is in use.
    const std::lock_guard lock(mutex_);
    try {
      const std::string path = ProfilePath(kWinIni);
      // The path is compared too, because ProfilePath may settle on another spelling once files
      // come or go.
      if (!kept_ || kept_->path != path || host::CurrentFileVersion(path) != kept_->version) {
        // Dropped before the read, so the old and new texts are not in memory together and a
        // failed read leaves no stale values behind.
        kept_.reset();
        host::FileContents file = host::ReadWholeFile(path, kMaxProfileFileBytes);
        if (!file.readable) return std::nullopt;
        ProfileText text(std::move(file.text));
        // An unsettled version could not show a later change, so this text answers one question
        // and is not kept.
        if (!file.versionSettled) return text.Value(section, key);
        kept_.emplace(path, file.version, std::move(text));
      }
      return kept_->text.Value(section, key);
    } catch (const std::bad_alloc&) {
      kept_.reset();
      return std::nullopt;
    }
  }

 private:
  struct Kept {
    Kept(std::string p, host::FileVersion v, ProfileText t)
        : path(std::move(p)), version(v), text(std::move(t)) {}
    std::string path;
    host::FileVersion version;
    ProfileText text;
  };
  std::mutex mutex_;
  std::optional<Kept> kept_;
};

std::optional<std::string> WinIniValue(const std::string& section, const std::string& key) {
  static WinIniCache cache;
  // A key stored with an empty value still counts as found, so the locale does not override it.
  if (auto stored = cache.Value(section, key)) return stored;
  if (ascii::EqualsIgnoringCase(section, "intl")) return LocaleIntlValue(key);
  return std::nullopt;
}

}  // namespace

std::string WindowsDirectory() { return (fs::path(host::ConfigDirectory()) / "kalimo").string(); }

std::string ProfilePath(const std::string& fileName) {
  // A name with a slash is used as it stands, so a relative one depends on the process's current
  // directory.
  if (fileName.find('/') != std::string::npos) return fileName;
  const fs::path directory = WindowsDirectory();
  const fs::path exact = directory / fileName;
  std::error_code error;
  // The exact spelling wins when names differing only in case exist side by side.
  if (fs::exists(exact, error)) return exact.string();
  // File names on the old system ignore case: win.ini is WIN.INI.
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error))
    if (ascii::EqualsIgnoringCase(it->path().filename().string(), fileName))
      return it->path().string();
  // With no match, the name as given is the path a later write creates.
  return exact.string();
}

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& fileName) {
  return ReadValue(section, key, fileName).value_or(DefaultText(defaultValue));
}

int GetPrivateProfileInt(const std::string& section, const std::string& key, int defaultValue,
                         const std::string& fileName) {
  const auto value = ReadValue(section, key, fileName);
  return value ? LeadingInteger(*value).value_or(defaultValue) : defaultValue;
}

bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& fileName) {
  ProfileFile file(fileName);
  return file.SetValue(section, key, value) && file.Save();
}

std::string GetProfileString(const std::string& section, const std::string& key,
                             const std::string& defaultValue) {
  return WinIniValue(section, key).value_or(DefaultText(defaultValue));
}

int GetProfileInt(const std::string& section, const std::string& key, int defaultValue) {
  const auto value = WinIniValue(section, key);
  return value ? LeadingInteger(*value).value_or(defaultValue) : defaultValue;
}

}  // namespace win
