/*
 * Runs the benchmark suite and judges its results. The registering functions append rows to one
 * list during static initialisation, before main starts, and the order of the list becomes the
 * order of the printed tables. While benchmarks run, the reporter gathers timings and errors by
 * benchmark name, and values that are not times come in through Record under the row's name. The
 * tables are printed once all runs are over, because a row may be compared with a reference or
 * twin that ran later. Names are the only link between registration, timing and recorded value, so
 * they must match exactly.
 */
#include "suite.h"

#include <unistd.h>

#include "app/local_time_zone.h"
#include "program_probe.h"
#include "shop_data.h"
#include "shop_fixtures.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

namespace {

// One row of the tables, or a title that starts a new table when shopTitle is set. The registering
// functions fill it by position, so reordering or inserting fields changes what their initialisers
// mean.
struct Entry {
  std::string name;
  // An upper limit for most rows, a lower one when floor is set, and unused when factor is above
  // zero.
  double target = 0;
  std::string reference;  // benchmark name of the table walk
  std::string note;       // why there is none
  std::string unit = "ms";
  bool cpuShown = true;  // false when the work runs in a child process
  // The server rows: their SQLite twin, a target relative to it, or a floor to reach.
  bool server = false;
  std::string twin;
  // Above zero, the limit is this many times the twin's median from the same run.
  double factor = 0;
  bool floor = false;
  // A shop's title: the rows after it make a table of their own.
  std::string shopTitle;
};

// A function-local static, because other source files register rows from their own static
// initialisers, whose order across files is not fixed. The list is built on first use, whichever
// file comes first.
std::vector<Entry> &Targets() {
  static std::vector<Entry> targets;
  return targets;
}

std::map<std::string, double> &Recorded() {
  static std::map<std::string, double> recorded;
  return recorded;
}

// GetAdjustedRealTime and GetAdjustedCPUTime give figures in the unit the benchmark chose, so
// everything is brought to milliseconds before it is stored: 2500 in microseconds becomes 2.5.
double ToMs(double value, benchmark::TimeUnit unit) {
  switch (unit) {
    case benchmark::kNanosecond: return value / 1e6;
    case benchmark::kMicrosecond: return value / 1e3;
    case benchmark::kMillisecond: return value;
    case benchmark::kSecond: return value * 1e3;
  }
  return value;
}

// Keeps the console output and notes each benchmark's median (or its single measurement).
class SuiteReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run> &runs) override {
    // Every repetition comes here, for the spread; the console shows a repeated row by its
    // aggregates only, as it did before the spread was kept.
    std::vector<Run> shown;
    for (const Run &run : runs) {
      // With five repetitions, the five single runs are held back from the console and their
      // aggregates pass. A failed run is shown in either case, so its message is not lost.
      if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1 || run.error_occurred) {
        shown.push_back(run);
      }
    }
    if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
    for (const Run &run : runs) {
      // A failed run has no usable timing, so only its message is kept, under the same key as a
      // timing would have. A later failure of the same row replaces the message.
      if (run.error_occurred) {
        m_errors[run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args)] =
            run.error_message;
        continue;
      }
      // The key is function name and arguments only, as in "BM_MonthlyReport/2". Suffixes the
      // library adds for settings such as a fixed iteration count are left out, or the registered
      // names would not match.
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      const double ms = ToMs(run.GetAdjustedRealTime(), run.time_unit);
      const double cpuMs = ToMs(run.GetAdjustedCPUTime(), run.time_unit);
      if (run.run_type == Run::RT_Aggregate) {
        // Other aggregates, such as the mean or the standard deviation, are not stored.
        if (run.aggregate_name == "median") {
          m_medians[name] = ms;
          m_cpuMedians[name] = cpuMs;
        }
      } else {
        if (run.repetitions > 1) m_repetitions[name].push_back(ms);
        // Repetitions are kept here too until a median aggregate has arrived. They serve as a
        // fallback, since Pick prefers the aggregate when there is one.
        if (!m_medians.count(name) || run.repetitions <= 1) {
          m_single[name].push_back(ms);
          m_singleCpu[name].push_back(cpuMs);
        }
      }
    }
  }

  // The fastest and the slowest of a repeated row's repetitions (wall), when it was repeated.
  std::optional<std::pair<double, double>> Spread(const std::string &name) const {
    auto it = m_repetitions.find(name);
    if (it == m_repetitions.end() || it->second.size() < 2) return std::nullopt;
    const auto [low, high] = std::minmax_element(it->second.begin(), it->second.end());
    return std::make_pair(*low, *high);
  }

  double Median(const std::string &name) const { return Pick(name, m_medians, m_single); }
  double CpuMedian(const std::string &name) const {
    return Pick(name, m_cpuMedians, m_singleCpu);
  }

  // Why a benchmark that ran measured nothing (no server, a failed write), or empty.
  std::string Error(const std::string &name) const {
    auto it = m_errors.find(name);
    return it == m_errors.end() ? std::string() : it->second;
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto &[name, value] : m_medians) names.push_back(name);
    for (const auto &[name, values] : m_single) {
      if (!m_medians.count(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
  }

 private:
  // Gives the library's median if it was reported, otherwise the middle of the single
  // measurements. For an even count that is the upper of the two middle ones: of 4, 5, 7 and 9 it
  // returns 7. The result -1 means nothing was measured, which callers test with a comparison
  // against zero.
  static double Pick(const std::string &name, const std::map<std::string, double> &medians,
                     const std::map<std::string, std::vector<double>> &singles) {
    auto it = medians.find(name);
    if (it != medians.end()) return it->second;
    auto single = singles.find(name);
    if (single == singles.end() || single->second.empty()) return -1;
    std::vector<double> values = single->second;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  }

  std::map<std::string, double> m_medians, m_cpuMedians;
  std::map<std::string, std::vector<double>> m_single, m_singleCpu, m_repetitions;
  std::map<std::string, std::string> m_errors;
};

// Returns an empty string when the file cannot be opened or read. A line longer than 255
// characters is cut there.
std::string ReadFirstLine(const char *path) {
  std::FILE *file = std::fopen(path, "r");
  if (!file) return {};
  char buffer[256] = {};
  const bool read = std::fgets(buffer, sizeof buffer, file) != nullptr;
  std::fclose(file);
  std::string line = read ? buffer : "";
  while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
  return line;
}

// Takes the first "model name" line, so the first listed core stands for the whole machine. The
// result stays "?" when the file cannot be opened or has no such line.
std::string CpuModel() {
  std::FILE *file = std::fopen("/proc/cpuinfo", "r");
  if (!file) return "?";
  char buffer[512];
  std::string model = "?";
  while (std::fgets(buffer, sizeof buffer, file)) {
    const std::string line = buffer;
    if (line.rfind("model name", 0) == 0) {
      // The value starts after the colon and the one space that follows it.
      model = line.substr(line.find(':') + 2);
      while (!model.empty() && model.back() == '\n') model.pop_back();
      break;
    }
  }
  std::fclose(file);
  return model;
}

// Keeps the first three fields and stops at the third space: "0.52 0.58 0.59 1/467 1234" becomes
// "0.52, 0.58, 0.59".
std::string LoadAverage() {
  const std::string line = ReadFirstLine("/proc/loadavg");
  std::string load;
  int fields = 0;
  for (char c : line) {
    if (c == ' ' && ++fields == 3) break;
    load += c == ' ' ? std::string(", ") : std::string(1, c);
  }
  return load;
}

// Uses fewer decimals as the value grows: 123.4 prints as "123", 12.34 as "12.3" and 0.1234 as
// "0.123".
std::string Figure(double value) {
  char buffer[32];
  if (value >= 100) std::snprintf(buffer, sizeof buffer, "%.0f", value);
  else if (value >= 1) std::snprintf(buffer, sizeof buffer, "%.1f", value);
  else std::snprintf(buffer, sizeof buffer, "%.3f", value);
  return buffer;
}

// A repeated row's spread, "min–max unit", in bold with a word when it is wider than a third
// of the median: a figure that moved that much between repetitions is not to be trusted.
// "—" for a row measured once.
std::string SpreadText(const SuiteReporter &reporter, const std::string &name, double median,
                       const std::string &unit, int *unsteady) {
  const auto spread = reporter.Spread(name);
  if (!spread) return "—";
  const std::string text = Figure(spread->first) + "–" + Figure(spread->second) + " " + unit;
  // With a median of 30, a spread of 25 to 35 is still steady, as 10 is exactly a third, while 25
  // to 36 is not. A median of zero or less gives no scale to judge by, so the text is returned
  // unmarked.
  if (median <= 0 || spread->second - spread->first <= median / 3) return text;
  ++*unsteady;
  return "**" + text + ", unsteady**";
}

// The PostgreSQL rows beside their SQLite twins; returns the targets missed.
int PrintServerTable(const SuiteReporter &reporter, int *unsteady) {
  std::vector<const Entry *> rows;
  for (const Entry &entry : Targets()) {
    if (!entry.server) continue;
    // A row counts as run if it has a recorded value, a timing or an error. Rows filtered out of
    // this run have none of these and are left out.
    const bool ran = Recorded().count(entry.name) || reporter.Median(entry.name) >= 0 ||
                     !reporter.Error(entry.name).empty();
    if (ran) rows.push_back(&entry);
  }
  if (rows.empty()) return 0;
  std::printf("\nPostgreSQL over 127.0.0.1 beside SQLite (same shop):\n\n");
  std::printf("| Operation | SQLite (wall) | PostgreSQL (wall) | Spread (min–max) | PostgreSQL CPU | Target | |\n");
  std::printf("|---|---:|---:|---:|---:|---:|---|\n");
  int failed = 0;
  for (const Entry *entry : rows) {
    auto recorded = Recorded().find(entry->name);
    // A recorded value wins over the timing, because for such a row the benchmark's own time is
    // not the figure to judge.
    const double value =
        recorded != Recorded().end() ? recorded->second : reporter.Median(entry->name);
    const double twin = entry->twin.empty() ? -1 : reporter.Median(entry->twin);
    const std::string twinText = twin >= 0 ? Figure(twin) + " " + entry->unit : "—";
    double target = entry->target;
    std::string targetText;
    if (entry->factor > 0) {
      // With a factor of 1.5 and a twin at 200 ms the limit is 300 ms. If the twin was not
      // measured, -1 marks the limit as unknown.
      target = twin >= 0 ? entry->factor * twin : -1;
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "≤ %.1f× SQLite", entry->factor);
      targetText = buffer;
      if (target >= 0) targetText += " (" + Figure(target) + " " + entry->unit + ")";
    } else {
      targetText = (entry->floor ? "≥ " : "< ") + Figure(target) + " " + entry->unit;
    }
    // Only rows with an error get here without a value. They count as missed, so an unreachable
    // server does not pass unnoticed.
    if (value < 0) {
      ++failed;
      std::printf("| %s | %s | not measured | — | — | %s | **not measured**: %s |\n",
                  entry->name.c_str(), twinText.c_str(), targetText.c_str(),
                  reporter.Error(entry->name).c_str());
      continue;
    }
    const char *verdict = "pass";
    // An unknown limit is neither a pass nor a miss, so running a server row without its twin does
    // not add to the count.
    if (target < 0) {
      verdict = "no SQLite figure in this run";
    } else if (entry->floor ? value < target : value > target) {
      verdict = "**FAIL**";
      ++failed;
    }
    const double cpu = reporter.CpuMedian(entry->name);
    const std::string cpuText = recorded == Recorded().end() && cpu >= 0 ? Figure(cpu) + " ms" : "—";
    const std::string spreadText = recorded == Recorded().end()
                                       ? SpreadText(reporter, entry->name, value, entry->unit, unsteady)
                                       : "—";
    std::printf("| %s | %s | %s %s | %s | %s | %s | %s |\n", entry->name.c_str(), twinText.c_str(),
                Figure(value).c_str(), entry->unit.c_str(), spreadText.c_str(), cpuText.c_str(),
                targetText.c_str(), verdict);
  }
  return failed;
}

