// The front panel widget on every model, offscreen: its first look, the keys,
// the strip buttons, the name edits, the faders and a drag on the curve
// display, each reaching the live record with its changed flag.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <memory>

#include "../controls_widgets/WidgetTestSupport.h"
#include "corvane/controls/DrawMap.h"
#include "corvane/controls/DynamicLED.h"
#include "corvane/controls/EditTrans.h"
#include "corvane/controls/NumEdit.h"
#include "corvane/controls/ShellDocument.h"
#include "corvane/controls/StateButton.h"
#include "corvane/controls/XPButton.h"
#include "corvane/dialogs/BoxNameDlg.h"
#include "corvane/model/ChannelNames.h"
#include "corvane/model/CorvaneDoc.h"
#include "corvane/panels/FaceViews.h"
#include "corvane/panels/PanelController.h"
#include "corvane/panels/PanelDescription.h"
#include "platform/CodePage.h"
#include "platform/ui/BitmapSlider.h"
#include "platform/ui/ButtonST.h"
#include "support/EventLoop.h"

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
    CAudioData& Audio() { return document->Doc().GetAudioData(); }
    CChannelData& Record(const StripControls& s)
    {
        return s.input ? static_cast<CChannelData&>(*Audio().GetInput(s.channel))
                       : static_cast<CChannelData&>(*Audio().GetOutput(s.channel - 4));
    }
    template <class T>
    T* Item(int id) const
    {
        T* item = panel->Item<T>(id);
        EXPECT_NE(item, nullptr) << id;
        return item;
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
    EXPECT_EQ(panel->Link().GetModelKind(), Model().kind);
    EXPECT_EQ(panel->Link().GetModel(), &Audio());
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
        EXPECT_EQ(Record(s).gain, Model().gainZero) << s.channel;
        EXPECT_EQ(Item<platform::CBitmapSlider>(s.fader)->GetPos(), Model().gainMax - Model().gainZero);
        EXPECT_EQ(Item<QLineEdit>(s.gainEdit)->text(), QStringLiteral("0.0dB"));
        EXPECT_EQ(Record(s).GetGeneralChanged(), 0);
        if (s.input) {
            EXPECT_EQ(Item<CXPButton>(s.dialogButton)->ShownText(), panel->Controller()->DelayButtonText(s.channel));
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
    source.Doc().GetAudioData().GetInput(0)->gain = 100;
    ASSERT_TRUE(loaded->Doc().LoadLiveSettings(source.Doc().StoreLiveSettings()));
    Open(std::move(loaded));
    EXPECT_EQ(Audio().GetInput(0)->gain, 100);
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
        controltests::Key(*edit, Qt::Key_Tab);
        Settle();
        EXPECT_TRUE(edit->hasFocus());

        edit->selectAll();
        TypeKeys(*edit, c.typed);
        EXPECT_EQ(Record(s).GetGeneralChanged(), 0);
        if (Panel().gainEntry == GainEntry::Text) {
            EXPECT_TRUE(panel->IsGainTextPending(c.strip));
        }
        controltests::Key(*edit, c.key);
        ASSERT_TRUE(PumpUntil([&] { return Record(s).GetGeneralChanged() == 1; }));
        EXPECT_EQ(Record(s).gain, Model().gainZero + c.step);
        EXPECT_EQ(edit->text(), c.shown);
        EXPECT_EQ(Item<platform::CBitmapSlider>(s.fader)->GetPos(), Model().gainMax - Model().gainZero - c.step);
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
    EXPECT_EQ(edit->text(), QStringLiteral("Subwoofe"));
    EXPECT_EQ(Record(s).name, "Subwoofe");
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
            EXPECT_EQ(std::vector<QString>(names.begin(), names.end()), OutputNames(Audio()));
            EXPECT_EQ(button->GetState(), 0);
            const BoxNameEdit entered[] = {{0, QStringLiteral("Top")}};
            sink(entered);
            return std::optional<std::vector<BoxNameEdit>>({{1, QStringLiteral("Sub")}});
        });
    button->click();
    ASSERT_TRUE(ran);
    EXPECT_EQ(button->GetState(), 1);
    EXPECT_EQ(Audio().GetOutput(0)->name, "Top");
    EXPECT_EQ(Audio().GetOutput(1)->name, "Sub");
    EXPECT_EQ(Audio().GetOutput(0)->GetWholeChanged(), 1);
    EXPECT_EQ(Audio().GetOutput(1)->GetWholeChanged(), 1);
    const StripControls& out2 = *p.StripOfChannel(5);
    EXPECT_EQ(Item<QLineEdit>(out2.nameEdit)->text(), p.names.exchanged ? QStringLiteral("Sub") : QString());
}

TEST_P(FacePanelTest, AFaderStepRaisesTheGeneralFlag)
{
    const StripControls& s = Panel().strips[0];
    auto* fader = Item<platform::CBitmapSlider>(s.fader);
    controltests::Key(*fader, Qt::Key_Up);
    Settle();
    EXPECT_EQ(Record(s).gain, Model().gainZero + 1);
    EXPECT_EQ(Record(s).GetGeneralChanged(), 1);
}

TEST_P(FacePanelTest, ABandDraggedOnTheDisplayReachesTheRecord)
{
    // The last output's bands all sit at 1 kHz; the marker picks one of them.
    const StripControls& s = Panel().strips.back();
    CDrawMap* map = panel->Curves();
    ASSERT_NE(map, nullptr);
    map->SetCurChannel(s.channel);
    map->LoadOutputChannel(s.channel, *Audio().GetOutput(s.channel - 4));
    const platform::Rect r = map->Data().GetCurve(s.channel)->markerRect[0];
    const QPoint marker(r.Center().x, r.Center().y);
    const int frequency = Record(s).bands[0].frequency;
    controltests::Hover(*map, marker);
    controltests::Press(*map, marker);
    const int band = map->GetCurBand();
    ASSERT_GE(band, 0);
    ASSERT_LT(band, 6);
    controltests::Move(*map, marker + QPoint(60, 0));
    controltests::Release(*map, marker + QPoint(60, 0));
    ASSERT_TRUE(PumpUntil([&] { return Record(s).GetBandChanged(band) == 1; }));
    EXPECT_GT(Record(s).bands[static_cast<std::size_t>(band)].frequency, frequency);
    EXPECT_EQ(Record(s).gain, Model().gainZero);
}

INSTANTIATE_TEST_SUITE_P(EveryModel, FacePanelTest, testing::ValuesIn(kModels), Name);

}  // namespace
