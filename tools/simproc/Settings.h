#pragma once
// The settings a simulated processor holds, as text for a person: the
// device's ids and names, then every channel's level block, equaliser
// bands, crossover and limiter or gate. The numbers are the device's own
// values (steps and indexes as the frames carry them, hertz where the
// device keeps hertz), so that what a program shows can be checked against
// what reached the device.
#include <string>

namespace simproc {

class BrevikDevice;
class CorvaneDevice;

// `channel` empty: the whole device; otherwise one channel by its name on
// the panel, any case: "in1".."in4" and "out1".."out8" for Corvane, "a" or
// "in1" and "1".."4" or "out1".."out4" for Brevik. An unknown channel gives
// an empty text.
std::string DescribeSettings(const CorvaneDevice& device, const std::string& channel = {});
std::string DescribeSettings(const BrevikDevice& device, const std::string& channel = {});

}  // namespace simproc
