// The record layout of a measurement data type: the reserved head fields, the field lists of
// its tables in both data models, and the look-ups and upkeep of its parameter definitions.
// Record indexes are stored data: reserved fields 0 to 7, then the parameters in group order.
#include <set>
#include <string>

#include "catalogues/measurements/MeasurementDataType.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/VarnikError.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// Property idents inside a parameter group: 1 holds its descriptor, 5 its list of field
// definitions. NewGroupWithDescriptor also fills ident 2 with the display name.
constexpr std::int32_t kGroupDescriptorIdent = 1;
constexpr std::int32_t kGroupParamDefsIdent = 5;

// The position in this array is the record index of the field, so SMPDATE has index 4. The first
// three identify the record and the last three describe the sample;
// FIELDDEFS_DATTYPE_GetDataTypeFieldDefs splits them at position 3, so a change of order breaks
// both.
constexpr std::string_view kHeadFields[] = {"INVID", "INVTYPE", "SMPID", "SMPNAME", "SMPDATE", "SMPTIME"};
// These follow the head fields as record indexes 6 and 7. The order counts here as well.
constexpr std::string_view kRegisterExtensionFields[] = {"PARSMPID", "VARNIKGUID"};

// Returns null when the structure, its field list or the field is missing. The result belongs to
// the system structure, so a caller that wants to alter it has to work on a copy.
TGClass_FieldDef* SystemField(std::string_view structure, std::string_view fieldName) {
  const TGClass_TableStructure* table = GetSystemStructure(structure);
  const TGClass_FieldDefs* defs = table != nullptr ? table->GetFieldDefs() : nullptr;
  return defs != nullptr ? defs->FindFieldDef(fieldName) : nullptr;
}

// Appends behind whatever the target already holds; an unknown structure leaves the target as it
// was.
void AppendSystemStructure(TGClass_FieldDefs& target, std::string_view structure) {
  const TGClass_TableStructure* table = GetSystemStructure(structure);
  const TGClass_FieldDefs* defs = table != nullptr ? table->GetFieldDefs() : nullptr;
  if (defs == nullptr) return;
  for (std::int32_t i = 0; i < defs->FieldCount(); ++i)
    if (const TGClass_FieldDef* def = defs->FieldDef(i)) target.InsertFieldDefCopy(target.FieldCount(), *def);
}

// The extra field sets of the value tables; each field's long name is its own name.
enum class TExtraKind : std::uint8_t { Text, Float, Date, TimeStamp };
// Length is read for Text fields only, the other kinds carry 0 there. It is an 8-bit value, so no
// text field in these tables can be longer than 255.
struct TExtraField {
  std::string_view Name;
  TExtraKind Kind;
  std::uint8_t Length;
};
// Added to the value table only, and only under Option_ExtendedParameters. The order of the
// entries is the order of the fields in the table.
constexpr TExtraField kExtendedFields[] = {
    {"MESLABORAT", TExtraKind::Text, 100}, {"MESLABNR", TExtraKind::Text, 50},
    {"MESPREPARA", TExtraKind::Text, 100}, {"MESCONFIDE", TExtraKind::Float, 0},
    {"MESRESRELA", TExtraKind::Text, 100}, {"MESEVIDENC", TExtraKind::Float, 0},
    {"MESPLAUSI", TExtraKind::Text, 100},  {"MESEXTRACT", TExtraKind::Text, 100},
    {"MESMATRIX", TExtraKind::Text, 100},  {"MESINTERPR", TExtraKind::Text, 100},
    {"MESLABDATE", TExtraKind::Date, 0},   {"MESLABTIME", TExtraKind::Text, 5}};
// Shared by the value and the text table under Option_LabCondition.
constexpr TExtraField kLabConditionFields[] = {
    {"MESCOND", TExtraKind::Text, 100},         {"FIELD_LAB", TExtraKind::Text, 100},
    {"MESMATURE", TExtraKind::Date, 0},         {"MESCREADAT", TExtraKind::TimeStamp, 0},
    {"MESCREAUSR", TExtraKind::Text, 50},       {"MESEDITDAT", TExtraKind::TimeStamp, 0},
    {"MESEDITUSR", TExtraKind::Text, 50}};
