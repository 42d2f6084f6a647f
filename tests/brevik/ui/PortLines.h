#pragma once
// Port lists for the port dialogs' tests: an entry of a listing made up by
// the test, and a line the machine's own listing offers beside its ports.
#include <QTemporaryFile>
#include <string>

#include "platform/serial/EnumComPorts.h"

namespace brevik {

// A listing's entry named `name` on every count.
inline platform::ComPortInfo FakePort(const std::string& name, bool usb = false)
{
    platform::ComPortInfo info;
    info.devicePath = "/dev/" + name;
    info.portName = name;
    info.displayName = name;
    info.usb = usb;
    return info;
}

// For as long as the object lives, the machine's listing also offers an
// empty scratch file, named in the listing's extra-ports variable.
class ExtraPortLine {
public:
    ExtraPortLine()
    {
        file_.open();
        qputenv(platform::kExtraPortsVariable, file_.fileName().toUtf8());
    }
    ~ExtraPortLine() { qunsetenv(platform::kExtraPortsVariable); }
    ExtraPortLine(const ExtraPortLine&) = delete;
    ExtraPortLine& operator=(const ExtraPortLine&) = delete;

    QString Name() const { return file_.fileName(); }

private:
    QTemporaryFile file_;
};

}  // namespace brevik
