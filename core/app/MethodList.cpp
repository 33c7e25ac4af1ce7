// Method entries and lists, the long-action token and the method-window notifications.
#include "core/app/MethodList.h"

#include <mutex>
#include <utility>

#include "core/text/Identifiers.h"

namespace varnik {

// MethodImage, PopupImage and GlobalMethodIndex are all 32-bit integers, so the compiler does not
// notice swapped arguments. MethodParams has no argument and starts empty.
TV3_Method::TV3_Method(TMethodIdent AMethodIdent, TMethodCallType AMethodCallType,
                       std::int32_t AMethodImage, std::int32_t APopupImage,
                       std::int32_t AGlobalMethodIndex, bool AMethodVEZVisible,
                       std::string AMethodName, std::string AMethodShortName)
    : MethodIdent(AMethodIdent),
      MethodCallType(AMethodCallType),
      MethodImage(AMethodImage),
      PopupImage(APopupImage),
      MethodName(std::move(AMethodName)),
      MethodShortName(std::move(AMethodShortName)),
      MethodVEZVisible(AMethodVEZVisible),
      GlobalMethodIndex(AGlobalMethodIndex) {}

TV3_Method* TV3_MethodList::FindMethod(std::int32_t AMethodIdent) const {
  // Both sides are cut to their low byte: 0x0105 & 0xFF is 5, so 0x0105 finds the same method as
  // 5. Among several matches the one added first is returned.
  const auto wanted = static_cast<std::uint8_t>(AMethodIdent & 0xFF);
  for (TObject* item : Methods) {
    auto* method = dynamic_cast<TV3_Method*>(item);
    if (method != nullptr && static_cast<std::uint8_t>(method->MethodIdent & 0xFF) == wanted)
      return method;
  }
  return nullptr;
}

TGAction& GlobalAction() {
  static TGAction action;
  return action;
}

// ---- Long-action token ----

namespace {

// Lock guards both fields. Token keeps its text after the action has ended; only Running tells
// whether one is active.
struct TLongActionState {
  std::mutex Lock;
  bool Running = false;
  std::string Token;
};

TLongActionState& LongActionState() {
  static TLongActionState state;
  return state;
}

}  // namespace

void LongActionToken(bool ABegin, std::string& AToken) {
  TLongActionState& state = LongActionState();
  const std::lock_guard<std::mutex> guard(state.Lock);
  // Only the outermost caller gets a token. The outer begin receives G1; a nested begin finds
  // Running set and leaves its own token empty. The nested end compares "" with G1 and changes
  // nothing, and the outer end passes G1 and clears Running.
  if (ABegin && !state.Running) {
    state.Token = NewGUIDString();
    state.Running = true;
    AToken = state.Token;
  } else if (AToken == state.Token) {
    state.Running = false;
  }
}

bool LongActionRunning() {
  TLongActionState& state = LongActionState();
  // The answer is a snapshot: another thread may begin or end an action as soon as the lock is
  // released.
  const std::lock_guard<std::mutex> guard(state.Lock);
  return state.Running;
}

// ---- Method windows: none is ever open ----

void MethodWindowsNodeDestroyed(TG_Varnik* /*ANode*/) {}

bool MethodWindowsCanRefresh(std::int32_t /*AValue*/, TMethodIdent& ARefusingMethod) {
  // The ident is written even though nothing refuses, so a caller can read it without setting it
  // first.
  ARefusingMethod = CWT_Unknown;
  return true;
}

void MethodWindowsNodeExpanding(TG_Varnik* /*ANode*/) {}

bool MethodWindowsRefresh(bool /*AWithThirdNotification*/, bool /*AReportErrors*/) {
  // No registry, so none is busy; with no window there is nobody to notify.
  TMethodIdent refusing = CWT_Unknown;
  return MethodWindowsCanRefresh(0, refusing);
}

void MethodWindowsStartOnNode(TG_Varnik* /*ANode*/) {}

void MethodWindowsRefreshAndStart(TG_Varnik* ANode) {
  // A refresh that is refused must not be followed by a start, hence the test.
  if (MethodWindowsRefresh(true, true)) MethodWindowsStartOnNode(ANode);
}

bool MethodWindowsAllowGraphic() { return true; }
bool MethodWindowsCanAddToGroup(TG_Varnik* /*ANode*/) { return false; }
bool MethodWindowsCanAddObjects(TG_Varnik* /*ANode*/) { return false; }
bool MethodWindowsNoneOpen() { return true; }
bool MethodWindowsAnyOpen() { return false; }

bool MethodWindowsOpenOnNode(TMethodIdent /*AMethodIdent*/, TG_Varnik* /*ANode*/) { return false; }

bool MethodWindowsOpenDocument(std::string_view /*ADatabaseName*/,
                               std::string_view /*ADocumentID*/) {
  return false;
}

bool MethodWindowsCloseDocuments(std::string_view /*ADatabaseName*/) { return true; }

void MethodWindowsProjectDeleted(std::string_view /*ADatabaseName*/,
                                 std::string_view /*AProjectID*/) {}

void MethodWindowsReloadOnNode(TMethodIdent /*AMethodIdent*/, TG_Varnik* /*ANode*/) {}

// Callers get the vector itself, not a copy. There is no lock here, so filling it must not overlap
// with lookups.
std::vector<TV3_MethodDescription>& MethodCatalogue() {
  static std::vector<TV3_MethodDescription> catalogue;
  return catalogue;
}

// The pointer leads into the catalogue vector and becomes invalid when entries are added or
// removed.
const TV3_MethodDescription* FindMethodDescription(TMethodIdent AMethodIdent) {
  for (const TV3_MethodDescription& description : MethodCatalogue())
    if (description.MethodIdent == AMethodIdent) return &description;
  return nullptr;
}

namespace {

std::mutex& StartupMethodsMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<TV3_StartupMethod>& StartupMethodList() {
  static std::vector<TV3_StartupMethod> list;
  return list;
}

}  // namespace

void AddStartupMethod(std::int32_t AMethodIdent, std::int32_t AMethodParam) {
  // One lock spans the search and the append; otherwise two threads could both miss an entry and
  // add it twice.
  const std::lock_guard<std::mutex> lock(StartupMethodsMutex());
  std::vector<TV3_StartupMethod>& list = StartupMethodList();
  for (const TV3_StartupMethod& entry : list)
    if (entry.MethodIdent == AMethodIdent && entry.MethodParam == AMethodParam) return;
  list.emplace_back(AMethodIdent, AMethodParam);
}

// Returns a copy made under the lock, so the caller can walk it while other threads add or clear
// entries.
std::vector<TV3_StartupMethod> StartupMethods() {
  const std::lock_guard<std::mutex> lock(StartupMethodsMutex());
  return StartupMethodList();
}

void ClearStartupMethods() {
  const std::lock_guard<std::mutex> lock(StartupMethodsMutex());
  StartupMethodList().clear();
}

}  // namespace varnik
