// qd47-test: the printer test utility.
#include "app/QD47_TESTApp.h"

int main(int argc, char** argv) {
  CQD47_TESTApp app(argc, argv);
  app.InitInstance();
  return 0;
}
