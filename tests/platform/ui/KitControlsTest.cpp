// The drawn kit controls: fader, spin, scroll bar and tab sheet, and what
// they report.
#include <QLineEdit>
#include <QPainter>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/ui/BitmapSlider.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/ScrollBarCtrl.h"
#include "platform/ui/ScrollCodes.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TabSheet.h"
#include "support/EventLoop.h"
#include "support/WidgetEvents.h"

using namespace platform;
using testsupport::Key;
using testsupport::Move;
using testsupport::Press;
using testsupport::Release;

namespace {

using Pair = std::pair<int, int>;

// Opaque image of one colour, used for channel and thumb bitmaps whose pixels the tests read back.
QImage Solid(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A fader with what it told, as (control id, position) pairs.
struct Fader {
    CBitmapSlider slider;
    std::vector<Pair> moving;
    std::vector<Pair> moved;

    Fader(bool vertical, QSize size)
    {
        slider.resize(size);
        slider.SetVertical(vertical);
        slider.SetRange(0, 240);
        // The control id set here is the first value of every moving and moved signal, so each
        // recorded pair starts with 1030.
        SetControlId(&slider, 1030);
        QObject::connect(&slider, &CBitmapSlider::moving, [this](int id, int pos) { moving.push_back({id, pos}); });
        QObject::connect(&slider, &CBitmapSlider::moved, [this](int id, int pos) { moved.push_back({id, pos}); });
    }
};

TEST(BitmapSlider, KeepsThePositionWithinTheRange)
{
    CBitmapSlider slider;
    slider.SetRange(0, 240);
    // SetPos clamps into the range: -5 becomes 0, 300 becomes 240, and 135 stays.
    for (const Pair& c : {Pair{-5, 0}, Pair{300, 240}, Pair{135, 135}}) {
        slider.SetPos(c.first);
        EXPECT_EQ(slider.GetPos(), c.second) << c.first;
    }
    // Narrowing the range re-clamps the stored position, pulling 135 down to 100.
    slider.SetRange(0, 100);
    EXPECT_EQ(slider.GetPos(), 100);
}

TEST(BitmapSlider, ClickOnTheChannelMovesTheThumbThereAndTheDragTellsEachChange)
{
    // Plain thumb 10 long: a travel of 120 pixels for 0..240, two steps a pixel.
    struct Case {
        bool vertical;
        QPoint click, drag, end;
    };
    const Case cases[] = {
        {true, {10, 65}, {10, 5}, {10, 500}},
        {false, {65, 10}, {5, 10}, {500, 10}},
    };
    for (const Case& c : cases) {
        // The long side is 130 and the thumb is 10, leaving 120 pixels of travel for 0..240. A
        // click at 65 centres the thumb there (top at 60), giving 120, and the press itself
        // reports that as moving.
        Fader f(c.vertical, c.vertical ? QSize(20, 130) : QSize(130, 20));
        Press(f.slider, c.click);
        EXPECT_EQ(f.slider.GetPos(), 120);
        Move(f.slider, c.drag);
        Move(f.slider, c.drag);  // no change, nothing told
        // Dragging to 5 puts the thumb top at 0 (position 0). Dragging far past the end clamps at
        // 240. Moving reports each change only, and moved waits for the release.
        Move(f.slider, c.end);
        EXPECT_TRUE(f.moved.empty());
        Release(f.slider, c.end);
        EXPECT_EQ(f.moving, (std::vector<Pair>{{1030, 120}, {1030, 0}, {1030, 240}})) << c.vertical;
        EXPECT_EQ(f.moved, (std::vector<Pair>{{1030, 240}}));
        // At 240 the thumb sits at the end of its travel, 120 pixels in along the slider's axis.
        EXPECT_EQ(f.slider.ThumbRect().topLeft(), c.vertical ? QPoint(0, 120) : QPoint(120, 0));
    }
}

TEST(BitmapSlider, GrabbingTheThumbDoesNotMoveIt)
{
    Fader f(true, QSize(20, 130));
    // Position 60 is 30 pixels of travel at two steps a pixel.
    f.slider.SetPos(60);  // thumb at y 30..39
    // A press inside the thumb reports nothing and keeps the grab offset, so the thumb follows the
    // mouse's own movement: 38 to 40 gives 60 + 2 × 2 = 64, reported once while moving and once on
    // release.
    Press(f.slider, {10, 38});
    Move(f.slider, {10, 40});  // one pixel down: two steps
    Release(f.slider, {10, 40});
    EXPECT_EQ(f.moving, (std::vector<Pair>{{1030, 64}}));
    EXPECT_EQ(f.moved, (std::vector<Pair>{{1030, 64}}));
}

TEST(BitmapSlider, EachKeyStepIsToldAsMoved)
{
    struct Case {
        int key;
        int from, to;
    };
    const Case cases[] = {
        {Qt::Key_Up, 120, 119},   {Qt::Key_Down, 120, 121},    {Qt::Key_Left, 120, 119},
        {Qt::Key_Right, 120, 121}, {Qt::Key_PageUp, 120, 72},   {Qt::Key_PageDown, 120, 168},
        {Qt::Key_Home, 120, 0},   {Qt::Key_End, 120, 240},     {Qt::Key_Up, 0, 0},
        {Qt::Key_PageDown, 230, 240},
    };
    for (const Case& c : cases) {
        Fader f(true, QSize(20, 130));
        f.slider.SetPos(c.from);
        // Keys never report moving; each press gives exactly one moved.
        Key(f.slider, c.key);
        EXPECT_EQ(f.moved, (std::vector<Pair>{{1030, c.to}})) << c.key << " from " << c.from;
        EXPECT_TRUE(f.moving.empty());
    }
}

TEST(BitmapSlider, DrawsTheThumbOverTheChannelWithoutItsKeyColour)
{
    CBitmapSlider slider;
    slider.resize(20, 130);
    slider.SetVertical(true);
    // The expected thumb rectangle shows a left inset of 4 and a bottom inset of 2. The travel is
    // 130 - 2 - 8 = 120 pixels, so 240 puts the thumb top at y 120.
    slider.SetMargin(4, 0, 0, 2);
    slider.SetRange(0, 240);
    slider.SetBitmapChannel(Solid({20, 130}, Qt::blue));
    QImage thumb = Solid({12, 8}, Qt::red);
    thumb.setPixelColor(0, 0, Qt::green);
    // The thumb's top-left pixel is given as its key colour, so wherever that colour appears, the
    // channel below shows through.
    slider.SetBitmapThumb(thumb, thumb.pixelColor(0, 0));
    slider.SetPos(240);
    EXPECT_EQ(slider.ThumbRect(), QRect(4, 120, 12, 8));

    const QImage look = slider.grab().toImage();
    EXPECT_EQ(look.pixelColor(4, 120), QColor(Qt::blue));  // the key colour shows the channel
    EXPECT_EQ(look.pixelColor(8, 124), QColor(Qt::red));
    EXPECT_EQ(look.pixelColor(8, 10), QColor(Qt::blue));
}

TEST(KitClasses, FormsMakeTheKitsByClassName)
{
    FormTemplate form;
    form.units = QSize(200, 100);
    form.controls = {
        {1030, ControlKind::Custom, {}, QRect(10, 10, 18, 73), StyleNone, QStringLiteral("CBitmapSlider")},
        {1014, ControlKind::Custom, {}, QRect(40, 10, 10, 80), StyleNone, QStringLiteral("CScrollBarCtrl")},
        {1017, ControlKind::Custom, {}, QRect(60, 10, 120, 10), StyleNone, QStringLiteral("CScrollBarCtrl")},
        {1025, ControlKind::Custom, {}, QRect(60, 30, 10, 14), StyleNone, QStringLiteral("CSpinButton")},
        {1098, ControlKind::Custom, {}, QRect(60, 50, 100, 40), StyleNone, QStringLiteral("CTabSheet")},
    };
    QWidget parent;
    // Custom controls are built from their class name. The expected orientations follow each
    // rectangle's longer side: 18 x 73 and 10 x 80 are vertical, and 120 x 10 is horizontal.
    const FormControls controls = BuildControls(form, &parent, nullptr);
    auto* fader = controls.As<CBitmapSlider>(1030);
    ASSERT_NE(fader, nullptr);
    EXPECT_TRUE(fader->IsVertical());
    ASSERT_NE(controls.As<CScrollBarCtrl>(1014), nullptr);
    EXPECT_EQ(controls.As<CScrollBarCtrl>(1014)->Orientation(), Qt::Vertical);
    EXPECT_EQ(controls.As<CScrollBarCtrl>(1017)->Orientation(), Qt::Horizontal);
    EXPECT_NE(controls.As<CSpinButton>(1025), nullptr);
    EXPECT_NE(controls.As<CTabSheet>(1098), nullptr);

    std::vector<Pair> moved;
    QObject::connect(fader, &CBitmapSlider::moved, [&](int id, int pos) { moved.push_back({id, pos}); });
    // End reports 100, the top of the range the built fader has, because no SetRange is called on
    // it.
    Key(*fader, Qt::Key_End);
    EXPECT_EQ(moved, (std::vector<Pair>{{1030, 100}}));
}

// A spin with what it told: "p" pressed, "r" released, a number per step.
struct Spin {
    CSpinButton spin;
    std::vector<int> steps;
    std::vector<char> events;

    Spin()
    {
        spin.resize(16, 24);
        spin.SetRange(0, 450);
        // Position 200 inside 0..450 leaves room to step both ways; every test reads the position
        // back relative to 200.
        spin.SetPos(200);
        QObject::connect(&spin, &CSpinButton::pressed, [this] { events.push_back('p'); });
        QObject::connect(&spin, &CSpinButton::released, [this] { events.push_back('r'); });
        QObject::connect(&spin, &CSpinButton::stepped, [this](int delta) {
            steps.push_back(delta);
            events.push_back('s');
        });
    }
    // Arrow points are taken from the control's own arrow rectangles, so the tests do not depend
    // on how the 16 x 24 area is split.
    QPoint Up() const { return spin.ArrowRect(CSpinButton::Arrow::Up).center(); }
    QPoint Down() const { return spin.ArrowRect(CSpinButton::Arrow::Down).center(); }
};

TEST(SpinButton, AClickStepsOnceBetweenPressAndRelease)
{
    Spin s;
    Press(s.spin, s.Up());
    EXPECT_EQ(s.spin.HeldArrow(), CSpinButton::Arrow::Up);
    Release(s.spin, s.Up());
    Press(s.spin, s.Down());
    Release(s.spin, s.Down());
    // Each click steps once, between pressed and released: +1 up and -1 down, which brings the
    // position back to 200.
    EXPECT_EQ(s.events, (std::vector<char>{'p', 's', 'r', 'p', 's', 'r'}));
    EXPECT_EQ(s.steps, (std::vector<int>{1, -1}));
    EXPECT_EQ(s.spin.GetPos(), 200);
    EXPECT_EQ(s.spin.HeldArrow(), CSpinButton::Arrow::None);

    // At the end the step is still told; the position stays.
    s.spin.SetPos(450);
    // At 450 the step is still reported, but the position is clamped and stays at 450.
    Press(s.spin, s.Up());
    Release(s.spin, s.Up());
    EXPECT_EQ(s.steps.back(), 1);
    EXPECT_EQ(s.spin.GetPos(), 450);
}

TEST(SpinButton, RepeatsWhileHeldOverTheArrowOnly)
{
    Spin s;
    Press(s.spin, s.Down());
    s.spin.Repeat().Tick();
    s.spin.Repeat().Tick();
    // While the pointer is off the held arrow, ticks produce no step; back on the arrow, they step
    // again. The press plus three counted ticks make four steps, so the position ends at 196.
    Move(s.spin, {40, 40});  // off the arrow: no repeats
    s.spin.Repeat().Tick();
    Move(s.spin, s.Down());
    s.spin.Repeat().Tick();
    Release(s.spin, s.Down());
    // After the release no arrow is held, so a further tick does nothing.
    s.spin.Repeat().Tick();  // let go: nothing
    EXPECT_EQ(s.steps, (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_EQ(s.spin.GetPos(), 196);
    EXPECT_EQ(s.events.front(), 'p');
    EXPECT_EQ(s.events.back(), 'r');
}

TEST(SpinButton, StepsGrowByTheCallersAccelerationAsTheArrowIsHeld)
{
    Spin s;
    s.spin.SetRange(0, 100000);
    s.spin.Repeat().SetTiming(400, 100);
    // Each entry pairs seconds held with a step size, and they are listed out of order. Per the
    // timing comment below, repeat 16 is held 1.9 s (step 1), 17 is held 2 s (step 5), 46 is held
    // 4.9 s (step 5) and 47 is held 5 s (step 20).
    s.spin.SetAccel({{5, 20}, {0, 1}, {2, 5}});
    Press(s.spin, s.Up());
    for (int i = 0; i < 50; ++i)
        s.spin.Repeat().Tick();
    Release(s.spin, s.Up());
    // Repeat n is held 400 + (n - 1) * 100 ms: 2 s at the 17th, 5 s at the 47th.
    ASSERT_EQ(s.steps.size(), 51u);
    EXPECT_EQ(s.steps[16], 1);
    EXPECT_EQ(s.steps[17], 5);
    EXPECT_EQ(s.steps[46], 5);
    EXPECT_EQ(s.steps[47], 20);
}

TEST(SpinButton, ItsTimerRepeatsWhileTheArrowIsHeld)
{
    Spin s;
    // With 1 ms timing the spin's own timer drives the repeats, unlike the manual Tick calls
    // above. PumpUntil gives up after its 10000 limit.
    s.spin.Repeat().SetTiming(1, 1);
    Press(s.spin, s.Up());
    EXPECT_TRUE(testsupport::PumpUntil([&] { return s.steps.size() >= 3; }, 10000));
    Release(s.spin, s.Up());
    const size_t steps = s.steps.size();
    // After the release, 20 more of pumping adds no step, so the timer stops with the arrow.
    testsupport::PumpFor(20);
    EXPECT_EQ(s.steps.size(), steps);
}

TEST(SpinButton, ArrowKeysInTheBuddyStepWithoutPressOrRelease)
{
    Spin s;
    QLineEdit buddy(QStringLiteral("200"));
    s.spin.SetBuddy(&buddy);
    // Up and Down in the buddy step the spin without pressed or released; other keys are ignored.
    // 200 + 1 + 1 - 1 = 201.
    Key(buddy, Qt::Key_Up);
    Key(buddy, Qt::Key_Up);
    Key(buddy, Qt::Key_Down);
    Key(buddy, Qt::Key_A);
    EXPECT_EQ(s.events, (std::vector<char>{'s', 's', 's'}));
    EXPECT_EQ(s.spin.GetPos(), 201);
    EXPECT_EQ(s.spin.GetBuddy(), &buddy);
}

// A scroll bar 16 x 200, range 0..100, page 10, at 50: arrows 16 long, a
// trough of 168 with a thumb of 16 at 99..114, highest position 91.
struct Bar {
    // Vertical bar whose geometry the comment above works out; every position in these tests is
    // relative to 50.
    CScrollBarCtrl bar{Qt::Vertical};
    std::vector<Pair> told;  // (code, pos)

    Bar()
    {
        bar.resize(16, 200);
        bar.SetScrollRange(0, 100);
        bar.SetPageSize(10);
        bar.SetScrollPos(50);
        QObject::connect(&bar, &CScrollBarCtrl::scrolled, [this](int code, int pos) { told.push_back({code, pos}); });
    }
};

TEST(ScrollBarCtrl, ArrowsAndTroughReportTheirCodesAndLeaveThePositionToTheOwner)
{
    struct Case {
        QPoint at;
        int code;
    };
    // (8, 8) and (8, 192) lie on the 16-pixel arrows; y 30 is in the trough above the thumb
    // (99..114) and y 180 is below it.
    const Case cases[] = {
        {{8, 8}, SB_LINEUP},
        {{8, 192}, SB_LINEDOWN},
        {{8, 30}, SB_PAGEUP},
        {{8, 180}, SB_PAGEDOWN},
    };
    for (const Case& c : cases) {
        Bar b;
        Press(b.bar, c.at);
        Release(b.bar, c.at);
        // The bar reports the code with the unchanged position and then SB_ENDSCROLL on release;
        // it never moves the position itself.
        EXPECT_EQ(b.told, (std::vector<Pair>{{c.code, 50}, {SB_ENDSCROLL, 50}})) << c.code;
        EXPECT_EQ(b.bar.GetScrollPos(), 50);
    }
    Bar b;
    // The highest position is 100 - 10 + 1 = 91. SetScrollPos returns the previous position (50)
    // and clamps 200 to 91.
    EXPECT_EQ(b.bar.MaxPos(), 91);
    EXPECT_EQ(b.bar.SetScrollPos(200), 50);
    EXPECT_EQ(b.bar.GetScrollPos(), 91);
}

TEST(ScrollBarCtrl, ArrowRepeatsWhileTheMouseStaysOnIt)
{
    Bar b;
    Press(b.bar, {8, 192});
    b.bar.Repeat().Tick();
    b.bar.Repeat().Tick();
    // Moving off the held arrow stops repeats: the press and two ticks give three SB_LINEDOWN, the
    // tick after the move gives none, and release adds SB_ENDSCROLL.
    Move(b.bar, {8, 100});
    b.bar.Repeat().Tick();
    Release(b.bar, {8, 100});
    b.bar.Repeat().Tick();
    EXPECT_EQ(b.told, (std::vector<Pair>{{SB_LINEDOWN, 50}, {SB_LINEDOWN, 50}, {SB_LINEDOWN, 50}, {SB_ENDSCROLL, 50}}));
}

TEST(ScrollBarCtrl, TroughRepeatsUntilTheOwnerBringsTheThumbUnderTheMouse)
{
    Bar b;
    int pages = 0;
    // The owner moves the bar on each page-down; without this the trough would repeat for every
    // tick.
    QObject::connect(&b.bar, &CScrollBarCtrl::scrolled, [&](int code, int pos) {
        if (code == SB_PAGEDOWN) {
            ++pages;
            b.bar.SetScrollPos(pos + 10);
        }
    });
    Press(b.bar, {8, 180});
    for (int i = 0; i < 10; ++i)
        b.bar.Repeat().Tick();
    Release(b.bar, {8, 180});
    // The press and three ticks take 50 to 90. 90 × 152 / 91 ≈ 150 pixels of travel puts the thumb
    // at 166..181, under the mouse at 180, so later ticks stop.
    EXPECT_EQ(pages, 4);  // 50 -> 90: the thumb then lies at 166..181
    EXPECT_EQ(b.bar.GetScrollPos(), 90);
    EXPECT_EQ(b.told.back(), (Pair{SB_ENDSCROLL, 90}));
}

TEST(ScrollBarCtrl, DraggingTheThumbTracksThenTellsWhereItWasLetGo)
{
    Bar b;
    ASSERT_EQ(b.bar.PartAt({8, 106}), CScrollBarCtrl::Part::Thumb);
    // A press on the thumb starts tracking but reports nothing until it moves.
    Press(b.bar, {8, 106});
    EXPECT_TRUE(b.told.empty());
    // Ten pixels is about 10 × 91 / 152 ≈ 6 positions (56). The repeated move changes nothing, and
    // 400 clamps to 91.
    Move(b.bar, {8, 116});
    Move(b.bar, {8, 116});
    Move(b.bar, {8, 400});
    EXPECT_EQ(b.bar.GetTrackPos(), 91);
    // While tracking, only the track position changes; the scroll position waits for the owner.
    EXPECT_EQ(b.bar.GetScrollPos(), 50);
    Release(b.bar, {8, 400});
    // On release, SB_THUMBPOSITION carries the track position and SB_ENDSCROLL the scroll
    // position, still 50 because nobody set it.
    EXPECT_EQ(b.told, (std::vector<Pair>{{SB_THUMBTRACK, 56},
                                         {SB_THUMBTRACK, 91},
                                         {SB_THUMBPOSITION, 91},
                                         {SB_ENDSCROLL, 50}}));
    EXPECT_FALSE(b.bar.IsTracking());
}

TEST(ScrollBarCtrl, KeysReportTheirCodesAndTheReleaseEndsTheScroll)
{
    const Pair cases[] = {{Qt::Key_Up, SB_LINEUP},       {Qt::Key_Left, SB_LINELEFT},
                          {Qt::Key_Down, SB_LINEDOWN},   {Qt::Key_Right, SB_LINERIGHT},
                          {Qt::Key_PageUp, SB_PAGEUP},   {Qt::Key_PageDown, SB_PAGEDOWN},
                          {Qt::Key_Home, SB_TOP},        {Qt::Key_End, SB_BOTTOM}};
    for (const Pair& c : cases) {
        Bar b;
        Key(b.bar, c.first);
        // The key press reports its code and the release reports SB_ENDSCROLL, both with the
        // position untouched.
        Key(b.bar, QEvent::KeyRelease, c.first);
        EXPECT_EQ(b.told, (std::vector<Pair>{{c.second, 50}, {SB_ENDSCROLL, 50}})) << c.first;
    }
}

TEST(ScrollBarCtrl, ItsTimerRepeatsWhileTheArrowIsHeld)
{
    Bar b;
    // With 1 ms timing the bar's own timer repeats the up arrow until released; the release ends
    // with SB_ENDSCROLL.
    b.bar.Repeat().SetTiming(1, 1);
    Press(b.bar, {8, 8});
    EXPECT_TRUE(testsupport::PumpUntil([&] { return b.told.size() >= 3; }, 10000));
    Release(b.bar, {8, 8});
    EXPECT_EQ(b.told.back(), (Pair{SB_ENDSCROLL, 50}));
}

// A sheet of three pages and the tabs the user chose.
struct Sheet {
    CTabSheet sheet;
    QWidget* pages[3];
    std::vector<int> chosen;

    Sheet()
    {
        sheet.resize(300, 200);
        const char* texts[] = {"Gain", "Delay", "XOver"};
        for (int i = 0; i < 3; ++i) {
            pages[i] = new QWidget;
            // AddPage returns each new page's index in order, 0 to 2.
            EXPECT_EQ(sheet.AddPage(QString::fromLatin1(texts[i]), pages[i]), i);
        }
        // Only currentChanged is recorded, so changes made in code that send no signal leave
        // chosen empty.
        QObject::connect(&sheet, &CTabSheet::currentChanged, [this](int index) { chosen.push_back(index); });
    }
    // The indices of the pages not hidden.
    std::vector<int> Shown() const
    {
        std::vector<int> out;
        for (int i = 0; i < 3; ++i)
            if (!pages[i]->isHidden())
                out.push_back(i);
        return out;
    }
};

TEST(TabSheet, ShowsThePageOfTheSelectedTabAndTellsOnlyTheUsersChoice)
{
    Sheet s;
    EXPECT_EQ(s.sheet.GetCurSel(), 0);
    EXPECT_EQ(s.Shown(), std::vector<int>{0});
    // The selected page fills PageRect, which starts one pixel below the tab row.
    EXPECT_EQ(s.pages[0]->geometry(), s.sheet.PageRect());
    EXPECT_EQ(s.sheet.PageRect().top(), CTabSheet::kTabRowHeight + 1);

    // SetCurSel returns the previous selection. An index out of range returns -1 and keeps the
    // selection. Neither call reports.
    EXPECT_EQ(s.sheet.SetCurSel(2), 0);
    EXPECT_EQ(s.Shown(), std::vector<int>{2});
    EXPECT_EQ(s.sheet.SetCurSel(7), -1);
    EXPECT_EQ(s.sheet.GetCurSel(), 2);
    EXPECT_TRUE(s.chosen.empty());

    // Clicking tab 1 reports 1. Clicking it again, Left at the first tab, and a press in the page
    // area report nothing. The one Left that moves reports 0.
    Press(s.sheet, s.sheet.TabRect(1).center());
    Press(s.sheet, s.sheet.TabRect(1).center());  // the selected tab again: nothing
    Key(s.sheet, Qt::Key_Left);
    Key(s.sheet, Qt::Key_Left);  // no tab left of the first
    Press(s.sheet, {290, 100});  // the page area
    EXPECT_EQ(s.chosen, (std::vector<int>{1, 0}));
    EXPECT_EQ(s.Shown(), std::vector<int>{0});

    s.sheet.show();
    // Resizing the shown sheet keeps the selected page fitted to the new PageRect.
    s.sheet.resize(400, 300);
    EXPECT_EQ(s.pages[0]->geometry(), s.sheet.PageRect());
}

TEST(TabSheet, RemovingTheSelectedTabSelectsTheOneInItsPlaceQuietly)
{
    Sheet s;
    s.sheet.SetCurSel(1);
    // Removing the selected tab keeps the index, so XOver slides into index 1 and is shown
    // quietly. Removing the last tab while it is selected falls back to index 0. An index out of
    // range returns nullptr.
    EXPECT_EQ(s.sheet.RemovePage(1), s.pages[1]);
    EXPECT_EQ(s.sheet.Count(), 2);
    EXPECT_EQ(s.sheet.GetCurSel(), 1);
    EXPECT_EQ(s.sheet.TabText(1), QStringLiteral("XOver"));
    EXPECT_EQ(s.sheet.IndexOf(s.pages[2]), 1);
    EXPECT_EQ(s.Shown(), std::vector<int>{2});
    EXPECT_EQ(s.sheet.RemovePage(1), s.pages[2]);
    EXPECT_EQ(s.sheet.GetCurSel(), 0);
    EXPECT_EQ(s.Shown(), std::vector<int>{0});
    EXPECT_EQ(s.sheet.RemovePage(5), nullptr);
    EXPECT_TRUE(s.chosen.empty());
}

}  // namespace
