// The value-extension catalogue: its classes, the file "MESVALEXT.SYS" with the conversion of the
// former methods file, the process-wide instance and its core-start step.
#include "catalogues/measurements/MesValueExtensions.h"

#include <exception>
#include <iterator>
#include <memory>

#include "catalogues/measurements/CodeScanConfig.h"
#include "core/app/CoreStart.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/model/LegacyStream.h"
#include "core/model/ValidInfo.h"
#include "core/model/Variant.h"
#include "core/ui/UIBridge.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/Trim.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/UserDesktop.h"
#include "core/util/VarnikError.h"
#include "model/spreadsheet/ExcelAdapter.h"
#include "model/spreadsheet/Workbook.h"

namespace varnik {

namespace {

// Keeps one catalogue of methods, matrices and laboratories as an object tree, loads it from a
// file and holds it in a single process-wide slot. The core-start step fills the slot first and
// then calls Initialize, which reads the catalogue file before it merges a former methods file, so
// that the merge sees the numbers already present. Methods are found by number, while the
// name-list functions fill a text list and a pointer vector in step, so a chosen position leads
// back to its object. A spreadsheet import is collected in a separate root before it replaces the
// current methods.
constexpr std::int32_t kMeasurementSubsystem = 13;

// Method name, number, DIN, EURO and ISO norm, remarks.
constexpr std::uint16_t kMethodSheetHeaders[] = {7457, 7829, 7452, 7454, 7455, 6802};
// Resource ID of the file filter text, shared by the save dialog of the export and the open dialog
// of the import.
constexpr std::uint16_t kSpreadsheetFileFilter = 8778;
constexpr std::uint16_t kMethodsImportCaption = 6510;
// The overwrite question is compared with this one value, so any other answer leaves the methods
// untouched.
constexpr TModalResult kModalResultOK = 1;
constexpr std::string_view kValueExtensionsStreamID = "Varnik-MESVALEXT";
constexpr std::string_view kFormerMethodsStreamID = "Varnik20-Methoden";
// Texts of files before version 2, and of the former methods file, are 8-bit (code page 1252).
constexpr std::uint8_t kAnsiStringMode = 0;

// The slot is a function-local static, built on first use, so it does not depend on the
// initialisation order of other source files. It is returned by reference because creating and
// freeing the catalogue replace the pointer itself.
std::unique_ptr<TGClass_MesValueExtensions>& GlobalInstance() {
  static std::unique_ptr<TGClass_MesValueExtensions> instance;
  return instance;
}

// Callers append the file name directly to the result. A folder passed in must therefore already
// end with its path separator; for example, "C:\Lib\" works, while "C:\Lib" would run into the
// file name.
std::string CatalogueFolder(const std::string& folder) {
  return folder.empty() ? SystemLibraryFolder() : folder;
}

// Reads the former methods object with 8-bit texts after checking its header
// "Varnik20-Methoden"; the object begins at the first byte (the header is its own). Every failure
// carries the bad-block line and the file.
std::unique_ptr<TSObject> LoadFormerMethods(const std::string& fileName) {
  // The identifier is dereferenced at once, so the stream ID has to be known to
  // FindStreamIdentifier before this is called.
  return LoadLegacyStreamObjectFromFile(*FindStreamIdentifier(kFormerMethodsStreamID), fileName,
                                        kMsgBadBlockReplaceFile, {.StringMode = kAnsiStringMode});
}

// Creation has to come first because Initialize runs on the object in the slot. If Initialize
// throws, the new instance stays in the slot until FreeGlobalMesValueExtensions empties it, which
// is why both functions are registered together.
void CreateAndInitializeGlobalMesValueExtensions() {
  CreateGlobalMesValueExtensions();
  GlobalInstance()->Initialize();
}

}  // namespace

// ---- TGClass_MesValueMethod ----

VARNIK_CLASS_DEFINE(TGClass_MesValueMethod, TG_Varnik, "TGClass_MesValueMethod")

void TGClass_MesValueMethod::InitProperties() {
  // The number is the one integer property; lookups and the uniqueness check compare it as an
  // Int32.
  InitProperty(TPropertyKind::Int32, IdentIdent);
  // The loop relies on the enum running without gaps from NameIdent (2) to CommentIdent (6), which
  // makes five string properties. A property of another type placed inside that range would be
  // created as a string.
  for (std::int32_t ident = NameIdent; ident <= CommentIdent; ++ident) InitProperty(TPropertyKind::String, ident);
}

// The name is the sort key, so the order of the list does not follow the method numbers.
TVarValue TGClass_MesValueMethod::GetSortValue() const { return TVarValue(Name()); }

// The search for "DIN" is case-sensitive and looks anywhere in the name. With DIN "38405", the
// name "Photometry" becomes "Photometry[38405]", while "Photometry DIN 38405" stays as it is, so
// the norm is not shown twice.
std::string TGClass_MesValueMethod::GetNameWithDIN() const {
  std::string name = Name();
  const std::string din = DIN();
  if (!din.empty() && name.find("DIN") == std::string::npos) name += "[" + din + "]";
  return name;
}

// A method that enters a collection gets the next free number from its parent. Without a parent
// there is no list to be unique in, and the number is left alone.
void TGClass_MesValueMethod::AfterAddCollectionItem() {
  if (ParentVarnik != nullptr) SetIdent(ParentVarnik->NeedNextFreeCollectionItemID(IdentIdent));
}

// Validity is judged against the other methods of the same parent. If "pH" and "Conductivity" both
// carry number 7, checking "pH" collects both and fails with the number 7 and the name
// "Conductivity".
bool TGClass_MesValueMethod::ClassIsValid(TG_Varnik* /*object*/, TTG_ValidInfo& validInfo) {
  // Fills in the whole failure record and returns false, so that each failing check can end with a
  // single return statement.
  const auto fail = [&](std::string message) {
    validInfo.IsValid = false;
    validInfo.InvalidClass = this;
    validInfo.ErrorMessage = std::move(message);
    return false;
  };
  if (Name().empty()) return fail(GetResourceText(kMsgMethodNameEmpty));
  // A method outside a methods list has no siblings to clash with, so a name is enough to make it
  // valid.
  const auto* methods = dynamic_cast<const TGClass_MesValueMethods*>(ParentVarnik);
  if (methods == nullptr) return true;
  // The scan also meets the method being checked when it belongs to the list, so a unique number
  // gives one hit and a clash gives at least two.
  std::vector<const TGClass_MesValueMethod*> sameIdent;
  for (std::int32_t i = 0; i < methods->Count(); ++i) {
    const TGClass_MesValueMethod* method = methods->Method(i);
    if (method != nullptr && method->Ident() == Ident()) sameIdent.push_back(method);
  }
  if (sameIdent.size() < 2) return true;
  // The first method with a different name supplies the text of the message; further clashes are
  // not reported.
  for (const TGClass_MesValueMethod* method : sameIdent)
    if (method->Name() != Name())
      return fail(GetResourceTextFmt(kMsgMethodNumberUsed, {Ident(), method->Name()}));
  return fail({});  // the same method twice: invalid, but there is nothing to tell apart
}

// ---- TGClass_MesValueMethods ----

VARNIK_CLASS_DEFINE(TGClass_MesValueMethods, TG_Varnik, "TGClass_MesValueMethods")

void TGClass_MesValueMethods::InitProperties() { LoadClassCollection(TGClass_MesValueMethod::StaticVarnikClass()); }

std::string TGClass_MesValueMethods::GetUserClassName() const { return GetResourceText(kMsgMethods); }

// Sorting waits until the properties are initialised because the sort value of an item is read
// from its name property.
void TGClass_MesValueMethods::AfterInitProperties() { SortUp(true); }

void TGClass_MesValueMethods::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base class fills the options first; the assignments below then replace its values. Calling
  // it last could undo them.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_MesValueMethod::StaticVarnikClass();
  // An empty methods list is allowed, which is also the state of a new catalogue without a file.
  options.MinItemCount = 0;
  options.HintRes = kMsgDoubleClickToEdit;
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(64);
  options.CollectionFrameButton = TCollectionFrameButtons::FromUInt(1595);
}

