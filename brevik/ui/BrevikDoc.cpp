/*
 * Connects the document's open and save to the all-or-nothing program file functions.
 */
#include "brevik/ui/BrevikDoc.h"

#include "brevik/model/ProgramFile.h"

namespace brevik {

bool CBrevikDoc::OnOpenDocument(const QString& path)
{
    return LoadProgramFile(program_, path);
}

bool CBrevikDoc::OnSaveDocument(const QString& path)
{
    return SaveProgramFile(program_, path);
}

}  // namespace brevik
