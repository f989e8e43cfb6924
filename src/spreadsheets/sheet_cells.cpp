/*
 * Streams one worksheet's XML through a state machine and fills a list of rows with shown texts.
 * ReadSheetRows passes the tokens to a SheetParser: start tags set the position and flags,
 * characters are gathered, and a cell's end tag turns them into text and places it. Shared strings
 * and style kinds must be read beforehand, because cells refer to them by index. A refusal leaves
 * its Fault in the parser and ends the read, and ReadSheetRows then returns that Fault.
 */
#include "spreadsheets/sheet_cells.h"

namespace spreadsheets {

namespace {

using Step = ZipParts::Step;

// The size of a sheet in the file format's own limits.
constexpr int LastRow = 1048576;
// This is XFD in letters: 24 * 676 + 6 * 26 + 4.
constexpr int LastColumn = 16384;

// The column (from 1) and row (from 1) of "AB12"; false for anything else.
bool ReadCellReference(QStringView reference, int *column, int *row) {
  qsizetype i = 0;
  qint64 c = 0;
  while (i < reference.size() && reference[i].isLetter() && reference[i].unicode() < 128) {
    // Letters are digits from 1 to 26 in base 26: for AB12, c becomes 1, then 1 * 26 + 2 = 28, and
    // the rest gives row 12.
    c = c * 26 + (reference[i].toUpper().unicode() - u'A' + 1);
    // Tested after each letter, so a long run of letters ends here before c can overflow.
    if (c > LastColumn) return false;
    ++i;
  }
  // Turns away a reference without letters (12) or without anything after them (AB).
  if (c == 0 || i == reference.size()) return false;
  bool ok = false;
  const int r = reference.mid(i).toInt(&ok);
  // toInt accepts a leading sign, so the digit test is what rejects A+5. The outputs are written
  // after this line, so a bad reference leaves them unchanged.
  if (!ok || r < 1 || r > LastRow || !reference[i].isDigit()) return false;
  *column = static_cast<int>(c);
  *row = r;
  return true;
}

// Holds the state of a single pass over one sheet. Position and held count are not reset, so each
// read needs a new parser, and the sources and output pointers must outlive it.
class SheetParser {
 public:
  SheetParser(const SheetSources &sources, QList<QStringList> *rows, QString *firstFormula)
      : m_sources(sources), m_rows(rows), m_firstFormula(firstFormula) {}

  Step OnToken(const QXmlStreamReader &xml) {
    if (xml.isStartElement()) return OnStart(xml);
    if (xml.isCharacters()) {
      // The reader may deliver one text in several pieces, so they are appended.
      if (m_inValue) m_value += xml.text();
      if (m_inInlineText) m_inline += xml.text();
      return Step::Continue;
    }
    if (xml.isEndElement()) return OnEnd(xml);
    return Step::Continue;
  }

  const Failure &Failed() const { return m_failure; }

 private:
  Step OnStart(const QXmlStreamReader &xml) {
    const QStringView name = xml.name();
    if (name == QLatin1String("row")) {
      const QStringView number = xml.attributes().value(QLatin1String("r"));
      // A row without a number follows the one before it, the first being row 1.
      int row = m_row + 1;
      if (!number.isEmpty()) {
        bool ok = false;
        row = number.toInt(&ok);
        if (!ok || row < 1 || row > LastRow) return Refuse(ReadFault::BadCellReference, number);
      }
      m_row = row;
      m_column = 0;
    } else if (name == QLatin1String("c")) {
      const QStringView reference = xml.attributes().value(QLatin1String("r"));
      // A cell without a reference stands right of the previous one, in the current row.
      int column = m_column + 1;
      int row = m_row;
      if (!reference.isEmpty() && !ReadCellReference(reference, &column, &row)) {
        return Refuse(ReadFault::BadCellReference, reference);
      }
      // Catches what the reference check cannot: an unnamed cell past the last column, or one
      // before any row, where m_row is still 0.
      if (column > LastColumn || row < 1) return Refuse(ReadFault::BadCellReference, reference);
      m_column = column;
      // The cell's own reference decides its row, even where it differs from the enclosing row's
      // number.
      m_cellRow = row;
      m_type = xml.attributes().value(QLatin1String("t")).toString();
      // A missing style attribute converts to 0, so such a cell takes the first style.
      m_style = xml.attributes().value(QLatin1String("s")).toInt();
      // Without this reset, a cell that has no value would show the text of the cell before it.
      m_value.clear();
      m_inline.clear();
      m_hasValue = m_hasFormula = m_hasInline = false;
    } else if (name == QLatin1String("v")) {
      m_inValue = true;
      // Set by the tag, not by its content, so an empty value element after a formula still counts
      // as a stored result.
      m_hasValue = true;
    } else if (name == QLatin1String("f")) {
      m_hasFormula = true;
    } else if (name == QLatin1String("is")) {
      m_inInline = true;
      m_hasInline = true;
    } else if (name == QLatin1String("rPh")) {
      ++m_phonetic;
    } else if (m_inInline && name == QLatin1String("t")) {
      // An inline string may hold several t elements, which are joined; those inside rPh are
      // skipped.
      m_inInlineText = m_phonetic == 0;
    }
    return Step::Continue;
  }

  Step OnEnd(const QXmlStreamReader &xml) {
    const QStringView name = xml.name();
    if (name == QLatin1String("v")) {
      m_inValue = false;
    } else if (name == QLatin1String("t")) {
      m_inInlineText = false;
    } else if (name == QLatin1String("rPh")) {
      --m_phonetic;
    } else if (name == QLatin1String("is")) {
      m_inInline = false;
    } else if (name == QLatin1String("c")) {
      return OnCell();
    } else if (name == QLatin1String("sheetData")) {
      // Merged ranges, margins and the like follow; nothing more of them is wanted.
      return Step::Enough;
    }
    return Step::Continue;
  }

