// Runtime preparation of a definitions set: the current-version views of versioned well tables,
// the ground-water calculations each object type's tables support and the location-variable
// formulas. All of it is derived from the stored items and rebuilt, never stored.
#include "model/definitions/DefinitionsRuntime.h"

#include <array>
#include <string>

#include "core/app/CustomerSwitches.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "model/definitions/GroundwaterCalculations.h"
#include "core/util/Messages.h"
#include "core/util/RegisteredSlot.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

VARNIK_INTERFACE_SLOT(LocVarFormulaMakerSlot, "RegisterLocVarFormulaMaker",
                      "location-variable formulas (catalogues/measurements)", ILocVarFormulaMaker,
                      TNoLocVarFormulaMaker);

constexpr std::int32_t kGeneralDataKind = 1;
constexpr std::int32_t kUndifferentiatedDataKind = 16;

// ---- Versioned well tables ----

struct TWellVersionRow {
  std::int32_t VersionedKind;
  std::int32_t PlainKind;
  const char* ViewDescriptor;
};

constexpr std::array<TWellVersionRow, 7> kWellVersionRows{{
    {26, 3, "$%ABST"},
    {27, 4, "$%ABBL"},
    {28, 5, "$%ABVF"},
    {29, 6, "$%ABRT"},
    {30, 7, "$%ABSE"},
    {31, 8, "$%ABFI"},
    {32, 15, "$%ABSP"},
}};

// ---- Built-in formulas ----

enum class TSwitchRule : std::uint8_t { Always, WithA, WithoutA, WithB, WithC, WithoutC };

// Options as letters: O overwrite; C overwrite on creation only; N no text, no macro
// translation; E on editing only; H on object change only; Q also for incomplete records.
struct TBuiltInFormula {
  const char* ObjectTypes;  // comma-separated, ASCII case ignored
  TSwitchRule Rule;
  const char* Destination;
  const char* Formula;
  const char* Condition;
  const char* Options;
};

constexpr const char* kLGRB = "LGRBSTV2";
constexpr const char* kSEP3 = "ABDBSEP3";

