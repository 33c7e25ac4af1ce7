// The quick-view layout (432) and its loader threads. A loader reads the file on its own thread
// under the one global lock; preparing the graphic and the completion run on the owner's thread
// through the queue ProcessQVLoaderEvents empties, so the loader count changes only there.
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "core/app/MethodList.h"
#include "core/model/ClassIds.h"
#include "core/model/Clipboard.h"
#include "core/model/ValueLists.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Utf8.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "drawings/data/FrameAssignmentData.h"
#include "drawings/layouts/LayoutLists.h"
#include "drawings/quickview/QuickViewLayouts.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicFrames.h"
#include "query/QueryResults.h"

namespace varnik {

namespace {

// Gives a quick-view layout its prepared graphic, copied from a collection or a layout list or
// read from a file, and writes edited graphics back. PrepareQVGraphic copies the first two at
// once; with background loading on, a file waits for a TQVLoader started by ExecuteGraphicLoader
// or GraphicNeeded. The loader ends by queueing LoadGraphicDone, which takes over the result and
// frees it. Globals holds the state the layouts share: loader count, pause flag, call queue and
// waiting layouts. The owner's thread has to keep calling ProcessQVLoaderEvents, or no load
// completes and no waiting layout tries again.
constexpr std::int32_t kMaxQVLoaders = 5;
// The wait before a layout that found no free loader place asks again.
constexpr auto kQVRetryInterval = std::chrono::milliseconds(100);
// Counted in characters; limits the text AssignQVVOMObjects returns.
constexpr int kMaxAssignAnswer = 255;

// Owner-thread state: touched only by the owner, except the queue.
struct TQVLoaderGlobals {
  // Counts loaders from construction until LoadGraphicDone, including suspended ones and those
  // waiting for LoaderLock. Files are read one at a time, however many loaders exist.
  std::int32_t LoaderCount = 0;
  bool Paused = false;
  bool BackgroundLoading = true;
  // The time of the last ProcessQVLoaderEvents call; new retry timers are reckoned from it and not
  // from the real clock.
  TQVLoaderClock LastNow{};
  std::vector<TGClass_QVLayout*> Waiting;  // layouts with a running retry timer
  // Guards Queue alone; the loader threads touch no other member.
  std::mutex QueueLock;
  std::deque<std::function<void()>> Queue;
};

TQVLoaderGlobals& Globals() {
  static TQVLoaderGlobals globals;
  return globals;
}

// One lock of the process: a lock made and freed by the core start could be swapped or freed
// under a running loader.
std::mutex& LoaderLock() {
  static std::mutex lock;
  return lock;
}

// May be called from any thread. The calls run in the order in which they were queued.
void PostToOwner(std::function<void()> ACall) {
  const std::lock_guard guard(Globals().QueueLock);
  Globals().Queue.push_back(std::move(ACall));
}

// Runs ACall on the owner's thread and waits for it; its exception comes back here.
void SynchronizeWithOwner(const std::function<void()>& ACall) {
  // The promise is shared because std::function needs a copyable callable and a promise can only
  // be moved. ACall can be captured by reference, since this function does not return before the
  // call has run.
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  PostToOwner([done, &ACall] {
    try {
      ACall();
      done->set_value();
    } catch (...) {
      // Without this the exception would leave through ProcessQVLoaderEvents on the owner's
      // thread, and the loader would wait for ever.
      done->set_exception(std::current_exception());
    }
  });
  // The loader holds LoaderLock while it waits here, so the owner must not take that lock in a
  // queued call.
  finished.get();
}

// The flag and the entry in Waiting go together. It may be called for a layout that is not
// waiting; the destructor relies on it, so that no freed layout stays in the list.
void StopRetryTimer(TGClass_QVLayout& ALayout) {
  ALayout.QVListItemTimer = false;
  std::erase(Globals().Waiting, &ALayout);
}

std::string ErrorLines(const std::exception& AError) { return ErrorListText(AError, true); }

}  // namespace

std::int32_t QVLoaderCount() { return Globals().LoaderCount; }
bool& QVLoaderPaused() { return Globals().Paused; }
bool& QVBackgroundLoading() { return Globals().BackgroundLoading; }

// Must run on the owner's thread. It can be entered again from inside one of its own calls, as
// GraphicNeeded does while it waits.
void ProcessQVLoaderEvents(TQVLoaderClock ANow) {
  TQVLoaderGlobals& globals = Globals();
  globals.LastNow = ANow;
  for (;;) {
    std::function<void()> call;
    {
      // The lock covers only taking the call out. Run under the lock, a call that posts another
      // would block itself, and the loaders could not post. As the call is already off the queue,
      // a nested run does not repeat it.
      const std::lock_guard guard(globals.QueueLock);
      if (globals.Queue.empty()) break;
      call = std::move(globals.Queue.front());
      globals.Queue.pop_front();
    }
    call();
  }
  // A copy, because a timer hit can remove layouts from Waiting or add some.
  const std::vector<TGClass_QVLayout*> waiting = globals.Waiting;
  for (TGClass_QVLayout* layout : waiting) {
    // An earlier hit may have stopped or even freed this layout, so its pointer is looked up in
    // the live list before it is used.
    if (std::ranges::find(globals.Waiting, layout) == globals.Waiting.end()) continue;
    if (layout->QVListItemTimer && ANow >= layout->QVListItemTimerDue) {
      // The timer repeats until the loader starts.
      layout->QVListItemTimerDue = ANow + kQVRetryInterval;
      // The next due time is set before the hit and counts from now: due at 1000 ms but served at
      // 1250 ms, the timer comes again at 1350 ms. If the loader starts, ExecuteGraphicLoader
      // stops the timer.
      layout->QVListItemTimerHit();
    }
  }
}

std::unique_ptr<TGClass_QVLayouts>& GlobalQVLayouts() {
  static std::unique_ptr<TGClass_QVLayouts> slot;
  return slot;
}

// Only empties the slot and creates no tree; users such as SaveQVWork test it for null.
void CreateQVLayoutsGlobals() { GlobalQVLayouts().reset(); }

void FreeQVLayoutsGlobals() { GlobalQVLayouts().reset(); }

// ---- TQVLoader ----

TQVLoader::TQVLoader(TGClass_Graphic* Graphic, std::string FileName, TGClass_QVLayout* Owner, bool CreateSuspended)
    : FGGraphic(Graphic), FFileName(std::move(FileName)), FOwner(Owner) {
  // The place is taken here and not in Start, so a suspended loader counts against the limit as
  // well.
  ++Globals().LoaderCount;
  if (!CreateSuspended) Start();
}

TQVLoader::~TQVLoader() {
  // A loader freed before it ran never reaches LoadGraphicDone: its place is given back here.
  if (Suspended()) --Globals().LoaderCount;
  Join();
}

// A second call does nothing, since a loader with a thread is no longer suspended.
void TQVLoader::Start() {
  if (!Suspended()) return;
  FThread = std::make_unique<std::thread>([this] { Execute(); });
}

// Can be called more than once: LoadGraphicDone joins first, and the destructor then finds nothing
// left to join.
void TQVLoader::Join() {
  if (FThread != nullptr && FThread->joinable()) FThread->join();
}

// Runs on the loader's thread. Errors derived from std::exception end up as text in LoadException,
// including those thrown by the calls made on the owner's thread.
void TQVLoader::Execute() {
  {
    // The inner block ends the lock before the completion is posted, so the next loader need not
    // wait for the owner to finish this one.
    const std::lock_guard bodies(LoaderLock());
    try {
      const TLongActionTokenScope token;
      // An empty name means there is no file to read; ExecuteGraphicLoader passes one for map
      // print layouts. Just the thumbnail is asked for then, on the owner's thread.
      if (FFileName.empty()) {
        SynchronizeWithOwner([this] {
          if (FGGraphic != nullptr) FGGraphic->QView_CallThumbNeeded();
        });
      } else {
        if (FGGraphic == nullptr) throw std::runtime_error("IERR:QVLoaderGraphic");
        FGGraphic->LoadFromFileExt(FFileName);
        SynchronizeWithOwner([this] { FGGraphic->QView_PrepareGraphic(); });
      }
    } catch (const std::exception& error) {
      LoadException = ErrorLines(error);
    }
  }
  // The last touch of the loader: the owner joins and frees it.
  TGClass_QVLayout* owner = FOwner;
  // Once this is queued the owner may free the loader at any moment, so nothing may follow that
  // uses its members; owner was copied out beforehand.
  PostToOwner([owner, this] { owner->LoadGraphicDone(this); });
}

// ---- TGClass_QVLayout ----

VARNIK_CLASS_DEFINE(TGClass_QVLayout, TG_Varnik, "TGClass_QVLayout")

TGClass_QVLayout::~TGClass_QVLayout() { StopRetryTimer(*this); }

void TGClass_QVLayout::InitRuntime() { PageStartsAtPerObject = CreateRoot<TGClass_IDList>(); }

void TGClass_QVLayout::FreeRuntime() {
  StopRetryTimer(*this);
  GGraphic.reset();
  PageStartsAtPerObject.reset();
}

void TGClass_QVLayout::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = TTG_ClipboardInfo{};
}

