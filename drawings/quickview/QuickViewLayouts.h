// The quick-view layouts tree (432 to 435, 439, 442): the layouts of configured folders, layout
// lists and collections as folders of quick-view layouts, their per-user configuration, and the
// loader threads that read single layout files in the background. Desktop browsing only: the
// service never builds a tree.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/model/Varnik.h"
#include "core/text/StringList.h"

namespace varnik {

class TGClass_GQResult;
class TGClass_FavouredLayouts;
class TGClass_Graphic;
class TGClass_IDList;
class TGClass_LayoutList;
class TGClass_LayoutLists;
class TGClass_LayoutReferenceList;
class TGClass_LayoutReferenceLists;
class TGClass_QVLayoutFolder;
class TGClass_QVLayouts;
class TGClass_StringList;
class TBitmap;
class TQVLoader;

enum TQVLayoutFolderType : std::uint8_t { qvlft_LayoutList, qvlft_folder, qvlft_report, qvlft_group, qvlft_allLayouts };
enum QVLConfigRegOption : std::uint8_t { CRG_FullSave, CRG_SingleLL };
enum QVLConfigAutoFullScreenType : std::uint8_t { qvft_never, qvft_ever, qvft_startlayout, qvft_startportallayout };
enum TQVLayoutPrintDesc : std::uint8_t { qvlprd_printer, qvlprd_dxf, qvlprd_excel, qvlprd_png, qvlprd_pdf, qvlprd_emf };

// The list entry that waits for a layout's graphic; the tree's view implements it.
class IQVListItem {
 public:
  virtual void SetCaption(std::string_view ACaption) = 0;
  virtual void Repaint() = 0;

 protected:
  ~IQVListItem() = default;
};

using TQVLoaderClock = std::chrono::steady_clock::time_point;

// A key of the tree with the layout or folder it names (not owned).
struct TQVNamedObject {
  std::string Name;
  TG_Varnik* Object = nullptr;
};
using TQVNamedObjects = std::vector<TQVNamedObject>;

// Class ID 432: one leaf of the tree, a single ".VLO" file, a layout of a layout list or of a
// collection, with the working graphic shown.
class TGClass_QVLayout : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  ~TGClass_QVLayout() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  // The working graphic's description; a list layout's own; "???"; the file's name.
  std::string GetUserClassName() const override;

  // ---- Graphic handling ----
  void PrepareQVGraphic();
  void PrepareGraphicForQV();
  // 0 nothing to load, 1 waiting (a loader runs, or the retry timer), 2 a loader started.
  std::int32_t ExecuteGraphicLoader(IQVListItem* ListItem);
  // False when prepared already; else loads now and waits, serving the loaders' calls meanwhile.
  bool GraphicNeeded();
  void LoadGraphicDone(TQVLoader* Sender);
  void QVListItemTimerHit();
  void RemoveFromListItem();
  void CreateRealTimeThumb();
  // The working graphic's thumbnail, else the list layout's, else none.
  const TBitmap* ThumbNeeded();
  bool HasMFrame() const;
  void RedrawAllMFrameDataSequences();
  bool IsPortalLayout() const;
  bool IsEGISPrintLayout() const;

  // ---- Data and naming ----
  std::string GetCOMParameter() const;
  std::string LayoutFileName() const;
  void SetParentLayoutList(TG_Varnik* AList);
  TGClass_LayoutList* ParentGLL() const { return FParentGLL; }
  TGClass_LayoutReferenceList* ParentGLC() const { return FParentGLC; }
  // The objects of the enclosing tree; "IERR:ParentLayouts" outside one.
  TGClass_GQResult* VOMObjects() const;
  bool ImmediateCalculate() const;
  std::string AssignQVVOMObjects(bool AllowAssignStartObjectOnly);
  void BeforeLeaveNode();
  std::string GetFrameMainCaption() const override;
  std::string GetFrameMainHint() const override;
  void Print() {}

  // ---- Saving ----
  void SaveQVWork(TGClass_Graphic& SourceGraphic, bool RefreshGraphic);
  TGClass_QVLayoutFolder* GetSaveAsFolder() const;
  std::string GetSaveAsNewFileName(std::string_view NewName) const;
  bool HasSaveAsNewName(std::string_view NewName) const;
  TGClass_QVLayout* SaveQVWorkAs(TGClass_Graphic& SourceGraphic, std::string_view NewName);
  TGClass_QVLayout* FindPortalLayout(std::string_view LayoutName) const;

  TGClass_QVLayouts* Layouts() const;
  TGClass_QVLayoutFolder* ParentFolder() const;

