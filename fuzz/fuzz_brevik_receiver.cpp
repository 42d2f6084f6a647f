// libFuzzer target: Brevik's receiver and reply parsers over any bytes. The
// first two bytes choose the view's reactions, the read-back output count and
// the sizes of the reads (see BrevikReceiverDriver.h); a stored value outside
// its limits stops the run.
#include <cstddef>
#include <cstdint>

#include "fuzz/BrevikReceiverDriver.h"
#include "fuzz/FuzzApplication.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::StopOnViolation(brevikfuzz::RunBrevikReceiver(data, size).violation);
    return 0;
}