constexpr std::array<TBuiltInFormula, 41> kBuiltInFormulas{{
    {"GSANHA", TSwitchRule::WithA, "ERFKD", "$%ADSUSERNAME$", "", "C"},
    {"GSANHA", TSwitchRule::WithoutA, "ERFKD", "$%DBUSERNAME$", "", "C"},
    {"GSANHA", TSwitchRule::Always, "ERFDAT", "$%NOW$", "", "C"},
    {"GSANHA", TSwitchRule::WithA, "UEBERN", "$%ADSUSERNAME$", "", "OE"},
    {"GSANHA", TSwitchRule::WithoutA, "UEBERN", "$%DBUSERNAME$", "", "OE"},
    {"GSANHA", TSwitchRule::Always, "DATUMUE", "$%NOW$", "", "OE"},
    {"GSANHA", TSwitchRule::Always, "SVZ",
     "$%CHECKTABLECOUNT:TABLES=GSASCHGE,GSASCHS3;VALUETRUE=J;VALUEFALSE=N$", "", "OH"},
    {"SABISGEO", TSwitchRule::Always, "LONGNAME", "$SHORTNAME$", "", "O"},
    {kLGRB, TSwitchRule::WithB, "SHORTNAME", "$LONGNAME@Copy(1,16)$", "", "O"},
    {kLGRB, TSwitchRule::WithB, "BOHRZ_VON",
     "$BZEITA_J@PadLeft(4,0)$$BZEITA_M@PadLeft(2,0)$$BZEITA_T@PadLeft(2,0)$", "", "OQ"},
    {kLGRB, TSwitchRule::WithB, "TK25", "$%PRJIDTK25$", "", "C"},
    {kLGRB, TSwitchRule::WithB, "GA_IDENT", "$%PRJIDTK25$ * 100000 + $%OBJECTID$", "", "N"},
    {kLGRB, TSwitchRule::WithB, "LP_SYMCOL", "1", "$ZCOORDE$ < 20", "O"},
    {kLGRB, TSwitchRule::WithB, "LP_SYMCOL", "3", "($ZCOORDE$ >= 20) and ($ZCOORDE$ < 50)", "O"},
    {kLGRB, TSwitchRule::WithB, "LP_SYMCOL", "10", "($ZCOORDE$ >= 50) and ($ZCOORDE$ < 100)", "O"},
    {kLGRB, TSwitchRule::WithB, "LP_SYMCOL", "14", "$ZCOORDE$ >= 100", "O"},
    {kLGRB, TSwitchRule::WithB, "LP_SYMNR", "17", "", "OH"},
    {kLGRB, TSwitchRule::WithB, "LP_SYMNR", "56", "$LGR2SVDA.COUNT$ > 0", "OH"},
    {kLGRB, TSwitchRule::Always, "ERFNAME", "$%USERNAME$", "", "C"},
    {kLGRB, TSwitchRule::Always, "ERFDAT", "$%NOW$", "", "C"},
    {"ABDBHLUG,GUTAHLUG,ALGBRLP,GLGBRLP", TSwitchRule::Always, "ERFDAT", "$%NOW$", "", "C"},
    {"ABDBHLUG,GUTAHLUG,ALGBRLP,GLGBRLP", TSwitchRule::Always, "DATAEND", "$%NOW$", "", "OE"},
    {"ABDBHLUG,GUTAHLUG", TSwitchRule::Always, "LONGNAME", "NULL", "", "C"},
    {"DABOGEOA", TSwitchRule::Always, "B_DATUM", "$%NOW$", "", "C"},
    {"DABOGEOA", TSwitchRule::Always, "S_DATUM", "$%NOW$", "", "C"},
    {"SHSTDAGD", TSwitchRule::Always, "LONGNAME", "$BPKTKARTE$$[/]LFD_ARNUM@PadLeft(4,0)$$[/]ARFACH@C$", "", "O"},
    {kSEP3, TSwitchRule::WithoutC, "ARNUM", "$%OBJECTID$ + 9000", "", "CN"},
    {kSEP3, TSwitchRule::Always, "BID", "$TK25@C$$ARFACH@C$$ARNUM@PadLeft(4,0)$", "", "C"},
    {kSEP3, TSwitchRule::WithC, "ANAME", "$BOHRPUNKTK@C$$[/]ARNUM@PadLeft(4,0)$$[/]ARFACH@C$", "", "O"},
    {kSEP3, TSwitchRule::WithC, "VERTR", "U", "", "C"},
    {kSEP3, TSwitchRule::WithC, "XCOORD", "NULL", "", "C"},
    {kSEP3, TSwitchRule::WithC, "YCOORD", "NULL", "", "C"},
    {kSEP3, TSwitchRule::WithC, "BLAND", "SH", "", "C"},
    {kSEP3, TSwitchRule::WithC, "HFIND", "NV", "", "C"},
    {kSEP3, TSwitchRule::WithC, "HSYS", "NULL", "", "C"},
    {kSEP3, TSwitchRule::WithC, "LOGMESS", "0", "", "C"},
    {kSEP3, TSwitchRule::Always, "SHORTNAME", "$AKBEZ$", "", "O"},
    {kSEP3, TSwitchRule::Always, "LONGNAME", "$ANAME@Copy(1,41)$", "", "O"},
    {kSEP3, TSwitchRule::Always, "ERFNAME", "$%USERNAME$", "", "C"},
    {kSEP3, TSwitchRule::Always, "ERFDATUM", "$%NOW$", "", "C"},
    {"G1BORLOG", TSwitchRule::Always, "SHORTNAME", "$LONGNAME@Copy(1,16)$", "", "O"},
}};

struct TCoordinateSign {
  const char* Coordinate;
  const char* Hemisphere;
  const char* Negative;
  const char* Positive;
};

