#pragma once

#include <QComboBox>
#include <QDate>
#include <QHash>
#include <QPointer>
#include <QString>

#include "ui/main_form.h"

class QAbstractButton;
class QCalendarWidget;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace app {

// The pages as they stood before anyone worked at this till. "交班" puts them back, so the
// next operator finds nothing of the last one's lists, figures, charts or half-typed forms.
// Left alone: the sale page (the sale on the grid waits for the next operator), the login
// page, and the memo page (the shop's shared notes, saved from its text when the program
// ends; emptying it would lose them).
class EmptyPages {
 public:
  // Takes the look of the pages now; called once start-up has built and filled them.
  void Remember(const ui::MainForm &form);
  // The same for one page, built and filled later than the others.
  void RememberPage(const ui::MainForm &form, int page);
  void Restore(ui::MainForm &form) const;

 private:
  QHash<QLabel *, QString> m_labels;
  QHash<QLineEdit *, QString> m_lineEdits;
  QHash<QPlainTextEdit *, QString> m_textEdits;
  QHash<QAbstractButton *, bool> m_checks;
  QHash<QComboBox *, QString> m_comboTexts;
  QHash<QComboBox *, int> m_comboIndexes;
  QHash<QCalendarWidget *, QDate> m_calendars;
};

}  // namespace app
