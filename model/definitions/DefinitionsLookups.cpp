// The definitions' structure checks against the system templates, the look-ups of system tables
// and table fields with their language IDs, and the general data of object types.
#include <array>
#include <optional>

#include "core/app/LocalizeStrings.h"
#include "core/model/ValueLists.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/FieldNames.h"
#include "model/tables/ParameterViews.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// Checks the tables of a definitions set against system templates and answers look-ups by table,
// field, investigation type or object type. Nearly everything works by walking the set's
// structures and stopping at the first match, so their order decides between duplicates. The
// FindVarnik look-ups fill a structure supplied by the caller and adapt that one, leaving the
// definitions as they are. The field look-ups return pointers into the set or, in FindTableField,
// fill the caller's field. A failed look-up gives null, false, -1 or an empty text rather than an
// error; only the template check raises.
constexpr std::int32_t kGeneralDataKind = 1;
constexpr std::int32_t kOneToManyKind = 16;
// A variable type, not a table kind: it equals kOneToManyKind by number alone, and the two must
// not be exchanged.
constexpr std::int32_t kGridColumnsVar = 16;

// One line of the template table: which system structure a table kind is measured against and
// whether the investigation type is corrected afterwards.
struct TTemplateRow {
  std::int32_t Kind;
  std::string_view Template;
  std::string_view TemplateWithComponents;  // empty: the same template either way
  bool CorrectsInvType;
};

// The template system structure of each checked table kind.
constexpr std::array<TTemplateRow, 31> kTemplates{{
    {1, "LOCHEAD", "", true},   {2, "LOCDEPTH", "LOCDEPTN", false}, {3, "ASBSTAMM", "", false},
    {4, "ASBBOHRL", "", false}, {5, "ASBVERFL", "", false},          {6, "ASBRTOUR", "", true},
    {7, "ASBSEINB", "", false}, {8, "ASBFILTR", "", true},           {9, "LOCPRBS", "", true},
    {10, "SNDREG", "", false},  {11, "SNDDATA", "", false},          {12, "LNKREG", "", false},
    {13, "LNKREG", "", false},  {14, "LNKREG", "", false},           {15, "ASBSPUEL", "", false},
    {16, "LOCHEADN", "", false}, {18, "LOCSVZN", "", false},         {19, "LOCDEPTV", "LOCDEPNV", false},
    {22, "LOCHNM", "", false},  {23, "LOCHNM", "", false},           {25, "LOCHEAD", "", false},
    {26, "ASBVTI", "", false},  {27, "ASBVBL", "", false},           {28, "ASBVVF", "", false},
    {29, "ASBVRT", "", true},   {30, "ASBVSE", "", false},           {31, "ASBVFI", "", true},
    {32, "ASBVSP", "", false},  {33, "ADCDESC", "", false},          {34, "EGISGEOM", "", false},
    {37, "LOCHEADN", "", false},
}};

// Kinds without a row, such as 17 or 20, give null, and the structure check then passes over the
// table.
const TTemplateRow* TemplateOf(std::int32_t kind) {
  for (const TTemplateRow& row : kTemplates)
    if (row.Kind == kind) return &row;
  return nullptr;
}

// The same six kinds whose template row has CorrectsInvType set; a kind added to one belongs in
// the other too, so that what CheckInvTypes demands is also corrected.
bool NeedsInvType(std::int32_t kind) {
  return kind == 1 || kind == 6 || kind == 8 || kind == 9 || kind == 29 || kind == 31;
}

// Compares exactly, case included. FindTableField therefore converts its table name to upper case
// before asking.
bool IsRegisterTable(std::string_view name) { return name == "LOCREG" || name == "FILREG" || name == "PRBREG"; }

// The depth fields of the register tables, which are also the fields of the data tables from which
// their units are taken.
constexpr std::array<std::string_view, 4> kRegisterDepthFields{"ZCOORDB", "ZCOORDE", "INVZBEG", "INVZEND"};