constexpr std::array<TCoordinateSign, 4> kCoordinateSigns{{
    {"LATITUDE", "LATIT_NS", "s", "n"},
    {"LONGITUDE", "LONG_EW", "w", "e"},
    {"LATWGS84", "LATWGS84D", "s", "n"},
    {"LONGWGS84", "LONGWGS84D", "w", "e"},
}};

// The object types whose coordinate signs go to the shared structure "G1GROOPT".
constexpr std::array<const char*, 4> kSharedOptionsObjectTypes{"G1GRGRM", "G1GRACTN", "G1GRANLY", "G1GRPANL"};

bool RuleHolds(TSwitchRule rule) {
  switch (rule) {
    case TSwitchRule::Always: return true;
    case TSwitchRule::WithA: return CustomerSwitch(kDirectoryUserSwitch);
    case TSwitchRule::WithoutA: return !CustomerSwitch(kDirectoryUserSwitch);
    case TSwitchRule::WithB: return CustomerSwitch(kLGRBFormulasSwitch);
    case TSwitchRule::WithC: return CustomerSwitch(kMapSeriesFormulasSwitch);
    case TSwitchRule::WithoutC: return !CustomerSwitch(kMapSeriesFormulasSwitch);
  }
  return false;
}

bool ListHoldsDescriptor(std::string_view list, std::string_view descriptor) {
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    if (SameTextAscii(list.substr(0, comma), descriptor)) return true;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return false;
}

TLocVarFormula FormulaFromRow(const TBuiltInFormula& row) {
  const std::string_view options = row.Options;
  auto has = [options](char letter) { return options.find(letter) != std::string_view::npos; };
  TLocVarFormula formula;
  formula.Destination = row.Destination;
  formula.Formula = row.Formula;
  formula.Condition = row.Condition;
  formula.Overwrite = has('O') || has('C');
  formula.ObjectCreateOnly = has('C');
  formula.ProvideText = !has('N');
  formula.ObjectTranslateMacro = !has('N');
  formula.ObjectEditOnly = has('E');
  formula.ObjectChangeOnly = has('H');
  formula.OnlyComplete = !has('Q');
  return formula;
}

void AppendFormula(TGClass_TableStructure& structure, const TLocVarFormula& formula) {
  structure.LocVarFormulasNeeded();
  if (structure.LocVarFormulas) LocVarFormulaMaker().AppendFormula(*structure.LocVarFormulas, formula);
}

void AddBuiltInRows(TGClass_TableStructure& structure, std::string_view descriptor) {
  for (const TBuiltInFormula& row : kBuiltInFormulas)
    if (ListHoldsDescriptor(row.ObjectTypes, descriptor) && RuleHolds(row.Rule))
      AppendFormula(structure, FormulaFromRow(row));
}

// Two formulas per coordinate: a value whose sign contradicts its hemisphere letter is negated,
// so applying them twice changes nothing more.
void AddCoordinateSignFormulas(TGClass_TableStructure& structure) {
  for (const TCoordinateSign& sign : kCoordinateSigns) {
    const std::string coordinate = std::string("$") + sign.Coordinate + "$";
    const std::string hemisphere = std::string("$") + sign.Hemisphere + "$";
    TLocVarFormula formula;
    formula.Destination = sign.Coordinate;
    formula.Formula = coordinate + " * (-1)";
    formula.Overwrite = true;
    formula.Condition = "(" + coordinate + " > 0) and (" + hemisphere + " ='" + sign.Negative + "')";
    AppendFormula(structure, formula);
    formula.Condition = "(" + coordinate + " < 0) and (" + hemisphere + " ='" + sign.Positive + "')";
    AppendFormula(structure, formula);
  }
}

}  // namespace

ILocVarFormulaMaker& LocVarFormulaMaker() { return LocVarFormulaMakerSlot().Get(); }

std::unique_ptr<ILocVarFormulaMaker> RegisterLocVarFormulaMaker(std::unique_ptr<ILocVarFormulaMaker> impl) {
  return LocVarFormulaMakerSlot().Replace(std::move(impl));
}

