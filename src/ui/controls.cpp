#include "ui/controls.h"

#include <QPalette>

namespace ui {

QLabel *MakeLabel(QWidget *parent, const QString &name, const QString &caption, int left,
                  int top, int width, int height) {
  QLabel *label = Make<QLabel>(parent, name, left, top, width, height);
  label->setTextFormat(Qt::PlainText);
  label->setText(caption);
  return label;
}

QGroupBox *MakeGroup(QWidget *parent, const QString &name, const QString &caption, int left,
                     int top, int width, int height) {
  QGroupBox *group = Make<QGroupBox>(parent, name, left, top, width, height);
  group->setTitle(caption);
  return group;
}

QWidget *MakeBox(QWidget *parent, const QString &name, int left, int top, int width, int height) {
  return Make<QWidget>(parent, name, left, top, width, height);
}

QLocale ShopLocale() { return QLocale(QLocale::Chinese, QLocale::China); }

QCalendarWidget *MakeCalendar(QWidget *parent, const QString &name, int left, int top, int width,
                              int height) {
  QCalendarWidget *calendar = Make<QCalendarWidget>(parent, name, left, top, width, height);
  calendar->setLocale(ShopLocale());
  // Every calendar stands in a narrow column: no week numbers, one-character day names
  // (the two-character ones would be cut to "…").
  calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
  calendar->setGridVisible(false);
  return calendar;
}

QDateEdit *MakeDateBox(QWidget *parent, const QString &name, int left, int top, int width,
                       int height) {
  QDateEdit *box = Make<QDateEdit>(parent, name, left, top, width, height);
  box->setLocale(ShopLocale());
  // The display format was taken from the system language when the box was made.
  box->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
  box->setCalendarPopup(true);
  // The drop-down is a window of its own and does not inherit the box's language.
  box->calendarWidget()->setLocale(ShopLocale());
  box->setDate(QDate::currentDate());
  return box;
}

void SetTextColour(QWidget *widget, const QColor &colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::Text, colour);
  widget->setPalette(palette);
}

QColor TextColour(const QWidget *widget) { return widget->palette().color(QPalette::WindowText); }

}  // namespace ui
