// The forms' own style draws every button, mark and message box in the
// classic scheme, whatever style the desktop chose before the program started.
#include "platform/vcl/classic_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolTip>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/vcl/application.h"
#include "platform/vcl/button.h"
#include "platform/vcl/classic_drawing.h"
#include "platform/vcl/color_matchers.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/form.h"
#include "platform/vcl/place_control.h"
#include "support/modal_answer.h"

namespace {

// Magenta is none of the colours expected from a control, so finding it means that the drawing
// left the pixel alone.
const QColor kBlack(Qt::black), kWhite(Qt::white), kSilver(0xC0, 0xC0, 0xC0),
    kGrey(0x80, 0x80, 0x80), kUntouched(Qt::magenta);

struct Pixel {
  int x, y;
  QColor color;
};

// The last argument names the picture in the failure message, because one test may check several
// with the same coordinates.
void ExpectPixels(const QImage& image, const std::vector<Pixel>& pixels, const char* what) {
  for (const Pixel& p : pixels)
    EXPECT_EQ(image.pixelColor(p.x, p.y), p.color) << what << " at " << p.x << ", " << p.y;
}

// The desktop's choice, in force before the program starts: Fusion and a
// dark palette; put back afterwards.
class ClassicStyleTest : public ::testing::Test {
 protected:
  // The style and palette have to be in force before TApplication is created, since its taking
  // over from them is what the tests examine. The old palette is saved in the initialiser, before
  // the body replaces it.
  ClassicStyleTest() : desktopPalette_(QApplication::palette()) {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x2A, 0x2A, 0x2A));
    dark.setColor(QPalette::ToolTipBase, QColor(0x3F, 0x3F, 0x36));
    QApplication::setPalette(dark);
    application_ = std::make_unique<TApplication>();
    form_ = std::make_unique<TForm>(application_.get());
    form_->setClientSize(200, 120);
  }
  // The palette goes back only after the application object is gone: while that object lives, a
  // palette set from outside is undone, as the test of the late desktop theme shows. The form goes
  // before the application it was created with.
  ~ClassicStyleTest() override {
    form_.reset();
    application_.reset();
    QApplication::setPalette(desktopPalette_);
  }

  static QImage Picture(TControl* control) { return control->Widget()->grab().toImage(); }

  // Draws a primitive or control of the application's style on a magenta
  // ground, so pixels it leaves alone show.
  template <typename Option>
  static QImage Drawn(QSize size, Option option, QStyle::ControlElement element) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(kUntouched);
    // The option is the function's own copy, so callers set just the state and features and can
    // reuse their option for the next drawing.
    option.rect = QRect(QPoint(0, 0), size);
    option.palette = QApplication::palette();
    QPainter painter(&image);
    QApplication::style()->drawControl(element, &option, &painter);
    return image;
  }

  QPalette desktopPalette_;
  std::unique_ptr<TApplication> application_;
  std::unique_ptr<TForm> form_;
};

TEST_F(ClassicStyleTest, TheStyleIsOursWhateverTheDesktopChose) {
  // The fixture installed Fusion, so a successful cast shows that the style was replaced and not
  // merely left as it was.
  EXPECT_TRUE(dynamic_cast<ClassicStyle*>(QApplication::style()));
  EXPECT_EQ(QApplication::palette().color(QPalette::Button), kSilver);
  EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(0xFF, 0xFF, 0xE1));
  EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipText), kBlack);
  EXPECT_EQ(QToolTip::font(), QApplication::font());
  EXPECT_EQ(QApplication::font().pointSize(), 9);
}

TEST_F(ClassicStyleTest, ADesktopThemeThatAppliesItsSettingsLaterIsUndone) {
  // Taken before the theme interferes, as the value that the font must come back to.
  const QFont ours = QApplication::font();
  // What a platform theme plug-in does once the event loop runs.
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x2A, 0x2A, 0x2A));
  QApplication::setPalette(dark);
  QApplication::setFont(QFont("DejaVu Sans", 14));
  // No events are processed between the setters and these checks, so the style, palette and font
  // must be put back within the calls themselves.
  EXPECT_TRUE(dynamic_cast<ClassicStyle*>(QApplication::style()));
  EXPECT_EQ(QApplication::palette().color(QPalette::Button), kSilver);
  EXPECT_EQ(QApplication::font(), ours);
  EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(0xFF, 0xFF, 0xE1));
}

