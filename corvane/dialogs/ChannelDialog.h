#pragma once
// What the three modeless channel dialogs (equaliser, output signal, input)
// have in common: who they are (device model, channel, processor model and its code, kind),
// their title, the curve display they drive, the call back to the panel that
// opened them when they close, the keys (Enter and Esc commit typed values
// and close nothing; Tab stays in the equaliser and signal dialogs) and the
// colours of their controls over a background picture of our own.
//
// A dialog reaches its panel only through IChannelDialogHost, by a handle
// that lapses when the host goes, so a dialog never calls into a panel that
// no longer exists. A closing dialog tells its host, hides and is deleted
// once its close handler has returned.
#include <QImage>
#include <QLineEdit>
#include <QString>

#include <memory>
#include <span>
#include <string>

#include "platform/ui/Dialog.h"
#include "platform/ui/TypedText.h"

namespace corvane {

class CAudioData;
class CChInData;
class CChOutData;
class CDrawMap;
class IChannelDialogHost;
struct ModelDescriptor;

// Channels are numbered as the curve display counts them: inputs 0..3,
// outputs 4..11.

// The kinds of channel dialog; a strip's EQ button opens Eq, an input's
// delay button Delay, an output's signal button Signal.
enum class ChannelDialogKind { Eq, Delay, Signal };
inline constexpr int kChannelDialogKinds = 3;

// What a host may ask of an open channel dialog, without knowing its class.
class IChannelDialog {
public:
    virtual ~IChannelDialog() = default;

    virtual ChannelDialogKind Kind() const = 0;
    // The curve display's number of the channel edited (an output's signal
    // dialog: 4 + output).
    virtual int ChannelNumber() const = 0;
    // Brings the dialog to the front with the keyboard focus.
    virtual void Focus() = 0;
    // The record changed from outside (a read, a recall, a copy): every
    // control shows it again.
    virtual void Reload() = 0;
    // A band of the channel was dragged on the curve display (equaliser
    // dialogs; others ignore it).
    virtual void Refresh(int band) = 0;
    // The output's crossover was dragged (signal dialogs; others ignore it).
    virtual void RefreshCrossover() = 0;
    // Closes without telling the host and without touching the curve
    // display or the model (both may be going); deleted later.
    virtual void CloseQuietly() = 0;
};

// The panel side of a channel dialog: told when a dialog closes.
class IChannelDialogHost {
public:
    IChannelDialogHost();
    virtual ~IChannelDialogHost();
    IChannelDialogHost(const IChannelDialogHost&) = delete;
    IChannelDialogHost& operator=(const IChannelDialogHost&) = delete;

    // The dialog is closing; its window still exists and it is deleted
    // after this returns.
    virtual void OnChannelDialogClosed(IChannelDialog& dialog) = 0;

    // A handle that lapses when this host is destroyed.
    std::weak_ptr<IChannelDialogHost* const> Handle() const { return self_; }

private:
    std::shared_ptr<IChannelDialogHost* const> self_;
};

class CChannelDialog : public platform::CBkDialog, public IChannelDialog {
    Q_OBJECT
public:
    // The dialog's title: "In1-EQDialog", "Out3-EQDialog",
    // "Out1-SignalDialog", "In2-DelDialog"; empty for a channel number the
    // kind has not.
    static QString TitleOf(ChannelDialogKind kind, int channelNumber);
    // The background picture of a dialog of that size, drawn once per size.
    static QImage DrawBackground(QSize size);
    // Where a dialog of that kind is put on the screen (its top-left).
    static QPoint CornerOf(ChannelDialogKind kind);

    CChannelDialog(ChannelDialogKind kind, platform::FormTemplate form, QWidget* parent = nullptr);
    ~CChannelDialog() override;

    // --- identity, given before the window is created --------------------
    void SetSettings(CAudioData* settings) { settings_ = settings; }
    CAudioData* Settings() const { return settings_; }
    // Equaliser: channel 0..11; signal: output 0..7; input: input 0..3.
    void SetChannel(int channel) { channel_ = channel; }
    int Channel() const { return channel_; }
    void SetModel(const ModelDescriptor& model) { model_ = &model; }
    const ModelDescriptor* Model() const { return model_; }
    // The model's ModelKind code (-1 before a model is given).
    int ModelKind() const;
    void SetCurveDisplay(CDrawMap* curves) { curves_ = curves; }
    CDrawMap* CurveDisplay() const { return curves_; }
    // The host told on closing; nullptr tells nobody.
    void SetHost(IChannelDialogHost* host);
    bool IsClosing() const { return closing_; }
    QString Title() const { return TitleOf(kind_, ChannelNumber()); }

    // The record edited, or nullptr (no model, or a channel it has not).
    CChInData* InputRecord() const;
    CChOutData* OutputRecord() const;

    // Opens the dialog as a panel does: identity, window (false when it
    // cannot be made), title, shown without taking the activation, then the
    // dialog's own opening (OnOpened) and the curve display on the channel.
    bool Open(CAudioData* settings, int channel, const ModelDescriptor& model, CDrawMap* curves,
              IChannelDialogHost* host);
    // A new dialog of class T (made from its parent) opened as above, or
    // nullptr when it cannot be made; for a panel's dialog factory.
    template <class T>
    static T* OpenNew(QWidget* parent, CAudioData* settings, int channel, const ModelDescriptor& model,
                      CDrawMap* curves, IChannelDialogHost* host)
    {
        auto* dialog = new T(parent);
        if (dialog->Open(settings, channel, model, curves, host))
            return dialog;
        delete dialog;
        return nullptr;
    }

    // The curve display shows this dialog's channel in its view: an
    // equaliser dialog the EQ view with the channel loaded and its first
    // band, a signal dialog the output's crossover. The input dialog leaves
    // it. Nothing without a model or a curve display, or while closing.
    void FollowOnCurves();

    // IChannelDialog
    ChannelDialogKind Kind() const override { return kind_; }
    int ChannelNumber() const override;
    void Focus() override;
    void Refresh(int) override {}
    void RefreshCrossover() override {}
    void CloseQuietly() override;

protected:
    // Background, corner; subclasses call it first.
    bool OnInitDialog() override;
    // After the window is shown by Open (the equaliser reloads its bands).
    virtual void OnOpened() {}
    // Enter or Esc: commit every typed value that waits, into the record.
    // Called only with a model.
    virtual void CommitTypedValues() {}
    // The close box: the curve display gives up the channel, the host is
    // told, and the dialog goes.
    void OnClose() override;
    // After a reload: the text of each edit the user is typing into
    // (`editIds[field]`) goes back to the logic, waiting for Enter or Esc.
    template <class Logic>
    void HandBackTypedTexts(Logic& logic, std::span<const int> editIds)
    {
        for (int field = 0; field < static_cast<int>(editIds.size()); ++field)
            if (auto* edit = Item<QLineEdit>(editIds[static_cast<std::size_t>(field)]);
                edit && platform::KeepsTypedText(*edit))
                logic.OnTextChanged(field, edit->text().toStdString());
    }

    QColor BackgroundColor() const override;
    bool OnCtlColor(int id, QWidget* control, platform::CtlColor& colours) override;
    bool PreTranslateKey(QKeyEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent* event) override;

private:
    void ReleaseCurves();
    void Go();

    const ChannelDialogKind kind_;
    CAudioData* settings_ = nullptr;
    int channel_ = -1;
    const ModelDescriptor* model_ = nullptr;
    CDrawMap* curves_ = nullptr;
    std::weak_ptr<IChannelDialogHost* const> host_;
    bool closing_ = false;
};

}  // namespace corvane
