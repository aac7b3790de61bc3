/*
 * Computes the ViewState that follows a scale command or a change of window size.
 * AvailableViewSpace supplies the room that the two fit functions divide by, and ApplyScaleCommand
 * and RefitZoom choose between those by zoomIndex. States are passed and returned by value, so
 * nothing takes effect until the caller stores the result.
 */
#include "view/view_scale.h"

#include <algorithm>

namespace tessaly {
namespace {

constexpr int16_t kMinZoom = 1;
constexpr int16_t kMaxZoom = INT16_MAX;

// Scales of the choices 0..7; 0 marks a computed one.
constexpr int16_t kFixedScales[] = {0, 0, 400, 300, 200, 150, 133, 100};

int16_t ClampZoom(int64_t scale) {
  return static_cast<int16_t>(std::clamp<int64_t>(scale, kMinZoom, kMaxZoom));
}

// Page pixels per 100 view pixels for `pageSide` in `space` pixels.
uint32_t SideScale(int32_t pageSide, int32_t space) {
  // A space of 0 or less counts as 1, which can push the result past int16; callers therefore pass
  // it through ClampZoom. A side of 1700 in 800 pixels gives 212.
  return static_cast<uint32_t>(pageSide * 100 / std::max<int32_t>(space, 1));
}

bool IsScaleCommand(uint16_t command) { return command >= kCmdFullPage && command <= kCmdActualSize; }

}  // namespace

ViewSpace AvailableViewSpace(const RECT& mainClient, const ViewPanes& panes) {
  int32_t ruler = panes.ruler ? kRulerSpace : 0;
  ViewSpace space{mainClient.right - mainClient.left - 1 - ruler, mainClient.bottom - mainClient.top - 1 - ruler};
  if (panes.toolbox) space.height -= kToolboxSpace;
  if (panes.statusBar) space.height -= kStatusBarSpace;
  if (panes.editor) space.height -= kEditorSpace;
  return space;
}

int16_t FixedZoomScale(int16_t zoomIndex) {
  // The range test comes before the table access, so an index outside the choices yields 0 instead
  // of reading past the array.
  return zoomIndex >= 0 && zoomIndex <= kZoomActualSize ? kFixedScales[zoomIndex] : 0;
}

ViewState FitWindowWidth(ViewState view, SIZE page, const RECT& mainClient, const ViewPanes& panes) {
  ViewSpace space = AvailableViewSpace(mainClient, panes);
  view.scrollX = 0;
  // The lower bound of 100 keeps a page narrower than the window at actual size.
  view.zoomScale = ClampZoom(std::max<int64_t>(100, SideScale(page.cx, space.width)));
  int32_t shownRows = space.height * view.zoomScale / 100;
  // A height of 600 at scale 200 shows 1200 rows, so on a page of 2200 a scrollY of 1500 is pulled
  // back to 1000. This needs the new scale, hence its place after it.
  if (shownRows + view.scrollY > page.cy) view.scrollY = static_cast<int16_t>(std::max(page.cy - shownRows, 0));
  return view;
}

ViewState FitFullPage(ViewState view, SIZE page, const RECT& mainClient, const ViewPanes& panes) {
  ViewSpace space = AvailableViewSpace(mainClient, panes);
  view.scrollX = view.scrollY = 0;
  view.zoomScale = ClampZoom(std::max(SideScale(page.cx, space.width), SideScale(page.cy, space.height)));
  return view;
}

bool ScaleCommandApplies(const ViewState& view, uint16_t command, bool pageLoaded) {
  return pageLoaded && IsScaleCommand(command) && command - kCmdFullPage != view.zoomIndex;
}

ViewState ApplyScaleCommand(ViewState view, uint16_t command, SIZE page, const RECT& mainClient,
                            const ViewPanes& panes) {
  if (!IsScaleCommand(command)) return view;
  // Set here because the fit functions leave zoomIndex alone, and RefitZoom later relies on it to
  // know which fit to repeat.
  view.zoomIndex = static_cast<int16_t>(command - kCmdFullPage);
  if (view.zoomIndex == kZoomFullPage) return FitFullPage(view, page, mainClient, panes);
  if (view.zoomIndex == kZoomFitWidth) return FitWindowWidth(view, page, mainClient, panes);
  // The index is 2..7 at this point, so the table never gives its 0 marker.
  view.zoomScale = FixedZoomScale(view.zoomIndex);
  return view;
}

uint16_t ZoomStepCommand(const ViewState& view, uint16_t command, bool pageLoaded) {
  if (!pageLoaded) return 0;
  // These are 190 plus the neighbouring index: from index 3, Zoom In gives 194 (index 4) and Zoom
  // Out 192 (index 2).
  if (command == kCmdZoomIn && view.zoomIndex != kZoomActualSize) return static_cast<uint16_t>(view.zoomIndex + 191);
  if (command == kCmdZoomOut && view.zoomIndex != kZoomFullPage) return static_cast<uint16_t>(view.zoomIndex + 189);
  return 0;
}

ViewState RefitZoom(ViewState view, SIZE page, const RECT& mainClient, const ViewPanes& panes) {
  if (view.zoomIndex == kZoomFullPage) return FitFullPage(view, page, mainClient, panes);
  if (view.zoomIndex == kZoomFitWidth) return FitWindowWidth(view, page, mainClient, panes);
  return view;
}

}  // namespace tessaly