// Splits at the first dot: "LOCHEAD.ZCOORDB" gives LOCHEAD and ZCOORDB, and "A.B.C" gives A and
// B.C. Without a dot the field is empty, and the flag decides whether the text counts as the table
// name or is dropped.
void SplitTableVar(std::string_view text, std::string& table, std::string& field, bool wholeWhenNoDot) {
  const std::size_t dot = text.find('.');
  if (dot == std::string_view::npos) {
    table = wholeWhenNoDot ? std::string(text) : std::string();
    field.clear();
    return;
  }
  table = std::string(text.substr(0, dot));
  field = std::string(text.substr(dot + 1));
}

}  // namespace

// ---- Structure checks ----

void TGClass_ObjectTypeDefinitions::CheckObjectTypeStructures() {
  for (TGClass_TableStructure* structure : DefinitionsCoreStructures()) {
    TGClass_TableDescription* description = structure->GetDescription();
    // Inside the loop so that the handler still knows which table failed and can add its
    // descriptor and name to the error. The error is raised again, so the first failing table ends
    // the check and later ones stay unchecked.
    try {
      const TTemplateRow* row = TemplateOf(description->Tab_Type());
      if (row == nullptr) continue;
      // Matters for two kinds: with components, kind 2 is compared with LOCDEPTN instead of
      // LOCDEPTH and kind 19 with LOCDEPNV instead of LOCDEPTV.
      const std::string_view name = description->LayerHasComponents() && !row->TemplateWithComponents.empty()
                                        ? row->TemplateWithComponents
                                        : row->Template;
      const TGClass_TableStructure* templateStructure = GetSystemStructure(name);
      if (templateStructure == nullptr) continue;
      const TGClass_FieldDefs* templateFields = templateStructure->GetFieldDefs();
      structure->GetFieldDefs()->CompareFieldDefs(*templateFields, templateFields->FieldCount());
      // Of the general-data tables just the main one is corrected; the other marked kinds are
      // corrected wherever they occur. CheckInvTypes makes the same distinction.
      if (row->CorrectsInvType && (row->Kind != kGeneralDataKind || description->IsMainTab()))
        description->CorrectInvType();
    } catch (const std::exception& error) {
      RaiseErrorWithResourceContext(error, 2, kMsgTableStructureIncorrect,
                                    {description->Tab_Desc(), description->DisplayNameCLDefault()},
                                    EC_DataStructureError);
    }
  }
}

// True as well when the object type has no core structures, since there is nothing left unchecked.
bool TGClass_ObjectTypeDefinitions::ObjectTypeStructuresPhysicalChecked(std::string_view AObjectTypeDescriptor) const {
  for (const TGClass_TableStructure* structure : ObjectTypeCoreStructures(AObjectTypeDescriptor))
    if (!structure->StructurePhysicalChecked) return false;
  return true;
}

// Returns the display name of the first table whose field numbering fails FldCntOK, and an empty
// text when all pass.
std::string TGClass_ObjectTypeDefinitions::CheckAllFldCnt() const {
  for (const TGClass_TableStructure* structure : DefinitionsCoreStructures())
    if (!structure->GetFieldDefs()->FldCntOK()) return structure->GetDescription()->DisplayNameCLDefault();
  return {};
}

std::string TGClass_ObjectTypeDefinitions::CheckInvTypes() const {
  for (const TGClass_TableStructure* structure : DefinitionsCoreStructures()) {
    const TGClass_TableDescription* description = structure->GetDescription();
    const std::int32_t kind = description->Tab_Type();
    if (!NeedsInvType(kind)) continue;
    if (kind == kGeneralDataKind && !description->IsMainTab()) continue;
    // Two characters or fewer count as missing: "GW" reports the table, "GWM" passes. The result
    // is the display name of the first such table, or empty when there is none.
    if (description->Tab_InvestigationType().size() <= 2) return description->DisplayNameCLDefault();
  }
  return {};
}

