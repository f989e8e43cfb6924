#pragma once

// The performance suite: every benchmark registers its target (median, milliseconds) and,
// where there is one, the straightforward table-walk reference it is compared against. The
// suite prints one table: operation, median, target, pass/fail and the ratio to the
// reference measured on the same data in the same run.
namespace bench {

// Returns a dummy value so it can initialise a static at file scope:
//   static const int registered = bench::Target("BM_Checkout", 30.0, "BM_Checkout_Walk");
int Target(const char *benchmark, double targetMs, const char *reference = nullptr);

// An operation that has no table-walk reference of its own, with the reason shown in the
// table's reference column (it reads the whole table anyway, or works in memory).
int TargetWithoutWalk(const char *benchmark, double targetMs, const char *reason);

// An operation timed in a child process (the program's start-up): no CPU time of its own.
int ChildProcessTarget(const char *benchmark, double targetMs, const char *note);

// Starts the table of another shop: the rows registered after it are printed under title,
// in a table of their own (only when one of them ran).
int ShopTable(const char *title);

// A row measured in other units than time (resident megabytes): the benchmark records the
// value with Record, the table compares it with its ceiling.
int Ceiling(const char *name, double ceiling, const char *unit);
void Record(const char *name, double value);

// The PostgreSQL rows, shown beside their SQLite twin (the same operation on the same
// shop) in a table of their own. A row whose server could not be reached says so there.
// A fixed target in milliseconds:
int ServerTarget(const char *benchmark, double targetMs, const char *sqliteTwin);
// A target relative to the twin measured in the same run (1.5: at most half again as long):
int ServerTargetRelative(const char *benchmark, double factor, const char *sqliteTwin);
// A rate recorded with Record that must reach floor (checkouts per second):
int ServerFloor(const char *name, double floor, const char *unit);

}  // namespace bench
