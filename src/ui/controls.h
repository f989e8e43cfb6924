#pragma once

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QString>
#include <QWidget>

// Builders for the forms' controls: every control carries its form name as objectName and
// stands at its designer place (left, top, width, height in pixels inside its parent).
namespace ui {

template <class T>
T *Make(QWidget *parent, const QString &name, int left, int top, int width, int height) {
  auto *control = new T(parent);
  control->setObjectName(name);
  control->setGeometry(left, top, width, height);
  return control;
}

// A button or check box with its caption.
template <class T>
T *MakeButton(QWidget *parent, const QString &name, const QString &caption, int left, int top,
              int width, int height) {
  T *button = Make<T>(parent, name, left, top, width, height);
  button->setText(caption);
  return button;
}

// A plain-text label.
QLabel *MakeLabel(QWidget *parent, const QString &name, const QString &caption, int left,
                  int top, int width, int height);
QGroupBox *MakeGroup(QWidget *parent, const QString &name, const QString &caption, int left,
                     int top, int width, int height);
// A borderless container (picture box).
QWidget *MakeBox(QWidget *parent, const QString &name, int left, int top, int width, int height);

// Calendars and date boxes read in Chinese (month and day names, date order) whatever the
// system language is. A calendar fits a narrow column.
QLocale ShopLocale();
QCalendarWidget *MakeCalendar(QWidget *parent, const QString &name, int left, int top, int width,
                              int height);
// A date box with its calendar drop-down, opening on today.
QDateEdit *MakeDateBox(QWidget *parent, const QString &name, int left, int top, int width,
                       int height);

// Sets a widget's text colour through its palette, so it can be read back.
void SetTextColour(QWidget *widget, const QColor &colour);
QColor TextColour(const QWidget *widget);

}  // namespace ui
