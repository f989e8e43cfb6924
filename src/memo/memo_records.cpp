#include "memo/memo_records.h"

#include <QDateTime>

#include "memo/memo_board.h"
#include "store/value_text.h"

namespace memo {

QString CreateMemo(store::Database &db, const QString &kind, const QDate &date,
                   const QString &content) {
  if (content.isEmpty()) return {};
  // 内容 holds 250 characters; a longer memo is refused rather than cut, so nothing the
  // user typed is lost without notice.
  if (content.size() > MemoContentMaxLength) {
    return QStringLiteral("错误：备忘内容最多%1个字符，当前为%2个字符，请删减后再创建。")
        .arg(MemoContentMaxLength)
        .arg(content.size());
  }
  try {
    db.Exec(QStringLiteral("INSERT INTO \"记事板\" (\"类型\", \"时间\", \"内容\") VALUES (?1, ?2, ?3)"),
            {kind, store::DateTimeText(QDateTime(date, QTime(0, 0))), content});
  } catch (const store::DbError &e) {
    return QStringLiteral("错误：") + e.message();
  }
  return {};
}

bool DeleteMemo(store::Database &db, const QString &date, const QString &content) {
  db.Exec(QStringLiteral("DELETE FROM \"记事板\" WHERE rowid = (SELECT rowid FROM \"记事板\" "
                         "WHERE \"时间\" = ?1 AND \"内容\" = ?2 ORDER BY rowid LIMIT 1)"),
          {date, content});
  return db.ChangedRows() > 0;
}

}  // namespace memo
