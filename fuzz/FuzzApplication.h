#pragma once
// What every libFuzzer program here has around its driver: the application
// that deferred message boxes are posted through (LLVMFuzzerInitialize, in
// FuzzApplication.cpp), and a stop when a run breaks a rule of its driver
// (a stored value out of its limits, a file reader that is not all-or-nothing).
#include <string>

namespace fuzzsupport {

// Ends the process with the violation on stderr; nothing when it is empty.
void StopOnViolation(const std::string& violation);

}  // namespace fuzzsupport
