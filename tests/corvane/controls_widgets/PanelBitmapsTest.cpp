#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <map>
#include <vector>

#include "corvane/controls/DrawMapData.h"
#include "corvane/controls/PanelBitmaps.h"
#include "platform/ui/KeyedPicture.h"

namespace {

using corvane::PanelBitmap;

const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlack = qRgb(0, 0, 0);

// Every picture the panels name, with its size.
std::map<unsigned, QSize> Listed()
{
    std::map<unsigned, QSize> sizes = {
        {134, {32, 137}}, {171, {26, 118}}, {135, {18, 15}}, {273, {19, 19}}, {274, {19, 19}},
    };
    for (unsigned id = 222; id <= 235; ++id)
        sizes[id] = {53, 13};
    for (unsigned id : {262u, 263u, 264u, 265u, 266u, 267u, 282u, 283u})
        sizes[id] = {53, 13};
    return sizes;
}

int Count(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

TEST(PanelBitmaps, ListedNumbersHaveTheirSizeAndOthersNone)
{
    const auto listed = Listed();
    for (unsigned id = 0; id < 1000; ++id) {
        const QImage image = PanelBitmap(id);
        const auto it = listed.find(id);
        if (it == listed.end()) {
            EXPECT_TRUE(image.isNull()) << id;
            continue;
        }
        ASSERT_FALSE(image.isNull()) << id;
        EXPECT_EQ(image.size(), it->second) << id;
    }
}

TEST(PanelBitmaps, CurveSwatchCarriesItsChannelColourAtItsCentre)
{
    for (int c = 0; c < 12; ++c) {
        const QImage swatch = PanelBitmap(222u + static_cast<unsigned>(c));
        const QColor centre = swatch.pixelColor(swatch.width() / 2, swatch.height() / 2);
        const corvane::CurveColor want = corvane::ChannelColor(c);
        // Within one step: a curve colour that is a key colour is moved by one.
        EXPECT_LE(std::abs(centre.red() - want.r), 1) << c;
        EXPECT_LE(std::abs(centre.green() - want.g), 1) << c;
        EXPECT_LE(std::abs(centre.blue() - want.b), 1) << c;
    }
}

TEST(PanelBitmaps, StatesAndHoverLooksDiffer)
{
    const std::pair<unsigned, unsigned> pairs[] = {
        {282, 283},  // polarity
        {273, 274},  // mute
        {235, 234},  // curve hidden, hover and normal
        {262, 264},  // EQ, hover and normal
        {263, 265},  // signal, hover and normal
        {264, 266},  // EQ closed and open
        {265, 267},  // signal closed and open
        {222, 234},  // curve shown and hidden
    };
    for (const auto& [a, b] : pairs)
        EXPECT_NE(PanelBitmap(a), PanelBitmap(b)) << a << " " << b;
}

// Hover pictures are keyed out with green and normal ones with black at their
// corners; a picture the panels show with both keys, and the mute pictures,
// hold neither colour anywhere.
TEST(PanelBitmaps, KeyColoursOnlyWhereThePanelsKeyThem)
{
    for (unsigned id : {235u, 262u, 263u}) {
        const QImage image = PanelBitmap(id);
        EXPECT_EQ(image.pixel(0, 0), kGreen) << id;
        EXPECT_EQ(Count(image, kBlack), 0) << id;
    }
    for (unsigned id : {234u, 264u, 265u}) {
        const QImage image = PanelBitmap(id);
        EXPECT_EQ(image.pixel(0, 0), kBlack) << id;
        EXPECT_EQ(Count(image, kGreen), 0) << id;
    }
    std::vector<unsigned> both = {266, 267, 273, 274, 282, 283};
    for (unsigned id = 222; id < 234; ++id)
        both.push_back(id);
    for (unsigned id : both) {
        const QImage image = PanelBitmap(id);
        EXPECT_EQ(Count(image, kGreen) + Count(image, kBlack), 0) << id;
    }
}

TEST(PanelBitmaps, ThumbIsKeyedByItsTopLeftPixel)
{
    const QImage thumb = PanelBitmap(135);
    const QImage keyed = platform::WithoutColour(thumb, thumb.pixelColor(0, 0));
    const int r = thumb.width() - 1;
    const int b = thumb.height() - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(r, 0), QPoint(0, b), QPoint(r, b)})
        EXPECT_EQ(qAlpha(keyed.pixel(corner)), 0) << corner.x() << "," << corner.y();
    EXPECT_EQ(qAlpha(keyed.pixel(thumb.width() / 2, thumb.height() / 2)), 255);
    EXPECT_EQ(qAlpha(keyed.pixel(thumb.width() / 2, 1)), 255);
}

}  // namespace
