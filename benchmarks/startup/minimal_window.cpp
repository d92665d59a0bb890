// The baseline for the start-up benchmark: a bare Qt window, maximised, with
// as many child widgets as Kalimo's main window, placed at fixed positions.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Minimal");
  constexpr int kWidgets = 51;  // Kalimo's main window holds 51 controls
  for (int i = 0; i < kWidgets; ++i) {
    QWidget* child = nullptr;
    switch (i % 5) {
      case 0:
        child = new QLabel(QString("Label %1").arg(i), &window);
        break;
      case 1:
        child = new QPushButton(QString("Button %1").arg(i), &window);
        break;
      case 2:
        child = new QToolButton(&window);
        break;
      case 3:
        child = new QRadioButton("Radio", &window);
        break;
      default:
        child = new QCheckBox("Check", &window);
        break;
    }
    child->setGeometry(10 + (i % 8) * 75, 10 + (i / 8) * 30, 70, 25);
  }
  auto* list = new QListWidget(&window);
  list->addItem("C");
  list->setGeometry(10, 300, 60, 30);
  window.setGeometry(window.screen()->availableGeometry());

  window.showMaximized();
  window.activateWindow();
  return app.exec();
}
