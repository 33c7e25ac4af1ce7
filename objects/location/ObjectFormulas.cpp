// Record and object formulas of a location object: record GUIDs, the hard-coded rules of some
// object-type tables and the formulas the object type defines, run by the macro parser; also the
// parser runs of the data sequences (read-only conditions, the sequence formula).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/evaluation/MacroParser.h"
#include "objects/location/ObjectMacroParser.h"
#include "catalogues/measurements/Formulas.h"
#include "catalogues/measurements/Plausibilities.h"
#include "core/app/CustomerSwitches.h"
#include "core/model/ValueLists.h"
#include "core/text/DateText.h"
#include "core/text/Identifiers.h"
#include "core/text/MacroText.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/StringSearch.h"
#include "core/text/StringList.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "sql/CommandLog.h"
#include "core/util/RegistrySettings.h"
#include "core/util/SignRecords.h"
#include "model/definitions/DefinitionsRuntime.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

constexpr std::int32_t kGeneralDataKind = 1;
constexpr std::int32_t kDataSequenceListKind = 10;
// Positions of depth and value in a data sequence's value table (and its summary table).
constexpr std::int32_t kSequenceDepthField = 3;
constexpr std::int32_t kSequenceValueField = 4;
constexpr std::string_view kSummaryFieldPrefix = ">DS:";
// The distance the depth rule starts from; a layer further away than this takes no part.
constexpr double kNoLayerDistance = 2147483647;

std::int32_t KindOf(const TGClass_Table& table) {
  return table.GetTableStructure()->GetDescription()->Tab_Type();
}

// The records a run concerns: the given one, or every record of the table.
std::vector<TGClass_Record*> ConcernedRecords(const TGClass_Table& table, TGClass_Record* record) {
  if (record != nullptr) return {record};
  std::vector<TGClass_Record*> records;
  for (std::int32_t i = 0; i < table.RecordCount(); ++i) records.push_back(table.FindRecord(i));
  return records;
}

// Records without a GUID get one; in data-sequence registers only records that are changed.
void GiveRecordGuid(const TGClass_Table& table, TGClass_Record& record) {
  const std::int32_t guidField = table.FindFieldIndex("VARNIKGUID");
  if (guidField < 0 || !record.GetValueEmpty(guidField)) return;
  if (KindOf(table) == kDataSequenceListKind && record.RecordState() != trst_update) return;
  record.SetValue(guidField, NewGUIDString());
  record.SetRecordState(trst_update);
}

// Writes a rule's value; a missing field is skipped and only a real change is listed.
class TRuleWriter {
 public:
  TRuleWriter(const TGClass_Table& table, TGClass_Record& record, TGClass_IDList* calculated)
      : FTable(table), FRecord(record), FCalculated(calculated) {}

  std::int32_t Field(std::string_view name) const { return FTable.FindFieldIndex(name); }
  std::string Value(std::string_view name) const {
    const std::int32_t field = Field(name);
    return field < 0 ? std::string() : FRecord.GetValue(field);
  }
  void Set(std::int32_t field, std::string_view value) {
    if (field < 0 || !FRecord.SetValueCheckUpdate(field, value)) return;
    if (FCalculated != nullptr) FCalculated->AddNotExistingID(static_cast<std::uint32_t>(field));
  }
  void Set(std::string_view name, std::string_view value) { Set(Field(name), value); }

 private:
  const TGClass_Table& FTable;
  TGClass_Record& FRecord;
  TGClass_IDList* FCalculated;
};

