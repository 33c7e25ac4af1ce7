// The table structure: its columns by table kind, the SQL of object tables and the look-ups of
// the structure collection.
#include "model/tables/TableStructure.h"

#include <algorithm>
#include <string>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/text/SqlFragments.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/CollectionOptions.h"
#include "core/model/NamedTree.h"
#include "core/model/ValidInfo.h"
#include "core/model/Variant.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "sql/CommandSets.h"
#include "sql/StructureCheck.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/FieldDependencies.h"
#include "model/tables/MesValueExtension.h"
#include "model/tables/TableCatalogues.h"

namespace varnik {

namespace {

constexpr std::int32_t kFieldDefsImage = 132;
constexpr std::int32_t kFieldDefImage = 110;

// Items of classes of higher layers (code scan, calculation formulas) that this structure reads.
constexpr std::int32_t kCodeScanNewRecordIdent = 1;
// Holds the name of a field, which HasCodeScanSupport looks up in the structure's own field list.
constexpr std::int32_t kCodeScanNewRecordCodeFieldIdent = 2;
// Holds the name of the field a formula writes to; FieldDef_HasFormula compares it with a field
// name.
constexpr std::int32_t kCalcFormulaDestinationIdent = 5;

constexpr std::string_view kCrLf = "\r\n";

// Linear search, fit for the short lists of kind numbers used here; an empty list gives false.
bool KindIn(std::int32_t kind, std::initializer_list<std::int32_t> kinds) {
  for (std::int32_t k : kinds)
    if (k == kind) return true;
  return false;
}

// The break goes only between the pieces, never after the last, and no comma is added: the callers
// put commas and parentheses into the pieces themselves. {"A,", "B)"} becomes A, then CR LF, then
// B); an empty vector gives an empty text.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string result;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) result += kCrLf;
    result += lines[i];
  }
  return result;
}

}  // namespace

// ---- Field list and database table definition ----

// ---- TGClass_TableStructure ----

VARNIK_CLASS_DEFINE(TGClass_TableStructure, TG_Varnik, "TGClass_TableStructure")

TGClass_TableStructure::TGClass_TableStructure() = default;
// Inside a destructor the call resolves to this class's own FreeRuntime, so exactly the runtime
// members handled there are released before the base class goes.
TGClass_TableStructure::~TGClass_TableStructure() { FreeRuntime(); }

// Creates the six child objects that the getters below fetch again by the same identifiers. The
// attribute registration at the end of the file lists them in the same order, so a new child needs
// an entry in both places and a getter.
void TGClass_TableStructure::InitProperties() {
  InitVarnikClass<TGClass_TableDescription>(DescriptionIdent);
  InitVarnikClass<TGClass_FieldDefs>(FieldDefsIdent);
  // Looked up by class ID because the class belongs to a higher layer that is not included here;
  // this is also why GetPlausibilities, GetCalcFormulas and GetCodeScanConfig hand out plain
  // TG_Varnik pointers.
  InitVarnikClass(RegisteredClassOf(kPlausibilitiesClassID), PlausibilitiesIdent);
  InitVarnikClass(RegisteredClassOf(kCalcFormulasClassID), CalcFormulasIdent);
  InitVarnikClass<TGClass_FieldDependencyDefs>(FieldDependencyDefsIdent);
  InitVarnikClass(RegisteredClassOf(kCodeScanConfigClassID), CodeScanConfigIdent);
}

// Puts the runtime state at its start values: the physical check has not been done, no PRJ_ID
// position is saved (-1) and the extra field lists are absent. Only the input mask reference is
// created at once; LocVarFormulas waits for LocVarFormulasNeeded.
void TGClass_TableStructure::InitRuntime() {
  StructurePhysicalChecked = false;
  DefaultTableFieldDefs.reset();
  HistoryTableFieldDefs.reset();
  ClassTableFieldDefs.reset();
  LocVarFormulas.reset();
  PhysicalIndexFieldPRJ_ID = -1;
  InputMasksRef = CreateRuntimeClass(RegisteredClassOf(kInputMasksRefClassID));
}

void TGClass_TableStructure::FreeRuntime() {
  DefaultTableFieldDefs.reset();
  HistoryTableFieldDefs.reset();
  ClassTableFieldDefs.reset();
  LocVarFormulas.reset();
  InputMasksRef.reset();
}

// Takes over the runtime state when the source is also a table structure; a source of another
// class leaves this object unchanged. InputMasksRef is not taken over, so the target keeps its own
// object.
void TGClass_TableStructure::AssignRuntime(const TG_Varnik& source) {
  const auto* other = dynamic_cast<const TGClass_TableStructure*>(&source);
  if (other == nullptr) return;
  StructurePhysicalChecked = other->StructurePhysicalChecked;
  PhysicalIndexFieldPRJ_ID = other->PhysicalIndexFieldPRJ_ID;
  CheckAssignRuntimeClass<TGClass_FieldDefs>(other->DefaultTableFieldDefs.get(),
                                             DefaultTableFieldDefs);
  CheckAssignRuntimeClass<TGClass_FieldDefs>(other->HistoryTableFieldDefs.get(),
                                             HistoryTableFieldDefs);
  CheckAssignRuntimeClass<TGClass_FieldDefs>(other->ClassTableFieldDefs.get(),
                                             ClassTableFieldDefs);
  CheckAssignRuntimeClass<TG_Varnik>(other->LocVarFormulas.get(), LocVarFormulas);
}

// This getter and the five after it may give null, and the methods of this file test for that
// before using the result.
TGClass_TableDescription* TGClass_TableStructure::GetDescription() const {
  return ChildAs<TGClass_TableDescription>(*this, DescriptionIdent);
}

TGClass_FieldDefs* TGClass_TableStructure::GetFieldDefs() const {
  return ChildAs<TGClass_FieldDefs>(*this, FieldDefsIdent);
}

TG_Varnik* TGClass_TableStructure::GetPlausibilities() const {
  return ChildAs<TG_Varnik>(*this, PlausibilitiesIdent);
}