// Adds one line per offending field, the table descriptor and the word separated by a colon and
// two spaces. The list isn't cleared first; the return value speaks for this call's finds alone.
bool TGClass_ObjectTypeDefinitions::SearchReservedWords(TStringList& AFoundList) const {
  bool found = false;
  for (const TGClass_TableStructure* structure : DefinitionsCoreStructures()) {
    const TGClass_FieldDefs* fields = structure->GetFieldDefs();
    for (std::int32_t i = 0; i < fields->FieldCount(); ++i) {
      const std::string name = fields->FieldDef(i)->Field_Name();
      for (std::string_view word : ReservedWords()) {
        if (!SameTextAscii(name, word)) continue;
        AFoundList.Add(structure->GetDescription()->Tab_Desc() + ":  " + std::string(word));
        found = true;
        // A field matches at most one word, so the rest of the words can be skipped.
        break;
      }
    }
  }
  return found;
}

// Each LOCTYPE condition must be met, and one is met when any of its comma-separated object types
// exists here. With the conditions "A,B" and "C", a set holding B and C passes, while one holding
// A and B fails. Without such a condition the answer is true.
bool TGClass_ObjectTypeDefinitions::CheckObjectTypeConditions(const TGClass_StringList& AConditions) const {
  TStringList conditions;
  if (AConditions.GetConditionList("LOCTYPE", conditions) == 0) return true;
  for (const std::string& condition : conditions) {
    TStringList parts;
    SplitAtChar(condition, U',', parts, false, false);
    bool met = false;
    for (const std::string& part : parts) met = met || HasObjectType(part);
    if (!met) return false;
  }
  return true;
}

// ---- System tables and table fields ----

bool TGClass_ObjectTypeDefinitions::FindVarnikLOCTab(std::string_view AShortTabName,
                                                     TGClass_TableStructure& ATableStructure) const {
  // The three register tables come from the system structures, not from this set, so their depth
  // fields first have to be given the units this set's data tables use.
  if (IsRegisterTable(AShortTabName)) {
    const TGClass_TableStructure* system = GetSystemStructure(AShortTabName);
    if (system == nullptr) return false;
    ATableStructure.AssignClass(system);
    for (std::string_view name : kRegisterDepthFields)
      if (TGClass_FieldDef* field = ATableStructure.GetFieldDefs()->FindFieldDef(name)) ApplyDepthRegisterFieldUnits(field);
    return true;
  }
  const TGClass_TableStructure* core = FindDefinitionsCoreStructure(AShortTabName);
  if (core == nullptr) return false;
  ATableStructure.AssignClass(core);
  // Added to the caller's structure after the assignment, which would otherwise overwrite it. The
  // other FindVarnik look-ups don't add this field.
  ATableStructure.GetFieldDefs()->AddFieldPrjID();
  return true;
}

bool TGClass_ObjectTypeDefinitions::FindVarnikHISTab(std::string_view AShortTabName,
                                                     TGClass_TableStructure& ATableStructure) const {
  const TGClass_TableStructure* core = FindDefinitionsCoreStructure(AShortTabName);
  // A table without history fields has no history table, and the caller's structure is then left
  // untouched.
  if (core == nullptr || !core->HistoryTableFieldDefs) return false;
  ATableStructure.AssignClass(core);
  // Must follow the assignment of the whole structure, which brings the current fields along; the
  // history fields then replace them. The description stays that of the table, apart from the
  // display name set next.
  ATableStructure.GetFieldDefs()->AssignClass(core->HistoryTableFieldDefs.get());
  ATableStructure.GetDescription()->DisplayName_LocalizeStrings()->SetupNew(
      GetResourceText(kMsgHistory) + ": " + core->GetDescription()->DisplayNameCLDefault());
  return true;
}

// Translates three short names to the system structures' names and takes any other name as it
// stands. For the layer table this reverses what GetPoolAndTabVar does.
bool TGClass_ObjectTypeDefinitions::FindVarnikVLQTab(std::string_view AShortTabName,
                                                     TGClass_TableStructure& ATableStructure) const {
  std::string name(AShortTabName);
  if (SameTextAscii(name, "LAYER"))
    name = "VLQLAYER";
  else if (SameTextAscii(name, "EXECUTE"))
    name = "VLQEXEC";
  else if (SameTextAscii(name, "RESDESC"))
    name = "VLQDESC";
  const TGClass_TableStructure* system = GetSystemStructure(name);
  if (system == nullptr) return false;
  ATableStructure.AssignClass(system);
  return true;
}

