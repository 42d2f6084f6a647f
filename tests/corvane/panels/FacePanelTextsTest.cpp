// The front panels' value texts at their widest, on every model: each input's
// delay caption at every step of its family, each gain edit at every gain
// and each name edit with the widest name (as many of the widest character
// as the device holds of a name) show whole, without an ellipsis and within
// their controls; the port a panel is linked through shows whole, or by its
// end where the header's box cannot hold it.
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "corvane/controls/EditTrans.h"
#include "corvane/controls/NumEdit.h"
#include "corvane/controls/ShellDocument.h"
#include "corvane/controls/XPButton.h"
#include "corvane/model/ChannelNames.h"
#include "corvane/model/ChannelScales.h"
#include "corvane/model/Frames.h"
#include "corvane/panels/FaceViews.h"
#include "corvane/panels/PanelDescription.h"
#include "corvane/panels/PanelLogic.h"
#include "corvane/panels/PanelText.h"
#include "platform/ui/ButtonST.h"
#include "support/EditTextGeometry.h"

namespace {

using namespace corvane;
using testsupport::TextLine;
using testsupport::TextRect;

// The printable character (space to '~') widest in the font.
QChar WidestNameCharacter(const QFont& font)
{
    const QFontMetricsF metrics(font);
    QChar widest = u' ';
    for (char16_t c = u'!'; c <= u'~'; ++c)
        if (metrics.horizontalAdvance(QChar(c)) > metrics.horizontalAdvance(widest))
            widest = QChar(c);
    return widest;
}

// Whether `text` would show whole in the edit as it is now (its font, its
// rectangle).
bool FitsEdit(const QLineEdit& edit, const std::string& text)
{
    const int width =
        static_cast<int>(std::ceil(QFontMetricsF(edit.font()).horizontalAdvance(QString::fromStdString(text)))) + 1;
    return width <= TextLine(&edit).width();
}

class FacePanelTexts : public testing::TestWithParam<ModelId> {
protected:
    void SetUp() override
    {
        panel = MakeFacePanel(GetParam());
        panel->SetDocument(&document);
        ASSERT_TRUE(panel->Create());
        panel->resize(panel->Template().PixelSize());
        panel->OnInitialUpdate();
        ASSERT_TRUE(panel->Session());
    }

    const PanelDescription& Panel() const { return DescribePanel(GetParam()); }
    CAudioData& Settings() { return document.Doc().GetSettings(); }
    CChannelData& Record(const StripControls& s)
    {
        return s.input ? static_cast<CChannelData&>(*Settings().GetInput(s.channel))
                       : static_cast<CChannelData&>(*Settings().GetOutput(s.channel - kFirstOutputChannel));
    }

    CShellDocument document;
    std::unique_ptr<CFacePanel> panel;
};

TEST_P(FacePanelTexts, EveryDelayCaptionShowsWhole)
{
    const PanelDescription& p = Panel();
    const int longest = DelayStepMax(p.Model().family);
    for (const StripControls& s : p.Inputs())
        Record(s).delay = static_cast<std::uint16_t>(longest);
    panel->Session()->Logic().RefreshAllChannels();
    for (const StripControls& s : p.Inputs()) {
        auto* button = panel->Item<CXPButton>(s.dialogButton);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->ShownText().toStdString(), DelayButtonText(p, longest));
        QFont font = CXPButton::CaptionFont();
        font.setStretch(button->CaptionStretch());
        const QFontMetrics metrics(font);
        for (const std::string& caption : DelayButtonTexts(p, EditValues::Every)) {
            const QString text = QString::fromStdString(caption);
            ASSERT_LE(metrics.horizontalAdvance(text), button->CaptionRoom()) << caption << " on In" << s.channel + 1;
            ASSERT_EQ(CXPButton::FitCaption(text, metrics, button->CaptionRoom()), text);
        }
    }
}

