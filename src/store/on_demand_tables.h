#pragma once

#include <QString>

namespace store {

// The suffixes of the year tables made on demand, outside the schema's twelve (member
// records, payments): still the program's own tables.
bool IsOnDemandYearSuffix(const QString &suffix);

}  // namespace store
