// The front panel widget on every model, offscreen: its first look, the keys,
// the strip buttons, the name edits, the faders and a drag on the curve
// display, each reaching the live record with its changed flag; the channel
// dialogs the strip buttons open, focus and close, and what reaches them.
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "corvane/controls/DrawMap.h"
#include "platform/ui/DynamicLED.h"
#include "corvane/controls/EditTrans.h"
#include "corvane/controls/NumEdit.h"
#include "corvane/controls/ShellDocument.h"
#include "corvane/controls/StateButton.h"
#include "corvane/controls/XPButton.h"
#include "corvane/dialogs/BoxNameDlg.h"
#include "corvane/dialogs/CopyDlg.h"
#include "corvane/dialogs/DeviceDlg.h"
#include "corvane/dialogs/EQDialog.h"
#include "corvane/dialogs/InDelDialog.h"
#include "corvane/dialogs/InterfaceDlg.h"
#include "corvane/dialogs/SignalDialog.h"
#include "corvane/model/ChannelNames.h"
#include "corvane/model/CorvaneMessages.h"
#include "corvane/model/CorvaneDoc.h"
#include "corvane/model/FrameFamily.h"
#include "corvane/panels/ChannelDialogFactory.h"
#include "corvane/panels/FaceViews.h"
#include "corvane/panels/PanelLogic.h"
#include "corvane/panels/PanelDescription.h"
#include "platform/CodePage.h"
#include "platform/ui/BitmapSlider.h"
#include "platform/ui/ButtonST.h"
#include "support/EventLoop.h"
#include "support/WidgetEvents.h"

namespace {

using namespace corvane;
using testsupport::PumpUntil;

const ModelId kModels[] = {ModelId::Tarvo, ModelId::Selka, ModelId::Wenro, ModelId::Ulmo};

std::string Name(const testing::TestParamInfo<ModelId>& info)
{
    return Describe(info.param).title;
}

void TypeKeys(QWidget& field, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&field, &press);
    }
}

// A channel dialog of one kind with a bare form, made from its parent as the
// panel's factory makes its dialogs; counts what the panel asks of it.
platform::FormTemplate BareDialogForm()
{
    platform::FormTemplate form;
    form.id = 901;
    form.caption = QStringLiteral("Hosted");
    form.units = QSize(120, 40);
    return form;
}

template <ChannelDialogKind K>
class HostedDialog : public CChannelDialog {
public:
    explicit HostedDialog(QWidget* parent) : CChannelDialog(K, BareDialogForm(), parent) {}
    void Focus() override
    {
        ++focused;
        CChannelDialog::Focus();
    }
    void Reload() override { ++reloads; }
    void Refresh(int band) override { refreshed.push_back(band); }
    void RefreshCrossover() override { ++crossoverRefreshes; }

    int focused = 0;
    int reloads = 0;
    std::vector<int> refreshed;
    int crossoverRefreshes = 0;
};

using HostedEq = HostedDialog<ChannelDialogKind::Eq>;
using HostedDelay = HostedDialog<ChannelDialogKind::Delay>;
using HostedSignal = HostedDialog<ChannelDialogKind::Signal>;

class FacePanelTest : public testing::TestWithParam<ModelId> {
protected:
    void SetUp() override { Open(); }

    // A panel over `document` (a new one unless given), shown and active.
    void Open(std::unique_ptr<CShellDocument> given = nullptr)
    {
        panel.reset();
        document = given ? std::move(given) : std::make_unique<CShellDocument>();
        panel = MakeFacePanel(GetParam());
        panel->SetDocument(document.get());
        ASSERT_TRUE(panel->Create());
        panel->resize(panel->Template().PixelSize() + QSize(20, 20));
        panel->show();
        panel->OnInitialUpdate();
        panel->activateWindow();
        ASSERT_TRUE(PumpUntil([&] { return panel->isActiveWindow(); }));
    }

