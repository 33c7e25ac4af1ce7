// The element's access to its frame's data: objects and identifiers, elevations, query results,
// the opening of databases and projects, the log data sources, and what it asks of the graphic
// (unit system, version names, file names, selectors, frames around it).
#include <algorithm>
#include <cmath>
#include <exception>

#include "core/model/ClassIds.h"
#include "core/model/ProjectDefinitions.h"
#include "core/model/TableInterfaces.h"
#include "core/text/StringList.h"
#include "core/ui/EditorControls.h"
#include "core/text/TextCase.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/document/DrawingExtensions.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicAttributes.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/elements/ElementDataServices.h"
#include "graphics/elements/FrameDataSource.h"
#include "graphics/elements/FrameDatabase.h"
#include "graphics/elements/GroupLegendItems.h"
#include "graphics/elements/GroupMeasurementData.h"
#include "graphics/elements/ObjectFrameData.h"

namespace varnik {

namespace {

// Answers an element's questions by passing them on: object data goes through the view of the
// frame's object, queries through the frame database, and document-wide facts through the
// graphic's interface. Where such a partner is absent, a fallback such as an empty string, zero or
// null is returned. The log source methods depend on an order: the combo box is filled first with
// entries that carry a name in square brackets, and GetLogDataTabName later searches those
// entries. Exceptions from frame queries and from opening a database or project end here and go to
// INFO_AddGraphicException.
constexpr std::string_view kSeparateLayerObjectType = "ABDBSEP3";
constexpr std::string_view kSeparateLayerDataSource = "SV_VERST";

// A NaN elevation would turn each later sum into NaN and fail each ordering test, so it counts as
// 0; infinities pass unchanged.
double NumberOrZero(double AValue) { return std::isnan(AValue) ? 0.0 : AValue; }

// Null both when no graphic lies above the element and when the parent found is of another type,
// so callers need a single test.
const TGClass_Graphic* OwningGraphic(const TG_Varnik& AElement) {
  return dynamic_cast<const TGClass_Graphic*>(AElement.GetParentClass(kGraphicClassID));
}

}  // namespace

// ---- Objects and identifiers ----

void TGClass_GraphicElementar::DATA_GetObjectIdentifier(std::int32_t ObjectIndex, TGQResultObjectType& ObjectType,
                                                        std::string& ObjectID) {
  // The full lookup fills a third value that callers of this form do not want; it is dropped here.
  std::string mesPointINVID;
  DATA_GetObjectIdentifiers(ObjectIndex, ObjectType, ObjectID, mesPointINVID);
}

std::string TGClass_GraphicElementar::DATA_GetMesPointINVID(std::int32_t ObjectIndex) {
  // Only a starting value for the lookup; type and ID are discarded afterwards.
  TGQResultObjectType objectType = tmofot_location;
  std::string objectID;
  std::string mesPointINVID;
  DATA_GetObjectIdentifiers(ObjectIndex, objectType, objectID, mesPointINVID);
  return mesPointINVID;
}

std::string TGClass_GraphicElementar::DATA_GetMesPointINVID() { return DATA_GetMesPointINVID(0); }

void TGClass_GraphicElementar::DATA_GetINVIDList(std::int32_t ObjectIndex, std::int32_t INVIDType,
                                                 TStringList& INVIDList, std::string_view INVArten,
                                                 std::string_view INVArtenField, bool INVArtenExcl) {
  // Cleared before the object is looked up, so without an object the caller gets an empty list and
  // not the entries of an earlier call.
  INVIDList.Clear();
  const std::unique_ptr<IFrameObjectView> object = DATA_GetObjectViewAt(ObjectIndex);
  if (object == nullptr) return;
  object->PrepareINVIDs(INVIDType, DATA_GetMesPointINVID(ObjectIndex), INVArten, INVArtenField, INVArtenExcl,
                        INVIDList);
}

void TGClass_GraphicElementar::DATA_GetINVIDList(std::int32_t ObjectIndex, std::int32_t INVIDType,
                                                 TStringList& INVIDList) {
  DATA_GetINVIDList(ObjectIndex, INVIDType, INVIDList, {}, {}, true);
}

// The object at the index wins; the database's object stands in only when that one is null.
TG_Varnik* TGClass_GraphicElementar::DATA_NeedObject(std::int32_t ObjectIndex) {
  if (TG_Varnik* object = DATA_GetObject(ObjectIndex)) return object;
  return DATA_GetDBVarnikObject();
}

TG_Varnik* TGClass_GraphicElementar::DATA_GetElementOrDBVarnikObject() { return DATA_NeedObject(0); }

std::string TGClass_GraphicElementar::DATA_GetFrameObjectNameHint(std::int32_t ObjectIndex) {
  return GetResourceTextCapitalizedWithColon(kMsgCurrent) + " " + DATA_GetObjectName(ObjectIndex);
}

TG_Varnik* TGClass_GraphicElementar::DATA_GetObjectTypeDefinitions() {
  // The object's own definitions come first; both a missing object and an object without
  // definitions fall through to the database. The view is freed on return, so the pointer it gives
  // must belong to something that outlives it.
  if (const std::unique_ptr<IFrameObjectView> object = DATA_GetObjectView()) {
    if (TG_Varnik* definitions = object->ObjectTypeDefinitions()) return definitions;
  }
  const IFrameDatabase* database = GetDATA_FrameDatabase();
  return database != nullptr ? database->ObjectTypeDefinitions() : nullptr;
}

TG_Varnik* TGClass_GraphicElementar::DATA_GetMeasurementDescription() {
  const IGroupMeasurementList* list = GetDATA_MeasurementList();
  return list != nullptr ? list->MeasurementDescription() : nullptr;
}

// ---- Elevations ----

double TGClass_GraphicElementar::DATA_GetElevation() {
  // A result of 0 has three meanings a caller cannot tell apart: no object, an elevation that is
  // not a number, or a real elevation of 0.
  const std::unique_ptr<IFrameObjectView> object = DATA_GetObjectView();
  return object != nullptr ? NumberOrZero(object->Elevation()) : 0.0;
}

// AMaxElevation is written on each path: 0 without a multi-object frame, else what the frame gave,
// with NaN turned into 0. The return value alone says whether it is to be used.
bool TGClass_GraphicElementar::DATA_MFrameUseElevation(double& AMaxElevation) {
  AMaxElevation = 0;
  IVarnikObjectFrame* frame = nullptr;
  // A single-object frame answers false: only a multi-object frame uses elevations.
  if (!GetObjectFrameInterface(frame)) return false;
  const bool useElevation = frame->DATA_GetMFrameElevation(AMaxElevation);
  AMaxElevation = NumberOrZero(AMaxElevation);
  return useElevation;
}

// If the frame uses elevations and reports 120.5, the result is 120.5 whatever the object's own
// elevation is; if it does not, an object at 98 gives 98. A frame that answers true with NaN gives
// 0, not the object's elevation.
double TGClass_GraphicElementar::DATA_GetOverAllElevation() {
  double maxElevation = 0;
  return DATA_MFrameUseElevation(maxElevation) ? maxElevation : DATA_GetElevation();
}

// ---- Queries, databases and measurement data ----

TLoadedSingleQueryResult* TGClass_GraphicElementar::DATA_FrameQueryResultNeeded(
    TG_Varnik& GQSingleQuery, TGQResultObjectType ActFrameObjectType, std::string_view ActFrameObjectID,
    const TStringList* AOptionalFieldList, bool UseDistinct) {
  const IFrameDatabase* database = GetDATA_FrameDatabase();
  IVarnikObjectFrame* frame = nullptr;
  // This local owns the queries view and must live through the call below, which takes it by
  // reference.
  const std::unique_ptr<IFrameQueries> queries =
      GetObjectFrameInterface(frame) ? frame->GetDATA_FrameQueriesView() : nullptr;
  // A null result stands for nothing to ask as well as for a failed query; only the failure is
  // also reported to the graphic.
  if (database == nullptr || queries == nullptr) return nullptr;
  try {
    return database->FrameQueryResult(*queries, GQSingleQuery, ActFrameObjectType, ActFrameObjectID,
                                      AOptionalFieldList, UseDistinct, INFO_UnitSystem());
  } catch (const std::exception& error) {
    INFO_AddGraphicException(error);
    return nullptr;
  }
}

// With a project ID the project is made available, without one just the database. Either way
// ProjectParams may come back with another database name, and the graphic is then marked as
// changed so that the new name can be saved.
void TGClass_GraphicElementar::DATA_TryOpenDataConnection(TGClass_ProjectParams& ProjectParams) {
  const IElementDataServices& services = FrameDataSource().ElementData();
  try {
    if (!ProjectParams.PrjID().empty()) {
      // Copied beforehand, since ProjectNeeded may overwrite the name in ProjectParams; the
      // comparison afterwards is the only sign of a replacement. "A" before and "B" after marks
      // the graphic, "A" and "A" does not.
      const std::string databaseName = ProjectParams.PrjDatabaseName();
      services.ProjectNeeded(ProjectParams);
      if (ProjectParams.PrjDatabaseName() != databaseName) SetGraphBad();
    } else {
      // The choice must come before DatabaseNeeded, which then gets the chosen name. The graphic
      // is marked in between, so the mark stays even if opening the database throws.
      if (services.CheckChooseDatabaseName(ProjectParams)) SetGraphBad();
      services.DatabaseNeeded(ProjectParams.PrjDatabaseName());
    }
  } catch (const std::exception& error) {
    INFO_AddGraphicException(error);
  }
}

void TGClass_GraphicElementar::DATA_LoadMessData(const TStringList& AInvidList, const TStringList& ADatTypList) {
  // Without a measurement list nothing is loaded and nothing is reported.
  if (IGroupMeasurementList* list = GetDATA_MeasurementList())
    list->Load(GetDATA_DatabaseName(), AInvidList, ADatTypList, INFO_UnitSystem());
}

void TGClass_GraphicElementar::DATA_LoadMessData(std::string_view AInvid, const TStringList& ADatTypList) {
  // Wraps the single identifier in a list of one, so both forms load by the same path.
  TStringList invids;
  invids.Add(std::string(AInvid));
  DATA_LoadMessData(invids, ADatTypList);
}

// Marks the graphic as changed; an element outside a graphic has nothing to mark.
void TGClass_GraphicElementar::SetGraphBad() {
  IVarnikGraphic* graphic = nullptr;
  if (GetGraphicInterface(graphic)) graphic->MarkChanged();
}

// ---- Log data sources ----

std::string TGClass_GraphicElementar::GetFinalLogDataSourceDesc(std::string_view DataSourceName) {
  // The first rule that applies decides: the graphic's borehole version, then the named source,
  // then the separate-layer source, then the object's automatic table.
  const std::unique_ptr<IFrameObjectView> object = DATA_GetObjectView();
  if (object == nullptr) return {};
  // A version set on the graphic overrides even an explicitly named source, so this test has to
  // stay ahead of the DataSourceName test.
  if (const std::string versionName = GetGraphCOMSVVersionName(); !versionName.empty())
    return object->LayerDescriptionTable(versionName);
  if (!DataSourceName.empty()) return object->DataTableOfDisplayDataSource(DataSourceName);
  // The object type alone is not enough: the object must also resolve SV_VERST to that same name.
  // With another answer, or an empty one, the automatic table is used.
  if (SameTextAscii(object->Descriptor(), kSeparateLayerObjectType) &&
      object->DataTableOfDisplayDataSource(kSeparateLayerDataSource) == kSeparateLayerDataSource)
    return std::string(kSeparateLayerDataSource);
  return object->AutomaticLayerTable();
}

namespace {

// The text inside the entry's last square brackets; empty without.
std::string_view BracketContent(std::string_view AEntry) {
  const std::size_t open = AEntry.rfind('[');
  if (open == std::string_view::npos) return {};
  // Searched from the opening bracket on, so an earlier closing one does not count: "a] b [c]"
  // gives "c", and "a [c" gives the empty text. The result points into AEntry and is valid only as
  // long as that text.
  const std::size_t close = AEntry.find(']', open);
  return close == std::string_view::npos ? std::string_view{} : AEntry.substr(open + 1, close - open - 1);
}

// Returns the first match, compared case-sensitively, or -1. An empty AName matches the first
// entry without brackets, as BracketContent gives the empty text for it.
std::int32_t EntryCarrying(const TVarnikComboBox& CB, std::string_view AName) {
  for (std::size_t i = 0; i < CB.Items.size(); ++i)
    if (BracketContent(CB.Items[i]) == AName) return static_cast<std::int32_t>(i);
  return -1;
}

// Entry 0 is always the automatic one, so the box is never empty and index 0 can be selected
// without a check. The names are sorted before they are appended, which keeps the automatic entry
// on top; the caller's list is left sorted.
void FillDropDown(TVarnikComboBox& CB, TStringList& ANames) {
  CB.Items.assign(1, "(" + GetResourceText(kMsgAutomatic) + ")");
  ANames.Sort();
  for (std::int32_t i = 0; i < ANames.Count(); ++i) CB.Items.push_back(ANames[i]);
}

// AIndex must be a valid position, so callers turn -1 into a real entry first. The text is set
// along with the index because GetLogDataTabName reads CB.Text.
void Select(TVarnikComboBox& CB, std::int32_t AIndex) {
  CB.ItemIndex = AIndex;
  CB.Text = CB.Items[static_cast<std::size_t>(AIndex)];
}

}  // namespace

void TGClass_GraphicElementar::SetLogDataTabName(TVarnikCBDropDown& CB, std::string_view DataSourceName,
                                                 bool AAddUGLDescriptionTypes, bool AAddGWaterCalculations) {
  TStringList names;
  if (const std::unique_ptr<IFrameObjectView> object = DATA_GetObjectView()) {
    // Layer tables are left out in one case only: groundwater calculations are wanted and the
    // object has an automatic one. The list then holds just the groundwater names.
    if (!AAddGWaterCalculations || !object->HasAutomaticGroundwaterCalculation())
      object->LayerTableNames(names, AAddUGLDescriptionTypes);
    if (AAddGWaterCalculations) object->GroundwaterTableNames(names);
  }
  FillDropDown(CB, names);
  // No source named means automatic. This has to return before the search, or an entry "[]" would
  // be added when no entry matches the empty name.
  if (DataSourceName.empty()) return Select(CB, 0);
  std::int32_t index = EntryCarrying(CB, DataSourceName);
  if (index < 0) {
    // A source the object does not offer is kept as an entry of its own, so opening the list does
    // not lose the setting. "X1" becomes "[X1]", which BracketContent reads back as "X1".
    CB.Items.push_back("[" + std::string(DataSourceName) + "]");
    index = static_cast<std::int32_t>(CB.Items.size()) - 1;
  }
  Select(CB, index);
}

void TGClass_GraphicElementar::SetWellDataTabName(TVarnikCBDropDown& CB, std::int32_t ADataSourceIntV) {
  TStringList names;
  if (const std::unique_ptr<IFrameObjectView> object = DATA_GetObjectView()) object->WellVersionNames(names);
  FillDropDown(CB, names);
  // An entry "Name [7]" is selected for the value 7. Without a match -1 is raised to 0, the
  // automatic entry; unlike the log sources, no entry is added for an unknown number.
  Select(CB, std::max(EntryCarrying(CB, std::to_string(ADataSourceIntV)), 0));
}

std::string TGClass_GraphicElementar::GetLogDataTabName(TVarnikCBDropDown& CB, std::string_view DataSourceName) {
  const std::unique_ptr<IFrameObjectView> object = DATA_GetObjectView();
  if (object == nullptr) return GetResourceText(kMsgNoLinkedObject);
  // For a named source the selected text is the answer, so SetLogDataTabName must have filled and
  // selected the box before.
  if (!DataSourceName.empty()) return CB.Text;
  // Works out which source the automatic choice stands for. The separate-layer type is answered
  // directly here, ahead of the graphic's version and without asking the object to resolve the
  // name.
  const std::string final = SameTextAscii(object->Descriptor(), kSeparateLayerObjectType)
                                ? std::string(kSeparateLayerDataSource)
                                : GetFinalLogDataSourceDesc({});
  // Only entries already in the box can be found; a source that is not listed gives an empty text.
  const std::int32_t index = EntryCarrying(CB, final);
  return index >= 0 ? CB.Items[static_cast<std::size_t>(index)] : std::string();
}

std::string TGClass_GraphicElementar::GetFinalLogDataTableDesc(std::string_view DataSourceName) {
  std::string descriptor = GetFinalLogDataSourceDesc(DataSourceName);
  // Cuts at the first colon, so "TAB:x:y" becomes "TAB"; a descriptor without a colon stays whole.
  if (const std::size_t colon = descriptor.find(':'); colon != std::string::npos) descriptor.resize(colon);
  return descriptor;
}

std::string TGClass_GraphicElementar::GetSignLevelFieldNames(std::string_view DataSource, std::uint8_t Level) {
  const std::unique_ptr<IFrameObjectView> object = DATA_GetObjectView();
  return object != nullptr ? object->SignLevelFieldNames(DataSource, Level) : std::string();
}

// Empty means no override to GetFinalLogDataSourceDesc, which covers an element without a graphic
// too.
std::string TGClass_GraphicElementar::GetGraphCOMSVVersionName() {
  IVarnikGraphic* graphic = nullptr;
  return GetGraphicInterface(graphic) ? graphic->BoreholeVersionName() : std::string();
}

std::string TGClass_GraphicElementar::GetGraphCOMASBVersionName() {
  IVarnikGraphic* graphic = nullptr;
  return GetGraphicInterface(graphic) ? graphic->WellVersionName() : std::string();
}

// ---- Quick views ----

std::string TGClass_GraphicElementar::QView_ParseQVSelectors(std::string_view TranslatedText, bool UseRTFText) {
  // Reset first, so that the early return without a graphic does not leave the flag of an earlier
  // text standing.
  HasSelectorContent = false;
  IVarnikGraphic* graphic = nullptr;
  if (!GetGraphicInterface(graphic)) return std::string(TranslatedText);
  bool found = false;
  std::string text = graphic->QView_ExpandSelectorContent(TranslatedText, UseRTFText, found);
  HasSelectorContent = found;
  return text;
}

TG_Varnik* TGClass_GraphicElementar::QView_FindSelectorInstance(std::string_view SelectorName) {
  IVarnikGraphic* graphic = nullptr;
  return GetGraphicInterface(graphic) ? graphic->QView_GetSelectorObject(SelectorName) : nullptr;
}

// ---- Information ----

bool TGClass_GraphicElementar::INFO_IsPartOfSFrame() const { return HasAsParent(kSObjectFrameClassID); }
bool TGClass_GraphicElementar::INFO_IsPartOfMFrame() const { return HasAsParent(kMObjectFrameClassID); }

// Outside a graphic the name is empty, and frame queries and measurement loads then receive that
// empty name.
std::string TGClass_GraphicElementar::INFO_UnitSystem() const {
  IVarnikGraphic* graphic = nullptr;
  return GetGraphicInterface(graphic) ? graphic->UnitSystemName() : std::string();
}

std::string TGClass_GraphicElementar::INFO_GetLTPDesc() {
  const std::unique_ptr<IFrameObjectView> object = DATA_GetObjectView();
  return object != nullptr ? object->Descriptor() : std::string();
}

std::string TGClass_GraphicElementar::GetLocationShortName() {
  const std::unique_ptr<IFrameObjectView> object = DATA_GetObjectView();
  // The marks show that no object is linked, as opposed to an object whose short name is empty.
  return object != nullptr ? object->ShortName() : std::string("???");
}

TG_Varnik* TGClass_GraphicElementar::INFO_GetPictureLayoutList() const {
  IVarnikGraphic* graphic = nullptr;
  return GetGraphicInterface(graphic) ? graphic->LayoutList() : nullptr;
}

TG_Varnik* TGClass_GraphicElementar::GetLayoutListPictureByName(std::string_view PictureName) {
  const TG_Varnik* layoutList = INFO_GetPictureLayoutList();
  const TG_Varnik* pictures = layoutList != nullptr ? layoutList->FindClass(kLayoutListPicturesClassID) : nullptr;
  // The null test in the loop condition covers a missing layout list as well as a list without
  // pictures.
  for (std::int32_t i = 0; pictures != nullptr && i < pictures->Count(); ++i) {
    const auto* item = dynamic_cast<const TG_Varnik*>(pictures->At(i));
    const TG_Property* name = item != nullptr ? item->FindProperty(1) : nullptr;
    // The kind is checked before the string is read, so an entry with another kind of first
    // property is skipped. The first exact match ends the search, even if it has no picture child
    // and null is returned.
    if (name != nullptr && name->Kind() == TPropertyKind::String && item->GetPVString(1) == PictureName)
      return item->FindChildClass(kPictureClassID);
  }
  return nullptr;
}

std::string TGClass_GraphicElementar::GetGraphFullFileName() const {
  const TGClass_Graphic* graphic = OwningGraphic(*this);
  return graphic != nullptr ? graphic->GetClassFileName() : std::string();
}

std::string TGClass_GraphicElementar::GetGraphSourceFileName() const {
  const TGClass_Graphic* graphic = OwningGraphic(*this);
  return graphic != nullptr ? graphic->GetGraphSourceFileName() : std::string();
}

std::string TGClass_GraphicElementar::GetGraphSourceFolder() const { return ExtractFilePath(GetGraphSourceFileName()); }

bool TGClass_GraphicElementar::AssignPropsFromPalette() { return false; }

// ---- Legends and attributes ----

void TGClass_GraphicElementar::LEGEND_CollectItems(const TLegendItemTypes& ItemTypes, TG_Varnik& DestinationItems) {
  // An element's own legend items take precedence and are copied by type, so the destination does
  // not share them; LEGEND_AddItems is asked only when there are none.
  if (const TG_Varnik* ownItems = LEGEND_GetItems())
    DrawingExtensions().GroupLegendItems().AddItemCopies(DestinationItems, *ownItems, ItemTypes);
  else
    LEGEND_AddItems(ItemTypes, DestinationItems);
}

void TGClass_GraphicElementar::ATTRIBUTES_Clear() {
  const TGClass_GraphicElementAttributes* attributes = GetAttributes();
  // The condition covers both an element without attributes and attributes without a value record;
  // in either case nothing happens.
  if (IVarnikRecord* values = attributes != nullptr ? attributes->AttributeValues() : nullptr) values->ClearRecord_Intf();
}

TGClass_GraphicAttributes* TGClass_GraphicElementar::ATTRIBUTES_GraphicAttributes() const {
  IVarnikGraphic* graphic = nullptr;
  return GetGraphicInterface(graphic) ? graphic->GraphicAttributes() : nullptr;
}

bool TGClass_GraphicElementar::ATTRIBUTES_Defined() const {
  const TGClass_GraphicAttributes* attributes = ATTRIBUTES_GraphicAttributes();
  return attributes != nullptr && attributes->Defined();
}

void TGClass_GraphicElementar::ATTRIBUTES_CheckType() {
  TGClass_GraphicElementAttributes* attributes = GetAttributes();
  const std::int32_t type = ATTRIBUTES_GetType();
  // An unchanged type must return here, or each check would wipe the values the user entered.
  if (attributes == nullptr || attributes->AttributeType == type) return;
  // Values of the old type must not show up under the new one, so a change from type 3 to 5
  // empties them, while the old type is still set, and then stores 5.
  ATTRIBUTES_Clear();
  attributes->AttributeType = type;
}

}  // namespace varnik
