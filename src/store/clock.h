#pragma once

#include <QDateTime>

// The system clock, with a pin for tests that need a fixed moment (a New Year, an hour).
namespace store {

QDateTime Now();
// Pins Now() to moment; an invalid moment unpins it.
void PinClockForTesting(const QDateTime &moment);

}  // namespace store
