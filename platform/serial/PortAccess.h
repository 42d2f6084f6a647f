#pragma once
// Whether this user may open a serial line at all. On Linux the device node
// of a USB serial adapter (/dev/ttyUSB0, /dev/ttyACM0) belongs to a group,
// "dialout" on Debian, and only its members may read and write it; a user
// outside it can neither open the line nor, with the busy ports left out,
// see it listed. The port opens and the port lists ask here, so that the
// programs can name the port and say what to do instead of a bare failure.
//
// The check is process-wide and replaceable: tests, which may run with the
// right to open anything, put their own in its place.
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/serial/EnumComPorts.h"

namespace platform {

// The group named when the device node's own cannot be named.
inline constexpr const char* kSerialGroupFallback = "dialout";

// A line this user may not open.
struct PortDenial {
    std::string devicePath;  // the device node (/dev/ttyUSB0)
    // The group whose members may read and write it, as the user sees it;
    // empty when no group but root's gives that right (the node grants its
    // group nothing, or its group is root's), so joining one would not help.
    std::string group;

    bool operator==(const PortDenial&) const = default;
};

// The device node a port name stands for: a name without a '/' (ttyUSB0)
// lives in /dev, a path is taken as it is.
std::string PortNodePath(const std::string& portName);

// Asks whether the node's rights keep this user from reading and writing
// `portName`; nothing when they do not (the line may still be busy or
// missing). Through the check in place (the system's unless replaced).
std::optional<PortDenial> CheckPortAccess(const std::string& portName);

using PortAccessCheck = std::function<std::optional<PortDenial>(const std::string& portName)>;
// Puts `check` in place of the system's; an empty one puts the system's
// back.
void SetPortAccessCheck(PortAccessCheck check);
// The system's check: the node's rights for this process's user, the group
// from the node's owner group (kSerialGroupFallback when it has no name;
// none when the node gives its group no reading and writing, or the group
// is root's).
std::optional<PortDenial> SystemPortAccess(const std::string& portName);

// The ports of `ports` this user may not open, in their order.
std::vector<PortDenial> DeniedPorts(const std::vector<ComPortInfo>& ports);

// What the user reads about ports he may not open: each port and its group,
// then what to do (join the group, then log in again; for a port no group
// opens, ask whoever looks after the machine). Empty for none.
QString PortDenialNote(const std::vector<PortDenial>& denials);

}  // namespace platform