// Rule 1: a main layer's depth-from is the depth-to of the nearest main layer above it in the
// same version, and the layer below starts where it ends. Neither change is a calculated field.
void CalculateLayerFromDepth(const TGClass_Table& table, TGClass_Record& edited) {
  const TGClass_TableStructure* structure = table.GetTableStructure();
  if (!structure->GetDescription()->CalculateLayerFromDepth()) return;
  const std::int32_t counter = structure->GetDepthLayerCntFld();
  const std::int32_t from = structure->GetDepthFromFldNr();
  const std::int32_t to = structure->GetDepthToFldNr();
  if (edited.RecordState() != trst_update || counter < 0 || from < 0 || to < 0 || !edited.IsMainLayer(counter)) return;
  const std::int32_t version = table.FindFieldIndex("INTV");
  const double depth = edited.GetValueReal(to);
  // Without a depth there is nothing to place: no layer above would make it start at 0.
  if (std::isnan(depth)) return;
  const TGClass_Record* above = nullptr;
  TGClass_Record* below = nullptr;
  double aboveDistance = kNoLayerDistance;
  double belowDistance = kNoLayerDistance;
  for (std::int32_t i = 0; i < table.RecordCount(); ++i) {
    TGClass_Record* layer = table.FindRecord(i);
    if (version >= 0 && layer->GetValueInt(version) != edited.GetValueInt(version)) continue;
    if (!layer->IsMainLayer(counter)) continue;
    const double layerDepth = layer->GetValueReal(to);
    if (layerDepth < depth && depth - layerDepth < aboveDistance) {
      aboveDistance = depth - layerDepth;
      above = layer;
    } else if (layerDepth > depth && layerDepth - depth < belowDistance) {
      belowDistance = layerDepth - depth;
      below = layer;
    }
  }
  // The depth texts are copied as written: no formatting can change a value on the way.
  if (below != nullptr && below->GetValueReal(from) != depth) {
    below->SetValue(from, edited.GetValue(to));
    below->SetRecordState(trst_update);
  }
  edited.SetValue(from, above != nullptr ? above->GetValue(to) : std::string("0"));
}

// Rule 2: the sign codes of the main components of "PETRO" (intensity 10 to 14), the first three
// in part order, go into "PETH1".."PETH3"; the heads left over are cleared.
void SplitPetrography(const TGClass_VarnikObject& object, const TGClass_Table& table, const TGClass_Record& record,
                      TRuleWriter& writer) {
  constexpr std::int32_t kHeads = 3;
  std::vector<std::string> heads;
  const std::int32_t petro = writer.Field("PETRO");
  std::string dictionary;
  if (petro >= 0 && table.GetFieldDefs()->FieldDef(petro)->DICT_GetDictDesc(dictionary)) {
    TWBO_GAnteile parts;
    TConsistencyRefs refs{};
    object.LAYERS_CalulateFieldSignParts(record, *table.GetTableStructure(), petro, parts, refs, dictionary, 1, 1);
    for (const TWBO_GA& part : parts.Anteile)
      if (part.Intensity >= 10 && part.Intensity <= 14 && static_cast<std::int32_t>(heads.size()) < kHeads)
        heads.push_back(part.SignCode);
  }
  heads.resize(kHeads);
  for (std::int32_t i = 0; i < kHeads; ++i) writer.Set("PETH" + std::to_string(i + 1), heads[i]);
}

// Rule 2, second half: the stratigraphy's first two parts.
void SplitStratigraphy(TRuleWriter& writer) {
  TStringList parts;
  SplitAtChars(writer.Value("STRAT"), U",-", parts, true, true);
  writer.Set("STRATV", parts.Count() > 0 ? parts[0] : std::string());
  writer.Set("STRATB", parts.Count() > 1 ? parts[1] : std::string());
}

// Rule 3c: clears every field from AFirst on except the kept ones.
void ClearFieldsFrom(TRuleWriter& writer, const TGClass_FieldDefs& fields, std::int32_t first,
                     std::initializer_list<std::string_view> kept) {
  for (std::int32_t i = first; i < fields.FieldCount(); ++i) {
    const std::string name = fields.FieldDef(i)->Field_Name();
    bool keep = false;
    for (const std::string_view k : kept) keep = keep || name == k;
    if (!keep) writer.Set(i, "");
  }
}