// Shared by the value and the text table under Option_QualityCheck, behind the lab condition
// fields when both options are set.
constexpr TExtraField kQualityFields[] = {
    {"QUALI_FLAG", TExtraKind::Float, 0}, {"QUALI_TEXT", TExtraKind::Text, 250},
    {"QUALI_DATE", TExtraKind::TimeStamp, 0}, {"QUALI_USER", TExtraKind::Text, 50}};

// N is deduced from the array, so a field added to one of the tables above is picked up without a
// count to maintain.
template <std::size_t N>
void AppendExtraFields(TGClass_FieldDefs& target, const TExtraField (&fields)[N]) {
  for (const TExtraField& field : fields) {
    switch (field.Kind) {
      case TExtraKind::Text: target.AddTextFieldDef(field.Name, field.Length, field.Name); break;
      // Length and decimals are set by hand because the add call takes names only: 20 places, 4 of
      // them decimals.
      case TExtraKind::Float: {
        TGClass_FieldDef* def = target.AddDoubleFieldDef(field.Name, field.Name);
        def->SetField_Len(20);
        def->SetField_Dec(4);
        break;
      }
      case TExtraKind::Date: target.AddDateFieldDef(field.Name, field.Name); break;
      case TExtraKind::TimeStamp: {
        TGClass_FieldDef* def = target.AddTimeStampFieldDef(field.Name, field.Name);
        def->SetField_Len(20);
        def->SetField_Dec(10);
        break;
      }
    }
  }
}

}  // namespace

// ---- Parameter groups ----

std::vector<TG_Varnik*> TGClass_MeasurementDataType::ParameterGroups() const {
  // The result is a separate vector of pointers in collection order. That order decides the record
  // indexes of the parameters, and the separate vector lets MESPROGRAMS_ClearEmptyPrograms remove
  // groups while it loops.
  std::vector<TG_Varnik*> groups;
  const TG_Varnik* collection = MeasurementParameterGroups();
  if (collection == nullptr) return groups;
  for (TG_Object* item : *collection)
    if (TG_Varnik* group = item->AsVarnik()) groups.push_back(group);
  return groups;
}

std::string TGClass_MeasurementDataType::GroupDescriptor(const TG_Varnik& group) {
  return group.GetPVString(kGroupDescriptorIdent);
}

// Null means that the property is missing or holds another class; callers treat such a group as
// one without parameters. The list comes back writable even from a const group, and the upkeep
// methods below edit through it.
TGClass_FieldDefs* TGClass_MeasurementDataType::GroupParamDefs(const TG_Varnik& group) {
  TG_Object* object = group.GetObject(kGroupParamDefsIdent);
  return object != nullptr ? dynamic_cast<TGClass_FieldDefs*>(object->AsVarnik()) : nullptr;
}

// Flattens the groups into one list, in which entry n has the record index kParameterStart + n.
// With groups of two and three parameters, the first one of the second group is entry 2. Adding,
// removing or moving a parameter therefore shifts the index of those behind it. The list is built
// anew on each call, so loops should keep the result.
std::vector<TGClass_FieldDef*> TGClass_MeasurementDataType::Parameters() const {
  std::vector<TGClass_FieldDef*> parameters;
  for (const TG_Varnik* group : ParameterGroups()) {
    const TGClass_FieldDefs* defs = GroupParamDefs(*group);
    if (defs == nullptr) continue;
    for (std::int32_t i = 0; i < defs->FieldCount(); ++i)
      if (TGClass_FieldDef* def = defs->FieldDef(i)) parameters.push_back(def);
  }
  return parameters;
}