  // ---- Run-time fields ----
  std::string FileName;
  TGClass_LayoutList* FParentGLL = nullptr;            // not owned
  TGClass_LayoutReferenceList* FParentGLC = nullptr;   // not owned
  std::int32_t LayoutListID = -1;
  TGClass_Graphic* PLLGraphic = nullptr;  // not owned
  std::unique_ptr<TGClass_Graphic> GGraphic;
  bool GGraphicCalculated = false;
  bool InGraphicLoader = false;
  std::string LoadException;
  std::int32_t SingleFrameCount = 0;
  std::int32_t ObjectStartIndex = 0;
  std::unique_ptr<TGClass_IDList> PageStartsAtPerObject;
  TQVLayoutPrintDesc FOutputDestination = qvlprd_printer;
  IQVListItem* QVListItem = nullptr;  // not owned
  // The retry timer: its deadline on the owner's clock while it runs.
  bool QVListItemTimer = false;
  TQVLoaderClock QVListItemTimerDue{};
  TG_Varnik* ADCObject = nullptr;  // not owned
  bool EGISPrintCalculated = false;
  bool ManualDataCalculated = false;

 private:
  void FailGraphic(std::string AException);
  void PrepareFromListGraphic(const TGClass_Graphic& ASource);
};

// Class ID 435: the children of a folder, folders and quick-view layouts.
class TGClass_QVLayoutFolderObjects : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;

  TGClass_QVLayout* FindChildLayout(std::string_view LayoutName) const;
};

// Class ID 433.
class TGClass_QVLayoutFolder : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { FolderNameIdent = 1, FolderObjectsIdent };

  void InitProperties() override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  // The last path segment of FolderName.
  std::string GetUserClassName() const override;
  // The folder's objects in their order.
  void TreeViewUI_CreateChildNodes() override;

  std::string FolderName() const { return GetPVString(FolderNameIdent); }
  void SetFolderName(std::string_view value) { SetPVString(FolderNameIdent, value); }
  TGClass_QVLayoutFolderObjects* FolderObjects() const;

  TGClass_QVLayoutFolder* AddSubFolder(TQVLayoutFolderType AType, std::string_view AName);
  TGClass_QVLayout* AddLayout();

  bool GetImmediateCalculate() const;
  void SetImmediateCalculate(bool Value);
  void PrepareLayouts();
  TGClass_QVLayout* FindLayoutFile(std::string_view AFileName) const;
  TGClass_QVLayoutFolder* FindFolder(std::string_view AFolderName);
  TG_Varnik* FindLayoutListLayout(std::string_view AName, TGClass_QVLayoutFolder*& ParentReport) const;
  void ResortFolderObjects();
  bool HasLayouts() const;
  void RemoveEmptyFolders();
  std::string GetThumbPreviewText() const;
  // Ten map print layouts, A4 to A0, portrait then landscape.
  void AddEGISFormatLayouts(bool CurrentMapView);
  void CheckLayoutSnippets(std::string_view AbsoluteName);
  // A folder has no thumbnail of its own.
  void CreateRealTimeThumbs() {}

  TQVLayoutFolderType LayoutFolderType = qvlft_folder;
  std::string SourceName;
  TGClass_LayoutList* PLayoutList = nullptr;  // not owned
  std::int32_t SpecialImageIndex = -1;
};

// Class ID 439: the root folders.
class TGClass_QVLayoutFolders : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
};

// Class ID 442: the configured lists and folders and the layout shown last.
class TGClass_QVLayoutsConfig : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { LayoutListsIdent = 1, LayoutFoldersIdent };

  void InitProperties() override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;

  TGClass_StringList* LayoutLists() const;
  TGClass_StringList* LayoutFolders() const;

  void REGRestore(QVLConfigRegOption AOption);
  void REGSave(QVLConfigRegOption AOption);
  void MerkeLastLayout(TGClass_QVLayout* ALayout);
  static bool IsListFromIniFile(std::string_view AList);
  static bool IsFolderFromIniFile(std::string_view AFolder);

  std::string LastLayoutList, LastLayoutParent, LastLayout;
  TGClass_QVLayout* LastLayoutObject = nullptr;  // not owned
  std::int32_t LastObjectStartIndex = 0;
  QVLConfigAutoFullScreenType AutoFullScreenType = qvft_never;
};

