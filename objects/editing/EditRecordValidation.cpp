// Record validation of the edit object: the fixed rules of the supported description schemes in
// their order, the DABO layer rules, then the table's plausibility rules. Checks report through
// the validity record and never raise; the first failing rule ends the validation.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/measurements/Plausibilities.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/net/CoordinateService.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/ProcessInfo.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/editing/EditRules.h"
#include "objects/editing/LayerSyntaxCheck.h"
#include "objects/editing/VarnikEditObject.h"
#include "objects/location/ObjectMacroParser.h"

namespace varnik {

using namespace edit_rules;

namespace {

// Decides whether an edited record may be kept and, if not, which field is at fault and with what
// message. Edit_ValidateRecordContent wraps the record, its structure, the asked fields and the
// caller's validity record in one TValidation and hands it to the rule functions step by step. A
// rule function returns true to go on; on a broken rule it returns the false of Fail, and the
// caller stops there. The order matters because the user sees just the first failure. The
// plausibility rules come last and run through a macro parser, which writes its outcome into the
// same validity record.
struct TCheckZBEGZEND {
  std::uint16_t Tab_Type;
  std::string_view BeginField;
  std::string_view EndField;
};

// Table type 6 also uses ELBEG and ELEND but has no row here, because ValidateWellElement skips
// the range for well design points, which a plain row could not express.
constexpr std::array<TCheckZBEGZEND, 5> kRangeRules = {{{9, "INVZBEG", "INVZEND"},
                                                        {4, "BLBEG", "BLEND"},
                                                        {15, "SPBEG", "SPEND"},
                                                        {5, "VFBEG", "VFEND"},
                                                        {7, "ELBEG", "ELEND"}}};

// One validation: the record, its structure, the fields asked for and the validity record.
struct TValidation {
  // The members are references, so a TValidation must not outlive the call that built it, and a
  // failure written to Info is at once visible to the caller.
  const TGClass_TableStructure& Structure;
  TGClass_Record& Record;
  const TGClass_IDList& Fields;
  TTG_ValidInfo& Info;