    const PanelDescription& Panel() const { return DescribePanel(GetParam()); }
    const ModelDescriptor& Model() const { return Describe(GetParam()); }
    CAudioData& Settings() { return document->Doc().GetSettings(); }
    CChannelData& Record(const StripControls& s)
    {
        return s.input ? static_cast<CChannelData&>(*Settings().GetInput(s.channel))
                       : static_cast<CChannelData&>(*Settings().GetOutput(s.channel - 4));
    }
    template <class T>
    T* Item(int id) const
    {
        T* item = panel->Item<T>(id);
        EXPECT_NE(item, nullptr) << id;
        return item;
    }
    // Drags the channel's first band marker 60 pixels to the right on the
    // curve display; the band the press picked.
    int DragFirstMarker(int channel) const
    {
        CDrawMap* map = panel->Curves();
        const platform::Rect r = map->Geometry().Channel(channel)->markerRect[0];
        const QPoint marker(r.Center().x, r.Center().y);
        testsupport::Hover(*map, marker);
        testsupport::Press(*map, marker);
        const int band = map->Data().GetCurBand();
        testsupport::Move(*map, marker + QPoint(60, 0));
        testsupport::Release(*map, marker + QPoint(60, 0));
        return band;
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    std::unique_ptr<CShellDocument> document;
    std::unique_ptr<CFacePanel> panel;
};

TEST_P(FacePanelTest, FirstUpdateShowsCaptionsHeaderGainsAndTheDrawnPanel)
{
    const PanelDescription& p = Panel();
    EXPECT_EQ(panel->RuntimeClassName(), QString::fromLatin1(Model().viewClass));
    EXPECT_EQ(panel->Session()->Link().Model().kind, Model().kind);
    EXPECT_EQ(panel->Session()->Link().GetSettings(), &Settings());
    for (int c = 0; c < kPanelCommandCount; ++c)
        EXPECT_EQ(Item<CStateButton>(p.commands[static_cast<std::size_t>(c)])->GetText(),
                  QString::fromLatin1(kCommandCaptions[static_cast<std::size_t>(c)]));

    auto* led = Item<platform::CDynamicLED>(p.header.led);
    auto* link = Item<platform::CButtonST>(p.header.linkText);
    if (p.linkStateAtFirstUpdate) {
        EXPECT_EQ(led->ColourId(), platform::LED_COLOR_RED);
        EXPECT_EQ(link->DisplayText(), QStringLiteral("UnLink"));
    } else {
        EXPECT_EQ(link->DisplayText(), QStringLiteral("Link/Unlink"));
    }

    // Every gain at the model's 0 dB on a new document.
    for (const StripControls& s : p.strips) {
        EXPECT_EQ(Record(s).gain, FrameFamilyOf(Model()).GainZero()) << s.channel;
        EXPECT_EQ(Item<platform::CBitmapSlider>(s.fader)->GetPos(),
                  Model().gainMax - FrameFamilyOf(Model()).GainZero());
        EXPECT_EQ(Item<QLineEdit>(s.gainEdit)->text(), QStringLiteral("0.0dB"));
        EXPECT_EQ(Record(s).GetGeneralChanged(), 0);
        if (s.input) {
            EXPECT_EQ(Item<CXPButton>(s.dialogButton)->ShownText(), panel->Session()->Logic().DelayButtonText(s.channel));
        }
    }

    // The drawn bands and labels.
    const QImage face = panel->Canvas()->grab().toImage();
    const PanelBand& band = p.bands[1];  // the header band
    EXPECT_EQ(face.pixelColor(band.left + 2, band.top.value + 1), CFacePanel::kBandColour);
    const PanelLabel& label = p.labels[0];
    int white = 0;
    for (int y = label.at.y; y < label.at.y + 14; ++y)
        for (int x = label.at.x; x < label.at.x + 60; ++x)
            white += qGray(face.pixel(x, y)) > 180 ? 1 : 0;
    EXPECT_GT(white, 5) << label.text;
}

// A window smaller than the form scrolls it; the drawing follows the
// scroll position, except the bottom band, which keeps to the client bottom.
TEST_P(FacePanelTest, TheDrawingFollowsTheScrollPosition)
{
    panel->resize(500, 300);
    Settle();
    QScrollBar* vertical = panel->ScrollArea()->verticalScrollBar();
    ASSERT_GT(vertical->maximum(), 100);
    vertical->setValue(100);
    Settle();
    const QRect client = panel->ClientRect();
    ASSERT_EQ(client.top(), 100);
    const QImage face = panel->Canvas()->grab().toImage();
    // The bottom band: its last 12 client rows, wherever the form is.
    EXPECT_EQ(face.pixelColor(client.left() + 5, client.bottom() - 3), CFacePanel::kBandColour);
    // The header band scrolled out of view is drawn at its form place.
    const PanelBand& header = Panel().bands[1];
    EXPECT_EQ(face.pixelColor(header.left + 2, header.top.value + 1), CFacePanel::kBandColour);
}

TEST_P(FacePanelTest, AFileReadDocumentKeepsItsGains)
{
    auto loaded = std::make_unique<CShellDocument>();
    CShellDocument source;
    source.Doc().GetSettings().GetInput(0)->gain = 100;
    ASSERT_TRUE(loaded->Doc().LoadLiveSettings(source.Doc().StoreLiveSettings()));
    Open(std::move(loaded));
    EXPECT_EQ(Settings().GetInput(0)->gain, 100);
    EXPECT_EQ(Item<platform::CBitmapSlider>(Panel().strips[0].fader)->GetPos(), Model().gainMax - 100);
}

TEST_P(FacePanelTest, EnterOrEscCommitsTheTypedGainAndTabMovesNothing)
{
    struct Case {
        int strip;
        int key;
        QString typed;
        int step;  // above 0 dB
        QString shown;
    };
    const Case cases[] = {
        {1, Qt::Key_Return, QStringLiteral("1.5"), 15, QStringLiteral("1.5dB")},
        {2, Qt::Key_Escape, QStringLiteral("3"), 30, QStringLiteral("3.0dB")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const StripControls& s = Panel().strips[static_cast<std::size_t>(c.strip)];
        auto* edit = Item<QLineEdit>(s.gainEdit);
        edit->setFocus();
        ASSERT_TRUE(PumpUntil([&] { return edit->hasFocus(); }));
        testsupport::Key(*edit, Qt::Key_Tab);
        Settle();
        EXPECT_TRUE(edit->hasFocus());

        edit->selectAll();
        TypeKeys(*edit, c.typed);
        EXPECT_EQ(Record(s).GetGeneralChanged(), 0);
        if (Panel().gainEntry == GainEntry::Text) {
            EXPECT_TRUE(panel->IsGainTextPending(c.strip));
        }
        testsupport::Key(*edit, c.key);
        ASSERT_TRUE(PumpUntil([&] { return Record(s).GetGeneralChanged() == 1; }));
        EXPECT_EQ(Record(s).gain, FrameFamilyOf(Model()).GainZero() + c.step);
        EXPECT_EQ(edit->text(), c.shown);
        EXPECT_EQ(Item<platform::CBitmapSlider>(s.fader)->GetPos(),
                  Model().gainMax - FrameFamilyOf(Model()).GainZero() - c.step);
        EXPECT_FALSE(panel->IsGainTextPending(c.strip));
        if (Panel().gainEntry == GainEntry::Numeric) {
            EXPECT_FALSE(edit->hasFocus());  // the key took the focus to the panel
        }
    }
}

TEST_P(FacePanelTest, StripButtonsChangeTheirLookAndTheRecord)
{
    for (const StripControls& s : Panel().strips) {
        for (int id : {s.polarity, s.mute}) {
            if (id == kNoControl)
                continue;
            auto* button = Item<platform::CButtonST>(id);
            const QImage before = button->RenderLook();
            const auto field = [&] { return id == s.polarity ? Record(s).polarity : Record(s).mute; };
            const int was = field();
            Record(s).SetGeneralChanged(0);
            button->click();
            EXPECT_EQ(Record(s).GetGeneralChanged(), 1) << id;
            EXPECT_EQ(field(), was ? 0 : 1) << id;
            EXPECT_NE(button->RenderLook(), before) << id;
            button->click();
            EXPECT_EQ(button->RenderLook(), before) << id;
        }
        auto* curve = Item<platform::CButtonST>(s.curveButton);
        const QImage shown = curve->RenderLook();
        curve->click();
        EXPECT_FALSE(panel->Curves()->Data().GetCurve(s.channel)->visible);
        EXPECT_NE(curve->RenderLook(), shown);
        curve->click();
        EXPECT_EQ(curve->RenderLook(), shown);
    }
}

TEST_P(FacePanelTest, NameEditsStoreTypedNamesExceptOnUlmo)
{
    const StripControls& s = Panel().strips.back();
    auto* edit = Item<QLineEdit>(s.nameEdit);
    const platform::ByteString before = Record(s).name;
    edit->setFocus();
    edit->selectAll();
    TypeKeys(*edit, QStringLiteral("Sub\u00e9woofer9"));
    Settle();
    if (Panel().names.readOnly) {
        EXPECT_TRUE(edit->isReadOnly());
        EXPECT_EQ(Record(s).name, before);
        EXPECT_EQ(Record(s).GetWholeChanged(), 0);
        return;
    }
    // é is two bytes of the device's 7.
    EXPECT_EQ(edit->text(), QStringLiteral("Sub\u00e9wo"));
    EXPECT_EQ(Record(s).name, platform::ToDevice(QStringLiteral("Sub\u00e9wo")));
    EXPECT_EQ(Record(s).GetWholeChanged(), 1);
}

// The BoxName button runs the box-name dialog over the output names, sunk
// while it runs; names committed by Enter or Esc and those OK returns reach
// the records with their whole-channel flags and show in the name edits.
TEST_P(FacePanelTest, BoxNameStoresWhatTheDialogCommits)
{
    const PanelDescription& p = Panel();
    auto* button = Item<CStateButton>(p.commands[CmdBoxName]);
    bool ran = false;
    auto scope = BoxNameDialogHook().Install(
        [&](QWidget* parent, const ModelDescriptor& model, std::span<const QString> names, const BoxNameSink& sink) {
            ran = true;
            EXPECT_EQ(parent, panel.get());
            EXPECT_EQ(model.id, GetParam());
            EXPECT_EQ(std::vector<QString>(names.begin(), names.end()), OutputNames(Settings(), FrameFamilyOf(model)));
            EXPECT_EQ(button->GetState(), 0);
            const BoxNameEdit entered[] = {{0, QStringLiteral("Top")}};
            sink(entered);
            return std::optional<std::vector<BoxNameEdit>>({{1, QStringLiteral("Sub")}});
        });
    button->click();
    ASSERT_TRUE(ran);
    EXPECT_EQ(button->GetState(), 1);
    EXPECT_EQ(Settings().GetOutput(0)->name, "Top");
    EXPECT_EQ(Settings().GetOutput(1)->name, "Sub");
    EXPECT_EQ(Settings().GetOutput(0)->GetWholeChanged(), 1);
    EXPECT_EQ(Settings().GetOutput(1)->GetWholeChanged(), 1);
    const StripControls& out2 = *p.StripOfChannel(5);
    EXPECT_EQ(Item<QLineEdit>(out2.nameEdit)->text(), p.names.exchanged ? QStringLiteral("Sub") : QString());
}

TEST_P(FacePanelTest, AFaderStepRaisesTheGeneralFlag)
{
    const StripControls& s = Panel().strips[0];
    auto* fader = Item<platform::CBitmapSlider>(s.fader);
    testsupport::Key(*fader, Qt::Key_Up);
    Settle();
    EXPECT_EQ(Record(s).gain, FrameFamilyOf(Model()).GainZero() + 1);
    EXPECT_EQ(Record(s).GetGeneralChanged(), 1);
}

TEST_P(FacePanelTest, ABandDraggedOnTheDisplayReachesTheRecord)
{
    // The last output's bands all sit at 1 kHz; the marker picks one of them.
    const StripControls& s = Panel().strips.back();
    CDrawMap* map = panel->Curves();
    ASSERT_NE(map, nullptr);
    map->SetCurChannel(s.channel);
    map->LoadOutputChannel(s.channel, *Settings().GetOutput(s.channel - 4));
    const int frequency = Record(s).bands[0].frequency;
    const int band = DragFirstMarker(s.channel);
    ASSERT_GE(band, 0);
    ASSERT_LT(band, 6);
    ASSERT_TRUE(PumpUntil([&] { return Record(s).GetBandChanged(band) == 1; }));
    EXPECT_GT(Record(s).bands[static_cast<std::size_t>(band)].frequency, frequency);
    EXPECT_EQ(Record(s).gain, FrameFamilyOf(Model()).GainZero());
}

// A band switched off before linking does not hide the gain the device sent:
// the read-back's end switches every band on before the curves are reloaded.
TEST_P(FacePanelTest, AReadBackShowsTheDevicesGainOfABandSwitchedOffBefore)
{
    CDrawMap* map = panel->Curves();
    ASSERT_NE(map, nullptr);
    for (const StripControls& s : Panel().strips) {
        map->Data().SetBandOn(s.channel, 2, false);
        Record(s).bands[2].gain = 260;  // +6 dB from the device
    }
    panel->Session()->ShowReadBack();
    for (const StripControls& s : Panel().strips) {
        SCOPED_TRACE(s.channel);
        const ChannelCurve& curve = *map->Data().GetCurve(s.channel);
        for (int b = 0; b < kBandCount; ++b)
            EXPECT_TRUE(curve.bandOn[static_cast<std::size_t>(b)]) << b;
        EXPECT_DOUBLE_EQ(curve.gain[2], 6.0);
        EXPECT_NEAR(*std::max_element(curve.bandCurve[2].begin(), curve.bandCurve[2].end()), 6.0, 0.05);
    }
}

// --- the channel dialogs the strips open ------------------------------------

class FacePanelDialogs : public FacePanelTest {
protected:
    void SetUp() override
    {
        FacePanelTest::SetUp();
        ASSERT_NE(panel->Session(), nullptr);
    }
    void UseHostedDialogs()
    {
        CChannelDialogFactory& factory = panel->Session()->DialogFactory();
        factory.SetOpener(ChannelDialogKind::Eq, &CChannelDialog::OpenNew<HostedEq>);
        factory.SetOpener(ChannelDialogKind::Delay, &CChannelDialog::OpenNew<HostedDelay>);
        factory.SetOpener(ChannelDialogKind::Signal, &CChannelDialog::OpenNew<HostedSignal>);
    }
    template <class T>
    T* Open(ChannelDialogKind kind, int channel) const
    {
        return dynamic_cast<T*>(panel->Session()->ChannelDialogs().Dialog(kind, channel));
    }
    static void RunDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    struct StripButton {
        int id;
        ChannelDialogKind kind;
    };
    static std::vector<StripButton> Buttons(const StripControls& s)
    {
        return {{s.eq, ChannelDialogKind::Eq},
                {s.dialogButton, s.input ? ChannelDialogKind::Delay : ChannelDialogKind::Signal}};
    }
    // The look a strip button shows: its picture, and the delay button's state.
    QImage Look(const StripButton& b) const
    {
        if (b.kind == ChannelDialogKind::Delay)
            return Item<CXPButton>(b.id)->RenderLook();
        return Item<platform::CButtonST>(b.id)->RenderLook();
    }
};

// Each strip button opens its channel's dialog with the open look, a second
// click brings the same dialog to the front, the close box gives the closed
// look back and the next click makes a new dialog.
TEST_P(FacePanelDialogs, EveryStripButtonOpensFocusesClosesAndReopensItsDialog)
{
    UseHostedDialogs();
    CChannelDialogSlots& open = panel->Session()->ChannelDialogs();
    for (const StripControls& s : Panel().strips) {
        for (const StripButton& b : Buttons(s)) {
            auto* button = Item<QAbstractButton>(b.id);
            const QImage closed = Look(b);
            button->click();
            ASSERT_TRUE(open.IsOpen(b.kind, s.channel)) << b.id;
            auto* dialog = dynamic_cast<CChannelDialog*>(open.Dialog(b.kind, s.channel));
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), CChannelDialog::TitleOf(b.kind, s.channel));
            EXPECT_EQ(dialog->ModelKind(), Model().kind);
            EXPECT_EQ(dialog->Settings(), &Settings());
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_NE(Look(b), closed) << b.id;
            if (b.kind == ChannelDialogKind::Delay) {
                EXPECT_EQ(Item<CXPButton>(b.id)->GetState(), 0);
            }

            button->click();
            EXPECT_EQ(open.Dialog(b.kind, s.channel), dialog) << b.id;
            ASSERT_TRUE(PumpUntil([&] { return dialog->isActiveWindow(); })) << b.id;

            QPointer<CChannelDialog> gone(dialog);
            dialog->close();
            EXPECT_FALSE(open.IsOpen(b.kind, s.channel));
            EXPECT_EQ(Look(b), closed) << b.id;
            ASSERT_TRUE(PumpUntil([&] { return gone.isNull(); }));

            button->click();
            auto* again = dynamic_cast<CChannelDialog*>(open.Dialog(b.kind, s.channel));
            ASSERT_NE(again, nullptr);
            EXPECT_NE(Look(b), closed) << b.id;
            again->close();
            EXPECT_FALSE(open.IsOpen(b.kind, s.channel));
        }
    }
}

