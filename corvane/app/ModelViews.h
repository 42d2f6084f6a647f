#pragma once
// The views of the four processor models, as the document templates make
// them. This is the one place that decides which class shows a model.
#include <QString>
#include <memory>

#include "platform/ui/DocView.h"

namespace corvane {

enum class ShellModel { Tarvo, Selka, Wenro, Ulmo };

struct ShellModelInfo {
    ShellModel model;
    const char* viewClass;   // class the framework knows the view by
    const char* title;       // document title the view gives its document
    int openCommand;         // main-frame command that opens it
    int escId;               // id of its ESC button
    int modelKind;           // model code its link and dialogs get (ModelKind.h)
};

const ShellModelInfo& ModelInfo(ShellModel model);

// A new, not yet created view of the model.
std::unique_ptr<platform::CView> MakeModelView(ShellModel model);

}  // namespace corvane
