/*
 * Builds a model's view as the face panel made for its id.
 */
#include "corvane/app/ModelViews.h"

#include "corvane/panels/FaceViews.h"

namespace corvane {

std::unique_ptr<platform::CView> MakeModelView(const ModelDescriptor& model)
{
    return MakeFacePanel(model.id);
}

}  // namespace corvane
