// Runs the figures through Google Benchmark and prints the table.
#include "figures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace bench {
namespace {

// Gathers figures by name and prints the comparisons between them as a table. A figure is either
// set directly or registered with Google Benchmark, which runs it only when RunAndPrintTable is
// called, so that call comes last. Comparisons hold only names, which are looked up while
// printing, so they may be added before their figures exist. Figures that take turns also keep
// their single runs, from which Ratio compares round with round.
constexpr int kRuns = 9;

struct Comparison {
    std::string figure;
    std::string reference;
    std::optional<double> limit;
};

// Holds milliseconds for timed work and whatever unit SetFigure was given for the rest. Looking up
// an unknown name with [] adds it as 0.
std::map<std::string, double> gFigures;
std::vector<Comparison> gComparisons;
/// Milliseconds of the runs of figures that take turns, round by round, which the table shows as medians.
std::map<std::string, std::vector<double>> gTurns;

/// Of two figures that took turns, the median of the rounds' own ratios: the two runs of a round meet the machine in
/// much the same state, where the two medians may each fall on either side of a busy spell. Otherwise the ratio of
/// the two figures.
double Ratio(const std::string& figure, const std::string& reference) {
    const auto runs = gTurns.find(figure), references = gTurns.find(reference);
    if (runs == gTurns.end() || references == gTurns.end() || runs->second.size() != references->second.size())
        return gFigures[figure] / gFigures[reference];
    // Runs of 10, 20 and 30 beside 10, 25 and 15 give the ratios 1, 0.8 and 2, so the result is 1,
    // where the medians 20 and 15 would give 1.33.
    std::vector<double> ratios;
    for (std::size_t round = 0; round < runs->second.size(); ++round)
        ratios.push_back(runs->second[round] / references->second[round]);
    return Median(ratios);
}

// Of what Google Benchmark reports for a repeated benchmark, this keeps only the median. It files
// it under the bare name, without the suffixes for iterations and repetitions, so that Compare can
// find it.
class MedianCollector : public benchmark::BenchmarkReporter {
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.aggregate_name == "median") gFigures[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
};

} // namespace

// Sorts its own copy, so the runs in gTurns stay in the order of their rounds, which Ratio relies
// on. An even count gives the upper of the two middle values: 3 for 1, 2, 3, 4.
double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values.empty() ? 0 : values[values.size() / 2];
}

// std::clock adds up the threads of this process, so work handed to other threads counts in full,
// but a child process's work does not.
double SecondsFor(const Work& work) {
    const std::clock_t start = std::clock();
    work();
    return double(std::clock() - start) / CLOCKS_PER_SEC;
}

// Only registers: `measure` runs later, once for each of the nine repetitions, and what it
// captures by reference must live until then. Manual time makes the returned seconds count instead
// of the time spent in the call, so preparation stays out.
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

void AddFiguresInTurns(const std::string& name, std::function<double()> measure, const std::string& other,
                       std::function<double()> otherMeasure) {
    // Shared through a pointer because the lambda is copied and its own captures are constant; all
    // copies count the same rounds.
    const auto round = std::make_shared<int>(0);
    const auto run = [=](benchmark::State& state) {
        while (state.KeepRunning()) {
            double seconds = 0, otherSeconds = 0;
            if ((*round)++ % 2 == 0) {
                seconds = measure();
                otherSeconds = otherMeasure();
            } else {
                otherSeconds = otherMeasure();
                seconds = measure();
            }
            // Each round adds one run to both lists, so equal positions belong to the same round.
            gTurns[name].push_back(1000 * seconds);
            gTurns[other].push_back(1000 * otherSeconds);
            state.SetIterationTime(seconds + otherSeconds);
        }
    };
    benchmark::RegisterBenchmark((name + " in turns with " + other).c_str(), run)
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

// The medians of the turns can be taken only after the benchmarks have run, and the rows are
// printed last, when the figures are in place.
void RunAndPrintTable() {
    MedianCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    for (const auto& [name, runs] : gTurns) gFigures[name] = Median(runs);
    std::printf("| work | ms | reference | ms | ratio | at most | |\n|---|--:|---|--:|--:|--:|---|\n");
    for (const auto& [figure, reference, limit] : gComparisons) {
        // A reference of 0 gives an infinite ratio or no number at all; both fail the test against
        // a limit, so the row says "missed".
        const double ratio = Ratio(figure, reference);
        char most[32] = "";
        if (limit) std::snprintf(most, sizeof most, "%g", *limit);
        std::printf("| %s | %.2f | %s | %.2f | %.2f | %s | %s |\n", figure.c_str(), gFigures[figure], reference.c_str(),
                    gFigures[reference], ratio, most, !limit || ratio <= *limit ? "" : "missed");
    }
}

} // namespace bench
