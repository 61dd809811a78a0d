// Time of every transition effect at 720 x 576, Progress 50, against the floor of one plain
// memcpy of a frame. Prints the ratio of each effect to the memcpy and the worst five.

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

constexpr int kWidth = 720, kHeight = 576;

effects::FrameBitmap picture(uint32_t salt)
{
    effects::FrameBitmap b(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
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
BENCHMARK(BM_FrameMemcpy);

void BM_Effect(benchmark::State& state)
{
    const int index = int(state.range(0));
    effects::FrameBitmap display = picture(1);
    const effects::FrameBitmap image = picture(2);
    const effects::Rect r{0, 0, kWidth, kHeight};
    effects::RandSeed = 12345;
    for (auto _ : state) {
        effects::EffectTable[index].Proc(display, image, r, 10, 50);
        benchmark::DoNotOptimize(display.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(effects::EffectTable[index].Name);
}
BENCHMARK(BM_Effect)->DenseRange(1, effects::EffectCount)->Unit(benchmark::kMicrosecond);

// Keeps the console output and remembers each run's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                times[run.benchmark_name()]
                    = {run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit),
                       run.report_label};
    }
    std::map<std::string, std::pair<double, std::string>> times; // seconds, label
};

} // namespace

int main(int argc, char** argv)
{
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
    std::printf("\nframe memcpy (720 x 576 x 4 bytes): %.1f us\n", floor->second.first * 1e6);
    std::printf("effects measured: %zu; over 1 ms: %zu\n", rows.size(),
                size_t(std::count_if(rows.begin(), rows.end(),
                                     [](const Row& r) { return r.micros > 1000.0; })));
    std::printf("worst five (time / frame memcpy):\n");
    for (size_t i = 0; i < rows.size() && i < 5; ++i)
        std::printf("  %6.1fx  %8.1f us  effect %s\n", rows[i].ratio, rows[i].micros,
                    rows[i].name.c_str());
    return 0;
}
