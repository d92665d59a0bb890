#include "platform/vcl/classic_scheme.h"

#include <array>

namespace {

constexpr QRgb kSilver = 0xC0C0C0, kGrey = 0x808080, kWhite = 0xFFFFFF, kBlack = 0x000000,
               kNavy = 0x000080;

// By the Windows index of each system colour.
constexpr std::array<QRgb, 25> kScheme = {
    kSilver,   // 0 scroll bar
    kSilver,   // 1 desktop
    kNavy,     // 2 active caption
    kWhite,    // 3 inactive caption
    kWhite,    // 4 menu
    kWhite,    // 5 window
    kBlack,    // 6 window frame
    kBlack,    // 7 menu text
    kBlack,    // 8 window text
    kWhite,    // 9 caption text
    kSilver,   // 10 active border
    kSilver,   // 11 inactive border
    kWhite,    // 12 application workspace
    kNavy,     // 13 highlight
    kWhite,    // 14 highlighted text
    kSilver,   // 15 button face
    kGrey,     // 16 button shadow
    kGrey,     // 17 grey (disabled) text
    kBlack,    // 18 button text
    kBlack,    // 19 inactive caption text
    kWhite,    // 20 button highlight
    kBlack,    // 21 3-D dark shadow
    0xDFDFDF,  // 22 3-D light
    kBlack,    // 23 tool tip text
    0xFFFFE1,  // 24 tool tip background
};

constexpr int kButtonFace = 15;

}  // namespace

QColor ClassicSystemColor(int index) {
  if (index < 0 || index >= int(kScheme.size())) index = kButtonFace;
  return QColor(kScheme[index]);
}

QPalette ClassicPalette() {
  const auto c = ClassicSystemColor;
  QPalette palette(c(kButtonFace), c(kButtonFace));
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Window, c(15));
    palette.setColor(group, QPalette::WindowText, c(8));
    palette.setColor(group, QPalette::Base, c(5));
    palette.setColor(group, QPalette::AlternateBase, c(15));
    palette.setColor(group, QPalette::Text, c(8));
    palette.setColor(group, QPalette::Button, c(15));
    palette.setColor(group, QPalette::ButtonText, c(18));
    palette.setColor(group, QPalette::BrightText, c(14));
    palette.setColor(group, QPalette::Light, c(20));
    palette.setColor(group, QPalette::Midlight, c(22));
    palette.setColor(group, QPalette::Mid, QColor(0xA0A0A0));
    palette.setColor(group, QPalette::Dark, c(16));
    palette.setColor(group, QPalette::Shadow, c(21));
    palette.setColor(group, QPalette::Highlight, c(13));
    palette.setColor(group, QPalette::HighlightedText, c(14));
    palette.setColor(group, QPalette::ToolTipBase, c(24));
    palette.setColor(group, QPalette::ToolTipText, c(23));
    palette.setColor(group, QPalette::PlaceholderText, c(17));
    palette.setColor(group, QPalette::Link, QColor(0x0000FF));
    palette.setColor(group, QPalette::LinkVisited, QColor(0x800080));
  }
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, c(17));
  return palette;
}
