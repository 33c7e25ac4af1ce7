// Boreholes of a ground description: configuration and standard by table descriptor, standard
// number or description type, depths through the object's core fields "DEPTHTO" and
// "SMPLENGTH", and one borehole per description type.
#include "objects/grounddesc/GroundDescBorehole.h"

#include <exception>

#include "core/app/TranslationTypes.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ClassSearch.h"
#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ValidInfo.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "model/definitions/GroundDescriptionConfigs.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Table.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableStructure.h"
#include "objects/grounddesc/GroundDescConfig.h"
#include "objects/grounddesc/GroundDescLayers.h"
#include "objects/grounddesc/GroundDescStyles.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// The depth and length fields are looked up by these names in the core structure through
// FindCoreFieldDef. A null result there switches the depth methods to plain, unconverted values.
constexpr std::string_view kDepthToField = "DEPTHTO";
constexpr std::string_view kSampleLengthField = "SMPLENGTH";
// Used when the core field is absent. A depth of 1.5 then reads "1.50" in DepthValueToXML.
constexpr std::int32_t kDefaultDepthDecimals = 2;
// The unit symbol a borehole shows without a core depth field, and the SI test's symbol.
constexpr std::string_view kMetreSymbol = "m";
// Image index of a sample-report source in the location object's lists.
constexpr std::string_view kSampleSourceImage = "98";

// Compares macros as the description types' uniqueness rule does.
bool SameMacro(std::string_view a, std::string_view b) { return SameTextAscii(a, b); }

// The loaded configuration of a layer table; null when the descriptor has none.
const TGClass_UGL_Conf* FindConfig(std::string_view descriptor) {
  // UGL_Config_Descriptor answers with an empty text when a borehole has neither its own
  // descriptor nor an enclosing table. That counts as having no configuration, and the catalogue
  // is not asked.
  if (descriptor.empty()) return nullptr;
  // The cast turns a null result and an object of another class into the same null, so callers
  // need one test only.
  return dynamic_cast<const TGClass_UGL_Conf*>(GroundDescriptionConfigs().FindUGL(descriptor));
}

// Linear search by SameMacro instead of the list's own IndexOf, so that the comparison follows the
// uniqueness rule of the macros: "ab" in the list counts as a hit for "AB".
bool ListHoldsMacro(const TStringList& AList, std::string_view macro) {
  for (const std::string& line : AList)
    if (SameMacro(line, macro)) return true;
  return false;
}

}  // namespace

// ---- TGClass_UGL_Borehole ----

VARNIK_CLASS_DEFINE(TGClass_UGL_Borehole, TG_Varnik, "TGClass_UGL_Borehole")

void TGClass_UGL_Borehole::InitProperties() {
  // The samples' class is fetched through its registered class ID, while the layer data is named
  // by its type. The idents are the keys under which the getters and TreeViewUI_CreateChildNodes
  // find these members again.
  InitProperty<TG_PropertyWord16>(StandardIDIdent);
  InitVarnikClass<TGClass_UGL_LayerData>(LayerDataIdent, 1);
  InitVarnikClass(RegisteredClassOf(kUGL_SampleDataClassID), SampleDataIdent, 2);
  InitProperty<TG_PropertyString>(DescriptionTypeMacroIdent);
}

void TGClass_UGL_Borehole::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo.ClipboardInfo = {};
}

void TGClass_UGL_Borehole::TreeViewUI_CreateChildNodes() {
  // Without a tree view connection there is nothing to attach nodes to.
  if (!TreeViewUI_HasConnection()) return;
  // The order of the list is the order of the nodes: layers first, then samples. A member that is
  // absent or is not a TG_Varnik gets no node.
  for (const std::int32_t ident : {LayerDataIdent, SampleDataIdent})
    if (TG_Object* child = GetObject(ident); child != nullptr && child->AsVarnik() != nullptr)
      TreeViewUI_AddChildClass(child->AsVarnik());
}

