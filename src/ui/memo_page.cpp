/*
 * Lays out the memo page: a narrow column for writing a new memo and, beside it, a canvas with its
 * own scroll bar. Both sides are only created here; no date, kind or text is preset, and the
 * scroll bar gets no range and no link to the canvas.
 */
#include "ui/memo_page.h"

#include "ui/controls.h"

namespace ui {

void BuildMemoPage(QWidget *page, MemoPage &p) {
  p.page = page;
  p.newMemoPanel = MakeBox(page, QStringLiteral("图片框13"), 8, 32, 184, 496);
  p.calendar = MakeCalendar(p.newMemoPanel, QStringLiteral("月历5"), 0, 0, 184, 162);
  // The three kinds exclude one another because radio buttons under the same parent do so by
  // default; moving one to another parent would break that.
  p.generalMemoRadio = MakeButton<QRadioButton>(p.newMemoPanel, QStringLiteral("单选框19"),
                                                QStringLiteral("普通事务"), 4, 166, 90, 24);
  p.outOfStockMemoRadio = MakeButton<QRadioButton>(p.newMemoPanel, QStringLiteral("单选框20"),
                                                   QStringLiteral("缺货备忘"), 94, 166, 90, 24);
  p.agreementMemoRadio = MakeButton<QRadioButton>(p.newMemoPanel, QStringLiteral("单选框21"),
                                                  QStringLiteral("协议协定"), 4, 194, 90, 24);
  // Inside its column, not one pixel past each side as on the form, so its frame stays whole.
  p.memoTextBox =
      Make<QPlainTextEdit>(p.newMemoPanel, QStringLiteral("编辑框9"), 0, 224, 184, 199);
  p.createMemoButton = MakeButton<QPushButton>(p.newMemoPanel, QStringLiteral("按钮22"),
                                               QStringLiteral("创  建"), 42, 430, 100, 30);
  // Starts at 191 while the column ends at 192, so their edges share one pixel.
  p.memoBoard = Make<Canvas>(page, QStringLiteral("画板1"), 191, 32, 674, 496);
  p.boardScrollBar = Make<QScrollBar>(page, QStringLiteral("纵向滚动条1"), 863, 32, 18, 496);
  p.boardScrollBar->setOrientation(Qt::Vertical);
}

}  // namespace ui
