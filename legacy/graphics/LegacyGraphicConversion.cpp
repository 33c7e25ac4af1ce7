// The conversion of older graphics and layout lists. Top-level entries are wrappers whose kind
// decides what they become; their members map kind by kind onto the current element classes,
// placed with their wrapper rectangle's offset and no scaling. Content without a current class
// is dropped silently; report elements, whose classes come later, are counted into a warning.
#include "legacy/graphics/LegacyGraphicConversion.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalogues/units/GraphicUnitSettings.h"
#include "charts/ChartElement.h"
#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "drawings/data/GraphicAttributeObjectTypes.h"
#include "drawings/dataseq/DataSequenceElement.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/frames/VariablePicture.h"
#include "drawings/frames/VariableText.h"
#include "drawings/layouts/LayoutLists.h"
#include "drawings/logs/DepthScale.h"
#include "drawings/logs/GroundwaterColumn.h"
#include "drawings/logs/LayerColumn.h"
#include "drawings/logs/SamplesColumn.h"
#include "drawings/logs/ScaleParams.h"
#include "drawings/logs/SymbolLog.h"
#include "drawings/logs/WellColumn.h"
#include "drawings/sections/SectionModel.h"
#include "drawings/siteplans/SitePlanModel.h"
#include "graphics/GraphicTypes.h"
#include "graphics/document/DrawingLayers.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicAttributes.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/GroupElement.h"
#include "graphics/elements/PictureElement.h"
#include "graphics/elements/ShapeElements.h"
#include "graphics/elements/ShapeLine.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/elements/SymbolElement.h"
#include "graphics/elements/TextElement.h"
#include "graphics/pictures/PictureRecords.h"
#include "graphics/styles/PointLists.h"
#include "legacy/definitions/LegacyObjectTypes.h"
#include "legacy/graphics/LegacyChartConversion.h"
#include "legacy/graphics/LegacyColumnConversion.h"
#include "legacy/graphics/LegacyElements.h"
#include "legacy/graphics/LegacyGraphics.h"
#include "legacy/graphics/LegacySceneConversion.h"
#include "legacy/graphics/LegacyScenes.h"
#include "legacy/graphics/LegacyStyleConversion.h"
#include "legacy/objects/LegacyLocationObjects.h"
#include "legacy/queries/LegacyObjectQuery.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "objects/location/LegacyLocationObject.h"
#include "objects/location/ObjectsCache.h"
#include "objects/location/VarnikObject.h"
#include "query/LegacyObjectQuery.h"

namespace varnik {

namespace {

// The option bit the shuttle print of a layout reads.
constexpr std::uint8_t kShuttlePrintBit = 1;
// The graphic was a shuttle-print layout.
constexpr std::uint8_t kShuttlePrintLayoutType = 1;

// The file the graphic came from, else what names it to a reader of the log.
std::string GraphicLogName(const TGClass_Graphic& graphic) {
  // Tries the names in turn and returns the last one even when it is empty. The description helps
  // only once ConvertHeader has set it, so a caller has to ask after the conversion, not before.
  if (std::string name = graphic.GetClassFileName(); !name.empty()) return name;
  if (std::string description = graphic.Description(); !description.empty()) return description;
  return graphic.GetShortFileName();
}

// One converted graphic, with the graphics embedded in its pictures: their report elements
// count into its one warning.
class TGraphicConversion {
 public:
  // Remembers the conversion already running on this thread and takes its place. With a graphic A
  // whose picture embeds a graphic B, tConversion goes from null to A, to B, back to A and back to
  // null. Instances therefore have to end in reverse order of their creation and on the thread
  // that made them, which local variables ensure.
  TGraphicConversion(TGClass_Graphic& AGraphic, std::string AName)
      : FGraphic(AGraphic), FName(std::move(AName)), FOuter(tConversion) {
    tConversion = this;
  }
  // Runs on an exception too, so a failed conversion does not leave tConversion pointing at a
  // destroyed object.
  ~TGraphicConversion() { tConversion = FOuter; }
  TGraphicConversion(const TGraphicConversion&) = delete;
  TGraphicConversion& operator=(const TGraphicConversion&) = delete;

  void Convert(const TGL_Coll& C);