TEST_P(FacePanelTexts, EveryGainTextShowsWhole)
{
    const PanelDescription& p = Panel();
    for (const int gain : {0, p.Model().gainMax}) {
        for (const StripControls& s : p.strips)
            Record(s).gain = static_cast<std::uint16_t>(gain);
        panel->Session()->Logic().RefreshAllChannels();
        for (const StripControls& s : p.strips) {
            auto* edit = panel->Item<QLineEdit>(s.gainEdit);
            ASSERT_TRUE(edit);
            EXPECT_LE(TextRect(edit).width(), TextLine(edit).width()) << edit->text().toStdString();
        }
    }
    // Every text a gain edit can show, in the font it was given.
    for (const StripControls& s : p.strips) {
        const auto* edit = panel->Item<QLineEdit>(s.gainEdit);
        const auto* numeric = qobject_cast<const CNumEdit*>(edit);
        for (const std::string& text : numeric ? numeric->RangeTexts(EditValues::Every) : GainTexts(EditValues::Every))
            ASSERT_TRUE(FitsEdit(*edit, text)) << text << " on channel " << s.channel;
    }
}

TEST_P(FacePanelTexts, TheWidestNameShowsWhole)
{
    const PanelDescription& p = Panel();
    if (!p.names.exchanged)
        GTEST_SKIP() << "this panel shows no names";
    const auto* first = panel->Item<QLineEdit>(p.strips.front().nameEdit);
    ASSERT_TRUE(first);
    const QFont shown = first->font();
    QFont normal = shown;
    normal.setStretch(QFont::Unstretched);
    const QString widest(static_cast<int>(FrameFamilyOf(Describe(GetParam())).ChannelNameSize()), WidestNameCharacter(normal));
    for (const StripControls& s : p.strips)
        Record(s).SetName(widest.toStdString());
    panel->Session()->Logic().RefreshChannelNames();
    for (const StripControls& s : p.strips) {
        auto* edit = panel->Item<QLineEdit>(s.nameEdit);
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->text(), widest);
        EXPECT_LE(TextRect(edit).width(), TextLine(edit).width()) << "on channel " << s.channel;
    }
    // A short name afterwards gets the normal font back.
    for (const StripControls& s : p.strips)
        Record(s).SetName("In");
    panel->Session()->Logic().RefreshChannelNames();
    EXPECT_EQ(panel->Item<QLineEdit>(p.strips.front().nameEdit)->font(), shown);
}

// The header's port box names the line the panel is linked through: a short
// name whole, a longer path by its end behind an ellipsis, each within the
// box's caption (a caption wider than it loses both ends).
TEST_P(FacePanelTexts, ThePortShowsWholeOrByItsEnd)
{
    auto* box = panel->Item<platform::CButtonST>(Panel().header.portText);
    ASSERT_TRUE(box);
    const QFontMetricsF metrics(box->font());
    const QString ellipsis(QChar(0x2026));
    for (const QString& port : {QStringLiteral("ttyUSB0"), QStringLiteral("/tmp/simproc-line"),
                               QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0")}) {
        panel->ShowPort(port);
        const QString shown = box->DisplayText();
        EXPECT_LE(std::ceil(metrics.horizontalAdvance(shown)), box->CaptionRect().width()) << shown.toStdString();
        if (port == QStringLiteral("ttyUSB0")) {
            EXPECT_EQ(shown, port);
        } else if (shown != port) {
            ASSERT_TRUE(shown.startsWith(ellipsis)) << shown.toStdString();
            EXPECT_TRUE(port.endsWith(shown.mid(1))) << shown.toStdString();
            // Enough of the end to know the line by.
            EXPECT_GE(shown.size(), 7) << shown.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllModels, FacePanelTexts,
                         testing::Values(ModelId::Tarvo, ModelId::Selka, ModelId::Wenro, ModelId::Ulmo),
                         [](const testing::TestParamInfo<ModelId>& info) {
                             return std::string(Describe(info.param).title);
                         });

}  // namespace
