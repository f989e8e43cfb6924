#include "ui/lazy_pages.h"

#include <QTabWidget>
#include <QWidget>

namespace ui {

LazyPages::LazyPages(QTabWidget *pages) : QObject(pages), m_pages(pages) {
  connect(pages, &QTabWidget::currentChanged, this, [this](int index) { Ensure(index); });
}

LazyPages::Entry &LazyPages::At(int index) {
  if (index >= m_entries.size()) m_entries.resize(index + 1);
  return m_entries[index];
}

void LazyPages::Defer(int index, std::function<void(QWidget *page)> build) {
  Entry &entry = At(index);
  entry.build = std::move(build);
  entry.waiting = true;
  // The current page is never left empty.
  if (m_pages->currentIndex() == index) Ensure(index);
}

void LazyPages::WhenBuilt(int index, std::function<void()> wire) {
  if (m_stopped) return;
  if (Built(index)) {
    wire();
    return;
  }
  At(index).wiring.push_back(std::move(wire));
}

bool LazyPages::Built(int index) const {
  return index < 0 || index >= m_entries.size() || !m_entries[index].waiting;
}

void LazyPages::Ensure(int index) {
  if (m_stopped || Built(index)) return;
  QWidget *page = m_pages->widget(index);
  if (page == nullptr) return;
  Entry &entry = m_entries[index];
  entry.waiting = false;
  const auto build = std::move(entry.build);
  build(page);
  // Controls made inside a page already on screen stay hidden unless shown, as showing the
  // page would have shown them; those hidden on purpose by the build stay hidden.
  if (page->isVisible()) {
    for (QWidget *child : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
      if (!child->isWindow() && !child->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
        child->show();
      }
    }
  }
  // Wiring may ask for other pages; this entry is taken out first.
  const QVector<std::function<void()>> wiring = std::move(m_entries[index].wiring);
  m_entries[index].wiring.clear();
  for (const auto &wire : wiring) {
    if (m_stopped) return;
    wire();
  }
}

void LazyPages::EnsureAll() {
  for (int index = 0; index < m_entries.size(); ++index) Ensure(index);
}

void LazyPages::Stop() {
  m_stopped = true;
  m_entries.clear();
}

void WhenBuilt(LazyPages *pages, int index, std::function<void()> wire) {
  if (pages == nullptr) {
    wire();
    return;
  }
  pages->WhenBuilt(index, std::move(wire));
}

}  // namespace ui