TG_Varnik* TGClass_TableStructure::GetCalcFormulas() const {
  return ChildAs<TG_Varnik>(*this, CalcFormulasIdent);
}

TGClass_FieldDependencyDefs* TGClass_TableStructure::GetFieldDependencyDefs() const {
  return ChildAs<TGClass_FieldDependencyDefs>(*this, FieldDependencyDefsIdent);
}

TG_Varnik* TGClass_TableStructure::GetCodeScanConfig() const {
  return ChildAs<TG_Varnik>(*this, CodeScanConfigIdent);
}

std::string TGClass_TableStructure::GetStructureDescriptor() const {
  const TGClass_TableDescription* description = GetDescription();
  return description != nullptr ? description->Tab_Desc() : std::string();
}

// Without a description the kind is 0, which none of the kind lists in this file contains, so the
// look-ups by kind end in their default results.
std::int32_t TGClass_TableStructure::TabType() const {
  const TGClass_TableDescription* description = GetDescription();
  return description != nullptr ? description->Tab_Type() : 0;
}

bool TGClass_TableStructure::LayerHasComponents() const {
  const TGClass_TableDescription* description = GetDescription();
  return description != nullptr && description->LayerHasComponents();
}

bool TGClass_TableStructure::IsSEP1Compatible() const {
  const TGClass_TableDescription* description = GetDescription();
  return description != nullptr && description->IsSEP1Compatible();
}

// Gives -1 without a field list. The callers use -1 both as the sign of a missing column and as a
// result they pass on, so it must never become a valid position.
std::int32_t TGClass_TableStructure::FieldIndex(std::string_view fieldName) const {
  const TGClass_FieldDefs* fieldDefs = GetFieldDefs();
  return fieldDefs != nullptr ? fieldDefs->FindFieldIndex(fieldName) : -1;
}

// The column with the upper end of a depth interval, chosen by table kind. A result of -1 has two
// meanings: the kind has no such column, or it has one by rule but the field list lacks it.
std::int32_t TGClass_TableStructure::GetDepthFromFldNr() const {
  const std::int32_t kind = TabType();
  // A layer table has a start depth of its own only when its layers have components; otherwise it
  // carries a single depth, which GetDepthToFldNr returns.
  if (KindIn(kind, {2, 19, 40})) return LayerHasComponents() ? FieldIndex("DEPTHFROM") : -1;
  if (KindIn(kind, {4, 27})) return FieldIndex("BLBEG");
  if (KindIn(kind, {5, 28})) return FieldIndex("VFBEG");
  if (KindIn(kind, {6, 7, 29, 30})) return FieldIndex("ELBEG");
  if (KindIn(kind, {8, 31, 9})) return FieldIndex("INVZBEG");
  if (KindIn(kind, {15, 32})) return FieldIndex("SPBEG");
  return -1;
}

// Counterpart of GetDepthFromFldNr for the lower end. Kinds 11 and 16 appear only here, since they
// have one depth and no interval. CalcBreakProz starts counting behind this column, so a change
// here also moves the range of fields it examines.
std::int32_t TGClass_TableStructure::GetDepthToFldNr() const {
  const std::int32_t kind = TabType();
  if (KindIn(kind, {2, 19, 40}))
    return LayerHasComponents() ? FieldIndex("DEPTHTO") : FieldIndex("DEPTH");
  if (KindIn(kind, {4, 27})) return FieldIndex("BLEND");
  if (KindIn(kind, {5, 28})) return FieldIndex("VFEND");
  if (KindIn(kind, {6, 7, 29, 30})) return FieldIndex("ELEND");
  if (KindIn(kind, {8, 31, 9})) return FieldIndex("INVZEND");
  if (kind == 11) return FieldIndex("DEPTH");
  if (KindIn(kind, {15, 32})) return FieldIndex("SPEND");
  if (kind == 16) return FieldIndex("GWTIEFEA");
  return -1;
}

// Unlike the index look-ups above, this returns names and does not check that the fields exist,
// except for kind 23. Several names are separated by commas and sort in that order: with
// components, kind 19 sorts by INTV first, then DEPTHTO, LAYERID and LAYERCNTR. An empty text
// means that no sort order is set for the kind.
std::string TGClass_TableStructure::GetDatabaseReadSortFieldName() const {
  const std::int32_t kind = TabType();
  switch (kind) {
    case 2:
      return LayerHasComponents() ? "DEPTHTO,LAYERID,LAYERCNTR" : "DEPTH";
    case 19:
      return LayerHasComponents() ? "INTV,DEPTHTO,LAYERID,LAYERCNTR" : "DEPTH";
    case 4:
    case 27:
      return "BLBEG";
    case 5:
    case 28:
      return "VFBEG";
    case 6:
    case 7:
    case 29:
    case 30:
      return "ELBEG";
    case 8:
    case 31:
      return "INVZBEG";
    case 9:
      return "INVZEND";
    case 11:
      return "DEPTH";
    case 15:
    case 32:
      return "SPBEG";
    case 18:
    case 26:
      return "INTV";
    case 22:
      return "SUBID";
    case 23: {
      const TGClass_FieldDefs* fieldDefs = GetFieldDefs();
      // Kind 23 has no fixed name for its sort column, so the fifth field is taken by position.
      // Inserting or removing a field in front of it changes the sort order; with four fields or
      // fewer SUBID is used.
      if (fieldDefs != nullptr && fieldDefs->Count() > 4) return fieldDefs->GetFieldName(4);
      return "SUBID";
    }
    default:
      return {};
  }
}

TGClass_FieldDef* TGClass_TableStructure::GetDepthToFld() const {
  const TGClass_FieldDefs* fieldDefs = GetFieldDefs();
  const std::int32_t index = GetDepthToFldNr();
  // The lower bound also catches the -1 of a kind without a depth column or of a missing field.
  if (fieldDefs == nullptr || index < 0 || index >= fieldDefs->Count()) return nullptr;
  return fieldDefs->FieldDef(index);
}

