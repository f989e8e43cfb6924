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
  QWidget *图片框66 = nullptr;
  QCalendarWidget *月历2 = nullptr;  // the reference date
  // Time span: 年, 月, 日 ("日" on at start).
  QRadioButton *单选框22 = nullptr;
  QRadioButton *单选框23 = nullptr;
  QRadioButton *单选框24 = nullptr;
  // Document kind: 销售单, 进货单, 调价单 ("销售单" on at start).
  QRadioButton *单选框17 = nullptr;
  QRadioButton *单选框18 = nullptr;
  QRadioButton *单选框12 = nullptr;
  QButtonGroup *spanGroup = nullptr;
  QButtonGroup *kindGroup = nullptr;
  QPushButton *按钮24 = nullptr;        // 取出单据
  QPushButton *单据导出按钮 = nullptr;  // 导出… (the list as a CSV file)
  ListView *超级列表框9 = nullptr;
  QLabel *标签4 = nullptr;  // hidden: the kind of document the list shows last
};

void BuildDocumentPage(QWidget *page, DocumentPage &p);

// A month calendar as the query pages use it: compact, without week numbers.
QCalendarWidget *MakeMonthCalendar(QWidget *parent, const QString &name, int left, int top,
                                   int width, int height);

}  // namespace ui