// Does not check whether the descriptor is already in use; the caller has to look first. Returns
// the parameter list of the new group, or null when there is no collection or the group cannot be
// made.
TGClass_FieldDefs* TGClass_MeasurementDataType::NewGroupWithDescriptor(std::string_view descriptor,
                                                                      std::string_view displayName) {
  TG_Varnik* collection = MeasurementParameterGroups();
  if (collection == nullptr) return nullptr;
  TG_Varnik* group = collection->AddClassToCollection(kMeasurementParameterGroupClassID);
  if (group == nullptr) return nullptr;
  // Items as the group class declares them; a placeholder group is made without them.
  if (group->FindProperty(kGroupDescriptorIdent) == nullptr)
    group->InitProperty(TPropertyKind::String, kGroupDescriptorIdent);
  group->SetPVString(kGroupDescriptorIdent, descriptor);
  if (group->FindProperty(2) == nullptr) group->InitProperty(TPropertyKind::String, 2);
  group->SetPVString(2, displayName);
  // A list that came with the group class is kept; one is created only when it is missing.
  if (GroupParamDefs(*group) == nullptr) group->InitVarnikClass<TGClass_FieldDefs>(kGroupParamDefsIdent);
  return GroupParamDefs(*group);
}

// ---- Field lists ----

void TGClass_MeasurementDataType::FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(
    TGClass_FieldDefs& AFieldDefs, TDataTypeFieldListType ADataTypeFieldListType) const {
  // The list is rebuilt from nothing, so fields the caller had in it are lost.
  AFieldDefs.ClearFields();
  // The complete and the database table get all six head fields, the user parameter list gets only
  // the three sample fields, and other list types get the parameters alone.
  const bool withIdentity = ADataTypeFieldListType == dtfltp_CompleteTable ||
                            ADataTypeFieldListType == dtfltp_DatabaseTable;
  const bool withSample = withIdentity || ADataTypeFieldListType == dtfltp_UserParameters;
  const bool userList = ADataTypeFieldListType == dtfltp_UserParameters;
  // Appends a copy of a system field. The switch of SMPDATE to a time stamp is made on that copy,
  // so the system structure keeps its own type.
  auto take = [&](std::string_view structure, std::string_view name) {
    const TGClass_FieldDef* def = SystemField(structure, name);
    if (def == nullptr) return;  // missing from its structure: skipped
    TGClass_FieldDef* copy = AFieldDefs.InsertFieldDefCopy(AFieldDefs.FieldCount(), *def);
    if (INFO_UseTimeStamp() && name == "SMPDATE") copy->SetFieldTypeType(varnft_TimeStamp);
  };
  for (std::size_t i = 0; i < std::size(kHeadFields); ++i) {
    const std::string_view name = kHeadFields[i];
    // Positions 0 to 2 need withIdentity, 3 to 5 need withSample. For a user parameter list INVID
    // at 0 is skipped, while SMPNAME at 3 goes on to the option checks.
    if (i < 3 ? !withIdentity : !withSample) continue;
    // The options hide sample fields in the user list only. The table layouts keep these columns
    // whatever the options say.
    if (userList && name == "SMPNAME" && Option_WithoutName()) continue;
    if (userList && name == "SMPDATE" && Option_WithoutDateTime()) continue;
    // A type without date and time loses the time too, even if Option_WithoutTime is not set.
    if (userList && name == "SMPTIME" && (Option_WithoutDateTime() || Option_WithoutTime())) continue;
    take("DATTABS", name);
  }
  // Only the complete table has the extension fields. They must come before the parameters, so
  // that list positions agree with the record indexes: six head fields, these two, then the
  // parameters.
  if (ADataTypeFieldListType == dtfltp_CompleteTable)
    for (const std::string_view name : kRegisterExtensionFields) take("MESREGEXT", name);
  for (const TGClass_FieldDef* def : Parameters()) AFieldDefs.InsertFieldDefCopy(AFieldDefs.FieldCount(), *def);
}

