// The periodic pass on its own: a steady window, and the pass right after a change. The preview's
// drawing derived from a window, as the open preview does after each change.

#include "allocationcounter.h"
#include "form/nullplatform.h"
#include "form/tform1.h"
#include "preview/drawingof.h"

#include <benchmark/benchmark.h>

namespace {

void steadyPass(benchmark::State& state)
{
    form::NullPlatform p;
    TForm1 form(p.platform);
    form.RadioButton3.userClick();
    form.Timer1Timer(&form.Timer1);
    form.Timer1Timer(&form.Timer1);
    const std::uint64_t before = bench::allocationCount();
    std::uint64_t passes = 0;
    for (auto _ : state) {
        form.Timer1Timer(&form.Timer1);
        ++passes;
    }
    state.counters["allocs/pass"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(passes);
    state.counters["goal ns"] = 150;
}
BENCHMARK(steadyPass);

// Each iteration flips the lighting, so every pass has forced states to write.
void passAfterChange(benchmark::State& state)
{
    form::NullPlatform p;
    TForm1 form(p.platform);
    form.RadioButton3.userClick();
    bool transillumination = false;
    for (auto _ : state) {
        state.PauseTiming();
        transillumination = !transillumination;
        (transillumination ? form.RadioButton2 : form.RadioButton1).userClick();
        state.ResumeTiming();
        form.Timer1Timer(&form.Timer1);
    }
}
BENCHMARK(passAfterChange);

void previewDrawing(benchmark::State& state)
{
    form::NullPlatform p;
    TForm1 form(p.platform);
    form.RadioButton3.userClick();
    form.RadioButton2.userClick();
    form.CheckBox1.userClick();
    form.Timer1Timer(&form.Timer1);
    const std::uint64_t before = bench::allocationCount();
    std::uint64_t derived = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(preview::drawingOf(form));
        ++derived;
    }
    state.counters["allocs/drawing"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(derived);
    state.counters["goal allocs"] = 0;
}
BENCHMARK(previewDrawing);

} // namespace

BENCHMARK_MAIN();
