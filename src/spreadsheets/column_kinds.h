#pragma once

#include <QList>
#include <QStringList>

#include "spreadsheets/sheet_table.h"

// What the columns of a shown list hold, for a list whose columns were made for the screen
// (reports, document lists, the stock view) and say nothing of their kinds.
namespace spreadsheets {

// A number written exactly as its text has it (-12.5, 3, 0.001): no exponent, no leading
// zero (007 is a code, not 7), at most 15 significant digits (what a spreadsheet holds).
bool IsExactNumberText(const QString &text);
// A date or date-time in a form the program writes (2019年1月5日14时30分, 2019-01-05 14:30:00).
bool IsDateText(const QString &text);
// The same with a time of day.
bool IsDateTimeText(const QString &text);

// What one cell's text reads as: Number, Percent, Date, DateTime or Text. A whole number of
// twelve digits or more is Text: a barcode or a card number, wherever it stands.
ColumnKind KindOfText(const QString &text);

// Each column's kind: Text for identifier columns by their titles (条码, 单号, 卡号, 电话 …);
// otherwise the kind every filled cell reads as (dates with and without a time of day make
// DateTime), else Text.
QList<ColumnKind> GuessColumnKinds(const QStringList &titles, const QList<QStringList> &rows);

}  // namespace spreadsheets
