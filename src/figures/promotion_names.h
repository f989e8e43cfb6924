#pragma once

#include <QDateTime>
#include <QString>

#include "store/database.h"

// A promotion keeps its records under one name even when it is renamed while tills sell: a
// sale priced just before the rename carries the old name into its transaction. Each rename
// is kept in 活动改名 (原名称, 新名称, 时间), and every record a sale writes, and every figure
// read back, follows those renames to the promotion's name as it stands now.
namespace figures {

// The name the promotion once called name goes by now: name itself while a promotion holds
// it, else where its renames lead (the last rename from each name counts). A name that no
// promotion holds and none was renamed from comes back as it is. Throws DbError.
QString CurrentPromotionName(store::Database &db, const QString &name);

// Keeps a rename, inside the caller's transaction (which holds the schema lock: the table is
// made on the first rename).
void RecordPromotionRename(store::Database &db, const QString &oldName, const QString &newName,
                           const QDateTime &moment);

}  // namespace figures
