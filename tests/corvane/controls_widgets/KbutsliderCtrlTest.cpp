#include "corvane/controls/KbutsliderCtrl.h"

#include <gtest/gtest.h>

#include "corvane/model/CorvaneMessages.h"
#include "support/WidgetEvents.h"

namespace {

using testsupport::Deliver;
using testsupport::Holder;
using corvane::CKbutsliderCtrl;

constexpr int kId = 1030;

struct KnobFixture : testing::Test {
    KnobFixture()
    {
        knob = new CKbutsliderCtrl(&holder);
        knob->SetDlgCtrlID(kId);
        knob->setGeometry(0, 0, 100, 100);  // centre (50, 50), track radius 48
        knob->SetRange(0, 400);
    }
    std::vector<platform::RecordingTarget::Message> Posted(platform::UINT msg)
    {
        Deliver();
        return holder.Received(msg);
    }
    Holder holder;
    CKbutsliderCtrl* knob = nullptr;
};

TEST_F(KnobFixture, ValueSetsTheDotAngleOnTheSweep)
{
    struct Case {
        int min, max, value;
        int wantValue, wantAngle;
    };
    const Case cases[] = {
        {0, 400, 200, 200, 0},    // middle straight up
        {0, 400, 0, 0, 245},      // minimum at about eight o'clock
        {0, 400, 400, 400, 115},  // maximum at about four o'clock
        {0, 400, 100, 100, 302},  // 245 + 100 * 230 / 400, integer division
        {0, 400, 401, 400, 115},  // limited to the range
        {0, 400, -7, 0, 245},
        {-50, 50, 0, 0, 0},
        {0, 59, 59, 59, 115},
        {10, 10, 10, 10, 245},    // an empty range divides by nothing
        {10, 5, 7, 10, 245},      // a reversed range rests at its minimum
    };
    for (const Case& c : cases) {
        knob->SetRange(c.min, c.max);
        knob->SetValue(c.value);
        EXPECT_EQ(knob->GetValue(), c.wantValue) << c.min << ".." << c.max << " set " << c.value;
        EXPECT_EQ(knob->KnobAngle(), c.wantAngle) << c.min << ".." << c.max << " set " << c.value;
    }
    EXPECT_TRUE(Posted(corvane::WM_KBUTSLIDER_MOVED).empty());
    EXPECT_TRUE(holder.Received(corvane::WM_KBUTSLIDER_KEY).empty());
}

TEST_F(KnobFixture, KeysStepTheValueWithinTheRangeAndPostIt)
{
    struct Case {
        int start;
        int key;
        int want;
    };
    const Case cases[] = {
        {200, Qt::Key_PageUp, 197},  {200, Qt::Key_PageDown, 203}, {200, Qt::Key_End, 400},
        {200, Qt::Key_Home, 0},      {200, Qt::Key_Right, 201},    {200, Qt::Key_Down, 201},
        {200, Qt::Key_Left, 199},    {200, Qt::Key_Up, 199},       {400, Qt::Key_PageDown, 400},
        {1, Qt::Key_PageUp, 0},      {0, Qt::Key_Left, 0},
    };
    for (const Case& c : cases) {
        holder.messages.clear();
        knob->SetValue(c.start);
        testsupport::Key(*knob, c.key);
        EXPECT_EQ(knob->GetValue(), c.want) << "from " << c.start << " key " << c.key;
        const auto posted = Posted(corvane::WM_KBUTSLIDER_KEY);
        ASSERT_EQ(posted.size(), 1u) << "from " << c.start << " key " << c.key;
        EXPECT_EQ(posted[0].wParam, static_cast<platform::WPARAM>(kId));
        EXPECT_EQ(posted[0].lParam, c.want);
    }
    // Other keys are not the knob's.
    holder.messages.clear();
    knob->SetValue(100);
    testsupport::Key(*knob, Qt::Key_A);
    EXPECT_EQ(knob->GetValue(), 100);
    EXPECT_TRUE(Posted(corvane::WM_KBUTSLIDER_KEY).empty());
}

TEST_F(KnobFixture, TrackGeometry)
{
    knob->SetValue(0);  // lays the knob out
    EXPECT_EQ(knob->Centre(), QPoint(50, 50));
    EXPECT_EQ(knob->TrackRadius(), 48);
    struct Case {
        QPoint p;
        int angle;
        int value;  // on 0..400
    };
    const Case cases[] = {
        {{50, 5}, 0, 200},    {{95, 50}, 90, 356},  {{5, 50}, 270, 43},
        {{50, 95}, 180, 313}, {{95, 5}, 45, 278},   {{5, 5}, 315, 121},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(knob->AngleOfPoint(c.p), c.angle) << c.p.x() << "," << c.p.y();
        EXPECT_EQ(knob->ValueOfAngle(c.angle), c.value) << c.angle;
    }
    EXPECT_EQ(knob->ValueOfAngle(244), 0);
    EXPECT_EQ(knob->ValueOfAngle(120), 400);
    EXPECT_EQ(knob->PointOfAngle(0), QPoint(50, 2));
    EXPECT_EQ(knob->PointOfAngle(90), QPoint(98, 50));
    EXPECT_EQ(knob->PointOfAngle(450), QPoint(98, 50));
    EXPECT_TRUE(knob->InDeadZone({50, 95}));
    EXPECT_TRUE(knob->InDeadZone({70, 90}));
    EXPECT_FALSE(knob->InDeadZone({95, 60}));
    EXPECT_FALSE(knob->InDeadZone({50, 5}));
}

TEST_F(KnobFixture, OnlyDragStepsInTheOuterRingTurnTheKnob)
{
    knob->SetValue(100);
    // A press on the track starts the drag but leaves the value alone.
    testsupport::Press(*knob, {95, 50});
    EXPECT_TRUE(knob->IsDragging());
    EXPECT_EQ(knob->GetValue(), 100);
    EXPECT_TRUE(Posted(corvane::WM_KBUTSLIDER_MOVED).empty());
    EXPECT_EQ(holder.Received(platform::WM_HSCROLL).size(), 1u);

    // The first step posts the pointer's value.
    testsupport::Move(*knob, {50, 5});
    EXPECT_EQ(knob->GetValue(), 200);
    EXPECT_EQ(knob->KnobAngle(), 0);
    auto moved = Posted(corvane::WM_KBUTSLIDER_MOVED);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].wParam, static_cast<platform::WPARAM>(kId));
    EXPECT_EQ(moved[0].lParam, 200);

    // Inside three quarters of the radius (36 px) nothing turns.
    testsupport::Move(*knob, {50, 20});
    testsupport::Move(*knob, {80, 50});
    EXPECT_EQ(knob->GetValue(), 200);
    EXPECT_EQ(Posted(corvane::WM_KBUTSLIDER_MOVED).size(), 1u);

    testsupport::Move(*knob, {5, 50});
    EXPECT_EQ(knob->GetValue(), 43);
    moved = Posted(corvane::WM_KBUTSLIDER_MOVED);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[1].lParam, 43);

    // The release ends the drag without changing the value, wherever it is.
    testsupport::Release(*knob, {95, 50});
    EXPECT_FALSE(knob->IsDragging());
    EXPECT_EQ(knob->GetValue(), 43);
    EXPECT_EQ(Posted(corvane::WM_KBUTSLIDER_MOVED).size(), 2u);
    EXPECT_EQ(holder.Received(platform::WM_HSCROLL).size(), 4u);  // start, two steps, end

    // Moves after the release do not turn it.
    testsupport::Hover(*knob, {95, 50});
    EXPECT_EQ(knob->GetValue(), 43);
}

