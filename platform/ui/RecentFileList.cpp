/*
 * Keeps the recent-file list in memory and mirrors it to QSettings under the organisation and
 * application names, one value per slot from File1 up to FileN, where N is the list size. ReadList
 * rebuilds the list from those values. Add and Remove change the list and then rewrite every slot
 * through WriteList, so the settings follow each change.
 */
#include "platform/ui/RecentFileList.h"

#include <QFileInfo>
#include <QSettings>

namespace platform {

namespace {
const QString kSection = QStringLiteral("Recent File List");
}

// A size of zero or less becomes 1, so the list always has at least one slot.
CRecentFileList::CRecentFileList(QString organisation, QString application, int size)
    : organisation_(std::move(organisation)), application_(std::move(application)), size_(size > 0 ? size : 1)
{
}

void CRecentFileList::ReadList()
{
    entries_.clear();
    QSettings settings(organisation_, application_);
    settings.beginGroup(kSection);
    for (int i = 1; i <= size_; ++i) {
        const QString path = settings.value(QStringLiteral("File%1").arg(i)).toString();
        if (!path.isEmpty())
            entries_.push_back(path);
    }
}

void CRecentFileList::WriteList() const
{
    QSettings settings(organisation_, application_);
    settings.beginGroup(kSection);
    for (int i = 1; i <= size_; ++i) {
        const QString key = QStringLiteral("File%1").arg(i);
        // Slots past the current count are removed, so a shorter list leaves no stale values
        // behind: with size 4 and two entries, File3 and File4 are removed.
        if (i <= Count())
            settings.setValue(key, entries_[static_cast<size_t>(i - 1)]);
        else
            settings.remove(key);
    }
}

void CRecentFileList::Add(const QString& path)
{
    // Paths are stored absolute, so the same file given relatively and absolutely erases to one
    // entry.
    const QString full = QFileInfo(path).absoluteFilePath();
    std::erase(entries_, full);
    entries_.insert(entries_.begin(), full);
    if (Count() > size_)
        entries_.resize(static_cast<size_t>(size_));
    WriteList();
}

void CRecentFileList::Remove(int index)
{
    if (index < 0 || index >= Count())
        return;
    entries_.erase(entries_.begin() + index);
    WriteList();
}

QString CRecentFileList::MenuText(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return QStringLiteral("&%1 %2").arg(index + 1).arg(QFileInfo(entries_[static_cast<size_t>(index)]).fileName());
}

}  // namespace platform
