// simproc as a user runs it: its help names the commands typed into its
// terminal, and "settings" prints what the device holds after a program
// changed it over the line, each value as the device keeps it and as the
// program's window shows it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include "support/EventLoop.h"
#include "support/ToolRun.h"
#include "tests/tools/simproc/RawLine.h"

using namespace simtest;

namespace {

const QString kSimproc = QStringLiteral(TOOLS_BIN_DIR "/simproc");

// A running simproc: its line's path, and what it prints after a command.
class Running {
public:
    explicit Running(const QStringList& args)
    {
        process_.start(kSimproc, args);
        if (process_.waitForStarted(30000) && WaitForLine())
            path_ = process_.readLine().trimmed().toStdString();
    }
    ~Running()
    {
        process_.write("quit\n");
        if (!process_.waitForFinished(30000))
            process_.kill();
        process_.waitForFinished(30000);
    }
    const std::string& Path() const { return path_; }
    // What it printed as an error, where it ended without a line.
    QString Error() { return QString::fromLocal8Bit(process_.readAllStandardError()); }

    // Ends it as a crash or `kill -9` would: nothing of its own runs after.
    void Kill()
    {
        process_.kill();
        process_.waitForFinished(30000);
    }

    // Types a command and returns all it printed: "status" typed after it
    // marks the end of the answer.
    std::string Type(const char* command)
    {
        process_.write(QByteArray(command) + "\nstatus\n");
        QString out;
        // Where the status line starts, or -1.
        const auto end = [&] {
            const qsizetype at = out.startsWith(QStringLiteral("frames ")) ? 0 : out.indexOf("\nframes ");
            return at > 0 ? at + 1 : at;
        };
        testsupport::PumpUntil(
            [&] {
                process_.waitForReadyRead(50);
                out += QString::fromLatin1(process_.readAllStandardOutput());
                return end() >= 0 && out.endsWith('\n');
            },
            30000);
        return end() >= 0 ? out.left(end()).toStdString() : "(no answer) " + out.toStdString();
    }

private:
    // False when it ends, or says nothing for 30 s, without printing its
    // line.
    bool WaitForLine()
    {
        testsupport::PumpUntil(
            [&] {
                process_.waitForReadyRead(50);
                return process_.canReadLine() || process_.state() == QProcess::NotRunning;
            },
            30000);
        return process_.canReadLine();
    }

    QProcess process_;
    std::string path_;
};

// The device answers a ping (a device-id search request for id 1) written
// to `path`.
bool AnswersThrough(const QString& path)
{
    RawLine raw(path.toStdString());
    if (!raw.Ok())
        return false;
    raw.Send(Frame({0xA5, 0x52, 0x01, 0x00, 0x00, 0x01, 0x06, 0x01, 0x01, 0x01, 0x64, 0x0A, 0x01}));
    return !raw.Read(1).empty();
}

}  // namespace

