// Raumwogen: waves on a membrane of coupled oscillators, driven by two orbiting masses.
#include <cstdio>
#include <cstring>

#include <raumwogen_version.h>

#include "ui/unit1.h"

int main(int argc, char* argv[]) {
  using namespace raumwogen;
  // Answered before the application starts: no window opens, and no display is needed.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("raumwogen %s\n", Version);
    return 0;
  }
  TApplication application(argc, argv);
  application.Initialize();
  application.SetTitle("Raumwogen");
  application.CreateForm(Form1);
  application.Run();
  return 0;
}
