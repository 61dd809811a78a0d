// Time of every transition effect per frame against the floor of one plain memcpy of a frame.
// Each iteration draws one frame of a ten-frame transition (progress 10, 20, .. 100 in turn,
// on the same Display, as a conversion does), so the time is the mean over a transition.
// Prints the ratio of each effect's processor time to the memcpy's and the worst five.
//   effects_bench [--frame=WIDTHxHEIGHT] [benchmark options]   (default 720x576)

#include "effects/EffectTable.h"
#include "effects/Random.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

int gWidth = 720, gHeight = 576;

effects::FrameBitmap picture(uint32_t salt)
{
    effects::FrameBitmap b(gWidth, gHeight);
    for (int y = 0; y < gHeight; ++y)
        for (int x = 0; x < gWidth; ++x)
            b.row(y)[x] = (uint32_t(x * 7 + y * 13) * 2654435761u + salt) & 0xffffffu;
    return b;
}

void BM_FrameMemcpy(benchmark::State& state)
{
    effects::FrameBitmap a = picture(1), b = picture(2);
    for (auto _ : state) {
        std::memcpy(a.data(), b.data(), b.byteSize());
        benchmark::DoNotOptimize(a.data());
        benchmark::ClobberMemory();
    }
}

void BM_Effect(benchmark::State& state)
{
    const int index = int(state.range(0));
    effects::FrameBitmap display = picture(1);
    const effects::FrameBitmap image = picture(2);
    const effects::Rect r{0, 0, gWidth, gHeight};
    effects::RandSeed = 12345;
    int frame = 0;
    for (auto _ : state) {
        frame = frame % 10 + 1;
        effects::EffectTable[index].Proc(display, image, r, 10, frame * 10);
        benchmark::DoNotOptimize(display.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(effects::EffectTable[index].Name);
}

// Takes --frame=WxH out of the arguments before the benchmark library reads them.
bool takeFrameSize(int& argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--frame=", 0) != 0)
            continue;
        if (std::sscanf(arg.c_str() + 8, "%dx%d", &gWidth, &gHeight) != 2 || gWidth < 1
            || gHeight < 1 || gWidth > 4096 || gHeight > 4096) {
            std::fprintf(stderr, "%s: expected --frame=WIDTHxHEIGHT, 1 to 4096 each\n",
                         arg.c_str());
            return false;
        }
        for (int j = i; j + 1 < argc; ++j)
            argv[j] = argv[j + 1];
        --argc;
        --i;
    }
    return true;
}

// Keeps the console output and remembers each run's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                times[run.benchmark_name()]
                    = {run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit),
                       run.report_label};
    }
    // Seconds of processor time and label: on a machine shared with other work the wall time
    // also counts the time the effect waited for a core, the processor time only its own.
    std::map<std::string, std::pair<double, std::string>> times;
};

} // namespace

int main(int argc, char** argv)
{
    if (!takeFrameSize(argc, argv))
        return 2;
    benchmark::RegisterBenchmark("BM_FrameMemcpy", BM_FrameMemcpy);
    benchmark::RegisterBenchmark("BM_Effect", BM_Effect)
        ->DenseRange(1, effects::EffectCount)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto floor = reporter.times.find("BM_FrameMemcpy");
    if (floor == reporter.times.end() || floor->second.first <= 0)
        return 0;
    struct Row {
        double ratio;
        double micros;
        std::string name;
    };
    std::vector<Row> rows;
    for (const auto& [name, value] : reporter.times)
        if (name.rfind("BM_Effect/", 0) == 0)
            rows.push_back({value.first / floor->second.first, value.first * 1e6,
                            name.substr(10) + " " + value.second});
    std::sort(rows.begin(), rows.end(),
              [](const Row& a, const Row& b) { return a.ratio > b.ratio; });
    std::printf("\nframe memcpy (%d x %d x 4 bytes): %.1f us\n", gWidth, gHeight,
                floor->second.first * 1e6);
    std::printf("effects measured: %zu; over 1 ms: %zu; over 4 ms: %zu\n", rows.size(),
                size_t(std::count_if(rows.begin(), rows.end(),
                                     [](const Row& r) { return r.micros > 1000.0; })),
                size_t(std::count_if(rows.begin(), rows.end(),
                                     [](const Row& r) { return r.micros > 4000.0; })));
    std::printf("worst five (time / frame memcpy):\n");
    for (size_t i = 0; i < rows.size() && i < 5; ++i)
        std::printf("  %6.1fx  %8.1f us  effect %s\n", rows[i].ratio, rows[i].micros,
                    rows[i].name.c_str());
    return 0;
}