TGClass_QVLayouts* TGClass_QVLayout::Layouts() const {
  return dynamic_cast<TGClass_QVLayouts*>(GetParentClass(TGClass_QVLayouts::StaticVarnikClass()));
}

TGClass_QVLayoutFolder* TGClass_QVLayout::ParentFolder() const {
  return dynamic_cast<TGClass_QVLayoutFolder*>(GetParentClass(TGClass_QVLayoutFolder::StaticVarnikClass()));
}

// Drops the half-loaded graphic, so a failed layout is known by a null GGraphic and the text in
// LoadException.
void TGClass_QVLayout::FailGraphic(std::string AException) {
  GGraphic.reset();
  LoadException = std::move(AException);
}

// A copy of a list's layout or a collection's working copy, prepared; a list layout's copy keeps
// the link to its list.
void TGClass_QVLayout::PrepareFromListGraphic(const TGClass_Graphic& ASource) {
  GGraphic = const_cast<TGClass_Graphic&>(ASource).GetCopyOfGraphic(true, false);
  // The link is set before preparing, so that QView_PrepareGraphic already runs with it.
  if (FParentGLL != nullptr) GGraphic->ParentVarnik = FParentGLL;
  PrepareGraphicForQV();
}

// The collection is tested first, then the layout list, then the file. With background loading on,
// a file layout keeps the empty graphic and GGraphicCalculated stays false, which is what later
// lets a loader start.
void TGClass_QVLayout::PrepareQVGraphic() {
  GGraphic = CreateRoot<TGClass_Graphic>();
  GGraphicCalculated = false;
  try {
    if (FParentGLC != nullptr) {
      if (PLLGraphic != nullptr) PrepareFromListGraphic(*PLLGraphic);
    } else if (FParentGLL != nullptr) {
      if (TGClass_Graphic* layout = FParentGLL->GetLayoutByLListID(static_cast<std::uint32_t>(LayoutListID), false))
        PrepareFromListGraphic(*layout);
    } else if (!QVBackgroundLoading()) {
      GGraphic->LoadFromFileExt(FileName);
      PrepareGraphicForQV();
    }
  } catch (const std::exception& error) {
    FailGraphic(ErrorLines(error));
  }
}

