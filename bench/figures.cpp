// Runs the figures through Google Benchmark and prints the table.
#include "figures.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <optional>
#include <vector>

namespace bench {
namespace {

constexpr int kRuns = 9;

struct Comparison {
    std::string figure;
    std::string reference;
    std::optional<double> limit;
};

std::map<std::string, double> gFigures;
std::vector<Comparison> gComparisons;

class MedianCollector : public benchmark::BenchmarkReporter {
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.aggregate_name == "median") gFigures[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
};

} // namespace

double SecondsFor(const Work& work) {
    const std::clock_t start = std::clock();
    work();
    return double(std::clock() - start) / CLOCKS_PER_SEC;
}

void AddFigure(const std::string& name, std::function<double()> measure) {
    const auto run = [measure](benchmark::State& state) {
        while (state.KeepRunning()) state.SetIterationTime(measure());
    };
    benchmark::RegisterBenchmark(name.c_str(), run)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kRuns)
        ->Unit(benchmark::kMillisecond);
}

void SetFigure(const std::string& name, double value) {
    gFigures[name] = value;
}

void Compare(const std::string& figure, const std::string& reference, double limit) {
    gComparisons.push_back({figure, reference, limit});
}

void Show(const std::string& figure, const std::string& reference) {
    gComparisons.push_back({figure, reference, std::nullopt});
}

void RunAndPrintTable() {
    MedianCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    std::printf("| work | ms | reference | ms | ratio | at most | |\n|---|--:|---|--:|--:|--:|---|\n");
    for (const auto& [figure, reference, limit] : gComparisons) {
        const double ratio = gFigures[figure] / gFigures[reference];
        char most[32] = "";
        if (limit) std::snprintf(most, sizeof most, "%g", *limit);
        std::printf("| %s | %.2f | %s | %.2f | %.2f | %s | %s |\n", figure.c_str(), gFigures[figure], reference.c_str(),
                    gFigures[reference], ratio, most, !limit || ratio <= *limit ? "" : "missed");
    }
}

} // namespace bench