TEST(SimprocCommands, HelpSaysCommandsAreTypedAndSettingsPrintsTheDevice)
{
    QProcess help;
    help.start(kSimproc, {QStringLiteral("--help")});
    ASSERT_TRUE(help.waitForFinished(30000));
    const QString usage = QString::fromLatin1(help.readAllStandardOutput());
    EXPECT_TRUE(usage.contains(QStringLiteral("commands typed into its terminal"))) << usage.toStdString();
    EXPECT_TRUE(usage.contains(QStringLiteral("type \"help\" to list them"))) << usage.toStdString();

    Running sim({QStringLiteral("--model"), QStringLiteral("selka")});
    ASSERT_FALSE(sim.Path().empty());
    EXPECT_NE(sim.Type("help").find("settings [CHANNEL]"), std::string::npos);

    // Before: In1 as the device starts.
    const std::string before = sim.Type("settings in1");
    EXPECT_NE(before.find("In1 \"A\"  gain 120 (0.0dB)  mute 0  polarity 0  delay 50 (1.050mS)  switch 0"),
              std::string::npos)
        << before;
    // A program sets In1 muted, inverted, gain step 100, delay step 266.
    RawLine raw(sim.Path());
    ASSERT_TRUE(raw.Ok());
    raw.Send(Frame({0xA5, 0x52, 0x01, 0x00, 0x00, 0x01, 0x06, 0x01, 0x01, 0x01, 0x64, 0x0A, 0x01}));
    EXPECT_FALSE(raw.Read(1).empty());  // acknowledged
    const std::string after = sim.Type("settings in1");
    EXPECT_NE(after.find("In1 \"A\"  gain 100 (-2.0dB)  mute 1  polarity 1  delay 266 (5.586mS)  switch 1"),
              std::string::npos)
        << after;
    EXPECT_EQ(after.find("Out1"), std::string::npos) << "one channel asked for";

    const std::string all = sim.Type("settings");
    EXPECT_NE(all.find("Selka (Compact frames), ids 1"), std::string::npos) << all;
    EXPECT_NE(all.find("interface texts \""), std::string::npos) << all;
    EXPECT_NE(all.find("Out1 \"Box1\""), std::string::npos) << all;
    EXPECT_NE(all.find("Out1 \"Box1\"  gain 120 (0.0dB)  mute 0  polarity 0  delay 50 (1.050ms)"), std::string::npos)
        << all;
    EXPECT_NE(all.find("high-pass freq 0 (19.7Hz) type 0 slope 0 (12dB/Oct)\n"
                       "  low-pass freq 240 (20000.0Hz) type 0 slope 0 (12dB/Oct)\n"
                       "  limiter threshold 20 (-10.0dBu) attack 1 (0.4mS) release 0 (2X(0ms))\n"),
              std::string::npos)
        << all;
    // The band table: each row of the device's values, then what the
    // equaliser dialog shows for them.
    EXPECT_NE(all.find("  freq           136      136"), std::string::npos) << all;
    EXPECT_NE(all.find("    shown     1000Hz   1000Hz"), std::string::npos) << all;
    EXPECT_NE(all.find("    shown      0.0dB    0.0dB"), std::string::npos) << all;
    EXPECT_NE(all.find("    shown       0.05     0.05"), std::string::npos) << all;
    EXPECT_NE(sim.Type("settings out9").find("no channel out9"), std::string::npos);

    // A Selka has three inputs, six outputs and no gate or input source: the
    // listing says which channels it left out, and one asked for by name
    // says that no window shows it.
    EXPECT_EQ(all.find("gate"), std::string::npos) << all;
    EXPECT_EQ(all.find("input source"), std::string::npos) << all;
    EXPECT_EQ(all.find("\nIn4 "), std::string::npos) << all;
    EXPECT_EQ(all.find("\nOut7 "), std::string::npos) << all;
    EXPECT_NE(all.find("not on a Selka, kept by the device but shown by no window: In4 Out7 Out8\n"),
              std::string::npos)
        << all;
    const std::string out7 = sim.Type("settings out7");
    EXPECT_EQ(out7.rfind("Out7 is not on a Selka: no window shows it; the device keeps\nOut7 \"", 0), 0u) << out7;
}

// On a Wide model the input dialog's gate threshold reads in dBu, as its
// edit shows it; the device's input source is listed.
TEST(SimprocCommands, WenroSettingsShowTheGateAsTheInputDialogDoes)
{
    Running sim({QStringLiteral("--model"), QStringLiteral("wenro")});
    ASSERT_FALSE(sim.Path().empty());
    RawLine raw(sim.Path());
    ASSERT_TRUE(raw.Ok());
    // The gate block of In1 with threshold index 65.
    raw.Send(Frame({0xA5, 0x52, 0x01, 0x00, 0x00, 0x08, 0x08, 0x00, 0x00, 0x00, 0x00, 65, 0x00, 0x00, 0x00}));
    EXPECT_FALSE(raw.Read(1).empty());  // acknowledged
    const std::string all = sim.Type("settings");
    EXPECT_NE(all.find("Wenro (Wide frames), ids 1, input source 0\n"), std::string::npos) << all;
    EXPECT_NE(all.find("  gate threshold 65 (-55.0dBu)\n"), std::string::npos) << all;
    EXPECT_NE(all.find("  gate threshold 0 (-120.0dBu)\n"), std::string::npos) << "In2: " << all;
    EXPECT_NE(all.find("\nOut4 "), std::string::npos) << all;
    EXPECT_NE(all.find("not on a Wenro, kept by the device but shown by no window: In3 In4 Out5 Out6 Out7 Out8\n"),
              std::string::npos)
        << all;
}

