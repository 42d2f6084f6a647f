#include "corvane/app/ModelViews.h"

#include "corvane/app/AppCommands.h"
#include "corvane/app/PlaceholderView.h"
#include "corvane/link/ModelKind.h"

namespace corvane {

const ShellModelInfo& ModelInfo(ShellModel model)
{
    static const ShellModelInfo infos[] = {
        {ShellModel::Tarvo, "CTarvoFaceView", "Tarvo", ID_OPEN_TARVO, 1004, MODEL_TARVO},
        {ShellModel::Selka, "CSelkaFaceView", "Selka", ID_OPEN_SELKA, 1182, MODEL_SELKA},
        {ShellModel::Wenro, "CWenroFaceView", "Wenro", ID_OPEN_WENRO, 1182, MODEL_WENRO},
        {ShellModel::Ulmo, "CUlmoFace", "Ulmo", ID_OPEN_ULMO, 1182, MODEL_ULMO},
    };
    return infos[static_cast<int>(model)];
}

std::unique_ptr<platform::CView> MakeModelView(ShellModel model)
{
    // Until the front panels join, each model shows a stand-in.
    return std::make_unique<CModelPlaceholderView>(model);
}

}  // namespace corvane
