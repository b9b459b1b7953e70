// Raumwogen: waves on a membrane of coupled oscillators, driven by two orbiting masses.
#include "platform/qt/application.h"
#include "ui/unit1.h"

int main(int argc, char* argv[]) {
  using namespace raumwogen;
  TApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Raumwogen"));
  QGuiApplication::setDesktopFileName(QStringLiteral("raumwogen"));
  application.Initialize();
  application.CreateForm(Form1);
  application.Run();
  return 0;
}