bool TGClass_ObjectTypeDefinitions::FindVarnikADCTab(std::string_view AShortTabName,
                                                     TGClass_TableStructure& ATableStructure) const {
  // The system structure takes precedence; a table of this set is used only when the system has
  // none of that name.
  const TGClass_TableStructure* structure = GetSystemStructure(AShortTabName);
  if (structure == nullptr) structure = FindDefinitionsCoreStructure(AShortTabName);
  if (structure == nullptr) return false;
  ATableStructure.AssignClass(structure);
  return true;
}

bool TGClass_ObjectTypeDefinitions::HasCheckedHistoryTable(std::string_view ATableDesc) const {
  const TGClass_TableStructure* core = FindDefinitionsCoreStructure(ATableDesc);
  return core != nullptr && core->HistoryTableFieldDefs != nullptr;
}

// Searches the data structures, ignoring ASCII case, and returns the first table with that
// investigation type; the pointer stays owned by the definitions.
TGClass_TableStructure* TGClass_ObjectTypeDefinitions::FindInvTypeStructure(std::string_view AInvTypeDescriptor) const {
  for (TGClass_TableStructure* structure : DefinitionsDataStructures())
    if (SameTextAscii(structure->GetDescription()->Tab_InvestigationType(), AInvTypeDescriptor)) return structure;
  return nullptr;
}

TGClass_FieldDef* TGClass_ObjectTypeDefinitions::GetTableField(std::string_view ATabName, std::string_view AFldName,
                                                               std::int32_t& AFldIdx) const {
  // Set before the table is looked up, so that an unknown table and an unknown field both leave -1
  // with a null result.
  AFldIdx = -1;
  const TGClass_TableStructure* structure = FindDefinitionsCoreStructure(ATabName);
  if (structure == nullptr) return nullptr;
  AFldIdx = structure->GetFieldDefs()->FindFieldIndex(AFldName);
  return AFldIdx >= 0 ? structure->GetFieldDefs()->FieldDef(AFldIdx) : nullptr;
}

TGClass_FieldDef* TGClass_ObjectTypeDefinitions::GetTableField(std::string_view ATabName,
                                                               std::string_view AFldName) const {
  std::int32_t index = -1;
  return GetTableField(ATabName, AFldName, index);
}

bool TGClass_ObjectTypeDefinitions::TableHasField(std::string_view ATabName, std::string_view AFldName) const {
  return GetTableField(ATabName, AFldName) != nullptr;
}

// Expects "TABLE.FIELD"; without a dot the table part is empty. The caller's field is written only
// on success.
bool TGClass_ObjectTypeDefinitions::FindTableField(std::string_view ATabVarName, TGClass_FieldDef& AField) const {
  if (ATabVarName.empty()) return false;
  std::string table, field;
  SplitTableVar(ATabVarName, table, field, false);
  const TGClass_FieldDef* found = nullptr;
  // Register tables aren't looked up in this set, so their fields come straight from the system
  // structure, without the unit adjustment FindVarnikLOCTab makes.
  if (IsRegisterTable(UpperCaseAscii(table))) {
    const TGClass_TableStructure* system = GetSystemStructure(table);
    found = system != nullptr ? system->GetFieldDefs()->FindFieldDef(field) : nullptr;
  } else {
    found = GetTableField(table, field);
  }
  if (found == nullptr) return false;
  AField.AssignClass(found);
  return true;
}

