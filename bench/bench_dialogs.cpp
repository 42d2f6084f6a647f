// What fitting the value edits adds to opening a channel dialog: the
// equaliser, input and output signal dialogs on a Compact (Tarvo) and a
// Wide (Ulmo) model, each opened through CChannelDialog::OpenNew and painted
// once, with the fitting on and off side by side. The fitting is all of it:
// the dialogs hand EditFit a call that makes the candidate texts, and with
// the fitting off (EnableTextFitting) the candidates are not made, so their
// making falls on the opens with the fitting only.
//
// Goal: the fitting adds at most 2 ms to an open, the first open in a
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
// that counts the time the machine's host takes the processor away, which
// makes a third or more of the opens two or three times as slow, in spells.
//   - Opens in turn in one program mostly share a spell, so what the
//     fitting adds is the median of the pairs' differences.
//   - Fresh processes do not: a first open lands in a spell or not at
//     random. That noise only ever adds time, and no open takes less than
//     its own work, so what the fitting adds to a first open is the
//     quickest such open with the fitting less the quickest without.
// The quartiles of the pairs' differences are printed beside each, to show
// the noise, and each dialog is judged against the goal by them: the goal
// is met or missed when what the fitting adds lies farther from the goal
// than the spread between those quartiles, and the run is too noisy to tell
// when it lies nearer. A run with a dialog too noisy to tell (and none
// missed) says so and asks for a run on a quiet machine, in place of a
// verdict the noise decided.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QProcess>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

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
constexpr int kRepeatedSamples = 41;
constexpr int kFirstOpenSamples = 30;
// A fresh process's opens without the fitting before it measures: the
// second and third opens still set up what the first left undone.
constexpr int kWarmingOpens = 3;

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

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
    const double start = ThreadCpuMs();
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
    const double took = ThreadCpuMs() - start;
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

double Quantile(std::vector<double> samples, int quarter)
{
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0.0 : samples[(samples.size() - 1) * static_cast<std::size_t>(quarter) / 4];
}

// What a run says of a dialog against the goal, from the best to the worst.
enum class Outcome { Met, TooNoisy, Missed, FailedToOpen };

// Samples taken in pairs, one open with the fitting and one without, one
// after the other; the estimate as said above, and the outcome: met or
// missed when the estimate lies farther from the goal than the run's noise
// (the spread between the quartiles of the pairs' differences), too noisy
// to tell when it lies nearer.
struct Verdict {
    std::string name;
    double withMs = 0.0;
    double withoutMs = 0.0;
    double addedMs = 0.0;
    double lowerMs = 0.0;
    double upperMs = 0.0;
    Outcome outcome = Outcome::Met;
};

enum class Estimate { MedianOfPairs, Quickest };

Verdict Judge(std::string name, const std::vector<double>& with, const std::vector<double>& without, Estimate estimate)
{
    Verdict v{std::move(name)};
    std::vector<double> withOpened, withoutOpened, added;
    bool failed = false;
    for (std::size_t i = 0; i < with.size() && i < without.size(); ++i) {
        if (with[i] < 0 || without[i] < 0) {
            failed = true;
            continue;
        }
        withOpened.push_back(with[i]);
        withoutOpened.push_back(without[i]);
        added.push_back(with[i] - without[i]);
    }
    const int quarter = estimate == Estimate::Quickest ? 0 : 2;
    v.withMs = Quantile(withOpened, quarter);
    v.withoutMs = Quantile(withoutOpened, quarter);
    v.addedMs = estimate == Estimate::Quickest ? v.withMs - v.withoutMs : Quantile(added, 2);
    v.lowerMs = Quantile(added, 1);
    v.upperMs = Quantile(added, 3);
    const double margin = std::abs(kGoalMs - v.addedMs);
    const double noise = v.upperMs - v.lowerMs;
    if (failed || added.empty())
        v.outcome = Outcome::FailedToOpen;
    else if (noise > margin)
        v.outcome = Outcome::TooNoisy;
    else
        v.outcome = v.addedMs <= kGoalMs ? Outcome::Met : Outcome::Missed;
    return v;
}