void TGClass_UGL_Borehole::InitRuntime() {
  SampleGD_Config_Descriptor.clear();
  // The namespace qualifier is required: inside the class the plain name means the string member,
  // which hides the function. The member starts as a copy of the application's unit system and may
  // differ from it later, which is why UIUnitSystemSI asks the application again.
  CurrentUnitSystem = varnik::CurrentUnitSystem();
  DuplicateDescriptionType.clear();
}

void TGClass_UGL_Borehole::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  // Runs after the base class has finished, since it reads and may write StandardID.
  TakeFirstStandard();
}

void TGClass_UGL_Borehole::TakeFirstStandard() {
  // Zero stands for "no standard set", so an ID that is already there is kept.
  if (StandardID() != 0) return;
  const TGClass_UGL_Conf* config = UGL_Config();
  // With description types the standard follows from the macro, see UGL_Config_Standard, so
  // StandardID stays 0. The count is tested because Standard(0) is dereferenced right after.
  if (config == nullptr || config->HasDescriptionTypes() || config->StandardCount() == 0) return;
  SetStandardID(config->Standard(0)->StandardID());
}

std::string TGClass_UGL_Borehole::UGL_Config_Descriptor() const {
  // The borehole's own descriptor wins over the table's. The result is worked out on each call, so
  // assigning SampleGD_Config_Descriptor redirects the configuration, the description type and the
  // standard from the next call on.
  if (!SampleGD_Config_Descriptor.empty()) return SampleGD_Config_Descriptor;
  const TGClass_Table* table = GetParentClass<TGClass_Table>();
  return table != nullptr ? table->GetTableDescriptor() : std::string();
}

// Looked up afresh on each call and not cached here. The result can be null, and callers have to
// test it.
const TGClass_UGL_Conf* TGClass_UGL_Borehole::UGL_Config() const { return FindConfig(UGL_Config_Descriptor()); }

const TGClass_UGL_Conf_DescriptionType* TGClass_UGL_Borehole::UGL_Config_DescriptionType() const {
  const TGClass_UGL_Conf* config = UGL_Config();
  return config != nullptr ? config->FindDescriptionType(DescriptionTypeMacro()) : nullptr;
}

// Resolves the standard that is in effect. ID 3 without a macro gives standard 3; ID 3 with a
// macro gives the standard of that macro's description type. A macro the configuration does not
// know gives null, with no fallback to the ID.
const TGClass_UGL_Conf_Standard* TGClass_UGL_Borehole::UGL_Config_Standard() const {
  const TGClass_UGL_Conf* config = UGL_Config();
  if (config == nullptr) return nullptr;
  if (StandardID() != 0 && DescriptionTypeMacro().empty())
    return config->UGL_Conf_Standards()->FindStandard(StandardID());
  const TGClass_UGL_Conf_DescriptionType* type = config->FindDescriptionType(DescriptionTypeMacro());
  // A description type lives below its standard in the configuration tree, so the standard is
  // found by walking up from the type.
  return type != nullptr ? type->GetParentClass<TGClass_UGL_Conf_Standard>() : nullptr;
}

// The ID of the standard in effect, which can differ from the stored StandardID(): a borehole with
// ID 0 and a known macro answers with the ID of the type's standard. 0 means that no standard was
// found.
std::uint16_t TGClass_UGL_Borehole::UGL_StandardID() const {
  const TGClass_UGL_Conf_Standard* standard = UGL_Config_Standard();
  return standard != nullptr ? standard->StandardID() : 0;
}

std::string TGClass_UGL_Borehole::GetUserClassName() const {
  // The stored ID alone picks the branch. If it is set but its standard cannot be found, the
  // general borehole text is returned and the description type is not tried.
  if (StandardID() != 0) {
    if (const TGClass_UGL_Conf* config = UGL_Config())
      if (const TGClass_UGL_Conf_Standard* standard = config->UGL_Conf_Standards()->FindStandard(StandardID()))
        return standard->Name();
  } else if (const TGClass_UGL_Conf_DescriptionType* type = UGL_Config_DescriptionType()) {
    return type->DescriptionTypeFullName();
  }
  return GetResourceText(kMsgBorehole);
}

