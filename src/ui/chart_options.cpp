/*
 * Builds the option widgets shared by the chart pages. MakeSpanRadios hands its radios back
 * through the reference parameters and groups them with MakeRadioGroup.
 */
#include "ui/chart_options.h"

#include "ui/controls.h"

namespace ui {

QCalendarWidget *MakeChartCalendar(QWidget *box, const QString &name) {
  return MakeCalendar(box, name, 0, 0, 184, 178);
}

QButtonGroup *MakeSpanRadios(QWidget *box, int top, QRadioButton *&year, const QString &yearName,
                             QRadioButton *&month, const QString &monthName, QRadioButton *&day,
                             const QString &dayName) {
  year = MakeButton<QRadioButton>(box, yearName, QStringLiteral("年"), 8, top, 52, 22);
  month = MakeButton<QRadioButton>(box, monthName, QStringLiteral("月"), 64, top, 52, 22);
  day = MakeButton<QRadioButton>(box, dayName, QStringLiteral("日"), 120, top, 52, 22);
  month->setChecked(true);
  return MakeRadioGroup(box, {year, month, day});
}

QButtonGroup *MakeRadioGroup(QWidget *box, const QList<QRadioButton *> &buttons) {
  // The box owns the group and deletes it; the group does not own its buttons.
  auto *group = new QButtonGroup(box);
  group->setExclusive(true);
  for (QRadioButton *button : buttons) group->addButton(button);
  return group;
}

}  // namespace ui
