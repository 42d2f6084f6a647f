#pragma once
// The list of serial ports offered by the connection dialogs.
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

struct ComPortInfo {
    std::string devicePath;   // what the port is opened with (/dev/ttyUSB0)
    std::string portName;     // the port's own name (ttyUSB0)
    std::string displayName;  // the text offered in the port list
    bool usb = false;         // the port belongs to a USB device
    std::string description;  // a readable description
};

// A failure of the system's port listing, carrying its message text.
class ComPortEnumError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Name of the environment variable listing further lines to offer, as
// device paths separated by ':' (pseudo-terminals of a simulated processor,
// for example). Each one that exists is added after the system's ports,
// under its full path.
inline constexpr const char* kExtraPortsVariable = "SERIAL_EXTRA_PORTS";

// Empties `ports` and fills it with the serial ports of the machine, in the
// system's order, then the extra lines. With `ignoreBusy`, a port that
// cannot be opened for reading and writing right now is left out. An entry
// without a display name takes its port name; one without a description
// takes the display name, cut before a trailing " (...)". Throws
// ComPortEnumError on a failure of the system listing.
void EnumComPorts(std::vector<ComPortInfo>& ports, bool ignoreBusy);

// The completion rule above for one entry.
void CompleteComPortInfo(ComPortInfo& info);

}  // namespace platform
