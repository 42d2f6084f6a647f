#include "fuzz/FuzzApplication.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
// The application keeps references to its arguments until it is destroyed
// at exit, so they live as long as the process.
int g_argc = 1;
char* g_argv[] = {nullptr, nullptr};
std::unique_ptr<QCoreApplication> g_app;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The program's own name, from the arguments of main, which outlive us.
    static char fallbackName[] = "fuzz";
    g_argv[0] = *argc > 0 && (*argv)[0] ? (*argv)[0] : fallbackName;
    g_app = std::make_unique<QCoreApplication>(g_argc, g_argv);
    // libFuzzer ends with exit(): the application must go before the
    // library's own statics that were made along with it.
    std::atexit([] { g_app.reset(); });
    return 0;
}

namespace fuzzsupport {

void StopOnViolation(const std::string& violation)
{
    if (violation.empty())
        return;
    std::fprintf(stderr, "rule broken: %s\n", violation.c_str());
    std::abort();
}

}  // namespace fuzzsupport
