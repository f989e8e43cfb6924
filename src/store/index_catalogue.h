#pragma once

#include <QString>

#include "store/database.h"

namespace store {

// Whether the database holds an index of that name, read from the engine's catalogue: asking
// for an index "IF NOT EXISTS" would take a lock on its table on a server even when it is there.
bool IndexExists(Database &db, const QString &index);

}  // namespace store