void TGClass_MeasurementDataType::FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(
    TDataTypeTableType DataTypeTableType, TGClass_FieldDefs& FieldDefs) const {
  FieldDefs.ClearFields();
  switch (DataTypeTableType) {
    // This call clears and fills the list itself, and the table takes none of the optional field
    // sets, hence the return.
    case dttt_tab01: FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(FieldDefs, dtfltp_DatabaseTable); return;
    // Value and text tables leave the switch by break to reach the optional sets below; the tables
    // that return do not get them. The full order for values is LDMVAL, extended, lab condition,
    // quality.
    case dttt_val:
      AppendSystemStructure(FieldDefs, "LDMVAL");
      if (Option_ExtendedParameters()) AppendExtraFields(FieldDefs, kExtendedFields);
      break;
    case dttt_txt: AppendSystemStructure(FieldDefs, "LDMTXT"); break;
    case dttt_dat: AppendSystemStructure(FieldDefs, "LDMDAT"); return;
  }
  if (Option_LabCondition()) AppendExtraFields(FieldDefs, kLabConditionFields);
  if (Option_QualityCheck()) AppendExtraFields(FieldDefs, kQualityFields);
}

// Appends to FieldDefs without clearing it and returns how many were added. Despite the counter's
// name the own parameters stay in place. The result follows parameter order, not list order: with
// parameters A, B and a list B, A, X it appends A, B and returns 2.
std::int32_t TGClass_MeasurementDataType::MESPARAM_DATATYPE_FieldDefsByFieldList(
    TGClass_FieldDefs& FieldDefs, const TStringList& FieldList) const {
  std::int32_t moved = 0;
  for (const TGClass_FieldDef* def : Parameters()) {
    if (FieldList.IndexOf(def->Field_Name()) < 0) continue;
    FieldDefs.InsertFieldDefCopy(FieldDefs.FieldCount(), *def);
    ++moved;
  }
  return moved;
}

// Fills List and, if given, defs in step: line n of the text belongs to definition n. Both are
// cleared first.
void TGClass_MeasurementDataType::FIELDDEFS_GetFieldNames(TStringList& List,
                                                          TLTO_BuildFieldListOptions BuildFieldListOptions,
                                                          std::vector<TGClass_FieldDef*>* defs) const {
  List.Clear();
  if (defs != nullptr) defs->clear();
  // The one place where either list grows, which keeps the two the same length.
  auto addName = [&](TGClass_FieldDef& def, std::string line) {
    List.Add(std::move(line));
    if (defs != nullptr) defs->push_back(&def);
  };
  if (BuildFieldListOptions.Contains(lbtvo_AddMesswerteHeader)) {
    for (const std::string_view name : {"SMPNAME", "SMPDATE", "SMPTIME"}) {
      TGClass_FieldDef* def = SystemField("DATTABS", name);
      if (def == nullptr) continue;
      // Field names win when both options are set. With neither option the line shows both, for
      // example "Date [SMPDATE]" for a field whose long name is Date.
      if (BuildFieldListOptions.Contains(lbtvo_FieldNames)) {
        addName(*def, def->Field_Name());
      } else if (BuildFieldListOptions.Contains(lbtvo_FieldLongOnly)) {
        addName(*def, def->Field_Long());
      } else {
        addName(*def, def->Field_Long() + " [" + def->Field_Name() + "]");
      }
    }
  }
  for (const TG_Varnik* group : ParameterGroups()) {
    const TGClass_FieldDefs* paramDefs = GroupParamDefs(*group);
    if (paramDefs == nullptr) continue;
    // One field at a time, so that each line keeps its definition (the options may skip one).
    for (std::int32_t i = 0; i < paramDefs->FieldCount(); ++i) {
      TStringList line;
      paramDefs->GetFieldNamesExt(line, BuildFieldListOptions, "", i, i);
      // A field that the options filter out yields no line and must then add no definition either,
      // or the two lists would drift apart.
      if (TGClass_FieldDef* def = paramDefs->FieldDef(i); def != nullptr && line.Count() == 1) addName(*def, line[0]);
    }
  }
}

// Lists groups without a parameter list as well, so line n matches entry n of ParameterGroups.
void TGClass_MeasurementDataType::PARAMS_GetNames(TStringList& ANameList) const {
  ANameList.Clear();
  for (const TG_Varnik* group : ParameterGroups()) ANameList.Add(group->UserClassNameWithDesc(kGroupDescriptorIdent));
}