// Gives null for an empty slot and for an item of another class. The loops over Count() in this
// class test for that before they use the result.
TGClass_MesValueMethod* TGClass_MesValueMethods::Method(std::int32_t index) const {
  TG_Object* object = At(index);
  return object != nullptr ? dynamic_cast<TGClass_MesValueMethod*>(object->AsVarnik()) : nullptr;
}

// The number is set after the insertion so that it replaces one given by AfterAddCollectionItem.
// Duplicates are not checked here: a caller that needs unique numbers must ask FindMethod first,
// as ConvertLegacyMethods does. The returned pointer belongs to the collection.
TGClass_MesValueMethod* TGClass_MesValueMethods::AddMethod(std::int32_t ident, std::string_view name) {
  auto* method = static_cast<TGClass_MesValueMethod*>(AddClassToCollection(TGClass_MesValueMethod::StaticVarnikClass()));
  method->SetIdent(ident);
  method->SetName(name);
  return method;
}

// A linear search in list order. If two methods share a number, the earlier one is returned, so
// the result then depends on the sorting.
TGClass_MesValueMethod* TGClass_MesValueMethods::FindMethod(std::int32_t MethodIdent) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_MesValueMethod* method = Method(i);
    if (method != nullptr && method->Ident() == MethodIdent) return method;
  }
  return nullptr;
}