// The panel's own dialog classes: every strip's EQ button opens an
// equaliser dialog, every input's delay button an input dialog and every
// output's signal button a signal dialog, on the panel's model and document;
// the panel going closes them.
TEST_P(FacePanelDialogs, TheStripButtonsOpenThePanelsDialogClasses)
{
    std::vector<QPointer<CChannelDialog>> open;
    for (const StripControls& s : Panel().strips) {
        Item<QAbstractButton>(s.eq)->click();
        auto* eq = Open<CEQDialog>(ChannelDialogKind::Eq, s.channel);
        ASSERT_NE(eq, nullptr) << s.channel;
        EXPECT_EQ(eq->ModelKind(), Model().kind);
        EXPECT_EQ(eq->windowTitle(), CChannelDialog::TitleOf(ChannelDialogKind::Eq, s.channel));
        open.emplace_back(eq);
        if (s.input) {
            Item<QAbstractButton>(s.dialogButton)->click();
            auto* input = Open<CInDelDialog>(ChannelDialogKind::Delay, s.channel);
            ASSERT_NE(input, nullptr) << s.channel;
            EXPECT_EQ(Item<CXPButton>(s.dialogButton)->GetState(), 0);
            open.emplace_back(input);
        } else {
            Item<QAbstractButton>(s.dialogButton)->click();
            auto* signal = Open<CSignalDialog>(ChannelDialogKind::Signal, s.channel);
            ASSERT_NE(signal, nullptr) << s.channel;
            EXPECT_EQ(signal->Channel(), s.channel - 4);
            EXPECT_EQ(panel->Curves()->Data().GetCurChannel(), s.channel);
            open.emplace_back(signal);
        }
    }
    panel.reset();
    RunDeferredDeletes();
    for (const QPointer<CChannelDialog>& dialog : open)
        EXPECT_TRUE(dialog.isNull());
}

