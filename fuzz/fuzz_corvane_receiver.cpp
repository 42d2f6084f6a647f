// libFuzzer target: Corvane's receiver and reply handling over any bytes.
// The first three bytes choose the model kind, the panel's reactions and the
// sizes of the reads (see CorvaneReceiverDriver.h); a stored value outside
// its limits stops the run.
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "fuzz/CorvaneReceiverDriver.h"

namespace {
// The application keeps references to its arguments until it is destroyed
// at exit, so they live as long as the process.
int g_argc = 1;
char g_name[] = "fuzz_corvane_receiver";
char* g_argv[] = {g_name, nullptr};
std::unique_ptr<QCoreApplication> g_app;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Deferred message boxes are posted through the event loop.
    g_app = std::make_unique<QCoreApplication>(g_argc, g_argv);
    // libFuzzer ends with exit(): the application must go before the
    // library's own statics that were made along with it.
    std::atexit([] { g_app.reset(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzzdriver::RunResult result = fuzzdriver::RunCorvaneReceiver(data, size);
    if (!result.violation.empty()) {
        std::fprintf(stderr, "stored value out of range: %s\n", result.violation.c_str());
        std::abort();
    }
    return 0;
}
