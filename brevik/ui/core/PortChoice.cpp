/*
 * Builds the port list from the named ports and picks the item to open on: the remembered name,
 * else the first named USB port, else item 0.
 */
#include "brevik/ui/core/PortChoice.h"

namespace brevik {

namespace {

int IndexOfName(const QStringList& items, const QString& name)
{
    // An empty name matches nothing; otherwise the first item equal to it apart from letter case
    // wins.
    if (name.isEmpty())
        return -1;
    for (int i = 0; i < items.size(); ++i)
        if (items[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

}  // namespace

PortChoice ChoosePort(const std::vector<platform::ComPortInfo>& ports, const QString& remembered)
{
    PortChoice choice;
    for (const platform::ComPortInfo& port : ports)
        if (!port.displayName.empty())
            choice.items << QString::fromStdString(port.displayName);
    if (choice.items.isEmpty()) {
        choice.items << QString::fromLatin1(kNoPortName);
        choice.portName = choice.items.front();
        return choice;
    }

    int selected = IndexOfName(choice.items, remembered);
    if (selected < 0) {
        for (const platform::ComPortInfo& port : ports) {
            if (port.usb && !port.displayName.empty()) {
                // Only the first named USB port is tried; its index is that of the first item with
                // its name.
                selected = IndexOfName(choice.items, QString::fromStdString(port.displayName));
                break;
            }
        }
    }
    choice.selected = selected < 0 ? 0 : selected;
    choice.portName = choice.items[choice.selected];
    return choice;
}

}  // namespace brevik