// Only the kinds 4, 27, 6, 7, 29 and 30 have a width column; the result is null for other kinds,
// even if a field of that name exists.
TGClass_FieldDef* TGClass_TableStructure::GetWidthFld() const {
  const TGClass_FieldDefs* fieldDefs = GetFieldDefs();
  if (fieldDefs == nullptr) return nullptr;
  const std::int32_t kind = TabType();
  if (KindIn(kind, {4, 27})) return fieldDefs->FindFieldDef("BLWIDE");
  if (KindIn(kind, {6, 7, 29, 30})) return fieldDefs->FindFieldDef("ELWIDE");
  return nullptr;
}

std::int32_t TGClass_TableStructure::GetDepthLayerIDFld() const {
  return LayerHasComponents() ? FieldIndex("LAYERID") : -1;
}

std::int32_t TGClass_TableStructure::GetDepthLayerCntFld() const {
  return LayerHasComponents() ? FieldIndex("LAYERCNTR") : -1;
}

// Decided by the table descriptor and not by the kind, so another table of the same kind gets -1
// even if it has a PLOTLAYER field. The case of ASCII letters does not matter.
std::int32_t TGClass_TableStructure::GetPlotLayerFld() const {
  const std::string descriptor = GetStructureDescriptor();
  for (std::string_view name : {"G1SRCLAS", "V3SRCLAS", "R1SRCLAS", "MESRCLAS"})
    if (SameTextAscii(descriptor, name)) return FieldIndex("PLOTLAYER");
  return -1;
}

// Finds the text column for a generated description and prefers GEOLDESC to DESCRIPT. fieldName is
// set to DESCRIPT even when that field is missing too, so test the returned index and not the
// name; for other kinds the name is cleared and the result is -1.
std::int32_t TGClass_TableStructure::GenerateDescriptionGetInfo(std::string& fieldName) const {
  if (!KindIn(TabType(), {2, 17, 19})) {
    fieldName.clear();
    return -1;
  }
  const std::int32_t geolDesc = FieldIndex("GEOLDESC");
  if (geolDesc != -1) {
    fieldName = "GEOLDESC";
    return geolDesc;
  }
  fieldName = "DESCRIPT";
  return FieldIndex("DESCRIPT");
}

// Gives the position of the column that is to receive a new INVID, not a yes or no: 0 is a valid
// answer and only -1 means none. Kind 1 takes its first column without a look-up, while kinds 6, 8
// and 9 search for the field by name.
std::int32_t TGClass_TableStructure::ShouldCreateINVID() const {
  const std::int32_t kind = TabType();
  if (kind == 1) return 0;
  if (KindIn(kind, {6, 8, 9})) return FieldIndex("INVID");
  return -1;
}

bool TGClass_TableStructure::IsMainGeneralDataTable() const {
  return TabType() == 1 && FieldIndex("LONGNAME") != -1;
}

bool TGClass_TableStructure::HasDEFTable() const {
  const TGClass_TableDescription* description = GetDescription();
  return TabType() == 1 && description != nullptr && !description->IsClassData();
}

bool TGClass_TableStructure::IsGeometryPanelViable() const {
  return TabType() == 1 && FieldIndex("XCOORD") != -1 && FieldIndex("YCOORD") != -1 &&
         FieldIndex("EPSG") != -1;
}

// Tests one bit of the option word by its number, not by a mask. With an option word of 0x20, flag
// 5 gives (0x20 >> 5) & 1 = 1 and flag 4 gives 0. Without a description no stored option is set.
bool TGClass_TableStructure::HasTableOption(std::int32_t Flag) const {
  // Shifting by a negative count or by the full width of the word is undefined in C++, so the flag
  // is limited to 0 to 31 before it is used.
  if (Flag < 0 || Flag > 31) return false;
  // This table is never edited, whatever its stored options say.
  if (Flag == TGClass_TableDescription::tob_NoEdit &&
      SameTextAscii(GetStructureDescriptor(), "G1GRWAER"))
    return true;
  const TGClass_TableDescription* description = GetDescription();
  // Read from the word itself: the item-option access reads it as a signed integer, which
  // fails once bit 31 is set.
  return description != nullptr && ((description->Tab_Opt() >> Flag) & 1u) != 0;
}

// A report result is recognised by its columns alone: all six must be present. Kind and descriptor
// are not asked, so the answer stays the same after SetSEPDIN4022Report has changed them.
bool TGClass_TableStructure::IsSEPDIN4022Report() const {
  for (std::string_view name :
       {"VARNIK_LOC_SSGPROBE:PUNT", "VARNIK_LOC_SSGPROBE:PCOMM", "ROWNUMBERS",
        "VARNIK_LOC_SSGSVGEO:PETRO", "VARNIK_LOC_SSGSVGEO:BEMERK", "DEPTHFROM"})
    if (FieldIndex(name) == -1) return false;
  return true;
}

// Turns a recognised report result into a layer table of kind 2. From then on everything that
// depends on the kind, such as GetSEPDefWB and IsSEPCompatible, treats it as layer data. A
// structure without the six columns is left as it is, and a second call changes nothing more.
void TGClass_TableStructure::SetSEPDIN4022Report() {
  TGClass_TableDescription* description = GetDescription();
  if (description == nullptr || !IsSEPDIN4022Report()) return;
  description->SetTab_Desc("SSGSVGEO");
  description->SetIsSEP1Compatible(true);
  description->SetTab_Type(2);
}