TEST(SimprocCommands, BrevikSettingsShowEachChannel)
{
    Running sim({QStringLiteral("--dialect"), QStringLiteral("brevik"), QStringLiteral("--id"), QStringLiteral("7")});
    ASSERT_FALSE(sim.Path().empty());
    const std::string all = sim.Type("settings");
    EXPECT_NE(all.find("Brevik, id 7, input source 0, temperature 35 C"), std::string::npos) << all;
    EXPECT_NE(all.find("In A \"Main\"  gain 420 (2.0 dB)  on 1  polarity 0  delay 12 (0.12 ms)"), std::string::npos)
        << all;
    EXPECT_NE(all.find("gate threshold 12 (-68 dBu) attack 3 (0.6 ms) release 2 (6X (3.6ms))"), std::string::npos)
        << all;
    const std::string out4 = sim.Type("settings 4");
    EXPECT_NE(out4.find("Out 4 \"Sub R\"  gain 380 (-2.0 dB)  on 1  polarity 1  delay 240 (2.40 ms)"),
              std::string::npos)
        << out4;
    EXPECT_NE(out4.find("low-pass freq 100 Hz alignment 0 slope 2"), std::string::npos) << out4;
    EXPECT_NE(out4.find("limiter threshold 180 (-2.0 dBu) attack 13 (7 ms) release 4 (16X (112ms))"),
              std::string::npos)
        << out4;
    EXPECT_EQ(out4.find("In A"), std::string::npos);
}

// --link gives the line a fixed name, a symbolic link that replaces one
// left behind by an earlier run and goes when simproc ends; a file of that
// name that is not a link is left alone, and simproc does not start.
TEST(SimprocCommands, LinkNamesTheLineWhileItRuns)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString link = dir.filePath(QStringLiteral("simproc-line"));
    ASSERT_EQ(::symlink("/dev/no-such-line", link.toLocal8Bit().constData()), 0) << "left behind";
    {
        Running sim({QStringLiteral("--link"), link, QStringLiteral("--model"), QStringLiteral("selka")});
        ASSERT_FALSE(sim.Path().empty());
        EXPECT_EQ(QFileInfo(link).symLinkTarget().toStdString(), sim.Path());
        EXPECT_TRUE(AnswersThrough(link)) << "the device answers through the link";
    }
    EXPECT_FALSE(QFileInfo(link).isSymLink()) << "removed on exit";

    QFile file(link);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("mine");
    file.close();
    QProcess refused;
    refused.start(kSimproc, {QStringLiteral("--link"), link});
    ASSERT_TRUE(refused.waitForFinished(30000));
    EXPECT_EQ(refused.exitCode(), 1);
    EXPECT_TRUE(QString::fromLocal8Bit(refused.readAllStandardError()).contains(QStringLiteral("not a symbolic link")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("mine"));
}

