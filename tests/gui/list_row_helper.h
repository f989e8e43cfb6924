#pragma once

#include <QCoreApplication>
#include <QListWidget>
#include <QtTest>

#include "ui/list_view.h"

// Mouse clicks on the lines of lists, where a user makes them.

// A click on row of a list view (scrolled into view first).
inline void ClickRow(ui::ListView *list, int row, Qt::MouseButton button = Qt::LeftButton) {
  const QModelIndex index = list->Model()->index(row, 0);
  list->scrollTo(index);
  QTest::mouseClick(list->viewport(), button, {}, list->visualRect(index).center());
  QCoreApplication::processEvents();
}

// A click on the item of a list box with this text; false when there is none.
inline bool ClickItem(QListWidget *list, const QString &text) {
  const QList<QListWidgetItem *> items = list->findItems(text, Qt::MatchExactly);
  if (items.isEmpty()) return false;
  list->scrollToItem(items.first());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(items.first()).center());
  QCoreApplication::processEvents();
  return true;
}

// The texts of a list box's items, top to bottom.
inline QStringList ItemTexts(const QListWidget *list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts.append(list->item(i)->text());
  return texts;
}
