// The forms keep their classic look under a dark desktop palette: system
// colours, faces and frames come from the classic scheme, not from the style.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <memory>
#include <vector>

#include "platform/vcl/application.h"
#include "platform/vcl/color_matchers.h"
#include "platform/vcl/form.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/place_control.h"

namespace {

// A desktop theme with near-black faces and light text, in force when the
// program starts; the test puts the one it found back afterwards.
class ClassicLookTest : public ::testing::Test {
 protected:
  ClassicLookTest() : desktop_(QApplication::palette()) {
    QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x2A, 0x2A, 0x2A));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x19, 0x19, 0x19));
    QApplication::setPalette(dark);
    application_ = std::make_unique<TApplication>();
    form_ = std::make_unique<TForm>(application_.get());
    form_->setClientSize(200, 120);
  }
  ~ClassicLookTest() override {
    form_.reset();
    application_.reset();
    QApplication::setPalette(desktop_);
  }

  QImage Picture(TControl* control) { return control->Widget()->grab().toImage(); }

  QPalette desktop_;
  std::unique_ptr<TApplication> application_;
  std::unique_ptr<TForm> form_;
};

TEST_F(ClassicLookTest, SystemColoursAreTheClassicOnes) {
  EXPECT_EQ(ColorToQColor(clBtnFace), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(ColorToQColor(clBtnShadow), QColor(0x80, 0x80, 0x80));
  EXPECT_EQ(ColorToQColor(clBtnHighlight), QColor(Qt::white));
  EXPECT_EQ(ColorToQColor(clWindow), QColor(Qt::white));
  EXPECT_EQ(ColorToQColor(clWindowText), QColor(Qt::black));
  EXPECT_EQ(ColorToQColor(clHighlight), QColor(0x00, 0x00, 0x80));
  EXPECT_EQ(ColorToQColor(clHighlightText), QColor(Qt::white));
  EXPECT_EQ(ColorToQColor(SystemColor(99)), QColor(0xC0, 0xC0, 0xC0)) << "unknown: button face";

  const QPalette palette = QApplication::palette();
  EXPECT_EQ(palette.color(QPalette::Button), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(palette.color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(palette.color(QPalette::ButtonText), QColor(Qt::black));
  EXPECT_EQ(palette.color(QPalette::Base), QColor(Qt::white));
}

const QColor kSilver(0xC0, 0xC0, 0xC0), kGrey(0x80, 0x80, 0x80), kWhite(Qt::white);

struct Pixel {
  int x, y;
  QColor color;
};

void ExpectPixels(const QImage& image, const std::vector<Pixel>& pixels) {
  for (const Pixel& p : pixels)
    EXPECT_EQ(image.pixelColor(p.x, p.y), p.color) << "at " << p.x << ", " << p.y;
}

TEST_F(ClassicLookTest, APanelIsSilverWithARaisedBevelInsideALoweredOne) {
  auto* panel = PlaceControl<TPanel>(form_.get(), form_.get(), "Panel1", 8, 8, 60, 40);
  panel->setBevelOuter(TPanelBevel::bvLowered);
  panel->setBevelInner(TPanelBevel::bvRaised);
  // Outer lowered: grey at the top left, white at the bottom right; the
  // inner raised bevel the other way round, one pixel in.
  ExpectPixels(Picture(panel), {{30, 20, kSilver},
                                {30, 0, kGrey},
                                {30, 39, kWhite},
                                {30, 1, kWhite},
                                {30, 38, kGrey},
                                {1, 20, kWhite},
                                {58, 20, kGrey}});
}

TEST_F(ClassicLookTest, AnUntitledGroupBoxFrameRunsAlongItsTopEdge) {
  auto* group = PlaceControl<TGroupBox>(form_.get(), form_.get(), "GroupBox1", 8, 8, 120, 33);
  // An etched frame: a grey line with a white one beside it, down and right,
  // on every edge.
  ExpectPixels(Picture(group), {{60, 0, kGrey},
                                {60, 1, kWhite},
                                {0, 16, kGrey},
                                {1, 16, kWhite},
                                {118, 16, kGrey},
                                {119, 16, kWhite},
                                {60, 31, kGrey},
                                {60, 32, kWhite},
                                {60, 16, kSilver}});

  group->setCaption("Units");
  const QImage titled = Picture(group);
  const int frameTop = group->Widget()->fontMetrics().height() / 2 - 1;
  ExpectPixels(titled, {{110, frameTop, kGrey}, {110, 0, kSilver}});
}

}  // namespace
