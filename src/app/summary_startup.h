#pragma once

#include <QString>

class QWidget;

namespace store {
class Database;
}

namespace app {

// Makes the summaries afresh when the shop's documents are not all in them (a shop last
// opened by a program that kept none, or summaries missing or from another version), with a
// progress window while it reads the documents. Returns the empty text, or the error to show.
QString RebuildSummariesIfNeeded(store::Database &db, QWidget *parent);

}  // namespace app
