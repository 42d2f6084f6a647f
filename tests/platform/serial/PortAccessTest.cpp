// Lines this user may not open: the port refuses them without trying and
// names them, the port list leaves them out only where busy ports are left
// out, and the note says which port, which group and what to do. The check
// is stood in for (DeniedLines): the tests may run with the right to open
// anything.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <optional>

#include "platform/serial/ComPort.h"
#include "platform/serial/EnumComPorts.h"
#include "platform/serial/PortAccess.h"
#include "support/DeniedLines.h"
#include "tests/platform/serial/PtyHelpers.h"

using namespace platform;
using serialtest::BarePty;
using testsupport::DeniedLines;

namespace {

bool Lists(const std::vector<ComPortInfo>& ports, const std::string& path)
{
    for (const ComPortInfo& p : ports)
        if (p.devicePath == path)
            return true;
    return false;
}

}  // namespace

// A refused line is told apart from one another program holds and from one
// that is missing: only the refused one carries a denial, with the node and
// its group, and the line is left unopened, free for a user who may open it.
TEST(PortAccess, TheOpenOfALineThisUserMayNotOpenNamesItAndItsGroup)
{
    BarePty denied;
    BarePty busy;
    ASSERT_TRUE(denied.Ok() && busy.Ok());
    CComPort holder;
    ASSERT_EQ(holder.Open(busy.Path(), nullptr), kComOk) << holder.LastErrorText();

    {
        DeniedLines check({denied.Path()}, "uucp");
        CComPort port;
        EXPECT_EQ(port.Open(denied.Path(), nullptr), kComAccessDenied);
        EXPECT_FALSE(port.IsOpen());
        ASSERT_TRUE(port.Denial().has_value());
        EXPECT_EQ(*port.Denial(), (PortDenial{denied.Path(), "uucp"}));

        EXPECT_NE(port.Open(busy.Path(), nullptr), kComOk) << "held by another";
        EXPECT_FALSE(port.Denial().has_value()) << "busy is not refused";
        EXPECT_EQ(port.Open("/dev/no-such-serial-line", nullptr), kComNotFound);
        EXPECT_FALSE(port.Denial().has_value());
    }
    CComPort port;
    EXPECT_EQ(port.Open(denied.Path(), nullptr), kComOk) << "the system's check is back";
    EXPECT_FALSE(port.Denial().has_value());
}

// The list without busy ports leaves a refused line out, as one that cannot
// be opened; the full list keeps it, and DeniedPorts names it among them.
TEST(PortAccess, ARefusedLineIsLeftOutWithTheBusyOnesAndNamed)
{
    BarePty open;
    BarePty denied;
    ASSERT_TRUE(open.Ok() && denied.Ok());
    ::setenv(kExtraPortsVariable, (open.Path() + ":" + denied.Path()).c_str(), 1);
    DeniedLines check({denied.Path()});

    std::vector<ComPortInfo> usable;
    EnumComPorts(usable, true);
    EXPECT_TRUE(Lists(usable, open.Path()));
    EXPECT_FALSE(Lists(usable, denied.Path()));

    std::vector<ComPortInfo> all;
    EnumComPorts(all, false);
    EXPECT_TRUE(Lists(all, denied.Path()));
    EXPECT_EQ(DeniedPorts(all), (std::vector<PortDenial>{{denied.Path(), "dialout"}}));
    ::unsetenv(kExtraPortsVariable);
}

// The note names each port with its group and says to join the group, then
// log in again; one command per group however many ports share it.
TEST(PortAccess, TheNoteNamesThePortTheGroupAndWhatToDo)
{
    EXPECT_TRUE(PortDenialNote({}).isEmpty());

    const QString one = PortDenialNote({{"/dev/ttyUSB0", "dialout"}});
    EXPECT_TRUE(one.contains(QStringLiteral("/dev/ttyUSB0"))) << one.toStdString();
    EXPECT_TRUE(one.contains(QStringLiteral("\"dialout\""))) << one.toStdString();
    EXPECT_TRUE(one.contains(QStringLiteral("log in again"))) << one.toStdString();
    EXPECT_EQ(one.count(QStringLiteral("adduser")), 1);

    const QString three =
        PortDenialNote({{"/dev/ttyUSB0", "dialout"}, {"/dev/ttyACM0", "dialout"}, {"/dev/ttyS4", "uucp"}});
    for (const char* part : {"/dev/ttyUSB0", "/dev/ttyACM0", "/dev/ttyS4", " dialout", " uucp"})
        EXPECT_TRUE(three.contains(QLatin1String(part))) << part << "\n" << three.toStdString();
    EXPECT_EQ(three.count(QStringLiteral("adduser")), 2) << three.toStdString();
    EXPECT_EQ(three.count(QStringLiteral("You may not open")), 2) << "one line per group";

    // A node no group opens (0600 root:root): no group to join is named, the
    // user is sent to whoever looks after the machine.
    const QString none = PortDenialNote({{"/dev/ttyS0", ""}});
    EXPECT_TRUE(none.contains(QStringLiteral("/dev/ttyS0"))) << none.toStdString();
    EXPECT_FALSE(none.contains(QStringLiteral("adduser"))) << none.toStdString();
    EXPECT_FALSE(none.contains(QStringLiteral("\"\""))) << none.toStdString();
    EXPECT_TRUE(none.contains(QStringLiteral("looks after"))) << none.toStdString();
    const QString mixed = PortDenialNote({{"/dev/ttyS0", ""}, {"/dev/ttyUSB0", "dialout"}});
    EXPECT_EQ(mixed.count(QStringLiteral("adduser")), 1) << mixed.toStdString();
    EXPECT_TRUE(mixed.contains(QStringLiteral("looks after"))) << mixed.toStdString();
}

// The system's own check: a port name stands for its node in /dev, a node
// this user may read and write gives nothing, and so does a missing one (the
// open reports that). A node without rights for anyone is refused with no
// group to join, one whose group may read and write it under that group,
// unless the user may open anything (root).
TEST(PortAccess, TheSystemCheckReadsTheNodesRights)
{
    EXPECT_EQ(PortNodePath("ttyUSB0"), "/dev/ttyUSB0");
    EXPECT_EQ(PortNodePath("/dev/pts/3"), "/dev/pts/3");

    BarePty pty;
    ASSERT_TRUE(pty.Ok());
    EXPECT_FALSE(SystemPortAccess(pty.Path()).has_value());
    EXPECT_FALSE(SystemPortAccess("/dev/no-such-serial-line").has_value());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string node = dir.filePath(QStringLiteral("node")).toStdString();
    {
        QFile file(QString::fromStdString(node));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(::chmod(node.c_str(), 0), 0);
    const std::optional<PortDenial> denial = SystemPortAccess(node);
    if (::geteuid() == 0) {
        EXPECT_FALSE(denial.has_value()) << "root may open anything";
    } else {
        ASSERT_TRUE(denial.has_value());
        EXPECT_EQ(denial->devicePath, node);
        EXPECT_TRUE(denial->group.empty()) << "the group may not open it either";
    }
    ASSERT_EQ(::chmod(node.c_str(), 0060), 0);
    const std::optional<PortDenial> groupOnly = SystemPortAccess(node);
    if (::geteuid() == 0) {
        EXPECT_FALSE(groupOnly.has_value());
    } else {
        struct stat st {};
        ASSERT_EQ(::stat(node.c_str(), &st), 0);
        ASSERT_TRUE(groupOnly.has_value());
        EXPECT_EQ(groupOnly->group.empty(), st.st_gid == 0) << "the node's own group, unless root's";
    }
}