// At 75 by 25 the last column is 74 and the last row 24, and the probes at x = 37 and y = 12 cross
// the middle of each edge. From the outside in they meet one black line, two bevel lines and then
// the face. The off-centre face probes would show a gradient.
TEST_F(ClassicStyleTest, APushButtonHasABlackOutlineAWhiteAndGreyBevelAndAFlatFace) {
  auto* button = PlaceControl<TButton>(form_.get(), form_.get(), "Button1", 8, 8, 75, 25);
  const QImage picture = Picture(button);
  ExpectPixels(picture,
               {{37, 0, kBlack},
                {37, 24, kBlack},
                {0, 12, kBlack},
                {74, 12, kBlack},
                {37, 1, kWhite},
                {37, 2, kWhite},
                {1, 12, kWhite},
                {2, 12, kWhite},
                {37, 23, kGrey},
                {37, 22, kGrey},
                {73, 12, kGrey},
                {72, 12, kGrey},
                {37, 12, kSilver},
                {10, 6, kSilver},
                {64, 18, kSilver}},
               "push button");
  // Goes over the whole inside, so a blended or graded tone between the probes above fails as
  // well. The assertion stops at the first bad pixel instead of reporting up to hundreds.
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      if (x == 0 || y == 0 || x == 74 || y == 24) continue;  // corners show the form
      ASSERT_TRUE(c == kBlack || c == kWhite || c == kSilver || c == kGrey)
          << c.name().toStdString() << " at " << x << ", " << y;
    }
}

TEST_F(ClassicStyleTest, AFocusedPushButtonShowsItsDottedRectangle) {
  auto* button = PlaceControl<TButton>(form_.get(), form_.get(), "Button1", 8, 8, 75, 25);
  form_->Show();
  // A widget gets the keyboard focus only in an active window, so the form is shown and activated
  // first.
  QApplication::setActiveWindow(form_->Widget());
  button->Widget()->setFocus();
  ASSERT_TRUE(button->Widget()->hasFocus());
  // Along row 4 black and face colour alternate. The rectangle lies 4 pixels in from the edge, so
  // its bottom row is 24 - 4 = 20.
  ExpectPixels(Picture(button), {{4, 4, kBlack}, {5, 4, kSilver}, {6, 4, kBlack}, {4, 20, kBlack}},
               "focus dots");
}

TEST_F(ClassicStyleTest, DefaultPressedAndFocusedButtonsAsTheSchemeDrawsThem) {
  QStyleOptionButton normal;
  // The plain raised state is the base that the variants below copy, each changing just the state
  // or feature it is about.
  normal.state = QStyle::State_Enabled | QStyle::State_Raised;
  ExpectPixels(Drawn(QSize(75, 25), normal, QStyle::CE_PushButton),
               {{0, 0, kUntouched}, {74, 24, kUntouched}, {1, 0, kBlack}, {4, 4, kSilver}},
               "corners left out, no focus dots");

  QStyleOptionButton isDefault = normal;
  // The default button has a second black line inside the outline, which moves the bevel in by one
  // pixel: white at 2 and 3 instead of 1 and 2, grey at 21 and 22 instead of 22 and 23.
  isDefault.features = QStyleOptionButton::DefaultButton;
  ExpectPixels(Drawn(QSize(75, 25), isDefault, QStyle::CE_PushButton),
               {{37, 0, kBlack},
                {37, 1, kBlack},
                {1, 12, kBlack},
                {73, 12, kBlack},
                {37, 23, kBlack},
                {37, 2, kWhite},
                {37, 3, kWhite},
                {37, 21, kGrey},
                {37, 22, kGrey},
                {37, 12, kSilver}},
               "default button");

  QStyleOptionButton pressed = normal;
  // The state is assigned, not added to, because the raised flag must go. Only the top and left
  // then carry a grey line; the opposite sides show the face right up to the outline.
  pressed.state = QStyle::State_Enabled | QStyle::State_Sunken;
  ExpectPixels(Drawn(QSize(75, 25), pressed, QStyle::CE_PushButton),
               {{37, 0, kBlack},
                {37, 1, kGrey},
                {1, 12, kGrey},
                {37, 2, kSilver},
                {37, 23, kSilver},
                {73, 12, kSilver}},
               "pressed");

  QStyleOptionButton focused = normal;
  // Here the flag is added, so the button stays raised, and the white probe at {2, 4} checks that
  // the bevel survives beside the dots. The right side of the rectangle is at 74 - 4 = 70.
  focused.state |= QStyle::State_HasFocus;
  ExpectPixels(Drawn(QSize(75, 25), focused, QStyle::CE_PushButton),
               {{4, 4, kBlack},
                {5, 4, kSilver},
                {6, 4, kBlack},
                {4, 20, kBlack},
                {70, 4, kBlack},
                {70, 5, kSilver},
                {2, 4, kWhite},
                {37, 12, kSilver}},
               "dotted focus rectangle inside the bevel");
}

