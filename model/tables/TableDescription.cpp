// The table description with its kinds, option bits and display names, its extension options,
// and the registration of this folder's description-level classes.
#include "model/tables/TableDescription.h"

#include <array>
#include <utility>

#include "core/app/LocalizeStrings.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassSearch.h"
#include "core/util/Messages.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/Variant.h"
#include "core/text/StringList.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "model/tables/DataChangeProtocol.h"
#include "model/tables/FieldDependencies.h"
#include "model/tables/Invid.h"
#include "model/tables/TableRelations.h"

namespace varnik {

namespace {

constexpr int kInvTypeLength = 3;

struct TTabTypeName {
  std::int32_t Kind;
  std::string_view Name;
};

// Kinds 17, 20, 21, 24, 35, 36 and above 37 have no name.
constexpr std::array<TTabTypeName, 31> kTabTypeNames{{
    {1, "Stammdatentabelle"},
    {2, "Schichtdatentabelle"},
    {3, "Ausbau Stammdaten"},
    {4, "Ausbau Bohrloch"},
    {5, "Ausbau Verfüllung"},
    {6, "Ausbau Rohre und Einbau"},
    {7, "Ausbau Sondereinbauten"},
    {8, "Ausbau Filterangaben"},
    {9, "Sedimentproben"},
    {10, "Sondierungsregistratur"},
    {11, "Sondierungsdaten"},
    {12, "Link von LOC"},
    {13, "Link von FIL"},
    {14, "Link von PRB"},
    {15, "Ausbau Spülung"},
    {16, "undifferenzierte Datentabelle 1:n zu Objekt"},
    {18, "Titeldaten versionierter Schichtdaten"},
    {19, "Schichtdaten versionierter Schichtdaten"},
    {22, "Datentabelle 1:n zu Objekt mit SUBID"},
    {23, "Datentabelle 1:n zu Objekt mit SUBID zu CLTO_HNMTab"},
    {25, "Grafikattribute (nur Objektarttyp Attribute)"},
    {26, "Ausbau Titeldaten Versionen (nur VUDERO)"},
    {27, "Ausbau Bohrloch Versionen (nur VUDERO)"},
    {28, "Ausbau Verfüllung Versionen (nur VUDERO)"},
    {29, "Ausbau Rohre und Einbau Versionen (nur VUDERO)"},
    {30, "Ausbau Sondereinbauten Versionen (nur VUDERO)"},
    {31, "Ausbau Filterangaben Versionen (nur VUDERO)"},
    {32, "Ausbau Spülung Versionen (nur VUDERO)"},
    // The two blanks before "Objektart" are part of the stored name.
    {33, "Dokumentbeschreibung Stammdaten -  Objektart (nur Objektarttyp Dokumente)"},
    {34, "EGIS-Geometrien"},
    {37, "Varnik-Klasse an Objektart"},
}};

void AddWordProperty(TPublishedProperties& properties, const char* name,
                     std::function<std::int64_t()> reader) {
  properties.Add(name, TPublishedType::Integer,
                 [reader = std::move(reader)] { return TVarValue(reader()); });
}

}  // namespace

// ---- TGClass_TableExtOption_Geometry ----

VARNIK_CLASS_DEFINE(TGClass_TableExtOption_Geometry, TG_Varnik, "TGClass_TableExtOption_Geometry")

void TGClass_TableExtOption_Geometry::InitProperties() {
  InitProperty<TG_PropertyByte>(SupportsPointIdent);
  InitProperty<TG_PropertyByte>(SupportsLineIdent);
  InitProperty<TG_PropertyByte>(SupportsMultiPointIdent);
  if (InitProperty<TG_PropertyByte>(SupportsPolygonIdent)) SetSupportsPolygon(true);
}

void TGClass_TableExtOption_Geometry::GetJSONExportPropertyNames(TStringList& list) const {
  list.Clear();
  list.Add("SupportsPoint");
  list.Add("SupportsLine");
  list.Add("SupportsMultiPoint");
  list.Add("SupportsPolygon");
}

void TGClass_TableExtOption_Geometry::GetPublishedProperties(
    TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  properties.Add("SupportsPoint", TPublishedType::Boolean,
                 [this] { return TVarValue(SupportsPoint()); });
  properties.Add("SupportsLine", TPublishedType::Boolean,
                 [this] { return TVarValue(SupportsLine()); });
  properties.Add("SupportsMultiPoint", TPublishedType::Boolean,
                 [this] { return TVarValue(SupportsMultiPoint()); });
  properties.Add("SupportsPolygon", TPublishedType::Boolean,
                 [this] { return TVarValue(SupportsPolygon()); });
}

// ---- TGClass_TableExtOption_MainTab ----

VARNIK_CLASS_DEFINE(TGClass_TableExtOption_MainTab, TG_Varnik, "TGClass_TableExtOption_MainTab")

void TGClass_TableExtOption_MainTab::InitProperties() {
  InitProperty<TG_PropertyByte>(ShowProjectsInUniqueLocationIDDatabasesIdent);
  InitProperty<TG_PropertyString>(ProjectNameFieldIdent);
}

std::string TGClass_TableExtOption_MainTab::GetUserClassName() const {
  return GetResourceText(kMsgProjectOptions);
}

// ---- TGClass_TableExtOptions ----

VARNIK_CLASS_DEFINE(TGClass_TableExtOptions, TG_Varnik, "TGClass_TableExtOptions")

void TGClass_TableExtOptions::InitProperties() {
  InitVarnikClass<TGClass_TableExtOption_Geometry>(TableExtOption_GeometryIdent);
  InitVarnikClass<TGClass_TableExtOption_MainTab>(TableExtOption_MainTabIdent);
}

void TGClass_TableExtOptions::GetJSONExportPropertyNames(TStringList& list) const {
  list.Clear();
  list.Add("TableExtOption_Geometry");
}

void TGClass_TableExtOptions::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  properties.AddObject("TableExtOption_Geometry", [this] { return TableExtOption_Geometry(); });
  properties.AddObject("TableExtOption_MainTab", [this] { return TableExtOption_MainTab(); });
}

