// simproc: a simulated processor on a pseudo-terminal. Prints the path of
// its line, then serves it until killed. The line's number changes from one
// start to the next; --link gives it a fixed name to point a program at:
//   simproc --link /tmp/simproc-line
//   SERIAL_EXTRA_PORTS=/tmp/simproc-line corvane
// A name another simproc still serves is refused; two simulators run under
// two names (SERIAL_EXTRA_PORTS=/tmp/line-a:/tmp/line-b).
// or, with --dialect brevik, as a processor of the Brevik family:
//   SERIAL_EXTRA_PORTS=/tmp/simproc-line brevik
// Commands typed into its terminal (standard input) change the faults while
// it runs and print what the device holds ("settings"); "@ID" before one
// points it at the processor with that id on the line (--other-id); "help"
// lists them.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/simproc/BrevikDevice.h"
#include "tools/simproc/CorvaneDevice.h"
#include "tools/simproc/LineLink.h"
#include "tools/simproc/Settings.h"

using namespace simproc;

namespace {

// Written only by OnSignal and read by the main loop on each pass, which waits at most 50 ms in
// poll, so a stop is seen within about one pass; volatile sig_atomic_t is the type a handler may
// write.
volatile std::sig_atomic_t g_stop = 0;

// Which protocol the line speaks; chosen once at start.
enum class DialectKind { Corvane, Brevik };
// Set once while options are read and before any device exists; SetLevels, SetTemperature,
// UnsolicitedFrame and "settings" pick the device type they address by it, so it must match the
// device main builds.
DialectKind g_dialect = DialectKind::Corvane;

// Only sets the flag: the loop ends and main returns normally, so the objects it owns, the line
// and the link among them, are destroyed rather than left behind.
void OnSignal(int)
{
    g_stop = 1;
}

// Printed for --help and after every option error, with exit code 2 on errors.
const char* kUsage =
    "usage: simproc [options]\n"
    "  --link PATH                       also name the line PATH, a symbolic link to it,\n"
    "                                    removed on exit; one left behind is replaced, but\n"
    "                                    a PATH another simproc still serves is refused:\n"
    "                                    two simulators need two names (--link /tmp/line-a,\n"
    "                                    --link /tmp/line-b)\n"
    "  --dialect corvane|brevik          protocol family (default corvane)\n"
    "  --model tarvo|selka|wenro|ulmo   Corvane processor model (default tarvo)\n"
    "  --id N[,N...]                     device ids that answer (default 1; Brevik: the first)\n"
    "  --other-id N[,N...]               a second processor on the same line with these ids\n"
    "                                    (Brevik: the first); neither takes the other's id\n"
    "  --levels N[,N...]                 level values of channels 0..11\n"
    "  --temperature N                   Brevik: temperature in degrees C (default 35)\n"
    "  --protection N                    Brevik: protection byte (default 0)\n"
    "  --drop N                          drop the next N replies\n"
    "  --bad-xor N                       damage the checksum of the next N replies\n"
    "  --bad-end N                       damage the end byte of the next N replies\n"
    "  --short N                         cut the last payload byte of the next N replies\n"
    "  --split K[:MS]                    send replies in pieces of K bytes, MS apart\n"
    "  --noise-before HEX                bytes before every reply (e.g. 00A513)\n"
    "  --noise-after HEX                 bytes after every reply\n"
    "  --delay MS                        answer MS milliseconds late\n"
    "  --ignore N[:CMD]                  lose the Nth request from now on the line (the device\n"
    "                                    never sees it); with CMD (hex) the Nth of that command\n"
    "  --silent                          read nothing, answer nothing\n"
    "  --hold                            hold every reply until released (command \"release\")\n"
    "  --unsolicited MS                  send a level reply nobody asked for every MS\n"
    "  --hangup-after MS                 hang up the line after MS milliseconds\n"
    "  --verbose                         print every frame received\n"
    "\n"
    "While it runs, commands typed into its terminal (one a line, then Enter) change\n"
    "the faults, levels and temperature, and \"settings\" prints what the device holds;\n"
    "\"@ID\" before a command points it at the processor with that id (--other-id);\n"
    "type \"help\" to list them.\n";

// Printed for "help" and again after "unknown command".
const char* kHelp =
    "commands: drop N | badxor N | badend N | short N | split K [MS] | delay MS | ignore N [CMD] | noise HEX | "
    "noiseafter HEX | silent on|off | hold on|off | release [N] | send HEX | levels N,N,... | "
    "temp N [now] | protect N [now] | status | hangup | quit\n"
    "  temp, protect        Brevik: what the next temperature poll reports; with \"now\" the\n"
    "                       temperature reply also goes out at once, asked for or not (a late reply)\n"
    "  ignore N [CMD]       lose the Nth request from now on the line (the device never sees it);\n"
    "                       with CMD (hex, such as 58) only requests of that command count\n"
    "  settings [CHANNEL]   what the device holds now: ids, names, and per channel gain, mute or on,\n"
    "                       polarity, delay, EQ bands, crossover, limiter or gate; each value as the\n"
    "                       device keeps it and, in brackets or on the \"shown\" rows, as the window\n"
    "                       shows it; CHANNEL picks one: in1..in4, out1..out8 (Brevik: a, 1..4)\n"
    "  @ID COMMAND          the same for the processor on the line with device id ID (--id or\n"
    "                       --other-id), such as \"@2 settings\", \"@2 temp 100 now\", \"@2 short 1\":\n"
    "                       settings, levels, temp and protect are that processor's, and the faults\n"
    "                       (drop .. hold) touch only the requests it reads and the replies it sends\n"
    "                       (\"@2 ignore 1\": the next request to id 2 is lost).\n"
    "                       Without @ID: settings, levels, temp and protect are the first\n"
    "                       processor's (--id), the faults the whole line's. release, send,\n"
    "                       status, hangup and quit are the line's and take no @ID\n";

// Spaces and colons are dropped, then the rest is read two hex digits at a time: "A5:13" gives A5
// 13, "A51" fails on its odd count, and an empty text gives no bytes and succeeds.
bool ParseHex(const std::string& text, Bytes& out)
{
    out.clear();
    std::string digits;
    for (char c : text)
        if (c != ' ' && c != ':')
            digits.push_back(c);
    if (digits.size() % 2 != 0)
        return false;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        char* end = nullptr;
        const std::string pair = digits.substr(i, 2);
        const long v = std::strtol(pair.c_str(), &end, 16);
        // strtol stops at the first character that is not a hex digit, so a pair such as "0G"
        // leaves end on the G and the text is refused.
        if (*end != '\0')
            return false;
        out.push_back(static_cast<std::uint8_t>(v));
    }
    return true;
}

