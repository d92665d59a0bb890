// What the process entry sets up before the message loop, through the same
// function the program runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <string>

#include "app/app_identity.h"
#include "support/file_text.h"
#include "support/main_window_fixture.h"
#include "timeset/timeset.h"

namespace {

using StartKalimoTest = MainWindowTest;

// The PNG picture of one size the build drew for the hicolor theme.
std::string IconFile(int size) {
  const std::string folder = std::to_string(size) + "x" + std::to_string(size);
  return std::string(KALIMO_BUILT_ICONS) + "/" + folder + "/" + kDesktopId + ".png";
}

TEST_F(StartKalimoTest, SetsTheTitleAndHelpFileAndCreatesTheMainWindow) {
  StartUp();
  EXPECT_EQ(Application->Title(), "Kalimo v1.1");
  // The title is the program's; the toolkit's application name is not taken
  // from it (that one names Kalimo to the window system).
  EXPECT_NE(QCoreApplication::applicationName(), "Kalimo v1.1");
  EXPECT_EQ(Application->HelpFile(), "KLMO.HLP");
  ASSERT_NE(Form1, nullptr);
  EXPECT_EQ(Application->MainForm(), Form1);
  EXPECT_EQ(TimeDialog, nullptr);  // made at its first opening
}

TEST_F(StartKalimoTest, TheDesktopKnowsKalimoByItsEntryAndIconAndTheWindowKeepsItsTitle) {
  const QString nameBefore = QCoreApplication::applicationName();
  const QIcon iconBefore = QApplication::windowIcon();
  InstallDesktopIdentity();
  EXPECT_EQ(QCoreApplication::applicationName(), "Kalimo");
  EXPECT_EQ(QGuiApplication::desktopFileName(), "io.github.kalimo.kalimo");
  // The hicolor theme's pictures up to 128 px, pixel for pixel.
  const QIcon icon = QApplication::windowIcon();
  for (const int size : {16, 32, 48, 64, 128}) {
    SCOPED_TRACE(size);
    EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
    // Compared as the window system gets them: premultiplied.
    constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;
    const QImage installed =
        QImage(QString::fromStdString(IconFile(size))).convertToFormat(kFormat);
    ASSERT_EQ(installed.size(), QSize(size, size));
    EXPECT_EQ(icon.pixmap(QSize(size, size)).toImage().convertToFormat(kFormat), installed);
  }
  StartUp();
  EXPECT_EQ(Application->Title(), "Kalimo v1.1");
  EXPECT_EQ(QCoreApplication::applicationName(), "Kalimo");
  EXPECT_TRUE(Form1->Widget()->windowIcon().availableSizes().contains(QSize(128, 128)));
  EXPECT_EQ(Form1->Widget()->windowTitle(), "Kalimo");  // the designed caption, nothing added

  QCoreApplication::setApplicationName(nameBefore);
  QApplication::setWindowIcon(iconBefore);
}

TEST_F(StartKalimoTest, ReadsTheTimeFormatAndDecimalSeparatorAtStart) {
  // Written after the fixture's set-up: only a load at start-up sees it.
  testing_support::WriteFileText(configHome.windowsDirectory() / "WIN.INI",
                                 "[intl]\niTime=1\niTLZero=1\nsTime=.\nsDecimal=,\n");
  StartUp();
  EXPECT_EQ(Form1->Button2->Caption(), "15.07.09");
  EXPECT_EQ(Form1->Label5->Caption(), "15,7Mb Free Memory");
}

}  // namespace
