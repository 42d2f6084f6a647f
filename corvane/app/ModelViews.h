#pragma once
// The views of the four processor models, as the document templates make
// them. This is the one place that decides which class shows a model.
#include <memory>

#include "corvane/model/ModelTable.h"
#include "platform/ui/DocView.h"

namespace corvane {

// A new, not yet created view of the model.
std::unique_ptr<platform::CView> MakeModelView(const ModelDescriptor& model);

}  // namespace corvane
