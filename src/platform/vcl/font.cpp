#include "platform/vcl/font.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <cmath>

TFont::TFont(std::string name, int height, TColor color, TFontStyles style)
    : name_(std::move(name)), height_(height), color_(color), style_(style) {}

void TFont::setName(const std::string& name) {
  if (name == name_) return;
  name_ = name;
  Changed();
}

void TFont::setHeight(int height) {
  if (height == height_) return;
  height_ = height;
  Changed();
}

int TFont::Size() const { return static_cast<int>(std::lround(-height_ * 72.0 / 96.0)); }

void TFont::setSize(int points) { setHeight(-static_cast<int>(std::lround(points * 96.0 / 72.0))); }

void TFont::setColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void TFont::setStyle(TFontStyles style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void TFont::Assign(const TFont& other) {
  if (SameAs(other)) return;
  name_ = other.name_;
  height_ = other.height_;
  color_ = other.color_;
  style_ = other.style_;
  Changed();
}

bool TFont::SameAs(const TFont& other) const {
  return name_ == other.name_ && height_ == other.height_ && color_ == other.color_ &&
         style_ == other.style_;
}

void TFont::Changed() {
  if (OnChange) OnChange();
}

namespace {

// The installed face that stands in for a face Linux lacks. Faces that map
// to the same family give equal QFonts, so a change between them costs the
// widgets nothing.
QString InstalledFamily(const std::string& name) {
  static const std::pair<const char*, const char*> kFaces[] = {
      {"System", "Liberation Sans"},
      {"MS Sans Serif", "Liberation Sans"},
      {"Arial", "Liberation Sans"},
      {"Helvetica", "Liberation Sans"},
      {"Times New Roman", "Liberation Serif"},
      {"MS Serif", "Liberation Serif"},
      {"Prodigal", "Liberation Serif"},
      {"Courier New", "Liberation Mono"},
  };
  for (const auto& [face, installed] : kFaces)
    if (name == face) return installed;
  return QString::fromStdString(name);
}

}  // namespace

QFont TFont::ToQFont() const {
  QFont font(InstalledFamily(name_));
  // A positive height is the whole cell; the character height is about 85 %
  // of it for the faces we use.
  const int pixels =
      height_ < 0 ? -height_ : std::max(1, static_cast<int>(std::lround(height_ * 0.85)));
  font.setPixelSize(std::max(1, pixels));
  font.setBold(style_.Contains(TFontStyle::fsBold));
  font.setItalic(style_.Contains(TFontStyle::fsItalic));
  font.setUnderline(style_.Contains(TFontStyle::fsUnderline));
  font.setStrikeOut(style_.Contains(TFontStyle::fsStrikeOut));
  return font;
}

TFont TFont::FromQFont(const QFont& font, TColor color) {
  TFontStyles style;
  if (font.bold()) style += TFontStyle::fsBold;
  if (font.italic()) style += TFontStyle::fsItalic;
  if (font.underline()) style += TFontStyle::fsUnderline;
  if (font.strikeOut()) style += TFontStyle::fsStrikeOut;
  int height = font.pixelSize() > 0
                   ? -font.pixelSize()
                   : -static_cast<int>(std::lround(font.pointSizeF() * 96.0 / 72.0));
  return TFont(font.family().toStdString(), height, color, style);
}

void EnsureFontSubstitutions() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  InstallFontSubstitutions();
}

void InstallFontSubstitutions() {
  // A face with styles is installed. (Asked of the face alone: listing every
  // family, as hasFamily does, costs more than the substitutes save.)
  InstallFontSubstitutions(
      [](const QString& face) { return !QFontDatabase::styles(face).isEmpty(); });
}

void InstallFontSubstitutions(const std::function<bool(const QString& face)>& installed) {
  // Where the metric-compatible faces are missing, the nearest common ones.
  static const std::pair<const char*, QStringList> kSubstitutes[] = {
      {"Liberation Sans", {"Arimo", "DejaVu Sans"}},
      {"Liberation Serif", {"Tinos", "DejaVu Serif"}},
      {"Liberation Mono", {"Cousine", "DejaVu Sans Mono"}},
  };
  for (const auto& [face, substitutes] : kSubstitutes) {
    const QString name = QString::fromLatin1(face);
    if (!installed(name)) QFont::insertSubstitutions(name, substitutes);
  }
}
