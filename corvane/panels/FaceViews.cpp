/*
 * Picks the panel view class for a model id and returns it uncreated; an id outside the four cases
 * yields nullptr.
 */
#include "corvane/panels/FaceViews.h"

namespace corvane {

std::unique_ptr<CFacePanel> MakeFacePanel(ModelId model)
{
    switch (model) {
    case ModelId::Tarvo: return std::make_unique<CTarvoFaceView>();
    case ModelId::Selka: return std::make_unique<CSelkaFaceView>();
    case ModelId::Wenro: return std::make_unique<CWenroFaceView>();
    case ModelId::Ulmo: return std::make_unique<CUlmoFace>();
    }
    return nullptr;
}

}  // namespace corvane
