#pragma once

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QList>
#include <QRadioButton>
#include <QString>
#include <QWidget>

// Shared pieces of the two chart pages' option columns.
namespace ui {

// Where the options start below the calendar, inside the options column.
inline constexpr int ChartOptionsTop = 184;

// The month calendar at the top of a chart page's options column.
QCalendarWidget *MakeChartCalendar(QWidget *box, const QString &name);

// The span radios "年", "月", "日" in one row at top, "月" on.
QButtonGroup *MakeSpanRadios(QWidget *box, int top, QRadioButton *&year, const QString &yearName,
                             QRadioButton *&month, const QString &monthName, QRadioButton *&day,
                             const QString &dayName);

// Radio buttons that choose among themselves only (other radios of the same column are
// another choice).
QButtonGroup *MakeRadioGroup(QWidget *box, const QList<QRadioButton *> &buttons);

}  // namespace ui