// A kind whose dialog cannot be made leaves its button closed.
TEST_P(FacePanelDialogs, AButtonWhoseDialogCannotBeMadeKeepsItsClosedLook)
{
    CChannelDialogFactory& factory = panel->Session()->DialogFactory();
    for (ChannelDialogKind kind : {ChannelDialogKind::Eq, ChannelDialogKind::Delay, ChannelDialogKind::Signal})
        factory.SetOpener(kind, {});
    for (const StripControls& s : Panel().strips) {
        for (const StripButton& b : Buttons(s)) {
            const QImage closed = Look(b);
            Item<QAbstractButton>(b.id)->click();
            EXPECT_FALSE(panel->Session()->ChannelDialogs().IsOpen(b.kind, s.channel)) << b.id;
            EXPECT_EQ(Look(b), closed) << b.id;
        }
    }
}

// The panel going (Esc, another model, a file opened) with dialogs of every
// kind open closes them quietly: nothing reaches the dead panel.
TEST_P(FacePanelDialogs, ThePanelGoingClosesItsOpenDialogs)
{
    UseHostedDialogs();
    std::vector<QPointer<CChannelDialog>> open;
    for (const StripControls& s : Panel().strips) {
        for (const StripButton& b : Buttons(s)) {
            Item<QAbstractButton>(b.id)->click();
            open.emplace_back(dynamic_cast<CChannelDialog*>(panel->Session()->ChannelDialogs().Dialog(b.kind, s.channel)));
        }
    }
    panel.reset();
    RunDeferredDeletes();
    for (const QPointer<CChannelDialog>& dialog : open)
        EXPECT_TRUE(dialog.isNull());
}

