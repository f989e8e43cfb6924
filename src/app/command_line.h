#pragma once

// What main() must know before the application object exists: the commands that end
// without opening a window also start without a display (a terminal, a build machine).
namespace app {

// --copy-to, --demo, --version and --help.
bool RunsWithoutWindow(int argc, char **argv);

}  // namespace app
