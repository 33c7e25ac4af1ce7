// The process-wide user-interface bridge, the dialog centre it answers and the placement of
// windows on its desktop.
#include "core/ui/UIBridge.h"

#include <algorithm>

#include "core/util/UserDesktop.h"

namespace varnik {

TUIForm* TVarnikUIBridge::UICurrentActiveForm() const {
  return UIOnGetCurrentActiveForm ? UIOnGetCurrentActiveForm() : nullptr;
}

TPoint32 TVarnikUIBridge::UICurrentActiveCenter() const {
  if (UIOnGetCurrentActiveCenter) return UIOnGetCurrentActiveCenter();
  // Integer division rounds toward zero, as the window system's centring does.
  if (Desktop.MainWindow) {
    const TRect32& window = *Desktop.MainWindow;
    return {window.left + (window.right - window.left) / 2,
            window.top + (window.bottom - window.top) / 2};
  }
  return {Desktop.ScreenWidth / 2, Desktop.ScreenHeight / 2};
}

void TVarnikUIBridge::ShowExceptionOrRaise(const std::exception_ptr& error) const {
  if (!UIOnShowException) std::rethrow_exception(error);
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    UIOnShowException(e);
  }
}

TVarnikUIBridge& VarnikUIBridge() {
  static TVarnikUIBridge bridge;
  return bridge;
}

std::vector<TRect32> ScreenMonitors() {
  const TUIDesktop& desktop = VarnikUIBridge().Desktop;
  if (desktop.ScreenWidth <= 0 || desktop.ScreenHeight <= 0) return {};
  return {TRect32{0, 0, desktop.ScreenWidth, desktop.ScreenHeight}};
}

bool WindowPositionForPoint(TPoint32 Point, std::uint8_t Mode, std::int32_t Width, std::int32_t Height,
                            TPoint32& Position) {
  if (Mode == kPlaceNone) return false;
  Position = Mode == kPlaceCentred ? TPoint32{Point.x - Width / 2, Point.y - Height / 2} : Point;
  const std::vector<TRect32> monitors = ScreenMonitors();
  const bool onMonitor = std::any_of(monitors.begin(), monitors.end(), [&](const TRect32& monitor) {
    return Position.x >= monitor.left && Position.x < monitor.right && Position.y >= monitor.top &&
           Position.y < monitor.bottom;
  });
  if (!onMonitor) Position = {0, 0};
  return true;
}

}  // namespace varnik
