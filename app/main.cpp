/*
 * Exits with RunCli's result, handing it RunDesktop only when THREADLINE_HAS_DESKTOP is defined,
 * otherwise null.
 */
#include "app/cli/Cli.h"

#ifdef THREADLINE_HAS_DESKTOP
#include "app/desktop/DesktopApp.h"
#endif

int main(int argc, char** argv) {
#ifdef THREADLINE_HAS_DESKTOP
  return app::RunCli(argc, argv, &app::RunDesktop);
#else
  return app::RunCli(argc, argv, nullptr);
#endif
}
