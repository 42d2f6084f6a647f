// libFuzzer target: Brevik's receiver and reply parsers over any bytes. The
// first two bytes choose the view's reactions, the read-back output count and
// the sizes of the reads (see BrevikReceiverDriver.h); a stored value outside
// its limits stops the run.
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "fuzz/BrevikReceiverDriver.h"

namespace {
// The application keeps references to its arguments until it is destroyed
// at exit, so they live as long as the process.
int g_argc = 1;
char g_name[] = "fuzz_brevik_receiver";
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
    const brevikfuzz::RunResult result = brevikfuzz::RunBrevikReceiver(data, size);
    if (!result.violation.empty()) {
        std::fprintf(stderr, "stored value out of range: %s\n", result.violation.c_str());
        std::abort();
    }
    return 0;
}
