// tessaly-cli detect FILE X Y [--json]: the box or ruled line found at a page
// point, as the input data tool finds it (heightLimit = image height - 1).
// tessaly-cli detect FILE --grid STEP [--json]: a detection at every STEP-th
// pixel across and down the page, one line per point that found something,
// then a summary with the hits per kind and the time per detection.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/page_source.h"
#include "document/form_document.h"
#include "document/locked_block.h"
#include "document/page_geometry.h"
#include "tools/box_detection.h"

namespace tessaly::cli {
namespace {

// Runs box detection on a loaded page and prints what it finds as plain text or JSON. RunDetect
// sorts the arguments, loads the file into the shared document behind Doc(), calls one of the two
// detection routines and empties the document again. A single point goes to the detector with the
// document's image block; the grid locks that block once and passes a view of it for each point.
// The status is 0 after a detection, hit or no hit, 1 when there is no page to search and 2 for a
// usage error.
constexpr const char* kUsage = "usage: tessaly-cli detect FILE X Y [--json] | detect FILE --grid STEP [--json]\n";

// strtol stops at the first character it cannot use, so the test of *end refuses both 12x and abc.
// A number too large for a long comes back as LONG_MAX or LONG_MIN, which the narrower limits
// passed by RunDetect refuse.
std::optional<long> ParseInteger(const std::string& text, long low, long high) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || value < low || value > high) return std::nullopt;
  return value;
}

int16_t HeightLimit() { return I16(Doc().imageInfo.height - 1); }

// rect is read only when a box was found, so DetectAtPoint may pass one that was not filled in.
void PrintResult(BoxKind kind, const RECT& rect, bool json) {
  if (json && kind == kNoBox) {
    std::printf("{\"kind\":0}\n");
  } else if (json) {
    std::printf("{\"kind\":%d,\"left\":%d,\"top\":%d,\"right\":%d,\"bottom\":%d}\n", kind, rect.left, rect.top,
                rect.right, rect.bottom);
  } else if (kind == kNoBox) {
    std::printf("0\n");
  } else {
    std::printf("%d %d %d %d %d\n", kind, rect.left, rect.top, rect.right, rect.bottom);
  }
}

int DetectAtPoint(POINT point, bool json) {
  RECT rect;
  const BoxKind kind = DetectFieldBox(Doc().pageImage, Doc().imageInfo.stride, HeightLimit(), point, rect);
  PrintResult(kind, rect, json);
  return 0;
}

struct Hit {
  POINT point;
  BoxKind kind;
  RECT rect;
};

int DetectOnGrid(int32_t step, bool json) {
  const FormDocument& doc = Doc();
  const ImageInfo& info = doc.imageInfo;
  LockedBlock bits(doc.pageImage);
  if (!bits || !PageBlockHolds(doc.pageImage, info)) {
    std::fprintf(stderr, "tessaly-cli: the file has no page image\n");
    return 1;
  }
  const PageView page{bits.data(), info.stride, info.width, info.height};
  std::vector<Hit> hits;
  // kinds is indexed by the BoxKind value itself, so a further kind needs a longer array here and
  // a place in the summary.
  long points = 0, kinds[3] = {};
  const auto start = std::chrono::steady_clock::now();
  // step must be at least 1 or the loops would not advance; RunDetect sees to that. A page of 2550
  // x 3300 with step 100 gives 26 x 33 = 858 points.
  for (int32_t y = 0; y < info.height; y += step) {
    for (int32_t x = 0; x < info.width; x += step) {
      const POINT point{I16(x), I16(y)};
      RECT rect;
      const BoxKind kind = DetectFieldBox(page, HeightLimit(), point, rect);
      ++points;
      ++kinds[kind];
      if (kind != kNoBox) hits.push_back({point, kind, rect});
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double microseconds = points ? seconds * 1e6 / double(points) : 0.0;

  if (json) std::printf("{\"hits\":[");
  // The hits are printed after the clock was read, so output does not count in the time per
  // detection.
  for (size_t i = 0; i < hits.size(); ++i) {
    const Hit& h = hits[i];
    if (json)
      std::printf("%s{\"x\":%d,\"y\":%d,\"kind\":%d,\"left\":%d,\"top\":%d,\"right\":%d,\"bottom\":%d}", i ? "," : "",
                  h.point.x, h.point.y, h.kind, h.rect.left, h.rect.top, h.rect.right, h.rect.bottom);
    else
      std::printf("%d %d %d %d %d %d %d\n", h.point.x, h.point.y, h.kind, h.rect.left, h.rect.top, h.rect.right,
                  h.rect.bottom);
  }
  if (json)
    std::printf("],\"points\":%ld,\"none\":%ld,\"underline\":%ld,\"closed\":%ld,\"microsecondsPerDetection\":%.3f}\n",
                points, kinds[kNoBox], kinds[kUnderlineField], kinds[kClosedBox], microseconds);
  else
    std::printf("summary: points %ld, kind 0: %ld, kind 1: %ld, kind 2: %ld, %.3f microseconds per detection\n", points,
                kinds[kNoBox], kinds[kUnderlineField], kinds[kClosedBox], microseconds);
  return 0;
}

}  // namespace

int RunDetect(const Args& args) {
  Args rest;
  bool json = false;
  for (const std::string& arg : args) {
    if (arg == "--json")
      json = true;
    else
      rest.push_back(arg);
  }
  std::optional<long> step, x, y;
  if (rest.size() == 3 && rest[1] == "--grid") {
    step = ParseInteger(rest[2], 1, 32767);
  } else if (rest.size() == 3) {
    x = ParseInteger(rest[1], INT16_MIN, INT16_MAX);
    y = ParseInteger(rest[2], INT16_MIN, INT16_MAX);
  }
  // A wrong number of arguments and a number out of range both arrive here as empty optionals.
  // Past this test rest has three entries, so rest[0] exists.
  if (!step && !(x && y)) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  if (LoadPageSource(rest[0]) != 0) return 1;
  const int status = step ? DetectOnGrid(int32_t(*step), json) : DetectAtPoint(POINT{I16(*x), I16(*y)}, json);
  EmptyDocument();
  return status;
}

}  // namespace tessaly::cli
