#pragma once

#include <QObject>
#include <QPointer>

#include "labels/label_dialog.h"
#include "operators/session.h"
#include "store/shop.h"
#include "ui/main_form.h"

namespace labels {

// "打印价签" on the goods page (the goods picked in its list, else a category) and on the
// purchase page (the purchase just taken in, or another of the year's): both open the label
// window, for operators who may work on goods.
class LabelPanel : public QObject {
  Q_OBJECT
 public:
  LabelPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
             QObject *parent = nullptr);
  ~LabelPanel() override;

  void OpenFromGoodsPage();
  void OpenFromPurchasePage();
  // The window, once opened (tests, closing).
  LabelDialog *Dialog() const { return m_dialog; }

 private:
  void Open(LabelSource source, const QString &searchText = QString());

  ui::MainForm &m_form;
  store::Shop &m_shop;
  const operators::Session &m_session;
  QPointer<LabelDialog> m_dialog;
};

}  // namespace labels