std::string LocVar_RewritePointValueMacros(std::string_view AFormula) {
  std::string text(AFormula);
  std::size_t open = text.find('$');
  while (open != std::string::npos) {
    const std::size_t close = text.find('$', open + 1);
    if (close == std::string::npos) break;
    const std::string inner = text.substr(open + 1, close - open - 1);
    std::size_t next = close + 1;
    if (StartsTextAscii(inner, "%EGIS_GETPOINTVALUE")) {
      const std::size_t colon = inner.find(':');
      std::string replacement =
          "$EGIS(Method=GetPointValue " + (colon == std::string::npos ? std::string() : inner.substr(colon + 1)) + ")$";
      for (char& c : replacement)
        if (c == ';') c = ' ';
      text.replace(open, close - open + 1, replacement);
      next = open + replacement.size();
    }
    open = text.find('$', next);
  }
  return text;
}

// ---- Well versions ----

bool TGClass_ObjectTypeDefinitions::Well_HasVersions(std::string_view AObjectTypeDescriptor) const {
  return !FindObjectTypeDataStructureDesc(AObjectTypeDescriptor, 26).empty();
}

void TGClass_ObjectTypeDefinitions::Well_PrepareVersions(std::string_view AObjectTypeDescriptor,
                                                         bool AUseDerivativeTablesStructures) {
  TGClass_ObjectType* objectType = FindObjectType(AObjectTypeDescriptor);
  if (objectType == nullptr || !Well_HasVersions(AObjectTypeDescriptor)) return;
  for (const TWellVersionRow& row : kWellVersionRows) {
    if (FindObjectTypeDataStructure(AObjectTypeDescriptor, row.PlainKind) != nullptr) continue;
    const TGClass_TableStructure* source = FindObjectTypeDataStructure(AObjectTypeDescriptor, row.VersionedKind);
    if (source == nullptr) continue;
    TGClass_TableStructure* view = nullptr;
    if (AUseDerivativeTablesStructures) {
      view = static_cast<TGClass_TableStructure*>(
          objectType->DerivativeTablesStructures()->AddClassToCollection(TGClass_TableStructure::StaticVarnikClass()));
    } else {
      view = AddCoreTableStructure(row.ViewDescriptor);
      objectType->AddCoreTableDescriptor(row.ViewDescriptor);
    }
    view->AssignClass(source);
    view->GetDescription()->SetTab_Desc(row.ViewDescriptor);
    view->GetDescription()->SetTab_Type(static_cast<std::uint16_t>(row.PlainKind));
    view->GetFieldDefs()->RemoveField("INTV");
  }
}

// ---- Ground-water calculations ----

void TGClass_ObjectTypeDefinitions::GWater_DetectCalculations() {
  const TGClass_ObjectTypes* objectTypes = GetObjectTypes();
  if (objectTypes == nullptr) return;
  for (std::int32_t i = 0; i < objectTypes->Count(); ++i) {
    TGClass_ObjectType* objectType = objectTypes->ObjectType(i);
    if (objectType == nullptr) continue;
    std::vector<TObjectTypeGWaterCalculation>& calculations = objectType->FObjectTypeGWaterCalculations.Items;
    calculations.clear();
    for (TGClass_TableStructure* structure :
         ObjectTypeDataStructures(objectType->Descriptor(), kUndifferentiatedDataKind)) {
      const TGClass_FieldDefs* fields = structure->GetFieldDefs();
      for (const TGWaterCalculationFields& kind : GWaterCalculationFieldDefs()) {
        if (kind.CalculationType == GWaterCalculation_None) continue;
        bool supported = true;
        for (const std::string& name : kind.CalculationFields) {
          if (name.empty()) break;
          supported = supported && fields->HasField(name);
        }
        if (supported) calculations.push_back({structure->GetDescription()->Tab_Desc(), kind.CalculationType});
      }
    }
  }
}

// ---- Location-variable formulas ----

