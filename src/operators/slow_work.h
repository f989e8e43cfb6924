#pragma once

#include <functional>

// Password hashing takes about a quarter of a second. The rules hand that piece to a runner;
// the window's runner keeps painting meanwhile, tests and tools run it at once.
namespace operators {

using SlowWork = std::function<void(const std::function<void()> &work)>;

// Runs work on the calling thread.
void RunHere(const std::function<void()> &work);
// Runs work on a worker thread and waits for it while the window repaints; typing and clicks
// wait until it is done, so nothing is started twice.
void RunBesideTheWindow(const std::function<void()> &work);

}  // namespace operators