TEST_F(KnobFixture, TheBottomDeadZoneStopsTheDrag)
{
    knob->SetValue(200);
    testsupport::Press(*knob, {50, 95});  // a press in the dead zone starts nothing
    EXPECT_FALSE(knob->IsDragging());
    testsupport::Release(*knob, {50, 95});

    testsupport::Press(*knob, {50, 5});
    ASSERT_TRUE(knob->IsDragging());
    testsupport::Move(*knob, {50, 95});
    EXPECT_FALSE(knob->IsDragging());
    testsupport::Move(*knob, {95, 50});  // back on the ring: the drag is over
    EXPECT_EQ(knob->GetValue(), 200);
    EXPECT_TRUE(Posted(corvane::WM_KBUTSLIDER_MOVED).empty());
}

TEST_F(KnobFixture, PressInTheInnerHalfMarksTheCentre)
{
    knob->SetValue(0);
    testsupport::Hover(*knob, {50, 40});
    EXPECT_EQ(knob->HoverState(), 1);
    testsupport::Press(*knob, {50, 40});
    EXPECT_EQ(knob->HoverState(), 2);
    EXPECT_EQ(knob->GetValue(), 0);
    testsupport::Release(*knob, {50, 40});
    testsupport::Hover(*knob, {50, 40});
    EXPECT_EQ(knob->HoverState(), 1);
    testsupport::Hover(*knob, {50, 5});
    EXPECT_EQ(knob->HoverState(), 0);
}

TEST_F(KnobFixture, DrawsTheTrackAndTheDot)
{
    knob->SetValue(200);  // dot straight up at (50, 2)
    const QImage& face = knob->Face();
    ASSERT_EQ(face.size(), QSize(100, 100));
    EXPECT_EQ(face.pixelColor(50, 50), QColor(255, 255, 255)) << "line from the centre";
    EXPECT_EQ(face.pixelColor(52, 3), QColor(255, 0, 0)) << "the dot";
    EXPECT_EQ(face.pixelColor(30, 60), QColor(54, 27, 136)) << "background";
    // The track right of the centre: light inner rings, darker outer ones.
    EXPECT_EQ(face.pixelColor(96, 50), QColor(230, 230, 230));
    EXPECT_EQ(face.pixelColor(97, 50), QColor(200, 200, 200));

    // Angles in the gap draw no dot and no line.
    knob->SetRange(0, 400);
    knob->SetValue(0);
    EXPECT_EQ(knob->Face().pixelColor(50, 40), QColor(54, 27, 136));
}

}  // namespace
