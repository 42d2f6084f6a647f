/*
 * Checks that ChannelTitle names inputs by letter from A and outputs by number from 1, and that
 * SelectionFor fills a selection's side, channel, tab and title.
 */
#include <gtest/gtest.h>

#include "brevik/ui/core/ChannelSelection.h"

namespace brevik {
namespace {

TEST(ChannelSelection, TitlesFollowTheButtonsNames)
{
    EXPECT_EQ(ChannelTitle(true, 0), "CHA");
    EXPECT_EQ(ChannelTitle(true, 1), "CHB");
    EXPECT_EQ(ChannelTitle(false, 0), "CH1");
    EXPECT_EQ(ChannelTitle(false, 3), "CH4");

    const ChannelSelection s = SelectionFor(false, 2, kOutputTabLimit);
    EXPECT_EQ(s.IsInput, 0);
    EXPECT_EQ(s.Channel, 2);
    EXPECT_EQ(s.Tab, kOutputTabLimit);
    EXPECT_EQ(s.Title, "CH3");
}

}  // namespace
}  // namespace brevik
