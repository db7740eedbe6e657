#pragma once

// The benchmark suite, tools/bench_suite.fen, as built into orvant-bench.
extern const char* const BENCH_SUITE;
