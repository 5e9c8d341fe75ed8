#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

// main() of a benchmark that shows widgets: an offscreen screen unless one is named, then Google
// Benchmark's usual command line, with `reporter` when one is given.
inline int runWidgetBenchmarks(int argc, char **argv, benchmark::BenchmarkReporter *reporter = nullptr)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks(reporter);
    benchmark::Shutdown();
    return 0;
}