 private:
  void ConvertHeader(const TGL_Coll& C);
  void ConvertLayers(const TGL_Coll& C);
  void ConvertPage(const TGL_Coll& C);
  void ConvertElements(const TGL_Coll& C);
  void ConvertWrapper(const TSObject& item, TGClass_GraphicObjects& objects);
  void ConvertMembers(const TVLO_EGroup& wrapper, TGClass_GraphicObjects& objects);
  void ConvertMember(const TVLO_EBasis& member, TGClass_GraphicObjects& objects);
  void ConvertFrameParams(const TVLO_Profil& F, TGClass_SObjectFrame& frame);
  void ConvertScenes(const TGL_Coll& C);
  void ConvertAttributes(const TGL_Coll& C);
  void WarnDroppedReports() const;

  // Not owned; the graphic has to outlive the conversion.
  TGClass_Graphic& FGraphic;
  // Empty when the name is to be worked out at the time of the warning.
  std::string FName;
  // Null for the outermost conversion on the thread. Not owned: the outer conversion is still on
  // the stack while this one runs.
  TGraphicConversion* FOuter;
  // Counts this graphic's own report members plus those handed up by embedded graphics.
  std::int32_t FDroppedReports = 0;

  // The conversion running on this thread: an embedded graphic's reports count into it.
  static thread_local TGraphicConversion* tConversion;
};

// A thread starts with no conversion running, so conversions on different threads do not mix their
// counts.
thread_local TGraphicConversion* TGraphicConversion::tConversion = nullptr;

// Creates the element with the collection as its parent, inserts it and returns it for filling.
// The element is thus in the collection before its values are set, and an exception in between
// leaves it there half filled.
template <class T>
T* AppendElement(TGClass_GraphicObjects& objects) {
  return objects.InsertItem(TG_Varnik::CreateWithParent<T>(&objects));
}

// ---- placement ----

void PlaceBase(const TVLO_EBasis& source, TGClass_GraphicElementar& target) {
  // Shared by the placement helpers below. Neither Ident nor ObjAngle is carried over here: the
  // kind has already chosen the target class.
  TGClass_GraphicBasic& basic = *target.GetBasic();
  basic.SetSelected(source.Selecte);
  basic.SetLayer(source.Layer);
  basic.SetStyle(source.Style);
  // Member positions are stored relative to the member's own group rectangle.
  basic.SetXPos(source.XPos + source.GroupRect.left);
  // With GroupRect.top at 500, a stored YPos of 120 becomes 620.
  basic.SetYPos(source.YPos + source.GroupRect.top);
  // World coordinates take no rectangle offset and are copied as stored.
  basic.SetRXPos(source.RXPos);
  basic.SetRYPos(source.RYPos);
}

// Rectangles store 16-bit minimum sizes, ellipses and symbols 32-bit ones.
template <class TLegacySized>
void PlaceSized(const TLegacySized& source, TGClass_GraphicElementar& target) {
  // A template because the two legacy bases declare the size fields separately, with no common
  // parent that holds them. The 16-bit minimum sizes widen without loss. Circles have no XWide and
  // go through PlaceBase instead.
  PlaceBase(source, target);
  TGClass_GraphicBasic& basic = *target.GetBasic();
  basic.SetXWide(source.XWide);
  basic.SetYWide(source.YWide);
  basic.SetMinXWide(source.MinXWide);
  basic.SetMinYWide(source.MinYWide);
  basic.SetRXWide(source.RXWide);
  basic.SetRYWide(source.RYWide);
}

// The columns draw from the origin of their inner rectangle.
void PlaceColumn(const TVLO_PGElement& source, TGClass_GraphicElementar& target, std::int32_t baseYOffset = 0) {
  PlaceSized(source, target);
  // The base point is set in addition to the position from PlaceSized. With InnRect.top at 300, an
  // offset of 40 gives a base Y of 340, and the default of 0 gives 300.
  target.GetBasic()->SetBasePX(source.InnRect.left);
  target.GetBasic()->SetBasePY(source.InnRect.top + baseYOffset);
}

// ---- member contents ----

void ConvertAttributeValues(const TSVO_Liste* AttrDS, TGClass_GraphicElementar& element) {
  TGClass_GraphicElementAttributes* attributes = element.GetAttributes();
  // Tested before the clear, so an element stored without a list, as all are up to graphic minor
  // 13, keeps the attributes it was created with.
  if (AttrDS == nullptr || attributes == nullptr) return;
  element.ATTRIBUTES_Clear();
  if (IVarnikRecord* record = attributes->AttributeValues())
    for (const TSVO_ListEntry* entry : LegacyItems<TSVO_ListEntry>(AttrDS->Data))
      record->AddRecordValue(entry->Idx, entry->HDat);
  // Set even when there was no record to copy values into.
  attributes->AttributeType = element.ATTRIBUTES_GetType();
}

void ConvertVarPicture(const TVLO_EVarPict& source, TGClass_DrawVarPicture& target) {
  TGClass_PictureDataSource& dataSource = *target.Picture()->PictureDataSource();
  const TGLPG_VarPictParam& params = source.VarPictParam;
  // A value other than 1 or 2, 0 included, gives an empty picture type with a file as its source.
  switch (params.ImageSource) {
    case 1:
      dataSource.SetPictureType(gpt_Layoutlist);
      dataSource.SetVarPictureSource(gvps_layoutlist);
      break;
    case 2:
      dataSource.SetPictureType(gpt_adc);
      dataSource.SetVarPictureSource(gvps_adc);
      break;
    default:
      dataSource.SetPictureType(gpt_empty);
      dataSource.SetVarPictureSource(gvps_file);
      break;
  }
  // The location is the fallback: 0 and values above 3 end there as well.
  switch (params.ImageLayer) {
    case 1:
      dataSource.SetPictureADCLink(gpadcl_project);
      break;
    case 2:
      dataSource.SetPictureADCLink(gpadcl_database);
      break;
    case 3:
      dataSource.SetPictureADCLink(gpadcl_invid);
      break;
    default:
      dataSource.SetPictureADCLink(gpadcl_location);
      break;
  }
  dataSource.SetPictureSourceMacro(params.TheVar);
  dataSource.SetMacroTRC(params.TrcNumb);
  dataSource.SetPrintIcon(params.PrintIcon);
  // The picture body stays behind: the variable source names it anew.
  ConvertLegacyPictureOptions(source.PictParam, *target.Picture());
}

// The member by its class; null when the kind and the class disagree.
template <class T>
const T* MemberAs(const TVLO_EBasis& member) {
  // Derived classes pass too: a TVLO_EVarPict also counts as a TVLO_EPicture. The kind therefore
  // decides what is built, and the cast merely ensures that the fields about to be read exist.
  return dynamic_cast<const T*>(&member);
}

// ---- TGraphicConversion ----

void TGraphicConversion::Convert(const TGL_Coll& C) {
  // The header comes first so that the description is there if the warning needs it as a name. The
  // warning comes last because ConvertElements does the counting, embedded graphics included.
  ConvertHeader(C);
  ConvertLayers(C);
  ConvertPage(C);
  ConvertElements(C);
  ConvertScenes(C);
  ConvertAttributes(C);
  WarnDroppedReports();
}

void TGraphicConversion::ConvertHeader(const TGL_Coll& C) {
  // The cast works modulo 65536, so a stored -1 would become 65535.
  FGraphic.SetLListID(static_cast<std::uint16_t>(C.LListID));
  FGraphic.SetDescription(C.LongName);
  // The result of the comparison is passed on, so another layout type hands over false instead of
  // leaving the option as it was.
  FGraphic.SetGraphicOption(kShuttlePrintBit, C.LayoutType == kShuttlePrintLayoutType);
}

void TGraphicConversion::ConvertLayers(const TGL_Coll& C) {
  TGClass_GraphicLayers& graphicLayers = *FGraphic.GraphicLayers();
  TGClass_Layers& layers = *graphicLayers.Layers();
  const std::vector<TVLO_Layer*> legacyLayers = LegacyItems<TVLO_Layer>(C.GraphLayer);
  // A graphic always has a layer: one stored without any keeps the first layer it was made
  // with, as a current stream without layers loads.
  if (!legacyLayers.empty()) layers.FreeAll();
  for (const TVLO_Layer* legacy : legacyLayers) {
    TGClass_Layer* layer = layers.InsertItem(TG_Varnik::CreateWithParent<TGClass_Layer>(&layers));
    layer->SetNumber(legacy->Number);
    layer->SetName(legacy->Name);
    layer->SetVisible(legacy->IsVisible());
  }
  graphicLayers.SetActLayer(C.ActLayer);
  // Called after the loop so that it works on the finished list, including the kept first layer
  // when none was stored.
  layers.CreateVisTab();
}

void TGraphicConversion::ConvertPage(const TGL_Coll& C) {
  // Without a stored projection system the page keeps the settings it was created with.
  if (!C.PrjSystem) return;
  const TVLO_PrjSystem& system = *C.PrjSystem;
  TGClass_GraphicPage& page = *FGraphic.GraphicPage();
  // If the page holds another projection class, these values are skipped while page size and units
  // below are still converted.
  if (auto* projection = dynamic_cast<TGClass_ProjectionParams*>(page.ProjectionParams())) {
    const TVLO_PrjParams& p = system.PrjParams;
    projection->SetPaperPosX(p.PapX);
    projection->SetPaperPosY(p.PapY);
    projection->SetWorldPosX(p.WldX);
    projection->SetWorldPosY(p.WldY);
    projection->SetScaleX(p.WldXS);
    projection->SetScaleY(p.WldYS);
    // The three switches are stored as numbers; a nonzero value counts as true.
    projection->SetXDirectionRight(p.ToRight != 0);
    projection->SetYDirectionDown(p.ToDown != 0);
    projection->SetUseProjection(p.IsOn != 0);
  }
  // The page format and orientation have no counterpart: the size says it all.
  page.PageParams()->SetPageSizeX(system.PageParams.PageFX);
  page.PageParams()->SetPageSizeY(system.PageParams.PageFY);
  page.SetDefaultUnitFactor(system.DefFaktor);
  page.SetDefaultUnitName(system.DefUnit);
  // Position and size units go through the same steps. Both pairs need the same type, or the
  // braced list would not compile.
  for (const auto& [legacyUnits, units] : {std::pair{system.PosUnits.get(), page.PositionUnits()},
                                           std::pair{system.SizeUnits.get(), page.SizeUnits()}}) {
    auto* target = dynamic_cast<TGClass_ProjectionUnits*>(units);
    if (target == nullptr) continue;
    // Emptied before the null test below: a list missing from the old graphic leaves the target
    // without units, not with its defaults.
    target->FreeAll();
    if (legacyUnits == nullptr) continue;
    for (std::int32_t i = 0; i < legacyUnits->Count(); ++i)
      if (const auto* unit = dynamic_cast<const TVLO_Unit*>(legacyUnits->At(i)))
        target->AddUnit(unit->Faktor, unit->ProjectionUnitName);
  }
}

void TGraphicConversion::ConvertElements(const TGL_Coll& C) {
  TGClass_GraphicObjects& objects = *FGraphic.GraphicObjects();
  // The conversion replaces what the graphic held; it does not add to it.
  objects.FreeAll();
  for (std::int32_t i = 0; i < C.Count(); ++i)
    if (const TSObject* item = C.At(i)) ConvertWrapper(*item, objects);
  // Runs once after the loop, so it covers groups, frames and the members unpacked from simple
  // wrappers alike.
  objects.SetSortIDsByOrder();
}

void TGraphicConversion::ConvertWrapper(const TSObject& item, TGClass_GraphicObjects& objects) {
  // A top-level entry that is not a group wrapper is dropped, since the kind and the members are
  // read through TVLO_EGroup.
  const auto* wrapper = dynamic_cast<const TVLO_EGroup*>(&item);
  if (wrapper == nullptr) return;
  switch (wrapper->Ident) {
    case GLOT_GraphicGroup: {
      auto* group = AppendElement<TGClass_GraphicGroup>(objects);
      PlaceSized(*wrapper, *group);
      // Members go into the group's own collection, not into the one the group was added to.
      // SetExtention follows last so that it sees the filled group.
      ConvertMembers(*wrapper, *group->GroupObjects());
      group->GroupObjects()->SetSortIDsByOrder();
      group->SetExtention();
      return;
    }
    case GLOT_DrawRectangle:
    case GLOT_DrawEllipse:
    case GLOT_DrawCircle:
    case GLOT_DrawText:
    case GLOT_DrawLine:
    case GLOT_DrawPolyLine:
    case GLOT_DrawPicture:
    case GLOT_DrawSymbol:
      // The wrapper itself disappears: one around a single rectangle becomes just that rectangle
      // in the target collection. The wrapper's own position and size are not used, as the member
      // brings its GroupRect with it.
      ConvertMembers(*wrapper, objects);
      return;
    case GLOT_SObjectFrame: {
      // The cast comes before the append, so a kind that disagrees with its class leaves no empty
      // frame behind.
      const auto* profile = dynamic_cast<const TVLO_Profil*>(wrapper);
      if (profile == nullptr) return;
      auto* frame = AppendElement<TGClass_SObjectFrame>(objects);
      PlaceSized(*profile, *frame);
      ConvertFrameParams(*profile, *frame);
      ConvertMembers(*wrapper, *frame->GroupObjects());
      frame->GroupObjects()->SetSortIDsByOrder();
      frame->SetExtention();
      return;
    }
    default:
      // No current counterpart: dropped with its members.
      return;
  }
}

void TGraphicConversion::ConvertMembers(const TVLO_EGroup& wrapper, TGClass_GraphicObjects& objects) {
  // A group stored without a collection is treated like an empty one.
  if (!wrapper.TheObjects) return;
  // Wrappers among the members are not unpacked: their kinds are no member kinds.
  for (std::int32_t i = 0; i < wrapper.TheObjects->Count(); ++i)
    if (const auto* member = dynamic_cast<const TVLO_EBasis*>(wrapper.TheObjects->At(i))) ConvertMember(*member, objects);
}

void TGraphicConversion::ConvertMember(const TVLO_EBasis& member, TGClass_GraphicObjects& objects) {
  // Stays null unless a case has built something. The cases follow one pattern: the kind picks the
  // case, the cast confirms the class, then the element is appended, placed and filled. On a
  // mismatch nothing is appended.
  TGClass_GraphicElementar* element = nullptr;
  switch (member.Ident) {
    case GLOT_Varnik3DrawRectangle:
      if (const auto* legacy = MemberAs<TVLO_ERectangle>(member)) {
        auto* rectangle = AppendElement<TGClass_DrawRectangle>(objects);
        PlaceSized(*legacy, *rectangle);
        ConvertLegacyFillOutline(legacy->DrawParam, *rectangle->GetSignOutLine());
        element = rectangle;
      }
      break;
    case GLOT_Varnik3DrawEllipse:
      if (const auto* legacy = MemberAs<TVLO_EEllipse>(member)) {
        auto* ellipse = AppendElement<TGClass_DrawEllipse>(objects);
        PlaceSized(*legacy, *ellipse);
        ConvertLegacyFillOutline(legacy->DrawParam, *ellipse->GetSignOutLine());
        element = ellipse;
      }
      break;
    case GLOT_Varnik3DrawCircle:
      if (const auto* legacy = MemberAs<TVLO_ECircle>(member)) {
        auto* circle = AppendElement<TGClass_DrawCircle>(objects);
        PlaceBase(*legacy, *circle);
        // The radius itself goes into the width, not the diameter: a Radius of 50 gives an XWide
        // of 50. The height is not set.
        circle->GetBasic()->SetXWide(legacy->Radius);
        circle->GetBasic()->SetRXWide(legacy->RRadius);
        circle->GetBasic()->SetMinXWide(legacy->MinRadius);
        ConvertLegacyFillOutline(legacy->DrawParam, *circle->GetSignOutLine());
        element = circle;
      }
      break;
    case GLOT_Varnik3DrawText:
    case GLOT_DrawVarText:
      if (const auto* legacy = MemberAs<TVLO_EText>(member)) {
        // Both kinds are stored in the same legacy class, so Ident alone tells a variable text
        // from a plain one.
        TGClass_DrawText* text = member.Ident == GLOT_DrawVarText
                                     ? AppendElement<TGClass_DrawVarText>(objects)
                                     : AppendElement<TGClass_DrawText>(objects);
        PlaceSized(*legacy, *text);
        ConvertLegacyText(legacy->TextParam, *text->TextO());
        element = text;
      }
      break;
    case GLOT_Varnik3DrawLine:
      if (const auto* legacy = MemberAs<TVLO_ELine>(member)) {
        auto* line = AppendElement<TGClass_DrawLine>(objects);
        PlaceSized(*legacy, *line);
        // A line has no fill, so its line parameters go to the plain outline where the closed
        // shapes use GetSignOutLine.
        ConvertLegacyLine(legacy->DrawParam, *line->GetOutLine());
        ConvertAttributeValues(legacy->AttrDS.get(), *line);
        element = line;
      }
      break;
    case GLOT_Varnik3DrawPolyLine:
      if (const auto* legacy = MemberAs<TVLO_EPolyline>(member)) {
        auto* polyline = AppendElement<TGClass_DrawPolyLine>(objects);
        PlaceSized(*legacy, *polyline);
        // The vertices are copied as stored; the GroupRect offset is added to the polyline's own
        // position alone. They have to be in place before SetExtention runs at the end.
        for (const TVLO_EPolyPoint* point : LegacyItems<TVLO_EPolyPoint>(legacy->PP))
          polyline->PolyPoints()->AddPoint(point->X, point->Y, point->RX, point->RY, false);
        ConvertLegacyFillOutline(legacy->DrawParam, *polyline->GetSignOutLine());
        ConvertAttributeValues(legacy->AttrDS.get(), *polyline);
        element = polyline;
      }
      break;
    case GLOT_Varnik3DrawPicture:
      if (const auto* legacy = MemberAs<TVLO_EPicture>(member)) {
        auto* picture = AppendElement<TGClass_DrawPicture>(objects);
        PlaceSized(*legacy, *picture);
        // A picture can embed a graphic, whose conversion then runs inside this one and hands its
        // report count up to it.
        ConvertLegacyPicture(legacy->PictParam, *picture->Picture());
        element = picture;
      }
      break;
    case GLOT_DrawLog:
      if (const auto* legacy = MemberAs<TVLO_EDinCol>(member)) {
        auto* log = AppendElement<TGClass_DrawLog>(objects);
        // No vertical offset here: the log starts at the top of its inner rectangle, whatever
        // GOKBeg holds.
        PlaceColumn(*legacy, *log);
        ConvertLegacyLogParams(legacy->PGParams, *log->LogParams());
        element = log;
      }
      break;
    case GLOT_DrawWell:
      if (const auto* legacy = MemberAs<TVLO_EAusbau>(member)) {
        auto* well = AppendElement<TGClass_DrawWell>(objects);
        // The well starts at the ground surface.
        PlaceColumn(*legacy, *well, legacy->GOKBeg);
        ConvertLegacyWellParams(legacy->PGParams, *well->WellParams());
        element = well;
      }
      break;
    case GLOT_DrawDepthScale:
      if (const auto* legacy = MemberAs<TVLO_EMSkala>(member)) {
        auto* scale = AppendElement<TGClass_DrawDepthScale>(objects);
        // The legacy scale has an inner rectangle like the other columns, but no base point is set
        // from it. The same holds for groundwater, samples and symbol logs; log, well and data
        // sequence go through PlaceColumn.
        PlaceSized(*legacy, *scale);
        ConvertLegacyDepthScaleParams(legacy->PGParams, *scale->DrawParam());
        element = scale;
      }
      break;
    case GLOT_DrawGWater:
      if (const auto* legacy = MemberAs<TVLO_EGrundW>(member)) {
        auto* water = AppendElement<TGClass_DrawGWater>(objects);
        PlaceSized(*legacy, *water);
        ConvertLegacyGWaterParams(legacy->PGParams, *water->GWaterParams());
        element = water;
      }
      break;
    case GLOT_DrawSamples:
      if (const auto* legacy = MemberAs<TVLO_EProben>(member)) {
        auto* samples = AppendElement<TGClass_DrawSamples>(objects);
        PlaceSized(*legacy, *samples);
        ConvertLegacySamplesParams(legacy->PGParams, *samples->SampleParams());
        element = samples;
      }
      break;
    case GLOT_DrawDataSequence:
      if (const auto* legacy = MemberAs<TVLO_ESondi>(member)) {
        auto* sequence = AppendElement<TGClass_DrawDataSequence>(objects);
        PlaceColumn(*legacy, *sequence);
        ConvertLegacyDataSeqParams(legacy->PGParams, *sequence->SOParams());
        element = sequence;
      }
      break;
    case GLOT_Varnik3Symbol:
      if (const auto* legacy = MemberAs<TVLO_ESymbol>(member)) {
        auto* symbol = AppendElement<TGClass_DrawSymbol>(objects);
        PlaceSized(*legacy, *symbol);
        ConvertLegacySymbol(legacy->DrawParam, *symbol->GetSymbol());
        element = symbol;
      }
      break;
    case GLOT_DrawSymbolLog:
      if (const auto* legacy = MemberAs<TVLO_ESonder>(member)) {
        auto* symbolLog = AppendElement<TGClass_DrawSymbolLog>(objects);
        PlaceSized(*legacy, *symbolLog);
        ConvertLegacySymbolLogParams(legacy->PGParams, *symbolLog->SymbolLogParams());
        element = symbolLog;
      }
      break;
    case GLOT_DrawVarPicture:
      if (const auto* legacy = MemberAs<TVLO_EVarPict>(member)) {
        auto* picture = AppendElement<TGClass_DrawVarPicture>(objects);
        PlaceSized(*legacy, *picture);
        ConvertVarPicture(*legacy, *picture);
        element = picture;
      }
      break;
    case GLOT_DrawGDChart:
      if (const auto* legacy = MemberAs<TVLO_EGGL>(member)) {
        auto* chart = AppendElement<TGClass_DrawGDChart>(objects);
        PlaceSized(*legacy, *chart);
        // Gets the whole legacy element, where most other cases pass a single parameter record.
        ConvertLegacyChartElement(*legacy, *chart);
        element = chart;
      }
      break;
    case GLOT_DrawReport:
      // The report classes are not built yet: counted for the graphic's warning.
      ++FDroppedReports;
      // Nothing was appended, so element stays null and the count is the one trace the report
      // leaves.
      break;
    default:
      // Unknown kinds end here, as do wrappers nested among the members, without a warning.
      break;
  }
  // Done in one place after the switch, because it has to follow the placement and the contents
  // whichever case ran.
  if (element != nullptr) element->SetExtention();
}

void TGraphicConversion::ConvertFrameParams(const TVLO_Profil& F, TGClass_SObjectFrame& frame) {
  TGClass_SObjectFrameParams& params = *frame.FrameParams();
  const TGLPG_ProfilDP& legacy = F.PGParams;
  // Values other than 1 and 2 give an empty connection, an unknown one just like the stored 0.
  params.SetConnectionType(legacy.JoinTyp == 1 ? ZORCon_Data : legacy.JoinTyp == 2 ? ZORCon_Link : ZORCon_Empty);
  if (legacy.ThePrjID) AssignLegacyProjectParams(LegacyProjectEntry(*legacy.ThePrjID), *params.ProjectParams());
  params.SetLocationID(legacy.ActLocID);
  // Empty for graphics before minor 13, which do not store it.
  params.SetINVID(legacy.ActINVID);
  TGClass_ScaleParams& scale = *params.ScaleParams();
  // ScaleP and ExtScaleP are two legacy records that end in one current object; the three setters
  // below add the part from the second.
  ConvertLegacyScaleParams(legacy.ScaleP, scale);
  scale.SetScaleField(legacy.ExtScaleP.ScaleVon);
  scale.SetUserBreak(legacy.ExtScaleP.UserBreak);
  scale.SetUserBreakBy(legacy.ExtScaleP.UserBreakD);
  // An object stored with another connection type is ignored. The settings made above stay in
  // place on this and the following early return.
  if (legacy.JoinTyp != 1 || !F.TheSV) return;
  TGClass_VarnikObjectsCache* cache = frame.ObjectsCache();
  if (cache == nullptr) return;
  // Emptied first so that the embedded object does not join entries from before.
  cache->ClearCache();
  std::unique_ptr<TGClass_VarnikObject> object = TGClass_VarnikObject::Graphic_Create(&FGraphic);
  ConvertLegacyLocationObject(F.TheSV->LegacyLocationObject(), *object, true);
  // Ownership passes to the cache once the object is fully converted; object is null afterwards.
  cache->AddObjectFrameEmbeddedVarnikObject(std::move(object));
}

void TGraphicConversion::ConvertScenes(const TGL_Coll& C) {
  // Two conditions have to hold: the parameters were stored, and the graphic has a master of the
  // matching class. Otherwise the scene is passed over. Section and site plan are tested
  // independently.
  if (C.SchnittParams)
    if (auto* section = dynamic_cast<TGClass_Section*>(FGraphic.MasterCross())) ConvertLegacySection(*C.SchnittParams, *section);
  if (C.PlanParams)
    if (auto* plan = dynamic_cast<TGClass_SitePlan*>(FGraphic.MasterSitePlan())) ConvertLegacySitePlan(*C.PlanParams, *plan);
}

void TGraphicConversion::ConvertAttributes(const TGL_Coll& C) {
  // Without a definition, or with one that has no types, the graphic keeps the attributes it has.
  if (!C.AttributeDef || C.AttributeDef->LegacyObjectTypes().empty()) return;
  // A temporary set of definitions, used to run the general conversion and dropped on return. It
  // has to stay alive until SetFromObjectType below is done, since the type passed on comes out of
  // it.
  auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  definitions->ConvertLegacyObjectTypeDefinitions(*C.AttributeDef);
  const TGClass_ObjectTypes* types = definitions->GetObjectTypes();
  if (types == nullptr || types->Count() == 0) return;
  // A graphic takes one attribute type: with three converted types, the second and third are
  // passed over.
  if (const TGClass_ObjectType* first = types->ObjectType(0))
    FGraphic.GraphicAttributes()->SetFromObjectType(AttributeObjectTypeOf(*definitions, *first));
}

void TGraphicConversion::WarnDroppedReports() const {
  if (FDroppedReports == 0) return;
  // An inner conversion logs nothing and adds its count to the outer one. Two reports in a graphic
  // and three in a graphic embedded in it give one warning that says five. Deeper levels work the
  // same way, since the innermost reports first.
  if (FOuter != nullptr) {
    FOuter->FDroppedReports += FDroppedReports;
    return;
  }
  // The name is looked up here, when the header has long been converted, unless the caller
  // supplied one.
  LogWarning(GetResourceTextFmt(kMsgReportElementsNotConverted,
                                {FDroppedReports, FName.empty() ? GraphicLogName(FGraphic) : FName}));
}


}  // namespace

// Also fits a call made while another conversion runs on the same thread: the new one registers as
// its inner conversion and passes its report count up.
void ConvertLegacyGraphic(const TGL_Coll& source, TGClass_Graphic& target) {
  // Named once its description is converted, unless it came from a file.
  TGraphicConversion conversion(target, {});
  conversion.Convert(source);
}

void ConvertLegacyLayoutList(const TGL_LayoutList& source, TGClass_LayoutList& target) {
  // Empty when the list has no file; a layout's warning then falls back to the layout's own names.
  const std::string listName = target.GetClassFileName();
  TGClass_LayoutCollection& layouts = *target.GetLayouts();
  for (const TGL_Coll* legacy : LegacyItems<TGL_Coll>(source.LayoutList)) {
    auto* layout = layouts.InsertItem(TG_Varnik::CreateWithParent<TGClass_Graphic>(&layouts));
    // Each layout warns on its own, under the list's file when it has one.
    TGraphicConversion conversion(*layout, listName);
    // The conversion ends with the loop body, so consecutive layouts do not nest and their counts
    // stay apart.
    conversion.Convert(*legacy);
  }
  // The loop's conversions are over by now. Unless a caller has one running, reports in a graphic
  // embedded in a list picture are warned about separately.
  for (const TGL_LayoutImage* image : LegacyItems<TGL_LayoutImage>(source.LayoutImages))
    ConvertLegacyPicture(image->Image, *target.GetLayoutListPictures()->AddPicture(image->ImageName)->Picture());
  // Turns a stored id list into the 32-bit form that groups and reports take. Repeated ids are
  // kept, and ids are not checked against the layouts converted above. A negative value would
  // wrap, -1 becoming 4294967295.
  const auto layoutIDs = [](const std::unique_ptr<TColl>& ids) {
    std::vector<std::uint32_t> answer;
    for (const TInt16Obj* id : LegacyItems<TInt16Obj>(ids)) answer.push_back(static_cast<std::uint32_t>(id->Wert));
    return answer;
  };
  for (const TGL_LayoutGroup* group : LegacyItems<TGL_LayoutGroup>(source.LayoutGroups))
    target.GetLayoutGroups()->AddGroup(group->GroupName, layoutIDs(group->LayoutIDs));
  for (const TGL_LayoutReport* report : LegacyItems<TGL_LayoutReport>(source.LayoutReports))
    target.GetReports()->AddReport(report->ReportName, layoutIDs(report->LayoutIDs));
}

void TLegacyGraphicConverter::ConvertLegacyGraphic(TSObject& ALegacy, TGClass_Graphic& AGraphic) const {
  const auto* graphic = dynamic_cast<const TGL_Coll*>(&ALegacy);
  // Thrown before the target is touched, so an object of the wrong class leaves AGraphic as it
  // was.
  if (graphic == nullptr) throw EVarnikError::CreateRes(kMsgBadBlock);
  // The qualification is needed: inside this method the plain name finds the member, which hides
  // the free function.
  varnik::ConvertLegacyGraphic(*graphic, AGraphic);
}

void TGL_LayoutList::ConvertLegacyLayoutList(TGClass_LayoutList& AList) const {
  // Qualified for the same reason as above: the member of the same name hides the free function
  // that does the work.
  varnik::ConvertLegacyLayoutList(*this, AList);
}

}  // namespace varnik
