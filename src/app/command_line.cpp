/*
 * Scans argv with plain C string functions, so it needs no application object and leaves argv
 * unchanged.
 */
#include "app/command_line.h"

#include <cstring>
#include <initializer_list>

namespace app {

namespace {

// The name must be followed by the end or '=': "--demo=x" matches "--demo", "--demonstrate" does
// not.
bool IsOption(const char *argument, const char *option) {
  const std::size_t length = std::strlen(option);
  return std::strncmp(argument, option, length) == 0 &&
         (argument[length] == '\0' || argument[length] == '=');
}

}  // namespace

bool RunsWithoutWindow(int argc, char **argv) {
  for (int i = 1; i < argc; ++i) {
    // Everything after "--" is an argument, not an option.
    if (std::strcmp(argv[i], "--") == 0) return false;
    for (const char *option :
         {"--copy-to", "--demo", "--version", "-v", "--help", "--help-all", "-h"}) {
      if (IsOption(argv[i], option)) return true;
    }
  }
  return false;
}

}  // namespace app
