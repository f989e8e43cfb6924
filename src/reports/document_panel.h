#pragma once

#include <QObject>
#include <QPoint>

#include "operators/session.h"
#include "reports/document_listing.h"
#include "store/shop.h"
#include "ui/main_form.h"

namespace reports {

// The document query (content page 6): lists the documents of a day, month or year and
// the lines of a listed sale or purchase, without what the goods cost for a cashier.
class DocumentPanel : public QObject {
  Q_OBJECT
 public:
  DocumentPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
                QObject *parent = nullptr);

  // "取出单据": the documents of the chosen kind and span around the date of calendar.
  void FetchDocuments();
  // Right click on the list: the menu "单据查询" for a selected sale or purchase.
  void OfferDetailsMenu(const QPoint &globalPos);
  // "查询详单": the lines of the selected document replace the listing.
  void ShowDocumentLines();
  // Writes what the list shows to an .xlsx or CSV file (by the suffix of path); false (and
  // the reason on the status bar) when it could not be written.
  bool ExportList(const QString &path);

 signals:
  // "重打小票" on a listed sale.
  void ReprintRequested(const QString &saleNumber);
  // "退货" on a listed sale.
  void ReturnRequested(const QString &saleNumber);

 private:
  void Show(const DocumentListing &listing);
  // Documents are read by a signed-in operator; the refusal is said on the status bar.
  bool Refused() const;

  ui::MainForm &m_form;
  store::Shop &m_shop;
  const operators::Session &m_session;
};

}  // namespace reports
