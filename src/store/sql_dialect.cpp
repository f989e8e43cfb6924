/*
 * Turns one SQLite-style statement into the text PostgreSQL takes, together with facts about it.
 * The first word settles the kind, and transaction statements are mapped and returned at once.
 * Other statements pass through a single left-to-right scan that renumbers placeholders and
 * renames instr outside quotes. Table names and the SELECT * mark are then taken from the
 * rewritten text.
 */
#include "store/sql_dialect.h"

#include <QRegularExpression>

namespace store {

namespace {

bool IsWordCharacter(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

PostgresStatement::Kind KindOf(const QString &sql) {
  const QString head = sql.trimmed().section(QRegularExpression(QStringLiteral("\\s+")), 0, 0).toUpper();
  if (head == u"SELECT" || head == u"WITH" || head == u"VALUES") return PostgresStatement::Kind::Read;
  if (head == u"INSERT" || head == u"UPDATE" || head == u"DELETE") {
    return PostgresStatement::Kind::Write;
  }
  if (head == u"BEGIN" || head == u"COMMIT" || head == u"ROLLBACK" || head == u"END" ||
      head == u"SAVEPOINT" || head == u"RELEASE") {
    return PostgresStatement::Kind::Transaction;
  }
  // Whatever is not listed above lands here: CREATE, DROP and ALTER, but also an empty statement.
  return PostgresStatement::Kind::Schema;
}

// BEGIN DEFERRED reads from one snapshot; every other BEGIN opens a writing transaction that
// the server checks against concurrent tills.
QString TransactionStatement(const QString &sql) {
  // The copy with single blanks and capitals serves only the comparison, so "begin   deferred"
  // matches too.
  const QString upper = sql.simplified().toUpper();
  if (upper.startsWith(QLatin1String("BEGIN DEFERRED"))) {
    return QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY");
  }
  if (upper.startsWith(QLatin1String("BEGIN"))) {
    return QStringLiteral("BEGIN ISOLATION LEVEL SERIALIZABLE");
  }
  return sql;
}

}  // namespace

PostgresStatement TranslateForPostgres(const QString &sql) {
  PostgresStatement result;
  result.kind = KindOf(sql);
  if (result.kind == PostgresStatement::Kind::Transaction) {
    result.sql = TransactionStatement(sql).toUtf8();
    return result;
  }
  QString out;
  out.reserve(sql.size() + 8);
  // Highest placeholder number so far. A bare ? takes the next one, as in SQLite: "?3, ?" becomes
  // "$3, $4", and "?, ?1, ?" becomes "$1, $1, $2".
  int nextBare = 0;
  for (qsizetype i = 0; i < sql.size();) {
    const QChar c = sql[i];
    if (c == u'\'' || c == u'"') {
      // A literal or a quoted identifier is copied whole; a doubled quote stays inside it.
      qsizetype end = i + 1;
      while (end < sql.size()) {
        if (sql[end] == c) {
          if (end + 1 < sql.size() && sql[end + 1] == c) {
            end += 2;
            continue;
          }
          break;
        }
        ++end;
      }
      // When the closing quote is missing, end equals sql.size(); qMin then keeps the slice inside
      // the text and the loop ends.
      out += QStringView(sql).sliced(i, qMin(end + 1, sql.size()) - i);
      i = end + 1;
      continue;
    }
    if (c == u'?') {
      qsizetype end = i + 1;
      while (end < sql.size() && sql[end].isDigit()) ++end;
      const int number = end > i + 1 ? QStringView(sql).sliced(i + 1, end - i - 1).toInt() : ++nextBare;
      nextBare = qMax(nextBare, number);
      // The highest number and not the count of placeholders: "?1, ?2, ?1" needs two parameters.
      result.parameters = qMax(result.parameters, number);
      out += QLatin1Char('$') + QString::number(number);
      i = end;
      continue;
    }
    // A letter starts a word only when no word character stands before it, so the tail of
    // "_instr(" is copied letter by letter and never renamed.
    if (c.isLetter() && (i == 0 || !IsWordCharacter(sql[i - 1]))) {
      qsizetype end = i;
      while (end < sql.size() && IsWordCharacter(sql[end])) ++end;
      const QStringView word = QStringView(sql).sliced(i, end - i);
      // Blanks before the bracket are only looked over, not consumed: "INSTR (a, b)" becomes
      // "strpos (a, b)". Both functions take the searched text first, so the arguments stay in
      // place.
      qsizetype next = end;
      while (next < sql.size() && sql[next].isSpace()) ++next;
      if (word.compare(u"instr", Qt::CaseInsensitive) == 0 && next < sql.size() &&
          sql[next] == u'(') {
        out += QLatin1String("strpos");
      } else {
        out += word;
      }
      i = end;
      continue;
    }
    out += c;
    ++i;
  }
  static const QRegularExpression tableAfterKeyword(
      QStringLiteral("\\b(?:FROM|INTO|UPDATE|JOIN)\\s+\"((?:[^\"]|\"\")+)\""),
      QRegularExpression::CaseInsensitiveOption);
  // Schema statements leave the list empty.
  if (result.kind != PostgresStatement::Kind::Schema) {
    for (auto it = tableAfterKeyword.globalMatch(out); it.hasNext();) {
      QString table = it.next().captured(1);
      // Undoes the quoting, so that "a""b" is listed as the plain name a"b.
      table.replace(QLatin1String("\"\""), QLatin1String("\""));
      if (!result.tables.contains(table)) result.tables.append(table);
    }
  }
  static const QRegularExpression selectAll(QStringLiteral("^\\s*SELECT\\s+\\*\\s+FROM\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
  result.selectsAll = selectAll.match(out).hasMatch();
  result.sql = out.toUtf8();
  return result;
}

}  // namespace store