// Maps a layer column to a dictionary number from 1 to 9, with 2 for every column outside the
// listed ranges. In a table of kind 2, columns 3 to 7 give 1 to 5 and columns 9 to 12 give 6 to 9;
// column 8 between them gives 2. In a report of kind 2, column 19 counts as 19 - 16 = 3 and gives
// 1. The parameter hides the method FieldIndex inside this body.
std::int32_t TGClass_TableStructure::GetSEPDefWB(std::int32_t FieldIndex) const {
  // A DIN 4022 report result carries 16 columns in front of the layer columns.
  const std::int32_t f = IsSEPDIN4022Report() ? FieldIndex - 16 : FieldIndex;
  std::int32_t result = 2;
  switch (TabType()) {
    case 2:
      if (f >= 3 && f <= 7) result = f - 2;
      else if (f >= 9 && f <= 12) result = f - 3;
      break;
    case 19:
      // With components the same nine columns start at 8 instead of 4, so both ranges and both
      // offsets move by four: column 8 gives 1 here, and column 4 gives 1 in the other branch.
      if (LayerHasComponents()) {
        if (f >= 8 && f <= 12) result = f - 7;
        else if (f >= 14 && f <= 17) result = f - 8;
      } else {
        if (f >= 4 && f <= 8) result = f - 3;
        else if (f >= 10 && f <= 13) result = f - 4;
      }
      break;
    default:
      break;
  }
  return result >= 1 && result <= 9 ? result : 2;
}

// An index of -1 asks about the table as a whole. For a report result the column position is
// ignored in the same way, because its layer columns are shifted; otherwise only columns up to 12
// (kind 2) or from 8 to 17 (kind 19) can be compatible. The description's own flag must be set in
// every case.
bool TGClass_TableStructure::IsSEPCompatible(std::int32_t FieldIndex) const {
  const std::int32_t kind = TabType();
  if (FieldIndex == -1 || IsSEPDIN4022Report())
    return (kind == 2 || kind == 19) && IsSEP1Compatible();
  if ((kind == 2 && FieldIndex <= 12) || (kind == 19 && FieldIndex >= 8 && FieldIndex <= 17))
    return IsSEP1Compatible();
  return false;
}

IFieldDictionary* TGClass_TableStructure::GetFieldDictionary(std::int32_t FldIndex) const {
  const TGClass_FieldDefs* fieldDefs = GetFieldDefs();
  if (fieldDefs == nullptr || FldIndex < 0 || FldIndex >= fieldDefs->Count()) return nullptr;
  return fieldDefs->FieldDef(FldIndex)->DICT_GetDictionary();
}

// An unknown name arrives in the other overload as -1, which its range check turns into null.
IFieldDictionary* TGClass_TableStructure::GetFieldDictionary(std::string_view FldName) const {
  return GetFieldDictionary(FieldIndex(FldName));
}

bool TGClass_TableStructure::HasDictionarySEP3() const {
  const TGClass_FieldDefs* fieldDefs = GetFieldDefs();
  if (fieldDefs == nullptr) return false;
  IDictionaryCatalogue& catalogue = DictionaryCatalogue();
  // Fields without a dictionary have an empty descriptor and are passed over; the first layer key
  // dictionary found settles the answer.
  for (std::int32_t i = 0; i < fieldDefs->Count(); ++i) {
    const std::string descriptor = fieldDefs->FieldDef(i)->Field_Dic();
    if (!descriptor.empty() && catalogue.IsLayerKeyDictionary(descriptor)) return true;
  }
  return false;
}

// The largest break percentage among the dictionaries of the matching fields, but at least 60.
// Dictionaries with 50 and 75 give 75; one with 50 alone leaves 60. WhatSignUse chooses the sign
// kind 1, 2 or 3, and 0 takes all three together; any other number gives 60.
std::int32_t TGClass_TableStructure::CalcBreakProz(std::int32_t WhatSignUse) const {
  std::int32_t result = 60;
  const TGClass_FieldDefs* fieldDefs = GetFieldDefs();
  if (fieldDefs == nullptr) return result;
  IDictionaryCatalogue& catalogue = DictionaryCatalogue();
  // The fields below the depth column; all of them when the table has none.
  const std::int32_t first = GetDepthToFldNr() + 1;
  // Works on the shared result by reference, so repeated calls can only raise it and the order of
  // the sign kinds does not matter.
  auto raiseBy = [&](std::uint8_t signKind) {
    for (std::int32_t i = first; i < fieldDefs->Count(); ++i) {
      const TGClass_FieldDef* field = fieldDefs->FieldDef(i);
      const std::string descriptor = field->Field_Dic();
      if (descriptor.empty() || !field->UseForSign(signKind) || !catalogue.IsRegistered(descriptor)) continue;
      // A registered dictionary that is not loaded has no percentage to give.
      if (const IFieldDictionary* dictionary = catalogue.LoadedDictionary(descriptor))
        result = std::max(result, dictionary->BreakPercent());
    }
  };
  if (WhatSignUse == 0) {
    for (std::uint8_t signKind = 1; signKind <= 3; ++signKind) raiseBy(signKind);
  } else if (WhatSignUse >= 1 && WhatSignUse <= 3) {
    // Only the kinds 1 to 3 have sign-use bits; another number would read unrelated options.
    raiseBy(static_cast<std::uint8_t>(WhatSignUse));
  }
  return result;
}

// Tells whether an input mask of the given type fits this table. The kind decides; sub-layer masks
// also need layers with components, and a mask type without a case of its own fits no table.
bool TGClass_TableStructure::CanUseMask(TVarnikMaskType AMaskType) const {
  const std::int32_t kind = TabType();
  switch (AMaskType) {
    case gmaskt_GeneralDataWellDesign:
      return KindIn(kind, {3, 26});
    case gmaskt_GeneralDataLayerData:
      return kind == 18;
    case gmaskt_GeneralDataDataSequence:
      return kind == 10;
    case gmaskt_GeneralDataPumpTest:
      return kind == 22;
    case gmaskt_LayerData:
      return KindIn(kind, {2, 19});
    case gmaskt_SubLayerData:
      return KindIn(kind, {2, 19}) && LayerHasComponents();
    case gmaskt_FilterData:
      return KindIn(kind, {8, 31});
    case gmaskt_GridData:
      return KindIn(kind, {4, 5, 6, 7, 9, 11, 12, 13, 14, 15, 16, 17, 23});
    case gmaskt_GraphicAttributes:
      return kind == 25;
    case gmaskt_Documents:
      return kind == 33;
    default:
      return false;
  }
}

