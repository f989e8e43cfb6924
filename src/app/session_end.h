#pragma once

class MainWindow;

namespace app {

// A run ended from outside writes what closing the window writes (column widths, memo text):
// SIGTERM (kill, system shutdown), SIGINT (Ctrl+C in a terminal) and SIGHUP (the terminal or
// session gone) save and end the event loop; the desktop session's request to commit data
// before a logout saves at once, since the logout may still be cancelled.
void SaveOnSessionEnd(MainWindow &window);

}  // namespace app