bool TGClass_UGL_Borehole::CollectionCompareItemID(std::string& id) const {
  // A borehole that works by standard has an empty macro, so two of them produce the same empty
  // ID.
  id = DescriptionTypeMacro();
  return true;
}

void TGClass_UGL_Borehole::AfterAddCollectionItem() {
  TG_Varnik::AfterAddCollectionItem();
  const auto* boreholes = dynamic_cast<const TGClass_UGL_Boreholes*>(ParentVarnik);
  const TGClass_UGL_Conf* config = UGL_Config();
  // A new borehole gets the first macro that is still free. With types A, B and C configured and A
  // in use it becomes B; when all are taken the macro is set to the empty text. Without
  // description types the macro is left alone.
  if (boreholes != nullptr && config != nullptr && config->HasDescriptionTypes())
    SetDescriptionTypeMacro(boreholes->GetFirstAvailableDescriptionType(UGL_Config_Descriptor()));
  // The samples' preparation comes with the samples' class.
}

void TGClass_UGL_Borehole::AfterUserDuplicateCollectionItem(TG_Varnik* ASourceClass) {
  // The layers' new identities and texts come with the layers' class.
  if (const auto* source = dynamic_cast<const TGClass_UGL_Borehole*>(ASourceClass))
    SetDescriptionTypeMacro(source->DuplicateDescriptionType);
}

bool TGClass_UGL_Borehole::ClassIsValid(TG_Varnik* /*AClass*/, TTG_ValidInfo& ValidInfo) {
  // Validity rests on the standard alone, which also makes a missing configuration or an unknown
  // macro invalid. The message is filled in only on failure.
  if (UGL_Config_Standard() != nullptr) return true;
  ValidInfo.ErrorMessage = GetResourceText(kMsgNoValidInputStandard);
  return false;
}

// Climbs to the enclosing table and the location object, then searches the structure that the
// object's definitions keep under the table's descriptor. The field therefore comes from the
// definitions, not from the table itself. A gap at any step gives null, which the depth methods
// treat as "no unit known".
const TGClass_FieldDef* TGClass_UGL_Borehole::FindCoreFieldDef(std::string_view name) const {
  const TGClass_Table* table = GetParentClass<TGClass_Table>();
  const TGClass_VarnikObject* object = GetParentClass<TGClass_VarnikObject>();
  if (table == nullptr || object == nullptr) return nullptr;
  const TGClass_ObjectTypeDefinitions* definitions = object->VarnikObjectDefinitions();
  if (definitions == nullptr) return nullptr;
  const TGClass_TableStructure* structure = definitions->FindDefinitionsCoreStructure(table->GetTableDescriptor());
  return structure != nullptr ? structure->GetFieldDefs()->FindFieldDef(name) : nullptr;
}

// ---- Depth values ----

double TGClass_UGL_Borehole::DepthValueToView(double Value, bool IsSampleDescription) const {
  const TGClass_FieldDef* depth = FindCoreFieldDef(kDepthToField);
  // Without the depth field the stored unit is unknown, so the value passes through unchanged, for
  // samples as well.
  if (depth == nullptr) return Value;
  if (!IsSampleDescription)
    return depth->UnitConvertFromBasic(Value, TGClass_FieldDef::FieldUnitSystemUnit, CurrentUnitSystem);
  const TGClass_FieldDef* length = FindCoreFieldDef(kSampleLengthField);
  if (length == nullptr) return Value;
  // Sample depths are stored in the unit of the depth field but shown like sample lengths, hence
  // two steps. With "m" for depth and "cm" for length, 1.25 first becomes 125 and is then
  // converted from "cm" to the unit of CurrentUnitSystem.
  double inLengthUnit = Value;
  // If the units cannot be converted the original number is used, whatever the call may have left
  // in the output variable.
  if (!UnitCatalogue().Convert(depth->Field_Unit(), length->Field_Unit(), Value, inLengthUnit)) inLengthUnit = Value;
  return length->UnitConvertFromBasic(inLengthUnit, TGClass_FieldDef::FieldUnitSystemUnit, CurrentUnitSystem);
}

