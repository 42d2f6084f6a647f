// What fitting the value edits adds to opening a channel dialog: the
// equaliser, input and output signal dialogs on a Compact (Tarvo) and a
// Wide (Ulmo) model, each opened through CChannelDialog::OpenNew and painted
// once, with the fitting on and off side by side.
//
// Goal: the fitting adds at most 2 ms to an open, the first open in a
// program's life included.
//   - Again and again in one program (the Google Benchmark runs, and the
//     verdict from the medians of interleaved opens).
//   - The first open in a program's life: each sample is a fresh process
//     of this program ("--first-open DIALOG MODEL on|off"). A whole first
//     open in a fresh process varies by ten milliseconds and more from run
//     to run (font loading, the widgets' own first set-up), far more than
//     the goal, so the process first opens the dialog once with the fitting
//     off, which sets up all that both kinds of open share, and then
//     measures one open with the fitting on or off. What the fitting does
//     for the first time in a program (its widths and narrowed fonts, none
//     of them made by the first open) falls on the measured open.
// Times are the user-interface thread's CPU time, which a busy machine
// disturbs less than the clock on the wall.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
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
// A fresh process's first open varies by several milliseconds from run to
// run, so the verdict takes the median of many paired samples.
constexpr int kFirstOpenSamples = 31;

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

double Median(const std::vector<double>& samples)
{
    return Quantile(samples, 2);
}

// Samples taken in pairs, one open with the fitting and one without, one
// after the other: what the fitting adds is the median of the pairs'
// differences, and the quartiles of those differences show the noise.
struct Verdict {
    std::string name;
    double withMs = 0.0;
    double withoutMs = 0.0;
    double addedMs = 0.0;
    double lowerMs = 0.0;
    double upperMs = 0.0;
    bool failed = false;
};

Verdict Judge(std::string name, const std::vector<double>& with, const std::vector<double>& without)
{
    Verdict v{std::move(name)};
    std::vector<double> added;
    for (std::size_t i = 0; i < with.size() && i < without.size(); ++i) {
        if (with[i] < 0 || without[i] < 0)
            v.failed = true;
        else
            added.push_back(with[i] - without[i]);
    }
    v.withMs = Median(with);
    v.withoutMs = Median(without);
    v.addedMs = Median(added);
    v.lowerMs = Quantile(added, 1);
    v.upperMs = Quantile(added, 3);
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
    return Judge(CaseName(c), with, without);
}

// One fresh process of this program per sample.
double FirstOpenInNewProcess(const QString& program, const DialogCase& c, bool fitting)
{
    QProcess child;
    child.start(program, {QStringLiteral("--first-open"), QString::fromLatin1(c.dialog),
                          QString::number(static_cast<int>(c.model)), fitting ? QStringLiteral("on") : QStringLiteral("off")});
    if (!child.waitForFinished(60000) || child.exitCode() != 0)
        return -1.0;
    bool ok = false;
    const double ms = QString::fromLatin1(child.readAllStandardOutput()).trimmed().toDouble(&ok);
    return ok ? ms : -1.0;
}

Verdict FirstOpen(const QString& program, const DialogCase& c)
{
    std::vector<double> with, without;
    for (int i = 0; i < kFirstOpenSamples; ++i) {
        without.push_back(FirstOpenInNewProcess(program, c, false));
        with.push_back(FirstOpenInNewProcess(program, c, true));
    }
    return Judge(CaseName(c), with, without);
}

bool Report(const char* what, const std::vector<Verdict>& verdicts)
{
    bool met = true;
    std::printf("\n%s (median user-interface thread CPU ms)\n", what);
    std::printf("  %-14s %10s %10s %10s  %-17s\n", "dialog", "fitting", "without", "added", "added's quartiles");
    for (const Verdict& v : verdicts) {
        const bool ok = !v.failed && v.addedMs <= kGoalMs;
        met = met && ok;
        std::printf("  %-14s %10.2f %10.2f %10.2f  %7.2f ..%7.2f  %s\n", v.name.c_str(), v.withMs, v.withoutMs,
                    v.addedMs, v.lowerMs, v.upperMs, ok ? "ok" : (v.failed ? "FAILED TO OPEN" : "GOAL MISSED"));
    }
    return met;
}

// A fresh process's one open: prints its milliseconds.
int RunFirstOpen(int argc, char** argv)
{
    if (argc < 5)
        return 2;
    QApplication app(argc, argv);
    const ModelId model = static_cast<ModelId>(std::atoi(argv[3]));
    EnableTextFitting(false);
    if (OpenOnce(argv[2], model) < 0)
        return 1;
    DropTextFitCaches();
    EnableTextFitting(std::strcmp(argv[4], "on") == 0);
    const double ms = OpenOnce(argv[2], model);
    if (ms < 0)
        return 1;
    std::printf("%.3f\n", ms);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && std::strcmp(argv[1], "--first-open") == 0)
        return RunFirstOpen(argc, argv);

    QApplication app(argc, argv);
    for (const DialogCase& c : kCases)
        for (const bool fitting : {true, false})
            benchmark::RegisterBenchmark(("BM_OpenChannelDialog/" + CaseName(c) + (fitting ? "/fitted" : "/unfitted")).c_str(),
                                         BM_OpenChannelDialog, c, fitting)
                ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nGoal: fitting the value edits adds at most %.1f ms to opening a channel dialog,\n"
                "the first open in a program's life included.\n", kGoalMs);
    std::vector<Verdict> repeated;
    for (const DialogCase& c : kCases)
        repeated.push_back(Repeated(c));
    bool met = Report("Opened again and again in one program", repeated);
    std::vector<Verdict> first;
    const QString program = QCoreApplication::applicationFilePath();
    for (const DialogCase& c : kCases)
        first.push_back(FirstOpen(program, c));
    met = Report("First open in a fresh program", first) && met;
    std::printf("\n%s\n", met ? "Goal met." : "GOAL MISSED: the fitting adds more than the goal to an open above.");
    return 0;
}
