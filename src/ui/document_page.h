#pragma once

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "ui/list_view.h"

namespace ui {

// Content page 6: document query options left, the document list right.
struct DocumentPage {
  QWidget *page = nullptr;
  QWidget *queryPanel = nullptr;
  QCalendarWidget *calendar = nullptr;  // the reference date
  // Time span ("日" on at start).
  QRadioButton *yearRadio = nullptr;
  QRadioButton *monthRadio = nullptr;
  QRadioButton *dayRadio = nullptr;
  // Document kind ("销售单" on at start).
  QRadioButton *salesDocumentsRadio = nullptr;
  QRadioButton *purchaseDocumentsRadio = nullptr;
  QRadioButton *adjustmentDocumentsRadio = nullptr;
  QRadioButton *returnDocumentsRadio = nullptr;
  QRadioButton *stockTakeDocumentsRadio = nullptr;  // 盘点单
  QRadioButton *writeOffDocumentsRadio = nullptr;   // 报损单
  QRadioButton *supplierReturnDocumentsRadio = nullptr;  // 供货商退货单
  QRadioButton *purchaseOrderDocumentsRadio = nullptr;   // 采购单
  QButtonGroup *spanGroup = nullptr;
  QButtonGroup *kindGroup = nullptr;
  QPushButton *fetchButton = nullptr;   // 取出单据
  QPushButton *exportButton = nullptr;  // the list as a CSV file
  ListView *documentList = nullptr;
  QLabel *shownKindLabel = nullptr;  // hidden: the kind of document the list shows last
};

void BuildDocumentPage(QWidget *page, DocumentPage &p);

}  // namespace ui