// The way back from DepthValueToView. Both methods must choose the same fields and the same unit
// system, or a depth would change by being shown and entered again.
double TGClass_UGL_Borehole::DepthValueFromView(double Value, bool IsSampleDescription) const {
  const TGClass_FieldDef* depth = FindCoreFieldDef(kDepthToField);
  if (depth == nullptr) return Value;
  if (!IsSampleDescription)
    return depth->UnitConvertToBasic(Value, TGClass_FieldDef::FieldUnitSystemUnit, CurrentUnitSystem);
  const TGClass_FieldDef* length = FindCoreFieldDef(kSampleLengthField);
  if (length == nullptr) return Value;
  // For samples the unit on display is that of the length field in CurrentUnitSystem. From there
  // one conversion leads straight to the stored depth unit: 125 in "cm" becomes 1.25 in "m".
  const std::string viewUnit = length->GetFieldUnitSymbol(TGClass_FieldDef::FieldUnitSystemUnit, CurrentUnitSystem,
                                                          BuildLocalizeUIString, gstr_automatic);
  double inDepthUnit = Value;
  if (!UnitCatalogue().Convert(viewUnit, depth->Field_Unit(), Value, inDepthUnit)) inDepthUnit = Value;
  return inDepthUnit;
}

std::int32_t TGClass_UGL_Borehole::DepthValueDisplayDecimals(bool IsSampleDescription) const {
  // The decimals come from the field that also sets the unit on display, so samples follow the
  // length field and layers the depth field.
  const TGClass_FieldDef* field = FindCoreFieldDef(IsSampleDescription ? kSampleLengthField : kDepthToField);
  if (field == nullptr) return kDefaultDepthDecimals;
  return field->GetNumericDisplayDecimals(TGClass_FieldDef::FieldUnitSystemUnit, CurrentUnitSystem);
}

std::string TGClass_UGL_Borehole::DepthValueToViewString(double Value, bool IsSampleDescription) const {
  return FloatToStrFixedLocal(DepthValueToView(Value, IsSampleDescription),
                              DepthValueDisplayDecimals(IsSampleDescription));
}

std::string TGClass_UGL_Borehole::DepthValueToXML(double Value, bool IsSampleDescription) const {
  // Value and decimals must be asked with the same flag. The text is rounded for display, so 1.256
  // with two decimals becomes "1.26"; it does not carry the full stored value.
  return FloatToStrFixedPoint(DepthValueToView(Value, IsSampleDescription),
                              DepthValueDisplayDecimals(IsSampleDescription));
}

std::string TGClass_UGL_Borehole::UnitSystemSymbol(bool IsSampleDescription, std::int32_t TranslateTRC) const {
  const TGClass_FieldDef* depth = FindCoreFieldDef(kDepthToField);
  if (depth == nullptr) return std::string(kMetreSymbol);
  TResourceLanguage language = gstr_automatic;
  // -1 means that no translation type is given. The language then stays automatic, as it does when
  // the translation types are not available.
  if (TranslateTRC != -1 && VarnikTranslationTypes() != nullptr)
    language = VarnikTranslationTypes()->GetTranslationTypeResourceLanguage(TranslateTRC);
  const TGClass_FieldDef* field = depth;
  // A sample shows the unit of the length field, or that of the depth field if there is no length
  // field.
  if (IsSampleDescription)
    if (const TGClass_FieldDef* length = FindCoreFieldDef(kSampleLengthField)) field = length;
  return field->GetFieldUnitSymbol(TGClass_FieldDef::FieldUnitSystemUnit, CurrentUnitSystem,
                                   BuildLocalizeLanguageString, language);
}

