#pragma once
// The window layer's document for Corvane: it carries one CCorvaneDoc (the
// live settings and the program bank) and reads and writes ".dia" files through
// it. Views reach the CCorvaneDoc with GetCorvaneDoc.
#include "corvane/model/CorvaneDoc.h"
#include "platform/ui/DocView.h"

namespace corvane {

class CShellDocument : public platform::CDocument {
public:
    CCorvaneDoc& Doc() { return doc_; }
    const CCorvaneDoc& Doc() const { return doc_; }

    bool OnNewDocument() override { return doc_.OnNewDocument(); }
    // Reads the live settings; a file that cannot be read or holds no
    // complete archive leaves the document as it was and returns false.
    bool OnOpenDocument(const QString& path) override { return doc_.LoadLiveSettingsFile(path); }
    bool OnSaveDocument(const QString& path) override { return doc_.StoreLiveSettingsFile(path); }

private:
    CCorvaneDoc doc_;
};

// The CCorvaneDoc of a window-layer document, or nullptr.
inline CCorvaneDoc* GetCorvaneDoc(platform::CDocument* document)
{
    auto* shell = dynamic_cast<CShellDocument*>(document);
    return shell ? &shell->Doc() : nullptr;
}

}  // namespace corvane
