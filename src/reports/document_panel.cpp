#include "reports/document_panel.h"

#include <QApplication>
#include <QMenu>

#include "reports/report_list_panel.h"

namespace reports {

namespace {

DocumentSpan ChosenSpan(const ui::DocumentPage &p) {
  if (p.单选框22->isChecked()) return DocumentSpan::Year;
  if (p.单选框23->isChecked()) return DocumentSpan::Month;
  return DocumentSpan::Day;
}

DocumentKind ChosenKind(const ui::DocumentPage &p) {
  if (p.单选框18->isChecked()) return DocumentKind::Purchases;
  if (p.单选框12->isChecked()) return DocumentKind::Adjustments;
  return DocumentKind::Sales;
}

}  // namespace

DocumentPanel::DocumentPanel(ui::MainForm &form, store::Shop &shop, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop) {
  ui::DocumentPage &p = m_form.documents;
  connect(p.按钮24, &QPushButton::clicked, this, &DocumentPanel::FetchDocuments);
  connect(p.超级列表框9, &ui::ListView::RowRightClicked, this,
          [this](int, const QPoint &globalPos) { OfferDetailsMenu(globalPos); });
  connect(p.单据导出按钮, &QPushButton::clicked, this, [this] {
    const QString path = AskExportPath(m_form.window, m_form.documents.标签4->text());
    if (!path.isEmpty()) ExportList(path);
  });
}

void DocumentPanel::FetchDocuments() {
  ui::DocumentPage &p = m_form.documents;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  DocumentListing listing;
  QString failure;
  try {
    listing = ListDocuments(m_shop.db, ChosenKind(p), ChosenSpan(p), p.月历2->selectedDate());
  } catch (const store::DbError &error) {
    failure = error.message();
  }
  QApplication::restoreOverrideCursor();
  // A failed read leaves the list as it was.
  if (!failure.isEmpty()) {
    m_form.状态栏->setText(QStringLiteral("错误：") + failure);
    return;
  }
  Show(listing);
}

void DocumentPanel::OfferDetailsMenu(const QPoint &globalPos) {
  ui::DocumentPage &p = m_form.documents;
  if (p.超级列表框9->CurrentRow() < 0 || !HasDocumentLines(p.标签4->text())) return;
  QMenu menu(p.超级列表框9);
  menu.setObjectName(QStringLiteral("单据查询"));
  QAction *details = menu.addAction(QStringLiteral("查询详单"));
  if (menu.exec(globalPos) == details) ShowDocumentLines();
}

void DocumentPanel::ShowDocumentLines() {
  ui::DocumentPage &p = m_form.documents;
  const int row = p.超级列表框9->CurrentRow();
  if (row < 0 || !HasDocumentLines(p.标签4->text())) return;
  const QString number = p.超级列表框9->Model()->Cell(row, 0);
  DocumentListing listing;
  try {
    listing = ListDocumentLines(m_shop.db, p.标签4->text(), number);
  } catch (const store::DbError &error) {
    m_form.状态栏->setText(QStringLiteral("错误：") + error.message());
    return;
  }
  Show(listing);
}

bool DocumentPanel::ExportList(const QString &path) {
  const QString result = ExportListView(m_form.documents.超级列表框9, path);
  m_form.状态栏->setText(result);
  return !result.startsWith(QStringLiteral("错误："));
}

void DocumentPanel::Show(const DocumentListing &listing) {
  ui::DocumentPage &p = m_form.documents;
  FillQueryList(p.超级列表框9, listing.columns,
                m_shop.ReadConfig(store::ColumnWidthSection, listing.widthKey), listing.rows);
  p.标签4->setText(listing.name);
}

}  // namespace reports
