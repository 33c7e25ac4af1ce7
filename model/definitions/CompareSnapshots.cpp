// The object-type comparison snapshots. Children of catalogue classes are declared through
// the class registry, so the definitions need not know them.
#include "model/definitions/CompareSnapshots.h"

#include <array>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/CollectionOptions.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"

namespace varnik {

namespace {

// Builds the tree that a comparison of object types walks: an object type holds a collection of
// table structures, and each of these holds a table description, its field definitions and its
// rule sets. InitProperties creates the children, some from classes named directly and others
// looked up by class ID in the registry. CollectionCompareItemID gives each entry the text by
// which it finds its partner in the other collection. ProvideCompareSnapshotClasses announces the
// three classes and the names of their items, whose numbers have to agree with the Ident
// enumerations. The image tables serve only the display.
struct TKindImage {
  std::uint16_t Kind;
  std::int32_t Image;
};
// Each kind occurs once, so the order of the entries does not matter. The size is written out:
// with fewer entries than 30 the rest would be zero-filled, and kind 0 would then find image 0
// instead of going on to the descriptors.
constexpr std::array<TKindImage, 30> kKindImages{{
    {1, 34},   {16, 34},  {18, 34},  {2, 23},   {19, 23},  {3, 83},   {4, 83},   {5, 83},   {6, 83},   {7, 83},
    {15, 83},  {26, 83},  {27, 83},  {28, 83},  {29, 83},  {30, 83},  {32, 83},  {8, 41},   {31, 41},  {9, 77},
    {10, 8},   {11, 9},   {12, 112}, {13, 112}, {14, 112}, {22, 43},  {23, 44},  {33, 157}, {34, 150},
    {36, 111},
}};

struct TDescriptorImage {
  std::string_view Descriptor;
  std::int32_t Image;
};
// Reached only by tables whose kind is not in kKindImages.
constexpr std::array<TDescriptorImage, 11> kDescriptorImages{{
    {"LOCREG", 34}, {"FILREG", 34}, {"PRBREG", 34}, {"VLQLAYER", 23}, {"VLQEXEC", 23}, {"VLQDESC", 23},
    {"ADCALIAS", 157}, {"ADCDATA", 157}, {"ADCDESC", 157}, {"ADCLINK", 157}, {"ADCSTRUC", 157},
}};

constexpr std::int32_t kOtherTableImage = 132;

}  // namespace

// ---- TGClass_Compare_TableStructure ----

VARNIK_CLASS_DEFINE(TGClass_Compare_TableStructure, TG_Varnik, "TGClass_Compare_TableStructure")

void TGClass_Compare_TableStructure::InitProperties() {
  // The sort ID is one below the ident: FieldDefsIdent is 2 and gets 1,
  // InputMaskRegistrationItemsIdent is 7 and gets 6. The description is made without one.
  InitVarnikClass<TGClass_TableDescription>(TableDescriptionIdent);
  InitVarnikClass<TGClass_FieldDefs>(FieldDefsIdent, 1);
  // From here on the classes come from the registry by ID, which spares this code their headers;
  // there is accordingly no typed accessor for these children.
  InitVarnikClass(RegisteredClassOf(kPlausibilitiesClassID), PlausibilitiesIdent, 2);
  InitVarnikClass(RegisteredClassOf(kCalcFormulasClassID), CalcFormulasIdent, 3);
  InitVarnikClass(RegisteredClassOf(kFieldDependencyDefsClassID), FieldDependencyDefsIdent, 4);
  InitVarnikClass(RegisteredClassOf(kCodeScanConfigClassID), CodeScanConfigIdent, 5);
  InitVarnikClass(RegisteredClassOf(kInputMaskRegistrationItemsClassID), InputMaskRegistrationItemsIdent, 6);
}

TGClass_TableDescription* TGClass_Compare_TableStructure::TableDescription() const {
  return ChildAs<TGClass_TableDescription>(*this, TableDescriptionIdent);
}

TGClass_FieldDefs* TGClass_Compare_TableStructure::FieldDefs() const {
  return ChildAs<TGClass_FieldDefs>(*this, FieldDefsIdent);
}

// Without a description the name is empty rather than an error.
std::string TGClass_Compare_TableStructure::GetUserClassName() const {
  const TGClass_TableDescription* description = TableDescription();
  return description != nullptr ? description->DisplayNameCLDefault() : std::string();
}

// The kind wins over the descriptor: a table of kind 2 gets 23 even if its descriptor is LOCREG,
// which alone would give 34. Kind 17 is not listed, so there the descriptor decides: "vlqexec"
// gives 23, and one found in neither table gives 132.
std::int32_t TGClass_Compare_TableStructure::GetImageIndex() const {
  const TGClass_TableDescription* description = TableDescription();
  if (description == nullptr) return kOtherTableImage;
  const std::uint16_t kind = description->Tab_Type();
  for (const TKindImage& entry : kKindImages)
    if (entry.Kind == kind) return entry.Image;
  const std::string descriptor = description->Tab_Desc();
  for (const TDescriptorImage& entry : kDescriptorImages)
    if (SameTextAscii(descriptor, entry.Descriptor)) return entry.Image;
  return kOtherTableImage;
}

// True even without a description; the id is then empty, and several such entries cannot be told
// apart by it.
bool TGClass_Compare_TableStructure::CollectionCompareItemID(std::string& id) const {
  const TGClass_TableDescription* description = TableDescription();
  id = description != nullptr ? description->Tab_Desc() : std::string();
  return true;
}

// ---- TGClass_Compare_TableStructures ----

VARNIK_CLASS_DEFINE(TGClass_Compare_TableStructures, TG_Varnik, "TGClass_Compare_TableStructures")

void TGClass_Compare_TableStructures::InitProperties() {
  LoadClassCollection(TGClass_Compare_TableStructure::StaticVarnikClass());
}

void TGClass_Compare_TableStructures::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base fills the options first; called later, it could overwrite the values set below.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_Compare_TableStructure::StaticVarnikClass();
  options.CollectionFrameOption = TCollectionFrameOptions{tcfb_allbuttons};
  options.MinItemCount = 0;
  // Two snapshots that list the same tables in a different order are not different for that
  // reason; entries are matched by their id, not their position.
  options.OrderImportant = false;
}

