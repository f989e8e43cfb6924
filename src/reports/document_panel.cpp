/*
 * Lists documents by kind and date span, shows the lines of a selected one, and exports the list.
 * A fetch reads the first page up front, then hands the page reader to a row source that the list
 * uses for further rows, for sorting and to learn where the end is. The lines of one document
 * arrive complete and replace the listing. Both ways set the kind label together with the rows,
 * and that label later decides which menu entries apply and how a document's lines are looked up.
 * Cost cells are blanked before rows reach the list.
 */
#include "reports/document_panel.h"

#include <QApplication>
#include <QMenu>
#include <functional>
#include <utility>

#include "operators/cost_cells.h"
#include "operators/rights_panel.h"
#include "reports/document_pages.h"
#include "reports/report_list_panel.h"

namespace reports {

namespace {

// The document list's rows read from the year table as the list is scrolled. Its first page
// is read before the list changes, so a failed read leaves the list as it was; a failure
// while scrolling ends the list there and is reported.
class DocumentRowSource : public ui::RowSource {
 public:
  // hiddenColumns stay empty in every row, and sorting by them keeps the table order, so
  // the order gives nothing of them away either.
  DocumentRowSource(std::unique_ptr<DocumentPages> pages, store::Rows firstPage,
                    QList<int> hiddenColumns, std::function<void(const QString &)> fail)
      : m_pages(std::move(pages)),
        m_firstPage(std::move(firstPage)),
        m_hiddenColumns(std::move(hiddenColumns)),
        m_fail(std::move(fail)) {
    // This page was read outside Next, so it has to be blanked here. The members are used because
    // the parameters have already been moved from.
    operators::BlankCostCells(m_firstPage, m_hiddenColumns);
  }

  QList<QStringList> Next(int count) override {
    // The page read in advance goes out whole, whatever count asks for, and the exchange empties
    // it so that the next call moves on to m_pages.
    if (!m_firstPage.isEmpty()) return std::exchange(m_firstPage, {});
    store::Rows rows = Guarded([&] { return m_pages->Next(count); });
    operators::BlankCostCells(rows, m_hiddenColumns);
    return rows;
  }
  // A short listing may be exhausted in m_pages while its first page still waits here, so both
  // must be done. After a failure this is true at once, which ends the scrolling.
  bool AtEnd() const override { return m_failed || (m_firstPage.isEmpty() && m_pages->AtEnd()); }
  QStringList ColumnCells(int column) override {
    QStringList cells = Guarded([&] { return m_pages->ColumnCells(column); });
    if (m_hiddenColumns.contains(column)) {
      // Cells are emptied rather than dropped, so there is still one per document and the
      // positions keep matching.
      for (QString &cell : cells) cell.clear();
    }
    return cells;
  }
  void Reorder(const std::vector<int> &order) override {
    // m_pages starts again from the first document, so a page still waiting in the old order would
    // come ahead of the sorted rows and repeat documents.
    m_firstPage.clear();
    m_pages->Reorder(order);
  }

 private:
  template <class Read>
  auto Guarded(Read read) -> decltype(read()) {
    // One failure is final: later reads give an empty result without touching the database, so the
    // error is reported once.
    if (m_failed) return {};
    try {
      return read();
    } catch (const store::DbError &error) {
      m_failed = true;
      m_fail(QStringLiteral("错误：") + error.message());
      return {};
    }
  }