// Names the pool and the variable as known inside it. "VLQLAYER.NAME" gives "VLQ_" and
// "LAYER.NAME", and "VLQLAYER" alone gives "LAYER". Anything else, such as "LOCHEAD.NAME", gives
// "LOC_" and stays unchanged.
void TGClass_ObjectTypeDefinitions::GetPoolAndTabVar(std::string_view AVar, std::string& APool, std::string& AResVar) {
  std::string table, field;
  SplitTableVar(AVar, table, field, true);
  APool = "LOC_";
  if (SameTextAscii(table, "VLQLAYER")) {
    APool = "VLQ_";
    AResVar = AVar.find('.') != std::string_view::npos ? "LAYER." + field : "LAYER";
    return;
  }
  AResVar = std::string(AVar);
}

// Gives a register's depth field the unit and format of the data-table depth field with the most
// parameter views. Any of the four depth fields in a table of kind 1, 8 or 9 may supply them,
// whatever the name of the field passed in.
void TGClass_ObjectTypeDefinitions::ApplyDepthRegisterFieldUnits(TGClass_FieldDef* AFieldDef) const {
  if (AFieldDef == nullptr) return;
  for (const TGClass_TableStructure* structure : DefinitionsDataStructures()) {
    const std::int32_t kind = structure->GetDescription()->Tab_Type();
    if (kind != 1 && kind != 8 && kind != 9) continue;
    for (std::string_view name : kRegisterDepthFields) {
      const TGClass_FieldDef* field = structure->GetFieldDefs()->FindFieldDef(name);
      if (field == nullptr || field->Field_ParameterViews() == nullptr) continue;
      // Counted afresh for each candidate, because taking one over replaces the field's own views.
      // Starting from 0 with candidates of 2, 3 and 3 views, the first two are taken in turn and
      // the third is not: a tie keeps the earlier one.
      const std::int32_t own = AFieldDef->Field_ParameterViews() != nullptr ? AFieldDef->Field_ParameterViews()->Count() : 0;
      if (field->Field_ParameterViews()->Count() <= own) continue;
      // A field without a view collection still gets unit and format. Its own count then stays 0,
      // so the last candidate with at least one view decides.
      if (AFieldDef->Field_ParameterViews() != nullptr)
        AFieldDef->Field_ParameterViews()->AssignClass(field->Field_ParameterViews());
      AFieldDef->SetField_Unit(field->Field_Unit());
      AFieldDef->SetField_FmtText(field->Field_Fmt());
    }
  }
}

// The language ID stored with the object type's general-data table, or -1 when it has no such
// table.
std::int32_t TGClass_ObjectTypeDefinitions::FindObjectTypeTranslationID(std::string_view AObjectTypeDescriptor) const {
  const TGClass_TableStructure* structure = FindObjectTypeCoreStructure(AObjectTypeDescriptor, kGeneralDataKind);
  return structure != nullptr ? structure->GetDescription()->Tab_Language() : -1;
}

std::int32_t TGClass_ObjectTypeDefinitions::FindInvTypeTranslationID(std::string_view AInvTypeDescriptor) const {
  const TGClass_TableStructure* structure = FindInvTypeStructure(AInvTypeDescriptor);
  return structure != nullptr ? structure->GetDescription()->Tab_Language() : -1;
}

std::int32_t TGClass_ObjectTypeDefinitions::FindMaskTranslationID(std::string_view AMaskLinkDescriptor) const {
  // The descriptor may name an object type or a table. An object type without an ID of its own
  // falls through to the table look-up instead of ending with -1.
  if (HasObjectType(AMaskLinkDescriptor))
    if (const std::int32_t id = FindObjectTypeTranslationID(AMaskLinkDescriptor); id != -1) return id;
  const TGClass_TableStructure* structure = FindDefinitionsCoreStructure(AMaskLinkDescriptor);
  return structure != nullptr ? structure->GetDescription()->Tab_Language() : -1;
}

// True when some general-data table has a field named EPSG that uses this dictionary; other fields
// and other table kinds aren't considered.
bool TGClass_ObjectTypeDefinitions::DICT_DictionaryIsEPSG(std::string_view ADicDesc) const {
  for (const TGClass_TableStructure* structure : DefinitionsCoreStructures()) {
    if (structure->GetDescription()->Tab_Type() != kGeneralDataKind) continue;
    const TGClass_FieldDef* field = structure->GetFieldDefs()->FindFieldDef("EPSG");
    if (field != nullptr && SameTextAscii(field->Field_Dic(), ADicDesc)) return true;
  }
  return false;
}