// Opens with and without the fitting in turn, so that the machine's load
// falls on both alike.
Verdict Repeated(const DialogCase& c)
{
    std::vector<double> with, without;
    OpenOnce(c.dialog, c.model);  // the program's first open is measured apart
    for (int i = 0; i < kRepeatedSamples; ++i) {
        EnableTextFitting(false);
        without.push_back(OpenOnce(c.dialog, c.model));
        EnableTextFitting(true);
        with.push_back(OpenOnce(c.dialog, c.model));
    }
    return Judge(CaseName(c), with, without, Estimate::MedianOfPairs);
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
    for (int i = 0; i < kFirstOpenSamples; ++i) {
        const auto [w, wo] = FirstOpenInNewProcess(program, c, i % 2 == 0);
        with.push_back(w);
        without.push_back(wo);
    }
    return Judge(CaseName(c), with, without, Estimate::Quickest);
}

const char* Said(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Met:
        return "met";
    case Outcome::Missed:
        return "MISSED";
    case Outcome::TooNoisy:
        return "too noisy to tell";
    case Outcome::FailedToOpen:
        break;
    }
    return "FAILED TO OPEN";
}

// Prints the table and gives the worst outcome in it.
Outcome Report(const char* what, const std::vector<Verdict>& verdicts)
{
    Outcome worst = Outcome::Met;
    std::printf("\n%s (user-interface thread CPU ms)\n", what);
    std::printf("  %-14s %10s %10s %10s  %-17s  %s\n", "dialog", "fitting", "without", "added", "added's quartiles",
                "goal");
    for (const Verdict& v : verdicts) {
        worst = std::max(worst, v.outcome);
        std::printf("  %-14s %10.2f %10.2f %10.2f  %7.2f ..%7.2f  %s\n", v.name.c_str(), v.withMs, v.withoutMs,
                    v.addedMs, v.lowerMs, v.upperMs, Said(v.outcome));
    }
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

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && std::strcmp(argv[1], "--first-open") == 0)
        return RunFirstOpen(argc, argv);

    // As RunWidgetBenchmarks (WidgetBenchMain.h): the library's flags and
    // --help first, Qt's options next, anything else refused.
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    for (const DialogCase& c : kCases)
        for (const bool fitting : {true, false})
            benchmark::RegisterBenchmark(("BM_OpenChannelDialog/" + CaseName(c) + (fitting ? "/fitted" : "/unfitted")).c_str(),
                                         BM_OpenChannelDialog, c, fitting)
                ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nGoal: fitting the value edits adds at most %.1f ms to opening a channel dialog,\n"
                "the first open in a program's life included.\n", kGoalMs);
    std::vector<Verdict> repeated;
    for (const DialogCase& c : kCases)
        repeated.push_back(Repeated(c));
    Outcome worst = Report("Opened again and again in one program, medians", repeated);
    std::vector<Verdict> first;
    const QString program = QCoreApplication::applicationFilePath();
    for (const DialogCase& c : kCases)
        first.push_back(FirstOpen(program, c));
    worst = std::max(worst, Report("First open in a fresh program, quickest", first));
    switch (worst) {
    case Outcome::Met:
        std::printf("\nGoal met.\n");
        break;
    case Outcome::TooNoisy:
        std::printf("\nNot decided: for a dialog above, this run's noise is larger than the margin between what\n"
                    "the fitting adds and the goal. Run again on a quiet machine.\n");
        break;
    case Outcome::Missed:
        std::printf("\nGOAL MISSED: the fitting adds more than the goal to an open above, by more than the noise.\n");
        break;
    case Outcome::FailedToOpen:
        std::printf("\nFAILED: a dialog above did not open.\n");
        break;
    }
    return 0;
}
