#pragma once

#include <QDate>
#include <QString>

#include "store/database.h"

// Writing and removing the records of 记事板.
namespace memo {

// Appends a memo for the date (at midnight). An empty text writes nothing and is no error;
// a text longer than the column holds is refused. Returns "" or the status-bar error.
QString CreateMemo(store::Database &db, const QString &kind, const QDate &date,
                   const QString &content);
// Deletes the first record (table order) with this date text and content; false when none.
bool DeleteMemo(store::Database &db, const QString &date, const QString &content);

}  // namespace memo
