#pragma once

#include <QTabWidget>

namespace ui {

// The content pages: a tab control whose tab strip is never shown (the ribbon chooses the
// page). Its strip gives every tab the same size instead of measuring the captions, which
// would load the shapes of every caption's characters at start-up for a strip nobody sees.
class PageTabs : public QTabWidget {
 public:
  explicit PageTabs(QWidget *parent = nullptr);
};

}  // namespace ui