// An unknown number gives an empty text, not an error.
std::string TGClass_MesValueMethods::GetMethodName(std::int32_t AMethodIdent) const {
  const TGClass_MesValueMethod* method = FindMethod(AMethodIdent);
  return method != nullptr ? method->Name() : std::string();
}

// Both outputs are cleared and then filled in step, so position n in the list belongs to element n
// of the vector. Methods "A" and "B" give the texts "", "A", "B" and the pointers null, A, B. The
// vector does not own the methods, and its pointers must not be used after the methods are removed
// or replaced.
void TGClass_MesValueMethods::GetNameList(TStringList& AList, std::vector<TGClass_MesValueMethod*>& methods,
                                          bool AWithDIN) const {
  AList.Clear();
  methods.clear();
  AList.Add("");
  methods.push_back(nullptr);
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_MesValueMethod* method = Method(i);
    // Skipping happens before either output grows; otherwise the positions of the two would drift
    // apart.
    if (method == nullptr) continue;
    AList.Add(AWithDIN ? method->GetNameWithDIN() : method->Name());
    methods.push_back(method);
  }
}

// For a vector holding null, a method with number 4 and one with number 9, MethodID 9 gives 2,
// while 5 and 0 both give 0. Position 0 is the empty entry, so an unknown number selects no
// method.
std::int32_t TGClass_MesValueMethods::GetListIndex(const std::vector<TGClass_MesValueMethod*>& methods,
                                                   std::int32_t MethodID) {
  if (MethodID <= 0) return 0;
  for (std::size_t i = 0; i < methods.size(); ++i)
    if (methods[i] != nullptr && methods[i]->Ident() == MethodID) return static_cast<std::int32_t>(i);
  return 0;
}

// Writes the sheet in the layout that ImportMethods reads back. The column order is fixed in three
// places: the header IDs, the texts array below and the column numbers of the import. They have to
// be changed together.
void TGClass_MesValueMethods::ExportMethods(const std::string& AFileName) const {
  TExcelAdapter adapter;
  TWorksheet& sheet = adapter.ActiveWorksheet();
  for (std::size_t column = 0; column < std::size(kMethodSheetHeaders); ++column)
    sheet.SetText(0, static_cast<std::int32_t>(column), GetResourceText(kMethodSheetHeaders[column]));
  // The item at index 0 goes to row 1, because row 0 holds the headers.
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_MesValueMethod* method = Method(i);
    if (method == nullptr) continue;
    const std::string texts[] = {method->Name(), std::to_string(method->Ident()), method->DIN(),
                                 method->EU(),   method->ISO(),                   method->Comment()};
    // Empty texts create no cell. The import reads a missing cell as an empty text, so nothing is
    // lost on the way back.
    for (std::size_t column = 0; column < std::size(texts); ++column)
      if (!texts[column].empty()) sheet.SetText(i + 1, static_cast<std::int32_t>(column), texts[column]);
  }
  adapter.SaveToFile(AFileName);
}

