#include "app/login_wall.h"

#include <QTabWidget>

namespace app {

void ShutPagesBehindLogin(ui::MainForm &form, bool shut) {
  QTabWidget *pages = form.contentPages;
  // The login page first: a shut current page would pass the current place from page to page,
  // building each page waiting for its first show on the way.
  if (shut) pages->setCurrentIndex(ui::LoginPageIndex);
  for (int page = 0; page < pages->count(); ++page) {
    pages->setTabEnabled(page, !shut || page == ui::LoginPageIndex);
  }
}

}  // namespace app