// Rule 3: state-survey layers.
void ApplyStateSurveyLayerRule(const TGClass_VarnikObject& object, const TGClass_Table& table, TGClass_Record& record,
                               TRuleWriter& writer) {
  for (int i = 1; i <= 5; ++i) {
    const std::string number = std::to_string(i);
    const std::int32_t assessment = writer.Field("A" + number);
    if (!writer.Value("NBS" + number).empty() && assessment >= 0 && record.GetValueEmpty(assessment))
      writer.Set(assessment, "3");
  }
  bool withType1 = false;
  bool withType2 = false;
  bool withSequence = false;
  bool withRegional = false;
  object.LAYERS_GetDABOSchichtInfo(&record, table.GetTableStructure(), withType1, withType2, withSequence, withRegional);
  const TGClass_FieldDefs& fields = *table.GetFieldDefs();
  const std::int32_t head = writer.Field("HBS1");
  if (head >= 0) {
    if (withType1) ClearFieldsFrom(writer, fields, head + 1, {"BEMERKUNG"});
    if (withType2) ClearFieldsFrom(writer, fields, head + 1, {"BEMERKUNG", "CHRSTRAT", "REG", "KOPP"});
    if (writer.Field("ABFOLGE") >= 0 && withSequence) {
      writer.Set("BES", "");
      ClearFieldsFrom(writer, fields, head, {"BEMERKUNG", "ABFOLGE"});
    }
  }
  if (writer.Field("REG") >= 0 && writer.Value("REG").empty()) writer.Set("KOPP", "");
}

// The text before the first ",", then before the first "-".
std::string StratigraphyHead(std::string_view strat) {
  strat = strat.substr(0, strat.find(','));
  return std::string(strat.substr(0, strat.find('-')));
}

// Rule 4: who and when edited the grain-size layers, and the stratigraphy of the last one.
void ApplyGrainSizeRule(TGClass_VarnikObject& object, TRuleWriter& writer, TFormulaCalculationOptions options) {
  if (!object.LoadedTableTypes.Contains(2) && !object.LoadedTableTypes.Contains(19)) return;
  for (const std::string_view descriptor : {"GSASCHGE", "GSASCHS3"}) {
    TGClass_Table* layers = object.TABLES_FindTable(descriptor);
    if (layers == nullptr || !layers->STATE_CalculateUpdated()) continue;
    if (options.Contains(trecfcopt_ObjectEdit)) {
      std::string user = CustomerSwitch(kDirectoryUserSwitch) ? GetActiveDSUserName() : object.GetObjectOwner();
      // Without a database there is no owner: the acting user edited.
      if (user.empty()) user = ActingUserName();
      writer.Set("ERFSD", user);
      writer.Set("DATUMSD", DateToDottedText(std::floor(LocalNowDateTime())));
    }
    if (layers->RecordCount() > 0) {
      const TGClass_Record* last = layers->FindRecord(layers->RecordCount() - 1);
      const std::int32_t strat = layers->FindFieldIndex("STRAT");
      writer.Set("ESTRAT", StratigraphyHead(strat >= 0 ? last->GetValue(strat) : std::string()));
    }
  }
}

bool IsTable(const TGClass_Table& table, std::initializer_list<std::string_view> descriptors) {
  const std::string descriptor = table.StructureDescriptor();
  for (const std::string_view d : descriptors)
    if (descriptor == d) return true;
  return false;
}

// The target of a sequence formula: "$name[,3]$" names the sequence; in the brackets a leading
// non-digit is the decimal separator, the rest the number of decimals.
struct TSequenceFormulaTarget {
  std::string Name;
  std::string Separator = ".";
  int Decimals = 2;
};

TSequenceFormulaTarget ParseSequenceFormulaTarget(std::string_view left) {
  const std::size_t last = left.rfind('$');
  const std::size_t first = left.rfind('$', last - 1);
  const std::string_view target = left.substr(first + 1, last - first - 1);
  TSequenceFormulaTarget result;
  const std::size_t bracket = target.find('[');
  result.Name = Trim(target.substr(0, bracket));
  if (bracket == std::string_view::npos) return result;
  std::string_view format = target.substr(bracket + 1);
  format = format.substr(0, format.find(']'));
  if (!format.empty() && (format.front() < '0' || format.front() > '9')) {
    result.Separator = std::string(1, format.front());
    format.remove_prefix(1);
  }
  if (IsIntegerText(format)) result.Decimals = TextToIntOrZero(format);
  return result;
}

}  // namespace

