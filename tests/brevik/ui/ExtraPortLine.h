#pragma once
// A line the port listing offers beside the machine's own ports, for as
// long as the object lives: an empty scratch file named in the listing's
// extra-ports variable.
#include <QTemporaryFile>

#include "platform/serial/EnumComPorts.h"

namespace brevik {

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