// Adds to the map without clearing it, so an ID that is already there on entry counts as a
// duplicate too. On a duplicate it throws, and the entries made up to then stay in the map.
void TGClass_MeasurementDataType::FIELDDEFS_GetParamIDMap(std::map<std::int32_t, std::int32_t>& ParamIDMap) const {
  const std::vector<TGClass_FieldDef*> parameters = Parameters();
  for (std::size_t n = 0; n < parameters.size(); ++n) {
    const auto paramID = static_cast<std::int32_t>(parameters[n]->Param_ID());
    // A parameter without an ID gets no entry but still uses up its index: the IDs 7, 0, 9 map 7
    // to kParameterStart and 9 to kParameterStart + 2.
    if (paramID == 0) continue;
    if (!ParamIDMap.emplace(paramID, kParameterStart + static_cast<std::int32_t>(n)).second)
      throw EVarnikError::CreateStr("internal Error: 1302 " + parameters[n]->Field_Name());
  }
}

// ---- Look-ups ----

std::int32_t TGClass_MeasurementDataType::FIELDDEFS_DATTYPE_FindFieldIndex(std::string_view FieldName) const {
  // Reserved names are tried first, so a parameter that bears the same name cannot be reached
  // through this look-up.
  for (std::size_t i = 0; i < std::size(kHeadFields); ++i)
    if (SameTextAscii(FieldName, kHeadFields[i])) return static_cast<std::int32_t>(i);
  for (std::size_t i = 0; i < std::size(kRegisterExtensionFields); ++i)
    if (SameTextAscii(FieldName, kRegisterExtensionFields[i])) return 6 + static_cast<std::int32_t>(i);
  const std::vector<TGClass_FieldDef*> parameters = Parameters();
  for (std::size_t n = 0; n < parameters.size(); ++n)
    if (parameters[n]->IsField(FieldName)) return kParameterStart + static_cast<std::int32_t>(n);
  return -1;
}

// The definition and the index come from separate look-ups. DATTABS and MESREGEXT are searched
// whole, so a field of theirs outside the reserved names can come back with index -1. Callers that
// need the index must check it as well as the pointer.
TGClass_FieldDef* TGClass_MeasurementDataType::FIELDDEFS_DATTYPE_FindFieldDef(std::string_view FieldName,
                                                                            std::int32_t& FieldIndex) const {
  TGClass_FieldDef* def = SystemField("DATTABS", FieldName);
  if (def == nullptr) def = SystemField("MESREGEXT", FieldName);
  if (def == nullptr) def = MESPARAM_DATTYPE_FindFieldDef(FieldName);
  FieldIndex = def != nullptr ? FIELDDEFS_DATTYPE_FindFieldIndex(FieldName) : -1;
  return def;
}

TGClass_FieldDef* TGClass_MeasurementDataType::FIELDDEFS_DATTYPE_FindFieldDef(std::string_view FieldName) const {
  std::int32_t index = -1;
  return FIELDDEFS_DATTYPE_FindFieldDef(FieldName, index);
}

// Searches the parameters only, not the reserved fields; the first match in group order wins.
TGClass_FieldDef* TGClass_MeasurementDataType::MESPARAM_DATTYPE_FindFieldDef(std::string_view FieldName) const {
  for (TGClass_FieldDef* def : Parameters())
    if (def->IsField(FieldName)) return def;
  return nullptr;
}

TGClass_FieldDef* TGClass_MeasurementDataType::MESPARAM_DATTYPE_FindFieldDefByIndex(std::int32_t FieldIndex) const {
  // Must come before the subtraction: a reserved or negative index would otherwise turn into a
  // huge unsigned number. Past the end, the size check below gives null.
  if (FieldIndex < kParameterStart) return nullptr;
  const std::vector<TGClass_FieldDef*> parameters = Parameters();
  const auto n = static_cast<std::size_t>(FieldIndex - kParameterStart);
  return n < parameters.size() ? parameters[n] : nullptr;
}