// ---- General data and grid columns ----

bool TGClass_ObjectTypeDefinitions::GeneralDataGridAllowed(std::string_view AObjectTypeDescriptor) const {
  const TGClass_TableStructure* structure = FindObjectTypeCoreStructure(AObjectTypeDescriptor, kGeneralDataKind);
  // An object type without a general-data table is refused just like one whose general data is
  // class data.
  return structure != nullptr && !structure->GetDescription()->IsClassData();
}

// Merges the general-data tables of an object type into one structure. The first table supplies
// the description and its fields, and the others append the fields it lacks: X, Y merged with Y, Z
// gives X, Y, Z. An unknown object type leaves the caller's structure as it was.
void TGClass_ObjectTypeDefinitions::GeneralDataBuildTableStructure(std::string_view AObjectTypeDescriptor,
                                                                   TGClass_TableStructure& AStructure) const {
  if (!HasObjectType(AObjectTypeDescriptor)) return;
  const TGClass_TableStructure* general = FindObjectTypeCoreStructure(AObjectTypeDescriptor, kGeneralDataKind);
  if (general != nullptr) AStructure.AssignClass(general);
  for (const TGClass_TableStructure* structure : ObjectTypeCoreStructures(AObjectTypeDescriptor, kGeneralDataKind)) {
    // The base table is already in the result, so it is recognised by its descriptor and skipped.
    if (general != nullptr && structure->GetDescription()->Tab_Desc() == general->GetDescription()->Tab_Desc()) continue;
    const TGClass_FieldDefs* fields = structure->GetFieldDefs();
    for (std::int32_t i = 0; i < fields->FieldCount(); ++i) {
      const TGClass_FieldDef* field = fields->FieldDef(i);
      // On equal names the field that came first keeps its definition; a later table can't change
      // its type or length.
      if (!AStructure.GetFieldDefs()->HasField(field->Field_Name()))
        AStructure.GetFieldDefs()->AddClassCopyToCollection(field);
    }
  }
  // Comes last because the assignment above brought in the base table's descriptor, while the
  // merged structure goes by the object type's.
  AStructure.GetDescription()->SetTab_Desc(AObjectTypeDescriptor);
}

// Goes through the object types in order. When several share the general-data table, the first of
// them is returned; an empty text means none uses it.
std::string TGClass_ObjectTypeDefinitions::FindObjectTypeDescriptorByGenDataStructureDesc(
    std::string_view AStructureDesc) const {
  const TGClass_ObjectTypes* objectTypes = GetObjectTypes();
  for (std::int32_t i = 0; i < objectTypes->Count(); ++i) {
    const std::string descriptor = objectTypes->ObjectType(i)->Descriptor();
    for (const TGClass_TableStructure* structure : ObjectTypeCoreStructures(descriptor, kGeneralDataKind))
      if (SameTextAscii(structure->GetDescription()->Tab_Desc(), AStructureDesc)) return descriptor;
  }
  return {};
}

// True only when the object type's general data is class data. The descriptor is written in that
// case alone, so on false the caller's text keeps its former value.
bool TGClass_ObjectTypeDefinitions::ObjectType_GeneralDataVarnikClass(std::string_view AObjectTypeDescriptor,
                                                                      std::string& AGenDataStructureDesc) const {
  const TGClass_TableStructure* structure = FindObjectTypeDataStructure(AObjectTypeDescriptor, kGeneralDataKind);
  if (structure == nullptr || !structure->GetDescription()->IsClassData()) return false;
  AGenDataStructureDesc = structure->GetDescription()->Tab_Desc();
  return true;
}

bool TGClass_ObjectTypeDefinitions::ObjectType_GeneralDataVarnikClass(std::string_view AObjectTypeDescriptor) const {
  std::string unused;
  return ObjectType_GeneralDataVarnikClass(AObjectTypeDescriptor, unused);
}

