// The whole program on the shop-scale run directory, started as a child process (the real
// main window, offscreen): the time until the status bar says the start-up is complete, and
// its resident memory once the heavy pages have been opened.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <vector>

#include "shop_data.h"
#include "suite.h"
#include "summary_prep.h"

namespace {

QProcess *StartProbe(const char *mode, const QString &runDirectory) {
  auto *process = new QProcess;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // No notice page: the shop is offline, so the start-up does not wait for the network.
  environment.insert(QStringLiteral("KASSIMO_NOTICE_URL"), QString());
  process->setProcessEnvironment(environment);
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--probe"), QString::fromLatin1(mode),
                  runDirectory});
  return process;
}

// The next line the probe prints, or empty when it ends first.
QString ReadProbeLine(QProcess &process, int timeoutMs) {
  while (!process.canReadLine()) {
    if (!process.waitForReadyRead(timeoutMs)) return {};
  }
  return QString::fromLatin1(process.readLine()).trimmed();
}

void StartUp(benchmark::State &state, const bench::ShopScale &scale) {
  const QString directory = bench::ShopRunDirectory(scale);  // generated before the clock runs
  bench::EnsureSummaries(directory);
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QProcess> probe(StartProbe("startup", directory));
    const QString line = ReadProbeLine(*probe, 60000);
    state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    probe->waitForFinished(60000);
    if (line != QStringLiteral("started")) {
      state.SkipWithError("the program did not report its start-up as complete");
      return;
    }
  }
}

// The peak resident memory (VmHWM) from the program's start until its first page has been
// shown and painted, on the full shop: what the program takes before the user does anything.
// The median of the iterations is recorded.
void StartUpMemory(benchmark::State &state, const bench::ShopScale &scale, const char *row) {
  const QString directory = bench::ShopRunDirectory(scale);
  bench::EnsureSummaries(directory);
  std::vector<double> peaks;
  for (auto _ : state) {
    std::unique_ptr<QProcess> probe(StartProbe("startmemory", directory));
    const QString started = ReadProbeLine(*probe, 60000);
    const QStringList resident = ReadProbeLine(*probe, 60000).split(QLatin1Char(' '));
    probe->waitForFinished(60000);
    if (started != QStringLiteral("started") || resident.size() != 3) {
      state.SkipWithError("the program did not show its first page");
      return;
    }
    peaks.push_back(resident[1].toDouble() / 1024.0);
  }
  std::sort(peaks.begin(), peaks.end());
  const double median = peaks[peaks.size() / 2];
  state.counters["peak_MB"] = median;
  bench::Record(row, median);
}

void BM_StartUp(benchmark::State &state) { StartUp(state, bench::FullShop()); }
void BM_StartUpMemory(benchmark::State &state) {
  StartUpMemory(state, bench::FullShop(), "Start-up resident memory, peak (VmHWM)");
}
BENCHMARK(BM_StartUpMemory)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(1);
void BM_StartUp_Supermarket(benchmark::State &state) { StartUp(state, bench::SupermarketShop()); }
BENCHMARK(BM_StartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StartUp_Supermarket)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void ResidentMemory(benchmark::State &state, const bench::ShopScale &scale, const char *peakRow,
                    const char *residentRow) {
  const QString directory = bench::ShopRunDirectory(scale);
  bench::EnsureSummaries(directory);
  for (auto _ : state) {
    std::unique_ptr<QProcess> probe(StartProbe("memory", directory));
    const QString started = ReadProbeLine(*probe, 60000);
    const QStringList resident = ReadProbeLine(*probe, 180000).split(QLatin1Char(' '));
    probe->waitForFinished(60000);
    if (started != QStringLiteral("started") || resident.size() != 3) {
      state.SkipWithError("the program did not finish its visit of the heavy pages");
      return;
    }
    const double peakMb = resident[1].toDouble() / 1024.0;
    const double nowMb = resident[2].toDouble() / 1024.0;
    state.counters["peak_MB"] = peakMb;
    state.counters["resident_MB"] = nowMb;
    bench::Record(peakRow, peakMb);
    bench::Record(residentRow, nowMb);
  }
}

void BM_ResidentMemory(benchmark::State &state) {
  ResidentMemory(state, bench::FullShop(), "Resident memory, peak (VmHWM)",
                 "Resident memory after the visit (VmRSS)");
}
void BM_ResidentMemory_Supermarket(benchmark::State &state) {
  ResidentMemory(state, bench::SupermarketShop(), "Supermarket resident memory, peak (VmHWM)",
                 "Supermarket resident memory after the visit (VmRSS)");
}
BENCHMARK(BM_ResidentMemory_Supermarket)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);
BENCHMARK(BM_ResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

}  // namespace