// Switching on new records by code scan is not enough: the field that is to take the code must
// also exist in this structure, otherwise support is reported as absent.
bool TGClass_TableStructure::HasCodeScanSupport() const {
  const TG_Varnik* config = GetCodeScanConfig();
  return config != nullptr && config->GetPVBoolean(kCodeScanNewRecordIdent) &&
         FieldIndex(config->GetPVString(kCodeScanNewRecordCodeFieldIdent)) != -1;
}

// Collects the fields whose names belong to a measured value extension. The list is emptied before
// anything is tested, so no old items remain when there is no field list. Each item stores the
// field's position, so the list must be built again after fields are added, removed or moved.
void TGClass_TableStructure::PrepareMesValueExtensionItems(TMesValueExtensionItems& MesValueExtensionItems) const {
  MesValueExtensionItems.FreeAll();
  const TGClass_FieldDefs* fieldDefs = GetFieldDefs();
  if (fieldDefs == nullptr) return;
  for (std::int32_t i = 0; i < fieldDefs->Count(); ++i) {
    const TMesValueExtensionType* type = FindMesValueExtensionType(fieldDefs->GetFieldName(i));
    if (type != nullptr)
      MesValueExtensionItems.Insert(std::make_unique<TMesValueExtensionItem>(type->MVExt_Value, type->MVExt_Read, i));
  }
}

// Creates the runtime formulas on first need; later calls keep the existing object and its
// contents. FieldDef_HasFormula also works without them.
void TGClass_TableStructure::LocVarFormulasNeeded() {
  if (LocVarFormulas) return;
  LocVarFormulas = CreateRuntimeClass(RegisteredClassOf(kCalcFormulasClassID));
}

// Searches the stored formulas first and then the runtime ones. Either collection may be missing
// and then counts as empty, and entries that are no TG_Varnik objects are skipped.
bool TGClass_TableStructure::FieldDef_HasFormula(std::string_view AField_Name) const {
  // A formula's destination is compared case-sensitively.
  auto hasDestination = [AField_Name](const TG_Varnik* formulas) {
    if (formulas == nullptr) return false;
    for (std::int32_t i = 0; i < formulas->Count(); ++i) {
      const TG_Varnik* formula = formulas->At(i)->AsVarnik();
      if (formula != nullptr && formula->GetPVString(kCalcFormulaDestinationIdent) == AField_Name)
        return true;
    }
    return false;
  };
  return hasDestination(GetCalcFormulas()) || hasDestination(LocVarFormulas.get());
}

// Remembers the physical position of PRJ_ID for RestoreFieldPrjIDIndex. When the field is absent
// the earlier saved value stays.
void TGClass_TableStructure::SaveFieldPrjIDIndex() {
  const TGClass_FieldDefs* fieldDefs = GetFieldDefs();
  if (fieldDefs == nullptr) return;
  if (const TGClass_FieldDef* field = fieldDefs->FindFieldDef("PRJ_ID"))
    PhysicalIndexFieldPRJ_ID = field->PhysicalIndex;
}

// Must follow a SaveFieldPrjIDIndex that found the field: the saved value is written back
// unconditionally, and before any save it is the -1 from InitRuntime.
void TGClass_TableStructure::RestoreFieldPrjIDIndex() {
  const TGClass_FieldDefs* fieldDefs = GetFieldDefs();
  if (fieldDefs == nullptr) return;
  if (TGClass_FieldDef* field = fieldDefs->FindFieldDef("PRJ_ID"))
    field->PhysicalIndex = PhysicalIndexFieldPRJ_ID;
}

std::int32_t TGClass_TableStructure::FieldRECIDPhysicalIndex() const {
  const TGClass_FieldDefs* fieldDefs = GetFieldDefs();
  const TGClass_FieldDef* field = fieldDefs != nullptr ? fieldDefs->FindFieldDef("RECID") : nullptr;
  return field != nullptr ? field->PhysicalIndex : -1;
}

// The last field position for both SQL builders below. With ten fields, a MaxField of 4 gives 4,
// while -1 and 12 both give 9. Without a field list the result is -1, so the loops there do not
// run and never touch the null pointer.
std::int32_t TGClass_TableStructure::LastFieldToWrite(std::int32_t MaxField) const {
  const TGClass_FieldDefs* fieldDefs = GetFieldDefs();
  const std::int32_t last = fieldDefs != nullptr ? fieldDefs->Count() - 1 : -1;
  return MaxField >= 0 && MaxField < last ? MaxField : last;
}

// Builds the UPDATE for one record. Parameters are named after field positions, so field 2 is
// bound as :P2 and the record identifier as :P1; whoever fills them must use the same numbering.
// With four fields the SET list holds :P2 and :P3, and only the last entry has no comma.
std::unique_ptr<sql::TVDO_DF_ExecuteCommand> TGClass_TableStructure::LOCATION_CreateUpdateCmd(
    std::string_view FinalTableName, std::string_view WHEREClausel, std::int32_t MaxField) const {
  const TGClass_FieldDefs* fieldDefs = GetFieldDefs();
  const std::int32_t last = LastFieldToWrite(MaxField);
  std::vector<std::string> lines;
  lines.push_back("UPDATE " + std::string(FinalTableName) + " SET ");
  // Fields 0 and 1 (location and record identifier of an object table) are never updated.
  for (std::int32_t i = 2; i <= last; ++i)
    lines.push_back(fieldDefs->GetFieldName(i) + " = :P" + std::to_string(i) + (i == last ? "" : ","));
  // The condition is inserted as it stands and must be complete. AND binds more tightly than OR in
  // SQL, so a condition with an OR at its top level needs its own parentheses, or the RECID test
  // would cover only part of it.
  lines.push_back(" WHERE " + std::string(WHEREClausel) + " AND (RECID = :P1)");
  auto command = std::make_unique<sql::TVDO_DF_ExecuteCommand>();
  command->SQLCmd = JoinLines(lines);
  if (fieldDefs != nullptr) sql::AssignToDFTabDef(*fieldDefs, command->TabDef);
  return command;
}