// The parser set up for the object: its owner as database user, its definitions, and the object
// itself for the object parameters.
std::unique_ptr<TGClass_MacroParser> ObjectMacroParser(TGClass_VarnikObject& object,
                                                       TFormulaCalculationOptions options) {
  auto parser = TG_Varnik::CreateRoot<TGClass_MacroParser>();
  parser->DataBaseUserName = object.GetObjectOwner();
  parser->ObjectTypeDefinitions = object.VarnikObjectDefinitions();
  parser->OnGetVarnikObjectDescriptor = [&object](TGClass_MacroParser&, std::string_view) {
    return object.ObjectDescriptor();
  };
  parser->OnGetVarnikObject = [&object](TGClass_MacroParser&, std::string_view) -> IMacroObject* { return &object; };
  parser->FormulaCalculationOptions = options;
  return parser;
}

void TGClass_VarnikObject::TABLES_CalculateObjectFormulas(TFormulaCalculationOptions AFormulaCalculationOptions) {
  // 1. General data, through one record that gathers every general-data table's fields.
  {
    auto general = TG_Varnik::CreateRoot<TGClass_Table>();
    GENDATA_BuildTableStructure(*general->GetTableStructure());
    TGClass_Record* record = general->AppendRecord();
    GENDATA_BuildRecord(*general, *record);
    record->SetRecordState(GENDATA_WasChanged() ? trst_update : trst_read);
    TABLES_CalculateRecordFormulas(*general, nullptr, -1, nullptr, AFormulaCalculationOptions);
    GENDATA_UpdateRecord(*general, *record, true);
  }
  // 2. The other data tables; a formula may add tables, so the list is taken first.
  std::vector<TGClass_Table*> tables;
  for (TGClass_Table* table : ObjectDataTables())
    if (KindOf(*table) != kGeneralDataKind && !table->GetTableStructure()->GetDescription()->IsClassData())
      tables.push_back(table);
  for (TGClass_Table* table : tables)
    TABLES_CalculateRecordFormulas(*table, nullptr, -1, nullptr, AFormulaCalculationOptions);
}

void TGClass_VarnikObject::TABLES_CalculateRecordFormulas(TGClass_Table& AEditTable, TGClass_Record* AEditRecord,
                                                          std::int32_t AFieldIndex, TGClass_IDList* ACalculatedFields,
                                                          TFormulaCalculationOptions AFormulaCalculationOptions) {
  AnyDataChangeDetected = true;
  const std::vector<TGClass_Record*> records = ConcernedRecords(AEditTable, AEditRecord);
  for (TGClass_Record* record : records) GiveRecordGuid(AEditTable, *record);
  for (TGClass_Record* record : records)
    TABLES_CalculateHardCodedRecordFormulas(AEditTable, *record, ACalculatedFields, AFormulaCalculationOptions);

  // An object's own copy of its type leaves the formulas out: they are the system set's.
  const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  auto formulas = TG_Varnik::CreateRoot<TGClass_CalcFormulas>();
  if (system == nullptr ||
      !system->GetObjectFormulas(AEditTable.StructureDescriptor(), AFormulaCalculationOptions, *formulas))
    return;
  const std::unique_ptr<TGClass_MacroParser> parser = ObjectMacroParser(*this, AFormulaCalculationOptions);
  const bool generalData = KindOf(AEditTable) == kGeneralDataKind;
  const TGClass_FieldDefs& fields = *AEditTable.GetFieldDefs();
  for (TGClass_Record* record : records) {
    parser->CalculateRecordFormulas(*formulas, *record, AFieldIndex);
    const TGClass_IDList& changed = *parser->CalculatedFields();
    for (std::int32_t i = 0; i < changed.Count(); ++i) {
      const std::uint32_t field = changed.GetID(i);
      if (ACalculatedFields != nullptr) ACalculatedFields->AddNotExistingID(field);
      if (!generalData) continue;
      if (const TGClass_FieldDef* definition = fields.FieldDef(static_cast<std::int32_t>(field)))
        GENDATA_SetFieldContent(definition->Field_Name(), record->GetValue(static_cast<std::int32_t>(field)), true,
                                false);
    }
  }
}

