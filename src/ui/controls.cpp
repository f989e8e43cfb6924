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

void SetTextColour(QWidget *widget, const QColor &colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::Text, colour);
  widget->setPalette(palette);
}

QColor TextColour(const QWidget *widget) { return widget->palette().color(QPalette::WindowText); }

}  // namespace ui
