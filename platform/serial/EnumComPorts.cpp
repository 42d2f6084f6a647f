/*
 * Builds the list of serial ports that the connection dialogs offer. The system's ports come from
 * QSerialPortInfo in its order. Device paths named in kExtraPortsVariable follow, but only those
 * that exist and are not listed already. With ignoreBusy, each entry is then probed by actually
 * opening it, and those that fail are dropped. Survivors get blank names and descriptions filled
 * in by CompleteComPortInfo before being moved into `ports`.
 */
#include "platform/serial/EnumComPorts.h"

#include <QFileInfo>
#include <QSerialPortInfo>

#include <cstdlib>

#include "platform/serial/ComPort.h"

namespace platform {

namespace {

// Opens the line for reading and writing, as a link would, and closes it
// again.
bool CanOpen(const std::string& devicePath)
{
    CComPort probe;
    return probe.Open(devicePath, nullptr) == kComOk;
}

}  // namespace

// Only blank fields are filled, so a description from the system listing is kept as it is.
void CompleteComPortInfo(ComPortInfo& info)
{
    if (info.displayName.empty())
        info.displayName = info.portName;
    if (info.description.empty()) {
        info.description = info.displayName;
        const std::string& d = info.description;
        const std::size_t open = d.find(" (");
        // For example, a display name "ttyUSB0 (USB adapter)" yields the description "ttyUSB0".
        // Requiring open >= 1 keeps a name that starts with " (" from being cut to nothing, and d
        // is non-empty here because find succeeded.
        if (open != std::string::npos && open >= 1 && d.back() == ')')
            info.description.erase(open);
    }
}

namespace {

// Splits the variable on ':' and drops empty pieces, so "a::b:" gives "a" and "b", and an empty or
// unset variable gives nothing.
std::vector<std::string> ExtraPorts()
{
    std::vector<std::string> out;
    const char* value = std::getenv(kExtraPortsVariable);
    if (!value)
        return out;
    std::string list(value);
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (end > start)
            out.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace

void EnumComPorts(std::vector<ComPortInfo>& ports, bool ignoreBusy)
{
    ports.clear();
    std::vector<ComPortInfo> found;
    for (const QSerialPortInfo& qi : QSerialPortInfo::availablePorts()) {
        ComPortInfo info;
        info.devicePath = qi.systemLocation().toStdString();
        info.portName = qi.portName().toStdString();
        info.displayName = info.portName;
        // An entry counts as USB when the system reports a vendor identifier for it.
        info.usb = qi.hasVendorIdentifier();
        info.description = qi.description().toStdString();
        found.push_back(std::move(info));
    }
    for (const std::string& path : ExtraPorts()) {
        bool listed = false;
        // Duplicates are matched on the exact devicePath string, so another spelling of the same
        // node is not caught.
        for (const ComPortInfo& known : found)
            listed = listed || known.devicePath == path;
        if (listed || !QFileInfo::exists(QString::fromStdString(path)))
            continue;
        ComPortInfo info;
        info.devicePath = path;
        info.portName = path;
        info.displayName = path;
        info.description = "Virtual line";
        found.push_back(std::move(info));
    }
    // Filtering happens before completion, so ports that cannot be opened are never completed;
    // each probe opens the real device, which is why it runs only with ignoreBusy.
    for (ComPortInfo& info : found) {
        if (ignoreBusy && !CanOpen(info.devicePath))
            continue;
        CompleteComPortInfo(info);
        ports.push_back(std::move(info));
    }
}

}  // namespace platform
