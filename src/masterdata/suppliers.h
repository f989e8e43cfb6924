#pragma once

#include <QString>
#include <QStringList>

#include "store/database.h"

// The supplier table 供货商信息: seven texts per supplier, in table order, no key.
namespace masterdata {

inline constexpr int SupplierFieldCount = 7;

// The columns of 供货商信息 in their order (名称, 地址, ... 主业务).
const QStringList &SupplierColumns();

// Every supplier in table order, seven texts each.
store::Rows SupplierRecords(store::Database &db);

// The checks of the supplier form before anything is written, in their order; the empty
// text when the seven texts may be saved.
QString CheckSupplierTexts(const QStringList &texts);

// Appends a supplier unless a record has exactly this name (same bytes; a trailing blank
// makes another name). False: the name is taken, nothing written. Throws store::DbError.
bool AddSupplier(store::Database &db, const QStringList &texts);

// Rewrites the record at position (0-based, table order) when at least five of its seven
// fields stay as they are, so one modification changes at most two fields. False when the
// rule refuses or there is no record at that position (-1 included): nothing written.
// Throws store::DbError.
bool ModifySupplier(store::Database &db, int position, const QStringList &texts);

}  // namespace masterdata
