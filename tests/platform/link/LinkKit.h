#pragma once
// Checks both programs' links share: a table of requests and replies run
// through a program's matcher, and a line that opens but refuses the links'
// settings, which is closed again and shown as "Unable to open COM-port". No
// pseudo-terminal refuses a setting, so the link under test refuses in its
// set-up step instead.
#include <gtest/gtest.h>

#include <QString>

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/LinkCore.h"
#include "platform/serial/PtyHelpers.h"
#include "platform/wm/RecordingTarget.h"
#include "support/TestSupport.h"

namespace linkkit {

// A request, a reply (whole frames) and whether the reply answers it.
struct AnswerCase {
    const char* what;
    std::vector<std::uint8_t> request;
    std::vector<std::uint8_t> reply;
    bool answers;
};

inline void ExpectAnswers(platform::ReplyMatcher answers, std::span<const AnswerCase> cases)
{
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(answers(c.request, c.reply), c.answers)
            << testsupport::Hex(c.request) << " / " << testsupport::Hex(c.reply);
    }
}

template <class Link>
class RefusingLink : public Link {
public:
    using Link::Link;

protected:
    long SetUpLine(platform::CComPort&) override { return platform::kComBadSetting; }
};

// Opens a pseudo-terminal through a refusing `Link`.
template <class Link, class... Args>
void ExpectRefusedSetUpClosesThePortAndShowsTheBox(const Args&... args)
{
    serialtest::BarePty pty;
    ASSERT_TRUE(pty.Ok());
    platform::RecordingTarget window;
    RefusingLink<Link> link(args...);
    std::vector<std::pair<QString, unsigned>> boxes;
    link.SetMessageHook([&](const QString& text, unsigned flags) { boxes.emplace_back(text, flags); });
    EXPECT_FALSE(link.OpenPort(pty.Path(), &window));
    EXPECT_FALSE(link.IsPortOpen());
    EXPECT_EQ(link.GetWindow(), nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, QStringLiteral("Unable to open COM-port"));
    EXPECT_EQ(boxes[0].second, platform::kLinkBoxIconError);
}

}  // namespace linkkit