// A name another simproc still serves is refused, with a message and a
// non-zero exit: the name keeps pointing at the first one's line, which still
// answers through it, and the refused one's end leaves it there. Two names
// run two simulators side by side.
TEST(SimprocCommands, ANameAnotherSimprocServesIsRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString link = dir.filePath(QStringLiteral("simproc-line"));
    Running first({QStringLiteral("--link"), link});
    ASSERT_FALSE(first.Path().empty());

    const testsupport::ToolRun second = testsupport::RunTool(kSimproc, {QStringLiteral("--link"), link}, {}, 60000);
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_TRUE(second.err.contains(QStringLiteral("another simproc still running"))) << second.err.toStdString();
    EXPECT_TRUE(second.out.isEmpty()) << "it printed a line: " << second.out.toStdString();
    EXPECT_EQ(QFileInfo(link).symLinkTarget().toStdString(), first.Path());
    EXPECT_TRUE(AnswersThrough(link));

    const QString otherLink = dir.filePath(QStringLiteral("simproc-line-2"));
    Running other({QStringLiteral("--link"), otherLink});
    ASSERT_FALSE(other.Path().empty());
    EXPECT_NE(other.Path(), first.Path());
    EXPECT_EQ(QFileInfo(otherLink).symLinkTarget().toStdString(), other.Path());
    EXPECT_EQ(QFileInfo(link).symLinkTarget().toStdString(), first.Path());
    EXPECT_TRUE(AnswersThrough(otherLink));
}

// A link no simulator serves is replaced: one left by a simproc that was
// killed (its line is gone), and one whose line number went to a terminal
// no simulator holds.
TEST(SimprocCommands, AStaleNameIsReplaced)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString link = dir.filePath(QStringLiteral("simproc-line"));
    // The killed line's number is free for the next terminal anyone opens:
    // where tests running beside this one take it for a port of their own
    // (a simulator of theirs among them) before the next simproc looks, the
    // name is rightly refused, and the case is tried again from a name of
    // this test's own: the refused name still names their line.
    bool replaced = false;
    for (int attempt = 0; attempt < 5 && !replaced; ++attempt) {
        QFile::remove(link);
        Running killed({QStringLiteral("--link"), link});
        ASSERT_FALSE(killed.Path().empty());
        killed.Kill();
        ASSERT_TRUE(QFileInfo(link).isSymLink()) << "left behind";
        Running next({QStringLiteral("--link"), link});
        if (next.Path().empty()) {
            // Refused for a line in use: whatever used it may be gone by now.
            const QString why = next.Error();
            ASSERT_TRUE(why.contains(QStringLiteral(" is taken: "))) << why.toStdString();
            continue;
        }
        EXPECT_EQ(QFileInfo(link).symLinkTarget().toStdString(), next.Path());
        EXPECT_TRUE(AnswersThrough(link));
        replaced = true;
    }
    EXPECT_TRUE(replaced);
    EXPECT_FALSE(QFileInfo(link).isSymLink());

    // A terminal of the test's own, open, that no simulator locked.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    char terminal[128] = {};
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    ASSERT_EQ(::ptsname_r(master, terminal, sizeof terminal), 0);
    ASSERT_EQ(::symlink(terminal, link.toLocal8Bit().constData()), 0);
    {
        Running sim({QStringLiteral("--link"), link});
        ASSERT_FALSE(sim.Path().empty());
        EXPECT_EQ(QFileInfo(link).symLinkTarget().toStdString(), sim.Path());
    }
    ::close(master);
}

// On its end simproc removes the name only while it still points at its own
// line: a name pointed elsewhere meanwhile stays as it is.
TEST(SimprocCommands, TheEndRemovesOnlyItsOwnName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString link = dir.filePath(QStringLiteral("simproc-line"));
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    {
        Running sim({QStringLiteral("--link"), link});
        ASSERT_FALSE(sim.Path().empty());
        ASSERT_TRUE(QFile::remove(link));
        ASSERT_EQ(::symlink(elsewhere.toLocal8Bit().constData(), link.toLocal8Bit().constData()), 0);
    }
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), elsewhere);
}

// simproc answers --help with its usage, which says how two simulators run,
// and refuses an option it does not know.
TEST(SimprocCommands, HelpPrintsTheUsageAndAnUnknownOptionIsRefused)
{
    testsupport::ExpectHelpAndRefusal(kSimproc, QStringLiteral("usage: simproc"));
    const testsupport::ToolRun help = testsupport::RunTool(kSimproc, {QStringLiteral("--help")});
    EXPECT_TRUE(help.out.contains(QStringLiteral("two simulators need two names"))) << help.out.toStdString();
}

