#pragma once
// What the panel logic (CPanelLogic) tells the front panel's widgets. Strips are
// numbered as in PanelDescription::strips (inputs left to right, then the
// outputs); the widget finds the strip's controls there. Every call only
// shows: nothing here writes a record.
#include <QString>

namespace corvane {

// How a strip shows a gain step.
struct StripGain {
    int step = 0;           // the record's gain step
    int faderPosition = 0;  // 0..gainMax, the highest gain at the top
    QString text;           // the typed-gain panel's text ("-1.5dB"); empty where a numeric edit shows the step
};

class IPanelView {
public:
    virtual ~IPanelView() = default;

    // Gain edit and fader of a strip.
    virtual void ShowGain(int strip, const StripGain& gain) = 0;
    // The gain edit only: the strip's fader stays where it stands (the user
    // is moving it).
    virtual void ShowGainText(int strip, const StripGain& gain) = 0;
    virtual void ShowPolarity(int strip, bool inverted) = 0;
    // Only on panels with mute buttons.
    virtual void ShowMute(int strip, bool muted) = 0;
    // The curve button in the channel's colour (shown) or greyed (hidden).
    virtual void ShowCurveButton(int strip, bool shown) = 0;
    // The EQ and signal buttons' closed look; an input's delay button is
    // given its closed look by ShowDelayText. Open dialogs stay open.
    virtual void ShowDialogButtonsClosed(int strip) = 0;
    // The input's delay button, closed look, with this caption.
    virtual void ShowDelayText(int strip, const QString& text) = 0;
    // Only the delay button's caption; its look, open or closed, stays.
    virtual void ShowDelayCaption(int strip, const QString& text) = 0;
    // Only on panels whose name edits show the names.
    virtual void ShowName(int strip, const QString& name) = 0;
    // The curve display's EQ view repaints from its data.
    virtual void RedrawCurves() = 0;
    // The whole panel is drawn again (after every strip was shown again).
    virtual void RepaintPanel() = 0;
};

}  // namespace corvane
