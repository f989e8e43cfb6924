// Panels of the pages built on first show: made once their page's controls exist.
#include "app/main_window.h"

void MainWindow::WireOnFirstShow(int page, std::function<void()> create) {
  m_form.lazyPages->WhenBuilt(page, [this, page, create = std::move(create)] {
    // A page built after the store went away stays without its panel.
    if (!m_shop) return;
    create();
    RestoreColumnWidths(page);
    // "交班" puts this page back as it stands now, freshly built and filled.
    m_emptyPages.RememberPage(m_form, page);
  });
}
