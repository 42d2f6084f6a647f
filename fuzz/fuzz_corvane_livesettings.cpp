// libFuzzer target: Corvane's live-settings reader (".dia") over any bytes.
// Byte 0 says whether the rest is the file or edits to a file of ours (see
// FileDriverSupport.h); a failed load that changed the document, or a store
// of what loaded that is not a fixed point, stops the run.
#include <cstddef>
#include <cstdint>

#include "fuzz/CorvaneFileDriver.h"
#include "fuzz/FuzzApplication.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::StopOnViolation(fuzzsupport::RunFileReader<corvanefuzz::LiveSettings>(data, size).violation);
    return 0;
}
