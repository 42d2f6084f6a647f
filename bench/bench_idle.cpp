// What each program costs while it sits idle on the event loop: Corvane's
// Tarvo panel and Brevik's view, each linked to the simulated processor on a
// pseudo-terminal and polling, and each not linked. Measured over the real
// event loop with the real timers; the process figure includes the
// simulated processor's thread. Goals: linked and polling, under 1% of a
// core for the process; not linked, no panel timer of Corvane's fires and
// Brevik's only timer is its graph's.
//
// Besides the CPU figures, each run lists the paint and timer events the
// user-interface thread handled, by the class of the object they went to,
// which is where to look when a figure grows. Run in a Release build:
//   build/bench/bin/bench_idle [--benchmark_filter=...]
// IDLE_SECONDS sets the length of each measurement (10 s by default).

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QMetaEnum>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <QDeadlineTimer>
#include <QThread>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/IdleCpu.h"
#include "bench/WidgetBenchMain.h"
#include "brevik/app/BrevikApp.h"
#include "brevik/app/MainFrm.h"
#include "brevik/ui/BrevikView.h"
#include "brevik/ui/ConnectDlg.h"
#include "brevik/ui/core/ViewLinkLogic.h"
#include "brevik/ui/core/ViewPanelLogic.h"
#include "corvane/app/CorvaneApp.h"
#include "corvane/app/MainFrm.h"
#include "corvane/model/ModelTable.h"
#include "corvane/panels/FacePanel.h"
#include "corvane/panels/PanelLinkLogic.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/UiMessages.h"
#include "platform/wm/WndTarget.h"
#include "tests/support/EventLoop.h"
#include "tools/simproc/BrevikDevice.h"
#include "tools/simproc/CorvaneDevice.h"
#include "tools/simproc/Line.h"

namespace {

constexpr int kWaitMs = 60000;

int MeasureMs()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("IDLE_SECONDS", &ok);
    return (ok && seconds > 0 ? seconds : 10) * 1000;
}

bool PumpUntil(const std::function<bool()>& done) { return testsupport::PumpUntil(done, kWaitMs); }

// Lets the start-up's posted work and first paints run before measuring.
void Settle()
{
    QEventLoop loop;
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
}

// Paint and timer events of the user-interface thread by the class of their
// receiver; a timer object's events count under its owner's class (a
// window's timers are named after its class). All events are also counted
// by type.
class EventCensus : public QObject {
public:
    EventCensus() { qApp->installEventFilter(this); }
    ~EventCensus() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints_[ClassOf(watched)];
        else if (event->type() == QEvent::Timer)
            ++timers_[ClassOf(watched)];
        ++types_[event->type()];
        return false;
    }

    void Report(benchmark::State& state, const char* what) const
    {
        int paints = 0;
        int timers = 0;
        std::printf("-- %s\n", what);
        for (const auto& [name, count] : paints_) {
            std::printf("   paint  %6d  %s\n", count, name.c_str());
            paints += count;
        }
        for (const auto& [name, count] : timers_) {
            std::printf("   timer  %6d  %s\n", count, name.c_str());
            timers += count;
        }
        const QMetaEnum types = QMetaEnum::fromType<QEvent::Type>();
        std::printf("   events by type:");
        for (const auto& [type, count] : types_) {
            const char* name = types.valueToKey(type);
            std::printf(" %s %d", name ? name : std::to_string(type).c_str(), count);
        }
        std::printf("\n");
        state.counters["paints"] = paints;
        state.counters["timer_events"] = timers;
    }

private:
    static std::string ClassOf(QObject* object)
    {
        std::string name = object->metaObject()->className();
        if (name == "QObject" && !object->objectName().isEmpty())
            return "timers of " + object->objectName().toStdString();
        if (qobject_cast<QTimer*>(object) && object->parent())
            name += std::string(" of ") + object->parent()->metaObject()->className();
        return name;
    }

    std::map<std::string, int> paints_;
    std::map<std::string, int> timers_;
    std::map<int, int> types_;
};

// Measures the event loop as it is and reports the figures.
void MeasureIdle(benchmark::State& state, const char* what)
{
    Settle();
    EventCensus census;
    const testsupport::IdleCpu idle = testsupport::MeasureIdleCpu(MeasureMs());
    state.SetIterationTime(idle.wallSeconds);
    state.counters["process_%"] = idle.ProcessPercent();
    state.counters["ui_thread_%"] = idle.ThreadPercent();
    census.Report(state, what);
    std::printf("   %.2f%% of a core for the process, %.2f%% for the user-interface thread, over %.1f s\n",
                idle.ProcessPercent(), idle.ThreadPercent(), idle.wallSeconds);
}