// A missing file is reported by false, whereas a bad row throws. In both cases the current methods
// are still complete, since they are first touched by AssignClass at the end.
bool TGClass_MesValueMethods::ImportMethods(const std::string& AFileName) {
  if (!FileExists(AFileName)) return false;
  TExcelAdapter adapter;
  adapter.LoadFromFile(AFileName);
  adapter.SetActiveWorksheet(0);
  const TWorksheet& sheet = adapter.ActiveWorksheet();
  // A missing cell and a cell holding only blanks both come out as an empty text. The displayed
  // text is read, so a number cell and a text cell are treated alike.
  const auto cellText = [&](std::int32_t row, std::int32_t column) {
    const TSheetCell* cell = sheet.FindCell(row, column);
    return cell != nullptr ? Trim(CellDisplayText(adapter.Workbook(), *cell)) : std::string();
  };
  // Read into a list of its own first: a bad row must leave the methods as they were.
  auto imported = TG_Varnik::CreateRoot<TGClass_MesValueMethods>();
  // Row 0 is skipped as the header row. A sheet without further rows passes the loop without an
  // error and yields an empty list, which then takes the place of the methods.
  for (std::int32_t row = 1; row <= sheet.LastRow(); ++row) {
    const std::string name = cellText(row, 0);
    // A row without a name ends the whole import, even if it is just a blank row between two
    // filled ones. The list read so far is freed by its unique_ptr.
    if (name.empty()) throw EVarnikError::CreateRes(8776);  // name and number needed
    std::int32_t ident = 0;
    if (!TryParseInt32(cellText(row, 1), ident)) throw EVarnikError::CreateRes(kMsgIdentFieldsMustBeNumbers);
    TGClass_MesValueMethod* method = imported->AddMethod(ident, name);
    method->SetDIN(cellText(row, 2));
    method->SetEU(cellText(row, 3));
    method->SetISO(cellText(row, 4));
    method->SetComment(cellText(row, 5));
  }
  // Reached only after the last row was read without an exception. The imported root is still
  // owned here and is destroyed when the function returns.
  AssignClass(imported.get());
  return true;
}

// The file dialog is an optional hook of the UI bridge and is tested before it is called. A
// cancelled dialog and an empty file name both end the export without a message.
void TGClass_MesValueMethods::AfterExportVarnikClass() {
  const TVarnikUIBridge& bridge = VarnikUIBridge();
  if (!bridge.UIOnGetSaveFileName) return;
  std::string fileName;
  if (!bridge.UIOnGetSaveFileName(GetResourceText(kSpreadsheetFileFilter), fileName, "", false) ||
      fileName.empty())
    return;
  ExportMethods(fileName);
  // An exception from writing the sheet skips this line, so success is announced only after the
  // file was saved.
  ShowMessageDialogByID(1043, kMsgExportFilePrefix, mtInformation);  // executed successfully
}

// The steps run from harmless to destructive: find the dialog hook, choose the file, confirm the
// overwrite, then import. Each refusal returns false before any method is changed. The question is
// left out when the list is empty, since there is nothing to lose.
bool TGClass_MesValueMethods::ImportCollectionClass() {
  const TVarnikUIBridge& bridge = VarnikUIBridge();
  if (!bridge.UIOnGetOpenFileName) return false;
  std::string fileName;
  if (!bridge.UIOnGetOpenFileName(GetResourceText(kSpreadsheetFileFilter), fileName, "") || fileName.empty())
    return false;
  // 8779: the existing methods will be overwritten.
  if (Count() > 0 && AskMessageDialogByID(8779, kMethodsImportCaption, TMsgDlgButtons{mbOK, mbCancel}, mbCancel,
                                          mtConfirmation) != kModalResultOK)
    return false;
  if (!ImportMethods(fileName)) return false;
  // The tree view is refreshed once the methods have been replaced; a cancelled or refused import
  // skips this.
  TreeViewUI_RefreshChildNodes(false);
  ShowMessageDialogByID(1043, kMethodsImportCaption, mtInformation);  // executed successfully
  return true;
}

// ---- Matrices and laboratories ----

VARNIK_ABSTRACT_CLASS_DEFINE(TGClass_MesValueNamedEntry, TG_Varnik, "TGClass_MesValueNamedEntry")

void TGClass_MesValueNamedEntry::InitProperties() {
  // Matrices and laboratories share these two properties. They carry no number, so unlike methods
  // they can be told apart only by name or by object.
  InitProperty(TPropertyKind::String, NameIdent);
  InitProperty(TPropertyKind::String, CommentIdent);
}

// Neither class adds a property. They are separate so that each can have its own class ID and its
// own collection.
VARNIK_CLASS_DEFINE(TGClass_MesValueMatrix, TGClass_MesValueNamedEntry, "TGClass_MesValueMatrix")
VARNIK_CLASS_DEFINE(TGClass_MesValueLaboratory, TGClass_MesValueNamedEntry, "TGClass_MesValueLaboratory")
VARNIK_ABSTRACT_CLASS_DEFINE(TGClass_MesValueNamedEntries, TG_Varnik, "TGClass_MesValueNamedEntries")

