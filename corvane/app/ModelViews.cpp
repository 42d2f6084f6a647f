#include "corvane/app/ModelViews.h"

#include "corvane/panels/PlaceholderView.h"

namespace corvane {

std::unique_ptr<platform::CView> MakeModelView(const ModelDescriptor& model)
{
    // Until the front panels join, each model shows a stand-in.
    return std::make_unique<CModelPlaceholderView>(model);
}

}  // namespace corvane
