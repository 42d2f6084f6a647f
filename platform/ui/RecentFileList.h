#pragma once
// The recent-file list of the File menu, kept in the settings under the
// program's registry key, section "Recent File List", entries "File1".."FileN".
#include <QString>
#include <vector>

namespace platform {

class CRecentFileList {
public:
    CRecentFileList(QString organisation, QString application, int size);

    // Reads the entries kept in the settings (missing and empty ones skipped).
    void ReadList();
    // Writes every entry to the settings.
    void WriteList() const;

    // Puts the path first, removing an older entry of the same path and the
    // last one when the list is full; the settings follow at once.
    void Add(const QString& path);
    void Remove(int index);

    int GetSize() const { return size_; }
    int Count() const { return static_cast<int>(entries_.size()); }
    const QString& operator[](int index) const { return entries_.at(static_cast<size_t>(index)); }
    const std::vector<QString>& Entries() const { return entries_; }
    // The menu caption of entry `index`: "&1 name".
    QString MenuText(int index) const;

private:
    QString organisation_;
    QString application_;
    int size_;
    std::vector<QString> entries_;
};

}  // namespace platform
