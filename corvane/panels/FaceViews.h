#pragma once
// The four views the document templates name: each is the one front panel
// over its model's description, under the class name the framework knows it
// by.
#include "corvane/panels/FacePanel.h"

namespace corvane {

class CTarvoFaceView : public CFacePanel {
    Q_OBJECT
public:
    CTarvoFaceView() : CFacePanel(Describe(ModelId::Tarvo)) {}
};

class CSelkaFaceView : public CFacePanel {
    Q_OBJECT
public:
    CSelkaFaceView() : CFacePanel(Describe(ModelId::Selka)) {}
};

class CWenroFaceView : public CFacePanel {
    Q_OBJECT
public:
    CWenroFaceView() : CFacePanel(Describe(ModelId::Wenro)) {}
};

class CUlmoFace : public CFacePanel {
    Q_OBJECT
public:
    CUlmoFace() : CFacePanel(Describe(ModelId::Ulmo)) {}
};

// A new, not yet created panel of the model.
std::unique_ptr<CFacePanel> MakeFacePanel(ModelId model);

}  // namespace corvane
