// The import of polylines from an ungenerate line file, each polyline filled and outlined from
// its row of a companion sign table when the Access file beside it holds one. The import only
// reads: the sign table's file is never written.
#include "graphics/document/GraphicImport.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>
#include <utility>

#include "core/text/NumberText.h"
#include "core/text/UngenerateLine.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/PathResolver.h"
#include "core/util/VarnikError.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/FrameDataSource.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/signs/BasicSigns.h"
#include "graphics/signs/SignRegistry.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {

namespace {

constexpr std::int32_t kProgressMaximum = 1000;
// A polyline takes at most this many vertices plus one; further vertex lines are dropped.
constexpr std::int32_t kMaxVertexCount = 8192;
constexpr std::int32_t kRed = 255, kWhite = 0xFFFFFF, kDefaultBackground = -1;
constexpr std::string_view kBitmapSignTable = "BITMAP";
constexpr int kSignTableNameLength = 8;

thread_local IImportProgress* tImportProgress = nullptr;

// Starts the progress and stops it on every way out; without a display nothing is shown.
class TProgressAction {
 public:
  TProgressAction() {
    if (tImportProgress != nullptr) tImportProgress->Start(GetResourceText(kMsgImportPolylines), kProgressMaximum);
  }
  ~TProgressAction() {
    if (tImportProgress != nullptr) tImportProgress->Stop();
  }
  TProgressAction(const TProgressAction&) = delete;
  TProgressAction& operator=(const TProgressAction&) = delete;
  void Step() const {
    if (tImportProgress != nullptr) tImportProgress->Step();
  }
  bool Aborted() const { return tImportProgress != nullptr && tImportProgress->Aborted(); }
};

// The integer value of a polyline's ident number, saturated.
std::int32_t IdentOf(double ANumber) {
  constexpr double kLow = std::numeric_limits<std::int32_t>::min(), kHigh = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(ANumber, kLow, kHigh));
}

bool IsEndLine(std::string_view ALine) { return StartsTextAscii(ALine, "END"); }

std::int32_t PenWidthBelow(std::int32_t AWidth) { return AWidth > 1 ? AWidth - 1 : 0; }

// The colour stored with the sign in a loaded library of that name; white without either.
std::int32_t StoredBackground(std::string_view ASignTable, std::int32_t ASignNumber) {
  const TSGN_SgnReg* libraries = SignLibraries();
  const auto sign = libraries != nullptr ? libraries->GetSignByNumber(ASignTable, ASignNumber) : nullptr;
  return sign != nullptr ? sign->BKColor() : kWhite;
}

const TUngenerateSignRow* RowOf(const std::vector<TUngenerateSignRow>& ARows, std::int32_t APolyID) {
  const auto found = std::find_if(ARows.begin(), ARows.end(), [APolyID](const auto& row) { return row.POLYID == APolyID; });
  return found != ARows.end() ? &*found : nullptr;
}

void ApplySignRow(TGClass_DrawPolyLine& APolyLine, const TUngenerateSignRow& ARow) {
  TGClass_SignOutLine* outline = APolyLine.GetSignOutLine();
  TGClass_GraphicSign* sign = outline != nullptr ? outline->Sign() : nullptr;
  if (sign == nullptr || ARow.SIGNTAB.empty()) return;
  TGClass_MergedSign& defs = *sign->SignDefs();
  TGClass_SignColors& colors = *sign->Colors();
  const std::int32_t low = ARow.SIGNID & 0xFFFF;
  if (SameTextAscii(ARow.SIGNTAB, kBitmapSignTable)) {
    defs.SetSignType(FTGL_Brush);
    defs.MainSign(1)->SetSign(low, 1);
    colors.SetBackColor(ARow.BKCOL == kDefaultBackground ? kWhite : ARow.BKCOL);
  } else {
    const std::string signTable = CharSubstr(ARow.SIGNTAB, 0, kSignTableNameLength);
    defs.SetSignTab(signTable);
    defs.SetSignType(FTGL_Vector);
    if (ARow.SIGNID < 65536) {
      defs.MainSign(1)->SetSign(ARow.SIGNID, 1);
    } else {
      defs.MainSign(1)->SetSign(low, 3);
      defs.MainSign(2)->SetSign((ARow.SIGNID >> 16) & 0xFFFF, 3);
    }
    colors.SetBackColor(ARow.BKCOL == kDefaultBackground ? StoredBackground(signTable, low) : ARow.BKCOL);
  }
  colors.SetSignColor(ARow.SIGNCOL);
  if (ARow.TRANSP == 1) colors.SetTransparent(true);
  colors.SetPenWidth(static_cast<std::uint8_t>(PenWidthBelow(ARow.SIGNPENW)));
  if (TGClass_Line* line = outline->OutLine()) {
    line->SetStyle(static_cast<std::uint8_t>(ARow.OUTLPENID));
    line->SetColor(ARow.OUTLPENCOL);
    line->SetExtendedPen(false);
    line->SetWidth(static_cast<std::uint8_t>(PenWidthBelow(ARow.OUTLPENW)));
  }
}