void TGClass_VarnikObject::TABLES_CalculateHardCodedRecordFormulas(
    TGClass_Table& AEditTable, TGClass_Record& AEditRecord, TGClass_IDList* ACalculatedFields,
    TFormulaCalculationOptions AFormulaCalculationOptions) {
  CalculateLayerFromDepth(AEditTable, AEditRecord);
  TRuleWriter writer(AEditTable, AEditRecord, ACalculatedFields);
  if (IsTable(AEditTable, {"LGR2SVDA"})) {
    SplitPetrography(*this, AEditTable, AEditRecord, writer);
    SplitStratigraphy(writer);
  }
  if (IsTable(AEditTable, {"DABOSCHV", "DABOHYDI", "DABOINGI"}))
    ApplyStateSurveyLayerRule(*this, AEditTable, AEditRecord, writer);
  if (IsTable(AEditTable, {"GSANHA"})) ApplyGrainSizeRule(*this, writer, AFormulaCalculationOptions);
}


TRecordReadOnlyType TGClass_VarnikObject::RECORD_CalculateReadOnlyCondition(TGClass_Record& ARecord) const {
  if (ARecord.RecordReadOnlyType != rroyt_NotCalculated) return ARecord.RecordReadOnlyType;
  ARecord.RecordReadOnlyType = rroyt_ReadOnlyConditionFalse;
  const TGClass_TableStructure* structure = ARecord.GetTableStructure();
  if (structure == nullptr) return ARecord.RecordReadOnlyType;
  const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  auto rules = TG_Varnik::CreateRoot<TGClass_Plausibilities>();
  if (system == nullptr || !system->GetObjectPlausibilities(structure->StructureDescriptor(), *rules))
    return ARecord.RecordReadOnlyType;
  // The parser reads the object (its general data makes missing records), never its own state.
  const std::unique_ptr<TGClass_MacroParser> parser =
      ObjectMacroParser(const_cast<TGClass_VarnikObject&>(*this), {});
  parser->InitializePlausibilities(*rules, {pt_RecordReadOnly});
  parser->CalculateRecordPlausibilities(ARecord, {});
  if (parser->HasPlausibleReadOnlyCondition()) ARecord.RecordReadOnlyType = rroyt_ReadOnlyConditionTrue;
  return ARecord.RecordReadOnlyType;
}

void TGClass_VarnikObject::DATASEQ_CalculateFormula(std::string_view AFormula) {
  const std::size_t equals = AFormula.find('=');
  if (equals == std::string_view::npos) return;
  const std::string_view left = AFormula.substr(0, equals);
  const std::string expression = Trim(AFormula.substr(equals + 1));
  if (std::count(left.begin(), left.end(), '$') < 2 || expression.empty()) return;
  const TSequenceFormulaTarget target = ParseSequenceFormulaTarget(left);
  TStringList names;
  ExtractMacros(expression, names, nullptr, false, false, true);
  for (std::int32_t i = 0; i < names.Count(); ++i)
    if (names[i].starts_with(kSummaryFieldPrefix)) names.Put(i, Trim(names[i].substr(kSummaryFieldPrefix.size())));
  const std::unique_ptr<TGClass_Table> summary = DATASEQ_CreateSummaryTable(names, {});
  DATASEQ_FillSummaryTable(names, *summary);
  TGClass_Table* destination = DATASEQ_TableNeeded(target.Name);
  if (destination == nullptr) return;
  destination->GetTableData()->ClearRecords();
  auto parser = TG_Varnik::CreateRoot<TGClass_MacroParser>();
  parser->InitializeRecordFormula(expression, *summary->GetFieldDefs(), {});
  for (std::int32_t i = 0; i < summary->RecordCount(); ++i) {
    TGClass_Record* row = summary->FindRecord(i);
    TGClass_Record* record = destination->AppendRecord();
    record->SetValue(kSequenceDepthField, row->GetValue(kSequenceDepthField));
    bool calculated = false;
    const double value = parser->CalculateRecordFormula(*row, calculated);
    if (calculated)
      record->SetValue(kSequenceValueField, ReplaceAll(FloatToStrFixedPoint(value, target.Decimals), ".", target.Separator));
  }
}

}  // namespace varnik
