#include "store/deferred_library.h"

#include <dlfcn.h>

namespace store {

void DeferredLibrary::Load() {
  std::call_once(m_loaded, [this] {
    // Its symbols stay its own: the program defines functions of the same names that call
    // into it.
    m_handle = dlopen(m_soname, RTLD_NOW | RTLD_LOCAL);
    if (m_handle == nullptr) {
      const char *reason = dlerror();
      m_problem = QStringLiteral("%1 无法载入：%2")
                      .arg(QString::fromUtf8(m_soname), QString::fromUtf8(reason ? reason : "?"));
    }
  });
}

void *DeferredLibrary::Resolve(const char *function) {
  Load();
  if (m_handle == nullptr) return nullptr;
  return dlsym(m_handle, function);
}

QString DeferredLibrary::Problem() {
  Load();
  return m_problem;
}

}  // namespace store