bool TGClass_UGL_Borehole::UIUnitSystemSI() const {
  const TGClass_FieldDef* depth = FindCoreFieldDef(kDepthToField);
  // Agrees with UnitSystemSymbol, which shows "m" in the same case.
  if (depth == nullptr) return true;
  // Asks for the application's unit system, not the borehole's CurrentUnitSystem. The language is
  // fixed so that the comparison with "m" does not depend on the language of the user interface.
  return depth->GetFieldUnitSymbol(TGClass_FieldDef::FieldUnitSystemUnit, varnik::CurrentUnitSystem(),
                                   BuildLocalizeLanguageString, gstr_german) == kMetreSymbol;
}

// ---- Configuration forwards ----

std::unique_ptr<TGClass_TableStructure> TGClass_UGL_Borehole::CreateLayerTableStructure() const {
  const TGClass_UGL_Conf* config = UGL_Config();
  if (config == nullptr) return nullptr;
  // The depth field may be null here, as when the borehole has no enclosing table or object; it is
  // handed on as it is.
  return config->CreateLayerTableStructure(false, FindCoreFieldDef(kDepthToField));
}

std::unique_ptr<TG_Varnik> TGClass_UGL_Borehole::GObjectClassData_CreateLayerTableStructure() const {
  return CreateLayerTableStructure();
}

void TGClass_UGL_Borehole::AddSpecialTranslationStyleFields(TGClass_FieldDefs& FieldDefs) const {
  if (const TGClass_UGL_Conf_Standard* standard = UGL_Config_Standard())
    standard->AddSpecialTranslationStyleFields(FieldDefs);
}

void TGClass_UGL_Borehole::GObjectClassData_AddSpecialTranslationStyleFields(TG_Varnik& AStructure) const {
  // The interface passes the general base class. An object that is not a table structure is left
  // untouched, without an error.
  if (auto* structure = dynamic_cast<TGClass_TableStructure*>(&AStructure))
    AddSpecialTranslationStyleFields(*structure->GetFieldDefs());
}

const TGClass_UGL_Conf_TransStyleSheets* TGClass_UGL_Borehole::FindSpecialTranslationStyle(
    std::string_view MacroName) const {
  const TGClass_UGL_Conf_Standard* standard = UGL_Config_Standard();
  return standard != nullptr ? standard->FindSpecialTranslationStyle(MacroName) : nullptr;
}

bool TGClass_UGL_Borehole::GObjectClassData_HasSpecialTranslationStyle(std::string_view AFieldName) const {
  // The field name serves as the macro name of the style pair; the same lookup later supplies the
  // style sheets for the text.
  return FindSpecialTranslationStyle(AFieldName) != nullptr;
}

std::string TGClass_UGL_Borehole::GObjectClassData_GenerateSpecialStyleDescription(std::string_view AFieldName,
                                                                                 std::int32_t ALayerIndex,
                                                                                 std::int32_t ASubLayerIndex) const {
  const TGClass_UGL_Conf_TransStyleSheets* pair = FindSpecialTranslationStyle(AFieldName);
  const TGClass_UGL_LayerData* layers = LayerData();
  TGClass_UGL_Layer* layer = layers != nullptr ? layers->Layer(ALayerIndex) : nullptr;
  if (pair == nullptr || layer == nullptr) return {};
  // A negative sub-layer index asks for the main layer. Indexes (2, -1) run the main style sheet
  // on the layer at index 2, while (2, 0) run the sub-layer style sheet on its first sub-layer. A
  // missing style pair, layer or sub-layer gives an empty text.
  if (ASubLayerIndex < 0) return XSLGenerateDescription(*layer, pair->MainLayerXSL(), pair->TranslateTRC());
  TGClass_UGL_SubLayer* subLayer =
      layer->UGL_SubLayers() != nullptr ? layer->UGL_SubLayers()->SubLayer(ASubLayerIndex) : nullptr;
  return subLayer != nullptr ? XSLGenerateDescription(*subLayer, pair->SubLayerXSL(), pair->TranslateTRC())
                             : std::string();
}

