// What fitting the value edits adds to opening a channel dialog: the
// equaliser, input and output signal dialogs on a Compact (Tarvo) and a
// Wide (Ulmo) model, each opened through CChannelDialog::OpenNew and painted
// once, with the fitting on and off side by side. The fitting is all of it:
// the dialogs hand EditFit a call that makes the candidate texts, and with
// the fitting off (EnableTextFitting) the candidates are not made, so their
// making falls on the opens with the fitting only.
//
// Goal: the fitting adds under 2 ms to an open, the first open in a
// program's life included.
//   - Again and again in one program: the Google Benchmark runs, and a
//     verdict from opens with and without the fitting in turn.
//   - The first open in a program's life: each sample is a fresh process
//     of this program ("--first-open DIALOG MODEL with|without", which of
//     its two measured opens comes first). A fresh process's first opens
//     vary by ten milliseconds and more (font loading, the widgets' own
//     first set-up), far more than the goal, so the process first opens the
//     dialog a few times with the fitting off, which sets up all that both
//     kinds of open share. Then it measures one open with the fitting and
//     one without; the samples alternate their order, so that the later
//     open's being warmer falls on both alike. What the fitting does for
//     the first time in a program (its candidates, widths and narrowed
//     fonts, none of them made by the opens without it) falls on the open
//     with it.
// Times are the user-interface thread's CPU time. On a shared machine even
// that counts the time the machine's host takes the processor away, and the
// processor's other work slows each instruction: a third or more of the
// opens are two or three times as slow, in spells, and a busy machine
// stretches every open. Both kinds of sample are pairs, one open with the
// fitting and one without, the one measured first turning from pair to
// pair. Each two pairs in a row (one of each order) make one figure, the
// mean of their two differences of the open with the fitting less the one
// without (BalancedDifferences): a difference, so that a cost the fitting
// adds reads as itself however much the opens without it vary by their own
// work (a fresh process's first opens vary by several milliseconds), and in
// which a load that drifts over the two pairs cancels. What the fitting adds
// is the median of those figures, and each dialog is judged against the
// goal by the rule all the benchmarks share (bench/PairedVerdict.h): met or
// missed when the interval around that median lies wholly below or above
// the goal, too noisy to tell when the goal lies inside it. The interval is
// printed beside each, with the run's median open without the fitting and
// how much the run stretched it (that open over the quickest): a machine
// slower all the run through reads higher by as much. A spell over one side
// of a pair, or over both sides of a few pairs, moves the median and its
// interval little, so a slow dialog is decided as surely as a quick one
// once its pairs agree. A run with a dialog too noisy to tell (and none
// missed) says so and asks for a run on a quiet machine, in place of a
// verdict the noise decided.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "bench/PairedVerdict.h"
#include "bench/WidgetBenchMain.h"
#include "corvane/controls/DrawMap.h"
#include "corvane/dialogs/EQDialog.h"
#include "corvane/dialogs/EditFit.h"
#include "corvane/dialogs/InDelDialog.h"
#include "corvane/dialogs/SignalDialog.h"
#include "corvane/model/AudioData.h"
#include "corvane/model/ModelKind.h"
#include "corvane/model/ModelTable.h"

using namespace corvane;

namespace {

constexpr double kGoalMs = 2.0;
// Pairs of opens, one with the fitting and one without; each two make one
// figure. A dialog's pairs stop short of these when their wall-clock time
// is spent, so that a busy machine ends the run in a few minutes with a
// wider interval: an open takes a few tens of milliseconds, a fresh
// process's sample a few tenths of a second on a quiet machine.
constexpr int kRepeatedSamples = 60;
constexpr double kRepeatedSeconds = 20.0;
constexpr int kFirstOpenSamples = 60;
constexpr double kFirstOpenSeconds = 25.0;
// A fresh process's opens without the fitting before it measures: the
// second and third opens still set up what the first left undone.
constexpr int kWarmingOpens = 3;

struct DialogCase {
    const char* dialog;  // "eq", "input", "signal"
    ModelId model;
};

const DialogCase kCases[] = {
    {"eq", ModelId::Tarvo},    {"eq", ModelId::Ulmo},    {"input", ModelId::Tarvo},
    {"input", ModelId::Ulmo},  {"signal", ModelId::Tarvo}, {"signal", ModelId::Ulmo},
};

// Opens the dialog of the case over fresh settings, paints it once into an
// image and closes it; the user-interface thread's milliseconds for the open
// and the paint.
double OpenOnce(const char* dialog, ModelId id)
{
    const ModelDescriptor& model = Describe(id);
    CAudioData audio;
    CDrawMap curves;
    curves.SetModel(model);
    const double start = benchverdict::ThreadCpuMs();
    CChannelDialog* dlg = nullptr;
    if (std::strcmp(dialog, "eq") == 0)
        dlg = CChannelDialog::OpenNew<CEQDialog>(nullptr, &audio, 4, model, &curves, nullptr);
    else if (std::strcmp(dialog, "input") == 0)
        dlg = CChannelDialog::OpenNew<CInDelDialog>(nullptr, &audio, 0, model, &curves, nullptr);
    else
        dlg = CChannelDialog::OpenNew<CSignalDialog>(nullptr, &audio, 0, model, &curves, nullptr);
    if (!dlg)
        return -1.0;
    QImage image(dlg->size(), QImage::Format_RGB32);
    dlg->render(&image);
    benchmark::DoNotOptimize(image.constBits());
    const double took = benchverdict::ThreadCpuMs() - start;
    dlg->CloseQuietly();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return took;
}

std::string CaseName(const DialogCase& c)
{
    return std::string(c.dialog) + "/" + Describe(c.model).title;
}

void BM_OpenChannelDialog(benchmark::State& state, DialogCase c, bool fitting)
{
    EnableTextFitting(fitting);
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenOnce(c.dialog, c.model));
    EnableTextFitting(true);
}