// Comma-separated decimals, each 0..255: "30,60" gives 30 60; an empty item ("1,,2"), a sign-less
// overflow or a letter fails, and an empty text gives no items and so fails; a single trailing
// comma ("1,2,") yields no empty item and is accepted.
bool ParseList(const std::string& text, std::vector<int>& out)
{
    out.clear();
    std::stringstream ss(text);
    std::string item;
    while (std::getline(ss, item, ',')) {
        char* end = nullptr;
        const long v = std::strtol(item.c_str(), &end, 10);
        if (item.empty() || *end != '\0' || v < 0 || v > 255)
            return false;
        out.push_back(static_cast<int>(v));
    }
    return !out.empty();
}

// Each byte becomes two upper-case digits and a space, and the last space is removed: A5 13 gives
// "A5 13"; four chars hold two digits, the space and the terminator.
std::string Hex(const Bytes& bytes)
{
    std::string s;
    char buf[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X ", b);
        s += buf;
    }
    if (!s.empty())
        s.pop_back();
    return s;
}

// `device`: the processor's index on the line, 0 the first.
void SetLevels(Line& line, const std::vector<int>& values, std::size_t device = 0)
{
    // Copies only as many values as both the list and the device's channels have: three values
    // change channels 0..2 and leave the rest, and extra values are ignored; the values are
    // already 0..255 from ParseList.
    const auto set = [&](auto& levels) {
        for (std::size_t i = 0; i < levels.size() && i < values.size(); ++i)
            levels[i] = static_cast<std::uint8_t>(values[i]);
    };
    // `device` is an index, not an id; Command turns an "@ID" into it through DeviceWithId.
    if (g_dialect == DialectKind::Brevik)
        line.WithDevice<BrevikDevice>(device, [&](BrevikDevice& d) { set(d.levels); });
    else
        line.WithDevice<CorvaneDevice>(device, [&](CorvaneDevice& d) { set(d.levels); });
}

