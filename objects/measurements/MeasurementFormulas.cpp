// Formulas, read-only conditions and validation of measurement records in a measurement set:
// the data type's definition in the program's measurement description is run on a record
// through the macro parser, and recalculated detail and master records are written back.
#include <memory>

#include "catalogues/evaluation/MacroParser.h"
#include "catalogues/measurements/CodeScanConfig.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/Formulas.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/Plausibilities.h"
#include "core/model/ValidInfo.h"
#include "database/model/Database.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/measurements/ComplexMeasurements.h"
#include "objects/measurements/DBDataMeasurements.h"
#include "objects/measurements/LoadedDataTypes.h"
#include "sql/DatabaseSettings.h"

namespace varnik {
namespace {

// The definition in force for a data type: the program's, not the database's copy.
const TGClass_MeasurementDataType* Definition(const TGClass_MeasurementDataType& ADataType) {
  // Both lookups can fail: the program may have no measurement description, or the description may
  // not know the descriptor. Either way the result is null, so each caller tests it before use and
  // then leaves its record as it is.
  const TGClass_MeasurementDescription* description = SystemMeasurementDescription();
  return description != nullptr ? description->DATATYPE_COMPLEX_FindDataType(ADataType.Descriptor()) : nullptr;
}

// Also stands in for a null check: callers dereference CalcFormulas() without a further test once
// this has answered true. A formula collection that exists but holds no formulas counts as none,
// which saves making a parser for nothing.
bool HasCalcFormulas(const TGClass_MeasurementDataType& ADefinition) {
  return ADefinition.CalcFormulas() != nullptr && ADefinition.CalcFormulas()->FormulaCount() > 0;
}

const TGClass_CodeScanConfig* CodeScanConfigOf(const TGClass_MeasurementDataType& ADefinition) {
  // Null both when no configuration is set and when the object is of another class, so callers
  // need just one test.
  return dynamic_cast<const TGClass_CodeScanConfig*>(ADefinition.CodeScanConfig());
}

const TGClass_CalcFormulas* FormulasOfKind(const TGClass_MeasurementDataType& ADefinition,
                                           TDataTypeFormulasType AKind) {
  // Any kind other than DataTypeFormulas_DataType falls through to the formulas of the code scan
  // configuration. The result is null if that configuration or its formulas are absent.
  if (AKind == DataTypeFormulas_DataType) return ADefinition.CalcFormulas();
  const TGClass_CodeScanConfig* config = CodeScanConfigOf(ADefinition);
  return config != nullptr ? dynamic_cast<const TGClass_CalcFormulas*>(config->Formulas()) : nullptr;
}

// A parser for one data type, its events forwarded to this set's slots (an empty slot answers
// an empty descriptor or nothing).
std::unique_ptr<TGClass_MacroParser> PrepareParser(TGClass_DBData_Measurements& ASet, TGClass_Database& ADatabase,
                                                   const TGClass_MeasurementDataType& ADataType) {
  auto parser = TG_Varnik::CreateRoot<TGClass_MacroParser>();
  // The descriptor and the lab condition option come from the data type passed in, while the
  // formulas and conditions run later come from the definition that the caller looked up.
  parser->SetDataTypeDescriptor(ADataType.Descriptor());
  parser->FormulaCalculationOptions = ADataType.Option_LabCondition()
                                          ? TFormulaCalculationOptions{trecfcopt_DataTypeLabCondition}
                                          : TFormulaCalculationOptions{};
  parser->DataBaseUserName = ADatabase.VDODatabase->DatabaseSettings().UserName();
  parser->MeasurementDescription = DatabaseMeasurementDescription(ADatabase);
  parser->ObjectTypeDefinitions = ADatabase.ObjectTypeDefinitions.get();
  // The handlers capture a plain pointer to the set, so the parser must not outlive it; the
  // callers here keep the parser in a local variable. The slots are read when an event fires, so a
  // slot assigned after this point is still used.
  TGClass_DBData_Measurements* set = &ASet;
  parser->OnGetVarnikObjectDescriptor = [set](TGClass_MacroParser& Sender, std::string_view INVID) {
    return set->OnGetVarnikObjectDescriptor ? set->OnGetVarnikObjectDescriptor(Sender, INVID) : std::string();
  };
  parser->OnGetVarnikObject = [set](TGClass_MacroParser& Sender, std::string_view INVID) -> IMacroObject* {
    return set->OnGetVarnikObject ? set->OnGetVarnikObject(Sender, INVID) : nullptr;
  };
  parser->OnGetOriginalRecord = [set](TGClass_MacroParser& Sender,
                                      const TGClass_Record& CurrentMesRecord) -> TGClass_Record* {
    return set->OnGetOriginalRecord ? set->OnGetOriginalRecord(Sender, CurrentMesRecord) : nullptr;
  };
  parser->OnGetDataTypeData = [set](TGClass_MacroParser& Sender, std::string_view ParserDataType,
                                    std::string_view RelatedDataType) -> TGClass_Table* {
    return set->OnGetDataTypeData ? set->OnGetDataTypeData(Sender, ParserDataType, RelatedDataType) : nullptr;
  };
  return parser;
}

}  // namespace

// ---- Validation and read-only conditions ----

void TGClass_DBData_Measurements::ValidateRecordContent(TGClass_Database& Database,
                                                        const TGClass_MeasurementDataType& DataType,
                                                        TGClass_Record& ValidateRecord, TTG_ValidInfo& ValidInfo) {
  // ValidInfo stays untouched when there is no definition or it has no validation conditions, so
  // the caller sees no difference between "nothing to check" and its own initial state.
  const TGClass_MeasurementDataType* definition = Definition(DataType);
  if (definition == nullptr || definition->Plausibilities() == nullptr ||
      !definition->Plausibilities()->HasValidationConditions())
    return;
  auto parser = PrepareParser(*this, Database, DataType);
  // Only the pt_Error kind is set up here; read-only conditions go through
  // RecordHasReadOnlyCondition with a parser of their own.
  parser->InitializePlausibilities(*definition->Plausibilities(), TPlausiTypes{pt_Error});
  parser->CalculateRecordPlausibilities(ValidateRecord, TPlausibilityCalculationOptions{tplclcopt_DontCalcEmptyParameters});
  parser->SetPlausibilityValidInfo(ValidInfo);
}

// Evaluates the conditions at most once per record and keeps the answer in RecordReadOnlyType,
// which later calls return without a parser. The answer is therefore not renewed when field values
// change afterwards; to have it evaluated again, the record's RecordReadOnlyType must first be set
// to something other than the two condition values.
bool TGClass_DBData_Measurements::RecordHasReadOnlyCondition(TGClass_Database& Database,
                                                             const TGClass_MeasurementDataType* DataType,
                                                             TGClass_Record& GRecord) {
  if (DataType == nullptr) return false;
  if (GRecord.RecordReadOnlyType == rroyt_ReadOnlyConditionTrue) return true;
  if (GRecord.RecordReadOnlyType == rroyt_ReadOnlyConditionFalse) return false;
  // Stored before the evaluation, for two reasons: the early returns below then leave a valid
  // cached "false", and a nested call for the same record while its conditions are being
  // calculated gets "false" instead of starting the evaluation again.
  GRecord.RecordReadOnlyType = rroyt_ReadOnlyConditionFalse;
  const TGClass_MeasurementDataType* definition = Definition(*DataType);
  if (definition == nullptr || definition->Plausibilities() == nullptr ||
      !definition->Plausibilities()->HasReadOnlyConditions())
    return false;
  auto parser = PrepareParser(*this, Database, *DataType);
  parser->InitializePlausibilities(*definition->Plausibilities(), TPlausiTypes{pt_RecordReadOnly});
  parser->CalculateRecordPlausibilities(GRecord, {});
  if (!parser->HasPlausibleReadOnlyCondition()) return false;
  GRecord.RecordReadOnlyType = rroyt_ReadOnlyConditionTrue;
  return true;
}

// Stops at the first read-only record, so the records after it may not have their answer cached
// yet. An entry without a data type counts as not read-only, but the record pointers themselves
// must not be null.
bool TGClass_DBData_Measurements::DetailRecordHasReadOnlyCondition(
    TGClass_Database& Database, const TComplexDataTypeRecordReferences& SubDataTypeReferences) {
  for (std::int32_t i = 0; i < SubDataTypeReferences.Count(); ++i) {
    const TComplexDataTypeRecords& entry = SubDataTypeReferences.Item(i);
    for (TGClass_Record* record : entry.RecordReferences)
      if (RecordHasReadOnlyCondition(Database, entry.DataTypeReference, *record)) return true;
  }
  return false;
}

// ---- Formulas ----

void TGClass_DBData_Measurements::COMPLEX_CalculateSingleRecord(TGClass_Database& ADatabase,
                                                                const TGClass_MeasurementDataType& ADataType,
                                                                TGClass_Record& ARecord, std::int32_t AFieldIndex,
                                                                TDataTypeFormulasType AFormulasType,
                                                                bool AOnRecordDuplicate, bool AOnMasterRecordImport) {
  const TGClass_MeasurementDataType* definition = Definition(ADataType);
  if (definition == nullptr) return;
  auto parser = PrepareParser(*this, ADatabase, ADataType);
  // Include adds to the options set by PrepareParser, so a data type with the lab condition that
  // is calculated for a duplicate runs with both options.
  if (AOnRecordDuplicate) parser->FormulaCalculationOptions.Include(trecfcopt_OnRecordDuplicate);
  if (AOnMasterRecordImport) parser->FormulaCalculationOptions.Include(trecfcopt_WithoutChildDataTypes);
  const TGClass_CalcFormulas* formulas = FormulasOfKind(*definition, AFormulasType);
  if (formulas == nullptr) return;
  TMESSaveOptions saveOptions;
  parser->CalculateRecordFormulas(*formulas, ARecord, AFieldIndex, saveOptions);
  // The actions and the formula results are handed to the set because the parser ends with this
  // method. There is no MesRecordAction call here, unlike in the detail and master calculations,
  // so storing the record is left to the caller.
  parser->AddActions(FormulaActions);
  CalcFormulasResults->AddCollectionClassItems(parser->Formulas());
}

// Works down the tree: direct sub data types here, deeper levels through the recursion. Only
// records already loaded in this set are reached. The result counts the direct details written and
// not those below them: two changed details with three changed details each give 2, although eight
// records were written.
std::int32_t TGClass_DBData_Measurements::COMPLEX_CalculateDetailRecords(
    TGClass_Database& ADatabase, const TGClass_MeasurementDataType& AMasterDataType, TGClass_Record& AMasterRecord) {
  std::int32_t written = 0;
  const std::string masterKey = AMasterRecord.GetValue(kLoadedSMPID);
  for (TGClass_MeasurementDataType* sub : ComplexDirectSubDataTypes(AMasterDataType)) {
    TGClass_DBData_DataType* entry = GetDBData_DataTypes()->FindMesdataDataType(sub->Descriptor());
    const TGClass_MeasurementDataType* definition = Definition(*sub);
    // A sub data type that is not loaded or has no formulas is passed over together with
    // everything beneath it, since the recursion starts only from a record that was written.
    if (entry == nullptr || definition == nullptr || !HasCalcFormulas(*definition)) continue;
    if (sub->FIELDDEFS_DATTYPE_FindFieldIndex("PARSMPID") < 0) return written;
    TGClass_Table* table = entry->LoadedDataTypeTable();
    if (table == nullptr) continue;
    auto parser = PrepareParser(*this, ADatabase, *sub);
    for (std::int32_t i = 0; i < table->RecordCount(); ++i) {
      TGClass_Record& record = *table->GetRecord(i);
      // The link is compared as text: for a master whose SMPID is "40", a record with PARSMPID
      // "40" is calculated and one with "41" is skipped.
      if (record.GetValueView(kLoadedPARSMPID) != masterKey) continue;
      if (RecordHasReadOnlyCondition(ADatabase, sub, record)) continue;
      // Made anew for each record, because the same object goes through the formulas and then into
      // the write; options from one record must not carry over to the next.
      TMESSaveOptions saveOptions{msop_WithOutMESREGUpdate};
      parser->CalculateRecordFormulas(*definition->CalcFormulas(), record, -1, saveOptions);
      // Only a record in the update state after its formulas ran is written. For any other, the
      // descent ends here and its own details are not recalculated.
      if (record.RecordState() != trst_update) continue;
      MesRecordAction(ADatabase, *sub, record, sql::tecmd_update, saveOptions);
      CalculatedDataTypes.Add(sub->Descriptor());
      // Runs after the record has its new values, so that formulas of deeper details that refer to
      // it work with the current ones.
      COMPLEX_CalculateDetailRecords(ADatabase, *sub, record);
      ++written;
    }
  }
  return written;
}

// Climbs one level per call and ends at an empty key, a missing parent, a parent without formulas,
// a read-only master or a master left unchanged. With levels A over B over C, a change in C does
// not reach A through this method if B has no formulas.
void TGClass_DBData_Measurements::COMPLEX_CalculateMasterRecords(TGClass_Database& ADatabase,
                                                                 const TGClass_MeasurementDataType& ADetailDataType,
                                                                 std::string_view AMasterRecordKey) {
  if (AMasterRecordKey.empty()) return;
  TGClass_MeasurementDataType* parent = ADetailDataType.INFO_GetParentDataType();
  if (parent == nullptr) return;
  const TGClass_MeasurementDataType* definition = Definition(*parent);
  if (definition == nullptr || !HasCalcFormulas(*definition)) return;
  TGClass_Record* master = COMPLEX_GetMasterRecord(*parent, AMasterRecordKey);
  if (master == nullptr || RecordHasReadOnlyCondition(ADatabase, parent, *master)) return;
  auto parser = PrepareParser(*this, ADatabase, *parent);
  TMESSaveOptions saveOptions{msop_WithOutMESREGUpdate};
  parser->CalculateRecordFormulas(*definition->CalcFormulas(), *master, -1, saveOptions);
  CalcFormulasResults->AddCollectionClassItems(parser->Formulas());
  if (master->RecordState() != trst_update) return;
  MesRecordAction(ADatabase, *parent, *master, sql::tecmd_update, saveOptions);
  CalculatedDataTypes.Add(parent->Descriptor());
  COMPLEX_CalculateMasterRecords(ADatabase, *parent, master->MES_GetMasterRecordKey());
}

void TGClass_DBData_Measurements::COMPLEX_CalculateComplexRecord(TGClass_Database& ADatabase,
                                                                 const TGClass_MeasurementDataType& ADataType,
                                                                 TGClass_Record& ARecord, std::int32_t AFieldIndex,
                                                                 TDataTypeFormulasType AFormulasType) {
  // The order matters: details first, so the record's formulas can draw on their new values; then
  // the record; then the masters, which in turn depend on it. The master key is read only after
  // the record's own formulas have run.
  COMPLEX_CalculateDetailRecords(ADatabase, ADataType, ARecord);
  COMPLEX_CalculateSingleRecord(ADatabase, ADataType, ARecord, AFieldIndex, AFormulasType, false, false);
  COMPLEX_CalculateMasterRecords(ADatabase, ADataType, ARecord.MES_GetMasterRecordKey());
}

// SelectFieldIndex and RecordComplete are set only once the code has been stored; on each earlier
// return they keep the caller's values, so the caller must initialize them.
void TGClass_DBData_Measurements::COMPLEX_NewCodeScanRecord(TGClass_Database& Database,
                                                            const TGClass_MeasurementDataType& DataType,
                                                            TGClass_Record& ARecord, std::string_view ACodeScan,
                                                            std::int32_t& SelectFieldIndex, bool& RecordComplete) {
  const TGClass_MeasurementDataType* definition = Definition(DataType);
  if (definition == nullptr || !definition->INFO_HasCodeScanSupport()) return;
  const TGClass_CodeScanConfig* config = CodeScanConfigOf(*definition);
  if (config == nullptr) return;
  const std::int32_t codeField = DataType.FIELDDEFS_DATTYPE_FindFieldIndex(config->NewRecordCodeField());
  if (codeField < 0) return;
  // The scanned code has to be in the record before the formulas run, as they are started for this
  // very field.
  ARecord.SetValue(codeField, ACodeScan);
  // The lookup result is passed on unchecked, so the caller must be ready for a negative index
  // when the configured field does not exist.
  SelectFieldIndex = DataType.FIELDDEFS_DATTYPE_FindFieldIndex(config->NewRecordSelectField());
  RecordComplete = config->NewRecordComplete();
  COMPLEX_CalculateSingleRecord(Database, DataType, ARecord, codeField, DataTypeFormulas_CodeScanRecord, false, false);
  if (DataType.INFO_IsSubDatType())
    COMPLEX_CalculateMasterRecords(Database, DataType, ARecord.MES_GetMasterRecordKey());
}

}  // namespace varnik
