/*
 * Gives the tab control a strip with constant 1 × 1 size hints, in the constructor because Qt
 * wants setTabBar called before any tab is added.
 */
#include "ui/page_tabs.h"

#include <QTabBar>

namespace ui {

namespace {

class UnmeasuredTabBar : public QTabBar {
 public:
  using QTabBar::QTabBar;

 protected:
  QSize tabSizeHint(int) const override { return QSize(1, 1); }
  QSize minimumTabSizeHint(int) const override { return QSize(1, 1); }
};

}  // namespace

PageTabs::PageTabs(QWidget *parent) : QTabWidget(parent) { setTabBar(new UnmeasuredTabBar(this)); }

}  // namespace ui
