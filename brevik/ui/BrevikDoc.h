#pragma once
// Brevik's document: the program being edited, one CAudio_Data with the
// defaults of a new program ("NewProgram", source 0, device id 0 until the
// view sets it). Opening a document reads a program file into it (all or
// nothing); saving writes the program file.
#include "brevik/model/Audio_Data.h"
#include "platform/ui/DocView.h"

namespace brevik {

class CBrevikDoc : public platform::CDocument {
public:
    CAudio_Data& GetProgram() { return program_; }
    const CAudio_Data& GetProgram() const { return program_; }

    bool OnOpenDocument(const QString& path) override;
    bool OnSaveDocument(const QString& path) override;

private:
    CAudio_Data program_;
};

}  // namespace brevik
