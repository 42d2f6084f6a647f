#pragma once
// Set-up shared by the test programs' main functions.
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

// Puts the standard paths in test mode and, since test programs run side by
// side under CTest, gives this one its own settings folder (the recent-file
// list among them). Keep the returned folder alive for the whole run.
inline std::unique_ptr<QTemporaryDir> IsolateTestRun()
{
    QStandardPaths::setTestModeEnabled(true);
    auto settingsDir = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir->path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir->path());
    return settingsDir;
}

}  // namespace testsupport
