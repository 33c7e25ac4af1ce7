// The small records that several subsystems exchange, the progress and message event
// signatures, a plain integer list and the tests on file extensions, object types and
// missing-value codes. The enumerations they use are in the *Types.h headers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/BoreholeTypes.h"
#include "core/util/EnumSet.h"
#include "core/util/FieldTypes.h"
#include "core/util/TreeNodeTypes.h"
#include "core/util/UnitTypes.h"

namespace varnik {

class TObject;  // the object kernel's root, a floor above; events only pass it on

// TGLBT_TextPol lives with the point types in core/util/Geometry.h.

using TVarnikFieldTypes = TEnumSet<TVarnikFieldType, 8>;

struct TEnumerationPropertyItem {
  std::int32_t Item = 0;  // ordinal of the enumeration value
  std::int32_t Res = 0;   // message ID of its text
  std::string Res2C;      // placed between the two message texts
  std::int32_t Res2 = 0;  // second message ID, 0 for none
};

struct TMappedUmlaut {
  std::string Umlaut;
  std::string MappedUml;
};

struct TBS_RightInfo {
  std::int32_t RightIParam = 0;
  std::string RightDParam;
};

using TSV_ASBHideRT = std::array<bool, 9>;

// What a load of an ungenerate file found.
struct TGL_ELM_UngResult {
  static constexpr double kNoExtent = 1e27;
  // Before a load: the extent's sentinels (1e27 as minimum, -1e27 as maximum), counters 0,
  // flags false.
  void Reset() { *this = {kNoExtent, -kNoExtent, kNoExtent, -kNoExtent}; }
  // Widens the extent by one point.
  void Extend(double x, double y);

  double MinX = 0.0;
  double MaxX = 0.0;
  double MinY = 0.0;
  double MaxY = 0.0;
  bool OverMaxPP = false;
  bool HasCoordErr = false;
  bool HasSignDefs = false;
  std::int32_t PolyC = 0;
  std::int32_t PntC = 0;
};

struct TPageInformation {
  std::int32_t FFolderMaxPage = 0;
  std::int32_t FFolderPageStartsAt = 0;
  bool FUsePrintPreviewPageCounts = false;
  std::int32_t FPrintPreviewPageCount = 0;
  std::int32_t FPrintPreviewCurrentPage = 0;
  bool IsTiledQuickLayout = false;
  std::int32_t LinkMapItemsPageNumber = 0;
  std::string PortalServiceQuery;
  std::int32_t PageCount = 0;
  std::int32_t CurrentPage = 0;
  std::int32_t Tiled_SingleFrameCount = 0;
  std::int32_t Tiled_VOMObjectCount = 0;
  std::int32_t Tiled_ObjectStartIndex = 0;
  std::int32_t Tiled_MaxPageCount = 0;
  std::int32_t Tiled_CurrentPage = 0;
  std::int32_t QVPrint_CheckedVOMObjects = 0;
  std::int32_t QVPrint_ValidVOMObjects = 0;
  std::int32_t QVPrint_FirstValidVOMObject = 0;
};

// The print preview's counts win when it supplies them; else the folder's page range.
std::int32_t PageInformationPageCount(const TPageInformation& info);
std::int32_t PageInformationCurrentPage(const TPageInformation& info);

// A project-history entry; its text form is "PrjType,DBName,PrjIdent,PrjName".
struct TPJ_MiniPrjParam {
  std::int32_t PrjType = 0;
  std::string DBName;
  std::string PrjIdent;
  std::string PrjName;

  // Splits at "," into at most four parts, so a project name may itself hold commas.
  void CreateMiniPrjParams(std::string_view s);
};

struct TDynamicUnitDef {
  TDynamicUnit DynamicUnit = tdu_meter;
  std::string UnitName;
};

using TWebResponseProcedure = std::function<std::string(const std::string& ARequestContent)>;

struct TWebResponseMethod {
  std::string MethodName;
  TWebResponseProcedure ExecProc;
};

using TProgressBegin = std::function<void(std::int32_t AMaxCount)>;
using TProgress = std::function<void(std::int32_t ADoneCount, std::int32_t ACount,
                                     const std::string& AProgressText)>;
using TBeforeExecuteEvent = std::function<void(TObject* Sender, bool& CanExecute)>;
using TVarnikMessageEvent = std::function<void(const std::string& AMessage)>;

// Growable list of 32-bit integers; duplicates allowed, insertion order kept.
class TIntegerList {
 public:
  int Count() const { return static_cast<int>(FItems.size()); }
  std::int32_t operator[](int index) const { return FItems.at(static_cast<std::size_t>(index)); }
  void Add(std::int32_t value) { FItems.push_back(value); }
  void Clear() { FItems.clear(); }
  // The index of the first equal entry, or -1.
  int IndexOf(std::int32_t value) const;
  bool HasID(std::int32_t id) const { return IndexOf(id) >= 0; }

  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

 private:
  std::vector<std::int32_t> FItems;
};

// Position = ordinal of the TVarnikImageFormat member; position 0 is the empty text.
inline constexpr std::array<std::string_view, 9> PictureFileExtensions = {
    "", "JPEG", "JPG", "BMP", "PNG", "TIFF", "ICO", "PCX", "TIF"};

// Extensions are compared by the ASCII case rule. FindPictureFileExt drops a leading "."
// and sets index to 0 first.
bool FindPictureFileExt(std::string_view ext, std::uint8_t& index);
bool IsPictureFileExt(std::string_view ext);
bool IsLayoutFileExt(std::string_view ext);
bool IsMetafileExt(std::string_view ext);
// The document kinds that the document store shows itself.
bool IsViewableDocumentExt(std::string_view ext);

// -99, -88, -66 and -77 stand for a measurement without a value; statistics skip them.
bool IsMissingValueNumber(double x);
// Exact text comparison, no trimming.
bool IsMissingValueText(std::string_view s);

bool IsSampleObjectType(std::string_view descriptor);
bool IsSampleOrPartObjectType(std::string_view descriptor);

// The "ObjectType" parameter of a method call by URL: 0 object, 1 measurement point, 3 document.
TVarnikExtNode IntToExtNode(std::int32_t value);

}  // namespace varnik