// "temp N now" puts the temperature reply on the line at once, as a reply
// that comes late; "temp N" alone only changes what the next poll reports.
TEST(SimprocCommands, BrevikTemperatureNowGoesOutAtOnce)
{
    Running sim({QStringLiteral("--dialect"), QStringLiteral("brevik")});
    ASSERT_FALSE(sim.Path().empty());
    RawLine raw(sim.Path());
    ASSERT_TRUE(raw.Ok());
    EXPECT_NE(sim.Type("help").find("temp N [now]"), std::string::npos);

    sim.Type("temp 90");
    EXPECT_TRUE(raw.Read(1, 300).empty());
    sim.Type("temp 100 now");
    const Bytes reply = testsupport::Cat(
        {{0xFF, 0xFF},
         testsupport::SealedFrame(platform::kBrevikFrameLayout, {0x53, 0x01, 0x00, 0x03, 0x05, 0x00, 0x00}, {100, 0})});
    EXPECT_EQ(raw.Read(reply.size()), reply);
}

namespace {

// Brevik: a read of the levels from the processor with device id `id`.
Bytes BrevikLevelsRead(std::uint8_t id)
{
    return testsupport::SealedFrame(platform::kBrevikFrameLayout, {0xA2, id, 0x00, 0x03, 0x03, 0x00, 0x00}, Rep(8, 0));
}

// Corvane: In1's general settings written to the processor with device id
// `id`.
Bytes CorvaneInputWrite(std::uint8_t id)
{
    return Frame({0xA5, 0x52, id, 0x00, 0x00, 0x01, 0x06, 0x01, 0x01, 0x01, 0x64, 0x0A, 0x01});
}

}  // namespace