// The sign table of the line file, read once before the lines.
std::vector<TUngenerateSignRow> ReadSignTable(const std::string& AFileName, TGL_ELM_UngResult& UngResult) {
  const std::string mdbFileName = ResolveStoredPath(ChangeFileExtension(AFileName, ".MDB"));
  if (!FileExists(mdbFileName)) return {};
  std::vector<TUngenerateSignRow> rows =
      FrameDataSource().SignTableReader().ReadSignTable(mdbFileName, ExtractFileNameNoExt(AFileName));
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.POLYID < b.POLYID; });
  UngResult.HasSignDefs = !rows.empty();
  return rows;
}

// One polyline being read.
struct TOpenPolyLine {
  TGClass_DrawPolyLine* Element = nullptr;
  std::int32_t VertexCount = 0;
};

void ReadNumberLine(std::string_view ALine, TOpenPolyLine& APolyLine, std::int32_t& ACurrentID,
                    TGL_ELM_UngResult& UngResult) {
  const std::vector<double> numbers = UngenerateLineNumbers(ALine);
  if (numbers.size() != 2) {
    ACurrentID = IdentOf(numbers[0]);
    return;
  }
  const double x = numbers[0], y = numbers[1];
  APolyLine.Element->PolyPoints()->AddPoint(0, 0, x, y, false);
  ++APolyLine.VertexCount;
  ++UngResult.PntC;
  UngResult.Extend(x, y);
}

}  // namespace

TImportProgressScope::TImportProgressScope(IImportProgress& AProgress) : FPrevious(tImportProgress) {
  tImportProgress = &AProgress;
}

TImportProgressScope::~TImportProgressScope() { tImportProgress = FPrevious; }

void TGClass_Graphic::OBJECTS_LoadUngenerateLin(TGClass_GraphicObjects& ElementList, const std::string& FName,
                                                std::uint8_t PolyLayer, TGL_ELM_UngResult& UngResult) {
  UngResult.Reset();
  std::int32_t currentID = -1;
  const TProgressAction progress;
  const std::vector<TUngenerateSignRow> signRows = ReadSignTable(FName, UngResult);

  std::ifstream file(ResolveStoredPath(FName));
  if (!file) throw EVarnikError::CreateResFmt(kMsgCannotOpenFile, {FName});
  TOpenPolyLine open;
  std::string line;
  while (!progress.Aborted() && std::getline(file, line)) {
    progress.Step();
    if (IsEndLine(line)) {
      if (open.Element == nullptr) continue;
      if (UngResult.HasSignDefs) {
        if (const TUngenerateSignRow* row = RowOf(signRows, currentID)) ApplySignRow(*open.Element, *row);
      }
      ++UngResult.PolyC;
      open = {};
      continue;
    }
    // A line without a number (a blank one) neither opens a polyline nor sets an ID.
    if (UngenerateLineNumbers(line).empty()) continue;
    if (open.Element == nullptr) {
      open.Element = ElementList.InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawPolyLine>(&ElementList));
      open.Element->SetLayer(PolyLayer);
      open.Element->AddStyle(TGClass_GraphicBasic::kStyleFixed);
      if (!UngResult.HasSignDefs) open.Element->GetOutLine()->SetColor(kRed);
    }
    if (open.VertexCount > kMaxVertexCount) {
      UngResult.OverMaxPP = true;
      continue;
    }
    ReadNumberLine(line, open, currentID, UngResult);
  }
  // The only caller hands a fresh collection: an abort leaves it empty.
  if (progress.Aborted()) ElementList.FreeAll();
}

}  // namespace varnik