// Builds the INSERT for one record. For three fields A, B and C with OneTableSet and LOCID 7, the
// column list is PRJ_ID, A, B, C and the value list is the project literal, 7, :P1, :P2. Parameter
// numbers equal field positions as in the UPDATE, so there is no :P0.
std::unique_ptr<sql::TVDO_DF_ExecuteCommand> TGClass_TableStructure::LOCATION_CreateInsertCmd(
    std::string_view FinalTableName, std::string_view PRJID, bool OneTableSet, std::int32_t LOCID,
    std::int32_t MaxField) const {
  const TGClass_FieldDefs* fieldDefs = GetFieldDefs();
  const std::int32_t last = LastFieldToWrite(MaxField);
  std::vector<std::string> lines;
  lines.push_back("INSERT INTO " + std::string(FinalTableName) + " (");
  // PRJ_ID is no part of the numbered fields here and is put in front of them. The value list
  // below tests the same flag and puts its literal first as well; if the two differed, every value
  // would move by one column.
  if (OneTableSet) lines.emplace_back("PRJ_ID,");
  for (std::int32_t i = 0; i <= last; ++i)
    lines.push_back(fieldDefs->GetFieldName(i) + (i == last ? ")" : ","));
  lines.emplace_back(" VALUES (");
  if (OneTableSet) lines.push_back(SqlTextLiteral(PRJID) + ",");
  // Field 0 takes the location ID as a literal, the others their parameters.
  lines.push_back(std::to_string(LOCID) + ",");
  for (std::int32_t i = 1; i <= last; ++i)
    lines.push_back(":P" + std::to_string(i) + (i == last ? ")" : ","));
  auto command = std::make_unique<sql::TVDO_DF_ExecuteCommand>();
  command->SQLCmd = JoinLines(lines);
  if (fieldDefs != nullptr) sql::AssignToDFTabDef(*fieldDefs, command->TabDef);
  return command;
}

void TGClass_TableStructure::PrepareValidationInfo(std::int32_t FieldIndex,
                                                   TTG_ValidInfo& ValidInfo) const {
  // Set before the checks, so ValidInfo carries the requested index even when there is no such
  // field; its other members then keep their earlier contents.
  ValidInfo.InFieldIndex = FieldIndex;
  const TGClass_FieldDefs* fieldDefs = GetFieldDefs();
  if (fieldDefs == nullptr || FieldIndex < 0 || FieldIndex >= fieldDefs->Count()) return;
  const TGClass_FieldDef* field = fieldDefs->FieldDef(FieldIndex);
  ValidInfo.InFieldLongName = field->Field_LocalizedLong();
  ValidInfo.InFieldMaxLen = field->Field_Len();
  ValidInfo.InFieldDictionary = field->Field_Dic();
  ValidInfo.InFieldLayerSEP1 = IsSEPCompatible(FieldIndex);
  // Filled even when the column is not compatible, with 2 as the fallback, so InFieldLayerSEP1 has
  // to be read first.
  ValidInfo.InFieldLayerSEP1Dict = GetSEPDefWB(FieldIndex);
}

// Sets the unit of the SNDVALUE field; a structure without that field is left unchanged.
void TGClass_TableStructure::SNDDATA_SetUnit(std::string_view AUnitSymbol) {
  const TGClass_FieldDefs* fieldDefs = GetFieldDefs();
  if (fieldDefs == nullptr) return;
  if (TGClass_FieldDef* field = fieldDefs->FindFieldDef("SNDVALUE"))
    field->SetField_Unit(AUnitSymbol);
}

// Adds one node per field in field order, captioned with the long name. The descriptor is the
// plain field name or, for macros, the name between dollar signs: INVID becomes $INVID$. The
// heading node is added first and appears even without a field list.
void TGClass_TableStructure::AddFieldDefsParams(TGClass_VarnikTree& ATree,
                                                bool AMacroInDollar) const {
  TGClass_VarnikTreeNode* parent =
      ATree.AddNameNode(nullptr, GetResourceText(kMsgDataFields), kFieldDefsImage, nullptr);
  const TGClass_FieldDefs* fieldDefs = GetFieldDefs();
  if (fieldDefs == nullptr) return;
  for (std::int32_t i = 0; i < fieldDefs->Count(); ++i) {
    TGClass_FieldDef* field = fieldDefs->FieldDef(i);
    if (field == nullptr) continue;
    const std::string name = field->Field_Name();
    ATree.AddNameDescriptorNode(parent, field->Field_Long(),
                                AMacroInDollar ? "$" + name + "$" : name, kFieldDefImage, field);
  }
}

// The variant for extended names: GetFieldNamesExt forms the captions from the options, and they
// are sorted instead of keeping field order. These nodes carry neither a descriptor nor a field
// object, so only the caption identifies the entry.
void TGClass_TableStructure::AddFieldDefsParams(
    TGClass_VarnikTree& ATree, TLTO_BuildFieldListOptions ABuildFieldListOptions) const {
  TGClass_VarnikTreeNode* parent =
      ATree.AddNameNode(nullptr, GetResourceText(kMsgDataFields), kFieldDefsImage, nullptr);
  const TGClass_FieldDefs* fieldDefs = GetFieldDefs();
  if (fieldDefs == nullptr) return;
  TStringList entries;
  fieldDefs->GetFieldNamesExt(entries, ABuildFieldListOptions);
  entries.Sort();
  for (int i = 0; i < entries.Count(); ++i)
    ATree.AddNameNode(parent, entries[i], kFieldDefImage, nullptr);
}

// Empties the rule collections, resets the code scan settings and lets the field list prepare
// itself, so these parts do not count as differences in a comparison. This changes the structure
// itself; use a copy when the rules are still needed.
void TGClass_TableStructure::PrepareForDBCompare() {
  // The cast gives all three entries the same pointer type, without which the braced list would
  // have no common type to deduce. It keeps a null pointer null, and the test below catches it.
  for (TG_Varnik* rules : {GetPlausibilities(), GetCalcFormulas(),
                           static_cast<TG_Varnik*>(GetFieldDependencyDefs())})
    if (rules != nullptr) rules->FreeAll();
  if (const TG_Varnik* codeScan = GetCodeScanConfig())
    ResetVarnikClass(codeScan->VarnikClass(), CodeScanConfigIdent);
  if (TGClass_FieldDefs* fieldDefs = GetFieldDefs()) fieldDefs->PrepareForDBCompare();
}

