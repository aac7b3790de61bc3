// Re-sorting a full field table (262 slots, the most a form holds) into
// reading order, alternating the two orders so that every sort rearranges
// the chain. Each sort is timed on its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "document/field_table.h"
#include "document/form_document.h"
#include "document/process_globals.h"
#include "platform/base/global_memory.h"
#include "platform/base/posted_commands.h"
#include "tools/field_sorting.h"

namespace {

using namespace tessaly;
using Clock = std::chrono::steady_clock;

void FillTable() {
  ResetFormDocument();
  std::mt19937 random(7);
  std::uniform_int_distribution<int> x(0, 2400), y(0, 3200);
  for (int i = 0; i < kMaxFieldSlots; ++i) {
    FieldRecord record;
    InitNewFieldTemplate(record);
    // Integer division rounds y down to a multiple of 40, so 3199 becomes 3160. That leaves at
    // most 81 different tops for the 262 slots, so the sort must also order fields within a row.
    const int16_t left = int16_t(x(random)), top = int16_t(y(random) / 40 * 40);  // rows share tops
    record.rect = RECT{left, top, int16_t(left + 100), int16_t(top + 30)};
    record.textLength = 1;
    // GHND memory is movable and zero-filled: it must be locked to get a pointer, and the bytes
    // after the single character stay zero.
    record.dataHandle = GlobalAlloc(GHND, 255);
    std::memcpy(GlobalLock(record.dataHandle), "x", 1);
    GlobalUnlock(record.dataHandle);
    AddField(record);
  }
  ResetRecordedMainCommands();
}

void ReSortFullTable(benchmark::State& state) {
  FillTable();
  std::vector<double> us;
  uint8_t mode = kSortModeTopDown;
  for (auto _ : state) {
    // Switched before the clock starts, so the first sort is right to left and the two orders then
    // take turns.
    mode = mode == kSortModeTopDown ? kSortModeRightToLeft : kSortModeTopDown;
    const Clock::time_point start = Clock::now();
    SortFields(mode);
    const double took = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    state.SetIterationTime(took / 1e6);
    // Stored after the clock was read, so growth of the vector is not timed.
    us.push_back(took);
  }
  std::sort(us.begin(), us.end());
  state.counters["slots"] = Doc().slotCount;
  // With the 5000 iterations fixed below these are indexes 2500 and 4950, over both orders
  // together; at least one sort must have run.
  state.counters["sort_median_us"] = us[us.size() / 2];
  state.counters["sort_p99_us"] = us[us.size() * 99 / 100];
  ResetFormDocument();
}

BENCHMARK(ReSortFullTable)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5000);

}  // namespace

BENCHMARK_MAIN();