// A markdown table, so the output can go into bench/README.md as it is.
void PrintTable(const SuiteReporter &reporter, const std::string &loadBefore) {
  std::printf("\nMachine: %ld cores, %s; load average (1, 5, 15 min) %s at the start, %s at "
              "the end.\n",
              sysconf(_SC_NPROCESSORS_ONLN), CpuModel().c_str(), loadBefore.c_str(),
              LoadAverage().c_str());
  int failed = 0;
  int unsteady = 0;
  bool headed = false;
  std::string title = "The benchmark shop";
  for (const Entry &entry : Targets()) {
    // Server rows are left to PrintServerTable, wherever they stand in the list.
    if (entry.server) continue;
    if (!entry.shopTitle.empty()) {
      title = entry.shopTitle;
      headed = false;
      continue;
    }
    const bool ran = Recorded().count(entry.name) || reporter.Median(entry.name) >= 0 ||
                     !reporter.Error(entry.name).empty();
    // The heading waits for the first row that ran, so a shop with no such row prints no empty
    // table.
    if (ran && !headed) {
      std::printf("\n%s:\n\n", title.c_str());
      std::printf("| Operation | Median (wall) | Spread (min–max) | CPU | Target | | Table walk (wall) | Ours vs walk |\n");
      std::printf("|---|---:|---:|---:|---:|---|---:|---|\n");
      headed = true;
    }
    auto recorded = Recorded().find(entry.name);
    const double median =
        recorded != Recorded().end() ? recorded->second : reporter.Median(entry.name);
    // An error makes the row a miss only when there is no figure at all; a row that also has a
    // timing is judged by that.
    if (median < 0 && !reporter.Error(entry.name).empty()) {
      ++failed;
      std::printf("| %s | not measured | — | — | < %s %s | **not measured**: %s | — | — |\n",
                  entry.name.c_str(), Figure(entry.target).c_str(), entry.unit.c_str(),
                  reporter.Error(entry.name).c_str());
      continue;
    }
    if (median < 0) continue;  // filtered out of this run
    const bool pass = median <= entry.target;
    failed += pass ? 0 : 1;
    std::string walk = "—";
    // The note fills the last column unless a measured reference replaces it with a ratio below.
    std::string ratio = entry.note.empty() ? "—" : entry.note;
    if (!entry.reference.empty()) {
      const double reference = reporter.Median(entry.reference);
      if (reference > 0) {
        walk = Figure(reference) + " " + entry.unit;
        char buffer[64];
        // A walk of 120 ms against 4 ms gives "30.0× faster"; a walk of 2 ms against 4 ms gives
        // "0.50× (walk faster)". The tests on median also keep a zero out of the division.
        if (median > 0 && reference >= median) {
          std::snprintf(buffer, sizeof buffer, "%.1f× faster", reference / median);
        } else if (median > 0) {
          std::snprintf(buffer, sizeof buffer, "%.2f× (walk faster)", reference / median);
        } else {
          std::snprintf(buffer, sizeof buffer, "—");
        }
        ratio = buffer;
      }
    }
    const double cpu = reporter.CpuMedian(entry.name);
    // CPU time is left out for recorded values, which are no timings, and for child processes,
    // whose work this process's CPU clock does not see.
    const std::string cpuText =
        entry.cpuShown && recorded == Recorded().end() && cpu >= 0 ? Figure(cpu) + " ms" : "—";
    const std::string spreadText =
        recorded == Recorded().end() ? SpreadText(reporter, entry.name, median, entry.unit, &unsteady) : "—";
    std::printf("| %s | %s %s | %s | %s | < %s %s | %s | %s | %s |\n", entry.name.c_str(),
                Figure(median).c_str(), entry.unit.c_str(), spreadText.c_str(), cpuText.c_str(),
                Figure(entry.target).c_str(), entry.unit.c_str(), pass ? "pass" : "**FAIL**",
                walk.c_str(), ratio.c_str());
  }
  failed += PrintServerTable(reporter, &unsteady);
  std::printf("\n%d target(s) missed\n", failed);
  std::printf("%d row(s) unsteady: the slowest repetition took longer than the fastest by more "
              "than a third of the median\n",
              unsteady);
}

}  // namespace

