#pragma once
// What the screenshot makers share: how a picture is handed on to be saved,
// and the wait that lets a window finish drawing before it is grabbed.
#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <functional>

namespace shots {

// Saves a picture under its file name; true when it was written.
using SaveShot = std::function<bool(const QImage&, const QString&)>;

// Lets posted switches and pending paints run.
inline void Settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

}  // namespace shots
