#pragma once
// The port list of the connection and device-id dialogs: which names the
// list offers, which one it opens on and the port name the dialog starts
// with, from the machine's ports and the port name remembered from before.
//
// The remembered name is taken again only when a listed name equals it
// (letter case aside): a remembered COM1 never selects COM10. Otherwise the
// first USB port is preselected (the cable the installer plugged in), else
// the first port. A machine without a named port offers the single item
// "NULL", which OK refuses.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/serial/EnumComPorts.h"

namespace brevik {

// The single item of a port list without ports, and the port name then.
inline constexpr const char* kNoPortName = "NULL";

struct PortChoice {
    QStringList items;  // in the machine's order
    int selected = 0;   // index into items
    QString portName;   // the selected item's text

    // No port can be opened: the list offers "NULL" only.
    bool IsNone() const { return portName == QLatin1String(kNoPortName); }
    bool operator==(const PortChoice&) const = default;
};

// Entries without a name are not offered.
PortChoice ChoosePort(const std::vector<platform::ComPortInfo>& ports, const QString& remembered);

}  // namespace brevik