void TGClass_UGL_Borehole::RemoveExistingDescriptionTypesFromList(TStringList& AList) const {
  // Only a borehole inside a collection has siblings to compare with; otherwise the list stays as
  // it is. Passing this borehole along keeps its own type in the list, so that it can still be
  // chosen.
  if (const auto* boreholes = dynamic_cast<const TGClass_UGL_Boreholes*>(ParentVarnik))
    boreholes->RemoveExistingDescriptionTypesFromList(AList, this);
}

// ---- TGClass_UGL_Boreholes ----

VARNIK_CLASS_DEFINE(TGClass_UGL_Boreholes, TG_Varnik, "TGClass_UGL_Boreholes")

void TGClass_UGL_Boreholes::InitProperties() { LoadClassCollection(TGClass_UGL_Borehole::StaticVarnikClass()); }

std::string TGClass_UGL_Boreholes::GetUserClassName() const { return GetResourceText(kMsgLayerSampleDescriptions); }

void TGClass_UGL_Boreholes::GetClipboardInfo(const TVarnikClass& clipboardClass,
                                             TTG_ClipboardInfo& clipboardInfo) const {
  TG_Varnik::GetClipboardInfo(clipboardClass, clipboardInfo);
  // Replaces only the list of paste options; whatever else the base class filled in stays.
  clipboardInfo.ClipboardInfo = {tclpo_AddNewElement};
}

void TGClass_UGL_Boreholes::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(64);
  options.CollectionFrameButton = TCollectionFrameButtons::FromUInt(13);
  options.CollectionClass = &TGClass_UGL_Borehole::StaticVarnikClass();
  options.PropsMsg = 296;
  options.MinItemCount = 0;
  // The limit without description types, and also the one that stands if the table or its
  // configuration is not found.
  options.MaxItemCount = 1;
  const TGClass_Table* table = GetParentClass<TGClass_Table>();
  if (table == nullptr) return;
  const TGClass_UGL_Conf* config = FindConfig(table->GetTableDescriptor());
  // Each description type may have one borehole, so three configured types allow three. This
  // matches GetFirstAvailableDescriptionType, which has no macro left to give beyond that number.
  if (config != nullptr && config->HasDescriptionTypes())
    options.MaxItemCount = static_cast<std::uint16_t>(config->CountDescriptionTypes());
}

bool TGClass_UGL_Boreholes::BeforeUserDuplicateCollectionItem(TG_Varnik* /*Item*/) {
  // Duplicating asks the user for the new description type; the server's UI bridge has no
  // such handler, so the duplication is refused.
  return false;
}

TGClass_UGL_Borehole* TGClass_UGL_Boreholes::Borehole(std::int32_t index) const {
  // An index out of range gives null, as does an item of another class. The loops below therefore
  // test each result even though they stay within Count().
  if (index < 0 || index >= Count()) return nullptr;
  return dynamic_cast<TGClass_UGL_Borehole*>(At(index));
}

TGClass_UGL_Borehole* TGClass_UGL_Boreholes::FindByDescriptionTypeMacro(std::string_view DescriptionTypeMacro) const {
  // Searches by the stored macro and needs no configuration, so a borehole whose macro is no
  // longer configured can be found too.
  return dynamic_cast<TGClass_UGL_Borehole*>(CollectionClassItemByValue(
      TGClass_UGL_Borehole::DescriptionTypeMacroIdent, TVarValue(std::string(DescriptionTypeMacro))));
}

