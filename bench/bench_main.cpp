#include <benchmark/benchmark.h>

// Shop-scale benchmarks live beside this file, one source per subsystem; they share the
// generated shop database of shop_data.h.
BENCHMARK_MAIN();