TGClass_FieldDef* TGClass_MeasurementDataType::MESPARAM_DATTYPE_FindFieldDefByParamID(std::uint32_t ParamId) const {
  for (TGClass_FieldDef* def : Parameters())
    if (def->Param_ID() == ParamId) return def;
  return nullptr;
}

// A name that is not a parameter, reserved fields included, gives an empty string.
std::string TGClass_MeasurementDataType::MESPARAM_DATTYPE_GetFieldLongDisplay(std::string_view AFieldName) const {
  const TGClass_FieldDef* def = MESPARAM_DATTYPE_FindFieldDef(AFieldName);
  return def != nullptr ? def->Field_Long() : std::string();
}

// Returns a record index, with DEPTH preferred over GDEPTH when the type has both, and -1 when it
// has neither.
std::int32_t TGClass_MeasurementDataType::MESPARAM_DATTYPE_FindDEPTHFieldIndex() const {
  if (MESPARAM_DATTYPE_HasField("DEPTH")) return FIELDDEFS_DATTYPE_FindFieldIndex("DEPTH");
  if (MESPARAM_DATTYPE_HasField("GDEPTH")) return FIELDDEFS_DATTYPE_FindFieldIndex("GDEPTH");
  return -1;
}

// The first parameter flagged as offset in group order counts; an empty name tells the two methods
// below that there is none.
std::string TGClass_MeasurementDataType::MESPARAM_DATTYPE_GetOffsetFieldName() const {
  for (const TGClass_FieldDef* def : Parameters())
    if (def->IsMesParamOffset()) return def->Field_Name();
  return {};
}

std::int32_t TGClass_MeasurementDataType::MESPARAM_DATTYPE_GetOffsetFieldIndex() const {
  const std::string name = MESPARAM_DATTYPE_GetOffsetFieldName();
  return name.empty() ? -1 : FIELDDEFS_DATTYPE_FindFieldIndex(name);
}

TGClass_FieldDef* TGClass_MeasurementDataType::MESPARAM_DATTYPE_GetOffsetField(std::int32_t& FieldIndex) const {
  // Set before the early exit, so that the caller gets a defined index when the type has no offset
  // field.
  FieldIndex = -1;
  const std::string name = MESPARAM_DATTYPE_GetOffsetFieldName();
  return name.empty() ? nullptr : FIELDDEFS_DATTYPE_FindFieldDef(name, FieldIndex);
}

// Appends the record indexes of the named fields to GridFields, in the order of FieldNames. Names
// that resolve to no definition or no index are left out. With a group descriptor, only parameters
// of that group pass.
void TGClass_MeasurementDataType::MESPARAM_DATTYPE_BuildGridFields(const TStringList& FieldNames,
                                                                   TGClass_IDList& GridFields,
                                                                   std::string_view ParameterGroupDescriptor) const {
  for (const std::string& name : FieldNames) {
    std::int32_t index = -1;
    const TGClass_FieldDef* def = FIELDDEFS_DATTYPE_FindFieldDef(name, index);
    if (def == nullptr || index < 0) continue;
    if (!ParameterGroupDescriptor.empty()) {
      // Reserved fields belong to no parameter group, so a group filter drops them.
      if (index < kParameterStart) continue;
      // Climbs two levels: the parent of a definition is its field list, and the parent of that
      // list is the group.
      const TG_Varnik* owner = def->ParentVarnik != nullptr ? def->ParentVarnik->ParentVarnik : nullptr;
      if (owner == nullptr || !SameTextAscii(GroupDescriptor(*owner), ParameterGroupDescriptor)) continue;
    }
    GridFields.AddID(static_cast<std::uint32_t>(index));
  }
}

// ---- Counts and properties ----

std::int32_t TGClass_MeasurementDataType::MESPARAM_DATATYPE_Count() const {
  return static_cast<std::int32_t>(Parameters().size());
}