void TGClass_UGL_Boreholes::GetDescriptionTypesAsList(std::string_view Descriptor, TStringList& AList) const {
  // The descriptor is only written into the text and does not select boreholes. A type with the
  // full name "Clay" and the macro "A" under the descriptor "LAY" gives "Clay [LAY:A]".
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_UGL_Borehole* borehole = Borehole(i))
      if (const TGClass_UGL_Conf_DescriptionType* type = borehole->UGL_Config_DescriptionType())
        AList.Add(type->DescriptionTypeFullName() + " [" + std::string(Descriptor) + ":" +
                  type->DescriptionTypeDataSourceMacro() + "]");
}

void TGClass_UGL_Boreholes::GetDescriptionTypesAsListSamples(TStringList& AList, std::string_view AMesKennung) const {
  // For "S1" and a type "Clay" with the macro "A" the entry is "98", a tab and "S1 Clay
  // [->SMPREP:A]". Entries are appended to what the list already holds.
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_UGL_Borehole* borehole = Borehole(i))
      if (const TGClass_UGL_Conf_DescriptionType* type = borehole->UGL_Config_DescriptionType())
        AList.Add(std::string(kSampleSourceImage) + "\t" + std::string(AMesKennung) + " " +
                  type->DescriptionTypeFullName() + " [->SMPREP:" + type->DescriptionTypeDataSourceMacro() + "]");
}

void TGClass_UGL_Boreholes::RemoveExistingDescriptionTypesFromList(TStringList& AList,
                                                                   const TGClass_UGL_Borehole* AUGL_Borehole) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_UGL_Borehole* borehole = Borehole(i);
    // The borehole given by the caller is left out, so its own type stays on offer. With null no
    // borehole is left out.
    if (borehole == nullptr || borehole == AUGL_Borehole) continue;
    if (const TGClass_UGL_Conf_DescriptionType* type = borehole->UGL_Config_DescriptionType()) {
      // The match is by full name, so the list must hold full names and not macros. From "Soil",
      // "Rock", "Fill" and another borehole of type "Rock" the list "Soil", "Fill" remains.
      const std::int32_t index = AList.IndexOf(type->DescriptionTypeFullName());
      if (index >= 0) AList.Delete(index);
    }
  }
}

void TGClass_UGL_Boreholes::GetUsedDescriptionTypeMacros(TStringList& AList) const {
  // Collects the macros as stored, including those the configuration does not know. Boreholes
  // without a macro add nothing.
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_UGL_Borehole* borehole = Borehole(i))
      if (!borehole->DescriptionTypeMacro().empty()) AList.Add(borehole->DescriptionTypeMacro());
}

std::string TGClass_UGL_Boreholes::GetFirstAvailableDescriptionType(std::string_view Config_Descriptor) const {
  const TGClass_UGL_Conf* config = FindConfig(Config_Descriptor);
  // An empty answer stands for "no configuration", "no description types" and "all types in use"
  // alike.
  if (config == nullptr || !config->HasDescriptionTypes()) return {};
  TStringList macros, used;
  config->GetDescriptionTypeList(macros);
  GetUsedDescriptionTypeMacros(used);
  // The order of the configuration decides. With A, B and C configured and "a" and C in use, A is
  // skipped despite its different case and B is returned.
  for (const std::string& macro : macros)
    if (!ListHoldsMacro(used, macro)) return macro;
  return {};
}

bool TGClass_UGL_Boreholes::InvalidConfigFile() const {
  // One borehole without a standard is enough. A missing configuration counts as well, because
  // UGL_Config_Standard is null then.
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_UGL_Borehole* borehole = Borehole(i))
      if (borehole->UGL_Config_Standard() == nullptr) return true;
  return false;
}

// ---- TGClass_UGL_ObjectGroundDescription ----

VARNIK_CLASS_DEFINE(TGClass_UGL_ObjectGroundDescription, TG_Varnik, "TGClass_UGL_ObjectGroundDescription")

