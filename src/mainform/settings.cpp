// The settings file Kalimo.ini: read at the first activation, written when
// the window closes.
//
// A file that passes the Cal/Width test is applied key by key as it was
// written; a key that is missing or not a number reads as -1. Values that
// would leave a part of the window unusable are not taken: a window or
// calendar side too small to see, a window off the desktop, a font size no
// font dialog gives, a language the month names do not have. The window or
// control then keeps what it had. A window side larger than the desktop's is
// cut to it. The window opens maximised and stays so when the file holds the
// bounds of a maximised window.
#include <algorithm>
#include <cstdint>

#include "mainform/klmo1.h"
#include "mainform/window_placement.h"
#include "platform/vcl/inifile.h"
#include "platform/vcl/screen.h"

namespace {

const char* const kSettingsFile = "Kalimo.ini";

// Point sizes the font dialog offers.
constexpr int kMinFontSize = 1;
constexpr int kMaxFontSize = 512;

// Positions and sizes are stored as 16-bit numbers.
int Low16(int value) { return static_cast<int16_t>(value); }

bool IsLanguageOffset(uint8_t offset) { return offset <= 48 && offset % 12 == 0; }

// The window's bounds as the Form keys give them, taken in the order the
// window takes them: Left and Top place its frame, and a client size replaces
// the size before it (the frame is the window manager's, so the window's size
// is its client size). A side too small to take hold of is passed over.
TRect StoredWindowBounds(const TIniFile& ini, const TRect& current) {
  auto value = [&](const char* key) { return Low16(ini.ReadInteger("Form", key, -1)); };
  auto usable = [](int side) { return side >= kMinWindowSide; };
  int width = current.Width();
  int height = current.Height();
  if (const int h = value("Height"); usable(h)) height = h;
  const int left = value("Left");
  if (const int w = value("Width"); usable(w)) width = w;
  const int top = value("Top");
  if (const int h = value("CHeight"); usable(h)) height = h;
  if (const int w = value("CWidth"); usable(w)) width = w;
  return Bounds(left, top, width, height);
}

// Stored bounds off the desktop are not taken; bounds that fill it, as a
// maximised window writes them, leave the window maximised; others take the
// window out of the maximised state and put it there.
void PlaceWindow(TForm1& form, const TIniFile& ini) {
  const TRect current = Bounds(form.Left(), form.Top(), form.Width(), form.Height());
  const TRect stored = StoredWindowBounds(ini, current);
  const TRect desktop = Screen->DesktopRect();
  if (stored == current || !UsableWindowBounds(stored, desktop)) return;
  if (form.WindowState() == TWindowState::wsMaximized && FillsDesktop(stored, desktop)) return;
  form.setWindowState(TWindowState::wsNormal);
  // No larger than the desktop: the window's picture takes memory in
  // proportion to its area, gigabytes for the largest 16-bit sides.
  form.SetBounds(stored.Left, stored.Top, std::min(stored.Width(), desktop.Width()),
                 std::min(stored.Height(), desktop.Height()));
}

// A carriage return inside the line would keep the name from being written
// back, and so every close from succeeding: such a name counts as missing.
std::string StoredFaceName(const TIniFile& ini) {
  const std::string name = ini.ReadString("Font", "Name", "Error");
  return name.find('\r') == std::string::npos ? name : "Error";
}

}  // namespace

void TForm1::LoadSettings() {
  const TIniFile ini(kSettingsFile);
  if (ini.ReadInteger("Cal", "Width", -1) <= 0) return;

  Calendar1->setColor(ini.ReadInteger("Color", "Cal", -1));
  setColor(ini.ReadInteger("Color", "Back", -1));
  PlaceWindow(*this, ini);
  if (const int height = Low16(ini.ReadInteger("Cal", "Height", -1)); height > 0)
    Calendar1->setHeight(height);
  if (const int width = Low16(ini.ReadInteger("Cal", "Width", -1)); width > 0)
    Calendar1->setWidth(width);
  Calendar1->setTop(96);
  Calendar1->setLeft(16);
  Calendar1->Font()->setName(StoredFaceName(ini));
  if (const int size = Low16(ini.ReadInteger("Font", "Size", -1));
      size >= kMinFontSize && size <= kMaxFontSize)
    Calendar1->Font()->setSize(size);
  Calendar1->Font()->setColor(ini.ReadInteger("Font", "Color", -1));
  Gauge4->setBackColor(ini.ReadInteger("Pie", "BackColor", -1));
  Gauge4->setColor(ini.ReadInteger("Pie", "Color", -1));
  if (const auto offset = static_cast<uint8_t>(ini.ReadInteger("Cal", "Lang", -1));
      IsLanguageOffset(offset))
    LanguageOffset = offset;
}

void TForm1::SaveSettings() {
  TIniFile ini(kSettingsFile);
  ini.WriteInteger("Color", "Cal", Calendar1->Color());
  ini.WriteInteger("Color", "Back", Color());
  ini.WriteInteger("Cal", "Height", Calendar1->Height());
  ini.WriteInteger("Cal", "Width", Calendar1->Width());
  ini.WriteInteger("Form", "Height", Height());
  ini.WriteInteger("Form", "Width", Width());
  ini.WriteInteger("Form", "Left", Left());
  ini.WriteInteger("Form", "Top", Top());
  ini.WriteInteger("Form", "CHeight", ClientHeight());
  ini.WriteInteger("Form", "CWidth", ClientWidth());
  ini.WriteString("Font", "Name", Calendar1->Font()->Name());
  ini.WriteInteger("Font", "Size", Calendar1->Font()->Size());
  ini.WriteInteger("Font", "Color", Calendar1->Font()->Color());
  ini.WriteInteger("Pie", "BackColor", Gauge4->BackColor());
  ini.WriteInteger("Pie", "Color", Gauge4->Color());
  ini.WriteInteger("Cal", "Lang", LanguageOffset);
}