// Brevik: the temperature and protection byte the next temperature poll reports.
bool SetTemperature(Line& line, int temperature, int protection, std::size_t device = 0)
{
    // Returns false for Corvane so Command can say so; a negative argument leaves that field as
    // the device holds it, which lets "temp" and "protect" each set one field and lets main pass
    // -1 when an option was not given.
    if (g_dialect != DialectKind::Brevik)
        return false;
    line.WithDevice<BrevikDevice>(device, [&](BrevikDevice& d) {
        if (temperature >= 0)
            d.temperature = static_cast<std::uint8_t>(temperature);
        if (protection >= 0)
            d.protection = static_cast<std::uint8_t>(protection);
    });
    return true;
}

// A level reply nobody asked for, in the line's protocol.
Bytes UnsolicitedFrame(Line& line)
{
    // Brevik's reply comes from the device itself; for Corvane a levels frame is built here with
    // the first id, or 1 if the device has none, and the level bytes in channel order.
    if (g_dialect == DialectKind::Brevik)
        return line.With<BrevikDevice>([](BrevikDevice& d) { return d.LevelReply(); });
    return line.With<CorvaneDevice>([](CorvaneDevice& d) {
        return CorvaneDevice::MakeFrame(corvane_cmd::kLevels, d.ids.empty() ? 1 : d.ids[0], 0, 0, 0,
                                        Bytes(d.levels.begin(), d.levels.end()));
    });
}

// Reads one value 0..255 from a command or option.
bool ParseByte(const std::string& text, int& out)
{
    // ParseList with exactly one item: "5" gives 5, "5,6" and "300" fail.
    std::vector<int> one;
    if (!ParseList(text, one) || one.size() != 1)
        return false;
    out = one[0];
    return true;
}

// The request to lose: its number from now (1 the next) and, if given, its
// command byte in hex.
bool ParseIgnore(const std::string& number, const std::string& command, FaultPlan& f)
{
    // The number is decimal and at least 0, the command at most one hex byte: "3" and "58" give
    // request 3 of command 58, a missing command gives -1 for any command; f is only changed when
    // both parts are good.
    char* end = nullptr;
    const long n = std::strtol(number.c_str(), &end, 10);
    if (number.empty() || *end != '\0' || n < 0)
        return false;
    Bytes cmd;
    if (!command.empty() && (!ParseHex(command, cmd) || cmd.size() != 1))
        return false;
    f.ignoreRequest = static_cast<int>(n);
    f.ignoreCommand = cmd.empty() ? -1 : cmd[0];
    return true;
}

