#pragma once

#include <QString>
#include <QStringList>

#include "store/database.h"

// The value lists of 参数表: each of its six columns is a list of its own (the parameter
// kind is the 0-based column), its empty cells free slots; a record ties nothing together.
namespace masterdata {

inline constexpr int ParameterKindCount = 6;
inline constexpr int CategoryKind = 0;
inline constexpr int UnitKind = 2;
inline constexpr int SpecificationKind = 3;
inline constexpr int MainParameterKind = 4;

// The non-empty cells of the column of kind, in table order; none for another kind.
QStringList ParameterValues(store::Database &db, int kind);

// Makes sure the column of kind holds text (compared byte for byte): a new value fills the
// topmost empty cell of that column, and only a full column grows the table by one record.
// Joins the caller's transaction when there is one; throws store::DbError.
void AddParameterValue(store::Database &db, int kind, const QString &text);

}  // namespace masterdata
