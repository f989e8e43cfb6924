#pragma once

// The program itself, started by the start-up and memory benchmarks as a child process
// ("kassimo_bench --probe startup|startmemory|memory DIR"): the real main window on DIR, offscreen.
namespace bench {

// -1 when argv is no probe call; else runs the probe and returns the exit code. The probe
// prints "started" once the status bar says the start-up is complete; in memory mode it then
// visits the heavy pages, in startmemory mode it lets the shown window paint, and both print
// "resident <VmHWM kB> <VmRSS kB>".
int RunProgramProbe(int argc, char **argv);

// A field of /proc/self/status in kB (VmHWM, VmRSS), 0 when unknown.
long StatusKilobytes(const char *field);

}  // namespace bench