// A dialog's verdict: the median open without the fitting, how much the
// load stretched those opens, what the fitting adds with its interval, and
// the outcome.
struct Verdict {
    std::string name;
    std::size_t pairs = 0;
    double typicalWithoutMs = 0.0;
    double stretch = 0.0;
    benchverdict::MedianInterval added;
    bool failed = false;  // an open failed: no verdict
    benchverdict::Outcome outcome = benchverdict::Outcome::TooNoisy;
};

Verdict Judge(std::string name, const std::vector<double>& with, const std::vector<double>& without)
{
    using namespace benchverdict;
    Verdict v;
    v.name = std::move(name);
    v.pairs = std::min(with.size(), without.size());
    const auto failed = [](double ms) { return ms < 0; };
    if (with.empty() || std::any_of(with.begin(), with.end(), failed) ||
        std::any_of(without.begin(), without.end(), failed)) {
        v.failed = true;
        return v;
    }
    v.typicalWithoutMs = MedianWithInterval(without).median;
    const double quickestWithoutMs = *std::min_element(without.begin(), without.end());
    if (quickestWithoutMs > 0.0)
        v.stretch = v.typicalWithoutMs / quickestWithoutMs;
    v.added = MedianWithInterval(BalancedDifferences(with, without));
    v.outcome = benchverdict::Judge(v.added, kGoalMs);
    return v;
}

// Opens with and without the fitting in turn, so that the machine's load
// falls on both alike.
Verdict Repeated(const DialogCase& c)
{
    std::vector<double> with, without;
    OpenOnce(c.dialog, c.model);  // the program's first open is measured apart
    const auto open = [&c](bool fitting) {
        EnableTextFitting(fitting);
        const double took = OpenOnce(c.dialog, c.model);
        EnableTextFitting(true);
        return took;
    };
    benchverdict::MeasureInTurn(
        kRepeatedSamples, [&] { return open(true); }, [&] { return open(false); }, with, without,
        benchverdict::PairBudget(kRepeatedSeconds));
    return Judge(CaseName(c), with, without);
}

