#pragma once

#include "store/database.h"

namespace bench {

// Makes the summaries of a generated shop when they do not cover its documents (the generator
// writes the documents straight into their tables), before any clock runs.
void EnsureSummaries(store::Database &db);
void EnsureSummaries(const QString &runDirectory);

}  // namespace bench
