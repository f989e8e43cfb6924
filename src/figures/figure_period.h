#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

// The stretch of business a figure is asked for: the days from first to last, both included,
// within one year (the documents' year tables), dated like every document by the first digits
// of its number (a sale, and a return by when it was made); optionally one till's, one
// operator's or one member card's documents only.
namespace figures {

struct FigurePeriod {
  QDate first;
  QDate last;
  QString till;          // empty or store::AllTills: every till
  QString operatorName;  // empty or AllOperators: every operator
  QString card;          // empty: every sale, with a card or without

  int Year() const { return first.year(); }
};

FigurePeriod DayPeriod(const QDate &day);
FigurePeriod MonthPeriod(const QDate &dayInMonth);
FigurePeriod YearPeriod(int year);
// The part of first … last in each year it touches, earliest first.
QList<FigurePeriod> YearParts(const QDate &first, const QDate &last);

// Whether a document number falls in the period's days.
bool NumberInPeriod(const FigurePeriod &period, const QString &number);
// The bounds of an index range on document numbers that holds the period's days.
QVariantList NumberRange(const FigurePeriod &period);

}  // namespace figures