std::string TGClass_Compare_TableStructures::GetUserClassName() const { return GetResourceText(kMsgTables); }

// The cast holds because the member is made from the very class named in the call. The collection
// owns the entry, so the reference is good only while the entry stays in it.
TGClass_Compare_TableStructure& TGClass_Compare_TableStructures::AddTableStructure() {
  return static_cast<TGClass_Compare_TableStructure&>(
      *AddClassToCollection(TGClass_Compare_TableStructure::StaticVarnikClass()));
}

// ---- TGClass_Compare_ObjectType ----

VARNIK_CLASS_DEFINE(TGClass_Compare_ObjectType, TG_Varnik, "TGClass_Compare_ObjectType")

void TGClass_Compare_ObjectType::InitProperties() {
  // Descriptor and LinkInfo are plain string properties without a sort ID. The children between
  // them follow the same rule as in the table structure: DisplayNameIdent is 2 and gets 1,
  // InputMaskRegistrationItemsIdent is 8 and gets 7.
  InitProperty<TG_PropertyString>(DescriptorIdent);
  InitVarnikClass(RegisteredClassOf(kLocalizeStringsClassID), DisplayNameIdent, 1);
  InitVarnikClass<TGClass_Compare_TableStructures>(Compare_TableStructuresIdent, 2);
  InitVarnikClass(RegisteredClassOf(kObjectTypeVarsClassID), ObjectTypeVarsIdent, 3);
  InitVarnikClass(RegisteredClassOf(kObjectTypeInputCategoriesClassID), ObjectTypeInputCategoriesIdent, 4);
  InitVarnikClass(RegisteredClassOf(kObjectTypeVersionOptionSetsClassID), ObjectTypeVersionOptionSetsIdent, 5);
  InitVarnikClass(RegisteredClassOf(kStringsClassID), LinkedObjectTypesIdent, 6);
  InitVarnikClass(RegisteredClassOf(kInputMaskRegistrationItemsClassID), InputMaskRegistrationItemsIdent, 7);
  InitProperty<TG_PropertyString>(LinkInfoIdent);
}

// The same text serves as the display name, so renaming the descriptor changes both the label and
// the pairing.
bool TGClass_Compare_ObjectType::CollectionCompareItemID(std::string& id) const {
  id = Descriptor();
  return true;
}

TGClass_Compare_TableStructures* TGClass_Compare_ObjectType::Compare_TableStructures() const {
  return ChildAs<TGClass_Compare_TableStructures>(*this, Compare_TableStructuresIdent);
}

void ProvideCompareSnapshotClasses() {
  ProvideVarnikClass(kCompare_ObjectTypeClassID, TGClass_Compare_ObjectType::StaticVarnikClass());
  ProvideVarnikClass(kCompare_TableStructureClassID, TGClass_Compare_TableStructure::StaticVarnikClass());
  ProvideVarnikClass(kCompare_TableStructuresClassID, TGClass_Compare_TableStructures::StaticVarnikClass());
  // The numbers repeat the Ident values by hand: 4 is CalcFormulasIdent, for example. An item
  // added to the enumeration and to InitProperties needs its line here too, with the same number.
  RegisterVarnikAttributes(TGClass_Compare_TableStructure::StaticVarnikClass(),
                           {{1, "TableDescription", "TGClass_TableDescription"},
                            {2, "FieldDefs", "TGClass_FieldDefs"},
                            {3, "Plausibilities", "TGClass_Plausibilities"},
                            {4, "CalcFormulas", "TGClass_CalcFormulas"},
                            {5, "FieldDependencyDefs", "TGClass_FieldDependencyDefs"},
                            {6, "CodeScanConfig", "TGClass_CodeScanConfig"},
                            {7, "InputMaskRegistrationItems", "TGClass_InputMaskRegistrationItems"}});
  // Number 0 stands for the collection's members, which have no ident of their own.
  RegisterVarnikAttributes(TGClass_Compare_TableStructures::StaticVarnikClass(),
                           {{0, "Compare_TableStructure", "TGClass_Compare_TableStructure"}});
  RegisterVarnikAttributes(TGClass_Compare_ObjectType::StaticVarnikClass(),
                           {{1, "Descriptor", "TG_PropertyString"},
                            {2, "DisplayName", "TGClass_LocalizeStrings"},
                            {3, "Compare_TableStructures", "TGClass_Compare_TableStructures"},
                            {4, "ObjectTypeVars", "TGClass_ObjectTypeVars"},
                            {5, "ObjectTypeInputCategories", "TGClass_ObjectTypeInputCategories"},
                            {6, "ObjectTypeVersionOptionSets", "TGClass_ObjectTypeVersionOptionSets"},
                            {7, "LinkedObjectTypes", "TGClass_Strings"},
                            {8, "InputMaskRegistrationItems", "TGClass_InputMaskRegistrationItems"},
                            {9, "LinkInfo", "TG_PropertyString"}});
}

}  // namespace varnik
