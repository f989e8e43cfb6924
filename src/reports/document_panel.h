#pragma once

#include <QObject>

#include "store/shop.h"
#include "ui/main_form.h"

namespace reports {

// The document query (content page 6).
class DocumentPanel : public QObject {
  Q_OBJECT
 public:
  DocumentPanel(ui::MainForm &form, store::Shop &shop, QObject *parent = nullptr);
 private:
  ui::MainForm &m_form;
  store::Shop &m_shop;
};

}  // namespace reports