TGClass_TableExtOption_Geometry* TGClass_TableExtOptions::TableExtOption_Geometry() const {
  return dynamic_cast<TGClass_TableExtOption_Geometry*>(GetObject(TableExtOption_GeometryIdent));
}

TGClass_TableExtOption_MainTab* TGClass_TableExtOptions::TableExtOption_MainTab() const {
  return dynamic_cast<TGClass_TableExtOption_MainTab*>(GetObject(TableExtOption_MainTabIdent));
}

TSupportedGeometries TGClass_TableExtOptions::GetSupportedGeometries() const {
  TSupportedGeometries result;
  const TGClass_TableExtOption_Geometry* geometry = TableExtOption_Geometry();
  if (geometry == nullptr) return result;
  if (geometry->SupportsPoint()) result.Include(gmPoint);
  if (geometry->SupportsMultiPoint()) result.Include(gmMultipoint);
  if (geometry->SupportsLine()) result.Include(gmLine);
  if (geometry->SupportsPolygon()) result.Include(gmPolygon);
  return result;
}

// ---- TGClass_TableDescription ----

VARNIK_CLASS_DEFINE(TGClass_TableDescription, TG_Varnik, "TGClass_TableDescription")

void TGClass_TableDescription::InitProperties() {
  InitProperty<TG_PropertyString>(Tab_DescIdent);
  InitProperty<TG_PropertyString>(Tab_NameIdent);
  InitProperty<TG_PropertyWord32>(Tab_OptIdent);
  InitProperty<TG_PropertyWord16>(Tab_TypeIdent);
  InitProperty<TG_PropertyWord16>(Tab_LanguageIdent);
  InitProperty<TG_PropertyString>(Tab_InvestigationTypeIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(DisplayName_LocalizeStringsIdent);
  InitVarnikClass<TGClass_TableExtOptions>(Tab_ExtOptionsIdent);
}

void TGClass_TableDescription::InitRuntime() { AllwaysShowContentDecimals = false; }

void TGClass_TableDescription::AfterInitProperties() {
  TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  if (names == nullptr || names->Count() > 0) return;
  const std::string legacyName = DisplayNameCLDefault();
  if (!legacyName.empty()) names->SetString(gstr_automatic, legacyName);
}

void TGClass_TableDescription::AssignRuntime(const TG_Varnik& source) {
  if (const auto* description = dynamic_cast<const TGClass_TableDescription*>(&source))
    AllwaysShowContentDecimals = description->AllwaysShowContentDecimals;
}

void TGClass_TableDescription::GetJSONExportPropertyNames(TStringList& list) const {
  list.Clear();
  for (const char* name : {"DisplayNameCLDefault", "Tab_Opt", "Tab_Type", "Tab_Language",
                           "Tab_InvestigationType", "DisplayName_LocalizeStrings",
                           "Tab_ExtOptions"})
    list.Add(name);
}

void TGClass_TableDescription::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  // In the order of the export names: the export form lists properties in published order.
  properties.Add("DisplayNameCLDefault", TPublishedType::Text,
                 [this] { return TVarValue(DisplayNameCLDefault()); });
  AddWordProperty(properties, "Tab_Opt", [this] { return std::int64_t{Tab_Opt()}; });
  AddWordProperty(properties, "Tab_Type", [this] { return std::int64_t{Tab_Type()}; });
  AddWordProperty(properties, "Tab_Language", [this] { return std::int64_t{Tab_Language()}; });
  properties.Add("Tab_InvestigationType", TPublishedType::Text,
                 [this] { return TVarValue(Tab_InvestigationType()); });
  properties.AddObject("DisplayName_LocalizeStrings",
                       [this] { return DisplayName_LocalizeStrings(); });
  properties.AddObject("Tab_ExtOptions", [this] { return Tab_ExtOptions(); });
  properties.Add("Tab_Desc", TPublishedType::Text, [this] { return TVarValue(Tab_Desc()); });
  properties.Add("Tab_Name", TPublishedType::Text, [this] { return TVarValue(Tab_Name()); });
  properties.Add("DisplayNameIPLocalized", TPublishedType::Text,
                 [this] { return TVarValue(DisplayNameIPLocalized()); });
}