  Step OnCell() {
    if (m_hasFormula && !m_hasValue && !m_hasInline) {
      return Refuse(ReadFault::UncachedFormula, CellName(m_column, m_cellRow));
    }
    // Noted before the text is worked out, so a formula with an empty result counts too. The name
    // is stored just while the string is empty, so callers must pass an empty one to get the
    // first.
    if (m_hasFormula && m_firstFormula != nullptr && m_firstFormula->isEmpty()) {
      *m_firstFormula = CellName(m_column, m_cellRow);
    }
    QString text;
    if (m_type == QLatin1String("s")) {
      bool ok = false;
      const int index = m_value.trimmed().toInt(&ok);
      // With 3 shared strings, the valid indexes are 0 to 2; an index of 3 refuses the whole sheet
      // and names the cell.
      if (!ok || index < 0 || index >= m_sources.sharedStrings.size()) {
        return Refuse(ReadFault::Damaged, CellName(m_column, m_cellRow));
      }
      text = m_sources.sharedStrings[index];
    } else if (m_type == QLatin1String("inlineStr")) {
      text = UnescapedText(m_hasInline ? m_inline : m_value);
    } else if (m_type == QLatin1String("str")) {
      text = UnescapedText(m_value);
    } else if (m_type == QLatin1String("b")) {
      // A boolean cell without a value stays empty instead of reading as FALSE.
      if (m_hasValue)
        text = m_value.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE")
                                                       : QStringLiteral("FALSE");
    } else if (m_type == QLatin1String("e")) {
      text = m_value.trimmed();
    } else if (m_type == QLatin1String("d")) {
      text = IsoDateText(m_value);
    } else if (m_hasValue) {
      text = ShownNumber();
    }
    // Empty texts are not placed, so they neither lengthen a row nor use up the limit.
    if (text.isEmpty()) return Step::Continue;
    return Place(text);
  }

  // A style index outside the list means a plain number, and so does a date or time style whose
  // value SerialText gives no text for.
  QString ShownNumber() const {
    const NumberKind kind = m_style >= 0 && m_style < m_sources.styleKinds.size()
                                ? m_sources.styleKinds[m_style]
                                : NumberKind::Number;
    if (kind != NumberKind::Number) {
      const QString serial = SerialText(m_value, kind, m_sources.dates1904);
      if (!serial.isEmpty()) return serial;
    }
    return NumberText(m_value);
  }

  // Every cell held counts against the limit, the empty ones a far cell pulls in as well:
  // a single cell named XFD1048576 must not make the reader hold a billion empty ones.
  Step Place(const QString &text) {
    const qsizetype rowIndex = m_cellRow - 1;
    if (m_rows->size() <= rowIndex) {
      // Rows and cells share one count: on an empty sheet, C5 adds 5 rows and 3 cells, 8 in all,
      // and a later A5 adds nothing. Each limit test comes before its resize, so a refused cell
      // does not get the memory.
      m_held += rowIndex + 1 - m_rows->size();
      if (m_held > m_sources.cellLimit) return TooMany();
      m_rows->resize(rowIndex + 1);
    }
    QStringList &cells = (*m_rows)[rowIndex];
    if (cells.size() < m_column) {
      m_held += m_column - cells.size();
      if (m_held > m_sources.cellLimit) return TooMany();
      cells.resize(m_column);
    }
    cells[m_column - 1] = text;
    return Step::Continue;
  }

  Step TooMany() {
    m_failure = Fault{ReadFault::TooManyCells, QString::number(m_sources.cellLimit)};
    return Step::Refuse;
  }

  Step Refuse(ReadFault fault, QStringView detail) {
    m_failure = Fault{fault, detail.toString()};
    return Step::Refuse;
  }

  const SheetSources &m_sources;
  QList<QStringList> *m_rows;
  QString *m_firstFormula;
  Failure m_failure;
  qint64 m_held = 0;
  int m_row = 0;
  int m_column = 0;
  int m_cellRow = 0;
  QString m_type;
  int m_style = 0;
  QString m_value;
  QString m_inline;
  bool m_hasValue = false;
  bool m_hasFormula = false;
  bool m_hasInline = false;
  bool m_inValue = false;
  bool m_inInline = false;
  bool m_inInlineText = false;
  // The number of rPh elements now open; text is gathered at 0.
  int m_phonetic = 0;
};

}  // namespace

QString CellName(int column, int row) {
  QString letters;
  // Works from the last letter back, taking 1 off first because there is no zero digit: 28 gives B
  // and leaves 1, which gives A, so AB. Likewise 26 gives Z and leaves 0.
  for (int c = column; c > 0; c = (c - 1) / 26) letters.prepend(QChar(u'A' + (c - 1) % 26));
  return letters + QString::number(row);
}

Failure ReadSheetRows(ZipParts &parts, const QString &sheet, const SheetSources &sources,
                      QList<QStringList> *rows, QString *firstFormula) {
  SheetParser parser(sources, rows, firstFormula);
  const ZipParts::Outcome outcome =
      parts.Read(sheet, [&](const QXmlStreamReader &xml) { return parser.OnToken(xml); });
  // A refusal came from the parser, which knows the cell; other outcomes are translated from the
  // reader's state. Rows placed before a failure remain in the list.
  if (outcome == ZipParts::Outcome::Refused) return parser.Failed();
  return FaultOfOutcome(outcome, parts, sources.unpackedLimit);
}

}  // namespace spreadsheets