  std::unique_ptr<DocumentPages> m_pages;
  store::Rows m_firstPage;
  QList<int> m_hiddenColumns;
  std::function<void(const QString &)> m_fail;
  bool m_failed = false;
};

DocumentSpan ChosenSpan(const ui::DocumentPage &p) {
  if (p.yearRadio->isChecked()) return DocumentSpan::Year;
  if (p.monthRadio->isChecked()) return DocumentSpan::Month;
  return DocumentSpan::Day;
}

DocumentKind ChosenKind(const ui::DocumentPage &p) {
  if (p.purchaseDocumentsRadio->isChecked()) return DocumentKind::Purchases;
  if (p.adjustmentDocumentsRadio->isChecked()) return DocumentKind::Adjustments;
  if (p.returnDocumentsRadio->isChecked()) return DocumentKind::Returns;
  if (p.stockTakeDocumentsRadio->isChecked()) return DocumentKind::StockTakes;
  if (p.writeOffDocumentsRadio->isChecked()) return DocumentKind::WriteOffs;
  if (p.supplierReturnDocumentsRadio->isChecked()) return DocumentKind::SupplierReturns;
  if (p.purchaseOrderDocumentsRadio->isChecked()) return DocumentKind::PurchaseOrders;
  return DocumentKind::Sales;
}

}  // namespace

DocumentPanel::DocumentPanel(ui::MainForm &form, store::Shop &shop,
                             const operators::Session &session, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_session(session) {
  ui::DocumentPage &p = m_form.documents;
  connect(p.fetchButton, &QPushButton::clicked, this, &DocumentPanel::FetchDocuments);
  connect(p.documentList, &ui::ListView::RowRightClicked, this,
          [this](int, const QPoint &globalPos) { OfferDetailsMenu(globalPos); });
  connect(p.exportButton, &QPushButton::clicked, this, [this] {
    // Asked before the file dialog, so a refused operator is not made to choose a path; ExportList
    // asks again for callers that come to it directly.
    if (Refused()) return;
    const QString path =
        AskTableExportPath(m_form.window, m_form.documents.shownKindLabel->text());
    if (!path.isEmpty()) ExportList(path);
  });
}

bool DocumentPanel::Refused() const {
  return operators::RefusedWithout(m_session, operators::Right::ReadDocuments, m_form.statusBar);
}

void DocumentPanel::FetchDocuments() {
  if (Refused()) return;
  ui::DocumentPage &p = m_form.documents;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  auto pages = std::make_unique<DocumentPages>(m_shop.db, ChosenKind(p), ChosenSpan(p),
                                               p.calendar->selectedDate());
  store::Rows firstPage;
  QString failure;
  try {
    firstPage = pages->Next(ui::ListModel::PageRows);
  } catch (const store::DbError &error) {
    failure = error.message();
  }
  QApplication::restoreOverrideCursor();
  // A failed read leaves the list as it was.
  if (!failure.isEmpty()) {
    m_form.statusBar->setText(QStringLiteral("错误：") + failure);
    return;
  }
  // A copy, because pages is moved into the row source below while the columns, width key and name
  // are still needed.
  const DocumentListing listing = pages->Listing();
  const QList<int> hidden =
      operators::MayShowCost(m_session) ? QList<int>() : listing.costColumns;
  FillQueryList(p.documentList, listing.columns,
                m_shop.ReadConfig(store::ColumnWidthSection, listing.widthKey),
                std::make_unique<DocumentRowSource>(
                    std::move(pages), std::move(firstPage), hidden,
                    [this](const QString &message) { m_form.statusBar->setText(message); }));
  p.documentList->Model()->SetNumberColumns(listing.numberColumns);
  p.shownKindLabel->setText(listing.name);
}

void DocumentPanel::OfferDetailsMenu(const QPoint &globalPos) {
  ui::DocumentPage &p = m_form.documents;
  // The label tells what is listed now; the radio buttons may have been changed since the last
  // fetch.
  if (p.documentList->CurrentRow() < 0 || !HasDocumentLines(p.shownKindLabel->text())) return;
  QMenu menu(p.documentList);
  menu.setObjectName(QStringLiteral("单据查询"));
  QAction *details = menu.addAction(QStringLiteral("查询详单"));
  QAction *reprint = nullptr;
  QAction *takeBack = nullptr;
  if (IsSalesListing(p.shownKindLabel->text())) {
    reprint = menu.addAction(QStringLiteral("重打小票"));
    takeBack = menu.addAction(QStringLiteral("退货"));
  }
  QAction *chosen = menu.exec(globalPos);
  if (chosen == details) {
    ShowDocumentLines();
    return;
  }
  // A dismissed menu gives null, and reprint and takeBack are null too outside a sales listing.
  // Without this return, closing the menu on a purchase would match both and emit both signals.
  if (chosen == nullptr) return;
  const QString number = p.documentList->Model()->Cell(p.documentList->CurrentRow(), 0);
  if (chosen == reprint) emit ReprintRequested(number);
  if (chosen == takeBack) emit ReturnRequested(number);
}

void DocumentPanel::ShowDocumentLines() {
  ui::DocumentPage &p = m_form.documents;
  const int row = p.documentList->CurrentRow();
  if (row < 0 || !HasDocumentLines(p.shownKindLabel->text())) return;
  if (Refused()) return;
  const QString number = p.documentList->Model()->Cell(row, 0);
  DocumentListing listing;
  try {
    listing = ListDocumentLines(m_shop.db, p.shownKindLabel->text(), number);
  } catch (const store::DbError &error) {
    m_form.statusBar->setText(QStringLiteral("错误：") + error.message());
    return;
  }
  operators::HideCostFrom(m_session, listing.rows, listing.costColumns);
  Show(listing);
}

bool DocumentPanel::ExportList(const QString &path) {
  if (Refused()) return false;
  const QString result = ExportListView(m_shop, m_form.documents.documentList, path);
  m_form.statusBar->setText(result);
  // The status text doubles as the result: a failure is recognised by this prefix.
  return !result.startsWith(QStringLiteral("错误："));
}

void DocumentPanel::Show(const DocumentListing &listing) {
  ui::DocumentPage &p = m_form.documents;
  FillQueryList(p.documentList, listing.columns,
                m_shop.ReadConfig(store::ColumnWidthSection, listing.widthKey), listing.rows);
  p.documentList->Model()->SetNumberColumns(listing.numberColumns);
  p.shownKindLabel->setText(listing.name);
}

}  // namespace reports