// Looks for a sibling with the same descriptor in the owning collection. The comparison is
// case-sensitive, while TableStructureByDescriptor ignores ASCII case. A structure outside such a
// collection has no duplicate.
bool TGClass_TableStructure::DescriptorDuplicate() const {
  const auto* structures = dynamic_cast<const TGClass_TableStructures*>(ParentVarnik);
  if (structures == nullptr) return false;
  const std::string descriptor = GetStructureDescriptor();
  for (std::int32_t i = 0; i < structures->Count(); ++i) {
    const TGClass_TableStructure* other = structures->Structure(i);
    if (other != nullptr && other != this && other->GetStructureDescriptor() == descriptor)
      return true;
  }
  return false;
}

// Within the object type definitions the descriptor is added in brackets, as in Name[DESC], so
// that tables with equal display names can be told apart.
std::string TGClass_TableStructure::GetUserClassName() const {
  const TGClass_TableDescription* description = GetDescription();
  std::string name = description != nullptr ? description->DisplayNameCLDefault() : std::string();
  if (HasAsParent(kObjectTypeDefinitionsHolderClassID)) name += "[" + GetStructureDescriptor() + "]";
  return name;
}

// The kind decides first. Only kinds without an image of their own reach the comparison by
// descriptor, so a listed descriptor has no effect on a table whose kind is already matched above;
// what remains gets the general image 132.
std::int32_t TGClass_TableStructure::GetImageIndex() const {
  const std::int32_t kind = TabType();
  if (KindIn(kind, {1, 16, 18})) return 34;
  if (KindIn(kind, {2, 19})) return 23;
  if (KindIn(kind, {3, 4, 5, 6, 7, 15, 26, 27, 28, 29, 30, 32})) return 83;
  if (KindIn(kind, {8, 31})) return 41;
  if (kind == 9) return 77;
  if (kind == 10) return 8;
  if (kind == 11) return 9;
  if (KindIn(kind, {12, 13, 14})) return 112;
  if (kind == 22) return 43;
  if (kind == 23) return 44;
  if (kind == 33) return 157;
  if (kind == 34) return 150;
  if (kind == 36) return 111;
  const std::string descriptor = GetStructureDescriptor();
  auto descriptorIn = [&descriptor](std::initializer_list<std::string_view> names) {
    for (std::string_view name : names)
      if (SameTextAscii(descriptor, name)) return true;
    return false;
  };
  if (descriptorIn({"LOCREG", "FILREG", "PRBREG"})) return 34;
  if (descriptorIn({"VLQLAYER", "VLQEXEC", "VLQDESC"})) return 23;
  if (descriptorIn({"ADCALIAS", "ADCDATA", "ADCDESC", "ADCLINK", "ADCSTRUC"})) return 157;
  return 132;
}

std::int32_t TGClass_TableStructure::GetLanguageID() const {
  const TGClass_TableDescription* description = GetDescription();
  return description != nullptr ? description->Tab_Language() : TG_Varnik::GetLanguageID();
}

std::string TGClass_TableStructure::GetDescriptor() const { return GetStructureDescriptor(); }

// The five names are the same ones GetPublishedProperties registers below; the field dependencies
// and the code scan settings appear in neither list.
void TGClass_TableStructure::GetJSONExportPropertyNames(TStringList& list) const {
  TG_Varnik::GetJSONExportPropertyNames(list);
  for (const char* name :
       {"StructureDescriptor", "Description", "FieldDefs", "Plausibilities", "CalcFormulas"})
    list.Add(name);
}

// The entries are functions that read the value when asked, not copies. They capture this object,
// so the property list must not be used after the structure is gone.
void TGClass_TableStructure::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  properties.Add("StructureDescriptor", TPublishedType::Text,
                 [this] { return TVarValue(GetStructureDescriptor()); });
  properties.AddObject("Description", [this] { return GetDescription(); });
  properties.AddObject("FieldDefs", [this] { return GetFieldDefs(); });
  properties.AddObject("Plausibilities", [this] { return GetPlausibilities(); });
  properties.AddObject("CalcFormulas", [this] { return GetCalcFormulas(); });
}

// Structures sort by display name but are identified by their descriptor, which
// CollectionCompareItemID supplies; renaming a table therefore moves it without changing its
// identity.
TVarValue TGClass_TableStructure::GetSortValue() const {
  const TGClass_TableDescription* description = GetDescription();
  return TVarValue(description != nullptr ? description->DisplayNameCLDefault() : std::string());
}

bool TGClass_TableStructure::CollectionCompareItemID(std::string& id) const {
  id = GetStructureDescriptor();
  return true;
}

// ---- TGClass_TableStructures ----

VARNIK_CLASS_DEFINE(TGClass_TableStructures, TG_Varnik, "TGClass_TableStructures")

void TGClass_TableStructures::InitProperties() {
  LoadClassCollection(TGClass_TableStructure::StaticVarnikClass());
}

std::string TGClass_TableStructures::GetUserClassName() const {
  return GetResourceText(kMsgTables);
}

std::int32_t TGClass_TableStructures::GetImageIndex() const { return 461; }

void TGClass_TableStructures::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_TableStructure::StaticVarnikClass();
  options.CollectionFrameOption = {tcfb_SearchPanel};
}

// Null stands for an index out of range as well as for an item of another class, so the loops over
// this collection test each result.
TGClass_TableStructure* TGClass_TableStructures::Structure(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return dynamic_cast<TGClass_TableStructure*>(At(index));
}

// Walks the collection from the front and returns the first match, ignoring ASCII case, so of two
// equal descriptors the earlier one wins.
TGClass_TableStructure* TGClass_TableStructures::TableStructureByDescriptor(
    std::string_view ADescriptor) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_TableStructure* structure = Structure(i);
    if (structure != nullptr && SameTextAscii(structure->GetStructureDescriptor(), ADescriptor))
      return structure;
  }
  return nullptr;
}

