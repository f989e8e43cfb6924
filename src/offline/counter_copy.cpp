#include "offline/counter_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <cerrno>
#include <cstring>

#include "offline/sale_queue.h"
#include "operators/operator_table.h"
#include "store/barcode_library.h"
#include "store/barcode_library_import.h"
#include "store/schema.h"
#include "store/server_ping.h"
#include "store/shop_identity.h"
#include "store/sqlite_database.h"
#include "store/summary_table_names.h"

namespace offline {

namespace {

// Records read from the server per statement: a barcode library of a million records never
// sits in memory whole.
constexpr int RecordsPerRead = 20000;
// The schema the view attaches the queue file under.
const QString QueueSchema = QStringLiteral("queue");
// The old copy, attached to the new one while it is made, for what can be carried over.
const QString OldCopySchema = QStringLiteral("旧副本");

// What a till offline must not know of a member card: the PIN's hash (it would let the PIN
// be guessed at leisure) and the stored value (paying from it is refused offline, and a
// balance kept here would be stale).
const QString MembersTable = QStringLiteral("会员表");
const QStringList BlankedMemberColumns = {QStringLiteral("密码"), QStringLiteral("现金余额")};

// The barcode library in the program's layout: its record number gives the table order.
const QStringList LibraryColumns = {QStringLiteral("序号"), QStringLiteral("条码"),
                                    QStringLiteral("名称"), QStringLiteral("单位"),
                                    QStringLiteral("规格"), QStringLiteral("厂家")};

// Year tables (documents of a year, summaries of a year) are named by four digits first.
bool IsYearTable(const QString &table) {
  if (table.size() <= 4) return false;
  for (int i = 0; i < 4; ++i) {
    if (!table[i].isDigit()) return false;
  }
  return true;
}

// Tables that record what happened rather than what the counter sells from; they grow with
// every sale, and nothing at the counter reads them.
const QStringList RecordsOfEvents = {store::ActionRecordsTable, store::PromotionSalesTable,
                                     store::LabelPrintsTable,   store::OpenCountTable,
                                     store::OpenCountLinesTable, store::OpenShiftsTable,
                                     store::OfflineUploadsTable};

// Which tables of the server go into the counter's copy: all but the documents (year
// tables), the summaries (they only repeat the documents), the records of events, and the
// held sales (the queue file keeps the till's own).
bool Travels(const QString &table) {
  return !IsYearTable(table) && !store::IsSummaryTableName(table) &&
         table != store::HeldSalesTable && !RecordsOfEvents.contains(table);
}

QStringList QuotedAll(const QStringList &names) {
  QStringList quoted;
  for (const QString &name : names) quoted.append(store::Quoted(name));
  return quoted;
}

QString Marks(int from, int count) {
  QStringList marks;
  for (int i = 0; i < count; ++i) marks.append(QStringLiteral("?%1").arg(from + i));
  return marks.join(QLatin1Char(','));
}

// The program's own layout of a table of the shop, when columns are its columns.
const store::TableDef *ProgramLayout(const QString &table, const QStringList &columns) {
  const auto matches = [&](const store::TableDef &def) {
    if (def.perYear || def.name != table || def.columns.size() != columns.size()) return false;
    for (int c = 0; c < columns.size(); ++c) {
      if (def.columns[c].name != columns[c]) return false;
    }
    return true;
  };
  for (const store::TableDef &def : store::ShopTables()) {
    if (matches(def)) return &def;
  }
  for (const store::TableDef &def : store::AddedTables()) {
    if (matches(def)) return &def;
  }
  return nullptr;
}

void MakeTable(store::Database &copy, const QString &table, const QStringList &columns) {
  if (const store::TableDef *def = ProgramLayout(table, columns)) {
    copy.Exec(store::CreateTableStatement(store::Database::Engine::Sqlite, *def, 0));
    return;
  }
  store::TableDef layout{table, false, {}};
  for (const QString &column : columns) layout.columns.append({column, QStringLiteral("text")});
  copy.Exec(store::CreateTableStatement(store::Database::Engine::Sqlite, layout, 0));
}

// The records of table, in table order, read from the server a page at a time and written
// into the copy under the same order numbers (key: rowid, or the library's 序号).
void CopyRecords(store::Database &server, store::Database &copy, const QString &table,
                 const QStringList &columns, const QString &key,
                 const std::function<void(const CopyProgress &)> &progress) {
  const qint64 total = server.RecordCount(table);
  if (progress) progress({table, 0, total});
  QList<int> blanked;
  if (table == MembersTable) {
    for (const QString &column : BlankedMemberColumns) {
      if (columns.contains(column)) blanked.append(int(columns.indexOf(column)));
    }
  }
  const QString quotedKey = store::Quoted(key);
  const QString read =
      QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 > ?1 ORDER BY %1 LIMIT %4")
          .arg(quotedKey, QuotedAll(columns).join(QLatin1Char(',')), store::Quoted(table))
          .arg(RecordsPerRead);
  const QString write =
      QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4)")
          .arg(store::Quoted(table), quotedKey, QuotedAll(columns).join(QLatin1Char(',')),
               Marks(1, int(columns.size()) + 1));
  qint64 done = 0;
  qint64 last = 0;
  QVariantList values;
  for (;;) {
    int readNow = 0;
    server.EachCells(read, {last}, [&](const store::Cells &cells) {
      ++readNow;
      last = QString::fromUtf8(cells.Utf8(0)).toLongLong();
      values.clear();
      values.append(last);
      for (int c = 0; c < columns.size(); ++c) {
        const QByteArrayView cell = cells.Utf8(c + 1);
        if (blanked.contains(c)) {
          values.append(QString(QLatin1String("")));
        } else if (cell.data() == nullptr) {
          values.append(QVariant());
        } else {
          values.append(QString::fromUtf8(cell));
        }
      }
      copy.Exec(write, values);
      return true;
    });
    done += readNow;
    if (readNow < RecordsPerRead) break;
    if (progress) progress({table, done, total});
  }
  if (progress) progress({table, done, total});
}

// Count and last record number of the library: a library changes by imports, which add
// records at its end, and by records taken out.
QString LibraryMark(store::Database &db, const QString &schema) {
  const QString table = (schema.isEmpty() ? QString() : store::Quoted(schema) + QLatin1Char('.')) +
                        store::Quoted(store::BarcodeLibraryTable);
  const store::Row row =
      db.Query(QStringLiteral("SELECT count(*), max(\"序号\") FROM ") + table).value(0);
  return row.value(0) + QLatin1Char('/') + row.value(1);
}

QString ShopOf(store::Database &db, const QString &schema) {
  const QString table = (schema.isEmpty() ? QString() : store::Quoted(schema) + QLatin1Char('.')) +
                        store::Quoted(store::ShopSettingsTable);
  return db.Scalar(
      QStringLiteral("SELECT \"值\" FROM %1 WHERE \"项目\" = ?1 ORDER BY rowid LIMIT 1").arg(table),
      {store::ShopIdentityItem});
}

// The library taken from the old copy when it holds the very records the server holds now
// (the same shop, the same count and last number): a million records need not cross the
// network after every refresh. False, the copy's library left empty, when it cannot be.
bool CarryLibrary(store::Database &server, store::Database &copy, bool oldAttached,
                  const std::function<void(const CopyProgress &)> &progress) {
  if (!oldAttached) return false;
  try {
    const store::Rows described =
        copy.Query(QStringLiteral("SELECT name FROM pragma_table_info(?1, ?2) ORDER BY cid"),
                   {store::BarcodeLibraryTable, OldCopySchema});
    QStringList names;
    for (const store::Row &row : described) names.append(row.value(0));
    if (names != LibraryColumns) return false;
    if (ShopOf(copy, OldCopySchema) != ShopOf(server, QString())) return false;
    const QString mark = LibraryMark(server, QString());
    if (LibraryMark(copy, OldCopySchema) != mark) return false;
    const qint64 total = mark.section(QLatin1Char('/'), 0, 0).toLongLong();
    if (progress) progress({store::BarcodeLibraryTable, 0, total});
    const QString columns = QuotedAll(LibraryColumns).join(QLatin1Char(','));
    copy.Exec(
        QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3.%1 ORDER BY \"序号\"")
            .arg(store::Quoted(store::BarcodeLibraryTable), columns, store::Quoted(OldCopySchema)));
    if (progress) progress({store::BarcodeLibraryTable, total, total});
    return true;
  } catch (const store::DbError &) {
    // A damaged old copy: the library comes from the server like the rest. The failed
    // statement took back what it had written.
    return false;
  }
}