// Collects the zero-based indexes of the fields a grid shows. A column list stored in the object
// type's variables comes first; if it yields nothing, a default range by table kind is used.
// Indexes already in the list stay, and suppress the default, when no variable matches.
void TGClass_ObjectTypeDefinitions::PrepareGridFldIndexes(std::string_view AObjectTypeDescriptor,
                                                          const TGClass_TableStructure& TableStructure,
                                                          TGClass_IDList& FldIndexes) const {
  const TGClass_FieldDefs* fields = TableStructure.GetFieldDefs();
  const std::int32_t fieldCount = fields->FieldCount();
  if (const TGClass_ObjectTypeVars* vars = FindObjectTypeVars(AObjectTypeDescriptor)) {
    for (std::int32_t i = 0; i < vars->Count(); ++i) {
      const TGClass_ObjectTypeVar* var = vars->Var(i);
      // The variable's display name holds the descriptor of the table it applies to, so an object
      // type can carry one column list per table.
      if (var == nullptr || var->VarType() != kGridColumnsVar || var->ObjectTypeVarValue().empty() ||
          !SameTextAscii(var->DisplayNameCLDefault(), TableStructure.GetDescription()->Tab_Desc()))
        continue;
      FldIndexes.FreeAll();
      TStringList parts;
      SplitAtChar(var->ObjectTypeVarValue(), U',', parts, true, true);
      for (const std::string& part : parts) {
        if (!IsIntegerText(part)) continue;
        // Stored positions count from 1 while the indexes count from 0. With 10 fields, "3,5,12"
        // gives the indexes 2 and 4, and 12 is dropped as out of range. Position 3 is therefore
        // the first that can appear.
        const std::int32_t position = TextToIntOrZero(part);
        // Positions 1 and 2 are the key fields.
        if (position > 2 && position <= fieldCount) FldIndexes.AddID(static_cast<std::uint32_t>(position - 1));
      }
      // The first matching variable decides, even when none of its positions was usable; a second
      // one for the same table isn't read.
      break;
    }
  }
  if (FldIndexes.Count() > 0) return;
  // Index 2 skips the two key fields; some kinds start later. A table of kind 11 with 6 fields
  // shows the indexes 3, 4 and 5.
  std::int32_t first = 2;
  switch (TableStructure.GetDescription()->Tab_Type()) {
    case 6: {
      // Kind 6 starts at its ELCODE field wherever that stands, and falls back to index 2 when the
      // table has none.
      const std::int32_t code = fields->FindFieldIndex("ELCODE");
      first = code >= 0 ? code : 2;
      break;
    }
    case 9: case 11: case 23: first = 3; break;
    case 12: case 13: case 14: first = 4; break;
    default: break;
  }
  // VARNIKGUID is left out of the default range; a stored column list may still name its position.
  for (std::int32_t i = first; i < fieldCount; ++i)
    if (!fields->FieldDef(i)->IsField("VARNIKGUID")) FldIndexes.AddID(static_cast<std::uint32_t>(i));
}

std::string TGClass_ObjectTypeDefinitions::GetHExtHint() const {
  std::string text;
  for (const TGClass_TableStructure* structure : DefinitionsDataStructures()) {
    const TGClass_TableDescription* description = structure->GetDescription();
    if (description->Tab_Type() != kOneToManyKind) continue;
    const std::string name = description->DisplayNameIPLocalized();
    // Main tables go to the front and others to the end, separated by line breaks. The tables A, M
    // and B, with M the main one, read M, A, B. Of two main tables the later one ends up on top.
    if (description->IsMainTab())
      text = text.empty() ? name : name + "\r\n" + text;
    else
      text = text.empty() ? name : text + "\r\n" + name;
  }
  // With no one-to-many table to name, a general text stands in, so the hint isn't left blank.
  return text.empty() ? GetResourceText(kMsgAdditionalComments) : text;
}

}  // namespace varnik
