#include "suite.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

namespace {

struct Entry {
  double targetMs = 0;
  std::string reference;
};

std::map<std::string, Entry> &Targets() {
  static std::map<std::string, Entry> targets;
  return targets;
}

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
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
      if (run.error_occurred) continue;
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      const double ms = ToMs(run.GetAdjustedRealTime(), run.time_unit);
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") m_medians[name] = ms;
      } else if (!m_medians.count(name) || run.repetitions <= 1) {
        m_single[name].push_back(ms);
      }
    }
  }

  double Median(const std::string &name) const {
    auto it = m_medians.find(name);
    if (it != m_medians.end()) return it->second;
    auto single = m_single.find(name);
    if (single == m_single.end() || single->second.empty()) return -1;
    std::vector<double> values = single->second;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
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
  std::map<std::string, double> m_medians;
  std::map<std::string, std::vector<double>> m_single;
};

void PrintTable(const SuiteReporter &reporter) {
  std::printf("\n%-44s %12s %10s  %-5s %14s\n", "operation", "median ms", "target ms", "", "vs table walk");
  int failed = 0;
  for (const std::string &name : reporter.Names()) {
    auto it = Targets().find(name);
    if (it == Targets().end()) continue;  // references and helpers have no row of their own
    const double median = reporter.Median(name);
    const bool pass = median >= 0 && median <= it->second.targetMs;
    failed += pass ? 0 : 1;
    std::string ratio = "-";
    if (!it->second.reference.empty()) {
      const double reference = reporter.Median(it->second.reference);
      if (reference > 0 && median > 0) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.1fx faster", reference / median);
        ratio = buffer;
      }
    }
    std::printf("%-44s %12.3f %10.1f  %-5s %14s\n", name.c_str(), median, it->second.targetMs,
                pass ? "pass" : "FAIL", ratio.c_str());
  }
  std::printf("%d target(s) missed\n", failed);
}

}  // namespace

int Target(const char *benchmark, double targetMs, const char *reference) {
  Targets()[benchmark] = Entry{targetMs, reference ? reference : ""};
  return 0;
}

}  // namespace bench

int main(int argc, char **argv) {
  // Panels and charts need a GUI application; the offscreen platform keeps it headless.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QCoreApplication *app = nullptr;
  extern QCoreApplication *MakeBenchApplication(int &argc, char **argv);
  app = MakeBenchApplication(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::SuiteReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::PrintTable(reporter);
  benchmark::Shutdown();
  delete app;
  return 0;
}