int Target(const char *benchmark, double targetMs, const char *reference) {
  // A null reference becomes an empty string, since a std::string must not be built from a null
  // pointer.
  Targets().push_back(Entry{benchmark, targetMs, reference ? reference : "", "", "ms"});
  return 0;
}

int TargetWithoutWalk(const char *benchmark, double targetMs, const char *reason) {
  Targets().push_back(Entry{benchmark, targetMs, "", reason, "ms"});
  return 0;
}

int ChildProcessTarget(const char *benchmark, double targetMs, const char *note) {
  Targets().push_back(Entry{benchmark, targetMs, "", note, "ms", false});
  return 0;
}

// The benchmark has to call Record with this same name, or the row finds no value and is left out.
int Ceiling(const char *name, double ceiling, const char *unit) {
  Targets().push_back(Entry{name, ceiling, "", "—", unit});
  return 0;
}

// A second value under the same name replaces the first.
void Record(const char *name, double value) { Recorded()[name] = value; }

// The entry has no name and acts only as a marker in the list, so it must be registered before the
// rows it heads.
int ShopTable(const char *title) {
  Entry entry;
  entry.shopTitle = title;
  Targets().push_back(entry);
  return 0;
}

int ServerTarget(const char *benchmark, double targetMs, const char *sqliteTwin) {
  Entry entry{benchmark, targetMs, "", "", "ms"};
  entry.server = true;
  entry.twin = sqliteTwin ? sqliteTwin : "";
  Targets().push_back(entry);
  return 0;
}