TGClass_LocalizeStrings* TGClass_TableDescription::DisplayName_LocalizeStrings() const {
  return dynamic_cast<TGClass_LocalizeStrings*>(GetObject(DisplayName_LocalizeStringsIdent));
}

TGClass_TableExtOptions* TGClass_TableDescription::Tab_ExtOptions() const {
  return dynamic_cast<TGClass_TableExtOptions*>(GetObject(Tab_ExtOptionsIdent));
}

bool TGClass_TableDescription::CanHaveUnits() const {
  const std::uint16_t kind = Tab_Type();
  return (kind >= 1 && kind <= 9) || kind == 11 || kind == 15 || kind == 16 || kind == 19 ||
         kind == 22 || kind == 23 || (kind >= 26 && kind <= 33);
}

TMesPointRegType TGClass_TableDescription::GetInvTypeRegType() const {
  switch (Tab_Type()) {
    case 1:
      return mprt_LocReg;
    case 8:
      return mprt_FilReg;
    case 9:
      return mprt_PrbReg;
    default:
      return mprt_Unknown;
  }
}

std::string TGClass_TableDescription::GetInvTypeDesc() const {
  const std::string invType = Tab_InvestigationType();
  if (CharLength(invType) < kInvTypeLength) return "???";
  return CharSubstr(invType, 0, kInvTypeLength);
}

void TGClass_TableDescription::CorrectInvType() {
  std::string invType = Tab_InvestigationType();
  const int length = CharLength(invType);
  if (length >= kInvTypeLength) return;
  invType.append(static_cast<std::size_t>(kInvTypeLength - length), '?');
  SetTab_InvestigationType(invType);
}

std::string TGClass_TableDescription::DisplayNameCLDefault() const {
  const TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  if (names == nullptr || names->Count() == 0) return Tab_Name();
  return names->GetUIString(gstr_automatic);
}

std::string TGClass_TableDescription::DisplayNameIPLocalized() const {
  const TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  if (names == nullptr) return DisplayNameCLDefault();
  return names->BuildIPString(gstr_automatic, DisplayNameCLDefault());
}

std::string TGClass_TableDescription::DisplayNameDesc() const {
  return DisplayNameCLDefault() + " [" + Tab_Desc() + "]";
}

std::string TGClass_TableDescription::GetTabTypeAsString(std::int32_t tabType) {
  for (const TTabTypeName& entry : kTabTypeNames)
    if (entry.Kind == tabType) return std::string(entry.Name);
  return {};
}

bool TGClass_TableDescription::DescriptorDuplicate() const {
  IVarnikTableStructure* structure = nullptr;
  return ParentSupports(structure) && structure->DescriptorDuplicate();
}

// ---- Registration ----

