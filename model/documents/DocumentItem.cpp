// The document item: metadata items, shared content, storage form, linked-file gate and drawing.
#include "model/documents/DocumentItem.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <initializer_list>

#include "core/model/Property.h"
#include "core/text/DateText.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/LogSink.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/PathResolver.h"
#include "core/util/SharedRecords.h"
#include "core/util/UserDesktop.h"
#include "core/util/VarnikError.h"
#include "core/util/ZipArchive.h"
#include "model/tables/Record.h"

namespace varnik {

namespace {

// The shared list test behind the type checks and the tree image choice; an empty candidate list
// matches nothing.
bool SameAsOneOf(std::string_view text, std::initializer_list<std::string_view> candidates) {
  for (std::string_view candidate : candidates)
    if (SameTextAscii(text, candidate)) return true;
  return false;
}

// The characters from (1-based) position From on, at most Count of them.
std::u32string CharactersFrom(const std::u32string& text, std::size_t From, std::size_t Count) {
  // Position 0 and positions past the end give an empty text. The check is needed because substr
  // throws for a start beyond the end, while too large a Count is simply cut short.
  if (From < 1 || From > text.size()) return {};
  return text.substr(From - 1, Count);
}

// A root that names the whole file system, or resolves to nothing, confines nothing.
bool UsableRoot(const std::string& ResolvedRoot) {
  // "/" and "//" consist of slashes alone and are refused, "/data" is accepted.
  return !ResolvedRoot.empty() && ResolvedRoot.find_first_not_of('/') != std::string::npos;
}

}  // namespace

// Answers true with the confined path in Resolved as soon as one usable root holds the file. On
// false, Resolved is empty and AnyRoot tells the two causes apart: true when roots were there but
// none fitted, false when no usable root was given.
bool ConfineToDocumentRoots(const std::vector<std::string>& Roots, const std::string& RealFileName,
                            std::string& Resolved, bool& AnyRoot, const std::string& BaseFolder) {
  Resolved.clear();
  AnyRoot = false;
  // Resolved once, before the loop, so that each root is compared with the same candidate.
  // BaseFolder applies to the file name; the roots are resolved without it.
  const std::string candidate = ResolveStoredPath(RealFileName, BaseFolder);
  for (const std::string& root : Roots) {
    const std::string resolvedRoot = ResolveStoredPath(Trim(root));
    if (!UsableRoot(resolvedRoot)) continue;
    AnyRoot = true;
    if (!candidate.empty() && ConfinePath(resolvedRoot, candidate, Resolved)) return true;
  }
  // ConfinePath was handed Resolved for each attempt, so it is emptied again and a refusal never
  // leaves a path behind.
  Resolved.clear();
  return false;
}

// ---- Free type tests ----

bool IsUANFileType(std::string_view FileType) { return SameAsOneOf(FileType, {"URL", "ADCL", "NULL"}); }

bool IsGISDataFileType(std::string_view FileType) {
  return SameAsOneOf(FileType, {"SHP", "DXF", "GRD", "ECW", "IMG", "CSV", "MIF", "KML", "GML", "GEOJSON"});
}

// ---- TADCInfo ----

bool TADCInfo::DrawTo(IDocumentDrawTarget& Target, const TDocumentDrawRequest& Request) {
  // The text is left out in a graph. The answer is false even when text was drawn, so through
  // StrBlt a caller cannot take it as a sign that the area stayed empty.
  if (!Request.DisplayInGraph && !ADC_Info.empty()) Target.DrawWrappedText(Request.DestRect, ADC_Info);
  return false;
}

// ---- Item ----

VARNIK_CLASS_DEFINE(TGClass_DocumentItem, TG_Varnik, "TGClass_DocumentItem")

TGClass_DocumentItem::TGClass_DocumentItem() = default;
// A virtual call in a destructor runs this class's own version, so a derived class has to release
// its own runtime state itself.
TGClass_DocumentItem::~TGClass_DocumentItem() { FreeRuntime(); }

void TGClass_DocumentItem::InitProperties() {
  InitProperty<TG_PropertyInt32>(ADC_IDIdent);
  InitProperty<TG_PropertyString>(ADC_NAMEIdent);
  InitProperty<TG_PropertyString>(ADC_TYPEIdent);
  InitProperty<TG_PropertyString>(ADC_DESCIdent);
  InitProperty<TG_PropertyInt32>(ADC_OPTIdent);
  InitProperty<TG_PropertyString>(ADC_FILEIdent);
  InitProperty<TG_PropertyDateTime>(ADC_DATETIMEIdent);
  InitProperty<TG_PropertyInt32>(ADC_SIZEIdent);
  InitProperty<TG_PropertyString>(ADC_GUIDIdent);
  InitProperty<TG_PropertyString>(ADCLink_DatabaseNameIdent);
  InitProperty<TG_PropertyString>(ADCLink_PRJIDIdent);
  InitProperty<TG_PropertyString>(ADCLink_INVIDIdent);
}

// Brings the runtime members to their empty state. A new member that is not a property needs a
// line here, one in FreeRuntime if it holds a resource, and a decision in AssignRuntime.
void TGClass_DocumentItem::InitRuntime() {
  FData.reset();
  FOwnedPrepared.reset();
  FPrepared = nullptr;
  FForeignPrepared = false;
  FDescRecord.reset();
  FPicLogInfo.reset();
  FMapInfo.reset();
  FDepthInfo.reset();
  FDocumentRoots.clear();
  ADC_PRINTICON = false;
  ADC_CreateFromURL = false;
}

void TGClass_DocumentItem::FreeRuntime() {
  ClearData();
  FDescRecord.reset();
  FPicLogInfo.reset();
  FMapInfo.reset();
  FDepthInfo.reset();
}

// Takes over what belongs to the document and not to its display: prepared content, picture log
// and map settings are not copied. A source of another class changes nothing.
void TGClass_DocumentItem::AssignRuntime(const TG_Varnik& Source) {
  const auto* source = dynamic_cast<const TGClass_DocumentItem*>(&Source);
  if (source == nullptr) return;
  ADC_PRINTICON = source->ADC_PRINTICON;
  FDocumentRoots = source->FDocumentRoots;
  FDepthInfo = source->FDepthInfo;
  // Bytes are shared and not duplicated. A source without bytes leaves the present ones in place.
  if (source->FData) FData = source->FData;
  FDescRecord.reset();
  if (source->FDescRecord) {
    // The record is copied in depth, unlike the bytes, because it is owned by one item; its parent
    // is then set to this item and not to the source.
    FDescRecord.reset(static_cast<TGClass_Record*>(source->FDescRecord->CreateRootClassCopy().release()));
    FDescRecord->ParentVarnik = this;
  }
}

// Puts a new buffer in place and never writes into the old one, so items sharing the old bytes
// keep them. ADC_SIZE is not touched.
void TGClass_DocumentItem::SetADC_DATABytes(std::vector<std::uint8_t> Bytes) {
  FData = std::make_shared<const TVarnikStream>(std::move(Bytes));
}

// The item owns Content from here on. FPrepared is the pointer the drawing methods use, whoever
// owns the content; a null Content leaves the item unprepared.
void TGClass_DocumentItem::SetPrepared(std::unique_ptr<IDocumentPreparedContent> Content) {
  UnPrepareData();
  FOwnedPrepared = std::move(Content);
  FPrepared = FOwnedPrepared.get();
}

// The item keeps a bare pointer and does not free it. The owner must keep Content alive until
// UnPrepareData or another setter has replaced it.
void TGClass_DocumentItem::SetForeignPrepared(IDocumentPreparedContent* Content) {
  UnPrepareData();
  FPrepared = Content;
  FForeignPrepared = Content != nullptr;
}

void TGClass_DocumentItem::SetADC_DESCRecord(std::unique_ptr<TGClass_Record> Record) {
  FDescRecord = std::move(Record);
}

// ---- Content and state ----

void TGClass_DocumentItem::UnLoadData() { FData.reset(); }

void TGClass_DocumentItem::UnPrepareData() {
  // Foreign content was never in FOwnedPrepared, so resetting it frees only our own.
  FOwnedPrepared.reset();
  FPrepared = nullptr;
  FForeignPrepared = false;
}

// Drops stored bytes and prepared content but leaves the properties, so name, type and size still
// describe the document.
void TGClass_DocumentItem::ClearData() {
  UnLoadData();
  UnPrepareData();
}

// Goes further than ClearData: the properties and the description record are reset too. Document
// roots, map settings and depth information stay.
void TGClass_DocumentItem::ResetDocumentItem() {
  ResetProperties();
  ClearData();
  FDescRecord.reset();
}

void TGClass_DocumentItem::CopyADC_DATA(const TGClass_DocumentItem& SourceADCObject) {
  // Both items point to the same constant bytes afterwards. This is cheap for large documents and
  // works because ZipData and UnZip replace FData instead of changing it. A source without bytes
  // empties this item.
  FData = SourceADCObject.FData;
}

// ---- Storage form ----

std::string TGClass_DocumentItem::GetZipName() const {
  // The entry name inside the archive: "report" with type "PDF" gives "report.PDF", an item
  // without a name "DATA.PDF".
  const std::string name = ADC_NAME();
  return (name.empty() ? std::string("DATA") : name) + "." + ADC_TYPE();
}

std::int64_t TGClass_DocumentItem::ZipData() {
  // Work on a copy: other items may share the present bytes.
  auto archive = FData ? std::make_shared<TVarnikStream>(*FData) : std::make_shared<TVarnikStream>();
  // Has to be read before zipping, as the stream is replaced in place and its old size is then
  // gone.
  const std::int64_t originalSize = archive->Size();
  ZipStreamInPlace(*archive, GetZipName());
  // Rewinds the stream, so that whoever reads the data next starts at the first byte.
  archive->SetPosition(0);
  // ADC_SIZE now means the packed size. The returned original size together with it gives the
  // saving through ZipProzent.
  SetADC_SIZE(static_cast<std::int32_t>(archive->Size()));
  SetDataCompressed(true);
  FData = std::move(archive);
  return originalSize;
}

// Both the single entry and the sum of the entries are held to the same limit, which bounds the
// memory an archive can take up when it is expanded.
void UnzipStoredArchiveInPlace(TVarnikStream& AStream) {
  TZipOptions options;
  options.MaxEntrySize = kMaxExpandedDocumentSize;
  options.MaxTotalSize = kMaxExpandedDocumentSize;
  UnzipStreamInPlace(AStream, options);
}

void TGClass_DocumentItem::UnZip(bool WithObjParams) {
  try {
    // Expansion runs on a copy and FData is replaced at the end. If the archive is damaged or too
    // large, the item keeps its packed bytes, its size and its flag.
    auto expanded = FData ? std::make_shared<TVarnikStream>(*FData) : std::make_shared<TVarnikStream>();
    UnzipStoredArchiveInPlace(*expanded);
    // Without WithObjParams just the bytes change: ADC_SIZE and the compressed flag still describe
    // the packed form.
    if (WithObjParams) {
      // The limit keeps the size within 32 bits.
      SetADC_SIZE(static_cast<std::int32_t>(expanded->Size()));
      SetDataCompressed(false);
    }
    FData = std::move(expanded);
  } catch (const std::exception& E) {
    RaiseErrorWithResourceContext(E, 1, kMsgNoFilesInArchive, {}, EC_WebRequestError);
  }
}

double TGClass_DocumentItem::ZipProzent(std::int64_t OriSize, std::int64_t ZipSize) {
  // The formula divides by the original size.
  if (OriSize == 0) return 0.0;
  // The saving in percent to one decimal: 1000 bytes packed to 250 give 100 - 25 = 75.0. Data that
  // grew gives a negative value, 100 to 120 bytes being -20.0.
  const double saving = 100.0 - static_cast<double>(ZipSize) / static_cast<double>(OriSize) * 100.0;
  return RoundHalfEven(saving * 10.0) / 10.0;
}

// ---- Type tests ----

bool TGClass_DocumentItem::IsURL() const { return IsFileType("URL"); }
bool TGClass_DocumentItem::IsNULL() const { return IsFileType("NULL"); }
bool TGClass_DocumentItem::IsADCL() const { return IsFileType("ADCL"); }
bool TGClass_DocumentItem::IsUAN() const { return IsUANFileType(ADC_TYPE()); }
bool TGClass_DocumentItem::IsRTF() const { return IsFileType("RTF"); }
bool TGClass_DocumentItem::IsPDF() const { return IsFileType("PDF"); }
bool TGClass_DocumentItem::IsEGISMap() const { return IsFileType("VGM"); }
bool TGClass_DocumentItem::IsFileType(std::string_view AFileType) const {
  return SameTextAscii(ADC_TYPE(), AFileType);
}
bool TGClass_DocumentItem::IsVarnikInternal() const { return IsViewableDocumentExt(ADC_TYPE()); }
// An item counts as stored when it has no file name and is none of the three special types. A URL
// without a file name is therefore still not stored.
bool TGClass_DocumentItem::StoredInDB() const { return ADC_FILE().empty() && !IsUAN(); }
// What remains after the other two cases, so an item is exactly one of stored, linked or special;
// here that means ADC_FILE is filled.
bool TGClass_DocumentItem::IsLinkToFile() const { return !StoredInDB() && !IsUAN(); }
bool TGClass_DocumentItem::DoShowWithExplorer() const { return !IsVarnikInternal() && !IsNULL() && !IsADCL(); }
bool TGClass_DocumentItem::IsPreparedVarnikGraphic() const {
  return FPrepared != nullptr && FPrepared->Kind() == TPreparedDocumentKind::Graphic;
}
bool TGClass_DocumentItem::IsPreparedEGISMap() const {
  return FPrepared != nullptr && FPrepared->Kind() == TPreparedDocumentKind::Map;
}

// ---- Names, sizes and dates ----

std::string TGClass_DocumentItem::GetFileNameString(const std::string& RealFileName) const {
  // The order matters little for "NULL" and "ADCL", which are never stored, but a stored item must
  // not show RealFileName. A URL falls through to the last line.
  if (StoredInDB()) return GetResourceText(kMsgDatabase);
  if (IsNULL()) return "-";
  if (IsADCL()) return ADC_FILE();
  return RealFileName;
}

std::string TGClass_DocumentItem::GetParentDocumentName() const {
  const std::string file = ADC_FILE();
  // The part before the first "|", trimmed: "Plan A | 3" gives "Plan A". Without a "|" find
  // returns npos and the whole text is taken.
  return Trim(std::string_view(file).substr(0, file.find('|')));
}

std::string TGClass_DocumentItem::GetDocumentTypeName() const {
  if (IsNULL()) return GetResourceText(kMsgWithoutDocument);
  if (IsADCL()) return GetResourceText(kMsgDocumentLink);
  if (IsEGISMap()) return GetResourceText(kMsgMap);
  return GetFileTypeDescription("." + ADC_TYPE());
}

std::string TGClass_DocumentItem::GetFileSaveFilter() const {
  const std::string type = ADC_TYPE();
  // Description and pattern are joined by "|", as file dialogs expect: type "PDF" ends in "
  // (*.PDF)|*.PDF".
  return GetDocumentTypeName() + " (*." + type + ")|*." + type;
}

// The gate for linked files: GetSize and GetLastDate touch the disk just with the path it returns.
// On false Resolved is empty and a warning has been logged, with its text chosen by whether any
// usable root existed.
bool TGClass_DocumentItem::ResolveLinkedFile(const std::string& RealFileName, std::string& Resolved) const {
  bool anyRoot = false;
  if (ConfineToDocumentRoots(FDocumentRoots, RealFileName, Resolved, anyRoot)) return true;
  // The stored name only: the answer must not tell where the server looked.
  LogWarning(GetResourceTextFmt(anyRoot ? kMsgLinkedFileOutsideRoots : kMsgNoDocumentRoots,
                                {ADC_NAME(), RealFileName}));
  return false;
}

std::int64_t TGClass_DocumentItem::GetSize(const std::string& RealFileName) const {
  // For a stored item this is the property and not the length of FData, so after ZipData it is the
  // packed size.
  if (StoredInDB()) return ADC_SIZE();
  if (IsUAN()) return -1;
  std::string resolved;
  if (!ResolveLinkedFile(RealFileName, resolved)) return -1;
  return GetFileSizeByName(resolved);
}

std::string TGClass_DocumentItem::GetSizeString(const std::string& RealFileName) const {
  const std::int64_t size = GetSize(RealFileName);
  if (size == -1) return "-";
  // Whole kilobytes plus one, so a small file never shows as 0: 500 bytes give "1", 2048 bytes
  // give "3". The value -1 is taken out before, as it means that no size is known.
  return std::to_string(size / 1024 + 1);
}

double TGClass_DocumentItem::GetLastDate(const std::string& RealFileName) const {
  if (StoredInDB()) return ADC_DATETIME();
  // 0 stands for no date. GetLastDateString relies on it to tell a refused linked file from one
  // with a date.
  if (IsUAN()) return 0;
  std::string resolved;
  if (!ResolveLinkedFile(RealFileName, resolved)) return 0;
  return GetFileDateTime(resolved);
}

std::string TGClass_DocumentItem::GetLastDateString(const std::string& RealFileName) const {
  if (IsUAN()) return "-";
  try {
    const double date = GetLastDate(RealFileName);
    // A refused or missing linked file has no date.
    if (IsLinkToFile() && date == 0) return GetResourceText(kMsgUnknown);
    return DateTimeToLocalOrderText(date);
  } catch (const std::exception&) {
    return GetResourceText(kMsgUnknown);
  }
}

std::int32_t TGClass_DocumentItem::GetTreeViewImageIndex() const {
  const bool inDatabase = StoredInDB();
  // Chooses between two images of one document type: the first for a document stored in the
  // database, the second for one outside it.
  auto pick = [inDatabase](std::int32_t stored, std::int32_t other) { return inDatabase ? stored : other; };
  const std::string type = ADC_TYPE();
  // Tests run from the special to the general and the first hit wins. A new type has to be placed
  // before the picture and GIS groups if these could match it as well.
  if (IsNULL()) return 228;
  if (SameAsOneOf(type, {"VLO", "VGF"})) return pick(227, 331);
  if (SameTextAscii(type, "VLL")) return pick(332, 333);
  if (SameTextAscii(type, "VGM")) return 190;
  if (SameAsOneOf(type, {"DOC", "DOCX"})) return pick(49, 53);
  if (SameAsOneOf(type, {"XLS", "XLSX", "XLSM"})) return pick(72, 73);
  if (SameTextAscii(type, "PDF")) return pick(74, 75);
  if (SameTextAscii(type, "RTF")) return pick(356, 357);
  if (IsPictureFileExt(type) || IsMetafileExt(type)) return pick(29, 89);
  if (IsGISDataFileType(type)) return pick(118, 246);
  return pick(358, 359);
}

// ---- Links ----

void TGClass_DocumentItem::ChangeADCLink(std::string_view NewPrjID, std::int32_t NewLocID) {
  // The project ID is replaced in every case; the two marker words checked next stand for
  // themselves and have no ID part to rewrite.
  SetADCLink_PRJID(NewPrjID);
  const std::string invid = ADCLink_INVID();
  if (invid == "PROJECT" || invid == "DATABASE") return;
  // Works on whole characters, since the positions below count characters and a UTF-8 text may use
  // several bytes for one.
  const std::u32string oldInvid = Utf8ToU32(invid);
  std::u32string newInvid = Utf8ToU32(NewPrjID);
  if (NewLocID == -1) {
    // Keeps everything from position 7 on: "ABC1230005XYZ789" with new project "DEF456" becomes
    // "DEF4560005XYZ789".
    newInvid += CharactersFrom(oldInvid, 7, 10);
  } else {
    char location[16];
    // Padded with zeros to four digits, so that the location fills positions 7 to 10 and the rest
    // stays at 11: location 12 turns the same old text into "DEF4560012XYZ789".
    std::snprintf(location, sizeof location, "%04d", NewLocID);
    newInvid += Utf8ToU32(location) + CharactersFrom(oldInvid, 11, 6);
  }
  SetADCLink_INVID(U32ToUtf8(newInvid));
}

std::string TGClass_DocumentItem::GetVarnikProjectID() const {
  // The marker is compared exactly, case included. "PROJECT" still gives the project ID here;
  // "DATABASE" gives an empty text.
  return ADCLink_INVID() == "DATABASE" ? std::string() : ADCLink_PRJID();
}

std::string TGClass_DocumentItem::GetINVID_PRJID() const {
  const std::string invid = ADCLink_INVID();
  // For both markers the project ID stands in, so this differs from GetVarnikProjectID for
  // "DATABASE" and for an ordinary ID, which is returned itself.
  return invid == "PROJECT" || invid == "DATABASE" ? ADCLink_PRJID() : invid;
}

// ---- Drawing ----

bool TGClass_DocumentItem::GetImageSize(std::int32_t& AWidth, std::int32_t& AHeight) const {
  // Set before any test, so a caller that ignores the answer finds -1 and not old values when
  // there is no raster content.
  AWidth = -1;
  AHeight = -1;
  if (FPrepared == nullptr || FPrepared->Kind() != TPreparedDocumentKind::Raster) return false;
  return FPrepared->RasterSize(AWidth, AHeight);
}

bool TGClass_DocumentItem::StrBlt(IDocumentDrawTarget& DrawDC, const TDocumentRect& DestRect,
                                  const TDocumentRect& ClipRect, bool Fit, bool DisplayInGraph,
                                  std::int32_t PixelsPerInch) {
  // Nothing is drawn until content has been prepared or lent to the item; the stored bytes alone
  // are not enough.
  if (FPrepared == nullptr) return false;
  TDocumentDrawRequest request;
  request.DestRect = DestRect;
  // A graphic draws itself whole into the destination.
  if (FPrepared->Kind() != TPreparedDocumentKind::Graphic) request.ClipRect = ClipRect;
  request.Fit = Fit;
  request.DisplayInGraph = DisplayInGraph;
  request.PixelsPerInch = PixelsPerInch;
  // Lent for the length of the call and null unless EGIS_CreateMapInfo was called before; the item
  // keeps ownership.
  request.MapInfo = FMapInfo.get();
  return FPrepared->DrawTo(DrawDC, request);
}

void TGClass_DocumentItem::DrawPreview(IDocumentDrawTarget& PaintBox) {
  const TDocumentRect client = PaintBox.ClientRect();
  // Painted first, so that an item without prepared content shows an empty white area and not what
  // was there before.
  PaintBox.FillRectWhite(client);
  StrBlt(PaintBox, client, TDocumentRect{}, true, false, PaintBox.PixelsPerInchX());
}

void TGClass_DocumentItem::EGIS_CreateMapInfo(TG_Varnik* AMapLayout) {
  // The settings are created once. A later call with another layout has no effect until the
  // runtime state has been reset.
  if (FMapInfo) return;
  FMapInfo = std::make_unique<TADC_EGISMapInfo>();
  FMapInfo->ConnectLayout(AMapLayout);
}

// ---- Map display settings ----

const IVarnikEGISMapLayout* TADC_EGISMapInfo::Layout() const {
  // Null when no layout is connected or when the object does not offer this interface. Every
  // getter below tests for it and falls back to false, 0 or an empty extent.
  return dynamic_cast<const IVarnikEGISMapLayout*>(FEGIS_MapLayout);
}

const IVarnikEGISMapPrint* TADC_EGISMapInfo::Map() const { return dynamic_cast<const IVarnikEGISMapPrint*>(FVarnikMap); }

bool TADC_EGISMapInfo::DrawNorthArrow() const { return Layout() != nullptr && Layout()->DrawNorthArrow(); }
bool TADC_EGISMapInfo::DrawScalebar() const { return Layout() != nullptr && Layout()->DrawScalebar(); }
bool TADC_EGISMapInfo::DrawLegend() const { return Layout() != nullptr && Layout()->DrawLegend(); }
std::int32_t TADC_EGISMapInfo::ScalebarX1Pos() const {
  // Layout positions are relative to the map rectangle, so its corner is added: position 20 in a
  // rectangle starting at 100 gives 120.
  return Layout() != nullptr ? Layout()->ScalebarXPos() + MapLayoutRect.Left : 0;
}
std::int32_t TADC_EGISMapInfo::ScalebarY1Pos() const {
  return Layout() != nullptr ? Layout()->ScalebarYPos() + MapLayoutRect.Top : 0;
}
std::int32_t TADC_EGISMapInfo::ScalebarWidth() const {
  if (Layout() == nullptr) return 0;
  // The layout gives the width in percent of the map rectangle.
  return static_cast<std::int32_t>(RoundHalfEven(Layout()->ScalebarWidthPercent() / 100.0 * MapLayoutRect.Width()));
}
std::int32_t TADC_EGISMapInfo::LegendXPos() const {
  return Layout() != nullptr ? Layout()->LegendXPos() + MapLayoutRect.Left : 0;
}
std::int32_t TADC_EGISMapInfo::LegendYPos() const {
  return Layout() != nullptr ? Layout()->LegendYPos() + MapLayoutRect.Top : 0;
}
std::int32_t TADC_EGISMapInfo::LegendXWide() const { return Layout() != nullptr ? Layout()->LegendXWide() : 0; }
bool TADC_EGISMapInfo::UseUserExtent() const { return Layout() != nullptr && Layout()->UseUserExtent(); }
TDocumentExtent TADC_EGISMapInfo::UserExtent() const { return Layout() != nullptr ? Layout()->UserExtent() : TDocumentExtent{}; }
bool TADC_EGISMapInfo::UseUserCenter() const { return Layout() != nullptr && Layout()->UseUserCenter(); }
TDocumentExtent TADC_EGISMapInfo::UserCenter() const { return Layout() != nullptr ? Layout()->UserCenter() : TDocumentExtent{}; }
bool TADC_EGISMapInfo::RoundMapLimits() const { return Layout() != nullptr && Layout()->RoundMapLimits(); }
double TADC_EGISMapInfo::RoundStep() const { return Layout() != nullptr ? Layout()->RoundStep() : 0.0; }
TDocumentExtent TADC_EGISMapInfo::PRINT_MapExtent() const { return Map() != nullptr ? Map()->PRINT_MapExtent() : TDocumentExtent{}; }
std::string TADC_EGISMapInfo::PRINT_MapUnits() const { return Map() != nullptr ? Map()->PRINT_MapUnits() : std::string(); }
std::int32_t TADC_EGISMapInfo::PRINT_MapEPSG() const { return Map() != nullptr ? Map()->PRINT_MapEPSG() : 0; }

bool TADC_EGISMapInfo::HasUserExtent() const {
  const TDocumentExtent extent = UserExtent();
  // Switching the user extent on is not enough: an empty or reversed rectangle is ignored, and
  // DisplayExtent then looks further.
  return UseUserExtent() && extent.XMin < extent.XMax && extent.YMin < extent.YMax;
}

bool TADC_EGISMapInfo::HasUserCenter() const {
  const TDocumentExtent extent = UserCenter();
  return UseUserCenter() && extent.XMin < extent.XMax && extent.YMin < extent.YMax;
}

double TADC_EGISMapInfo::CheckRoundExtentMin(double Value) const {
  const double step = RoundStep();
  if (!RoundMapLimits() || step <= 0) return Value;
  // With a step of 100 the lower limit 1234 becomes 1200. A missing layout or a step of 0 returns
  // the value unchanged, which also avoids dividing by zero.
  return std::trunc(Value / step) * step;
}

double TADC_EGISMapInfo::CheckRoundExtentMax(double Value) const {
  const double step = RoundStep();
  if (!RoundMapLimits() || step <= 0) return Value;
  // Taking 1 off first keeps a limit that already lies on a step: 1200 gives 11 * 100 + 100 =
  // 1200, while 1234 gives 12 * 100 + 100 = 1300.
  return std::trunc((Value - 1) / step) * step + step;
}

TDocumentExtent TADC_EGISMapInfo::DisplayExtent() const {
  // The user extent goes before the user centre, and that before the extent of the map. The centre
  // rectangle is returned as entered, without rounding; the other two pass through the rounding
  // below.
  if (!HasUserExtent() && HasUserCenter()) return UserCenter();
  const TDocumentExtent source = HasUserExtent() ? UserExtent() : PRINT_MapExtent();
  return {CheckRoundExtentMin(source.XMin), CheckRoundExtentMin(source.YMin), CheckRoundExtentMax(source.XMax),
          CheckRoundExtentMax(source.YMax)};
}

double TADC_EGISMapInfo::GetCenterX() const {
  const TDocumentExtent extent = DisplayExtent();
  // Half the width added to the lower limit, taken from the displayed extent. Rounding can thus
  // move the centre: 1234 to 1250 with step 100 is shown as 1200 to 1300, with its centre at 1250.
  return extent.XMin + (extent.XMax - extent.XMin) / 2;
}

double TADC_EGISMapInfo::GetCenterY() const {
  const TDocumentExtent extent = DisplayExtent();
  return extent.YMin + (extent.YMax - extent.YMin) / 2;
}

void TADC_EGISMapInfo::CalculateScaleSize(double AScale, std::int32_t& Width, std::int32_t& Height) const {
  // A scale of 0 leaves Width and Height as the caller passed them, so they should hold usable
  // values beforehand.
  if (AScale == 0) return;
  const TDocumentExtent extent = DisplayExtent();
  // An extent 5000 wide at scale 25000 gives 5000 / 2.5 = 2000. Both sides use the same divisor,
  // which keeps the proportions apart from rounding to whole numbers.
  Width = static_cast<std::int32_t>(RoundHalfEven((extent.XMax - extent.XMin) / (AScale / 10000)));
  Height = static_cast<std::int32_t>(RoundHalfEven((extent.YMax - extent.YMin) / (AScale / 10000)));
}

}  // namespace varnik