// A scratch folder to run in, with the test paths for the settings.
class Scratch {
public:
    Scratch() : previous_(QDir::currentPath())
    {
        QStandardPaths::setTestModeEnabled(true);
        QDir(root_.path()).mkpath(QStringLiteral("work"));
        QDir::setCurrent(QDir(root_.path()).filePath(QStringLiteral("work")));
    }
    ~Scratch() { QDir::setCurrent(previous_); }

private:
    QTemporaryDir root_;
    QString previous_;
};

void CorvaneIdle(benchmark::State& state, bool linked)
{
    using namespace corvane;
    for (auto _ : state) {
        Scratch scratch;
        platform::ScopedRecordingMessageBoxes boxes;
        std::string error;
        auto line = simproc::Line::Start(std::make_unique<simproc::CorvaneDevice>(simproc::Model::Tarvo), &error);
        if (!line) {
            state.SkipWithError(error.c_str());
            return;
        }
        {
            CCorvaneApp app;
            if (!app.InitInstance()) {
                state.SkipWithError("Corvane did not start");
                return;
            }
            platform::PostMessage(app.MainFrame(), platform::WM_COMMAND,
                                  platform::CommandWParam(Describe(ModelId::Tarvo).openCommand, 0), 0);
            CFacePanel* panel = nullptr;
            PumpUntil([&] { return (panel = dynamic_cast<CFacePanel*>(app.MainFrame()->GetActiveView())); });
            if (!panel) {
                state.SkipWithError("no Tarvo panel");
                return;
            }
            if (linked &&
                !(panel->Session()->LinkTo(QString::fromStdString(line->LinePath()), 1) &&
                  PumpUntil([&] { return panel->Session()->IsLinked() && !panel->Session()->LinkLogic().ReadPending(); }))) {
                state.SkipWithError("the panel did not link");
                return;
            }
            MeasureIdle(state, linked ? "Corvane, Tarvo panel linked and polling" : "Corvane, Tarvo panel not linked");
            if (linked)
                panel->Session()->Unlink();
        }
    }
}

void BrevikIdle(benchmark::State& state, bool linked)
{
    using namespace brevik;
    for (auto _ : state) {
        Scratch scratch;
        platform::ScopedRecordingMessageBoxes boxes;
        platform::ScriptedFileDialogs files;
        std::string error;
        auto line = simproc::Line::Start(std::make_unique<simproc::BrevikDevice>(1), &error);
        if (!line) {
            state.SkipWithError(error.c_str());
            return;
        }
        {
            CBrevikApp app({QStringLiteral("brevik")});
            CBrevikView* view = nullptr;
            if (!app.InitInstance() || !(view = dynamic_cast<CBrevikView*>(app.MainFrame()->GetActiveView()))) {
                state.SkipWithError("Brevik did not start");
                return;
            }
            if (linked) {
                const QString port = QString::fromStdString(line->LinePath());
                auto answer = ConnectDialogHook().Install(
                    [&](QWidget*, const QString&) { return std::optional<ConnectChoice>(ConnectChoice{port, 1}); });
                view->Item<QAbstractButton>(IDC_CONNECTION)->click();
                if (!PumpUntil([&] { return view->LinkLogic()->IsConnected() && !view->LinkLogic()->IsReadingBack(); })) {
                    state.SkipWithError("the view did not connect");
                    return;
                }
            }
            MeasureIdle(state, linked ? "Brevik, view connected and polling" : "Brevik, view not connected");
        }
    }
}

void BM_CorvaneLinkedIdle(benchmark::State& state) { CorvaneIdle(state, true); }
void BM_CorvaneUnlinkedIdle(benchmark::State& state) { CorvaneIdle(state, false); }
void BM_BrevikLinkedIdle(benchmark::State& state) { BrevikIdle(state, true); }
void BM_BrevikUnlinkedIdle(benchmark::State& state) { BrevikIdle(state, false); }

}  // namespace

BENCHMARK(BM_CorvaneLinkedIdle)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_CorvaneUnlinkedIdle)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_BrevikLinkedIdle)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_BrevikUnlinkedIdle)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