  std::int32_t Index(std::string_view AField) const { return FieldIndexOf(Structure, AField); }
  // A field the structure lacks has index -1 and counts as not asked. A rule guarded by Asked is
  // therefore skipped for schemes without the field, and behind the guard the index is valid for
  // the typed getters of the record.
  bool Asked(std::string_view AField) const {
    const std::int32_t index = Index(AField);
    return index >= 0 && Fields.HasID(static_cast<std::uint32_t>(index));
  }
  // A missing field reads as an empty string, so Empty is true for it as well. Combine Empty with
  // Asked where "left blank" must differ from "not in this scheme".
  std::string Value(std::string_view AField) const {
    const std::int32_t index = Index(AField);
    return index >= 0 ? Record.GetValue(index) : std::string();
  }
  bool Empty(std::string_view AField) const { return Value(AField).empty(); }
  // Always false, so a rule can end with "return Fail(...)".
  bool Fail(std::int32_t AFieldIndex, std::string AMessage) {
    // The three members are written together, so the flag, the field and the text belong to the
    // same rule. The index is -1 if the named field is not in the structure.
    Info.IsValid = false;
    Info.InFieldIndex = AFieldIndex;
    Info.ErrorMessage = std::move(AMessage);
    return false;
  }
  bool Fail(std::string_view AField, std::string AMessage) { return Fail(Index(AField), std::move(AMessage)); }
};

// An empty value is smaller than every number; two empty values are equal.
bool BeginAboveEnd(const TGClass_Record& ARecord, std::int32_t ABegin, std::int32_t AEnd) {
  const bool beginEmpty = ARecord.GetValueEmpty(ABegin);
  const bool endEmpty = ARecord.GetValueEmpty(AEnd);
  if (beginEmpty) return false;
  // A begin without an end counts as above it: 2.5 with an empty end makes CheckRange fail, while
  // an empty begin with the end 2.5 passes.
  if (endEmpty) return true;
  return ARecord.GetValueReal(ABegin) > ARecord.GetValueReal(AEnd);
}

// Both fields must be asked for, otherwise the pair is not judged. Equal depths pass, since only a
// begin strictly above the end fails, and the error is placed on the end field.
bool CheckRange(TValidation& V, std::string_view ABegin, std::string_view AEnd) {
  if (!V.Asked(ABegin) || !V.Asked(AEnd)) return true;
  if (!BeginAboveEnd(V.Record, V.Index(ABegin), V.Index(AEnd))) return true;
  return V.Fail(AEnd, GetResourceText(kMsgDepthToBelowFrom));
}

// ---- DABO layer rules ----

// The list check: duplicates over [ADupFirst, last], gaps and orphans over [AGapFirst, last]
// (1-based positions); 0 none, 1 duplicate, 2 gap, 3 orphan.
int ListCheck(const std::vector<std::string>& AValues, const std::vector<std::string>& ACharacteristics,
              std::size_t ADupFirst, std::size_t AGapFirst) {
  // Duplicates are looked for first, so a list with both a duplicate and a gap reports the
  // duplicate. Empty entries are passed over, or two unused places would count as equal.
  for (std::size_t i = ADupFirst - 1; i < AValues.size(); ++i)
    for (std::size_t j = i + 1; j < AValues.size(); ++j)
      if (!AValues[i].empty() && SameTextLocale(AValues[i], AValues[j])) return 1;
  // The loop starts at the second place of the range, because each entry is compared with the one
  // before it. With AGapFirst 3 the first test is index 3 against index 2, so an empty second main
  // component is not a gap.
  for (std::size_t i = AGapFirst; i < AValues.size(); ++i)
    if (!AValues[i].empty() && AValues[i - 1].empty()) return 2;
  for (std::size_t i = AGapFirst - 1; i < AValues.size(); ++i)
    if (i < ACharacteristics.size() && !ACharacteristics[i].empty() && AValues[i].empty()) return 3;
  return 0;
}

// Gives the share in percent that a component adds to the sum, by its place and characteristic.
// The first two places count 40 whatever their characteristic, and an empty place adds nothing.
std::int32_t VolumeShare(std::size_t APosition, const std::string& AValue, const std::string& ACharacteristic) {
  if (AValue.empty()) return 0;
  if (APosition < 2) return 40;
  if (ACharacteristic == "-" || ACharacteristic == "2") return 1;
  if (ACharacteristic == "+" || ACharacteristic == "4") return 30;
  return 15;
}

}  // namespace

namespace {

bool ValidateDABOLayer(TGClass_VarnikObject& AObject, TGClass_Table& ATable, TValidation& V) {
  bool isW = false, isK = false, isABF = false, hasReg = false;
  // Fills the four flags from the record; isW and isK steer the HBS1 rules just below, and isABF
  // decides whether the sequence rule further down applies.
  AObject.LAYERS_GetDABOSchichtInfo(&V.Record, &V.Structure, isW, isK, isABF, hasReg);
  const std::string hbs1 = V.Value("HBS1");
  if (V.Asked("HBS1")) {
    if (isW && V.Record.GetRecordIndex() != 0)
      return V.Fail("HBS1", GetResourceTextFmt(kMsgCodeOnlyInFirstLayer, {hbs1}));
    const std::int32_t counter = V.Index("LAYERCNTR");
    if ((isW || isK) && counter >= 0 && V.Record.GetValueInt(counter) > 0)
      return V.Fail("HBS1", GetResourceTextFmt(kMsgEntryNotUsableHere, {hbs1}));
  }
  // F1 need not be asked for; it is read from the record as it stands. Requiring it to be filled
  // keeps two empty fields from counting as equal.
  if (V.Asked("F2") && !V.Empty("F1") && V.Value("F2") == V.Value("F1"))
    return V.Fail("F2", GetResourceText(kMsgColoursMustDiffer));

  if (V.Asked("HBS1")) {
    const std::int32_t field = V.Index("HBS1");
    std::vector<std::string> values = {V.Value("HBS1"), V.Value("HBS2")};
    // The two empty entries stand for HBS1 and HBS2, which have no characteristic, so that index i
    // means the same component in both lists. Without them A1 would be matched with HBS1 instead
    // of NBS1.
    std::vector<std::string> characteristics = {{}, {}};
    for (int i = 1; i <= 5; ++i) {
      values.push_back(V.Value("NBS" + std::to_string(i)));
      characteristics.push_back(V.Value("A" + std::to_string(i)));
    }
    // Duplicates are searched over all seven components, but gaps and orphans only from the third
    // place on, which is NBS1.
    switch (ListCheck(values, characteristics, 1, 3)) {
      case 1: return V.Fail(field, GetResourceText(kMsgComponentsMustDiffer));
      case 2: return V.Fail(field, GetResourceText(kMsgMinorComponentGap));
      case 3: return V.Fail(field, GetResourceText(kMsgCharacteristicWithoutComponent));
      default: break;
    }
    const std::string names[7] = {"HBS1", "HBS2", "NBS1", "NBS2", "NBS3", "NBS4", "NBS5"};
    std::vector<std::int32_t> codeTypes(7, 0);
    for (std::size_t i = 0; i < 7; ++i) {
      if (values[i].empty()) continue;
      // Types are tried from 8 down to 3 and the first hit stays, so a code that has several types
      // keeps the highest. An empty component or one without a match keeps 0, which no pair below
      // looks for.
      for (std::int32_t type = 8; type >= 3 && codeTypes[i] == 0; --type)
        if (V.Record.GetValueHasCodeType(names[i], type)) codeTypes[i] = type;
    }
    // The types 3 and 4, 5 and 6, 7 and 8 exclude each other within one layer. The message names
    // the codes in component order: with type 6 in HBS2 and type 5 in NBS1, the HBS2 code comes
    // first.
    for (const auto& [first, second] : {std::pair{3, 4}, std::pair{5, 6}, std::pair{7, 8}}) {
      const auto a = std::find(codeTypes.begin(), codeTypes.end(), first);
      const auto b = std::find(codeTypes.begin(), codeTypes.end(), second);
      if (a == codeTypes.end() || b == codeTypes.end()) continue;
      const std::string& codeA = values[static_cast<std::size_t>(std::min(a, b) - codeTypes.begin())];
      const std::string& codeB = values[static_cast<std::size_t>(std::max(a, b) - codeTypes.begin())];
      return V.Fail(field, GetResourceTextFmt(kMsgCodesNotTogether, {codeA, codeB}));
    }
    std::int32_t shares = 0;
    for (std::size_t i = 0; i < 7; ++i) shares += VolumeShare(i, values[i], characteristics[i]);
    // Two main components give 80, and a minor one without characteristic makes 95, which passes.
    // A second such minor one makes 110 and fails, while with "-" it would add 1 and reach 96.
    // Exactly 100 is still allowed.
    if (shares > 100) return V.Fail(field, GetResourceText(kMsgVolumeSharesAbove100));
  }
  if (V.Asked("MERKM1")) {
    std::vector<std::string> values, characteristics;
    for (int i = 1; i <= 5; ++i) {
      values.push_back(V.Value("MERKM" + std::to_string(i)));
      characteristics.push_back(V.Value("MA" + std::to_string(i)));
    }
    const std::int32_t field = V.Index("MERKM1");
    // Here both checks start at the first place, so MERKM2 without MERKM1 is already a gap.
    switch (ListCheck(values, characteristics, 1, 1)) {
      case 1: return V.Fail(field, GetResourceText(kMsgAttributesMustDiffer));
      case 2: return V.Fail(field, GetResourceText(kMsgAttributeGap));
      case 3: return V.Fail(field, GetResourceText(kMsgCharacteristicWithoutAttribute));
      default: break;
    }
  }
  if (isABF && V.Asked("ABFOLGE")) {
    const std::int32_t counter = V.Record.GetValueInt(V.Index("LAYERCNTR"));
    const std::int32_t layer = V.Record.GetValueInt(V.Index("LAYERID"));
    // Compares the record's counter with the number of records the object reports for the same
    // layer. With three records, the counters 1 and 2 are refused and 3 passes; a counter of 0 is
    // not checked.
    if (counter > 0 && counter < AObject.TABLES_GetTypeDependedRecordCount(ATable.TableDescriptor(), layer))
      return V.Fail("ABFOLGE", GetResourceText(kMsgSequenceOnlyLast));
  }
  if (V.Asked("CHRSTRAT")) {
    const auto* dictionary = dynamic_cast<const TGClass_Dictionary*>(V.Structure.GetFieldDictionary("CHRSTRAT"));
    std::int32_t parts = 0;
    bool ordered = true;
    AObject.LAYERS_GetDABORegStratClassData(V.Value("CHRSTRAT"), dictionary, parts, ordered);
    // Three or more parts are refused whatever their order. The order counts only for exactly two
    // parts, so a single part passes.
    if (parts >= 3) return V.Fail("CHRSTRAT", GetResourceText(kMsgChronoStratTwoParts));
    if (parts == 2 && !ordered) return V.Fail("CHRSTRAT", GetResourceText(kMsgChronoStratOlderFirst));
  }
  return true;
}

bool ValidateWellElement(TGClass_VarnikObject& AObject, TValidation& V) {
  (void)AObject;
  const IFieldDictionary* elcodeDictionary = V.Structure.GetFieldDictionary("ELCODE");
  const auto* dictionary = dynamic_cast<const TGClass_Dictionary*>(elcodeDictionary);
  const std::string elcode = V.Value("ELCODE");
  // Without a code or a usable dictionary the element is treated as an ordinary one, so the depth
  // range and the required ELWIDE apply to it.
  const bool wellDesignPoint = !elcode.empty() && dictionary != nullptr && dictionary->SEARCH_CODEIsWellDesignPoint(elcode);
  if (!wellDesignPoint) {
    if (!CheckRange(V, "ELBEG", "ELEND")) return false;
    if (V.Asked("ELWIDE") && V.Empty("ELWIDE")) return V.Fail("ELWIDE", GetResourceText(kMsgEntryRequired));
  }
  // A record locked by attached measurements or documents may only take a code that is a
  // measurement point. The lock type picks the word that the message shows. Without a dictionary
  // the code cannot be judged and the rule is skipped.
  if (V.Record.RecordLockType != rlockt_None && V.Asked("ELCODE") && dictionary != nullptr &&
      !dictionary->SEARCH_CODEIsMeasurementPointCode(elcode)) {
    const std::string what = GetResourceText(V.Record.RecordLockType == rlockt_HasMeasurements ? kMsgMeasurementValues
                                                                                                : kMsgDocuments);
    return V.Fail("ELCODE", GetResourceTextFmt(kMsgMonitoringWellFilterTypesOnly, {what}));
  }
  return true;
}

// Looks the index up without testing it, so call it only for a field known to be in the structure;
// the date rules make sure of that through Asked.
double DateOf(const TValidation& V, std::string_view AField) { return V.Record.GetValueDate(V.Index(AField)); }

bool ValidateGeneralDataDates(std::string_view D, TValidation& V) {
  const double now = LocalNowDateTime();
  // True only if the date is both asked for and filled. The profile rules below reuse both flags,
  // so a blank drilling date takes no part in any comparison.
  const bool beginAsked = V.Asked("BZEITA") && !V.Empty("BZEITA");
  const bool endAsked = V.Asked("BZEITE") && !V.Empty("BZEITE");
  if (beginAsked && endAsked && DateOf(V, "BZEITA") > DateOf(V, "BZEITE"))
    return V.Fail("BZEITE", GetResourceText(kMsgDrillingEndBeforeStart));
  if (beginAsked && DateOf(V, "BZEITA") > now) return V.Fail("BZEITA", GetResourceText(kMsgDateInFuture));
  if (!IsOneOf(D, {"ABDBSEP3", "GSANHA"})) return true;
  // DATUM takes precedence and BEDAT is used only where the structure has no DATUM. The choice
  // also decides which message is given at the end.
  const std::string_view profile = V.Index("DATUM") >= 0 ? "DATUM" : (V.Index("BEDAT") >= 0 ? "BEDAT" : "");
  if (profile.empty() || !V.Asked(profile)) return true;
  if (V.Empty(profile)) return true;
  const double date = DateOf(V, profile);
  if (date > now) return V.Fail(profile, GetResourceText(kMsgDateInFuture));
  // The profile date must lie before neither drilling date. With begin 100 and end 110, a profile
  // of 105 fails because of the end, while 110 passes.
  const bool beforeBegin = beginAsked && date < DateOf(V, "BZEITA");
  const bool beforeEnd = endAsked && date < DateOf(V, "BZEITE");
  if (beforeBegin || beforeEnd)
    return V.Fail(profile, GetResourceText(profile == "BEDAT" ? kMsgLayerListBeforeDrilling : kMsgProfileBeforeDrilling));
  return true;
}

// Derives the map sheet from the coordinates and compares it with the sheet held in REM_LoadTK25.
// The rule does not ask whether the coordinates are among the asked fields, and EPSG 0 is passed
// on where the structure has no such field.
bool ValidateTK25(TGClass_VarnikObject& AObject, TValidation& V) {
  const std::int32_t epsg = V.Index("EPSG") >= 0 ? V.Record.GetValueInt(V.Index("EPSG")) : 0;
  const std::string sheet =
      TK25SheetOfPoint(V.Record.GetValueReal(V.Index("XCOORD")), V.Record.GetValueReal(V.Index("YCOORD")), epsg);
  if (sheet == AObject.REM_LoadTK25) return true;
  return V.Fail("XCOORD", GetResourceTextFmt(kMsgCoordinatesOnOtherTK25, {sheet}) + GetResourceText(kMsgAskAdministratorTK25));
}

bool ValidateRARAV(TGClass_VarnikObject& AObject, TValidation& V) {
  if (V.Asked("HFIND") && V.Value("HFIND") == "D") return V.Fail("HFIND", GetResourceText(kMsgOnlyDigitalElevation));
  // The pointer is used without a test, so the caller must have checked HasParentDatabase first,
  // as step 9 does.
  TGClass_Database* database = AObject.GetParentDatabase();
  const std::string invid = AObject.INVID_GetLocationINVID();
  if (V.Asked("ARNUM") &&
      database->OBJECT_HasARNUM(AObject.ObjectDescriptor(), invid, V.Value("TK25"), V.Value("ARFACHEXT"),
                                V.Record.GetValueInt(V.Index("ARNUM"))))
    return V.Fail("ARNUM", GetResourceText(kMsgArchiveNumberInUse));
  std::string name;
  if (V.Asked("XCOORD") &&
      database->OBJECT_HasDuplicateCoordinates(invid, V.Record.GetValueReal(V.Index("XCOORD")),
                                               V.Record.GetValueReal(V.Index("YCOORD")), name))
    return V.Fail("XCOORD", GetResourceTextFmt(kMsgDuplicateCoordinates, {name}));
  return true;
}

// The field of an error text is its last "[...]" part; the message is the text before it.
void FailLayerSyntax(TValidation& V, const std::string& AError) {
  // Searching from the end keeps earlier brackets in the message: "Depth [m] missing [F1]" gives
  // the field F1 and the text "Depth [m] missing". If no closed bracket is found, the whole text
  // is reported and the field index stays as it was.
  const std::size_t open = AError.rfind('[');
  const std::size_t close = open != std::string::npos ? AError.find(']', open) : std::string::npos;
  if (close == std::string::npos) {
    V.Fail(V.Info.InFieldIndex, AError);
    return;
  }
  std::string message = AError.substr(0, open);
  while (!message.empty() && static_cast<unsigned char>(message.back()) <= ' ') message.pop_back();
  V.Fail(std::string_view(AError).substr(open + 1, close - open - 1), std::move(message));
}

}  // namespace

void TGClass_VarnikEditObject::Edit_ValidateRecordContent(TGClass_Table& ValidateTable, TGClass_Record& ValidateRecord,
                                                          const TGClass_IDList& Fields, TTG_ValidInfo& ValidInfo) {
  ValidInfo.InLayerValidType = rt_standard;
  const TGClass_TableStructure* structure = ValidateTable.GetTableStructure();
  if (structure == nullptr) return;
  TValidation V{*structure, ValidateRecord, Fields, ValidInfo};
  const std::string D = structure->StructureDescriptor();
  const std::int32_t T = TableTypeOf(*structure);

  // 1
  if (IsLayerTable(T)) {
    Edit_ValidateLayerDepths(*structure, ValidateRecord, Fields, ValidInfo);
    // The depth check returns nothing and reports through ValidInfo, so the flag has to be read
    // here. Going on after a failure would let a later rule replace its message.
    if (!ValidInfo.IsValid) return;
    const ILayerSyntaxCheck* syntax = LayerSyntaxCheck();
    // The syntax check runs only if one is installed, it knows an operation for this object and
    // structure, and the table belongs to this object. An empty answer means that no error was
    // found.
    if (syntax != nullptr && syntax->GetSyntaxOperationID(ObjectDescriptor(), D) != -1 &&
        TABLES_FindTable(ValidateTable.TableDescriptor()) != nullptr) {
      const std::string error = syntax->CheckSchichtSyntax(*this, D, ValidateRecord);
      if (!error.empty()) {
        FailLayerSyntax(V, error);
        return;
      }
    }
  }
  // 2
  if (IsDABOType(D) && !ValidateDABOLayer(*this, ValidateTable, V)) return;
  // 3
  for (const TCheckZBEGZEND& rule : kRangeRules)
    if (rule.Tab_Type == T && !CheckRange(V, rule.BeginField, rule.EndField)) return;
  // 4
  if (T == 6 && !ValidateWellElement(*this, V)) return;
  // 5
  if (SameTextAscii(D, "S3GRUNDW")) {
    static constexpr std::string_view kLevels[] = {"GWF", "GWS", "GWV"};
    // One filled level among those asked for is enough to make GW required; if all of them are
    // blank, GW may stay blank too.
    const bool anyLevel =
        std::any_of(std::begin(kLevels), std::end(kLevels), [&](std::string_view f) { return V.Asked(f) && !V.Empty(f); });
    if (anyLevel && V.Asked("GW") && V.Empty("GW")) {
      V.Fail("GW", GetResourceText(kMsgGroundwaterLevelRequired));
      return;
    }
  }
  // 6
  if (T == 1 && !ValidateGeneralDataDates(D, V)) return;
  // 7
  if (T == 18 && SameTextAscii(D, "S3SCHTIT") && V.Asked("INTGRUPPE") && V.Value("INTGRUPPE") == "ERST") {
    V.Fail("INTGRUPPE", GetResourceText(kMsgFirstDataCollectionNotAllowed));
    return;
  }
  // 8
  if (SameTextAscii(D, "LGRBSTV2") && V.Index("XCOORD") >= 0 && !ValidateTK25(*this, V)) return;
  // 9
  if (RUNTIME_LocEditRARAV() && HasParentDatabase() && !ValidateRARAV(*this, V)) return;
  // 10
  Edit_ValidateRecordPlausibilities(ValidateTable, ValidateRecord, ValidInfo, pt_Error);
}

// Runs the table's plausibility rules of one type and writes the outcome to AValidInfo. Without
// system definitions or rules for this structure it returns and leaves AValidInfo untouched.
void TGClass_VarnikEditObject::Edit_ValidateRecordPlausibilities(TGClass_Table& ValidateTable,
                                                                 TGClass_Record& AValidateRecord,
                                                                 TTG_ValidInfo& AValidInfo, TPlausiType PlausiType) {
  const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  if (system == nullptr) return;
  auto rules = CreateRoot<TGClass_Plausibilities>();
  if (!system->GetObjectPlausibilities(ValidateTable.StructureDescriptor(), *rules)) return;
  const std::unique_ptr<TGClass_MacroParser> parser = ObjectMacroParser(*this, {});
  // The order is fixed: the parser takes the rules of the wanted type, then evaluates them on the
  // record, and only then has a result to hand over.
  parser->InitializePlausibilities(*rules, TPlausiTypes{PlausiType});
  parser->CalculateRecordPlausibilities(AValidateRecord, {});
  if (PlausiType == pt_Message) AValidInfo.IsWarning = true;
  parser->SetPlausibilityValidInfo(AValidInfo);
}

}  // namespace varnik
