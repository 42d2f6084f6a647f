// libFuzzer target: Brevik's program-file reader over any bytes. Byte 0 says
// whether the rest is the file or edits to a file of ours (see
// FileDriverSupport.h); a failed load that changed the program, or a store
// of what loaded that is not a fixed point, stops the run.
#include <cstddef>
#include <cstdint>

#include "fuzz/BrevikFileDriver.h"
#include "fuzz/FuzzApplication.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::StopOnViolation(fuzzsupport::RunFileReader<brevikfuzz::ProgramFile>(data, size).violation);
    return 0;
}