// AFieldName names the parameter being edited, which is left out of the comparison so that it does
// not clash with itself. An empty value counts as unique, so many parameters may leave a property
// blank.
bool TGClass_MeasurementDataType::MESPARAM_DATTYPE_PropertyIsUnique(std::string_view AProperty,
                                                                    std::string_view APropertyValue,
                                                                    std::string_view AFieldName) const {
  if (APropertyValue.empty() || AFieldName.empty()) return true;
  for (const TGClass_FieldDef* def : Parameters())
    if (def->Field_Name() != AFieldName && def->GetProperty(AProperty) == APropertyValue) return false;
  return true;
}

// Unlike the general property check this one ignores case, and an empty long name is compared like
// any other.
bool TGClass_MeasurementDataType::MESPARAM_DATTYPE_FieldLongIsUnique(std::string_view ALongName,
                                                                     std::string_view AFieldName) const {
  if (AFieldName.empty()) return true;
  const std::string wanted = UpperCaseLocale(ALongName);
  for (const TGClass_FieldDef* def : Parameters())
    if (def->Field_Name() != AFieldName && UpperCaseLocale(def->Field_Long()) == wanted) return false;
  return true;
}

void TGClass_MeasurementDataType::MESPARAM_DATATYPE_ReduceListByLabor(TStringList& FieldList,
                                                                      std::string_view Labor) const {
  // Runs backwards because Delete moves the later entries down; going forwards would skip the
  // entry after each deletion. Names that are not parameters of this type are removed too.
  for (int i = FieldList.Count() - 1; i >= 0; --i) {
    const TGClass_FieldDef* def = MESPARAM_DATTYPE_FindFieldDef(FieldList[i]);
    if (def == nullptr || !def->IsAssigned2Lab(Labor)) FieldList.Delete(i);
  }
}

bool TGClass_MeasurementDataType::DICT_Need(std::string_view Descriptor) const {
  // Without this an empty descriptor would match parameters that have no dictionary.
  if (Descriptor.empty()) return false;
  for (const TGClass_FieldDef* def : Parameters())
    if (SameTextAscii(def->Field_Dic(), Descriptor)) return true;
  return false;
}

// ---- Upkeep of the own parameters ----

void TGClass_MeasurementDataType::MESPARAM_DATTYPE_AddFieldDef(const TGClass_FieldDef* AFieldDef) {
  // Files a copy under the group whose descriptor equals the definition's own Field_Grp. No group
  // is created here: if none matches, nothing is added and the caller is not told.
  if (AFieldDef == nullptr) return;
  for (const TG_Varnik* group : ParameterGroups()) {
    if (GroupDescriptor(*group) != AFieldDef->Field_Grp()) continue;
    if (TGClass_FieldDefs* defs = GroupParamDefs(*group)) defs->InsertFieldDefCopy(defs->FieldCount(), *AFieldDef);
    return;
  }
}

void TGClass_MeasurementDataType::MESPARAM_DATTYPE_AddFieldDefs(const TGClass_FieldDefs& AFieldDefs) {
  for (std::int32_t i = 0; i < AFieldDefs.FieldCount(); ++i) MESPARAM_DATTYPE_AddFieldDef(AFieldDefs.FieldDef(i));
}

// Empties the lists but keeps the groups, unlike the two removal methods below, which end by
// dropping the emptied groups.
void TGClass_MeasurementDataType::MESPARAM_DATTYPE_ClearAllParameters() {
  for (const TG_Varnik* group : ParameterGroups())
    if (TGClass_FieldDefs* defs = GroupParamDefs(*group)) defs->ClearFields();
}

void TGClass_MeasurementDataType::MESPARAM_DATATYPE_DropFields(const TGClass_FieldDefs& DropFields) {
  for (const TG_Varnik* group : ParameterGroups()) {
    TGClass_FieldDefs* defs = GroupParamDefs(*group);
    if (defs == nullptr) continue;
    // Backwards, since a removal shifts the entries behind it.
    for (std::int32_t i = defs->FieldCount() - 1; i >= 0; --i)
      if (const TGClass_FieldDef* def = defs->FieldDef(i); def != nullptr && DropFields.HasField(def->Field_Name()))
        defs->RemoveFieldAt(i);
  }
  // Comes last, because only now is it known which groups have lost their final field.
  MESPROGRAMS_ClearEmptyPrograms();
}