// Class ID 434: the tree.
class TGClass_QVLayouts : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ConfigIdent = 1, LayoutListsIdent, LayoutFoldersIdent, VOMObjectsIdent };

  ~TGClass_QVLayouts() override;
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  // "Favourite layouts" while favourites are shown, else "Available layouts".
  std::string GetUserClassName() const override;
  // The favourites and the jump layouts while favourites are shown, else the root folders.
  void TreeViewUI_CreateChildNodes() override;

  TGClass_QVLayoutsConfig* Config() const;
  TGClass_LayoutLists* LayoutLists() const;
  TGClass_QVLayoutFolders* LayoutFolders() const;
  TGClass_GQResult* VOMObjects() const;
  TGClass_QVLayoutFolder* RootFolder(std::int32_t AIndex) const;

  void PrepareFromConfig(TStringList& EStack);
  void RefreshFromConfig(TStringList& EStack);
  TGClass_QVLayoutFolder* AddLayoutList(const std::string& AFileName, bool ARaiseException);
  TGClass_QVLayoutFolder* AddLayoutListFolder(TGClass_LayoutList& ALayoutList, bool ASearchFromConfig);
  TGClass_QVLayoutFolder* AddFolder(const std::string& AFolderName);
  TGClass_QVLayout* AddSingleLayoutFile(const std::string& AFileName);
  TGClass_QVLayoutFolder* AddRunTimeFolder(TQVLayoutFolderType AFolderType, const std::string& AName);
  void DeleteRunTimeFolder(TQVLayoutFolderType AFolderType, std::string_view AName);
  TGClass_QVLayoutFolder* RefreshRunTimeFolder(TQVLayoutFolderType AFolderType, const std::string& AName);
  TGClass_QVLayoutFolder* FindARootFolder(TQVLayoutFolderType AFolderType, std::string_view ASourceName) const;
  TGClass_QVLayout* FindLayoutFile(std::string_view AFileName) const;
  TGClass_QVLayoutFolder* FindFolder(std::string_view AFolderName) const;
  TG_Varnik* FindLayoutListLayout(const TGClass_QVLayout& ASourceLayout, std::string_view ALayoutName) const;
  void ResortRootFolders();
  void PrepareAllLayouts();
  TGClass_QVLayout* COMLayoutNeeded(std::string_view ACOMParam, bool ARefreshTree, TGClass_QVLayoutFolder*& AParentReport);
  void FavouredLayoutsNeeded(const TGClass_FavouredLayouts* AFavouredLayouts, TStringList& EStack);
  void HandleFavouredLayouts(const TGClass_FavouredLayouts* AFavouredLayouts, TStringList& EStack,
                             bool& DoAutoFullScreen);
  TGClass_QVLayout* PortalLayoutNeeded(const TGClass_QVLayout& ASourceLayout, std::string_view ALayoutName);
  void RemoveJumpLayouts();
  // A node of the object manager becomes the tree's source of objects; anything else clears it.
  void QVLayoutsHandleDataFromVOMObject(TG_Varnik* AVOMObject, bool AAppendData);
  void CheckRefreshLayoutFile(std::string_view AFileName, const TGClass_Graphic& ChangedGraphic);
  void CheckRefreshLayoutListLayout(const TGClass_QVLayout& ASourceQVLayout);
  void CheckLayoutSnippets(std::string_view AbsoluteName);
  void CheckSelectDefaultNode();
  // Whether AObject has a place in the tree as it is shown now.
  bool IsShownInTree(const TG_Varnik* AObject) const;

  std::unique_ptr<TGClass_LayoutReferenceLists> FRuntimeGLCs;
  TG_Varnik* VOMNode = nullptr;  // not owned
  std::int32_t LayoutCount = 0;
  TQVLayoutPrintDesc LastPrintDest = qvlprd_printer;
  bool ShowFavouredLayouts = false;
  bool OnlyFavouredLayoutsAllowed = false;
  bool ShowEGISPrintLayouts = false;
  std::string LastFavouredLayouts;
  TQVNamedObjects ActiveFavouredLayouts;  // COM parameter -> layout or report folder
  TQVNamedObjects ActiveJumpLayouts;      // layout name -> layout shown as jump target

 private:
  TGClass_QVLayoutFolder* AddRootFolder(TQVLayoutFolderType AType, std::string_view AName, std::string_view ASource);
  TGClass_QVLayoutFolder* AddCollectionFolder(TGClass_LayoutReferenceList& ACollection);
  void BuildFolder(TGClass_QVLayoutFolder& AFolder, const std::string& APath);
  void RefreshTree();
  TG_Varnik* SelectFavourite(TG_Varnik& AItem);
  void ForgetObjectsBelow(const TG_Varnik& AFolder);
};

// ---- The loaders ----

// Reads one graphic from its file on a thread of its own; what must run on the owner's thread
// is queued to ProcessQVLoaderEvents. Created suspended, it waits for Start.
class TQVLoader {
 public:
  TQVLoader(TGClass_Graphic* Graphic, std::string FileName, TGClass_QVLayout* Owner, bool CreateSuspended);
  ~TQVLoader();
  TQVLoader(const TQVLoader&) = delete;
  TQVLoader& operator=(const TQVLoader&) = delete;

  // Runs a suspended loader; a running one is left alone.
  void Start();
  bool Suspended() const { return FThread == nullptr; }
  void Join();

  TGClass_Graphic* FGGraphic;  // not owned
  std::string FFileName;
  std::string LoadException;

 private:
  void Execute();

  TGClass_QVLayout* FOwner;
  std::unique_ptr<std::thread> FThread;
};

// The global state of the loaders, on the owner's thread.
std::int32_t QVLoaderCount();
bool& QVLoaderPaused();
bool& QVBackgroundLoading();
// Runs the queued loader calls and completions and fires every retry timer due at ANow.
void ProcessQVLoaderEvents(TQVLoaderClock ANow);
// The tree of the desktop, empty until a view fills it.
std::unique_ptr<TGClass_QVLayouts>& GlobalQVLayouts();
// The empty tree slot of the core start, emptied again at its stop.
void CreateQVLayoutsGlobals();
void FreeQVLayoutsGlobals();

void ProvideQuickViewLayoutClasses();

}  // namespace varnik
