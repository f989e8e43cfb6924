// The suite's targets: median milliseconds per operation on the 2-core CI-class machine, and
// the straightforward table-walk reference each one is compared against, where there is one.
#include "suite.h"

namespace {
const int registered[] = {
    bench::Target("BM_NextSaleNumber", 10.0),
};
}  // namespace
