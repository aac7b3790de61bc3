// Ours against a peer (and a limit) in the same process, call by call.
//
// Every benchmark iteration calls each contender once, the order turning
// from one iteration to the next, and times every call on its own: wall
// time (steady clock) and the process's CPU time (all its threads, so a
// peer's worker threads count). The benchmark's own time is ours (manual
// time). On a machine shared with other work the fastest call is the least
// disturbed one, so the counters are the fastest calls of the run:
//   ours_us, peer_us, speedup = peer_us / ours_us, limit_us (when a limit
//   is given), peer_cpu_us (when asked for), and the medians beside them
//   (ours_median_us, peer_median_us).
#pragma once

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "bench/page_set.h"

namespace tessaly::bench {

// One timed thing; returns false on failure (the benchmark then stops with
// `what` as its error). `prepare` runs untimed just before each call.
struct Contender {
  std::function<bool()> run;
  std::function<void()> prepare;
  const char* what = "failed";
};

struct CallTimes {
  std::vector<double> wallUs, cpuUs;
  double fastest() const { return wallUs.empty() ? 0 : *std::min_element(wallUs.begin(), wallUs.end()); }
  double fastestCpu() const { return cpuUs.empty() ? 0 : *std::min_element(cpuUs.begin(), cpuUs.end()); }
  double median() const {
    if (wallUs.empty()) return 0;
    std::vector<double> v = wallUs;
    std::nth_element(v.begin(), v.begin() + ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
  }
};

inline double ProcessCpuUs() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// Times one call of `c` into `times`; false when it failed.
inline bool TimeCall(const Contender& c, CallTimes& times) {
  if (c.prepare) c.prepare();
  const double cpu0 = ProcessCpuUs();
  const auto t0 = std::chrono::steady_clock::now();
  const bool ok = c.run();
  const auto t1 = std::chrono::steady_clock::now();
  const double cpu1 = ProcessCpuUs();
  times.wallUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  times.cpuUs.push_back(cpu1 - cpu0);
  return ok;
}

struct Comparison {
  Contender ours;
  Contender peer;
  Contender limit;          // run empty: no limit
  bool reportPeerCpu = false;
};

inline void RunInterleaved(benchmark::State& state, const Comparison& cmp) {
  std::vector<const Contender*> order = {&cmp.ours, &cmp.peer};
  if (cmp.limit.run) order.push_back(&cmp.limit);
  std::vector<CallTimes> times(order.size());
  size_t turn = 0;
  for (auto _ : state) {
    for (size_t k = 0; k < order.size(); ++k) {
      const size_t i = (turn + k) % order.size();
      if (!TimeCall(*order[i], times[i])) {
        state.SkipWithError(order[i]->what);
        return;
      }
    }
    ++turn;
    state.SetIterationTime(times[0].wallUs.back() / 1e6);
  }
  const double ours = times[0].fastest(), peer = times[1].fastest();
  state.counters["ours_us"] = ours;
  state.counters["peer_us"] = peer;
  state.counters["speedup"] = ours > 0 ? peer / ours : 0;
  state.counters["ours_median_us"] = times[0].median();
  state.counters["peer_median_us"] = times[1].median();
  if (cmp.limit.run) state.counters["limit_us"] = times[2].fastest();
  if (cmp.reportPeerCpu) {
    state.counters["peer_cpu_us"] = times[1].fastestCpu();
    state.counters["ours_cpu_us"] = times[0].fastestCpu();
  }
}

// The fastest repetition, for ComputeStatistics.
inline double FastestRepetition(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// Registers `run(state, index of the page)` once for every page of the set,
// named "<name>/<page>", timed as ours (manual time, see RunInterleaved),
// with the fastest repetition among the statistics.
template <typename Run>
void RegisterOnPageSet(const std::string& name, Run run) {
  for (size_t i = 0; i < PageSet().size(); ++i) {
    benchmark::RegisterBenchmark((name + "/" + PageSet()[i].name).c_str(),
                                 [run, i](benchmark::State& state) { run(state, i); })
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->ComputeStatistics("min", FastestRepetition);
  }
}

}  // namespace tessaly::bench
