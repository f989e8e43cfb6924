/*
 * Gives a till its id at start-up. Without a PostgreSQL server the id is fixed; otherwise
 * RegisterTill reads the id wanted by config.ini, works out the till's identity, and in one
 * transaction creates the registry if needed, scans it, and updates or inserts this till's row.
 * The shop object and config.ini are changed only after that transaction has succeeded.
 */
#include "store/till_registry.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSysInfo>
#include <algorithm>

#include "store/clock.h"
#include "store/schema.h"
#include "store/value_text.h"

namespace store {

namespace {

const TableDef &RegistryDef() {
  static const TableDef def{TillRegistryTable, false,
                            {{QStringLiteral("编号"), QStringLiteral("text(10)")},
                             {QStringLiteral("标识"), QStringLiteral("text(64)")},
                             {QStringLiteral("名称"), QStringLiteral("text(20)")},
                             {QStringLiteral("登记时间"), QStringLiteral("text(30)")}}};
  return def;
}

// The index comes only with the table it is made for: an index made on a table already in
// use would hold every till's writes up while it is built.
void EnsureRegistry(Database &db) {
  if (db.TableExists(TillRegistryTable)) return;
  // The table is looked for again after this call, because another till may have created it since
  // the first look.
  db.LockSchema();
  if (db.TableExists(TillRegistryTable)) return;
  db.Exec(CreateTableStatement(db.Kind(), RegistryDef(), 0));
  // Makes the database itself refuse a second row with the same id, should two tills pick the same
  // number at once.
  db.Exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (\"编号\")")
              .arg(Quoted(QStringLiteral("索引_") + TillRegistryTable + QStringLiteral("_编号")),
                   Quoted(TillRegistryTable)));
}

// Serves config.ini and registry rows alike: " 12 " gives 12, while "0", "-3" and "abc" give 0,
// which callers treat as no id.
int PositiveId(const QString &text) {
  bool ok = false;
  const int id = text.trimmed().toInt(&ok);
  return ok && id > 0 ? id : 0;
}

}  // namespace

int ReadTillId(const Shop &shop) { return PositiveId(shop.ReadConfig(OptionSection, TillIdKey)); }

QString TillIdentity(const QString &runDirectory) {
  const QFileInfo place(runDirectory);
  // The canonical path resolves symbolic links, so a directory reached in two ways has one
  // identity. It is empty for a path that does not exist, and the absolute path steps in.
  const QString path = place.canonicalFilePath().isEmpty() ? place.absoluteFilePath()
                                                           : place.canonicalFilePath();
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(QSysInfo::machineUniqueId());
  hash.addData(QByteArrayView("\n"));
  hash.addData(path.toUtf8());
  // The first 32 hex digits, 128 bits of the hash, fit the 64 characters of the column. Changing
  // the length or the input would make registered tills look like strangers.
  return QString::fromLatin1(hash.result().toHex().left(32));
}

QString RegisterTill(Shop &shop, const QString &tillName) {
  if (shop.db.Kind() != Database::Engine::Postgres) {
    shop.tillId = SingleTillId;
    return {};
  }
  const QString identity = TillIdentity(shop.runDirectory);
  const int wanted = ReadTillId(shop);
  int id = 0;
  QString refusal;
  const QString failure = RunInTransaction(shop.db, [&] {
    // Cleared inside the block so that nothing would be left over from an earlier run, should it
    // be repeated.
    id = 0;
    refusal.clear();
    EnsureRegistry(shop.db);
    int mine = 0;  // the lowest id this machine and directory registered before
    int highest = 0;
    QString holderOfWanted;
    bool wantedFound = false;
    bool wantedTaken = false;
    shop.db.Each(QStringLiteral("SELECT \"编号\", \"标识\", \"名称\" FROM %1 ORDER BY rowid")
                     .arg(Quoted(TillRegistryTable)),
                 {}, [&](const Row &row) {
                   const int registered = PositiveId(row[0]);
                   // Counts the rows of all tills, so a new id follows the largest one and gaps
                   // stay unused: after 1, 2 and 5 comes 6.
                   highest = std::max(highest, registered);
                   if (row[1] == identity && registered > 0 && (mine == 0 || registered < mine)) {
                     mine = registered;
                   }
                   if (wanted != 0 && registered == wanted) {
                     wantedFound = true;
                     wantedTaken = row[1] != identity;
                     holderOfWanted = row[2];
                   }
                   return true;
                 });
    if (wanted != 0 && wantedTaken) {
      // Leaves before any row of this till is written; the text is returned to the caller after
      // the transaction.
      refusal = TillIdTaken.arg(wanted).arg(holderOfWanted);
      return;
    }
    // A till whose config.ini lost its id takes back the one it had.
    id = wanted != 0 ? wanted : (mine != 0 ? mine : highest + 1);
    // A wanted id that nobody holds is inserted as it is: with rows 1 and 2, wanted 7 adds row 7.
    // With nothing wanted and no row of its own, the till inserts 3.
    const bool registered = wanted != 0 ? wantedFound : mine != 0;
    if (registered) {
      // Refreshes the name on each start, since a refusal shows it to name the holder.
      shop.db.Exec(QStringLiteral("UPDATE %1 SET \"名称\" = ?1 WHERE \"编号\" = ?2")
                       .arg(Quoted(TillRegistryTable)),
                   {tillName, IntegerText(id)});
    } else {
      shop.db.Exec(QStringLiteral("INSERT INTO %1 (\"编号\", \"标识\", \"名称\", \"登记时间\") "
                                  "VALUES (?1, ?2, ?3, ?4)")
                       .arg(Quoted(TillRegistryTable)),
                   {IntegerText(id), identity, tillName, DateTimeText(Now())});
    }
  });
  if (!failure.isEmpty()) throw DbError(failure);
  if (!refusal.isEmpty()) return refusal;
  shop.tillId = id;
  // Not written (a read-only config.ini): the next start finds this till's registration again.
  if (wanted != id) shop.WriteConfig(OptionSection, TillIdKey, IntegerText(id));
  return {};
}

}  // namespace store
