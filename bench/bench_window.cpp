// The periodic pass in the real order window, with the real binding listening, on Qt's offscreen
// platform: its time and heap allocations, and how many widgets repaint after it. The pass
// right after a change must repaint, which shows that the count sees repaints at all.

#include "allocationcounter.h"
#include "form/tform1.h"
#include "nullplatform.h"
#include "view/orderwindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <chrono>
#include <cstdlib>

namespace {

// Counts the paint events of every widget in the application.
class PaintCounter : public QObject {
public:
    std::uint64_t paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            ++paints;
        return false;
    }
};

PaintCounter* g_paints = nullptr;

// Delivers whatever the last step posted, the repaints included.
void processEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The window as the program shows it, a conversion with transillumination on a 20 km/h scale
// chosen, so that every pass has forced states to check.
struct RealWindow {
    bench::NullPlatform p;
    TForm1 form{p.platform};
    view::OrderWindow window{form};

    RealWindow()
    {
        window.show();
        form.RadioButton3.userClick();
        form.RadioButton2.userClick();
        form.ComboBox1.userPick(1);
        pass();
        pass();
        settle();
    }

    void pass() { form.Timer1Timer(&form.Timer1); }

    // Until the first frame is painted and nothing more is painted for a while.
    void settle()
    {
        QElapsedTimer waited;
        waited.start();
        std::uint64_t seen = g_paints->paints;
        int quietRounds = 0;
        while (waited.elapsed() < 5000 && (g_paints->paints == 0 || quietRounds < 20)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            quietRounds = g_paints->paints == seen ? quietRounds + 1 : 0;
            seen = g_paints->paints;
        }
    }
};

double perPass(std::uint64_t total, benchmark::IterationCount passes)
{
    return static_cast<double>(total) / static_cast<double>(passes);
}

void windowSteadyPass(benchmark::State& state)
{
    RealWindow w;
    const std::uint64_t allocationsBefore = bench::allocationCount();
    for (auto _ : state)
        w.pass();
    state.counters["allocs/pass"] = perPass(bench::allocationCount() - allocationsBefore, state.iterations());
    state.counters["goal ns"] = 150;
    state.counters["goal allocs"] = 0;
}
BENCHMARK(windowSteadyPass);

// Time of the pass alone; the events it leaves behind are processed outside the timing.
void windowSteadyRepaints(benchmark::State& state)
{
    RealWindow w;
    const std::uint64_t paintsBefore = g_paints->paints;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        w.pass();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        processEvents();
    }
    state.counters["repaints/pass"] = perPass(g_paints->paints - paintsBefore, state.iterations());
    state.counters["goal repaints"] = 0;
}
BENCHMARK(windowSteadyRepaints)->UseManualTime()->Iterations(2000);

// Each iteration flips the lighting as a click would, then times the pass that follows.
void windowPassAfterChange(benchmark::State& state)
{
    RealWindow w;
    bool transillumination = true;
    std::uint64_t paints = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        transillumination = !transillumination;
        (transillumination ? w.form.RadioButton2 : w.form.RadioButton1).userClick();
        processEvents();
        const std::uint64_t paintsBefore = g_paints->paints;
        const std::uint64_t allocationsBefore = bench::allocationCount();
        const auto start = std::chrono::steady_clock::now();
        w.pass();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        allocations += bench::allocationCount() - allocationsBefore;
        processEvents();
        paints += g_paints->paints - paintsBefore;
    }
    state.counters["allocs/pass"] = perPass(allocations, state.iterations());
    state.counters["repaints/pass"] = perPass(paints, state.iterations());
}
BENCHMARK(windowPassAfterChange)->UseManualTime()->Iterations(500);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // A blinking caret repaints by itself; it is not the pass's doing.
    QApplication::setCursorFlashTime(0);
    PaintCounter paints;
    g_paints = &paints;
    application.installEventFilter(&paints);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