TEST_F(ClassicStyleTest, FocusDotsShowOnAHighlightedItemToo) {
  // The dots must contrast with the ground passed in the option: black on white, white on navy.
  // The pixels between them keep the ground.
  for (const QColor& ground : {kWhite, QColor(0, 0, 0x80)}) {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(ground);
    QStyleOptionFocusRect focus;
    focus.rect = image.rect();
    focus.palette = QApplication::palette();
    focus.backgroundColor = ground;
    QPainter painter(&image);
    QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter);
    const QColor dots = ground == kWhite ? kBlack : kWhite;
    ExpectPixels(image, {{0, 0, dots}, {1, 0, ground}, {2, 0, dots}, {0, 2, dots}, {5, 5, ground}},
                 "focus dots");
  }
}

TEST_F(ClassicStyleTest, ASpeedButtonHasAOnePixelBevelThatSinksWhenPressed) {
  auto* button = PlaceControl<TSpeedButton>(form_.get(), form_.get(), "SpeedButton1", 8, 8, 25, 25);
  // The bevel is a single pixel here, so rows and columns 2 and 22 are face already, unlike on the
  // push button.
  ExpectPixels(Picture(button),
               {{12, 0, kBlack},
                {0, 12, kBlack},
                {24, 12, kBlack},
                {12, 24, kBlack},
                {12, 1, kWhite},
                {1, 12, kWhite},
                {12, 23, kGrey},
                {23, 12, kGrey},
                {12, 2, kSilver},
                {22, 12, kSilver}},
               "raised");

  QImage sunk(25, 25, QImage::Format_RGB32);
  QPainter painter(&sunk);
  // The pressed look comes straight from the drawing function, whose last argument selects it.
  // Grey moves to the top and left, and the bottom and right lose their bevel line.
  DrawClassicToolButton(painter, sunk.rect(), QApplication::palette(), true);
  ExpectPixels(sunk,
               {{12, 0, kBlack},
                {12, 1, kGrey},
                {1, 12, kGrey},
                {12, 23, kSilver},
                {23, 12, kSilver},
                {12, 24, kBlack}},
               "sunk");
}

TEST_F(ClassicStyleTest, RadioButtonsAreRoundWithABlackDot) {
  QImage image(12, 12, QImage::Format_RGB32);
  image.fill(kUntouched);
  QPainter painter(&image);
  // The corner stays magenta while the middle of the top and left edges is black, which a square
  // outline could not give.
  DrawClassicRadioButton(painter, image.rect(), QApplication::palette(), false, true);
  ExpectPixels(
      image, {{0, 0, kUntouched}, {5, 0, kBlack}, {0, 5, kBlack}, {11, 6, kBlack}, {5, 5, kWhite}},
      "unchecked");
  // Drawn over the unchecked picture without clearing it. The dot covers the centre, pixels 5 and
  // 6 of 12, and leaves {2, 2} white.
  DrawClassicRadioButton(painter, image.rect(), QApplication::palette(), true, true);
  ExpectPixels(image, {{5, 5, kBlack}, {6, 6, kBlack}, {2, 2, kWhite}}, "checked");
}