// Compares the display name, not the descriptor; structures without a description are passed over.
TGClass_TableStructure* TGClass_TableStructures::TableStructureByName(
    std::string_view AName) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_TableStructure* structure = Structure(i);
    const TGClass_TableDescription* description =
        structure != nullptr ? structure->GetDescription() : nullptr;
    if (description != nullptr && SameTextAscii(description->DisplayNameCLDefault(), AName))
      return structure;
  }
  return nullptr;
}

bool TGClass_TableStructures::HasTable(std::string_view ATableDescriptor) const {
  return TableStructureByDescriptor(ATableDescriptor) != nullptr;
}

// Adds a copy of a structure and adapts it to the physical table; the structure passed in stays
// unchanged. A descriptor that is already present ends the call, so an existing entry is never
// replaced. The parameter hides the method Structure inside this body.
void TGClass_TableStructures::AddDatabaseStructure(const TGClass_TableStructure* Structure,
                                                   const sql::TVDO_DF_TabDef& PhysTabDef,
                                                   bool RemovePrjIDField) {
  if (Structure == nullptr || HasTable(Structure->GetStructureDescriptor())) return;
  auto* copy = static_cast<TGClass_TableStructure*>(AddClassCopyToCollection(Structure));
  TGClass_FieldDefs* fieldDefs = copy->GetFieldDefs();
  if (fieldDefs == nullptr) return;
  // The known fields get their physical types first, then the columns found only in the database
  // are appended. PRJ_ID is removed last, because its removal shifts the position of every field
  // behind it.
  sql::GetPhysDataTypesFromDFTabDef(*fieldDefs, PhysTabDef);
  sql::AppendFieldsFromDFTabDef(*fieldDefs, PhysTabDef);
  // Position 0 goes only when it is the project-ID column.
  if (RemovePrjIDField && fieldDefs->Count() > 0 &&
      SameTextAscii(fieldDefs->GetFieldName(0), "PRJ_ID"))
    fieldDefs->RemoveFieldPrjID();
}

// False means either that the structure is unknown or that it has not been checked yet;
// SetStructureFlag tells the two apart by its result.
bool TGClass_TableStructures::StructureChecked(std::string_view StructureName) const {
  const TGClass_TableStructure* structure = TableStructureByDescriptor(StructureName);
  return structure != nullptr && structure->StructurePhysicalChecked;
}

bool TGClass_TableStructures::SetStructureFlag(std::string_view StructureName) {
  TGClass_TableStructure* structure = TableStructureByDescriptor(StructureName);
  if (structure == nullptr) return false;
  structure->StructurePhysicalChecked = true;
  return true;
}

void TGClass_TableStructures::DeleteTableStructure(std::string_view StructureName) {
  // Runs backwards because AtFree removes the entry and moves the later ones up; going forwards
  // would skip the entry after each hit. All matching structures go, not just the first.
  for (std::int32_t i = Count() - 1; i >= 0; --i) {
    const TGClass_TableStructure* structure = Structure(i);
    if (structure != nullptr && SameTextAscii(structure->GetStructureDescriptor(), StructureName))
      AtFree(i);
  }
}

void TGClass_TableStructures::PrepareForDBCompare() {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_TableStructure* structure = Structure(i)) structure->PrepareForDBCompare();
}

// Despite the name no structure is added: fields are copied into structures that exist on both
// sides under the same descriptor. With source fields A and B and target fields B and C, only B is
// overwritten; A is not added and C stays as it was.
void TGClass_TableStructures::InsertStructures(const TGClass_TableStructures* ATableStructures) {
  if (ATableStructures == nullptr) return;
  for (std::int32_t i = 0; i < ATableStructures->Count(); ++i) {
    const TGClass_TableStructure* source = ATableStructures->Structure(i);
    if (source == nullptr) continue;
    TGClass_TableStructure* target = TableStructureByDescriptor(source->GetStructureDescriptor());
    const TGClass_FieldDefs* sourceFields = source->GetFieldDefs();
    TGClass_FieldDefs* targetFields = target != nullptr ? target->GetFieldDefs() : nullptr;
    // A table unknown to this collection, or one without a field list on either side, is passed
    // over and the loop goes on with the next one.
    if (sourceFields == nullptr || targetFields == nullptr) continue;
    for (std::int32_t f = 0; f < sourceFields->Count(); ++f) {
      const TGClass_FieldDef* sourceField = sourceFields->FieldDef(f);
      TGClass_FieldDef* targetField = targetFields->FindFieldDef(sourceField->Field_Name());
      if (targetField != nullptr) targetField->AssignClass(sourceField);
    }
    // The copy bypasses the renaming operations that keep the name index.
    targetFields->InvalidateNameIndex();
  }
}

// ---- Registration ----

namespace {

void RegisterTableStructureAttributes() {
  RegisterVarnikAttributes(TGClass_TableStructure::StaticVarnikClass(),
                           {{1, "Description", "TGClass_TableDescription"},
                            {2, "FieldDefs", "TGClass_FieldDefs"},
                            {3, "Plausibilities", "TGClass_Plausibilities"},
                            {4, "CalcFormulas", "TGClass_CalcFormulas"},
                            {5, "FieldDependencyDefs", "TGClass_FieldDependencyDefs"},
                            {6, "CodeScanConfig", "TGClass_CodeScanConfig"}});
  RegisterVarnikAttributes(TGClass_TableStructures::StaticVarnikClass(),
                           {{0, "TableStructure", "TGClass_TableStructure"}});
}

}  // namespace

// Makes both classes known under their class IDs and then describes their children. Call it before
// code that finds these classes through RegisteredClassOf.
void ProvideTableStructureClasses() {
  ProvideVarnikClass(kTableStructureClassID, TGClass_TableStructure::StaticVarnikClass());
  ProvideVarnikClass(kTableStructuresClassID, TGClass_TableStructures::StaticVarnikClass());
  RegisterTableStructureAttributes();
}

}  // namespace varnik