void TGClass_MesValueNamedEntries::GetCollectionClassInfo(TCollectionOptions& options) const {
  // One implementation serves both collections: the item class comes from the virtual EntryClass,
  // and the base options are filled first so that the values below hold.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &EntryClass();
  options.MinItemCount = 0;
  options.HintRes = kMsgDoubleClickToEdit;
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(1);
}

// EntryClass is pure virtual in this class, so this must run on the finished object and not from
// the constructor of the base class.
void TGClass_MesValueNamedEntries::InitProperties() { LoadClassCollection(EntryClass()); }

// The static cast holds because both implementations of EntryClass name a class derived from
// TGClass_MesValueNamedEntry. A new collection has to keep to that.
TGClass_MesValueNamedEntry* TGClass_MesValueNamedEntries::AddEntry(std::string_view name) {
  auto* entry = static_cast<TGClass_MesValueNamedEntry*>(AddClassToCollection(EntryClass()));
  entry->SetName(name);
  return entry;
}

// Works like the name list of the methods: position 0 is empty and null, and items of another
// class are left out of both outputs, so that text and pointer positions agree. The collection
// keeps ownership of the entries.
void TGClass_MesValueNamedEntries::GetNameList(TStringList& AList,
                                               std::vector<TGClass_MesValueNamedEntry*>& entries) const {
  AList.Clear();
  entries.clear();
  AList.Add("");
  entries.push_back(nullptr);
  for (std::int32_t i = 0; i < Count(); ++i) {
    TG_Object* object = At(i);
    auto* entry = object != nullptr ? dynamic_cast<TGClass_MesValueNamedEntry*>(object->AsVarnik()) : nullptr;
    if (entry == nullptr) continue;
    AList.Add(entry->Name());
    entries.push_back(entry);
  }
}

VARNIK_CLASS_DEFINE(TGClass_MesValueMatrixes, TGClass_MesValueNamedEntries, "TGClass_MesValueMatrixes")
std::string TGClass_MesValueMatrixes::GetUserClassName() const { return GetResourceText(kMsgMatrix); }
// This is the one place that decides which items the matrices collection creates and accepts in
// its options.
const TVarnikClass& TGClass_MesValueMatrixes::EntryClass() const { return TGClass_MesValueMatrix::StaticVarnikClass(); }

VARNIK_CLASS_DEFINE(TGClass_MesValueLaboratories, TGClass_MesValueNamedEntries, "TGClass_MesValueLaboratories")
std::string TGClass_MesValueLaboratories::GetUserClassName() const { return GetResourceText(kMsgLaboratory); }
const TVarnikClass& TGClass_MesValueLaboratories::EntryClass() const {
  return TGClass_MesValueLaboratory::StaticVarnikClass();
}

// ---- TGClass_MesValueExtensions ----

// Files written before version 2 hold 8-bit texts.
VARNIK_CLASS_DEFINE_STREAM(TGClass_MesValueExtensions, TG_Varnik, "TGClass_MesValueExtensions",
                           TVarnikStreamMetadata{
                               .StreamIdentifier = *FindStreamIdentifier(kValueExtensionsStreamID),
                               .FirstUnicodeMajor = FindStreamIdentifier(kValueExtensionsStreamID)->STM_SVHi})

void TGClass_MesValueExtensions::InitProperties() {
  // The three children are created here. ConvertLegacyMethods and GetMethodNameByID use Methods()
  // without testing it for null, so they depend on this step.
  InitVarnikClass<TGClass_MesValueMethods>(MethodsIdent, 1);
  InitVarnikClass<TGClass_MesValueMatrixes>(MatrixesIdent, 2);
  InitVarnikClass<TGClass_MesValueLaboratories>(LaboratoriesIdent, 3);
}

std::string TGClass_MesValueExtensions::GetUserClassName() const {
  return GetResourceText(kMsgAdditionalSpecifications);
}

TGClass_MesValueMethods* TGClass_MesValueExtensions::Methods() const {
  return ChildAs<TGClass_MesValueMethods>(*this, MethodsIdent);
}

TGClass_MesValueMatrixes* TGClass_MesValueExtensions::Matrixes() const {
  return ChildAs<TGClass_MesValueMatrixes>(*this, MatrixesIdent);
}