void TGClass_MeasurementDataType::MESPARAM_RemoveUnselected() {
  for (const TG_Varnik* group : ParameterGroups())
    if (TGClass_FieldDefs* defs = GroupParamDefs(*group)) defs->MES_RemoveUnselected();
  MESPROGRAMS_ClearEmptyPrograms();
}

void TGClass_MeasurementDataType::MESPROGRAMS_ClearEmptyPrograms() {
  TG_Varnik* collection = MeasurementParameterGroups();
  if (collection == nullptr) return;
  // Loops over the vector from ParameterGroups, not over the collection, which changes with each
  // removal. A group without a parameter list counts as empty.
  for (const TG_Varnik* group : ParameterGroups()) {
    const TGClass_FieldDefs* defs = GroupParamDefs(*group);
    if (defs == nullptr || defs->FieldCount() == 0) collection->FreeCollectionItem(group);
  }
}

// Gives a new ID to each parameter that has none or repeats an earlier one; the first holder keeps
// its ID. With LastUsedParamID 9 the IDs 3, 0, 3 become 3, 10, 11. Returns true only if nothing
// was changed.
bool TGClass_MeasurementDataType::MESPARAM_DATATYPE_CheckParamIDs(std::uint32_t LastUsedParamID) {
  std::set<std::uint32_t> seen;
  // New IDs are counted up from here without a look at those in use, so LastUsedParamID must not
  // be lower than the highest existing ID.
  std::uint32_t next = LastUsedParamID;
  bool unchanged = true;
  for (TGClass_FieldDef* def : Parameters()) {
    const std::uint32_t id = def->Param_ID();
    if (id == 0 || seen.contains(id)) {
      def->SetParam_ID(++next);
      seen.insert(next);
      unchanged = false;
    } else {
      seen.insert(id);
    }
  }
  return unchanged;
}

// Brings the group name stored in each definition into line with the group that holds it. The
// group's descriptor is the authority; MESPARAM_DATTYPE_AddFieldDef later relies on the stored
// name to find the group.
void TGClass_MeasurementDataType::FIXInvalidFieldDefGroup() {
  for (const TG_Varnik* group : ParameterGroups()) {
    const std::string descriptor = GroupDescriptor(*group);
    const TGClass_FieldDefs* defs = GroupParamDefs(*group);
    if (defs == nullptr) continue;
    for (std::int32_t i = 0; i < defs->FieldCount(); ++i)
      if (TGClass_FieldDef* def = defs->FieldDef(i); def != nullptr && !SameTextAscii(def->Field_Grp(), descriptor))
        def->SetField_Grp(descriptor);
  }
}

// Finds or makes the group first, then the field. A field that already exists in any group is
// returned from where it is and not moved to AGroupName.
TGClass_FieldDef* TGClass_MeasurementDataType::ImportFromXLSGetFieldDefAndGroup(std::string_view AGroupName,
                                                                                std::string_view AFieldName) {
  TGClass_FieldDefs* defs = nullptr;
  for (const TG_Varnik* group : ParameterGroups())
    if (GroupDescriptor(*group) == AGroupName) {
      defs = GroupParamDefs(*group);
      break;
    }
  if (defs == nullptr) defs = NewGroupWithDescriptor(AGroupName, AGroupName);
  if (TGClass_FieldDef* existing = MESPARAM_DATTYPE_FindFieldDef(AFieldName)) return existing;
  if (defs == nullptr) return nullptr;
  // The new definition goes into the group's own list, which keeps it. AFieldName is not written
  // to it here, so naming it is left to the caller.
  auto* def = dynamic_cast<TGClass_FieldDef*>(defs->AddClassToCollection(TGClass_FieldDef::StaticVarnikClass()));
  // The entry came in through the general collection call, so the name index of the list has to be
  // marked stale before the next look-up by name.
  defs->InvalidateNameIndex();
  if (def != nullptr) def->SetField_Cnt(static_cast<std::uint16_t>(defs->FieldCount() + 1));
  return def;
}

}  // namespace varnik
