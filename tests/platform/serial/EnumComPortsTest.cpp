/*
 * Tests EnumComPorts, which fills a vector of ComPortInfo with serial lines, including extra
 * device paths listed, colon-separated, in the environment variable named by kExtraPortsVariable.
 * ExtraPorts sets that variable for the scope of one test. With its second argument true, lines
 * that cannot be opened, because they are busy or behind a symbolic link to a busy line, are left
 * out, and lines merely tried are let go again. CompleteComPortInfo, which fills in display names
 * and descriptions, is checked case by case.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <optional>

#include "platform/serial/ComPort.h"
#include "platform/serial/EnumComPorts.h"
#include "tests/platform/serial/PtyHelpers.h"

using namespace platform;
using namespace serialtest;

namespace {

// Sets SERIAL_EXTRA_PORTS for one test and puts the old value back.
class ExtraPorts {
public:
    explicit ExtraPorts(const std::string& value)
    {
        // The old value is saved before it is overwritten, so the destructor can put it back. If
        // the variable was unset, old_ stays empty and the destructor unsets it.
        if (const char* old = std::getenv(kExtraPortsVariable))
            old_ = old;
        ::setenv(kExtraPortsVariable, value.c_str(), 1);
    }
    ~ExtraPorts()
    {
        if (old_)
            ::setenv(kExtraPortsVariable, old_->c_str(), 1);
        else
            ::unsetenv(kExtraPortsVariable);
    }

private:
    // Empty means the variable did not exist, which differs from a variable set to the empty
    // string.
    std::optional<std::string> old_;
};

// Returns a pointer into `ports`, so it must not be used after `ports` is refilled.
const ComPortInfo* Find(const std::vector<ComPortInfo>& ports, const std::string& path)
{
    for (const ComPortInfo& p : ports)
        if (p.devicePath == path)
            return &p;
    return nullptr;
}

}  // namespace

TEST(EnumComPorts, ListsTheExtraLinesThatExist)
{
    BarePty a;
    BarePty b;
    ASSERT_TRUE(a.Ok() && b.Ok());
    // The value holds a, an empty entry, a missing path, b, and a again. The test expects a to be
    // listed once, b to be listed, and the missing path to be dropped.
    ExtraPorts env(a.Path() + "::/dev/no-such-line:" + b.Path() + ":" + a.Path());

    // The vector starts with three default entries, to show that what it held before is not kept.
    std::vector<ComPortInfo> ports(3);  // emptied first
    EnumComPorts(ports, false);
    const ComPortInfo* pa = Find(ports, a.Path());
    ASSERT_NE(pa, nullptr);
    EXPECT_EQ(pa->portName, a.Path());
    EXPECT_EQ(pa->displayName, a.Path());
    EXPECT_FALSE(pa->usb);
    EXPECT_FALSE(pa->description.empty());
    EXPECT_NE(Find(ports, b.Path()), nullptr);
    EXPECT_EQ(Find(ports, "/dev/no-such-line"), nullptr);
    std::size_t listedA = 0;
    for (const ComPortInfo& p : ports) {
        listedA += p.devicePath == a.Path() ? 1 : 0;
        EXPECT_FALSE(p.displayName.empty());
        EXPECT_FALSE(p.portName.empty());
    }
    // a appears twice in the variable but is listed exactly once.
    EXPECT_EQ(listedA, 1u);

    // The listed name opens the line.
    CComPort port;
    // The listed portName must be accepted by Open, not only displayed.
    EXPECT_EQ(port.Open(pa->portName, nullptr), kComOk);
}

TEST(EnumComPorts, IgnoreBusyLeavesOutAnOpenLine)
{
    BarePty a;
    BarePty b;
    ASSERT_TRUE(a.Ok() && b.Ok());
    ExtraPorts env(a.Path() + ":" + b.Path());
    CComPort port;
    ASSERT_EQ(port.Open(a.Path(), nullptr), kComOk);

    std::vector<ComPortInfo> ports;
    // With busy lines left out, a, held by `port`, is missing while b is offered.
    EnumComPorts(ports, true);
    EXPECT_EQ(Find(ports, a.Path()), nullptr);
    EXPECT_NE(Find(ports, b.Path()), nullptr);
    EnumComPorts(ports, false);
    EXPECT_NE(Find(ports, a.Path()), nullptr);
    // The trial open let the free line go again.
    CComPort other;
    // Enumeration tried b by opening it, and that trial must have released it, or this open would
    // fail.
    EXPECT_EQ(other.Open(b.Path(), nullptr), kComOk);
}

// A simulated processor's fixed name is a symbolic link to its line: it is
// offered under that name, left out while the line is open under its own
// name, and offered again once the line is free.
TEST(EnumComPorts, ALineNamedByASymbolicLinkIsOfferedUnderThatName)
{
    BarePty a;
    ASSERT_TRUE(a.Ok());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string link = dir.filePath(QStringLiteral("simproc-line")).toStdString();
    const std::string dangling = dir.filePath(QStringLiteral("gone")).toStdString();
    ASSERT_EQ(::symlink(a.Path().c_str(), link.c_str()), 0);
    // A link to a path that does not exist must not be offered at all.
    ASSERT_EQ(::symlink("/dev/no-such-line", dangling.c_str()), 0);
    ExtraPorts env(link + ":" + dangling);

    std::vector<ComPortInfo> ports;
    EnumComPorts(ports, true);
    // The entry is keyed by the link's own path, with the link as its display name, not the pty it
    // points to.
    const ComPortInfo* listed = Find(ports, link);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->displayName, link);
    EXPECT_EQ(Find(ports, dangling), nullptr) << "a link to nothing is no line";
    {
        CComPort port;
        ASSERT_EQ(port.Open(a.Path(), nullptr), kComOk);
        EnumComPorts(ports, true);
        // The line is held under its pty path, and the busy check follows the link to it.
        EXPECT_EQ(Find(ports, link), nullptr) << "busy under its own name";
    }
    EnumComPorts(ports, true);
    // `port` closed when the inner block ended, so the link is offered again.
    EXPECT_NE(Find(ports, link), nullptr);
}

TEST(EnumComPorts, WorksWithNoExtraLines)
{
    // With no extra lines, only the system's own ports are listed, and those are unknown, so each
    // entry is only checked for non-empty names.
    ExtraPorts env("");
    std::vector<ComPortInfo> ports;
    EXPECT_NO_THROW(EnumComPorts(ports, true));
    for (const ComPortInfo& p : ports) {
        EXPECT_FALSE(p.devicePath.empty());
        EXPECT_FALSE(p.displayName.empty());
    }
    ::unsetenv(kExtraPortsVariable);
    EXPECT_NO_THROW(EnumComPorts(ports, false));
}

TEST(EnumComPorts, CompletionOfNamesAndDescriptions)
{
    struct Case {
        ComPortInfo in;
        std::string display;
        std::string description;
    };
    // Empty display names take the port name. Empty descriptions come from the display name,
    // dropping a trailing " (portName)" only when text comes before it, as in "Communications
    // Port". A bare "(COM1)" and one with text after it stay whole, and a description already
    // given, as in the USB case, is kept.
    const Case cases[] = {
        {{"/dev/ttyS0", "ttyS0", "", false, ""}, "ttyS0", "ttyS0"},
        {{"p", "COM1", "Communications Port (COM1)", false, ""}, "Communications Port (COM1)",
         "Communications Port"},
        {{"p", "COM1", "(COM1)", false, ""}, "(COM1)", "(COM1)"},
        {{"p", "COM1", "Port (COM1) x", false, ""}, "Port (COM1) x", "Port (COM1) x"},
        {{"p", "ttyUSB0", "ttyUSB0", true, "FT232R USB UART"}, "ttyUSB0", "FT232R USB UART"},
    };
    for (const Case& c : cases) {
        ComPortInfo info = c.in;
        CompleteComPortInfo(info);
        EXPECT_EQ(info.displayName, c.display);
        EXPECT_EQ(info.description, c.description) << c.in.displayName;
    }
}