namespace {

void AddBuiltInFormulas(TGClass_ObjectTypeDefinitions& definitions, std::string_view descriptor) {
  if (TGClass_TableStructure* main = definitions.FindObjectTypeCoreStructure(descriptor, kGeneralDataKind)) {
    AddBuiltInRows(*main, descriptor);
    if (SameTextAscii(descriptor, "G1BORLOG")) AddCoordinateSignFormulas(*main);
  }
  for (const char* shared : kSharedOptionsObjectTypes)
    if (SameTextAscii(descriptor, shared))
      if (TGClass_TableStructure* options = definitions.FindDefinitionsCoreStructure("G1GROOPT"))
        AddCoordinateSignFormulas(*options);
}

void AddVariableFormula(const TGClass_ObjectTypeDefinitions& definitions, const TGClass_ObjectType& objectType,
                        const TGClass_ObjectTypeVar& variable) {
  const std::string value = variable.ObjectTypeVarValue();
  if (value.empty()) return;
  const std::string destination = UpperCaseAscii(variable.DisplayNameCLDefault());
  const std::size_t dot = destination.find('.');
  TGClass_TableStructure* table = nullptr;
  std::string fieldName = destination;
  if (dot != std::string::npos) {
    table = definitions.FindObjectTypeCoreStructure(objectType.Descriptor(), destination.substr(0, dot));
    fieldName = destination.substr(dot + 1);
  } else {
    table = definitions.FindObjectTypeCoreStructure(objectType.Descriptor(), kGeneralDataKind);
  }
  if (table == nullptr) {
    definitions.LogMsg(GetResourceTextFmt(kMsgLocVarWithoutTable,
                                          {variable.DisplayNameCLDefault(), objectType.Descriptor()}));
    return;
  }
  TGClass_FieldDef* field = table->GetFieldDefs()->FindFieldDef(fieldName);
  const TLocVarCalcMacroType macroType = variable.GetCalcMacroType();
  if (macroType == cmt_clear && field != nullptr) {
    field->IsLocVarClearField = true;
    return;
  }
  TLocVarFormula formula;
  formula.Destination = fieldName;
  formula.ObjectTranslateMacro = true;
  if (macroType == cmt_autocharid && field != nullptr) {
    field->IsLocVarAutoCharID = true;
    formula.Formula = "$%AUTOCHARID$";
    formula.Overwrite = false;
  } else {
    formula.Formula = LocVar_RewritePointValueMacros(value);
    formula.Overwrite = variable.OverwriteValue();
  }
  formula.ObjectChangeOnly = variable.ObjectChangeCalculation();
  formula.ProvideText = variable.TranslateMacro();
  AppendFormula(*table, formula);
}

// The three walks over the variables, each in list order.
constexpr std::array<std::array<std::int32_t, 3>, 3> kFormulaVarTypes{{{15, 24, 28}, {18, 25, 29}, {30, 30, 30}}};

}  // namespace

void TGClass_ObjectTypeDefinitions::LocVar_PrepareFormulas() {
  for (TGClass_TableStructure* structure : DefinitionsCoreStructures()) structure->LocVarFormulas.reset();
  const TGClass_ObjectTypes* objectTypes = GetObjectTypes();
  if (objectTypes == nullptr) return;
  for (std::int32_t i = 0; i < objectTypes->Count(); ++i) {
    const TGClass_ObjectType* objectType = objectTypes->ObjectType(i);
    if (objectType == nullptr) continue;
    AddBuiltInFormulas(*this, objectType->Descriptor());
    const TGClass_ObjectTypeVars* variables = objectType->ObjectTypeVars();
    if (variables == nullptr) continue;
    for (const auto& varTypes : kFormulaVarTypes) {
      for (std::int32_t j = 0; j < variables->Count(); ++j) {
        const TGClass_ObjectTypeVar* variable = variables->Var(j);
        if (variable == nullptr) continue;
        const std::int32_t varType = variable->VarType();
        if (varType == varTypes[0] || varType == varTypes[1] || varType == varTypes[2])
          AddVariableFormula(*this, *objectType, *variable);
      }
    }
  }
}

}  // namespace varnik
