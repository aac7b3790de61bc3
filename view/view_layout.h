// Where the form view goes in the main window's client area, and the scroll
// reset that comes with it.
//
// With W x H the main client size, T = 27 with the toolbox (else 0) and R = 23
// with the rulers (else 0), the view is at (R, T + R), W + 1 - R wide and
// H + 1 - T - R - 20 - 64 high (status bar and edit panel below it). When a
// page image is loaded and the scaled page (page pixels x 100 / zoomScale) is
// narrower (lower) than that, the view becomes the scaled page + 2 wide (high)
// and scrollX (scrollY) goes back to 0.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/base/win_types.h"
#include "view/view_state.h"

namespace tessaly {

constexpr int32_t kToolboxTop = 27;      // the view starts inside the toolbox's bottom border
constexpr int32_t kRulerBreadth = 23;
constexpr int32_t kStatusBarHeight = 20;
constexpr int32_t kEditPanelHeight = 64;

struct FormViewLayout {
  int16_t x = 0;       // main-window client pixels (MoveWindow's arguments)
  int16_t y = 0;
  int16_t width = 0;
  int16_t height = 0;
  ViewState view;      // the state with the scroll reset applied
};

// `page` is the page image's size, none when no page image is loaded.
FormViewLayout LayOutFormView(const ViewState& view, SIZE mainClient, bool toolbox, bool rulers,
                              std::optional<SIZE> page);

}  // namespace tessaly
