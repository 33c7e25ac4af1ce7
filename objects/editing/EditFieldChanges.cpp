// What the edit object does while a record is edited: derived fields after a field changed,
// the well INVID on post, new records and records made from a scanned code.
#include <cmath>
#include <string>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/measurements/CodeScanConfig.h"
#include "core/app/CustomerSwitches.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ValueLists.h"
#include "core/net/CoordinateService.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/ui/UIBridge.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"
#include "objects/editing/EditRules.h"
#include "objects/editing/VarnikEditObject.h"

namespace varnik {

using namespace edit_rules;

namespace {

// One target coordinate system: its EPSG code, the record fields for the converted x and y with
// the decimals each is stored at, and the field that receives the EPSG code.
struct TCoordinateRow {
  std::int32_t EPSG;
  std::string_view XField, YField;
  std::int32_t XDecimals, YDecimals;
  std::string_view EPSGField;
};

// Each row is converted and written on its own, so one failed conversion leaves the other two
// unaffected. EPSG 4326 counts in degrees and needs 7 decimals for about a centimetre; the other
// two count in metres, where 2 decimals give the same. X is the easting or longitude in every row.
constexpr TCoordinateRow kCoordinateRows[] = {{4326, "LAENGE", "BREITE", 7, 7, "KSYS_LB"},
                                              {4647, "OST", "NORD", 2, 2, "KSYS_ON"},
                                              {31467, "RECHTS", "HOCH", 2, 2, "KSYS_RH"}};

// Writes to the record and notes the position; a field the structure lacks is not written.
struct TFieldWriter {
  // The three members are references, so a writer must not outlive the structure, record and list
  // it was built from; here it only lives as a local variable.
  const TGClass_TableStructure& Structure;
  TGClass_Record& Record;
  TGClass_IDList& Calculated;