// Two processors on one line: "@ID" before a command points it at the one
// with that id; without it every command is the first processor's as
// before, and the faults the whole line's. A fault given to one processor
// touches only what it reads and answers.
TEST(SimprocCommands, AnIdBeforeACommandReachesThatProcessor)
{
    Running sim({QStringLiteral("--dialect"), QStringLiteral("brevik"), QStringLiteral("--id"), QStringLiteral("1"),
                 QStringLiteral("--other-id"), QStringLiteral("2")});
    ASSERT_FALSE(sim.Path().empty());
    RawLine raw(sim.Path());
    ASSERT_TRUE(raw.Ok());
    EXPECT_NE(sim.Type("help").find("@ID COMMAND"), std::string::npos);

    EXPECT_NE(sim.Type("settings").find("Brevik, id 1,"), std::string::npos);
    const std::string second = sim.Type("@2 settings");
    EXPECT_EQ(second.rfind("Brevik, id 2,", 0), 0u) << second;
    const std::string out4 = sim.Type("@2 settings 4");
    EXPECT_EQ(out4.rfind("Out 4 \"Sub R\"", 0), 0u) << out4;
    EXPECT_NE(sim.Type("@3 settings").find("no processor with id 3 on this line"), std::string::npos);
    EXPECT_NE(sim.Type("@x settings").find("bad id x"), std::string::npos);
    EXPECT_NE(sim.Type("@2 status").find("status is the line's"), std::string::npos);

    // The temperature: each processor reports its own, "now" from the one
    // asked.
    const auto temperatureReply = [](std::uint8_t id, std::uint8_t celsius) {
        return testsupport::Cat({{0xFF, 0xFF},
                                 testsupport::SealedFrame(platform::kBrevikFrameLayout,
                                                          {0x53, id, 0x00, 0x03, 0x05, 0x00, 0x00}, {celsius, 0})});
    };
    sim.Type("@2 temp 100 now");
    Bytes want = temperatureReply(2, 100);
    EXPECT_EQ(raw.Read(want.size()), want);
    sim.Type("temp 90 now");
    want = temperatureReply(1, 90);
    EXPECT_EQ(raw.Read(want.size()), want);
    EXPECT_NE(sim.Type("settings").find("temperature 90 C"), std::string::npos);
    EXPECT_NE(sim.Type("@2 settings").find("temperature 100 C"), std::string::npos);

    // The levels: each processor answers its own.
    const auto levels = [&](std::uint8_t id) {
        raw.Send(BrevikLevelsRead(id));
        const Bytes reply = raw.Read(2 + 9 + 12 + 2);
        // Preamble, then the frame: its id at 2, its size at 8, its payload from 9.
        return reply.size() == 25 && reply[4] == id && reply[10] == 12 ? Bytes(reply.begin() + 11, reply.begin() + 14)
                                                                       : reply;
    };
    sim.Type("@2 levels 5,6,7");
    EXPECT_EQ(levels(2), (Bytes{5, 6, 7}));
    EXPECT_EQ(levels(1), (Bytes{3, 5, 12})) << "the first keeps its own";
    sim.Type("levels 8,9,10");
    EXPECT_EQ(levels(1), (Bytes{8, 9, 10}));
    EXPECT_EQ(levels(2), (Bytes{5, 6, 7}));

    // A fault of the second touches its replies alone: the first answers
    // whole, the second short, once.
    sim.Type("@2 short 1");
    EXPECT_EQ(levels(1), (Bytes{8, 9, 10}));
    raw.Send(BrevikLevelsRead(2));
    const Bytes cut = raw.Read(2 + 9 + 11 + 2);
    ASSERT_EQ(cut.size(), 24u);
    EXPECT_EQ(cut[10], 11) << "one byte short";
    EXPECT_TRUE(raw.Read(1, 300).empty());
    EXPECT_EQ(levels(2), (Bytes{5, 6, 7}));
    // Silent, it reads nothing while the first answers.
    sim.Type("@2 silent on");
    raw.Send(BrevikLevelsRead(2));
    EXPECT_TRUE(raw.Read(1, 500).empty());
    EXPECT_EQ(levels(1), (Bytes{8, 9, 10}));
    sim.Type("@2 silent off");
    EXPECT_EQ(levels(2), (Bytes{5, 6, 7}));
    // Without an id a fault is the line's, as before: the next reply from
    // either is dropped.
    sim.Type("drop 1");
    raw.Send(BrevikLevelsRead(2));
    EXPECT_TRUE(raw.Read(1, 500).empty());
    EXPECT_EQ(levels(2), (Bytes{5, 6, 7}));
}

// A Corvane processor with two ids is one processor: "@17" and "@1" both
// reach it; "@2" the second one on the line (--other-id), whose dropped
// answer leaves the first's alone.
TEST(SimprocCommands, CorvaneIdsOfOneProcessorReachTheSameOne)
{
    Running sim({QStringLiteral("--id"), QStringLiteral("1,17"), QStringLiteral("--other-id"), QStringLiteral("2")});
    ASSERT_FALSE(sim.Path().empty());
    RawLine raw(sim.Path());
    ASSERT_TRUE(raw.Ok());
    EXPECT_NE(sim.Type("@17 settings").find("Tarvo (Compact frames), ids 1 17\n"), std::string::npos);
    EXPECT_NE(sim.Type("@2 settings").find("Tarvo (Compact frames), ids 2\n"), std::string::npos);

    sim.Type("@2 drop 1");
    raw.Send(CorvaneInputWrite(2));
    EXPECT_TRUE(raw.Read(1, 500).empty()) << "the second's answer dropped";
    raw.Send(CorvaneInputWrite(17));
    const Bytes ack = raw.Read(1);
    EXPECT_FALSE(ack.empty()) << "the first answers";
    raw.Read(64, 300);
    raw.Send(CorvaneInputWrite(2));
    EXPECT_FALSE(raw.Read(1).empty()) << "once";
    raw.Read(64, 300);
    const std::string in1 = sim.Type("@2 settings in1");
    EXPECT_NE(in1.find("In1 \"A\"  gain 100 (-2.0dB)  mute 1"), std::string::npos) << in1;
}
