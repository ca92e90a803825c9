#pragma once

#include <QDate>
#include <QDateTime>

// The one clock of the program: every "now" and "today" is read here, so tests
// can freeze time and get repeatable bill numbers, log lines and periods.
namespace vb::Clock {

// The current local date and time in whole seconds (the stored texts carry no
// fractions, so "now" carries none either), or the fixed moment while one is set.
QDateTime Now();
// The date part of Now().
QDate Today();
// Freezes the clock at `moment` until Reset().
void SetFixed(const QDateTime &moment);
// Back to the system clock.
void Reset();

} // namespace vb::Clock

namespace vb {

// Freezes the clock for the lifetime of the guard (tests):
//   vb::FixedClock clock(QDateTime(QDate(2024, 3, 15), QTime(8, 30)));
// Guards do not nest: the destructor goes back to the system clock.
class FixedClock
{
public:
    explicit FixedClock(const QDateTime &moment) { Clock::SetFixed(moment); }
    ~FixedClock() { Clock::Reset(); }
    FixedClock(const FixedClock &) = delete;
    FixedClock &operator=(const FixedClock &) = delete;
};

} // namespace vb
