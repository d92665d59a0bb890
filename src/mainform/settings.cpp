// The settings file Kalimo.ini: read at the first activation, written when
// the window closes. Each is one read or one write of the whole file, so a
// save that is cut short leaves the old file as it was.
//
// A file that passes the Cal/Width test is applied key by key as it was
// written; a key that is missing or not a number reads as -1. Values that
// would leave a part of the window unusable are not taken: a position or
// size outside the 16-bit range the file stores, a window or calendar side
// too small to see, a window whose title bar would be off the desktop, a font
// size no font dialog gives, a language the month names do not have. The
// window or control then keeps what it had. A window side larger than the
// desktop's is cut to it. The window opens maximised and stays so when the
// file holds the bounds of a maximised window.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "mainform/klmo1.h"
#include "mainform/window_placement.h"
#include "platform/vcl/meminifile.h"
#include "platform/vcl/screen.h"

namespace {

const char* const kSettingsFile = "Kalimo.ini";

// Point sizes the font dialog offers.
constexpr int kMinFontSize = 1;
constexpr int kMaxFontSize = 512;

// Positions and sizes are stored as 16-bit numbers; one outside that range
// was not written by us and is not taken.
std::optional<int> Stored16(const TCustomIniFile& ini, const char* section, const char* key) {
  const int value = ini.ReadInteger(section, key, -1);
  if (value < INT16_MIN || value > INT16_MAX) return std::nullopt;
  return value;
}

bool IsLanguageOffset(uint8_t offset) { return offset <= 48 && offset % 12 == 0; }

// The window's bounds as the Form keys give them, taken in the order the
// window takes them: Left and Top place its frame, and a client size replaces
// the size before it (the frame is the window manager's, so the window's size
// is its client size). A value that is not taken leaves the window's normal
// bounds' own.
TRect StoredWindowBounds(const TCustomIniFile& ini, const TRect& normal) {
  auto side = [&](const char* key, int& side) {
    if (const auto v = Stored16(ini, "Form", key); v && *v >= kMinWindowSide) side = *v;
  };
  auto edge = [&](const char* key, int& edge) {
    if (const auto v = Stored16(ini, "Form", key)) edge = *v;
  };
  int left = normal.Left;
  int top = normal.Top;
  int width = normal.Width();
  int height = normal.Height();
  side("Height", height);
  edge("Left", left);
  side("Width", width);
  edge("Top", top);
  side("CHeight", height);
  side("CWidth", width);
  return Bounds(left, top, width, height);
}

// Bounds that fill the desktop, as a maximised window writes them, leave the
// window maximised; others take it out of the maximised state and put it
// there, no larger than the desktop, when its title bar is then on the
// desktop.
void PlaceWindow(TForm1& form, const TCustomIniFile& ini) {
  const TRect desktop = Screen->DesktopRect();
  const TRect stored = StoredWindowBounds(ini, form.NormalBounds());
  if (form.WindowState() == TWindowState::wsMaximized && FillsDesktop(stored, desktop)) return;
  // No larger than the desktop: the window's picture takes memory in
  // proportion to its area, gigabytes for the largest 16-bit sides.
  const TRect cut = CutToDesktopSize(stored, desktop);
  if (!TitleBarOnDesktop(cut, desktop)) return;
  form.setWindowState(TWindowState::wsNormal);
  form.SetBounds(cut.Left, cut.Top, cut.Width(), cut.Height());
}

// A carriage return inside the line would keep the name from being written
// back, and so every close from succeeding: such a name counts as missing.
std::string StoredFaceName(const TCustomIniFile& ini) {
  const std::string name = ini.ReadString("Font", "Name", "Error");
  return name.find('\r') == std::string::npos ? name : "Error";
}

}  // namespace

void TForm1::LoadSettings() {
  const TMemIniFile ini(kSettingsFile);
  if (ini.ReadInteger("Cal", "Width", -1) <= 0) return;

  Calendar1->setColor(ini.ReadInteger("Color", "Cal", -1));
  setColor(ini.ReadInteger("Color", "Back", -1));
  PlaceWindow(*this, ini);
  if (const auto height = Stored16(ini, "Cal", "Height"); height && *height > 0)
    Calendar1->setHeight(*height);
  if (const auto width = Stored16(ini, "Cal", "Width"); width && *width > 0)
    Calendar1->setWidth(*width);
  Calendar1->setTop(96);
  Calendar1->setLeft(16);
  Calendar1->Font()->setName(StoredFaceName(ini));
  if (const auto size = Stored16(ini, "Font", "Size");
      size && *size >= kMinFontSize && *size <= kMaxFontSize)
    Calendar1->Font()->setSize(*size);
  Calendar1->Font()->setColor(ini.ReadInteger("Font", "Color", -1));
  Gauge4->setBackColor(ini.ReadInteger("Pie", "BackColor", -1));
  Gauge4->setColor(ini.ReadInteger("Pie", "Color", -1));
  if (const auto offset = static_cast<uint8_t>(ini.ReadInteger("Cal", "Lang", -1));
      IsLanguageOffset(offset))
    LanguageOffset = offset;
}

void TForm1::SaveSettings() {
  TMemIniFile ini(kSettingsFile);
  ini.WriteInteger("Color", "Cal", Calendar1->Color());
  ini.WriteInteger("Color", "Back", Color());
  ini.WriteInteger("Cal", "Height", Calendar1->Height());
  ini.WriteInteger("Cal", "Width", Calendar1->Width());
  // The bounds the window is to come back with: those it was given or the
  // user gave it, not a place the window system has not yet settled, nor
  // the layout of a print (the window's size is its client size).
  const TRect window = BoundsToKeep();
  ini.WriteInteger("Form", "Height", window.Height());
  ini.WriteInteger("Form", "Width", window.Width());
  ini.WriteInteger("Form", "Left", window.Left);
  ini.WriteInteger("Form", "Top", window.Top);
  ini.WriteInteger("Form", "CHeight", window.Height());
  ini.WriteInteger("Form", "CWidth", window.Width());
  ini.WriteString("Font", "Name", Calendar1->Font()->Name());
  ini.WriteInteger("Font", "Size", Calendar1->Font()->Size());
  ini.WriteInteger("Font", "Color", Calendar1->Font()->Color());
  ini.WriteInteger("Pie", "BackColor", Gauge4->BackColor());
  ini.WriteInteger("Pie", "Color", Gauge4->Color());
  ini.WriteInteger("Cal", "Lang", LanguageOffset);
  ini.UpdateFile();
}