// The twin is required here and must not be null: the limit is computed from its median.
int ServerTargetRelative(const char *benchmark, double factor, const char *sqliteTwin) {
  Entry entry{benchmark, 0, "", "", "ms"};
  entry.server = true;
  entry.twin = sqliteTwin;
  entry.factor = factor;
  Targets().push_back(entry);
  return 0;
}

// The rate must be recorded under this exact name. Otherwise the lookup falls back to a timing in
// milliseconds, which says nothing about a rate.
int ServerFloor(const char *name, double floor, const char *unit) {
  Entry entry{name, floor, "", "", unit};
  entry.server = true;
  entry.floor = true;
  Targets().push_back(entry);
  return 0;
}

}  // namespace bench

int main(int argc, char **argv) {
  // "kassimo_bench --probe ..." is the program itself started by the start-up and memory
  // benchmarks; it runs before anything of the suite is set up.
  // The program's own set-up of the time zone (src/app/main.cpp), so time readings cost
  // here what they cost there.
  app::KeepLocalTimeZone();
  // A result of zero or more means this process was started as a probe, and it becomes the exit
  // status. A negative one lets the suite go on.
  if (const int probe = bench::RunProgramProbe(argc, argv); probe >= 0) return probe;
  // Read before any benchmark runs, so the table can show how busy the machine was without the
  // suite's own load.
  const std::string loadBefore = bench::LoadAverage();
  // Panels and charts need a GUI application; the offscreen platform keeps it headless.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QCoreApplication *app = nullptr;
  // Declared inside main, at global scope, so the definition must be outside namespace bench.
  extern QCoreApplication *MakeBenchApplication(int &argc, char **argv);
  app = MakeBenchApplication(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Initialize has taken its own options out of argc by now, so whatever is left is unknown and
  // ends the run.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::SuiteReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::PrintTable(reporter, loadBefore);
  // What the generated shops cost to make, for those generated by now.
  const std::pair<const char *, bench::ShopScale> shops[] = {
      {"The benchmark shop", bench::ShopScale()},
      {"The benchmark shop with the barcode library", bench::FullShop()},
      {"The supermarket shop", bench::SupermarketShop()},
      {"The supermarket's year with most sales on a tenth of the goods",
       bench::SupermarketTopTenthShop()},
      {"The supermarket's stock in 10 categories", bench::SupermarketCategoryShop()}};
  for (const auto &[title, scale] : shops) {
    const QString note = bench::GenerationNote(scale);
    if (!note.isEmpty()) std::printf("%s: %s.\n", title, qPrintable(note));
  }
  benchmark::Shutdown();
  delete app;
  // Missed targets do not change the exit status; they appear only in the printed text.
  return 0;
}
