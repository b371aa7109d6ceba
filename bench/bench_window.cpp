// The periodic pass in the real order window, with the real binding listening, on Qt's offscreen
// platform: its time and heap allocations, and how many widgets repaint after it. The pass
// right after a change must repaint, which shows that the count sees repaints at all. A pick
// from a list and a click on a check box, each as Qt delivers it, and the pass after a change:
// their time, allocations, repaints and how often the bindings write a widget. The steady pass
// and the pass after a change again with the preview window open beside it, which follows every
// change.

#include "allocationcounter.h"
#include "form/nullplatform.h"
#include "form/tform1.h"
#include "form/windowdescription.h"
#include "view/bindings/control.h"
#include "view/window/orderwindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// Counts the paint events of every widget in the application, and by widget for one action.
class PaintCounter : public QObject {
public:
    std::uint64_t paints = 0;
    // Those of the preview window's widgets.
    std::uint64_t previewPaints = 0;
    bool naming = false;
    std::map<std::string, int> named;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            ++paints;
            if (static_cast<QWidget*>(watched)->window()->objectName() == QLatin1String("Vorschau"))
                ++previewPaints;
            if (naming) {
                QObject* control = watched;
                // A combo box's edit and a scroll area's viewport are parts of a named widget.
                while (control && control->objectName().isEmpty())
                    control = control->parent();
                ++named[control ? control->objectName().toStdString() : "?"];
            }
        }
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
    form::NullPlatform p;
    TForm1 form{p.platform};
    view::OrderWindow window{form};

    explicit RealWindow(bool preview = false)
    {
        window.show();
        if (preview)
            window.preview().open();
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

// The writes of every binding, by control name.
std::map<std::string, int> writesOf(const RealWindow& w)
{
    std::map<std::string, int> writes;
    for (const form::ControlDescription& d : form::controls()) {
        if (const view::ControlBinding* binding = w.window.binding(*w.form.findControl(d.name)))
            writes[std::string(d.name)] = binding->writes();
    }
    return writes;
}

// Times `action` in each iteration, with its allocations, the repaints after it and the writes of
// the bindings; the first time, it names the widgets written and repainted on stderr.
template <class Action> void measure(benchmark::State& state, RealWindow& w, const char* name, Action action)
{
    std::uint64_t paints = 0;
    std::uint64_t allocations = 0;
    std::uint64_t writes = 0;
    int mostWrites = 0;
    bool first = true;
    for (auto _ : state) {
        action.prepare();
        const std::map<std::string, int> writesBefore = writesOf(w);
        const std::uint64_t paintsBefore = g_paints->paints;
        g_paints->naming = first;
        g_paints->named.clear();
        const std::uint64_t allocationsBefore = bench::allocationCount();
        const auto began = std::chrono::steady_clock::now();
        action.run();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        allocations += bench::allocationCount() - allocationsBefore;
        processEvents();
        paints += g_paints->paints - paintsBefore;
        g_paints->naming = false;
        std::string written;
        for (const auto& [control, count] : writesOf(w)) {
            const int more = count - writesBefore.at(control);
            writes += static_cast<std::uint64_t>(more);
            mostWrites = std::max(mostWrites, more);
            if (first && more > 0)
                written += " " + control + (more > 1 ? "x" + std::to_string(more) : "");
        }
        if (first) {
            std::string repainted;
            for (const auto& [widget, count] : g_paints->named)
                repainted += " " + widget + (count > 1 ? "x" + std::to_string(count) : "");
            std::fprintf(stderr, "%s: written:%s; repainted:%s\n", name, written.c_str(), repainted.c_str());
        }
        first = false;
    }
    state.counters["allocs"] = perPass(allocations, state.iterations());
    state.counters["repaints"] = perPass(paints, state.iterations());
    state.counters["writes"] = perPass(writes, state.iterations());
    state.counters["most writes/widget"] = mostWrites;
}

void steadyPass(benchmark::State& state, bool preview)
{
    RealWindow w(preview);
    const std::uint64_t allocationsBefore = bench::allocationCount();
    for (auto _ : state)
        w.pass();
    state.counters["allocs/pass"] = perPass(bench::allocationCount() - allocationsBefore, state.iterations());
    state.counters["goal ns"] = 150;
    state.counters["goal allocs"] = 0;
}
void windowSteadyPass(benchmark::State& state)
{
    steadyPass(state, false);
}
BENCHMARK(windowSteadyPass);
void previewSteadyPass(benchmark::State& state)
{
    steadyPass(state, true);
}
BENCHMARK(previewSteadyPass);

// Time of the pass alone; the events it leaves behind are processed outside the timing.
void steadyRepaints(benchmark::State& state, bool preview)
{
    RealWindow w(preview);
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
void windowSteadyRepaints(benchmark::State& state)
{
    steadyRepaints(state, false);
}
BENCHMARK(windowSteadyRepaints)->UseManualTime()->Iterations(2000);
void previewSteadyRepaints(benchmark::State& state)
{
    steadyRepaints(state, true);
}
BENCHMARK(previewSteadyRepaints)->UseManualTime()->Iterations(2000);

// Each iteration flips the lighting as a click would, then times the pass that follows.
void passAfterChange(benchmark::State& state, bool preview)
{
    RealWindow w(preview);
    const std::uint64_t previewPaintsBefore = g_paints->previewPaints;
    struct {
        RealWindow& w;
        bool transillumination = true;
        void prepare()
        {
            transillumination = !transillumination;
            (transillumination ? w.form.RadioButton2 : w.form.RadioButton1).userClick();
            processEvents();
        }
        void run() { w.pass(); }
    } action{w};
    measure(state, w, preview ? "pass after a change, preview open" : "pass after a change", action);
    if (preview) {
        state.counters["preview repaints/change"] =
            perPass(g_paints->previewPaints - previewPaintsBefore, state.iterations());
    }
}
void windowPassAfterChange(benchmark::State& state)
{
    passAfterChange(state, false);
}
BENCHMARK(windowPassAfterChange)->UseManualTime()->Iterations(500);
void previewPassAfterChange(benchmark::State& state)
{
    passAfterChange(state, true);
}
BENCHMARK(previewPassAfterChange)->UseManualTime()->Iterations(500);

// A conversion on a 0 km/h scale, where the pointer options are free.
struct FreeOptions : RealWindow {
    FreeOptions()
    {
        form.ComboBox1.userPick(0);
        pass();
        pass();
        settle();
    }
};

// Picks "0 km/h" and "20km/h" by turns as the list delivers a pick: the end-speed list is filled
// anew and the extras a 20 km/h scale rules out are locked or freed.
void windowPick(benchmark::State& state)
{
    FreeOptions w;
    struct {
        QComboBox* combo;
        int index = 0;
        void prepare() { index = 1 - index; }
        void run()
        {
            combo->setCurrentIndex(index);
            emit combo->activated(index);
        }
    } action{qobject_cast<QComboBox*>(w.window.widget(w.form.ComboBox1))};
    measure(state, w, "pick", action);
}
BENCHMARK(windowPick)->UseManualTime()->Iterations(500);

// Ticks and unticks "Zeigerspitzen LED" as a click does: its colour box and "Golf 4 Zeiger" follow.
void windowClick(benchmark::State& state)
{
    FreeOptions w;
    struct {
        QCheckBox* box;
        void prepare() {}
        void run() { box->click(); }
    } action{qobject_cast<QCheckBox*>(w.window.widget(w.form.CheckBox4))};
    measure(state, w, "click", action);
}
BENCHMARK(windowClick)->UseManualTime()->Iterations(500);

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
