// The graphic's unit-system settings, the page's projection parameters and its projection
// units with their descending order.
#include "catalogues/units/GraphicUnitSettings.h"

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValueLists.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

namespace {

// Makes four settings classes known to the class table and gives them their stored properties,
// defaults and sort order. ProvideGraphicUnitClasses offers the classes by ID and then names their
// attributes; each object's InitProperties creates its properties or, for the unit collection,
// loads the members. The collection is sorted by factor after a load and after each AddUnit, so an
// index is a place in that order and not the order of adding.
constexpr double kDefaultProjectionScale = 0.01;

// Attribute numbers start afresh in each class. Those named TG_PropertyBoolean here are created as
// TG_PropertyByte in InitProperties, so a new flag needs both spellings.
void RegisterGraphicUnitAttributes() {
  RegisterVarnikAttributes(TGClass_GraphicUnitSystems::StaticVarnikClass(),
                           {{1, "UnitSystemFixed", "TG_PropertyBoolean"},
                            {2, "UnitSystemGUIDs", "TGClass_StringList"},
                            {3, "DefaultUnitSystem", "TG_PropertyString"},
                            {4, "AllowQuickConfig", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(TGClass_ProjectionParams::StaticVarnikClass(),
                           {{1, "PaperPosX", "TG_PropertyInt32"},
                            {2, "PaperPosY", "TG_PropertyInt32"},
                            {3, "WorldPosX", "TG_PropertyReal"},
                            {4, "WorldPosY", "TG_PropertyReal"},
                            {5, "ScaleX", "TG_PropertyReal"},
                            {6, "ScaleY", "TG_PropertyReal"},
                            {7, "XDirectionRight", "TG_PropertyBoolean"},
                            {8, "YDirectionDown", "TG_PropertyBoolean"},
                            {9, "UseProjection", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(TGClass_ProjectionUnit::StaticVarnikClass(),
                           {{1, "ProjectionUnitFactor", "TG_PropertyReal"},
                            {2, "ProjectionUnitName", "TG_PropertyString"}});
  // Entry 0 names the class of the members; the collection has no properties of its own.
  RegisterVarnikAttributes(TGClass_ProjectionUnits::StaticVarnikClass(),
                           {{0, "ProjectionUnit", "TGClass_ProjectionUnit"}});
}

}  // namespace

void ProvideGraphicUnitClasses() {
  ProvideVarnikClass(kProjectionParamsClassID, TGClass_ProjectionParams::StaticVarnikClass());
  ProvideVarnikClass(kProjectionUnitClassID, TGClass_ProjectionUnit::StaticVarnikClass());
  ProvideVarnikClass(kProjectionUnitsClassID, TGClass_ProjectionUnits::StaticVarnikClass());
  ProvideVarnikClass(kGraphicUnitSystemsClassID, TGClass_GraphicUnitSystems::StaticVarnikClass(),
                     {.ImageIndex = 509, .HelpClassID = 11025});
  RegisterGraphicUnitAttributes();
}

// ---- Graphic unit systems ----

VARNIK_CLASS_DEFINE(TGClass_GraphicUnitSystems, TG_Varnik, "TGClass_GraphicUnitSystems")

void TGClass_GraphicUnitSystems::InitProperties() {
  InitProperty<TG_PropertyByte>(UnitSystemFixedIdent);
  // The GUID list is an object of its own, not a plain property, so its accessor fetches it with
  // GetObject and a cast.
  InitVarnikClass<TGClass_StringList>(UnitSystemGUIDsIdent);
  InitProperty<TG_PropertyString>(DefaultUnitSystemIdent);
  InitProperty<TG_PropertyByte>(AllowQuickConfigIdent);
}

// Runs after creation and after a load: a loaded graphic starts unchanged.
void TGClass_GraphicUnitSystems::AfterInitProperties() { QVCDefaultUnitSystemChanged = false; }

std::string TGClass_GraphicUnitSystems::GetUserClassName() const { return GetResourceText(kMsgUnitSystems); }

// Null when the object is absent or is not a string list, so check before use.
TGClass_StringList* TGClass_GraphicUnitSystems::UnitSystemGUIDs() const {
  return dynamic_cast<TGClass_StringList*>(GetObject(UnitSystemGUIDsIdent));
}

// ---- Projection parameters ----

VARNIK_CLASS_DEFINE(TGClass_ProjectionParams, TG_Varnik, "TGClass_ProjectionParams")

void TGClass_ProjectionParams::InitProperties() {
  InitProperty<TG_PropertyInt32>(PaperPosXIdent);
  InitProperty<TG_PropertyInt32>(PaperPosYIdent);
  InitProperty<TG_PropertyReal>(WorldPosXIdent);
  InitProperty<TG_PropertyReal>(WorldPosYIdent);
  // The default is set only when InitProperty returns true; without that condition every run would
  // put 0.01 over a scale the object already holds. The same goes for the other scale and the two
  // direction flags below, while the positions and UseProjection get no default here.
  if (InitProperty<TG_PropertyReal>(ScaleXIdent)) SetScaleX(kDefaultProjectionScale);
  if (InitProperty<TG_PropertyReal>(ScaleYIdent)) SetScaleY(kDefaultProjectionScale);
  if (InitProperty<TG_PropertyByte>(XDirectionRightIdent)) SetXDirectionRight(true);
  if (InitProperty<TG_PropertyByte>(YDirectionDownIdent)) SetYDirectionDown(true);
  InitProperty<TG_PropertyByte>(UseProjectionIdent);
}

// ---- Projection units ----

VARNIK_CLASS_DEFINE(TGClass_ProjectionUnit, TG_Varnik, "TGClass_ProjectionUnit")

void TGClass_ProjectionUnit::InitProperties() {
  InitProperty<TG_PropertyReal>(ProjectionUnitFactorIdent);
  InitProperty<TG_PropertyString>(ProjectionUnitNameIdent);
}

// The factor alone is the sort value; the name plays no part, so units with equal factors are
// ordered by SortID.
TVarValue TGClass_ProjectionUnit::GetSortValue() const { return TVarValue(ProjectionUnitFactor()); }

VARNIK_CLASS_DEFINE(TGClass_ProjectionUnits, TG_Varnik, "TGClass_ProjectionUnits")

TGClass_ProjectionUnit* TGClass_ProjectionUnits::Unit(std::int32_t index) const {
  // Take the index afresh after AddUnit, since sorting may have moved the units.
  return dynamic_cast<TGClass_ProjectionUnit*>(CollectionItemClass(index));
}

TGClass_ProjectionUnit* TGClass_ProjectionUnits::AddUnit(double AUnitFactor, std::string_view AUnitName) {
  auto* unit = static_cast<TGClass_ProjectionUnit*>(AddClassToCollection(TGClass_ProjectionUnit::StaticVarnikClass()));
  unit->SetProjectionUnitFactor(AUnitFactor);
  unit->SetProjectionUnitName(AUnitName);
  // Sorting has to wait until the factor is set, because the factor is the sort value. With
  // factors 100 and 1 present, a new 10 lands at index 1, so callers should keep the returned
  // pointer and not assume the last index.
  SortDown(false);
  return unit;
}

void TGClass_ProjectionUnits::InitProperties() { LoadClassCollection(TGClass_ProjectionUnit::StaticVarnikClass()); }

// Members load numbered in stored order, and the sort puts equal factors in falling order of
// that number: numbered downwards first, equal factors keep their stored order instead of
// turning round on every load.
void TGClass_ProjectionUnits::AfterInitProperties() {
  for (std::int32_t i = 0; i < Count(); ++i) {
    // Three members get 3, 2 and 1: the first stored has the highest number and so comes first
    // among equal factors.
    if (TG_Varnik* member = At(i)->AsVarnik()) member->SortID = Count() - i;
  }
  // Must follow the numbering, as the sort reads SortID for equal factors.
  SortDown(false);
}

void TGClass_ProjectionUnits::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The inherited options are filled in first, so that the member class set next is what remains.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_ProjectionUnit::StaticVarnikClass();
}

}  // namespace varnik