TGClass_MesValueLaboratories* TGClass_MesValueExtensions::Laboratories() const {
  return ChildAs<TGClass_MesValueLaboratories>(*this, LaboratoriesIdent);
}

// The catalogue must be loaded before the former file is read: its numbers take precedence in the
// merge. Neither file has to exist; without both, the catalogue keeps the content it was created
// with.
void TGClass_MesValueExtensions::Initialize(const std::string& folder) {
  const std::string base = CatalogueFolder(folder);
  const std::string catalogueFile = base + std::string(kValueExtensionsFile);
  if (FileExists(catalogueFile)) LoadVarnikClassFromFile(catalogueFile, true);
  const std::string formerFile = base + std::string(kFormerMethodsFile);
  if (!FileExists(formerFile)) return;
  // The unique_ptr owns the former object until the end of the function; the interface pointer
  // taken from it below is only a view and must not outlive it.
  const std::unique_ptr<TSObject> former = LoadFormerMethods(formerFile);
  const auto* legacy = dynamic_cast<const ILegacyMethods*>(former.get());
  // Only the legacy classes know the former object's content; one that offers none is left alone.
  if (legacy != nullptr) ConvertLegacyMethods(*legacy, base);
}

// Existing numbers win. If the catalogue holds 3 and the former file holds 3 and 5, only 5 is
// added. A number that occurs twice in the former file is taken once, because the first one is
// already found when the second comes. The folder is used as it stands for the deletion, so it has
// to be the resolved folder that Initialize passes.
void TGClass_MesValueExtensions::ConvertLegacyMethods(const ILegacyMethods& legacy, const std::string& folder) {
  TGClass_MesValueMethods* methods = Methods();
  for (const TLegacyMethodEntry& entry : legacy.LegacyMethodEntries()) {
    if (methods->FindMethod(entry.Number) != nullptr) continue;
    TGClass_MesValueMethod* method = methods->AddMethod(entry.Number, entry.Name);
    method->SetDIN(entry.DIN);
    method->SetEU(entry.EU);
    method->SetISO(entry.ISO);
    method->SetComment(entry.Comment);
  }
  // The former file goes only once the catalogue holds its methods on disk: a failed write
  // keeps it for the next start.
  try {
    SaveStandard(folder);
  } catch (const std::exception& error) {
    // The merged methods stay in memory and can be used in this session. The next start finds the
    // former file again and repeats the merge.
    LogWarning("The value-extension catalogue could not be written; " + std::string(kFormerMethodsFile) +
               " is kept: " + error.what());
    return;
  }
  // If the deletion does not succeed, the next start merges again, finds the numbers in the saved
  // catalogue and adds nothing.
  TryDeleteFile(folder + std::string(kFormerMethodsFile));
}

void TGClass_MesValueExtensions::SaveStandard(const std::string& folder) {
  SaveVarnikClassToFile(CatalogueFolder(folder) + std::string(kValueExtensionsFile));
}

// Takes the number as text. "7" gives the name of method 7; "abc", "0" and "-3" give an empty
// text, as does a number that no method has.
std::string TGClass_MesValueExtensions::GetMethodNameByID(std::string_view AMethodId) {
  std::int32_t ident = 0;
  if (!TryParseInt32(AMethodId, ident) || ident <= 0) return {};
  const TGClass_MesValueExtensions* catalogue = GlobalMesValueExtensions();
  return catalogue != nullptr ? catalogue->Methods()->GetMethodName(ident) : std::string();
}

// ---- Process-wide catalogue and start-up ----

TGClass_MesValueExtensions* GlobalMesValueExtensions() { return GlobalInstance().get(); }

// Assigning destroys an instance already in the slot, so pointers obtained earlier from
// GlobalMesValueExtensions become invalid.
void CreateGlobalMesValueExtensions() { GlobalInstance() = TG_Varnik::CreateRoot<TGClass_MesValueExtensions>(); }

// Freeing an empty slot does nothing, so this may also run after a failed or repeated start.
void FreeGlobalMesValueExtensions() { GlobalInstance().reset(); }