  // A negative result means that the structure lacks the field; every writing method tests for it
  // before touching the record.
  std::int32_t Index(std::string_view AField) const { return FieldIndexOf(Structure, AField); }
  // Call it only with an index of 0 or more: the cast would turn -1 into 4294967295 and put that
  // into the list. A field written twice is noted once.
  void Note(std::int32_t AIndex) const { Calculated.AddNotExistingID(static_cast<std::uint32_t>(AIndex)); }
  void Text(std::string_view AField, std::string_view AValue) const {
    if (const std::int32_t i = Index(AField); i >= 0) {
      Record.SetValue(i, AValue);
      Note(i);
    }
  }
  void Real(std::string_view AField, double AValue, std::int32_t ADecimals) const {
    if (const std::int32_t i = Index(AField); i >= 0) {
      Record.SetValueReal(i, AValue, ADecimals);
      Note(i);
    }
  }
  // Without a number of decimals the formatting is left to the record; the Gauss-Krueger and UTM
  // pairs are written this way.
  void Real(std::string_view AField, double AValue) const {
    if (const std::int32_t i = Index(AField); i >= 0) {
      Record.SetValueReal(i, AValue);
      Note(i);
    }
  }
  void Int(std::string_view AField, std::int32_t AValue) const {
    if (const std::int32_t i = Index(AField); i >= 0) {
      Record.SetValueInt(i, AValue);
      Note(i);
    }
  }
};

// Both different from 0; NaN (empty) counts as different from 0.
bool BothSet(double AX, double AY) { return AX != 0 && AY != 0; }

// The message boxes of the range test go to the front end's notice and never wait for it.
void ShowInputControlNotice(const std::string& AText) {
  VarnikUIBridge().Ask(VarnikUIBridge().UIOnShowProtokoll, TStringList{AText}, GetResourceText(kMsgInputControl),
                       std::string_view());
}

// Rounds to the nearest whole number, halves away from zero, so that the limits in the message
// carry no decimals: 5.5 becomes "6" and -5.5 becomes "-6".
std::string RoundedText(double AValue) { return std::to_string(static_cast<long long>(std::llround(AValue))); }

}  // namespace

// Derives the coordinate fields of kCoordinateRows from XCOORD, YCOORD and KSYS. The input comes
// from the general data, not from AEditRecord, which only receives the results; the general data
// must therefore already hold the new value when this runs.
void TGClass_VarnikEditObject::Edit_BorePointMapCoordinatesChanged(const TGClass_TableStructure& AStructure,
                                                                   TGClass_Record& AEditRecord,
                                                                   TGClass_IDList& ACalculatedFields,
                                                                   std::string& ACalculationMessage) {
  const double x = GENDATA_GetFieldContentReal("XCOORD");
  const double y = GENDATA_GetFieldContentReal("YCOORD");
  const std::int32_t k = GENDATA_GetFieldContentInteger("KSYS");
  const bool hasCoordinates = Edit_HasCoordinates();
  if (hasCoordinates) {
    const TCoordinateSystem system =
        CoordinateSystemByEPSG(k, VarnikConfig() != nullptr ? VarnikConfig()->ConfigSystem()->ConfigFolder() : "");
    // The range test needs a known system with an extent; for others the coordinates go on to the
    // conversion untested. The limits themselves count as inside.
    if (system.Known() && system.HasExtent) {
      if (x < system.XMin || x > system.XMax) {
        ShowInputControlNotice(
            GetResourceTextFmt(kMsgXCoordinateOutOfRange, {RoundedText(system.XMin), RoundedText(system.XMax)}));
        // Leaving here keeps the derived fields as they were, and ACalculatedFields gains nothing
        // from this method. As x is tested first, a point outside in both directions gives only
        // the x notice.
        return;
      }
      if (y < system.YMin || y > system.YMax) {
        ShowInputControlNotice(
            GetResourceTextFmt(kMsgYCoordinateOutOfRange, {RoundedText(system.YMin), RoundedText(system.YMax)}));
        return;
      }
    }
    // A failure here only sets the message for the caller; the conversion below still runs.
    if (!Edit_PrepareLANU_DictionaryBPKART()) ACalculationMessage = GetResourceText(kMsgNoBoreholeMap);
  }
  const TFieldWriter writer{AStructure, AEditRecord, ACalculatedFields};
  for (const TCoordinateRow& row : kCoordinateRows) {
    // Without coordinates the derived pairs are emptied, so that no point from an earlier input
    // remains. The emptied fields are noted as calculated too.
    if (!hasCoordinates) {
      writer.Text(row.XField, "");
      writer.Text(row.YField, "");
      continue;
    }
    double outX = 0, outY = 0;
    // A failed conversion writes nothing rather than a point that was never converted.
    if (!CoordConvert2DByEPSG(k, row.EPSG, x, y, outX, outY)) continue;
    writer.Real(row.XField, outX, row.XDecimals);
    writer.Real(row.YField, outY, row.YDecimals);
    writer.Int(row.EPSGField, row.EPSG);
  }
}

// Runs after the field at AFieldIndex took its new value. The numbered steps write derived fields
// straight into AEditRecord; the record formulas follow in step 5, so they can work with what
// steps 1 to 4 wrote. ACalculatedFields collects the positions written, ADictionaryRefreshFields
// those that need a new code list.
void TGClass_VarnikEditObject::Edit_FieldContentChanged(TGClass_Table& AEditTable, TGClass_Record& AEditRecord,
                                                        std::int32_t AFieldIndex, TGClass_IDList& ACalculatedFields,
                                                        TGClass_IDList& ADictionaryRefreshFields,
                                                        std::string& ACalculationMessage) {
  const TGClass_TableStructure* structure = AEditTable.GetTableStructure();
  if (structure == nullptr) return;
  const std::string F = FieldNameAt(*structure, AFieldIndex);
  const std::string D = structure->StructureDescriptor();
  const std::int32_t T = TableTypeOf(*structure);
  const TFieldWriter writer{*structure, AEditRecord, ACalculatedFields};

  // 1
  if (CustomerSwitch(kBorePointMapSwitch) && IsOneOf(F, {"XCOORD", "YCOORD", "KSYS"}))
    Edit_BorePointMapCoordinatesChanged(*structure, AEditRecord, ACalculatedFields, ACalculationMessage);
  // 2: the Gauss-Krueger pair wins over the UTM pair.
  if (CustomerSwitch(kHLUGDualCoordinatesSwitch) && IsOneOf(F, {"XCOORD", "YCOORD", "XUTM32N", "YUTM32N"})) {
    const double gkX = GENDATA_GetFieldContentReal("XCOORD");
    const double gkY = GENDATA_GetFieldContentReal("YCOORD");
    const double utmX = GENDATA_GetFieldContentReal("XUTM32N");
    const double utmY = GENDATA_GetFieldContentReal("YUTM32N");
    double outX = 0, outY = 0;
    // While both Gauss-Krueger values are set, a change to XUTM32N is overwritten by the
    // conversion. The UTM pair is the source only if XCOORD or YCOORD is 0. EPSG names the system
    // of the pair that served as source: 31467 or 25832.
    if (BothSet(gkX, gkY)) {
      GaussKruegerToUTM32(gkX, gkY, outX, outY);
      writer.Int("EPSG", 31467);
      writer.Real("XUTM32N", outX);
      writer.Real("YUTM32N", outY);
    } else if (BothSet(utmX, utmY)) {
      UTM32ToGaussKrueger(utmX, utmY, outX, outY);
      writer.Int("EPSG", 25832);
      writer.Real("XCOORD", outX);
      writer.Real("YCOORD", outY);
    }
  }
  // 3
  if (T == 18 && SameTextAscii(F, "INTGRUPPE") && FieldIndexOf(*structure, "INTGRUPPE") >= 0) {
    const std::string group = AEditRecord.GetValue(AFieldIndex);
    LAYERS_SetIntGruppe(AEditRecord.GetValueInt(2), group);
    // The field and structure names are compared without regard to case, but the group value must
    // match "ERST" exactly.
    if (SameTextAscii(D, "S3SCHTIT") && group != "ERST") {
      const std::int32_t neu = FieldIndexOf(*structure, "INTNEU");
      // Only an empty INTNEU or one beginning with "0" is replaced: "01" becomes "2", while "1"
      // stays.
      if (neu >= 0 && (AEditRecord.GetValueEmpty(neu) || AEditRecord.GetValue(neu).starts_with("0")))
        writer.Text("INTNEU", "2");
    }
  }
  // 4
  if (IsDABOType(D)) {
    // CHRSTRAT is only filled while empty, so an entry already made survives a change of HBS1. The
    // index test comes first because the later test reads CHRSTRAT by name.
    if (SameTextAscii(F, "HBS1") && FieldIndexOf(*structure, "CHRSTRAT") >= 0 &&
        AEditRecord.GetValueHasCodeType("HBS1", 9) && AEditRecord.GetValueEmpty("CHRSTRAT"))
      writer.Text("CHRSTRAT", "QHO");
    if (SameTextAscii(F, "ABFOLGE")) {
      double from = 0, to = 0;
      LAYERS_GetMainFromTo(&AEditTable, AEditRecord.GetValueInt(FieldIndexOf(*structure, "LAYERID")), "", from, to);
      writer.Real("DEPTHFROM", to, 2);
      writer.Real("DEPTHTO", to, 2);
    }
  }
  // 5
  TABLES_CalculateRecordFormulas(AEditTable, &AEditRecord, AFieldIndex, &ACalculatedFields,
                                 TFormulaCalculationOptions{trecfcopt_ObjectTable, trecfcopt_ObjectEdit});
  // 6: every field after the changed one in a dependency list gets a fresh code list.
  for (const std::vector<std::string>& names : FieldDependencyLists(D)) {
    // The flag is set after the test, so the changed field itself is not refreshed by its own
    // match. In a list A, B, C a change of B refreshes C only, and a change of C refreshes
    // nothing.
    bool after = false;
    for (const std::string& name : names) {
      if (after)
        if (const std::int32_t index = FieldIndexOf(*structure, name); index >= 0)
          ADictionaryRefreshFields.AddNotExistingID(static_cast<std::uint32_t>(index));
      if (SameTextAscii(name, F)) after = true;
    }
  }
}

// Keeps INVID in step with ELCODE for tables of type 6 and 29: a measurement point code needs an
// INVID, any other code must have none. If the well table, its ELCODE dictionary or the INVID
// field is lacking, the record stays unchanged.
void TGClass_VarnikEditObject::Edit_RecordPost(TGClass_Table& AEditTable, TGClass_Record& AEditRecord) {
  const TGClass_TableStructure* structure = AEditTable.GetTableStructure();
  if (structure == nullptr) return;
  const std::int32_t T = TableTypeOf(*structure);
  if (T != 6 && T != 29) return;
  // Both table types use the well table, type 6, for the dictionary and for new numbers, so a type
  // 29 record also gets its INVID from there.
  TGClass_Table* well = TABLES_FindTableByType(6);
  const TGClass_TableStructure* wellStructure = well != nullptr ? well->GetTableStructure() : nullptr;
  if (wellStructure == nullptr) return;
  const auto* dictionary = dynamic_cast<const TGClass_Dictionary*>(wellStructure->GetFieldDictionary("ELCODE"));
  if (dictionary == nullptr) return;
  const std::int32_t invid = FieldIndexOf(*structure, "INVID");
  if (invid < 0) return;
  if (dictionary->SEARCH_CODEIsMeasurementPointCode(AEditRecord.GetValue("ELCODE"))) {
    // An existing INVID is kept, so posting the same record again does not renumber it.
    if (AEditRecord.GetValueEmpty(invid)) AEditRecord.SetValue(invid, TABLES_GetNewInvID(*well));
  } else {
    AEditRecord.SetValue(invid, "");
  }
}

// Completes a record just inserted. The new number for type 9 is given to every insert, the
// formulas and the name only to duplicates.
void TGClass_VarnikEditObject::Edit_AfterInsertRecord(TGClass_Table& AEditTable, TGClass_Record& ANewRecord,
                                                      bool DuplicatedRecord) {
  const TGClass_TableStructure* structure = AEditTable.GetTableStructure();
  if (structure == nullptr) return;
  // This also overwrites the number a duplicate brought along from its original.
  if (TableTypeOf(*structure) == 9) ANewRecord.SetValue(2, TABLES_GetNewInvID(AEditTable, 2));
  if (!DuplicatedRecord) return;
  TABLES_CalculateRecordFormulas(
      AEditTable, &ANewRecord, -1, nullptr,
      TFormulaCalculationOptions{trecfcopt_OnRecordDuplicate, trecfcopt_ObjectTable, trecfcopt_ObjectEdit});
  // The test is on the descriptor of the object, not of the table. It follows the formulas, so a
  // name found here replaces an INVNAME they calculated; an empty name leaves the field alone.
  if (IsOneOf(ObjectDescriptor(), {"G1SAMPLE", "G2SAMPLE", "LBAUTEIL"})) {
    const std::string name = AEditTable.Edit_GetNewG1TestID(ANewRecord);
    if (const std::int32_t field = FieldIndexOf(*structure, "INVNAME"); !name.empty() && field >= 0)
      ANewRecord.SetValue(field, name);
  }
}

// Fills a new record from a scanned code by the code scan configuration of the table's structure.
// On false neither the record nor the two output parameters have been changed.
bool TGClass_VarnikEditObject::Edit_NewCodeScanRecord(TGClass_Table& EditTable, TGClass_Record& EditRecord,
                                                      std::string_view ACodeScan, std::int32_t& SelectFieldIndex,
                                                      bool& RecordComplete) {
  const TGClass_TableStructure* structure = EditTable.GetTableStructure();
  // The system's configuration, when the object's own copy of the structure has its code field.
  const TGClass_ObjectTypeDefinitions* definitions = VarnikObjectDefinitions();
  if (definitions == nullptr) definitions = SystemObjectTypeDefinitions();
  if (structure == nullptr || definitions == nullptr) return false;
  const auto* config =
      dynamic_cast<const TGClass_CodeScanConfig*>(definitions->GetCodeScanSupport(structure->StructureDescriptor()));
  if (config == nullptr) return false;
  const std::string codeField = config->NewRecordCodeField();
  const std::int32_t codeIndex = FieldIndexOf(*structure, codeField);
  // If the structure lacks the code field, the scan is not stored in the record, yet the method
  // carries on and passes -1 to the formulas as the changed field.
  if (codeIndex >= 0) EditRecord.SetValue(codeIndex, ACodeScan);
  if (TableTypeOf(*structure) == 1) GENDATA_SetFieldContent(codeField, ACodeScan, true, false);
  // Negative if the structure lacks the configured field, so the caller must test it before
  // selecting.
  SelectFieldIndex = FieldIndexOf(*structure, config->NewRecordSelectField());
  RecordComplete = config->NewRecordComplete();
  // The formulas come after the code is stored, since they may depend on it.
  TABLES_CalculateRecordFormulas(EditTable, &EditRecord, codeIndex, nullptr,
                                 TFormulaCalculationOptions{trecfcopt_ObjectCodeScanRecord, trecfcopt_ObjectEdit});
  return true;
}

}  // namespace varnik
