#pragma once
// The equaliser page of both channel dialogs: six bands side by side, each
// with its type list, shelf slope list (in place of the bandwidth for a
// shelving band), frequency, bandwidth and gain edits with their spins and
// an "On" / "ByPass" switch. The logic is CEqPageLogic; this page shows
// what it says and hands it every commit, then redraws the graph when a
// band changed.
#include "brevik/ui/BrevikPage.h"
#include "brevik/ui/core/EqPageLogic.h"

class QCheckBox;
class QComboBox;

namespace brevik {

class CNumSpin;

class CEQDlg : public CBrevikPage {
    Q_OBJECT
public:
    enum : int {
        IDD = 135,
        IDC_GROUP = 1072,       // + band
        IDC_FREQ = 1200,        // + band
        IDC_FREQ_SPIN = 1210,
        IDC_BW = 1220,
        IDC_BW_SPIN = 1230,
        IDC_BW_LABEL = 1240,
        IDC_GAIN = 1250,
        IDC_GAIN_SPIN = 1260,
        IDC_SWITCH = 1270,
        IDC_TYPE = 1280,
        IDC_SLOPE = 1290,
    };

    static platform::FormTemplate Form();

    explicit CEQDlg(QWidget* parent = nullptr);

    // All six bands of the selected channel (the graph follows the channel).
    void RefreshPage() override;
    // One band again after a drag on the graph: the input dialog calls
    // RefreshBand, the output dialog RefreshOutputBand.
    void RefreshBand(int band);
    void RefreshOutputBand(int band);

    const CEqPageLogic& Logic() const { return logic_; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, unsigned code) override;

private:
    CNumSpin* Spin(int id) const;
    QComboBox* Combo(int id) const;
    QCheckBox* Switch(int band) const;
    // What of a band to show again: after an edit only the controls it
    // concerns, so text typed into another edit of the band stays.
    enum Part : unsigned { kPartType = 1, kPartFrequency = 2, kPartBandwidth = 4, kPartGain = 8, kPartAll = 15 };
    void ShowBand(int band, unsigned parts = kPartAll);
    void AfterEdit(int band, unsigned parts, bool changed);

    CEqPageLogic logic_;
};

}  // namespace brevik