TEST_F(ClassicStyleTest, ScrollArrowsAreSolidBlackHeads) {
  QImage image(16, 10, QImage::Format_RGB32);
  image.fill(kUntouched);
  QPainter painter(&image);
  // The head is one pixel wide at its tip in row 3 and gains one on each side per row, so row 6
  // runs from 4 to 10.
  DrawClassicArrow(painter, image.rect(), QApplication::palette(), Qt::UpArrow, true);
  ExpectPixels(image,
               {{7, 3, kBlack},
                {6, 3, kUntouched},
                {4, 6, kBlack},
                {10, 6, kBlack},
                {3, 6, kUntouched},
                {7, 7, kUntouched}},
               "up");
  // Without a fresh ground the upward head would still show beneath the new one.
  image.fill(kUntouched);
  // A disabled head is grey over a white copy shifted by one pixel: the tip is at {7, 6} and the
  // white shows at {8, 7}.
  DrawClassicArrow(painter, image.rect(), QApplication::palette(), Qt::DownArrow, false);
  ExpectPixels(image, {{7, 6, kGrey}, {8, 7, kWhite}, {4, 3, kGrey}}, "down, disabled");
}

TEST_F(ClassicStyleTest, DisabledCaptionsAndGlyphsAreEtched) {
  auto* button = PlaceControl<TButton>(form_.get(), form_.get(), "Button1", 8, 8, 75, 25);
  button->setCaption("Wwww");
  button->setEnabled(false);
  const QImage picture = Picture(button);
  // Grey text over the same in white, one pixel down and right: lighter
  // than the face where the white shows, darker where the grey does, and
  // nowhere darker than the grey (as black text would be).
  int lighter = 0, darker = 0, darkest = 255;
  // The ranges end at row 21 and column 71, inside the two bevel lines, so any white or grey
  // counted comes from the caption.
  for (int y = 3; y < 22; ++y)
    for (int x = 3; x < 72; ++x) {
      // For a grey tone the value is simply its level: 128 for the grey, 192 for the face and 255
      // for white.
      const int v = picture.pixelColor(x, y).value();
      lighter += v > kSilver.value();
      darker += v < kSilver.value();
      darkest = std::min(darkest, v);
    }
  EXPECT_GT(lighter, 0);
  EXPECT_GT(darker, 0);
  EXPECT_GE(darkest, kGrey.value());

  QImage glyph(8, 8, QImage::Format_ARGB32);
  glyph.fill(Qt::transparent);
  // The square covers pixels 2 to 5 each way. The temporary painter ends with this statement, so
  // the painting is finished before the glyph is read.
  QPainter(&glyph).fillRect(2, 2, 4, 4, Qt::red);
  const QImage etched = EtchedGlyph(glyph);
  // The grey copy stays at 2 to 5 and hides most of the white one at 3 to 6, which shows only in
  // row 6 and column 6.
  ExpectPixels(etched, {{2, 2, kGrey}, {5, 5, kGrey}, {6, 6, kWhite}, {6, 3, kWhite}}, "glyph");
  EXPECT_EQ(etched.pixelColor(1, 1).alpha(), 0);
}

TEST_F(ClassicStyleTest, AnErrorBoxCentresItsButtonAndShowsTheStopSign) {
  QRect buttonArea, boxArea;
  QImage icon;
  // The answer has to be arranged before MessageDlg, which returns only once the box is closed.
  // The callback copies the geometry and icon out while the box is still open.
  AnswerNextModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_TRUE(box);
    QPushButton* ok = box->findChild<QDialogButtonBox*>()->findChild<QPushButton*>();
    // The button sits inside a button box, so its position is mapped to the message box before the
    // two centres are compared.
    buttonArea = QRect(ok->mapTo(box, QPoint(0, 0)), ok->size());
    boxArea = box->rect();
    icon = box->iconPixmap().toImage();
    AcceptMessageBox(modal);
  });
  MessageDlg("Something failed.", TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
  // Centres are whole pixels, so an odd and an even width can differ by one even when the button
  // is centred.
  EXPECT_LE(std::abs(buttonArea.center().x() - boxArea.center().x()), 1)
      << "button " << buttonArea.left() << ".." << buttonArea.right() << " in a box "
      << boxArea.width() << " wide";
  ASSERT_EQ(icon.size(), QSize(32, 32));
  // {20, 11} lies on the rising diagonal of the 32-pixel square, so it belongs to an arm of the
  // cross.
  ExpectPixels(icon, {{16, 4, QColor(Qt::red)}, {15, 15, kWhite}, {20, 11, kWhite}},
               "red disc, white cross");
}

}  // namespace