// A complete link read gives the delay buttons their closed look and reloads
// the open dialogs; an open input dialog stays the one a click brings up.
TEST_P(FacePanelDialogs, ALinkReadKeepsTheInputDialogOpenAndReloadsIt)
{
    UseHostedDialogs();
    const StripControls& in1 = Panel().strips.front();
    auto* delay = Item<CXPButton>(in1.dialogButton);
    delay->click();
    auto* dialog = Open<HostedDelay>(ChannelDialogKind::Delay, in1.channel);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(delay->GetState(), 0);
    panel->Session()->ShowReadBack();
    EXPECT_EQ(delay->GetState(), 1);
    EXPECT_EQ(dialog->reloads, 1);
    delay->click();
    EXPECT_EQ(Open<HostedDelay>(ChannelDialogKind::Delay, in1.channel), dialog);
    EXPECT_EQ(dialog->focused, 1);
    panel->Session()->ShowRecalledSettings(false);
    EXPECT_EQ(dialog->reloads, 2);
}

// A copy onto an output reloads that output's open dialogs and no others.
TEST_P(FacePanelDialogs, ACopyReloadsTheTargetsOpenDialogs)
{
    UseHostedDialogs();
    const StripControls& out1 = *Panel().StripOfChannel(4);
    const StripControls& out2 = *Panel().StripOfChannel(5);
    for (const StripControls* s : {&out1, &out2})
        for (const StripButton& b : Buttons(*s))
            Item<QAbstractButton>(b.id)->click();
    auto scope = CopyDialogHook().Install(
        [](QWidget*, const ModelDescriptor&) { return std::optional<CopyChoice>({0, 1, true}); });
    Item<QAbstractButton>(Panel().commands[CmdCopy])->click();
    EXPECT_EQ(Open<HostedEq>(ChannelDialogKind::Eq, 5)->reloads, 1);
    EXPECT_EQ(Open<HostedSignal>(ChannelDialogKind::Signal, 5)->reloads, 1);
    EXPECT_EQ(Open<HostedEq>(ChannelDialogKind::Eq, 4)->reloads, 0);
    EXPECT_EQ(Open<HostedSignal>(ChannelDialogKind::Signal, 4)->reloads, 0);
}