void TGClass_QVLayout::PrepareGraphicForQV() {
  if (GGraphic == nullptr) return;
  GGraphic->QView_PrepareGraphic();
  SingleFrameCount = GGraphic->SingleFrameCount();
  // Set last: if preparing throws, the graphic does not count as calculated.
  GGraphicCalculated = true;
}

// Returns 0 when there is nothing to load, 1 when the layout has to wait for a running loader or a
// free place, and 2 when a loader was started. List layouts get 0 because PrepareQVGraphic copies
// them from their list.
std::int32_t TGClass_QVLayout::ExecuteGraphicLoader(IQVListItem* ListItem) {
  if (GGraphicCalculated || FParentGLL != nullptr) return 0;
  // Stored before the tests below, so the item asked for last is the one repainted. The timer
  // passes null and so keeps the stored item.
  if (ListItem != nullptr) QVListItem = ListItem;
  if (InGraphicLoader) return 1;
  TQVLoaderGlobals& globals = Globals();
  // With five loaders counted, a sixth layout starts none and gets a timer: if the last event run
  // was at 2000 ms, it is due at 2100 ms. The flag keeps the layout from entering Waiting twice.
  if (globals.LoaderCount >= kMaxQVLoaders || globals.Paused) {
    if (!QVListItemTimer) {
      QVListItemTimer = true;
      QVListItemTimerDue = globals.LastNow + kQVRetryInterval;
      globals.Waiting.push_back(this);
    }
    return 1;
  }
  // The loader works on this object and fails for a file when it gets none, so the graphic must
  // exist before the thread starts.
  if (GGraphic == nullptr) GGraphic = CreateRoot<TGClass_Graphic>();
  InGraphicLoader = true;
  StopRetryTimer(*this);
  // Nobody keeps the pointer here: the loader comes back as Sender in LoadGraphicDone, which owns
  // and frees it.
  new TQVLoader(GGraphic.get(), IsEGISPrintLayout() ? std::string() : FileName, this, false);
  return 2;
}