// One fresh process of this program per sample: the open's milliseconds
// with the fitting and without, or -1 for both if it fails.
std::pair<double, double> FirstOpenInNewProcess(const QString& program, const DialogCase& c, bool withFirst)
{
    QProcess child;
    child.start(program, {QStringLiteral("--first-open"), QString::fromLatin1(c.dialog),
                          QString::number(static_cast<int>(c.model)),
                          withFirst ? QStringLiteral("with") : QStringLiteral("without")});
    if (!child.waitForFinished(60000) || child.exitCode() != 0)
        return {-1.0, -1.0};
    const QStringList fields =
        QString::fromLatin1(child.readAllStandardOutput()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool withOk = false, withoutOk = false;
    const double with = fields.value(0).toDouble(&withOk);
    const double without = fields.value(1).toDouble(&withoutOk);
    return withOk && withoutOk ? std::make_pair(with, without) : std::make_pair(-1.0, -1.0);
}

Verdict FirstOpen(const QString& program, const DialogCase& c)
{
    std::vector<double> with, without;
    const benchverdict::PairBudget budget(kFirstOpenSeconds);
    for (int i = 0; i < kFirstOpenSamples && !budget.Spent(static_cast<std::size_t>(i)); ++i) {
        const auto [w, wo] = FirstOpenInNewProcess(program, c, i % 2 == 0);
        with.push_back(w);
        without.push_back(wo);
    }
    return Judge(CaseName(c), with, without);
}

// What a run says of a table, from the best to the worst.
enum class Worst { Met, TooNoisy, Missed, FailedToOpen };

Worst Of(const Verdict& v)
{
    if (v.failed)
        return Worst::FailedToOpen;
    switch (v.outcome) {
    case benchverdict::Outcome::Met:
        return Worst::Met;
    case benchverdict::Outcome::Missed:
        return Worst::Missed;
    case benchverdict::Outcome::TooNoisy:
        break;
    }
    return Worst::TooNoisy;
}

// Prints the table and gives the worst outcome in it.
Worst Report(const char* what, const std::vector<Verdict>& verdicts)
{
    using benchverdict::ShownBeside;
    Worst worst = Worst::Met;
    std::printf("\n%s (user-interface thread CPU ms)\n", what);
    std::printf("  %-14s %5s %10s %8s %10s  %-18s  %s\n", "dialog", "pairs", "without", "stretch", "added",
                "added's interval", "goal");
    for (const Verdict& v : verdicts) {
        worst = std::max(worst, Of(v));
        const std::string interval =
            ShownBeside(v.added.lower, kGoalMs) + " .. " + ShownBeside(v.added.upper, kGoalMs);
        std::printf("  %-14s %5zu %10.2f %7.2fx %10s  %-18s  %s\n", v.name.c_str(), v.pairs, v.typicalWithoutMs,
                    v.stretch, ShownBeside(v.added.median, kGoalMs).c_str(), interval.c_str(),
                    v.failed ? "FAILED TO OPEN" : benchverdict::Said(v.outcome));
    }
    std::printf("  (pairs: the pairs measured in the time given to each dialog;\n"
                "   without: the median open without the fitting; stretch: that open over the quickest;\n"
                "   added: the median of the figures of two pairs each, the mean difference of the opens\n"
                "   with the fitting less those without, and its interval, at least %.0f%% sure to hold\n"
                "   the true median)\n",
                100.0 * benchverdict::kConfidence);
    return worst;
}

// A fresh process's sample: prints the milliseconds of its open with the
// fitting and of its open without, measured in the order asked.
int RunFirstOpen(int argc, char** argv)
{
    if (argc < 5)
        return 2;
    QApplication app(argc, argv);
    const char* dialog = argv[2];
    const ModelId model = static_cast<ModelId>(std::atoi(argv[3]));
    const bool withFirst = std::strcmp(argv[4], "with") == 0;
    EnableTextFitting(false);
    for (int i = 0; i < kWarmingOpens; ++i)
        if (OpenOnce(dialog, model) < 0)
            return 1;
    DropTextFitCaches();
    double with = -1.0, without = -1.0;
    for (const bool fitting : {withFirst, !withFirst}) {
        EnableTextFitting(fitting);
        (fitting ? with : without) = OpenOnce(dialog, model);
    }
    if (with < 0 || without < 0)
        return 1;
    std::printf("%.3f %.3f\n", with, without);
    return 0;
}

// The verdict, measured after the Google Benchmark runs.
void MeasureAndJudge()
{
    std::printf("\nGoal: fitting the value edits adds under %.1f ms to opening a channel dialog,\n"
                "the first open in a program's life included.\n", kGoalMs);
    std::vector<Verdict> repeated;
    for (const DialogCase& c : kCases)
        repeated.push_back(Repeated(c));
    Worst worst = Report("Opened again and again in one program", repeated);
    std::vector<Verdict> first;
    const QString program = QCoreApplication::applicationFilePath();
    for (const DialogCase& c : kCases)
        first.push_back(FirstOpen(program, c));
    worst = std::max(worst, Report("First open in a fresh program", first));
    switch (worst) {
    case Worst::Met:
        std::printf("\nGoal met.\n");
        break;
    case Worst::TooNoisy:
        std::printf("\nToo noisy to tell: for a dialog above, the goal lies inside the interval of what the\n"
                    "fitting adds. Run again on a quiet machine.\n");
        break;
    case Worst::Missed:
        std::printf("\nGOAL MISSED: the fitting adds more than the goal to an open above, interval and all.\n");
        break;
    case Worst::FailedToOpen:
        std::printf("\nFAILED: a dialog above did not open.\n");
        break;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && std::strcmp(argv[1], "--first-open") == 0)
        return RunFirstOpen(argc, argv);

    for (const DialogCase& c : kCases)
        for (const bool fitting : {true, false})
            benchmark::RegisterBenchmark(("BM_OpenChannelDialog/" + CaseName(c) + (fitting ? "/fitted" : "/unfitted")).c_str(),
                                         BM_OpenChannelDialog, c, fitting)
                ->Unit(benchmark::kMillisecond);
    return RunWidgetBenchmarks(argc, argv, MeasureAndJudge);
}