// A copy onto a channel whose dialogs are open leaves their buttons in the
// open look, for an input (EQ and delay) and an output (EQ and signal); the
// delay button shows the copied delay.
TEST_P(FacePanelDialogs, ACopyKeepsTheOpenLookOfTheTargetsButtons)
{
    UseHostedDialogs();
    for (const bool outputs : {false, true}) {
        const StripControls& target = *Panel().StripOfChannel(outputs ? kFirstOutputChannel + 1 : 1);
        std::vector<QImage> open;
        for (const StripButton& b : Buttons(target)) {
            Item<QAbstractButton>(b.id)->click();
            ASSERT_TRUE(panel->Session()->ChannelDialogs().IsOpen(b.kind, target.channel)) << b.id;
            open.push_back(Look(b));
        }
        if (!outputs)
            Settings().GetInput(0)->delay = 480;
        auto scope = CopyDialogHook().Install(
            [outputs](QWidget*, const ModelDescriptor&) { return std::optional<CopyChoice>({0, 1, outputs}); });
        Item<QAbstractButton>(Panel().commands[CmdCopy])->click();
        ASSERT_EQ(Record(target).GetWholeChanged(), 1);
        const std::vector<StripButton> buttons = Buttons(target);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (buttons[i].kind == ChannelDialogKind::Delay) {
                auto* delay = Item<CXPButton>(buttons[i].id);
                EXPECT_EQ(delay->GetState(), 0);
                EXPECT_EQ(delay->ShownText(), panel->Session()->Logic().DelayButtonText(0));
            } else {
                EXPECT_EQ(Look(buttons[i]), open[i]) << buttons[i].id;
            }
        }
    }
}

