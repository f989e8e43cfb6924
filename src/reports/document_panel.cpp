#include "reports/document_panel.h"

#include <QApplication>
#include <QMenu>

#include "reports/report_list_panel.h"

namespace reports {

namespace {

DocumentSpan ChosenSpan(const ui::DocumentPage &p) {
  if (p.yearRadio->isChecked()) return DocumentSpan::Year;
  if (p.monthRadio->isChecked()) return DocumentSpan::Month;
  return DocumentSpan::Day;
}

DocumentKind ChosenKind(const ui::DocumentPage &p) {
  if (p.purchaseDocumentsRadio->isChecked()) return DocumentKind::Purchases;
  if (p.adjustmentDocumentsRadio->isChecked()) return DocumentKind::Adjustments;
  if (p.returnDocumentsRadio->isChecked()) return DocumentKind::Returns;
  return DocumentKind::Sales;
}

}  // namespace

DocumentPanel::DocumentPanel(ui::MainForm &form, store::Shop &shop, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop) {
  ui::DocumentPage &p = m_form.documents;
  connect(p.fetchButton, &QPushButton::clicked, this, &DocumentPanel::FetchDocuments);
  connect(p.documentList, &ui::ListView::RowRightClicked, this,
          [this](int, const QPoint &globalPos) { OfferDetailsMenu(globalPos); });
  connect(p.exportButton, &QPushButton::clicked, this, [this] {
    const QString path = AskExportPath(m_form.window, m_form.documents.shownKindLabel->text());
    if (!path.isEmpty()) ExportList(path);
  });
}

void DocumentPanel::FetchDocuments() {
  ui::DocumentPage &p = m_form.documents;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  DocumentListing listing;
  QString failure;
  try {
    listing = ListDocuments(m_shop.db, ChosenKind(p), ChosenSpan(p), p.calendar->selectedDate());
  } catch (const store::DbError &error) {
    failure = error.message();
  }
  QApplication::restoreOverrideCursor();
  // A failed read leaves the list as it was.
  if (!failure.isEmpty()) {
    m_form.statusBar->setText(QStringLiteral("错误：") + failure);
    return;
  }
  Show(listing);
}

void DocumentPanel::OfferDetailsMenu(const QPoint &globalPos) {
  ui::DocumentPage &p = m_form.documents;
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
  if (chosen == nullptr) return;
  const QString number = p.documentList->Model()->Cell(p.documentList->CurrentRow(), 0);
  if (chosen == reprint) emit ReprintRequested(number);
  if (chosen == takeBack) emit ReturnRequested(number);
}

void DocumentPanel::ShowDocumentLines() {
  ui::DocumentPage &p = m_form.documents;
  const int row = p.documentList->CurrentRow();
  if (row < 0 || !HasDocumentLines(p.shownKindLabel->text())) return;
  const QString number = p.documentList->Model()->Cell(row, 0);
  DocumentListing listing;
  try {
    listing = ListDocumentLines(m_shop.db, p.shownKindLabel->text(), number);
  } catch (const store::DbError &error) {
    m_form.statusBar->setText(QStringLiteral("错误：") + error.message());
    return;
  }
  Show(listing);
}

bool DocumentPanel::ExportList(const QString &path) {
  const QString result = ExportListView(m_form.documents.documentList, path);
  m_form.statusBar->setText(result);
  return !result.startsWith(QStringLiteral("错误："));
}

void DocumentPanel::Show(const DocumentListing &listing) {
  ui::DocumentPage &p = m_form.documents;
  FillQueryList(p.documentList, listing.columns,
                m_shop.ReadConfig(store::ColumnWidthSection, listing.widthKey), listing.rows);
  p.shownKindLabel->setText(listing.name);
}

}  // namespace reports
