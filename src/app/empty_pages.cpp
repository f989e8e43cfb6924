/*
 * Notes what the controls on the pages show and later puts it back, so the till can be handed over
 * looking as it did after start-up. Remember walks the pages and stores each control's value under
 * its pointer, RememberPage does so for a single page, and Restore walks the same way and writes
 * the values back. Lists and charts aren't remembered, only emptied. Any other control that wasn't
 * remembered keeps what it shows, so a page built later needs its own RememberPage before Restore
 * can reset it.
 */
#include "app/empty_pages.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QtCharts/QLegend>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabWidget>

#include "charts/chart_view_widget.h"
#include "ui/list_view.h"

namespace app {

namespace {

bool PageKept(int page) {
  return page == ui::SalesPageIndex || page == ui::LoginPageIndex || page == ui::MemoPageIndex;
}

// Controls a compound control builds for itself (a combo box's editor, a calendar's month
// spin box) follow their owner and are not put back on their own.
bool InsideCompound(const QWidget *widget) {
  // Starts at the parent, so a combo box is itself visited while its inner editor isn't.
  for (const QWidget *up = widget->parentWidget(); up != nullptr; up = up->parentWidget()) {
    if (qobject_cast<const QComboBox *>(up) || qobject_cast<const QAbstractSpinBox *>(up) ||
        qobject_cast<const QCalendarWidget *>(up)) {
      return true;
    }
  }
  return false;
}

// findChildren goes down through all levels, so visit also gets controls nested in frames and
// group boxes. A kept page yields none, for remembering and restoring alike.
template <typename Visit>
void EachControlOfPage(const ui::MainForm &form, int page, Visit visit) {
  if (PageKept(page)) return;
  for (QWidget *control : form.contentPages->widget(page)->findChildren<QWidget *>()) {
    if (!InsideCompound(control)) visit(control);
  }
}

template <typename Visit>
void EachPageControl(const ui::MainForm &form, Visit visit) {
  for (int page = 0; page < form.contentPages->count(); ++page) {
    EachControlOfPage(form, page, visit);
  }
}

}  // namespace

void EmptyPages::Remember(const ui::MainForm &form) {
  for (int page = 0; page < form.contentPages->count(); ++page) RememberPage(form, page);
}

// A second call for the same page overwrites the earlier values, as insert replaces them.
void EmptyPages::RememberPage(const ui::MainForm &form, int page) {
  EachControlOfPage(form, page, [this](QWidget *control) {
    if (auto *label = qobject_cast<QLabel *>(control)) {
      m_labels.insert(label, label->text());
    } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
      m_lineEdits.insert(edit, edit->text());
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(control)) {
      m_textEdits.insert(text, text->toPlainText());
    } else if (auto *button = qobject_cast<QAbstractButton *>(control); button && button->isCheckable()) {
      m_checks.insert(button, button->isChecked());
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
      // Both are needed: an editable box may show text that matches none of its entries.
      m_comboIndexes.insert(combo, combo->currentIndex());
      m_comboTexts.insert(combo, combo->currentText());
    } else if (auto *calendar = qobject_cast<QCalendarWidget *>(control)) {
      m_calendars.insert(calendar, calendar->selectedDate());
    }
  });
}

void EmptyPages::Restore(ui::MainForm &form) const {
  EachPageControl(form, [this](QWidget *control) {
    // Only the look goes back: each page's entry from the ribbon fills it afresh, and no
    // handler may act on a value put back here.
    const QSignalBlocker quiet(control);
    if (auto *list = qobject_cast<ui::ListView *>(control)) {
      list->Clear();
    } else if (auto *items = qobject_cast<QListWidget *>(control)) {
      items->clear();
    } else if (auto *chartView = qobject_cast<QChartView *>(control)) {
      // The legend's side is read from the old chart and handed on to the fresh one.
      charts::FreshChart(chartView, chartView->chart()->legend()->alignment());
    } else if (auto *label = qobject_cast<QLabel *>(control); label && m_labels.contains(label)) {
      label->setText(m_labels.value(label));
    } else if (auto *edit = qobject_cast<QLineEdit *>(control); edit && m_lineEdits.contains(edit)) {
      edit->setText(m_lineEdits.value(edit));
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(control); text && m_textEdits.contains(text)) {
      text->setPlainText(m_textEdits.value(text));
    } else if (auto *button = qobject_cast<QAbstractButton *>(control); button && m_checks.contains(button)) {
      button->setChecked(m_checks.value(button));
    } else if (auto *combo = qobject_cast<QComboBox *>(control); combo && m_comboIndexes.contains(combo)) {
      // The list may have become shorter since: index 5 with 3 entries now becomes 2, and an empty
      // list gives -1, which means no selection.
      combo->setCurrentIndex(qMin(m_comboIndexes.value(combo), combo->count() - 1));
      // Comes after the index, since choosing an entry overwrites the text in the editor.
      if (combo->isEditable()) combo->setEditText(m_comboTexts.value(combo));
    } else if (auto *calendar = qobject_cast<QCalendarWidget *>(control);
               calendar && m_calendars.contains(calendar)) {
      calendar->setSelectedDate(m_calendars.value(calendar));
    }
  });
}

}  // namespace app