// A drag on the curve display reaches the record and the open equaliser
// dialog of the dragged channel shows the band.
TEST_P(FacePanelDialogs, ABandDragRefreshesTheOpenEqDialog)
{
    UseHostedDialogs();
    const StripControls& s = Panel().strips.back();
    Item<QAbstractButton>(s.eq)->click();
    auto* dialog = Open<HostedEq>(ChannelDialogKind::Eq, s.channel);
    ASSERT_NE(dialog, nullptr);
    CDrawMap* map = panel->Curves();
    ASSERT_EQ(map->Data().GetCurChannel(), s.channel);
    const int band = DragFirstMarker(s.channel);
    ASSERT_GE(band, 0);
    ASSERT_LT(band, 6);
    ASSERT_TRUE(PumpUntil([&] { return !dialog->refreshed.empty(); }));
    EXPECT_EQ(dialog->refreshed.front(), band);
    EXPECT_EQ(Record(s).GetBandChanged(band), 1);
}

// A crossover drag reaches the output's record and its open signal dialog
// only.
TEST_P(FacePanelDialogs, ACrossoverDragRefreshesTheOpenSignalDialog)
{
    UseHostedDialogs();
    for (int channel : {4, 5})
        Item<QAbstractButton>(Panel().StripOfChannel(channel)->dialogButton)->click();
    auto* out1 = Open<HostedSignal>(ChannelDialogKind::Signal, 4);
    auto* out2 = Open<HostedSignal>(ChannelDialogKind::Signal, 5);
    ASSERT_NE(out1, nullptr);
    ASSERT_NE(out2, nullptr);
    Settings().GetOutput(1)->SetCrossoverChanged(0);
    panel->OnMessage(WM_CURVE_CROSSOVER_DRAGGED, 1, 0);
    EXPECT_EQ(Settings().GetOutput(1)->GetCrossoverChanged(), 1);
    EXPECT_EQ(out2->crossoverRefreshes, 1);
    EXPECT_EQ(out1->crossoverRefreshes, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryModel, FacePanelTest, testing::ValuesIn(kModels), Name);
INSTANTIATE_TEST_SUITE_P(EveryModel, FacePanelDialogs, testing::ValuesIn(kModels), Name);

}  // namespace

