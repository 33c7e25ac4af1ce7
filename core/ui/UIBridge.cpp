// The process-wide user-interface bridge and the dialog centre it answers.
#include "core/ui/UIBridge.h"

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

}  // namespace varnik