void TGClass_UGL_ObjectGroundDescription::GetClipboardInfo(const TVarnikClass& clipboardClass,
                                                           TTG_ClipboardInfo& clipboardInfo) const {
  // Pasting onto the ground description offers the same as pasting onto its boreholes, so the
  // answer is theirs.
  if (const TGClass_UGL_Boreholes* boreholes = UGL_Boreholes()) {
    boreholes->GetClipboardInfo(clipboardClass, clipboardInfo);
    return;
  }
  clipboardInfo.ClipboardInfo = {};
}

void TGClass_UGL_ObjectGroundDescription::InitProperties() {
  InitVarnikClass<TGClass_UGL_Boreholes>(UGL_BoreholesIdent);
}

TGClass_UGL_Boreholes* TGClass_UGL_ObjectGroundDescription::UGL_Boreholes() const {
  // Can be null, and the methods of this class test for it before use.
  return dynamic_cast<TGClass_UGL_Boreholes*>(GetObject(UGL_BoreholesIdent));
}

bool TGClass_UGL_ObjectGroundDescription::InvalidConfigFile() const {
  const TGClass_UGL_Boreholes* boreholes = UGL_Boreholes();
  // Having no boreholes object is not an invalid configuration.
  return boreholes != nullptr && boreholes->InvalidConfigFile();
}

void TGClass_UGL_ObjectGroundDescription::LoadFromClassXMLStream(TVarnikStream& S) {
  // Remembered because a failed first attempt may already have read part of the stream.
  const std::int64_t start = S.Position();
  try {
    // The current form with the whole tree is tried first; success ends the method here.
    TG_Varnik::LoadFromClassXMLStream(S);
    return;
  } catch (const std::exception&) {
    // The second attempt has to read the same text from its beginning. Only errors derived from
    // std::exception lead to it; others go straight to the caller.
    S.SetPosition(start);
  }
  // Older texts hold a single borehole; its read error, if any, goes to the caller.
  auto single = CreateRuntime<TGClass_UGL_Borehole>(this);
  // Outside the try block on purpose of control flow: an error here leaves the method before
  // anything is added to the collection.
  single->LoadFromClassXMLStream(S);
  if (TGClass_UGL_Boreholes* boreholes = UGL_Boreholes()) boreholes->AddClassCopyToCollection(single.get());
}

void TGClass_UGL_ObjectGroundDescription::GObjectClassData_AddDescriptionTypes(std::string_view ATableDescriptor,
                                                                              TStringList& AList) const {
  // Appends to the caller's list, which stays unchanged when there are no boreholes.
  if (const TGClass_UGL_Boreholes* boreholes = UGL_Boreholes())
    boreholes->GetDescriptionTypesAsList(ATableDescriptor, AList);
}

void TGClass_UGL_ObjectGroundDescription::GObjectClassData_AddSampleDescriptionTypes(
    TStringList& AList, std::string_view AMesKennung) const {
  if (const TGClass_UGL_Boreholes* boreholes = UGL_Boreholes())
    boreholes->GetDescriptionTypesAsListSamples(AList, AMesKennung);
}

void ProvideGroundDescBoreholeClasses() {
  // Ties each class ID to its class, so that code knowing only the ID can find the class, as
  // InitProperties above does for the samples. The third class is entered without an image index
  // of its own.
  ProvideVarnikClass(kUGL_BoreholeClassID, TGClass_UGL_Borehole::StaticVarnikClass(), {.ImageIndex = 23});
  ProvideVarnikClass(kUGL_BoreholesClassID, TGClass_UGL_Boreholes::StaticVarnikClass(), {.ImageIndex = 491});
  ProvideVarnikClass(kUGL_ObjectGroundDescriptionClassID, TGClass_UGL_ObjectGroundDescription::StaticVarnikClass());
}

}  // namespace varnik