// Loads and waits until the graphic is there or has failed; false means it was calculated already.
// Neither the limit of five nor the pause is tested, so a sixth loader can start here. If a loader
// is already running for this layout, it waits for that one.
bool TGClass_QVLayout::GraphicNeeded() {
  if (GGraphicCalculated) return false;
  if (!InGraphicLoader) {
    if (GGraphic == nullptr) GGraphic = CreateRoot<TGClass_Graphic>();
    InGraphicLoader = true;
    new TQVLoader(GGraphic.get(), FileName, this, false);
  }
  // The owner's calls of the loader are served while waiting.
  while (InGraphicLoader) {
    // Must be called from the owner's thread. Sleeping without serving the queue would block for
    // good, because the loader waits for its calls and only LoadGraphicDone clears
    // InGraphicLoader. Calls and timers of other layouts run here too.
    ProcessQVLoaderEvents(std::chrono::steady_clock::now());
    if (InGraphicLoader) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void TGClass_QVLayout::LoadGraphicDone(TQVLoader* Sender) {
  if (Sender == nullptr) return;
  // Takes ownership, so the loader is freed on leaving, whatever happens below.
  const std::unique_ptr<TQVLoader> loader(Sender);
  // The thread has to be finished before its LoadException is read and the loader is freed.
  loader->Join();
  --Globals().LoaderCount;
  if (loader->LoadException.empty()) {
    if (GGraphic != nullptr) SingleFrameCount = GGraphic->SingleFrameCount();
  } else {
    FailGraphic(loader->LoadException);
  }
  // Set after a failure as well: otherwise a file that cannot be read would be loaded again at the
  // next request.
  GGraphicCalculated = true;
  // Ends the wait in GraphicNeeded.
  InGraphicLoader = false;
  StopRetryTimer(*this);
  if (QVListItem != nullptr) {
    QVListItem->SetCaption("_");
    QVListItem->Repaint();
    // The item is told once and then forgotten; a later load needs a new one from
    // ExecuteGraphicLoader.
    QVListItem = nullptr;
  }
}

void TGClass_QVLayout::QVListItemTimerHit() {
  // A retry also lifts the pause, so Paused holds only until the next timer of a waiting layout is
  // served.
  Globals().Paused = false;
  ExecuteGraphicLoader(nullptr);
}

// The list item is going away, so LoadGraphicDone must not reach it any more. A running loader is
// left to finish.
void TGClass_QVLayout::RemoveFromListItem() {
  StopRetryTimer(*this);
  QVListItem = nullptr;
}

void TGClass_QVLayout::CreateRealTimeThumb() {
  if (GGraphic != nullptr) GGraphic->QView_CreateThumb();
}

// The layout's own graphic comes first, then the list's or collection's original; null when there
// is neither, as after a failed file load.
const TBitmap* TGClass_QVLayout::ThumbNeeded() {
  if (GGraphic != nullptr) return &GGraphic->QView_ThumbNeeded();
  if (PLLGraphic != nullptr) return &PLLGraphic->QView_ThumbNeeded();
  return nullptr;
}

bool TGClass_QVLayout::HasMFrame() const { return GGraphic != nullptr && GGraphic->HasMFrames(); }

void TGClass_QVLayout::RedrawAllMFrameDataSequences() {
  if (GGraphic != nullptr) GGraphic->QView_RedrawAllMFrameDataSequences();
}

bool TGClass_QVLayout::IsPortalLayout() const { return GGraphic != nullptr && GGraphic->PortalEnabled(); }

bool TGClass_QVLayout::IsEGISPrintLayout() const {
  const TGClass_QVLayouts* layouts = Layouts();
  return layouts != nullptr && layouts->ShowEGISPrintLayouts;
}

std::string TGClass_QVLayout::GetUserClassName() const {
  std::string name = GGraphic != nullptr ? GGraphic->Description() : std::string();
  if (name.empty() && FParentGLL != nullptr) {
    const TGClass_Graphic* layout = FParentGLL->GetLayoutByLListID(static_cast<std::uint32_t>(LayoutListID), false);
    name = layout != nullptr ? layout->Description() : std::string();
    if (name.empty()) name = "???";
  }
  if (name.empty()) name = ExtractFileNameNoExt(FileName);
  return name;
}

// A file layout is named by its file. For a list file L, layout "Map A" gives "LAYOUT:Map A|L",
// and a layout in report folder "Annual" gives "REPORT:Annual|L", the same for the whole report. A
// list layout outside a folder gives an empty text.
std::string TGClass_QVLayout::GetCOMParameter() const {
  if (FParentGLL == nullptr) return FileName;
  const TGClass_QVLayoutFolder* folder = ParentFolder();
  if (folder == nullptr) return {};
  const std::string list = FParentGLL->GetClassFileName();
  if (folder->LayoutFolderType == qvlft_report) return "REPORT:" + folder->FolderName() + "|" + list;
  return "LAYOUT:" + GetUserClassName() + "|" + list;
}

std::string TGClass_QVLayout::LayoutFileName() const { return FParentGLL != nullptr ? std::string() : FileName; }

// Null or an object of another class changes neither link.
void TGClass_QVLayout::SetParentLayoutList(TG_Varnik* AList) {
  if (auto* list = dynamic_cast<TGClass_LayoutList*>(AList)) FParentGLL = list;
  else if (auto* collection = dynamic_cast<TGClass_LayoutReferenceList*>(AList)) FParentGLC = collection;
}

// Throws outside a layout tree instead of returning null, so callers need not test for a missing
// tree.
TGClass_GQResult* TGClass_QVLayout::VOMObjects() const {
  const TGClass_QVLayouts* layouts = Layouts();
  if (layouts == nullptr) throw std::runtime_error("IERR:ParentLayouts");
  return layouts->VOMObjects();
}

bool TGClass_QVLayout::ImmediateCalculate() const {
  const TGClass_QVLayoutFolder* folder = ParentFolder();
  if (FParentGLL != nullptr) {
    // A list layout follows its list's root folder.
    while (folder != nullptr && folder->LayoutFolderType != qvlft_LayoutList) {
      // Climbs past folders such as a report's, whose own setting is then not asked. If no parent
      // is a list's root folder, folder ends as null and the answer below is true.
      folder = dynamic_cast<const TGClass_QVLayoutFolder*>(
          folder->GetParentClass(TGClass_QVLayoutFolder::StaticVarnikClass()));
    }
  }
  return folder == nullptr || Layouts() == nullptr || folder->GetImmediateCalculate();
}

// Without a graphic the answer is empty. Outside a layout tree VOMObjects throws before anything
// is assigned.
std::string TGClass_QVLayout::AssignQVVOMObjects(bool AllowAssignStartObjectOnly) {
  if (GGraphic == nullptr) return {};
  TGClass_QVLayouts* layouts = Layouts();
  TGClass_GQResult* objects = VOMObjects();
  // Remembered before the assignment, so the start index is kept even if the graphic then throws.
  if (layouts != nullptr) layouts->Config()->LastObjectStartIndex = ObjectStartIndex;
  const std::unique_ptr<IFrameQueryResult> view = FrameQueryResultView(*objects);
  const std::string answer = GGraphic->AssignVOMObjects(layouts != nullptr ? layouts->VOMNode : nullptr, *view,
                                                        ObjectStartIndex, AllowAssignStartObjectOnly);
  // The graphic's answer starts with its kind mark.
  return answer.size() <= 1 ? std::string() : CharSubstr(answer, 1, kMaxAssignAnswer);
}

// Releases the objects' data when the user moves on; map print layouts keep theirs.
void TGClass_QVLayout::BeforeLeaveNode() {
  if (IsEGISPrintLayout()) return;
  if (GGraphic != nullptr) GGraphic->DATA_ClearObjects();
  ManualDataCalculated = false;
}

std::string TGClass_QVLayout::GetFrameMainCaption() const {
  return GetResourceText(IsEGISPrintLayout() ? kMsgPrintMap : kMsgObjectsToDisplay);
}

std::string TGClass_QVLayout::GetFrameMainHint() const {
  if (IsEGISPrintLayout()) return {};
  return WrapTextLines(GetResourceText(kMsgQuickViewHintFirst) + " " + GetResourceText(kMsgQuickViewHintSecond), 60);
}

// ---- Saving ----

namespace {

// Both save methods call this before writing, so the stored graphic is a layout without selection
// and not a quick layout. SaveQVWork sets the quick-layout mark again on the graphic it shows.
void MarkAsSavedLayout(TGClass_Graphic& AGraphic) {
  AGraphic.SetIsLayout(true);
  AGraphic.SetIsQuickLayout(false);
  AGraphic.G4_ResetAllSelection();
}

}  // namespace

// Writes SourceGraphic over this layout, in its list or in its file. Nothing is caught here: a
// failed write reaches the caller, and the two bad marks at the end are then not cleared.
void TGClass_QVLayout::SaveQVWork(TGClass_Graphic& SourceGraphic, bool RefreshGraphic) {
  MarkAsSavedLayout(SourceGraphic);
  if (FParentGLL != nullptr) {
    TGClass_Graphic* layout = FParentGLL->GetLayoutByLListID(static_cast<std::uint32_t>(LayoutListID), false);
    // Thrown before the list or its file is changed.
    if (layout == nullptr) throw std::runtime_error("IERR:LayoutListID");
    FParentGLL->ExchangeLayout(*layout, SourceGraphic);
    FParentGLL->SaveVarnikClassToFile(FParentGLL->GetClassFileName());
    if (RefreshGraphic) {
      // Looked up again by ID, because the pointer taken above dates from before the exchange.
      TGClass_Graphic* saved = FParentGLL->GetLayoutByLListID(static_cast<std::uint32_t>(LayoutListID), false);
      if (saved != nullptr) PrepareFromListGraphic(*saved);
      if (GlobalQVLayouts() != nullptr) GlobalQVLayouts()->CheckRefreshLayoutListLayout(*this);
    }
  } else {
    SourceGraphic.SaveToFile(FileName);
    if (RefreshGraphic) {
      // The shown graphic becomes a copy, so later edits of SourceGraphic do not touch it.
      GGraphic = SourceGraphic.GetCopyOfGraphic(true, false);
      PrepareGraphicForQV();
    }
  }
  if (GGraphic != nullptr) GGraphic->SetIsQuickLayout(true);
  SourceGraphic.IsBadGraph = false;
  SourceGraphic.IsBadQVCGraph = false;
}

// A list layout is saved under the folder its list points to, not under the one it sits in, which
// may be a report's.
TGClass_QVLayoutFolder* TGClass_QVLayout::GetSaveAsFolder() const {
  if (FParentGLL != nullptr) return dynamic_cast<TGClass_QVLayoutFolder*>(FParentGLL->PAllQVLayoutsFolder);
  return ParentFolder();
}

// The new file goes beside this layout's own: "x/Old.VLO" saved as "North" gives "x/North.VLO".
// Invalid characters are replaced in the name alone, not in the folder.
std::string TGClass_QVLayout::GetSaveAsNewFileName(std::string_view NewName) const {
  return ExtractFilePath(FileName) + ReplaceInvalidFileNameChars(NewName) + ".VLO";
}

// SaveQVWorkAs does not ask this itself; a caller that wants to warn of a name in use must do so
// first.
bool TGClass_QVLayout::HasSaveAsNewName(std::string_view NewName) const {
  const TGClass_QVLayoutFolder* folder = GetSaveAsFolder();
  return folder != nullptr && folder->FolderObjects()->FindChildLayout(NewName) != nullptr;
}

TGClass_QVLayout* TGClass_QVLayout::SaveQVWorkAs(TGClass_Graphic& SourceGraphic, std::string_view NewName) {
  TGClass_QVLayoutFolder* folder = GetSaveAsFolder();
  // Without a folder it returns null before SourceGraphic is changed.
  if (folder == nullptr) return nullptr;
  MarkAsSavedLayout(SourceGraphic);
  SourceGraphic.SetDescription(NewName);
  TGClass_QVLayout* added = nullptr;
  if (FParentGLL != nullptr) {
    // The list receives a copy; SourceGraphic stays with the caller.
    const std::uint16_t id = FParentGLL->AddLayout(SourceGraphic.GetCopyOfGraphic(true, false));
    FParentGLL->SaveVarnikClassToFile(FParentGLL->GetClassFileName());
    added = folder->AddLayout();
    // The list link must be set before PrepareFromListGraphic, which hands it on to the copied
    // graphic.
    added->FParentGLL = FParentGLL;
    added->LayoutListID = id;
    added->PLLGraphic = FParentGLL->GetLayoutByLListID(id, false);
    if (added->PLLGraphic != nullptr) added->PrepareFromListGraphic(*added->PLLGraphic);
    if (added->GGraphic != nullptr) added->GGraphic->SetLListID(id);
  } else {
    // Only inside the save-as folder, under a name that is a plain file name.
    const std::string fileName = GetSaveAsNewFileName(NewName);
    // Written before the tree entry is added, so a failed write leaves no layout without a file in
    // the folder.
    SourceGraphic.SaveToFile(fileName);
    added = folder->AddLayout();
    added->FileName = fileName;
    added->GGraphic = SourceGraphic.GetCopyOfGraphic(true, false);
    added->PrepareGraphicForQV();
  }
  // The new layout was added without regard to order, so the folder is sorted again.
  folder->ResortFolderObjects();
  SourceGraphic.IsBadGraph = false;
  SourceGraphic.IsBadQVCGraph = false;
  if (TGClass_QVLayouts* layouts = Layouts()) layouts->Config()->MerkeLastLayout(added);
  return added;
}

// Searches from the folder this layout sits in; null without one.
TGClass_QVLayout* TGClass_QVLayout::FindPortalLayout(std::string_view LayoutName) const {
  const TGClass_QVLayoutFolder* folder = ParentFolder();
  return folder != nullptr ? folder->FindLayoutFile(LayoutName) : nullptr;
}

}  // namespace varnik
