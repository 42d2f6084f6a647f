/*
 * Tests a six-segment level lamp and a blinking LED widget by driving them directly and reading
 * the pixels of their drawn faces. The lamp cases set a level whose bits darken segments, then
 * check which segments are dark and where each segment is painted. The LED cases step the blink
 * with explicit Tick calls and read the phase, interval and timer state after each step, then show
 * the timer firing those ticks on its own. With real windows, PaintCounter counts paint events to
 * show that a blink repaints only the LED, and two-colour and one-colour widgets check which
 * background shows through the LED's corners.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPainter>

#include <map>

#include "support/EventLoop.h"
#include "platform/ui/DynamicLED.h"
#include "corvane/controls/SLamp.h"
#include "support/WidgetEvents.h"

namespace {

using corvane::CSLamp;
using platform::CDynamicLED;

// ---- Level lamp -------------------------------------------------------------

TEST(SLamp, LevelBitsDarkenSegments)
{
    // Each bit of the level darkens one segment. For example, 0x0C darkens segments 3 and 4,
    // giving "111001"; 0x01 and 0x80 darken nothing, and -1, with every bit set, darkens all six.
    struct Case {
        int level;
        const char* lit;  // segments top first, '1' lit
    };
    const Case cases[] = {
        {0x00, "111111"}, {0x7E, "000000"}, {0x40, "011111"}, {0x01, "111111"},
        {0x80, "111111"}, {0x02, "111110"}, {0x20, "101111"}, {0x0C, "111001"},
        {0xFF, "000000"}, {-1, "000000"},
    };
    // InitLayout must come first: until it runs, the lamp has no face and reports no segment dark.
    CSLamp lamp;
    lamp.resize(20, 70);
    lamp.InitLayout();
    for (const Case& c : cases) {
        lamp.SetLevel(c.level);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(!lamp.IsDark(i), c.lit[i] == '1') << "level " << c.level << " segment " << i;
    }
    // No level known: nothing lit, as after construction, in the picture too.
    lamp.SetLevel(0);
    lamp.SetDark();
    CSLamp fresh;
    fresh.resize(20, 70);
    fresh.InitLayout();
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(lamp.IsDark(i) && fresh.IsDark(i)) << "segment " << i;
    // Comparing the whole images shows that SetDark leaves the same picture as construction, not
    // only the same flags.
    EXPECT_EQ(lamp.Face(), fresh.Face());
}

TEST(SLamp, SegmentsArePaintedInTheirRowsAndColours)
{
    CSLamp lamp;
    lamp.resize(20, 70);  // segments 10 pixels high
    lamp.InitLayout();
    lamp.SetLevel(0);
    const QImage& face = lamp.Face();
    ASSERT_EQ(face.size(), QSize(20, 70));
    const QColor colours[] = {{255, 0, 0}, {255, 255, 0}, {0, 255, 0},
                              {0, 255, 0}, {0, 255, 0},   {0, 255, 0}};
    // Segment tops are 12 rows apart. Each segment fills rows top to top + 8 and columns 1 to 18,
    // and the rows between segments show the background.
    const int tops[] = {1, 13, 25, 37, 49, 61};
    for (int i = 0; i < 6; ++i) {
        const int top = tops[i];
        EXPECT_EQ(face.pixelColor(1, top), colours[i]) << i;
        EXPECT_EQ(face.pixelColor(18, top + 8), colours[i]) << i;
        EXPECT_EQ(face.pixelColor(0, top), CSLamp::kBackground) << "left edge " << i;
        EXPECT_EQ(face.pixelColor(19, top), CSLamp::kBackground) << "right edge " << i;
        EXPECT_EQ(face.pixelColor(5, top - 1), CSLamp::kBackground) << "row above " << i;
        // The last segment starts at row 61, so its row below would be 70, outside a 70-row image;
        // the guard skips that check.
        if (top + 9 < 70) {
            EXPECT_EQ(face.pixelColor(5, top + 9), CSLamp::kBackground) << "row below " << i;
        }
    }
    // Level 0x7E darkens all six segments, and a dark segment is painted in the background colour,
    // so the middle column is background from top to bottom.
    lamp.SetLevel(0x7E);
    for (int y = 0; y < 70; ++y)
        ASSERT_EQ(lamp.Face().pixelColor(10, y), CSLamp::kBackground) << y;
}

TEST(SLamp, DrawsNothingBeforeItsLayout)
{
    CSLamp lamp;
    lamp.resize(20, 70);
    lamp.SetLevel(0);
    // Without a layout, SetLevel(0) leaves the face null, and segment 5 is not reported dark.
    EXPECT_TRUE(lamp.Face().isNull());
    EXPECT_FALSE(lamp.IsDark(5));
}

// ---- Blinking LED -----------------------------------------------------------

QColor Centre(const CDynamicLED& led)
{
    // Samples the middle pixel of the LED's last drawn face, which is where the lamp's colour
    // shows.
    return led.Face().pixelColor(led.width() / 2, led.height() / 2);
}

TEST(DynamicLED, BlinksAndStopsTickByTick)
{
    const QColor greenBright(0, 250, 0), greenDark(0, 150, 0);
    const QColor redBright(250, 0, 0), redDark(150, 0, 0);
    CDynamicLED led;
    led.resize(16, 16);

    // A fresh LED draws nothing until it is set up.
    led.Tick();
    EXPECT_TRUE(led.Face().isNull());

    // A valid set-up returns true and starts the LED's timer with the given 600 ms period.
    EXPECT_TRUE(led.SetLED(&led, platform::LED_COLOR_GREEN, platform::LED_SHAPE_ROUND, 600));
    EXPECT_TRUE(led.IsTimerRunning(platform::kLedTimerId));
    struct Step {
        const char* what;
        QColor drawn;
        bool phaseAfter;
        int intervalAfter;
    };
    // The first tick draws the dark shade and sets the phase to true. Each later tick swaps shade
    // and phase, and the interval stays at the set-up's 600.
    const Step blinking[] = {
        {"first tick draws dark", greenDark, true, 600},
        {"then bright", greenBright, false, 600},
        {"then dark", greenDark, true, 600},
    };
    for (const Step& s : blinking) {
        led.Tick();
        EXPECT_EQ(Centre(led), s.drawn) << s.what;
        EXPECT_EQ(led.Phase(), s.phaseAfter) << s.what;
        EXPECT_EQ(led.Interval(), s.intervalAfter) << s.what;
    }
    EXPECT_TRUE(led.IsTimerRunning(platform::kLedTimerId)) << "blinking";

    // Unlinked: red, drawn once more and then left as drawn.
    led.SetLED(&led, platform::LED_COLOR_RED, platform::LED_SHAPE_ROUND, 600);
    // Turning continuous off makes the next tick draw bright red, set the interval to 0, report
    // continuous again and stop the timer. Any further tick leaves that face as it is.
    led.SetContinuous(false);
    led.Tick();
    EXPECT_EQ(Centre(led), redBright);
    EXPECT_EQ(led.Interval(), 0);
    EXPECT_TRUE(led.IsContinuous());
    EXPECT_FALSE(led.IsTimerRunning(platform::kLedTimerId)) << "nothing left to draw";
    led.Tick();
    led.Tick();
    EXPECT_EQ(Centre(led), redBright) << "stopped";

    // Green set before the last red tick came: drawn once and stopped too.
    led.SetLED(&led, platform::LED_COLOR_RED, platform::LED_SHAPE_ROUND, 600);
    led.SetContinuous(false);
    // The stop request survives this second SetLED: the next tick draws green in its dark shade
    // and stops the timer, and the tick after that changes nothing.
    led.SetLED(&led, platform::LED_COLOR_GREEN, platform::LED_SHAPE_ROUND, 600);
    led.Tick();
    EXPECT_EQ(Centre(led), greenDark);
    led.Tick();
    EXPECT_EQ(Centre(led), greenDark);
    EXPECT_EQ(led.Interval(), 0);
    EXPECT_FALSE(led.IsTimerRunning(platform::kLedTimerId));
    // The next set-up blinks again.
    led.SetLED(&led, platform::LED_COLOR_GREEN, platform::LED_SHAPE_ROUND, 600);
    led.Tick();
    led.Tick();
    EXPECT_EQ(Centre(led), greenDark);
}

TEST(DynamicLED, TheTimerDrivesTheTicks)
{
    CDynamicLED led;
    led.resize(16, 16);
    // A 10 ms period lets the timer deliver the first tick; the loop pumps events for up to five
    // seconds until a face exists.
    led.SetLED(&led, platform::LED_COLOR_GREEN, platform::LED_SHAPE_ROUND, 10);
    QElapsedTimer clock;
    clock.start();
    while (led.Face().isNull() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ASSERT_FALSE(led.Face().isNull());
    EXPECT_EQ(Centre(led), QColor(0, 150, 0));
    // A zero period stops the timer instead of spinning it.
    EXPECT_FALSE(led.SetLED(&led, platform::LED_COLOR_GREEN, platform::LED_SHAPE_ROUND, 0));
    EXPECT_FALSE(led.IsTimerRunning(platform::kLedTimerId));
}

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
    void Watch(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++counts[watched];
        // Returning false lets every event, paint events included, reach the watched widget; the
        // filter only counts.
        return false;
    }
    std::map<QObject*, int> counts;
};

// A window in two colours, left and right, under an LED.
class TwoColours : public QWidget {
public:
    static QColor Left() { return {200, 120, 40}; }
    static QColor Right() { return {40, 80, 200}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, width() / 2, height()), Left());
        // The right half is width() - width() / 2 wide, so an odd width leaves no unpainted
        // column.
        painter.fillRect(QRect(width() / 2, 0, width() - width() / 2, height()), Right());
    }
};

TEST(DynamicLED, ABlinkRepaintsTheLedAloneOverWhatLiesBehindIt)
{
    TwoColours window;
    window.resize(120, 40);
    auto* led = new CDynamicLED(&window);
    led->setGeometry(10, 10, 16, 16);
    PaintCounter paints;
    paints.Watch(window);
    paints.Watch(*led);
    window.show();
    // The window has to be painted before the LED starts, because the LED's first drawing copies
    // what lies behind it.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return paints.counts[&window] > 0; }));
    // A 60-second period keeps the timer from ticking during the test, so only the explicit Tick
    // calls step the blink.
    led->SetLED(led, platform::LED_COLOR_GREEN, platform::LED_SHAPE_ROUND, 60000);

    // Clears the counts, ticks once, waits for the LED's own repaint and drains the remaining
    // events, then returns how often the window repainted. Zero means the blink did not redraw the
    // window.
    const auto blinkPaints = [&] {
        paints.counts.clear();
        led->Tick();
        EXPECT_TRUE(testsupport::PumpUntil([&] { return paints.counts[led] > 0; }));
        QCoreApplication::processEvents();
        return paints.counts[&window];
    };
    blinkPaints();  // the first drawing takes the copy of the background
    EXPECT_TRUE(led->PaintsOpaque());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(blinkPaints(), 0) << "blink " << i;
    // The corners show the window; the lamp its colour.
    QImage shown = window.grab().toImage();
    // The LED covers pixels 10 to 25, so (10, 10) and (25, 25) are its corners; the round lamp
    // leaves them showing the window's left colour.
    EXPECT_EQ(shown.pixelColor(10, 10), TwoColours::Left());
    EXPECT_EQ(shown.pixelColor(25, 25), TwoColours::Left());
    const QColor lit = shown.pixelColor(18, 18);
    EXPECT_TRUE(lit == QColor(0, 250, 0) || lit == QColor(0, 150, 0)) << lit.name().toStdString();

    // Moved over the other colour, the LED shows that one behind it.
    led->move(90, 10);
    // Moving the LED stops it painting opaque until the next blink copies the new background
    // behind it.
    EXPECT_FALSE(led->PaintsOpaque());
    blinkPaints();
    EXPECT_TRUE(led->PaintsOpaque());
    shown = window.grab().toImage();
    EXPECT_EQ(shown.pixelColor(90, 10), TwoColours::Right());
    EXPECT_EQ(shown.pixelColor(10, 10), TwoColours::Left());
}

// A widget in one colour that can change.
class OneColour : public QWidget {
public:
    using QWidget::QWidget;
    QColor colour{200, 120, 40};

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour); }
};

// What lies behind a lamp that stays put changes, in the window itself or in
// a sibling under the lamp: the corners show the new colour without waiting
// for a tick (a stopped red lamp has none to come).
TEST(DynamicLED, AChangeBehindTheLedShowsWithoutATick)
{
    // The colour behind the LED changes in two ways: the window repaints itself, or a sibling that
    // covers the left 60 columns under the LED repaints.
    for (bool sibling : {false, true}) {
        SCOPED_TRACE(sibling ? "a sibling under the LED" : "the window itself");
        OneColour window;
        window.resize(120, 40);
        OneColour* under = nullptr;
        if (sibling) {
            under = new OneColour(&window);
            under->setGeometry(0, 0, 60, 40);
        }
        auto* led = new CDynamicLED(&window);
        led->setGeometry(10, 10, 16, 16);
        PaintCounter paints;
        OneColour& changing = sibling ? *under : window;
        paints.Watch(changing);
        window.show();
        ASSERT_TRUE(testsupport::PumpUntil([&] { return paints.counts[&changing] > 0; }));
        led->SetLED(led, platform::LED_COLOR_RED, platform::LED_SHAPE_ROUND, 600);
        led->SetContinuous(false);
        // After one tick with continuous off, the timer is stopped, so no later tick can refresh
        // the corners.
        led->Tick();
        ASSERT_TRUE(led->PaintsOpaque());
        ASSERT_FALSE(led->IsTimerRunning(platform::kLedTimerId));

        const QColor after(40, 80, 200);
        changing.colour = after;
        paints.counts.clear();
        changing.update();
        ASSERT_TRUE(testsupport::PumpUntil([&] { return paints.counts[&changing] > 0; }));
        // Several further event rounds give the LED's follow-up repaint a chance to run before the
        // window is grabbed.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        const QImage shown = window.grab().toImage();
        EXPECT_EQ(shown.pixelColor(10, 10), after) << "corner";
        EXPECT_EQ(shown.pixelColor(25, 10), after) << "corner";
        const QColor lamp = shown.pixelColor(18, 18);
        EXPECT_TRUE(lamp == QColor(250, 0, 0) || lamp == QColor(150, 0, 0)) << lamp.name().toStdString();
        EXPECT_TRUE(led->PaintsOpaque());
    }
}

TEST(DynamicLED, LampLook)
{
    CDynamicLED led;
    led.resize(20, 20);
    led.SetLED(&led, platform::LED_COLOR_GREEN, platform::LED_SHAPE_ROUND, 600);
    led.Tick();
    // Two ticks from the set-up give dark and then bright, following the blink order above.
    led.Tick();  // bright
    const QImage& face = led.Face();
    EXPECT_EQ(face.pixelColor(10, 10), QColor(0, 250, 0));
    EXPECT_EQ(face.pixelColor(4, 4), QColor(255, 255, 255)) << "highlight dot";
    // Pixels outside the round lamp keep zero alpha, so whatever lies behind the LED shows there.
    EXPECT_EQ(face.pixelColor(0, 0).alpha(), 0) << "corners stay transparent";
    EXPECT_EQ(face.pixelColor(19, 19).alpha(), 0);
    // A white rim from the bottom round the right side, none on the left.
    auto whiteNear = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (face.pixelColor(x, y) == QColor(255, 255, 255))
                    return true;
        return false;
    };
    EXPECT_TRUE(whiteNear(10, 17, 10, 19)) << "bottom";
    EXPECT_TRUE(whiteNear(17, 10, 19, 10)) << "right";
    EXPECT_FALSE(whiteNear(0, 10, 2, 10)) << "left";
    EXPECT_FALSE(whiteNear(10, 0, 10, 2)) << "top";
}

}  // namespace
