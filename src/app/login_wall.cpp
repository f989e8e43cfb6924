/*
 * Walks every page once; the login tab stays enabled whether shut is true or false.
 */
#include "app/login_wall.h"

#include <QTabWidget>

namespace app {

void ShutPagesBehindLogin(ui::MainForm &form, bool shut) {
  QTabWidget *pages = form.contentPages;
  for (int page = 0; page < pages->count(); ++page) {
    pages->setTabEnabled(page, !shut || page == ui::LoginPageIndex);
  }
}

}  // namespace app