// Ties each class to its class ID first and then names its attributes. The two abstract base
// classes are not listed, because no object of them can exist.
void ProvideValueExtensionClasses() {
  ProvideVarnikClass(kMesValueExtensionsClassID, TGClass_MesValueExtensions::StaticVarnikClass(),
                     {.ImageIndex = 70, .HelpClassID = 8103});
  ProvideVarnikClass(kMesValueMethodClassID, TGClass_MesValueMethod::StaticVarnikClass(),
                     {.ImageIndex = 110, .HelpClassID = 8107});
  ProvideVarnikClass(kMesValueMethodsClassID, TGClass_MesValueMethods::StaticVarnikClass(),
                     {.ImageIndex = 132, .HelpClassID = 8107});
  ProvideVarnikClass(kMesValueMatrixClassID, TGClass_MesValueMatrix::StaticVarnikClass(),
                     {.ImageIndex = 110, .HelpClassID = 8112});
  ProvideVarnikClass(kMesValueMatrixesClassID, TGClass_MesValueMatrixes::StaticVarnikClass(),
                     {.ImageIndex = 132, .HelpClassID = 8112});
  ProvideVarnikClass(kMesValueLaboratoryClassID, TGClass_MesValueLaboratory::StaticVarnikClass(),
                     {.ImageIndex = 110, .HelpClassID = 8116});
  ProvideVarnikClass(kMesValueLaboratoriesClassID, TGClass_MesValueLaboratories::StaticVarnikClass(),
                     {.ImageIndex = 132, .HelpClassID = 8116});
  ProvideVarnikClass(kCodeScanConfigClassID, TGClass_CodeScanConfig::StaticVarnikClass(),
                     {.ImageIndex = 531, .HelpClassID = 10875});
  // The attribute numbers must equal the property idents of the class, here IdentIdent (1) to
  // CommentIdent (6); otherwise a name would point to the wrong property.
  RegisterVarnikAttributes(TGClass_MesValueMethod::StaticVarnikClass(),
                           {{1, "Ident", "TG_PropertyInt32"}, {2, "Name", "TG_PropertyString"},
                            {3, "DIN", "TG_PropertyString"}, {4, "EU", "TG_PropertyString"},
                            {5, "ISO", "TG_PropertyString"}, {6, "Comment", "TG_PropertyString"}});
  // A collection has no numbered property of its own here; entry 0 names the class of its items.
  RegisterVarnikAttributes(TGClass_MesValueMethods::StaticVarnikClass(),
                           {{0, "MesValueMethod", "TGClass_MesValueMethod"}});
  // Both item classes get the same two attributes because they inherit InitProperties from one
  // base class.
  for (const TVarnikClass* entry :
       {&TGClass_MesValueMatrix::StaticVarnikClass(), &TGClass_MesValueLaboratory::StaticVarnikClass()})
    RegisterVarnikAttributes(*entry, {{1, "Name", "TG_PropertyString"}, {2, "Comment", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_MesValueMatrixes::StaticVarnikClass(),
                           {{0, "MesValueMatrix", "TGClass_MesValueMatrix"}});
  RegisterVarnikAttributes(TGClass_MesValueLaboratories::StaticVarnikClass(),
                           {{0, "MesValueLaboratory", "TGClass_MesValueLaboratory"}});
  // These numbers repeat MethodsIdent, MatrixesIdent and LaboratoriesIdent, under which the
  // children are created.
  RegisterVarnikAttributes(TGClass_MesValueExtensions::StaticVarnikClass(),
                           {{1, "Methods", "TGClass_MesValueMethods"},
                            {2, "Matrixes", "TGClass_MesValueMatrixes"},
                            {3, "Laboratories", "TGClass_MesValueLaboratories"}});
  RegisterVarnikAttributes(TGClass_CodeScanConfig::StaticVarnikClass(),
                           {{1, "NewRecord", "TG_PropertyBoolean"},
                            {2, "NewRecordCodeField", "TG_PropertyString"},
                            {3, "NewRecordSelectField", "TG_PropertyString"},
                            {4, "NewRecordComplete", "TG_PropertyBoolean"},
                            {5, "Formulas", "TGClass_CalcFormulas"}});
}

// Nothing is loaded at this point. The two functions are only handed over, and the catalogue comes
// into being when the step is run.
void RegisterValueExtensionServices() {
  RegisterCoreSystemFileStep(TCoreSystemFileStep::ValueExtensions, kMeasurementSubsystem,
                             CreateAndInitializeGlobalMesValueExtensions, FreeGlobalMesValueExtensions);
}

}  // namespace varnik
