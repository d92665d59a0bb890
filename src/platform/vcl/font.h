#pragma once
// TFont: face name, height in the framework's convention (negative = the
// character height in pixels, positive = the cell height), colour and style.
// Faces that Linux lacks are substituted when the font is turned into a QFont.
#include <functional>
#include <string>

#include "platform/vcl/color.h"

class QFont;
class QString;

enum class TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct TFontStyles {
  unsigned bits = 0;
  bool Contains(TFontStyle s) const { return bits & static_cast<unsigned>(s); }
  TFontStyles& operator+=(TFontStyle s) {
    bits |= static_cast<unsigned>(s);
    return *this;
  }
  TFontStyles& operator-=(TFontStyle s) {
    bits &= ~static_cast<unsigned>(s);
    return *this;
  }
  friend bool operator==(TFontStyles a, TFontStyles b) { return a.bits == b.bits; }
};

inline TFontStyles Bold() {
  TFontStyles s;
  s += TFontStyle::fsBold;
  return s;
}

class TFont {
 public:
  TFont() = default;
  TFont(std::string name, int height, TColor color, TFontStyles style = {});

  const std::string& Name() const { return name_; }
  void setName(const std::string& name);
  int Height() const { return height_; }
  void setHeight(int height);
  // Point size at 96 pixels per inch, as the font dialog shows it.
  int Size() const;
  void setSize(int points);
  TColor Color() const { return color_; }
  void setColor(TColor color);
  TFontStyles Style() const { return style_; }
  void setStyle(TFontStyles style);

  // Copies every attribute and signals one change.
  void Assign(const TFont& other);
  bool SameAs(const TFont& other) const;

  // Called after every change.
  std::function<void()> OnChange;

  QFont ToQFont() const;
  static TFont FromQFont(const QFont& font, TColor color);

 private:
  void Changed();

  std::string name_ = "System";
  int height_ = -13;
  TColor color_ = clWindowText;
  TFontStyles style_;
};

// Registers the nearest common faces for each metric-compatible face that is
// not installed. An installed face gets none: substitutes would become a
// fallback list of every font of that face, and the toolkit then asks the
// font configuration for the fallbacks of each family at once (costly at
// start-up), where without one it asks only when a character is missing.
// `installed` tells whether a face is there (the font database by default).
//
// EnsureFontSubstitutions installs them once, when the first control or
// message box takes a font: asking whether a face is installed reads the
// whole font database, which is better done beside the rest of the
// start-up than before it.
void EnsureFontSubstitutions();
void InstallFontSubstitutions();
void InstallFontSubstitutions(const std::function<bool(const QString& face)>& installed);
