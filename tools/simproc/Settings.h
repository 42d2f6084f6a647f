#pragma once
// The settings a simulated processor holds, as text for a person: the
// device's ids and names, then every channel's level block, equaliser
// bands, crossover and limiter or gate. Each number is the device's own
// value (a step or index as the frames carry it, hertz where the device
// keeps hertz), and beside it, in brackets or on a "shown" row of the band
// table, the text the program's window shows for it, made by the program's
// own scales and texts (Corvane's panels and channel dialogs, Brevik's
// channel pages with their units). Codes the windows show as a choice
// (mute, polarity, filter types and slopes of the bands, Brevik's
// alignments and slopes) and values they show as they are (Brevik's hertz)
// stay bare. So what a program shows can be checked against what reached
// the device.
//
// A Corvane device keeps 12 channels and one gate and input source, but a
// model shows only its own inputs and outputs, and only the Wide models a
// gate and a source: the listing leaves out what the model does not have
// and names the channels it left out.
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