namespace {

void RegisterTableDescriptionAttributes() {
  RegisterVarnikAttributes(TGClass_TableExtOption_Geometry::StaticVarnikClass(),
                           {{1, "SupportsPoint", "TG_PropertyBoolean"},
                            {2, "SupportsLine", "TG_PropertyBoolean"},
                            {3, "SupportsMultiPoint", "TG_PropertyBoolean"},
                            {4, "SupportsPolygon", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(TGClass_TableExtOption_MainTab::StaticVarnikClass(),
                           {{1, "ShowProjectsInUniqueLocationIDDatabases", "TG_PropertyBoolean"},
                            {2, "ProjectNameField", "TG_PropertyString"}});
  RegisterVarnikAttributes(
      TGClass_TableExtOptions::StaticVarnikClass(),
      {{1, "TableExtOption_Geometry", "TGClass_TableExtOption_Geometry"},
       {2, "TableExtOption_MainTab", "TGClass_TableExtOption_MainTab"}});
  RegisterVarnikAttributes(TGClass_TableDescription::StaticVarnikClass(),
                           {{1, "Tab_Desc", "TG_PropertyString"},
                            {2, "Tab_Name", "TG_PropertyString"},
                            {3, "Tab_Opt", "TG_PropertyWord32"},
                            {4, "Tab_Type", "TG_PropertyWord16"},
                            {5, "Tab_Language", "TG_PropertyWord16"},
                            {6, "Tab_InvestigationType", "TG_PropertyString"},
                            {7, "DisplayName_LocalizeStrings", "TGClass_LocalizeStrings"},
                            {8, "Tab_ExtOptions", "TGClass_TableExtOptions"}});

  RegisterVarnikAttributes(TGClass_FieldDependency::StaticVarnikClass(),
                           {{1, "FieldName", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_FieldDependencies::StaticVarnikClass(),
                           {{0, "FieldDependency", "TGClass_FieldDependency"}});
  RegisterVarnikAttributes(TGClass_FieldDependencyDef::StaticVarnikClass(),
                           {{1, "Name", "TG_PropertyString"},
                            {2, "FieldDependencies", "TGClass_FieldDependencies"}});
  RegisterVarnikAttributes(TGClass_FieldDependencyDefs::StaticVarnikClass(),
                           {{0, "FieldDependencyDef", "TGClass_FieldDependencyDef"}});

  RegisterVarnikAttributes(TGClass_TableRelation::StaticVarnikClass(),
                           {{1, "TableName", "TG_PropertyString"},
                            {2, "JoinLevel", "TG_PropertyByte"},
                            {3, "PK1", "TG_PropertyString"},
                            {4, "PK2", "TG_PropertyString"},
                            {5, "FK1", "TG_PropertyString"},
                            {6, "FK2", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_TableRelations::StaticVarnikClass(),
                           {{0, "TableRelation", "TGClass_TableRelation"}});

  RegisterVarnikAttributes(TGClass_Invid::StaticVarnikClass(),
                           {{1, "Invid", "TG_PropertyString"}});

  RegisterVarnikAttributes(TGClass_DataChangeProtocol::StaticVarnikClass(),
                           {{1, "ParameterAdd", "TG_PropertyString"},
                            {2, "ParameterAddCount", "TG_PropertyInt16"},
                            {3, "ParameterChange", "TG_PropertyString"},
                            {4, "ParameterChangeCount", "TG_PropertyInt16"},
                            {5, "ParameterIgnore", "TG_PropertyString"},
                            {6, "ParameterIgnoreCount", "TG_PropertyInt16"},
                            {7, "ParameterDelete", "TG_PropertyString"},
                            {8, "ParameterDeleteCount", "TG_PropertyInt16"},
                            {9, "ParameterError", "TG_PropertyString"},
                            {10, "ParameterErrorCount", "TG_PropertyInt16"}});
}

}  // namespace

void ProvideTableDescriptionClasses() {
  ProvideVarnikClass(kTableDescriptionClassID, TGClass_TableDescription::StaticVarnikClass());
  ProvideVarnikClass(kInvidClassID, TGClass_Invid::StaticVarnikClass());
  ProvideVarnikClass(kDataChangeProtocolClassID, TGClass_DataChangeProtocol::StaticVarnikClass());
  ProvideVarnikClass(kTableRelationClassID, TGClass_TableRelation::StaticVarnikClass());
  ProvideVarnikClass(kTableRelationsClassID, TGClass_TableRelations::StaticVarnikClass());
  ProvideVarnikClass(kFieldDependencyClassID, TGClass_FieldDependency::StaticVarnikClass(), {.ImageIndex = 110});
  ProvideVarnikClass(kFieldDependenciesClassID, TGClass_FieldDependencies::StaticVarnikClass(), {.ImageIndex = 132});
  ProvideVarnikClass(kFieldDependencyDefClassID, TGClass_FieldDependencyDef::StaticVarnikClass(), {.ImageIndex = 58});
  ProvideVarnikClass(kFieldDependencyDefsClassID, TGClass_FieldDependencyDefs::StaticVarnikClass(), {.ImageIndex = 58});
  ProvideVarnikClass(kTableExtOption_GeometryClassID, TGClass_TableExtOption_Geometry::StaticVarnikClass());
  ProvideVarnikClass(kTableExtOptionsClassID, TGClass_TableExtOptions::StaticVarnikClass());
  ProvideVarnikClass(kTableExtOption_MainTabClassID, TGClass_TableExtOption_MainTab::StaticVarnikClass(),
                     {.ImageIndex = 99});
  RegisterTableDescriptionAttributes();
}

}  // namespace varnik
