#pragma once

#include <QObject>
#include <QString>

#include "masterdata/plu_list.h"
#include "operators/session.h"
#include "store/shop.h"
#include "ui/main_form.h"

namespace masterdata {

// The goods page's "导出PLU(CSV)" and "导出PLU(文本)": the weighed goods written into a file
// the user picks, for the label scale's software.
class PluListPanel : public QObject {
  Q_OBJECT
 public:
  PluListPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
               QObject *parent = nullptr);
  // Writes the list to path and says how it went on the status bar; true when written.
  bool Export(const QString &path, PluListFormat format);

 private:
  void AskAndExport(PluListFormat format);

  ui::MainForm &m_form;
  store::Shop &m_shop;
  const operators::Session &m_session;
};

}  // namespace masterdata
