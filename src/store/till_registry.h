#pragma once

#include <QString>

#include "store/shop.h"

// Each till of a shared database has a whole-number id of its own, registered once in the
// database and kept in its config.ini: the tills' summary rows are kept apart by it, so two
// tills selling at once never write the same row. A shop file has one till, whose id is 1
// without any registration.
namespace store {

inline const QString TillIdKey = QStringLiteral("收银台编号");
inline const QString TillRegistryTable = QStringLiteral("收银台登记");
// The id under which a rebuild of the summaries keeps what it counted; no till takes it.
inline constexpr int RebuiltTillId = 0;
inline constexpr int SingleTillId = 1;

// The id set in config.ini; 0 when none is set or the text is no whole number from 1 on
// (empty, zero, negative, letters, beyond what an int holds): such a value counts as unset
// and is replaced by an id given at start-up.
int ReadTillId(const Shop &shop);

// What tells this till's machine and run directory from any other, without a secret: a hash
// of the machine's id and the canonical run directory.
QString TillIdentity(const QString &runDirectory);

// At start-up: on a server, registers this till's id (the one in config.ini, or the next
// free one, written back to config.ini) and sets shop.tillId. Empty text on success, else why
// the till may not start (its id is registered to another till). A shop file takes id 1.
// Throws DbError when the database cannot be read or written.
QString RegisterTill(Shop &shop, const QString &tillName);

inline const QString TillIdTaken = QStringLiteral(
    "收银台编号 %1 已由另一台收银机“%2”使用。请在本机 config.ini 的 [选项] 中把“收银台编号”改为"
    "未用的编号，或删去这一行由程序自动分配，然后重新启动。");

}  // namespace store