namespace {

// A command button's caption colour while its dialog runs (the hook
// answers Cancel) and after it.
struct CaptionColours {
    QColor sunk;
    QColor raised;
};

}  // namespace

TEST_P(FacePanelTest, CommandCaptionsSinkAndRiseInTheirColours)
{
    const QColor dialogRed(255, 5, 5);
    const QColor red(255, 0, 0);
    const QColor white(255, 255, 255);
    const PanelDescription& p = Panel();
    CaptionColours seen[kPanelCommandCount];
    auto observe = [&](PanelCommand c) {
        auto* button = Item<CStateButton>(p.commands[c]);
        EXPECT_EQ(button->GetState(), 0);
        seen[c].sunk = button->GetTextColor();
    };
    auto program = ProgramDialogHook().Install([&](QWidget*, const ModelDescriptor&, IProgramActions&) {
        observe(CmdProgram);
        return std::optional<ProgramChoice>();
    });
    auto copy = CopyDialogHook().Install([&](QWidget*, const ModelDescriptor&) {
        observe(CmdCopy);
        return std::optional<CopyChoice>();
    });
    auto device = DeviceDialogHook().Install([&](QWidget*, const DeviceDlgInput&) {
        observe(CmdDeviceId);
        return std::optional<DeviceChoice>();
    });
    auto texts = InterfaceDialogHook().Install([&](QWidget*, const InterfaceDlgInput&) {
        observe(CmdInterface);
        return std::optional<InterfaceTexts>();
    });
    const struct {
        PanelCommand command;
        QColor sunk;
        QColor raised;
    } cases[] = {
        {CmdProgram, dialogRed, white},
        {CmdCopy, dialogRed, white},
        {CmdDeviceId, dialogRed, white},
        {CmdInterface, red, QColor(255, 250, 250)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(kCommandCaptions[c.command]);
        auto* button = Item<CStateButton>(p.commands[c.command]);
        button->click();
        EXPECT_EQ(seen[c.command].sunk, c.sunk);
        EXPECT_EQ(button->GetState(), 1);
        EXPECT_EQ(button->GetTextColor(), c.raised);
    }
}
