/*
 * Lays out a page for looking up documents: a panel of choices on the left (calendar, time span,
 * document kind, fetch and export buttons) and the result list on the right. The code only
 * creates, places and presets the widgets and hands their pointers back through the struct; it
 * connects no signals and loads no data. Two button groups keep the span and the kind as separate
 * choices, starting at 日 and 销售单.
 */
#include "ui/document_page.h"

#include "ui/controls.h"

namespace ui {

// The widgets belong to page through Qt's parent chain, so p holds plain pointers that end with
// the page. A second call on the same page would add a second set of widgets over the first and
// leave p pointing at the new ones.
void BuildDocumentPage(QWidget *page, DocumentPage &p) {
  p.page = page;
  // Positions inside the panel count from its own corner. Its right edge, 8 + 224 = 232, is where
  // the list begins, so a change of width has to move the list too.
  p.queryPanel = MakeBox(page, QStringLiteral("图片框66"), 8, 32, 224, 496);
  p.documentList = Make<ListView>(page, QStringLiteral("超级列表框9"), 232, 32, 585, 495);
  QWidget *box = p.queryPanel;

  p.calendar = MakeCalendar(box, QStringLiteral("月历2"), 4, 0, 216, 190);

  MakeLabel(box, QStringLiteral("时间跨度标签"), QStringLiteral("时间跨度："), 8, 200, 200, 20);
  p.yearRadio = MakeButton<QRadioButton>(box, QStringLiteral("单选框22"), QStringLiteral("年"), 8,
                                         222, 60, 22);
  p.monthRadio = MakeButton<QRadioButton>(box, QStringLiteral("单选框23"), QStringLiteral("月"), 76,
                                          222, 60, 22);
  p.dayRadio = MakeButton<QRadioButton>(box, QStringLiteral("单选框24"), QStringLiteral("日"), 144,
                                        222, 60, 22);
  // Radio buttons under one parent exclude each other by default. Without a group for each choice,
  // picking a kind would clear the span.
  p.spanGroup = new QButtonGroup(box);
  // A radio button reacts on its circle and caption only: size each to them.
  for (QRadioButton *button : {p.yearRadio, p.monthRadio, p.dayRadio}) {
    button->adjustSize();
    // No id is given, so Qt numbers the buttons itself from -2 downwards (年 -2, 月 -3, 日 -4); the
    // pointers in p are the clearer way to tell them apart.
    p.spanGroup->addButton(button);
  }
  p.dayRadio->setChecked(true);

  MakeLabel(box, QStringLiteral("单据类型标签"), QStringLiteral("单据类型："), 8, 256, 200, 20);
  p.salesDocumentsRadio = MakeButton<QRadioButton>(box, QStringLiteral("单选框17"),
                                                   QStringLiteral("销售单"), 8, 278, 200, 22);
  p.purchaseDocumentsRadio = MakeButton<QRadioButton>(box, QStringLiteral("单选框18"),
                                                      QStringLiteral("进货单"), 8, 302, 200, 22);
  p.adjustmentDocumentsRadio = MakeButton<QRadioButton>(box, QStringLiteral("单选框12"),
                                                        QStringLiteral("调价单"), 8, 326, 200, 22);
  p.returnDocumentsRadio = MakeButton<QRadioButton>(box, QStringLiteral("退货单选框"),
                                                    QStringLiteral("退货单"), 8, 350, 200, 22);
  // The stock's own documents in a second column beside the first four.
  p.stockTakeDocumentsRadio = MakeButton<QRadioButton>(box, QStringLiteral("盘点单选框"),
                                                       QStringLiteral("盘点单"), 112, 278, 100, 22);
  p.writeOffDocumentsRadio = MakeButton<QRadioButton>(box, QStringLiteral("报损单选框"),
                                                      QStringLiteral("报损单"), 112, 302, 100, 22);
  p.supplierReturnDocumentsRadio = MakeButton<QRadioButton>(
      box, QStringLiteral("供货商退货单选框"), QStringLiteral("供货商退货单"), 112, 326, 110, 22);
  p.purchaseOrderDocumentsRadio = MakeButton<QRadioButton>(box, QStringLiteral("采购单选框"),
                                                           QStringLiteral("采购单"), 112, 350, 100, 22);
  p.kindGroup = new QButtonGroup(box);
  for (QRadioButton *button : {p.salesDocumentsRadio, p.purchaseDocumentsRadio,
                               p.adjustmentDocumentsRadio, p.returnDocumentsRadio,
                               p.stockTakeDocumentsRadio, p.writeOffDocumentsRadio,
                               p.supplierReturnDocumentsRadio, p.purchaseOrderDocumentsRadio}) {
    // This also parts the two columns: at the width given above, the first would run from 8 to
    // 208, under the second, which starts at 112.
    button->adjustSize();
    p.kindGroup->addButton(button);
  }
  p.salesDocumentsRadio->setChecked(true);

  p.fetchButton = MakeButton<QPushButton>(box, QStringLiteral("按钮24"), QStringLiteral("取出单据"),
                                          8, 386, 208, 32);
  p.exportButton = MakeButton<QPushButton>(box, QStringLiteral("单据导出按钮"),
                                           QStringLiteral("导出…"), 8, 426, 208, 32);

  p.shownKindLabel = MakeLabel(box, QStringLiteral("标签4"), QString(), 8, 470, 100, 20);
  // Hidden explicitly, so showing the page does not bring the label up with the other children.
  p.shownKindLabel->setVisible(false);
}

}  // namespace ui
