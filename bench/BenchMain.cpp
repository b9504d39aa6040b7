// Runs every benchmark, then prints the throughput ratios registered with
// qb::bench::RegisterRatio (medians when the benchmarks ran with repetitions).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "BenchRatio.h"

namespace {

// Collects throughput while the benchmarks run and compares it afterwards. The reporter stores
// each items_per_second under a benchmark name and still passes the runs on for the console table;
// main then looks up both names of each pair in that map. A pair must be registered before main's
// loop reaches Ratios().
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            auto it = run.counters.find("items_per_second");
            // Benchmarks that never call SetItemsProcessed have no such counter and so get no
            // rate.
            if (it == run.counters.end()) continue;
            if (run.run_type == Run::RT_Iteration) rates[run.benchmark_name()] = it->second;
            // With repetitions, compare the medians.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                rates[run.run_name.function_name] = it->second;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Items per second, keyed by full name with arguments for single runs, by function name alone
    // for medians.
    std::map<std::string, double> rates;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [num, den] : qb::bench::Ratios()) {
        auto a = reporter.rates.find(num);
        auto b = reporter.rates.find(den);
        // A benchmark left out by a filter has no rate, so its pair is skipped; rates of 300 and
        // 200 print 1.500.
        if (a == reporter.rates.end() || b == reporter.rates.end() || b->second <= 0) continue;
        std::printf("ratio %s / %s = %.3f  (%.0f vs %.0f items/s)\n", num.c_str(), den.c_str(), a->second / b->second,
                    a->second, b->second);
    }
    benchmark::Shutdown();
    return 0;
}
