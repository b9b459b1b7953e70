// Raumwogen: waves on a membrane of coupled oscillators, driven by two orbiting masses.
#include "ui/unit1.h"

int main(int argc, char* argv[]) {
  using namespace raumwogen;
  TApplication application(argc, argv);
  application.Initialize();
  application.SetTitle("Raumwogen");
  application.CreateForm(Form1);
  application.Run();
  return 0;
}
