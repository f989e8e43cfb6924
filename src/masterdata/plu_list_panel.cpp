/*
 * Connects the two export buttons of the goods page to the PLU list export. A click goes through
 * AskAndExport, which asks for a path, to Export, which writes the file and reports on the status
 * bar.
 */
#include "masterdata/plu_list_panel.h"

#include "operators/rights_panel.h"
#include "reports/report_list_panel.h"

namespace masterdata {

PluListPanel::PluListPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
                           QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_session(session) {
  connect(m_form.goods.pluCsvButton, &QPushButton::clicked, this,
          [this] { AskAndExport(PluListFormat::Csv); });
  connect(m_form.goods.pluTextButton, &QPushButton::clicked, this,
          [this] { AskAndExport(PluListFormat::Text); });
}

void PluListPanel::AskAndExport(PluListFormat format) {
  // Names and selling prices are what any operator of the goods page sees: no cost is shown.
  if (operators::RefusedWithout(m_session, operators::Right::LookUpGoods, m_form.statusBar)) return;
  const QString path =
      format == PluListFormat::Csv
          ? reports::AskExportPath(m_form.window, QStringLiteral("PLU列表"))
          : reports::AskExportPath(m_form.window, QStringLiteral("PLU列表"), QStringLiteral("txt"),
                                   QStringLiteral("文本文件 (*.txt)"));
  // An empty path means no file was chosen, and the status bar is left as it is.
  if (!path.isEmpty()) Export(path, format);
}

bool PluListPanel::Export(const QString &path, PluListFormat format) {
  // Export is public and can be called without AskAndExport, so it checks the right itself.
  if (operators::RefusedWithout(m_session, operators::Right::LookUpGoods, m_form.statusBar)) {
    return false;
  }
  const QString result = ExportPluList(m_shop, path, format);
  m_form.statusBar->setText(result);
  // Success is read from the text: ExportPluList must begin each failure, and no success, with
  // this prefix.
  return !result.startsWith(QStringLiteral("错误："));
}

}  // namespace masterdata
