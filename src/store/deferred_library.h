#pragma once

#include <QString>
#include <mutex>

// A shared library that only some of the work needs (the server client, the spreadsheet
// files), loaded the first time one of its functions is called instead of when the program
// starts: a shop that never uses it never maps it, and the start-up pays neither for its
// pages nor for what it and the libraries it needs set up as they load.
namespace store {

class DeferredLibrary {
 public:
  // soname: the file the linker would have named (libpq.so.5).
  explicit DeferredLibrary(const char *soname) : m_soname(soname) {}
  DeferredLibrary(const DeferredLibrary &) = delete;
  DeferredLibrary &operator=(const DeferredLibrary &) = delete;

  // The address of the library's function, nullptr when the library or the function is
  // missing (then Problem() says why).
  void *Resolve(const char *function);
  // Why the library could not be used, as a line for people; empty when it could.
  QString Problem();

 private:
  void Load();

  const char *m_soname;
  std::once_flag m_loaded;
  void *m_handle = nullptr;
  QString m_problem;
};

}  // namespace store

// Defines the library's C function name, declared by the library's own header, as a call
// into the library loaded on first use; a missing library makes it give failed (write
// void() for a function that returns nothing). The header's declaration and this definition
// must agree, or the compiler refuses the second C function of that name.
#define KASSIMO_DEFERRED_FUNCTION(library, returns, name, parameters, arguments, failed) \
  extern "C" returns name parameters {                                                  \
    static const auto function = reinterpret_cast<decltype(&name)>((library).Resolve(#name)); \
    if (function == nullptr) return failed;                                             \
    return function arguments;                                                          \
  }
