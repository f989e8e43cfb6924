#pragma once

#include <QString>
#include <functional>

#include "store/database.h"

// The summaries made afresh from the documents: for a shop last opened by a program that
// kept none, or whose summaries are missing or do not cover every document.
namespace summaries {

// Cheap enough for every start-up: per year, the summaries' version and the last rowid of
// the sale and purchase tables they cover against the tables' own.
bool SummariesNeedRebuild(store::Database &db);

// Whether the summaries of year hold every document of year's tables, as far as that cheap
// comparison tells, and there are documents. The readers walk the lines instead when they do
// not (a document stored by a till of an older version since this program started).
bool SummariesCoverYear(store::Database &db, int year);

// Whether the profit of a month or a day may be priced over just the lines whose number
// begins with it: no line of year has a number of another form (a hand-made record).
bool NumbersAllPlain(store::Database &db, int year);

// How many summary rows a rebuild gathers in memory before it writes them: at the first
// document of a new month once rowsAtMonthEnd are held, at any document once rowsAtMost are.
struct RebuildBatch {
  qsizetype rowsAtMonthEnd = 100000;
  qsizetype rowsAtMost = 1000000;
};

// progress(done, total) is called now and then with rows read so far, and after each year's
// transaction has ended. A year at a time, each
// in a transaction of its own: a year's summaries are replaced whole or left as they were,
// while tills go on selling into rows of their own. What the documents add up to is kept
// under store::RebuiltTillId. Returns the empty text on success, else why it failed.
using RebuildProgress = std::function<void(qint64 done, qint64 total)>;
QString RebuildSummaries(store::Database &db, const RebuildProgress &progress,
                         const RebuildBatch &batch = {});

}  // namespace summaries
