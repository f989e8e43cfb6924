#pragma once

#include <QString>

// How a stored cell value is shown as text, as a spreadsheet program would show it to the
// shop: numbers without exponents, dates by the cell's number format.
namespace spreadsheets {

// What a number format makes of a number.
enum class NumberKind { Number, Date, Time, DateTime, Duration };

// The kind a built-in format (by its id) shows.
NumberKind BuiltInFormatKind(int formatId);
// The kind a written format code shows ("yyyy-mm-dd", "0.00", "[h]:mm", "yyyy\"年\"m\"月\"").
NumberKind FormatCodeKind(const QString &code);

// A stored number ("12.5", "6.9012345678920E+12", "0.30000000000000004") as a spreadsheet
// shows it in full: whole numbers exactly up to 2^53, others to 15 significant digits, never
// with an exponent. A text that is no number is given back trimmed.
QString NumberText(const QString &stored);
// A date serial in the 1900 (or 1904) date system as 2027-01-03, 14:30:05,
// 2027-01-03 14:30:05 or, for a duration, 36:00:00. Empty for what is no serial.
QString SerialText(const QString &stored, NumberKind kind, bool dates1904);
// A date written in ISO form (a cell of date type) in the same shape as SerialText.
QString IsoDateText(const QString &stored);
// Characters a package writes escaped as _xHHHH_ (control characters) put back.
QString UnescapedText(const QString &stored);

}  // namespace spreadsheets