// A command typed into the terminal, "@ID" first where it is for the
// processor with that id; false on quit.
bool Command(Line& line, const std::string& text)
{
    std::istringstream in(text);
    std::string word;
    in >> word;
    // The processor the command is for, by its index on the line: the
    // first without @ID, where faults are the whole line's.
    int device = -1;
    // An "@" word is read as an id 0..255 and mapped to the processor's index on the line; a bad
    // id or one no processor answers to ends the command here with a message.
    if (!word.empty() && word[0] == '@') {
        int id = 0;
        if (!ParseByte(word.substr(1), id)) {
            std::cout << "bad id " << word.substr(1) << "\n";
            std::cout.flush();
            return true;
        }
        device = line.DeviceWithId(static_cast<std::uint8_t>(id));
        if (device < 0) {
            std::cout << "no processor with id " << id << " on this line\n";
            std::cout.flush();
            return true;
        }
        word.clear();
        in >> word;
        // These act on the line as a whole, not on one processor, so they are refused after "@ID"
        // rather than run for the wrong target.
        if (word == "help" || word == "release" || word == "send" || word == "status" || word == "hangup" ||
            word == "quit") {
            std::cout << word << " is the line's: type it without @ID\n";
            std::cout.flush();
            return true;
        }
    }
    // Without "@ID" the index is 0, so levels, temp, protect and settings go to the first
    // processor, while f is the line-wide plan.
    const std::size_t index = device < 0 ? 0 : static_cast<std::size_t>(device);
    // f is a copy: each branch edits it, and it is written back after the branches for every
    // command that gets that far, whichever plan it came from.
    FaultPlan f = device < 0 ? line.Faults() : line.DeviceFaults(index);
    if (word.empty())
        return true;
    if (word == "help") {
        std::cout << kHelp;
    } else if (word == "drop") {
        in >> f.dropReplies;
    } else if (word == "badxor") {
        in >> f.badChecksumReplies;
    } else if (word == "badend") {
        in >> f.badEndReplies;
    } else if (word == "short") {
        in >> f.shortReplies;
    } else if (word == "split") {
        in >> f.splitChunk;
        // A gap left out is set to 0, so "split 8" after "split 8 20" sends pieces with no gap.
        if (!(in >> f.splitGapMs))
            f.splitGapMs = 0;
    } else if (word == "delay") {
        in >> f.replyDelayMs;
    } else if (word == "ignore") {
        std::string n;
        std::string command;
        in >> n >> command;
        // An empty request number fails, so "ignore" alone prints the message and keeps the plan
        // as it was.
        if (!ParseIgnore(n, command, f))
            std::cout << "bad request number or command\n";
    } else if (word == "noise" || word == "noiseafter") {
        std::string hex;
        in >> hex;
        // The bytes go straight into the noise field; "noise" with nothing after it gives an empty
        // text, which parses to no bytes and so clears that noise.
        if (!ParseHex(hex, word == "noise" ? f.noiseBefore : f.noiseAfter))
            std::cout << "bad hex\n";
    } else if (word == "silent") {
        std::string on;
        in >> on;
        // Any word but "off", nothing included, turns it on: "silent" alone means on.
        f.silent = on != "off";
    } else if (word == "hold") {
        std::string on;
        in >> on;
        // As for silent: "hold" alone holds replies, and only "hold off" stops it.
        f.holdReplies = on != "off";
    } else if (word == "release") {
        // One reply unless a count is given; ReleaseHeld's return is printed as it stands.
        std::size_t n = 1;
        if (!(in >> n))
            n = 1;
        std::cout << "released " << line.ReleaseHeld(n) << "\n";
    } else if (word == "send") {
        std::string rest;
        // The rest of the line is taken whole, so bytes may be typed with spaces: "send A5 13 00".
        std::getline(in, rest);
        Bytes bytes;
        if (ParseHex(rest, bytes))
            line.SendRaw(bytes);
        else
            std::cout << "bad hex\n";
    } else if (word == "levels") {
        std::string list;
        in >> list;
        std::vector<int> values;
        // Only the processor at index gets the values; a bad list leaves every level as it was.
        if (ParseList(list, values))
            SetLevels(line, values, index);
        else
            std::cout << "bad list\n";
    } else if (word == "temp" || word == "protect") {
        std::string v;
        std::string now;
        in >> v >> now;
        int n = 0;
        if (!ParseByte(v, n))
            std::cout << "bad value\n";
        else if (!SetTemperature(line, word == "temp" ? n : -1, word == "protect" ? n : -1, index))
            std::cout << "only a Brevik device has a temperature\n";
        else if (now == "now")
            line.SendFrame(line.WithDevice<BrevikDevice>(index, [](BrevikDevice& d) { return d.TemperatureReply(); }));
    } else if (word == "settings") {
        std::string channel;
        in >> channel;
        // The channel word may be empty for the whole device; an empty result stands for an
        // unknown channel, as DescribeSettings documents.
        const std::string text =
            g_dialect == DialectKind::Brevik
                ? line.WithDevice<BrevikDevice>(index, [&](BrevikDevice& d) { return DescribeSettings(d, channel); })
                : line.WithDevice<CorvaneDevice>(index, [&](CorvaneDevice& d) { return DescribeSettings(d, channel); });
        std::cout << (text.empty() ? "no channel " + channel + "\n" : text);
    } else if (word == "status") {
        // Counts for the whole line, so it takes no "@ID".
        const LineStats s = line.Stats();
        std::cout << "frames " << s.goodFrames << " bad " << s.badFrames << " lost " << s.ignoredRequests << " replies "
                  << s.repliesSent << " dropped " << s.repliesDropped << "\n";
    } else if (word == "hangup") {
        line.HangUp();
        std::cout << "hung up\n";
    } else if (word == "quit") {
        // Returns before the write-back and the flush; the main loop then stops reading and
        // leaves.
        return false;
    } else {
        std::cout << "unknown command; " << kHelp;
    }
    // Written back to the plan it was read from: the whole line's without "@ID", else only that
    // processor's.
    if (device < 0)
        line.SetFaults(f);
    else
        line.SetDeviceFaults(index, f);
    // Flushed so a reply shows at once even when standard output is a pipe and not line-buffered.
    std::cout.flush();
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // Defaults: model Tarvo, id 1, and one level for each of the 12 channels 0..11.
    Model model = Model::Tarvo;
    std::vector<std::uint8_t> ids{1};
    std::vector<std::uint8_t> otherIds;
    std::vector<int> levels{30, 60, 90, 120, 40, 70, 100, 130, 50, 80, 110, 140};
    // Matters only for Brevik, whose levels are set only when the option was given.
    bool levelsGiven = false;
    // -1 stands for "not given" and, through SetTemperature, keeps the Brevik device's own values.
    int temperature = -1;
    int protection = -1;
    FaultPlan faults;
    int unsolicitedMs = 0;
    int hangupMs = 0;
    bool verbose = false;
    std::string linkName;

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Consumes the next argument by moving i past it; a missing value prints the usage and
        // ends the program with 2.
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << arg << " needs a value\n" << kUsage;
                std::exit(2);
            }
            return argv[++i];
        };
        std::vector<int> list;
        if (arg == "--link") {
            linkName = value();
        } else if (arg == "--dialect") {
            const std::string d = value();
            if (d == "corvane") {
                g_dialect = DialectKind::Corvane;
            } else if (d == "brevik") {
                g_dialect = DialectKind::Brevik;
            } else {
                std::cerr << "unknown dialect\n" << kUsage;
                return 2;
            }
        } else if (arg == "--temperature" || arg == "--protection") {
            if (!ParseByte(value(), arg == "--temperature" ? temperature : protection)) {
                std::cerr << "bad value for " << arg << "\n";
                return 2;
            }
        } else if (arg == "--model") {
            const auto m = ModelFromName(value());
            if (!m) {
                std::cerr << "unknown model\n" << kUsage;
                return 2;
            }
            model = *m;
        } else if (arg == "--id") {
            if (!ParseList(value(), list)) {
                std::cerr << "bad id list\n";
                return 2;
            }
            ids.assign(list.begin(), list.end());
        } else if (arg == "--other-id") {
            if (!ParseList(value(), list)) {
                std::cerr << "bad id list\n";
                return 2;
            }
            otherIds.assign(list.begin(), list.end());
        } else if (arg == "--levels") {
            // Parsed straight into levels; a bad list ends the program, so the defaults are never
            // left half replaced.
            if (!ParseList(value(), levels)) {
                std::cerr << "bad level list\n";
                return 2;
            }
            levelsGiven = true;
        } else if (arg == "--drop") {
            // atoi gives 0 for text that is not a number, so a bad count turns the fault off
            // without any message.
            faults.dropReplies = std::atoi(value().c_str());
        } else if (arg == "--bad-xor") {
            faults.badChecksumReplies = std::atoi(value().c_str());
        } else if (arg == "--bad-end") {
            faults.badEndReplies = std::atoi(value().c_str());
        } else if (arg == "--short") {
            faults.shortReplies = std::atoi(value().c_str());
        } else if (arg == "--split") {
            const std::string v = value();
            // "8:20" gives pieces of 8 bytes 20 ms apart, since atoi stops at the colon; "8" gives
            // a gap of 0.
            faults.splitChunk = static_cast<std::size_t>(std::atoi(v.c_str()));
            const auto colon = v.find(':');
            faults.splitGapMs = colon == std::string::npos ? 0 : std::atoi(v.c_str() + colon + 1);
        } else if (arg == "--noise-before" || arg == "--noise-after") {
            if (!ParseHex(value(), arg == "--noise-before" ? faults.noiseBefore : faults.noiseAfter)) {
                std::cerr << "bad hex\n";
                return 2;
            }
        } else if (arg == "--ignore") {
            const std::string v = value();
            const auto colon = v.find(':');
            // "3:58" splits into "3" and "58"; without a colon substr takes the whole text and the
            // command is empty.
            if (!ParseIgnore(v.substr(0, colon), colon == std::string::npos ? "" : v.substr(colon + 1), faults)) {
                std::cerr << "bad value for --ignore\n";
                return 2;
            }
        } else if (arg == "--delay") {
            faults.replyDelayMs = std::atoi(value().c_str());
        } else if (arg == "--silent") {
            faults.silent = true;
        } else if (arg == "--hold") {
            faults.holdReplies = true;
        } else if (arg == "--unsolicited") {
            unsolicitedMs = std::atoi(value().c_str());
        } else if (arg == "--hangup-after") {
            hangupMs = std::atoi(value().c_str());
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << "unknown option " << arg << "\n" << kUsage;
            return 2;
        }
    }

    std::string error;
    const bool brevik = g_dialect == DialectKind::Brevik;
    // A Brevik device takes only the first id, or 1 if the list is empty; a Corvane device takes
    // the model and every id.
    std::unique_ptr<Dialect> device;
    if (brevik)
        device = std::make_unique<BrevikDevice>(ids.empty() ? 1 : ids[0]);
    else
        device = std::make_unique<CorvaneDevice>(model, ids);
    // The line takes ownership of the device; a null line comes with error text and ends the
    // program with 1.
    std::unique_ptr<Line> line = Line::Start(std::move(device), &error);
    if (!line) {
        std::cerr << "simproc: " << error << "\n";
        return 1;
    }
    std::unique_ptr<LineLink> link;
    if (!linkName.empty()) {
        // Made only after the line exists, since it names the line's path; a name refused here
        // ends the program with 1.
        link = LineLink::Make(linkName, line->LinePath(), &error);
        if (!link) {
            std::cerr << "simproc: " << error << "\n";
            return 1;
        }
    }
    // The line-wide plan from the options; per-processor plans start from whatever the line gives
    // them and change only through "@ID" commands.
    line->SetFaults(faults);
    // The second processor gets the same dialect, and for Corvane the same model; Brevik again
    // uses only the first of its ids.
    if (!otherIds.empty()) {
        if (brevik)
            line->AddDevice(std::make_unique<BrevikDevice>(otherIds[0]));
        else
            line->AddDevice(std::make_unique<CorvaneDevice>(model, otherIds));
    }
    // A Brevik device keeps its own lamp states unless told otherwise.
    if (!brevik || levelsGiven)
        SetLevels(*line, levels);
    // Only the values given on the command line change; -1 keeps the device's own.
    if (brevik)
        SetTemperature(*line, temperature, protection);

    // Installed after setup, so a signal during setup still ends the process the default way.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGHUP, OnSignal);  // its terminal closed: the link goes too
    // The path alone on standard output, flushed by endl, so a script reading that line gets it at
    // once; the human banner goes to standard error.
    std::cout << line->LinePath() << std::endl;
    std::cerr << "simproc: " << (brevik ? "Brevik" : ModelName(model)) << " on " << line->LinePath();
    if (link)
        std::cerr << ", named " << link->Name();
    std::cerr << "\n";

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    // The first unsolicited reply goes out one period after start, not at once.
    Clock::time_point nextUnsolicited = start + std::chrono::milliseconds(unsolicitedMs);
    bool stdinOpen = true;
    std::string typed;  // read from standard input, not yet a whole line
    // How many received frames are already printed, so each pass prints only the ones after them.
    std::size_t printed = 0;
    while (!g_stop) {
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        // With standard input closed, poll watches no descriptor and simply waits 50 ms, which
        // still paces the hang-up, unsolicited and verbose checks below.
        const int ready = ::poll(&fd, stdinOpen ? 1 : 0, 50);
        // POLLHUP is included so a closed input is read too; its read returns 0 and marks standard
        // input closed.
        if (ready > 0 && (fd.revents & (POLLIN | POLLHUP))) {
            // Read here rather than through std::cin, whose buffer would
            // keep a second line typed or pasted at once until more came.
            char buffer[512];
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n > 0)
                typed.append(buffer, static_cast<std::size_t>(n));
            else
                stdinOpen = false;
            // A last line without a newline at end of input is still run as a command.
            if (!stdinOpen && !typed.empty() && typed.back() != '\n')
                typed.push_back('\n');
            bool quit = false;
            // Every whole line read at once runs in order; after quit the rest is left unread and
            // the loop ends.
            for (std::size_t end = typed.find('\n'); !quit && end != std::string::npos; end = typed.find('\n')) {
                std::string text = typed.substr(0, end);
                typed.erase(0, end + 1);
                // Drops the carriage return of a CRLF line end, so "drop 2\r\n" reads as "drop 2".
                if (!text.empty() && text.back() == '\r')
                    text.pop_back();
                quit = !Command(*line, text);
            }
            if (quit)
                break;
        }
        const Clock::time_point now = Clock::now();
        // Hangs up once: IsHungUp keeps a later pass from doing it again.
        if (hangupMs > 0 && !line->IsHungUp() && now - start >= std::chrono::milliseconds(hangupMs)) {
            line->HangUp();
            std::cerr << "simproc: hung up\n";
        }
        // The next one is timed from now, so a late pass sends one reply and never a burst; none
        // are sent once the line is hung up.
        if (unsolicitedMs > 0 && now >= nextUnsolicited && !line->IsHungUp()) {
            nextUnsolicited = now + std::chrono::milliseconds(unsolicitedMs);
            line->SendFrame(UnsolicitedFrame(*line));
        }
        if (verbose) {
            // Prints only the frames not yet shown, each as spaced hex after "<- ".
            const std::vector<Bytes> frames = line->ReceivedFrames();
            for (; printed < frames.size(); ++printed)
                std::cerr << "<- " << Hex(frames[printed]) << "\n";
        }
    }
    // Returning rather than exiting lets the line and the link be destroyed.
    return 0;
}