void RemoveWithJournals(const QString &path) {
  for (const QString &suffix :
       {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
    QFile::remove(path + suffix);
  }
}

QString SystemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// An empty file only its owner may read: the copy holds the operators' password hashes.
QString MakePrivateFile(const QString &path) {
  const QByteArray name = QFile::encodeName(path);
  const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return SystemError(errno);
  const int changed = ::fchmod(fd, 0600);
  const int error = errno;
  ::close(fd);
  return changed == 0 ? QString() : SystemError(error);
}

// After a rename the directory itself must reach the disk, or a power cut may bring back
// the old name.
void SyncDirectory(const QString &path) {
  const QByteArray name = QFile::encodeName(QFileInfo(path).absolutePath());
  const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

QString NotRefreshed(const QString &reason) {
  return QStringLiteral("离线副本未更新（仍用上次的副本）：") + reason;
}

// Writes the whole copy into the empty file at part. Throws DbError.
void FillCopy(store::Database &server, store::SqliteDatabase &copy, const QString &oldPath,
              const std::function<void(const CopyProgress &)> &progress) {
  copy.ExecScript(QStringLiteral("PRAGMA synchronous=FULL"));
  bool oldAttached = false;
  if (QFileInfo::exists(oldPath)) {
    try {
      copy.Exec(QStringLiteral("ATTACH DATABASE ?1 AS ") + store::Quoted(OldCopySchema), {oldPath});
      oldAttached = true;
    } catch (const store::DbError &) {
      // Not readable: nothing is carried over from it.
    }
  }
  server.BeginRead();
  copy.Begin();
  for (const QString &table : server.Tables()) {
    if (!Travels(table)) continue;
    const QStringList columns = server.Columns(table);
    if (table == store::BarcodeLibraryTable && columns == LibraryColumns) {
      store::EnsureBarcodeLibraryTable(copy);
      if (!CarryLibrary(server, copy, oldAttached, progress)) {
        CopyRecords(server, copy, table, columns.mid(1), columns.first(), progress);
      }
      continue;
    }
    MakeTable(copy, table, columns);
    CopyRecords(server, copy, table, columns, QStringLiteral("rowid"), progress);
  }
  // The program's lookup indexes, made once the records are in; the tables it makes beside
  // them that stay on the server go again.
  store::CreateTables(copy, QDate::currentDate().year());
  for (const QString &table : copy.Tables()) {
    if (!Travels(table)) copy.Exec(QStringLiteral("DROP TABLE ") + store::Quoted(table));
  }
  copy.Commit();
  server.Commit();
  if (oldAttached) copy.Exec(QStringLiteral("DETACH DATABASE ") + store::Quoted(OldCopySchema));
}

}  // namespace

QString RefreshCounterCopy(const QString &serverUri, const store::ServerLimits &limits,
                           const QString &copyPath,
                           const std::function<void(const CopyProgress &)> &progress) {
  // Two refreshes at once would build in the same file.
  static QMutex oneAtATime;
  const QMutexLocker locked(&oneAtATime);
  QString error;
  std::unique_ptr<store::Database> server = store::Database::Connect(serverUri, &error, limits);
  if (!server) return NotRefreshed(error);
  // No statement here is long (the records come a page at a time), so the counter's limits
  // stay on: a link that goes silent half-way ends the refresh within them.
  const QString part = copyPath + QStringLiteral(".新");
  RemoveWithJournals(part);
  const QString madeFile = MakePrivateFile(part);
  if (!madeFile.isEmpty()) {
    return NotRefreshed(
        QStringLiteral("无法建立文件 %1：%2").arg(QDir::toNativeSeparators(part), madeFile));
  }
  QString failure;
  {
    std::unique_ptr<store::SqliteDatabase> copy =
        store::SqliteDatabase::OpenAsItStands(part, &error);
    if (!copy) {
      failure = QStringLiteral("无法写入文件 %1：%2").arg(QDir::toNativeSeparators(part), error);
    } else {
      try {
        FillCopy(*server, *copy, copyPath, progress);
      } catch (const store::DbError &e) {
        failure = e.message();
        try {
          copy->Rollback();
        } catch (const store::DbError &) {
        }
        try {
          server->Rollback();
        } catch (const store::DbError &) {
        }
      }
    }
  }
  if (failure.isEmpty() &&
      ::rename(QFile::encodeName(part).constData(), QFile::encodeName(copyPath).constData()) != 0) {
    failure = QStringLiteral("无法替换文件 %1：%2")
                  .arg(QDir::toNativeSeparators(copyPath), SystemError(errno));
  }
  if (!failure.isEmpty()) {
    RemoveWithJournals(part);
    return NotRefreshed(failure);
  }
  SyncDirectory(copyPath);
  return {};
}

std::unique_ptr<store::Database> OpenCounterView(const QString &copyPath, const QString &queuePath,
                                                 QString *error) {
  const auto refuse = [error](const QString &reason) -> std::unique_ptr<store::Database> {
    if (error) *error = reason;
    return nullptr;
  };
  if (!QFileInfo::exists(copyPath)) {
    return refuse(QStringLiteral("本机还没有离线副本 %1（连上数据库服务器后自动生成）")
                      .arg(QDir::toNativeSeparators(copyPath)));
  }
  QString why;
  std::unique_ptr<store::SqliteDatabase> view =
      store::SqliteDatabase::OpenAsItStands(copyPath, &why);
  if (!view) {
    return refuse(
        QStringLiteral("离线副本 %1 无法读取：%2").arg(QDir::toNativeSeparators(copyPath), why));
  }
  if (!QFileInfo::exists(queuePath)) {
    return refuse(QStringLiteral("离线队列 %1 不存在").arg(QDir::toNativeSeparators(queuePath)));
  }
  try {
    if (!view->TableExists(QStringLiteral("库存表"))) {
      return refuse(QStringLiteral("文件 %1 不是离线副本（没有库存表）")
                        .arg(QDir::toNativeSeparators(copyPath)));
    }
    view->Exec(QStringLiteral("ATTACH DATABASE ?1 AS ") + store::Quoted(QueueSchema), {queuePath});
    const QString held = view->Scalar(
        QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = 'table' AND name = ?1")
            .arg(store::Quoted(QueueSchema)),
        {store::HeldSalesTable});
    if (held.isEmpty()) {
      return refuse(
          QStringLiteral("离线队列 %1 中没有挂单表").arg(QDir::toNativeSeparators(queuePath)));
    }
    // A held sale changed offline is as precious as a queued one.
    view->ExecScript(
        QStringLiteral("PRAGMA %1.synchronous = FULL").arg(store::Quoted(QueueSchema)));
  } catch (const store::DbError &e) {
    return refuse(QStringLiteral("离线副本 %1 无法打开：%2")
                      .arg(QDir::toNativeSeparators(copyPath), e.message()));
  }
  // The held sales go to the queue. Signing in counts wrong passwords and locks an account
  // on the copy's accounts: kept at this till only, until the next copy brings the server's.
  const QString main = QStringLiteral("main");
  view->RefuseWritesExcept({{QueueSchema, store::HeldSalesTable},
                            {QueueSchema, HeldChangesTable},
                            {main, operators::AccountTable},
                            {main, operators::RoleTable}},
                           OfflineWriteRefused);
  return view;
}

bool ServerAnswers(const QString &uri, int seconds) {
  return store::ServerAnswersPing(uri, seconds);
}

}  // namespace offline
