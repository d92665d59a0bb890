// Writes pictures of the painted widgets to <temp>/paint for a person to look
// at. Disabled: run with --gtest_also_run_disabled_tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QPixmap>

#include "platform/vbx/die_face_widget.h"
#include "platform/vbx/needle_gauge_widget.h"
#include "platform/vcl/calendar_widget.h"
#include "platform/vcl/gauge_widget.h"

namespace {

// grab paints the widget even when it was never shown. mkpath also succeeds when the folder
// already exists, so a new run replaces the old pictures. A 57 by 17 bar comes out as 228 by 68
// pixels.
void Save(QWidget& widget, const QString& name) {
  const QString folder = QDir::temp().filePath(QStringLiteral("paint"));
  QDir().mkpath(folder);
  const QPixmap picture = widget.grab();
  // Enlarged four times without smoothing, so single pixels can be told apart.
  picture.scaled(picture.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation)
      .save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Liberation Sans has the same character widths as Arial. Sizes are in pixels, so the text doesn't
// change with the screen's resolution.
QFont Arial(int pixels, bool bold) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// Contains no expectations: the result is judged by eye. Each widget is set to the states worth
// looking at, mostly the two ends of its range and something between.
TEST(WidgetPreview, DISABLED_WritesPictures) {
  for (int value = 1; value <= 6; ++value) {
    DieFaceWidget die;
    die.resize(64, 64);
    die.setValue(value);
    // Faces 4 to 6 get a grey fill, so both the default and a set colour appear in the pictures.
    if (value > 3) die.setFillColor(QColor(192, 192, 192));
    Save(die, QStringLiteral("die%1").arg(value));
  }

  for (int value : {0, 37, 100}) {
    NeedleGaugeWidget gauge;
    gauge.resize(221, 100);
    gauge.setFont(Arial(13, false));
    gauge.setCaption(QStringLiteral("CPU speedometer"));
    gauge.setValue(value);
    Save(gauge, QStringLiteral("needle%1").arg(value));
  }

  const struct {
    const char* name;
    QColor fore;
    int progress;
  } bars[] = {
      {"bar_red", Qt::red, 45}, {"bar_green", Qt::green, 80}, {"bar_yellow", Qt::yellow, 3}};
  for (const auto& bar : bars) {
    GaugeWidget gauge;
    gauge.resize(57, 17);
    gauge.setFont(Arial(13, false));
    gauge.setForeColor(bar.fore);
    gauge.setProgress(bar.progress);
    Save(gauge, QString::fromLatin1(bar.name));
  }
  for (int progress : {0, 45, 100}) {
    GaugeWidget pie;
    pie.resize(137, 145);
    pie.setKind(GaugeWidget::Kind::Pie);
    pie.setBorderStyle(GaugeWidget::BorderStyle::None);
    pie.setForeColor(Qt::red);
    pie.setBackColor(Qt::yellow);
    pie.setFont(Arial(19, true));
    pie.setProgress(progress);
    Save(pie, QStringLiteral("pie%1").arg(progress));
  }

  CalendarWidget calendar;
  calendar.resize(249, 161);
  calendar.setFont(Arial(13, false));
  calendar.setDate(2000, 1, 15);
  Save(calendar, QStringLiteral("calendar"));
  // The focused look needs a shown, active window, and the events must be processed before the
  // picture is taken.
  calendar.show();
  calendar.activateWindow();
  calendar.setFocus();
  QApplication::processEvents();
  Save(calendar, QStringLiteral("calendar_focus"));
  // The same calendar is used again, so the date set above carries over to the large picture.
  calendar.setStartOfWeek(1);
  calendar.setColor(QColor(255, 255, 232));
  calendar.resize(570, 350);
  calendar.setFont(Arial(24, true));
  Save(calendar, QStringLiteral("calendar_large"));
}

}  // namespace
