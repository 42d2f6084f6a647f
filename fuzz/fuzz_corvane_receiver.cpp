// libFuzzer target: Corvane's receiver and reply handling over any bytes.
// The first three bytes choose the model kind, the panel's reactions and the
// sizes of the reads (see CorvaneReceiverDriver.h); a stored value outside
// its limits stops the run.
#include <cstddef>
#include <cstdint>

#include "fuzz/CorvaneReceiverDriver.h"
#include "fuzz/FuzzApplication.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::StopOnViolation(fuzzdriver::RunCorvaneReceiver(data, size).violation);
    return 0;
}
