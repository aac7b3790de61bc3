// Box detection at random clicks on a 300 dpi letter-size form with framed
// boxes, a table, check boxes and rules. Each detection is timed on its own,
// so the counters give the median and 99th percentile per click; a replaced
// global operator new counts allocations made during the detections.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "resources/samples/mono_page.h"
#include "tools/box_detection.h"

namespace {

// Counts calls from the whole process, the benchmark library's included, so only the difference
// between two readings taken around the detections means anything.
std::atomic<long> g_allocations{0};

}  // namespace

// The standard library's array and nothrow forms forward here by default, so they are counted too;
// over-aligned requests go elsewhere. Zero bytes is asked of malloc as 1, because malloc(0) may
// return null, which here would be taken for exhausted memory and throw.
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Memory from the replaced operator new comes from malloc, so both the plain and the sized delete
// must hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using tessaly::POINT;

constexpr int kClicks = 10000;

const tessaly::MonoPage& Form() {
  static const tessaly::MonoPage form = tessaly::MakeSampleForm(300);
  return form;
}

std::vector<POINT> RandomClicks(const tessaly::MonoPage& page) {
  // The fixed seed gives both benchmarks the same clicks in every run. The distributions include
  // their upper bounds, hence the - 1, and the braces below draw x before y, which keeps the
  // sequence defined.
  std::mt19937 random(2024);
  std::uniform_int_distribution<int> x(0, page.width - 1), y(0, page.height - 1);
  std::vector<POINT> clicks(kClicks);
  for (POINT& p : clicks) p = POINT{int16_t(x(random)), int16_t(y(random))};
  return clicks;
}

void BM_DetectFieldBoxPerClick(benchmark::State& state) {
  const tessaly::MonoPage& form = Form();
  const tessaly::PageView page = form.view();
  const auto heightLimit = int16_t(form.height - 1);
  const std::vector<POINT> clicks = RandomClicks(form);
  // Sized before the loop so that storing a time allocates nothing while allocations are counted.
  // Each pass overwrites the times, so the percentiles describe the last pass, whereas kinds and
  // allocations add up over all passes.
  std::vector<double> nanoseconds(clicks.size());
  long kinds[3] = {};
  long allocations = 0;
  for (auto _ : state) {
    const long before = g_allocations.load();
    for (size_t i = 0; i < clicks.size(); ++i) {
      tessaly::RECT rect;
      const auto start = std::chrono::steady_clock::now();
      const tessaly::BoxKind kind = tessaly::DetectFieldBox(page, heightLimit, clicks[i], rect);
      const auto end = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(rect);
      nanoseconds[i] = std::chrono::duration<double, std::nano>(end - start).count();
      // The kind is used directly as an index, so its values must stay within 0 to 2 unless the
      // array grows.
      ++kinds[kind];
    }
    allocations += g_allocations.load() - before;
  }
  std::sort(nanoseconds.begin(), nanoseconds.end());
  // Takes the sorted time at the rounded-down rank, in microseconds: with 10000 clicks, 0.5 gives
  // index 4999 and 0.99 gives index 9899.
  const auto percentile = [&](double p) { return nanoseconds[size_t(p * double(nanoseconds.size() - 1))] / 1000.0; };
  state.counters["median_us"] = percentile(0.5);
  state.counters["p99_us"] = percentile(0.99);
  state.counters["max_us"] = nanoseconds.back() / 1000.0;
  state.counters["allocations"] = double(allocations);
  state.counters["closed_boxes"] = double(kinds[tessaly::kClosedBox]) / double(state.iterations());
  state.counters["underlines"] = double(kinds[tessaly::kUnderlineField]) / double(state.iterations());
  state.SetItemsProcessed(int64_t(state.iterations()) * kClicks);
}
BENCHMARK(BM_DetectFieldBoxPerClick)->Unit(benchmark::kMillisecond);

// Throughput without the clock reads around each click.
void BM_DetectFieldBoxThroughput(benchmark::State& state) {
  const tessaly::MonoPage& form = Form();
  const tessaly::PageView page = form.view();
  const auto heightLimit = int16_t(form.height - 1);
  const std::vector<POINT> clicks = RandomClicks(form);
  for (auto _ : state) {
    for (const POINT& click : clicks) {
      tessaly::RECT rect;
      benchmark::DoNotOptimize(tessaly::DetectFieldBox(page, heightLimit, click, rect));
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kClicks);
}
BENCHMARK(BM_DetectFieldBoxThroughput)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
