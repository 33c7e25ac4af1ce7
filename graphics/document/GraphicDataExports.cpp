// Exports of a graphic that produce data rather than pictures: its lines and polylines as
// ungenerate files (2D, or 3D through the master section with attributes and a protocol) and
// its reports as worksheets.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/PathResolver.h"
#include "core/util/SafeFile.h"
#include "core/util/TextProtocol.h"
#include "core/util/VarnikError.h"
#include "graphics/GraphicTypes.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicAttributes.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/LayoutPartInterfaces.h"
#include "graphics/document/ReportSpreadsheet.h"
#include "graphics/elements/ShapeLine.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/styles/PointLists.h"

namespace varnik {

// Turns a graphic's elements into data for other programs. The ungenerate path collects the
// elements within the page, then writes one 2D text file, returns only a count text, or lets the
// master section build 3D objects that go out as several files listed in a protocol. The worksheet
// path walks the frames for report elements and hands them to the implementation held by this
// slot. The two paths share no state, and elements are borrowed from the graphic throughout.
VARNIK_INTERFACE_SLOT(ReportSpreadsheetSlot, "RegisterReportSpreadsheet", "report worksheets (reports)",
                      IReportSpreadsheet);

namespace {

// The object types of the 3D objects: lines and closed polylines.
constexpr std::uint8_t kLineObjectType = GLOT_DrawLine;
constexpr std::uint8_t kPolyLineObjectType = GLOT_DrawPolyLine;

// An empty result of the resolver falls back on the name as given, so the write is still tried
// with the caller's own name.
std::string ResolvedFileName(const std::string& AFileName) {
  const std::string path = ResolveStoredPath(AFileName);
  return path.empty() ? AFileName : path;
}

// The text goes out in one call, so the list must be complete, its END line included, before it
// comes here.
void SaveLines(const std::string& AFileName, const TStringList& ALines) {
  WriteFileAtomically(ResolvedFileName(AFileName), ALines.Text());
}

// FileName's folder and name without its extension, and the extension put in its place.
std::string WithExtension(const std::string& AFileName, std::string_view AExtension) {
  std::filesystem::path path(AFileName);
  // Removes the last extension only: "plan.v2.txt" with ".LIC" becomes "plan.v2.LIC", and a name
  // without an extension simply gets the new one.
  path.replace_extension();
  return path.string() + std::string(AExtension);
}

// Lines and polylines share one numbering that starts at 1. Other elements, and null entries, take
// no number: a polyline, a text and a line give the features 1 and 2.
void Add2DFeatures(const std::vector<TG_Varnik*>& AElements, bool AUsePrj, TStringList& AList) {
  std::int32_t counter = 1;
  for (TG_Varnik* element : AElements) {
    if (const auto* polyLine = dynamic_cast<const TGClass_DrawPolyLine*>(element)) {
      if (const TGClass_PolyPoints* points = polyLine->PolyPoints())
        points->AddToUngenerate(AList, counter, AUsePrj, polyLine->IsClosed());
      // The number moves on also for a polyline without points, which adds nothing to the list.
      ++counter;
    } else if (const auto* line = dynamic_cast<const TGClass_DrawLine*>(element)) {
      // The end point is the start plus the extent. In page coordinates the extent is widened to
      // 64 bits before the addition, so the sum cannot overflow 32 bits.
      if (AUsePrj)
        TGClass_PolyPoints::AddLineToUngenerate(AList, counter, line->RXPos(), line->RYPos(),
                                                line->RXPos() + line->RXWide(), line->RYPos() + line->RYWide());
      else
        TGClass_PolyPoints::AddLineToUngenerate(AList, counter, line->XPos(), line->YPos(),
                                                line->XPos() + std::int64_t{line->XWide()},
                                                line->YPos() + std::int64_t{line->YWide()});
      ++counter;
    }
  }
}

// One coordinate or attribute file of the 3D objects of a type, its name in the protocol.
void Save3DFile(const IVarnikSection& ASection, const TG_Varnik& AObjects3D, std::uint8_t AObjectType,
                const TG_Varnik* AAttributeStructure, const std::string& AFileName, TPTO_Protokoll& AProtokoll) {
  TStringList lines;
  ASection.AddObjects3DToUngenerate(AObjects3D, AObjectType, AAttributeStructure, lines);
  lines.Add("END");
  SaveLines(AFileName, lines);
  // The name is listed after the write, so a file whose write threw does not appear in the
  // protocol. It is listed as given, not as resolved.
  AProtokoll.Add(AFileName);
}

}  // namespace

// The return value carries text only for AttributeInfoOnly. The 2D and 3D exports return an empty
// string, and a 3D export that fails with a standard exception does too and reports through
// Protokoll.
std::string TGClass_Graphic::Ungenerate(const TGL_DrawOptions& DrawOpt, TPTO_Protokoll& Protokoll, bool World3D,
                                        bool AttributeInfoOnly, const std::string& FileName) {
  TGL_DrawOptions options = DrawOpt;
  // The page replaces whatever clip rectangle the caller passed; the change is made on a copy of
  // the options.
  options.ClipRect = TRect32{0, 0, GetPageSizeX(), GetPageSizeY()};
  // Borrowed elements: the collection owns none of them.
  std::vector<TG_Varnik*> collection;
  CreateOutPutCollection(options, collection);
  // AttributeInfoOnly takes precedence over World3D: with it set, the 3D objects are built for
  // their counts even when World3D is false. An error while writing the 2D file goes to the
  // caller.
  if (!World3D && !AttributeInfoOnly) {
    TStringList list;
    Add2DFeatures(collection, options.UsePrj, list);
    list.Add("END");
    SaveLines(FileName, list);
    return {};
  }
  const IVarnikSection* section = SectionOf(MasterCross());
  TSection3DObjectCounts counts;
  // Building the objects also fills the counts, so this has to come before the count text is put
  // together.
  const std::unique_ptr<TG_Varnik> objects = section != nullptr ? section->Create3DObjects(collection, counts) : nullptr;
  const std::string countText = GetResourceTextFmt(
      kMsgAttributeCounts, {counts.AttributedLines, counts.Lines, counts.AttributedPolyLines, counts.PolyLines});
  // Leaves before the protocol is touched or a file is written.
  if (AttributeInfoOnly) return countText;
  Protokoll.Add(countText);
  Protokoll.AddUnderline(U'_');
  Protokoll.AddEmptyLine();
  try {
    // Without 3D objects (no master section, or one that cannot build them) only the protocol,
    // whose counts say so, is written.
    if (objects != nullptr) {
      Protokoll.Add(GetResourceText(kMsgCoordinates) + "...");
      // The section is not null here, because objects exist only when it built them. From
      // "plan.txt" the coordinates go to "plan.LIC" and "plan.PLC", the attributes to "plan.LIA"
      // and "plan.PLA".
      Save3DFile(*section, *objects, kLineObjectType, nullptr, WithExtension(FileName, ".LIC"), Protokoll);
      Save3DFile(*section, *objects, kPolyLineObjectType, nullptr, WithExtension(FileName, ".PLC"), Protokoll);
      Protokoll.AddUnderline(U'_');
      Protokoll.AddEmptyLine();
      const TGClass_GraphicAttributes* attributes = GraphicAttributes();
      if (attributes != nullptr && attributes->Defined()) {
        Protokoll.Add(GetResourceText(kMsgAttribute) + "...");
        Save3DFile(*section, *objects, kLineObjectType, attributes->LineAttributes(), WithExtension(FileName, ".LIA"),
                   Protokoll);
        Save3DFile(*section, *objects, kPolyLineObjectType, attributes->PolylineAttributes(),
                   WithExtension(FileName, ".PLA"), Protokoll);
        Protokoll.AddUnderline(U'_');
        Protokoll.AddEmptyLine();
      }
      const std::string pointFile = WithExtension(FileName, ".PNT");
      // The section writes this file itself, without SaveLines, so the name is resolved here; the
      // protocol again gets the unresolved one.
      section->SaveSectionLineAsUngenerateTin(ResolvedFileName(pointFile));
      Protokoll.Add(GetResourceText(kMsgLineOfSection) + "...");
      Protokoll.Add(pointFile);
    }
    Protokoll.SetSaveName(WithExtension(FileName, ".LOG"));
    Protokoll.SaveToFile();
  } catch (const std::exception& error) {
    // Files written before the error stay on disk. The error lines are added to the caller's
    // protocol object.
    TStringList lines;
    ErrorListToStringsReversed(error, lines);
    Protokoll.AddList(lines, "");
  }
  return {};
}

// With MasterExcel the caller owns the workbook and saves it; without it a workbook is created,
// filled and saved here. LineIndex comes back unchanged when no report was exported or no adapter
// could be made.
std::int32_t TGClass_Graphic::ExportExcel(TExcelTarget ExcelTarget, TExcelAdapter* MasterExcel,
                                          std::int32_t LineIndex, const std::string& FileName, bool ShowExcel) {
  IReportSpreadsheet& reports = ReportSpreadsheetSlot().Get();
  std::shared_ptr<TExcelAdapter> owned;
  TExcelAdapter* adapter = MasterExcel;
  if (adapter == nullptr) {
    owned = reports.NewAdapter();
    adapter = owned.get();
    if (adapter == nullptr) return LineIndex;
  }
  std::int32_t sheet = 0;
  std::int32_t result = LineIndex;
  const TGClass_GraphicObjects* objects = GraphicObjects();
  for (std::int32_t i = 0; objects != nullptr && i < objects->Count(); ++i) {
    TG_Varnik* element = objects->ElementAt(i);
    if (element == nullptr) continue;
    const std::uint16_t kind = ElementIdent(*element);
    // Reports are looked for among the direct children of the two object frame kinds. A report at
    // the top level or in another kind of group is passed over.
    const TGClass_GraphicObjects* children =
        kind == GLOT_SObjectFrame || kind == GLOT_MObjectFrame ? GroupObjectsOf(*element) : nullptr;
    for (std::int32_t c = 0; children != nullptr && c < children->Count(); ++c) {
      TG_Varnik* child = children->ElementAt(c);
      if (child == nullptr || ElementIdent(*child) != GLOT_DrawReport) continue;
      switch (ExcelTarget) {
        case ExcelTarget_OneLayoutReportTabs:
          // One sheet per report, each from row 0: the third report lands on sheet 2. The returned
          // row is not used, so the result stays LineIndex.
          reports.ExportReportToSpreadsheet(*child, *adapter, sheet, 0);
          ++sheet;
          break;
        case ExcelTarget_SFrameManyFiles:
          result = reports.ExportReportToSpreadsheet(*child, *adapter, sheet, 0);
          break;
        case ExcelTarget_None:
        case ExcelTarget_SFrameOneFile:
          result = reports.ExportReportToSpreadsheet(*child, *adapter, sheet, LineIndex);
          break;
      }
    }
  }
  if (MasterExcel != nullptr) return result;
  // Runs also when no report was found. The owned pointer keeps the adapter alive up to here.
  reports.SaveWorkbook(*adapter, FileName, ShowExcel);
  return result;
}

}  // namespace varnik
