// Geothermic layer queries: the operation's items and validity, the depth intervals of a log
// column, the geothermic run over a classification's result layers, the LOCVAR macro and its
// "%VLQ" registration for the macro parser, and the geothermal scheme's parameters.
#include "drawings/layerqueries/LayerQueryGeothermic.h"

#include <cmath>
#include <exception>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/evaluation/LayerQueryMacro.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ProgramDataPath.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/net/CoordinateService.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextLists.h"
#include "core/util/FloatCompare.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "drawings/layerqueries/LayerQueryObject.h"
#include "drawings/layerqueries/LayerQueryRegistry.h"
#include "drawings/layerqueries/LayerQueryResults.h"
#include "drawings/legends/RangeLegend.h"
#include "graphics/styles/SignReferences.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"
#include "sql/BASDatabase.h"

namespace varnik {

namespace {

// Both classes are reached through RegisteredClassOf by number: InitProperties builds the input
// properties child from the first, and SVQMain_LOCVAR_Macro builds a root object from the second.
constexpr std::uint16_t kInputPropertiesID = 865, kInputPropertiesValuesID = 867;
enum : std::int32_t { kGeothermicHelpID = 6681, kInputPropertiesHelpID = 6713, kLegendHelpID = 6716,
                      kDisplayHelpID = 6738 };
// Lower bounds only, read by PrepareIntervalls as a chain from 0: 0..40, 40..50 and so on to
// 100..130, which makes eight intervals. The last bound equals kDefaultEndDepth, so both interval
// displays start out with the same reach.
constexpr std::string_view kDefaultIntervalls = "40,50,60,70,80,90,100,130";
constexpr double kDefaultEndDepth = 130;
// The geothermic value of one layer record; the only code the LOCVAR macro answers.
constexpr std::int32_t kLocVarLayerValue = 5;
// Below the ground-water level a layer reaches down to any depth.
constexpr double kDeepestDepth = 1000000;
// Used by InitParameters when the CalculationDistances key is present but yields no entry.
constexpr std::int32_t kDefaultDistance = 2000;
// The layer tables a "%VLQ" macro may run on.
constexpr std::int32_t kLayerTableType = 2, kGroundDescriptionTableType = 19;
// The legend dictionary's codes are drawn as full patterns in the base translation type.
constexpr std::uint8_t kLegendIntensity = 10;
constexpr std::int32_t kLegendTranslationType = 1;

// Accepts null so that InitHelp can pass its child objects without testing each one first.
void SetHelpID(TG_Varnik* AObject, std::int32_t AHelpID) {
  if (AObject != nullptr) AObject->FHelpClassID = AHelpID;
}

// Returns false in every case, so that ClassIsValid can record the message and leave in a single
// return statement.
bool Invalid(TTG_ValidInfo& validInfo, std::uint16_t messageID) {
  validInfo.IsValid = false;
  validInfo.ErrorMessage = GetResourceText(messageID);
  return false;
}

// A geothermic layer of the part ATop..ABottom of a result layer.
std::unique_ptr<TSVO_QMSchicht> GeothermicLayer(double ATop, double ABottom, const TGClass_SVQ_Layer* AFirstTrue,
                                                std::string_view AFormel, const TG_Varnik* OperationParams,
                                                TLayerQueryGeothermicText AText) {
  // Gives the new layer its depth range first, then the value of the formula. A layer without a
  // matching classification layer is still returned, only flagged, so the column keeps its full
  // depth and SumIntervalls can see that something is unknown there.
  auto layer = std::make_unique<TSVO_QMSchicht>();
  layer->SetHGLG(ATop, ABottom);
  TSVO_QSSchicht& main = *layer->MSchicht;
  if (AFirstTrue == nullptr) {
    main.GeothermicValueError = true;
    return layer;
  }
  // Starts as true, so the value counts as failed unless CalculateFormel clears the flag.
  bool calcError = true;
  main.GeothermicValue = AFirstTrue->CalculateFormel(AFormel, OperationParams, calcError);
  main.GeothermicValueError = calcError;
  // GeothermicValue stays the value per unit of depth, because SumIntervalls multiplies it by
  // thickness later. Only the text value becomes a total: a value of 50 for the part 10..16 gives
  // 50 * 6 = 300 under lqgtv_sum, and 50 otherwise.
  main.GeothermicValueText = main.GeothermicValue;
  if (AText == lqgtv_sum && !calcError) main.GeothermicValueText *= ABottom - ATop;
  return layer;
}

// Step 3: every main result layer replaced by its parts above and below the ground water.
void ReplaceByGeothermicLayers(const TGClass_SVQ_LayerQuery& AQuery, const TGClass_SVQ_Geothermic& AGeothermic,
                               const TG_Varnik* OperationParams, TLayerQueryGeothermicText AText,
                               TSVO_QSchichten& Schichten) {
  const TVarnikObjectLayerQueryInfo& info = AQuery.VarnikObjectInfo;
  // The new layers are collected apart, since the loop still reads the old ones, and they replace
  // them in one move at the end.
  TSVO_QSchichten layers;
  for (const auto& result : Schichten.Schichten) {
    const TSVO_QSSchicht& main = *result->MSchicht;
    // Looked up once per result layer, so the parts above and below the water share the same
    // classification layer and differ only in the formula applied to it. It may be null, which
    // GeothermicLayer turns into an error value.
    const TGClass_SVQ_Layer* firstTrue = main.FirstTrueLayer(AQuery);
    auto add = [&](double top, double bottom, std::string_view formel) {
      layers.Schichten.push_back(GeothermicLayer(top, bottom, firstTrue, formel, OperationParams, AText));
    };
    double top = 0;
    double bottom = 0;
    // With a water level of 8, a layer 5..12 becomes 5..8 with the dry formula and 8..12 with the
    // wet one. The upper part is added first, which keeps the list in depth order;
    // ExecuteGeothermic relies on that when it takes the last layer's bottom as the total depth.
    if (info.HasGroundWaterLevel) {
      if (GetIntervalOverlap(main.RangeHG, main.RangeLG, 0, info.GroundWaterLevel, top, bottom))
        add(top, bottom, AGeothermic.ExpressionWithoutWater());
      if (GetIntervalOverlap(main.RangeHG, main.RangeLG, info.GroundWaterLevel, kDeepestDepth, top, bottom))
        add(top, bottom, AGeothermic.ExpressionWithWater());
    } else {
      // Without a known level the layer is not split, and the third formula covers its whole
      // range.
      add(main.RangeHG, main.RangeLG, AGeothermic.ExpressionUnknownWater());
    }
  }
  Schichten.Schichten = std::move(layers.Schichten);
}

// Step 4.2: the thickness-weighted sums of the layers inside each interval.
void SumIntervalls(const TGClass_LogLayerQueryGeothermic& Settings, const TSVO_QSchichten& Schichten) {
  // Adds value times thickness and the thickness itself for each overlap. For an interval 40..50
  // with 50 over 40..44 and 30 over 44..50 this gives 200 + 180 = 380 and a thickness of 10. The
  // sums are added to what the intervals already hold, so PrepareIntervalls has to run before each
  // pass.
  const bool ignoreUnknown = Settings.IgnoreUnknownLayers();
  for (const auto& intervall : Settings.CalcIntervalls()) {
    for (const auto& layer : Schichten.Schichten) {
      const TSVO_QSSchicht& main = *layer->MSchicht;
      double top = 0;
      double bottom = 0;
      // Only the part of the layer inside the interval counts, so a layer that crosses a bound
      // contributes to both neighbours with its share of the thickness.
      if (!GetIntervalOverlap(main.RangeHG, main.RangeLG, intervall->HG, intervall->LG, top, bottom)) continue;
      // A value of 0 is treated as unknown, just like a failed formula. Unless unknown layers are
      // ignored, the first one ends the work on this interval, and HasErrors then keeps
      // ReplaceByIntervallLayers from giving it a value.
      if (main.GeothermicValueError || main.GeothermicValue == 0) {
        intervall->HasErrors = true;
        if (!ignoreUnknown) break;
      }
      intervall->SummeEntzug += main.GeothermicValue * (bottom - top);
      intervall->SummeMaecht += bottom - top;
    }
  }
}

// Step 4.3: one layer per interval inside 0..ATotalDepth, with the interval's mean when known.
void ReplaceByIntervallLayers(const TGClass_LogLayerQueryGeothermic& Settings, double ATotalDepth,
                              TSVO_QSchichten& Schichten) {
  // Reads the sums that SumIntervalls left in the intervals. An interval whose conditions fail
  // still gets its layer, only without a value being assigned, so the column shows the depth range
  // all the same.
  const bool ignoreUnknown = Settings.IgnoreUnknownLayers();
  TSVO_QSchichten layers;
  for (const auto& intervall : Settings.CalcIntervalls()) {
    double top = 0;
    double bottom = 0;
    // Clips to the depth actually reached. With a total depth of 45 the interval 40..50 becomes a
    // layer 40..45, and 50..60 is dropped.
    if (!GetIntervalOverlap(intervall->HG, intervall->LG, 0, ATotalDepth, top, bottom)) continue;
    auto layer = std::make_unique<TSVO_QMSchicht>();
    layer->SetHGLG(top, bottom);
    TSVO_QSSchicht& main = *layer->MSchicht;
    const double summeMaecht = intervall->SummeMaecht;
    // The summed thickness must match the clipped layer's thickness, so a gap between the layers
    // leaves the interval without a value. Ignoring unknown layers lifts this condition as well as
    // the one on HasErrors.
    const bool covered = CompareFloatNaN(summeMaecht, main.Thickness(), 0) == 0 || ignoreUnknown;
    // The test for a thickness of 0 must hold even when unknown layers are ignored, because the
    // mean below divides by it.
    if ((!intervall->HasErrors || ignoreUnknown) && summeMaecht != 0 && covered) {
      main.GeothermicValueError = false;
      // The mean weighted by thickness: a sum of 380 over a thickness of 10 gives 38. The text
      // value shows the 380 instead when the sum is asked for.
      main.GeothermicValue = intervall->SummeEntzug / summeMaecht;
      main.GeothermicValueText =
          Settings.GeothermicText() == lqgtv_sum ? intervall->SummeEntzug : main.GeothermicValue;
    }
    layers.Schichten.push_back(std::move(layer));
  }
  Schichten.Schichten = std::move(layers.Schichten);
}

// "%VLQ=KEY": the database settings KEY (the file), KEY + "OPERATION" and KEY + "OPERATIONID"
// run the LOCVAR macro on a record of the object's layer table.
class TLocVarLayerQueryMacro final : public ILayerQueryMacro {
 public:
  // Gathers everything the registry's LOCVAR run needs from the object, its database and the
  // record's table. Each missing piece gives nullopt instead of an error, so the caller sees only
  // a value or no value.
  std::optional<std::string> LayerQueryMacroValue(IMacroObject& AObject, TGClass_Record& ARecord,
                                                  std::string_view AKey) const override {
    auto* object = dynamic_cast<TGClass_VarnikObject*>(&AObject);
    auto* table = dynamic_cast<TGClass_Table*>(ARecord.GetParentTable());
    TSVQ_LayerQueries* registry = LayerQueries();
    if (object == nullptr || table == nullptr || registry == nullptr) return std::nullopt;
    const TGClass_TableStructure* structure = table->GetTableStructure();
    // A missing structure gives type 0, which the next test rejects. That is why structure can be
    // dereferenced further down without another null test.
    const std::int32_t tableType = structure != nullptr ? structure->GetDescription()->Tab_Type() : 0;
    if (tableType != kLayerTableType && tableType != kGroundDescriptionTableType) return std::nullopt;
    TGClass_Database* database = object->GetParentDatabase();
    if (database == nullptr || database->VDODatabase == nullptr) return std::nullopt;
    const TStringList& settings = database->VDODatabase->ConfigParams();
    const std::string key(AKey);
    std::int32_t operation = 0;
    std::int32_t operationID = 0;
    // Both numbers must parse. For the key ABC the settings read are ABCOPERATION and
    // ABCOPERATIONID, while ABC itself holds the file name.
    if (!TryParseInt32(settings.Values(key + "OPERATION"), operation) ||
        !TryParseInt32(settings.Values(key + "OPERATIONID"), operationID))
      return std::nullopt;
    const std::string fileName = ExpandProgramDataFolder(settings.Values(key));
    try {
      const std::string value =
          registry->SVQMain_LOCVAR_Macro(fileName, operation, operationID,
                                         object->SVQ_GetLayerQueryInfo(structure->GetDescription()->Tab_Desc()),
                                         *table, ARecord);
      // An empty text is how SVQMain_LOCVAR_Macro reports that it has no result; it falls through
      // to nullopt rather than being passed on as a value.
      if (!value.empty()) return value;
    } catch (const std::exception&) {
      // Any failure leaves the parameter missing.
    }
    return std::nullopt;
  }
};

}  // namespace

// ---- The geothermic operation ----

VARNIK_CLASS_DEFINE(TGClass_SVQ_Geothermic, TG_Varnik, "TGClass_SVQ_Geothermic")

void TGClass_SVQ_Geothermic::InitProperties() {
  InitProperty<TG_PropertyWord16>(GeothermicIDIdent);
  InitProperty<TG_PropertyString>(GeothermicNameIdent);
  // The default is written only when InitProperty returns true; otherwise the item keeps the value
  // it has. The other items with defaults in these classes follow the same pattern.
  if (InitProperty<TG_PropertyByte>(GeothermicBasisIdent)) SetPVByte(GeothermicBasisIdent, qlc_layer);
  InitProperty<TG_PropertyWord16>(BasisIDIdent);
  InitProperty<TG_PropertyString>(ExpressionWithoutWaterIdent);
  InitProperty<TG_PropertyString>(ExpressionWithWaterIdent);
  // The class of this child is found by its ID at run time, which is why InputProperties() hands
  // it out as a plain TG_Varnik.
  InitVarnikClass(RegisteredClassOf(kInputPropertiesID), InputPropertiesIdent);
  InitVarnikClass<TGClass_RangeLegendItems>(LegendIdent);
  InitProperty<TG_PropertyString>(ExpressionUnknownWaterIdent);
}

// Replaces whatever ID the operation carried with one the parent finds unique, so a copied
// operation does not share its ID with the one it came from. FindGeothermic selects by this ID,
// and settings that name an operation by number depend on it. Without a parent the ID stays as it
// is.
void TGClass_SVQ_Geothermic::AfterAddCollectionItem() {
  if (ParentVarnik != nullptr)
    SetGeothermicID(static_cast<std::uint16_t>(ParentVarnik->NeedUniqueCollectionItemID(GeothermicIDIdent)));
}

void TGClass_SVQ_Geothermic::InitHelp() {
  FHelpClassID = kGeothermicHelpID;
  SetHelpID(InputProperties(), kInputPropertiesHelpID);
  SetHelpID(Legend(), kLegendHelpID);
}

// An operation named Probe with ID 12 reads "Probe [12]".
std::string TGClass_SVQ_Geothermic::GetUserClassName() const {
  if (GeothermicName().empty()) return GetResourceText(kMsgNotDefined);
  return GeothermicName() + " [" + std::to_string(GeothermicID()) + "]";
}

// Stops at the first failure, so validInfo carries one message. A BasisID of 0 means that no
// classification was chosen; whether a chosen one exists is tested only in ExecuteGeothermic. All
// three formulas are required because the ground-water level of the object decides at run time
// which of them is used.
bool TGClass_SVQ_Geothermic::ClassIsValid(TG_Varnik* /*object*/, TTG_ValidInfo& validInfo) {
  if (GeothermicName().empty()) return Invalid(validInfo, kMsgNameRequired);
  if (BasisID() == 0) return Invalid(validInfo, kMsgClassificationMissing);
  if (ExpressionWithoutWater().empty() || ExpressionWithWater().empty() || ExpressionUnknownWater().empty())
    return Invalid(validInfo, kMsgFormulasMissing);
  return true;
}

TG_Varnik* TGClass_SVQ_Geothermic::InputProperties() const { return ChildOf(*this, InputPropertiesIdent); }

TGClass_RangeLegendItems* TGClass_SVQ_Geothermic::Legend() const {
  return ChildAs<TGClass_RangeLegendItems>(*this, LegendIdent);
}

// ---- Display options and intervals ----

VARNIK_CLASS_DEFINE(TGClass_LogLayerQueryGeothermic, TG_Varnik, "TGClass_LogLayerQueryGeothermic")

void TGClass_LogLayerQueryGeothermic::InitProperties() {
  InitProperty<TG_PropertyByte>(GeothermicDisplayIdent);
  if (InitProperty<TG_PropertyString>(IntervallsIdent)) SetIntervalls(kDefaultIntervalls);
  if (InitProperty<TG_PropertyReal>(EndDepthIdent)) SetEndDepth(kDefaultEndDepth);
  InitProperty<TG_PropertyByte>(GeothermicTextIdent);
  InitProperty<TG_PropertyByte>(IgnoreUnknownLayersIdent);
}

// The intervals are working data and not stored items; PrepareIntervalls rebuilds them from the
// options when a run needs them.
void TGClass_LogLayerQueryGeothermic::InitRuntime() { FCalcIntervalls.clear(); }

void TGClass_LogLayerQueryGeothermic::FreeRuntime() { FCalcIntervalls.clear(); }

std::string TGClass_LogLayerQueryGeothermic::GetUserClassName() const {
  return GetResourceText(kMsgPresentationOptions);
}

// Rebuilding also resets the sums and error flags of the previous run. It destroys the old
// interval objects, so no pointer taken from CalcIntervalls() may be kept across this call. The
// lqgtd_Layers display has no intervals and returns false.
bool TGClass_LogLayerQueryGeothermic::PrepareIntervalls() {
  FCalcIntervalls.clear();
  switch (GeothermicDisplay()) {
    case lqgtd_Intervalls: {
      TStringList parts;
      SplitAtChar(Intervalls(), U',', parts, true, true);
      // Each accepted bound becomes the top of the next interval, so the intervals join without
      // gaps and start at 0.
      double top = 0;
      for (const std::string& part : parts) {
        bool ok = false;
        const double bottom = TextToFloatNaNOk(part, ok);
        // Skips text that is no number and bounds that do not go deeper; the negated comparison
        // also catches NaN. "40,50,45,60" gives 0..40, 40..50 and 50..60, with 45 passed over.
        if (!ok || !(bottom > top)) continue;
        FCalcIntervalls.push_back(std::make_unique<TGeothermicIntervall>(top, bottom));
        top = bottom;
      }
      break;
    }
    case lqgtd_SingleLog:
      if (EndDepth() > 0) FCalcIntervalls.push_back(std::make_unique<TGeothermicIntervall>(0, EndDepth()));
      break;
    default:
      break;
  }
  return !FCalcIntervalls.empty();
}

// MinDepth and MaxDepth mark the part already covered. A new interval starts with them swapped,
// MinDepth at its bottom and MaxDepth at its top, so both gaps span all of it. With 43..47 of
// 40..50 covered, the gaps are 40..43 and 47..50: a range 44..46 does not help, 46..48 does.
// Before PrepareIntervalls has run there is nothing to complete and the answer is false.
bool TGClass_LogLayerQueryGeothermic::IsHelpFullObject(double AbdBereichVon, double AbdBereichBis) const {
  double top = 0;
  double bottom = 0;
  for (const auto& intervall : FCalcIntervalls) {
    if (intervall->MinDepth > intervall->HG &&
        GetIntervalOverlap(intervall->HG, intervall->MinDepth, AbdBereichVon, AbdBereichBis, top, bottom))
      return true;
    if (intervall->MaxDepth < intervall->LG &&
        GetIntervalOverlap(intervall->MaxDepth, intervall->LG, AbdBereichVon, AbdBereichBis, top, bottom))
      return true;
  }
  return false;
}

// ---- The geothermal scheme's parameters ----

VARNIK_CLASS_DEFINE(TGClass_DADOGeothermic, TG_Varnik, "TGClass_DADOGeothermic")

void TGClass_DADOGeothermic::InitProperties() {
  InitProperty<TG_PropertyString>(SearchTableIdent);
  InitProperty<TG_PropertyString>(SearchXFieldIdent);
  InitProperty<TG_PropertyString>(SearchYFieldIdent);
  InitProperty<TG_PropertyReal>(SearchXIdent);
  InitProperty<TG_PropertyReal>(SearchYIdent);
  InitProperty<TG_PropertyString>(SearchConditionIdent);
  InitVarnikClass<TGClass_IDList>(CalculationDistancesIdent);
  InitProperty<TG_PropertyString>(DepthIntervalsIdent);
  InitProperty<TG_PropertyString>(LegendFileIdent);
  InitProperty<TG_PropertyInt32>(WLFLegendIDIdent);
  InitProperty<TG_PropertyInt32>(DISLegendIDIdent);
  InitProperty<TG_PropertyByte>(CreateSitePlanIdent);
  InitProperty<TG_PropertyString>(GeolPosShapeIdent);
  InitProperty<TG_PropertyString>(GeolPosFieldIdent);
  InitProperty<TG_PropertyString>(DGMFileIdent);
  InitProperty<TG_PropertyInt32>(SourceEPSGIdent);
  InitProperty<TG_PropertyInt32>(DestEPSGIdent);
  if (InitProperty<TG_PropertyString>(ObjectTypeDescriptorIdent)) SetPVString(ObjectTypeDescriptorIdent, "ABDBSEP3");
  if (InitProperty<TG_PropertyString>(DepthFieldIdent)) SetPVString(DepthFieldIdent, "DEPTHTO");
}

TGClass_IDList* TGClass_DADOGeothermic::CalculationDistances() const {
  return ChildAs<TGClass_IDList>(*this, CalculationDistancesIdent);
}

// Takes the last entry without comparing, so it is the largest distance only while the list is in
// ascending order.
std::int32_t TGClass_DADOGeothermic::MaxDistance() const {
  const TGClass_IDList* distances = CalculationDistances();
  if (distances == nullptr || distances->Count() == 0) return 0;
  return static_cast<std::int32_t>(distances->GetID(distances->Count() - 1));
}

// Keys that are absent leave their items untouched, so defaults from InitProperties or values from
// an earlier call survive.
void TGClass_DADOGeothermic::InitParameters(const TStringList& Parameters) {
  // Texts stay as stored: the search condition, the legend, terrain-model and shape files
  // are bound or confined by whoever uses them.
  static constexpr std::pair<std::string_view, std::int32_t> kTextKeys[] = {
      {"SearchTable", SearchTableIdent},   {"SearchXField", SearchXFieldIdent},
      {"SearchYField", SearchYFieldIdent}, {"SearchCondition", SearchConditionIdent},
      {"DepthIntervals", DepthIntervalsIdent}, {"LegendFile", LegendFileIdent},
      {"GeolPosShape", GeolPosShapeIdent}, {"GeolPosField", GeolPosFieldIdent},
      {"DGMFile", DGMFileIdent},           {"ObjectTypeDescriptor", ObjectTypeDescriptorIdent},
      {"DepthField", DepthFieldIdent}};
  auto has = [&](std::string_view key) { return Parameters.IndexOfName(key) >= 0; };
  // True only when the key is present and its text is an integer; a malformed number is treated
  // like an absent key and changes nothing.
  auto integer = [&](std::string_view key, std::int32_t& value) {
    return has(key) && TryParseInt32(Parameters.Values(key), value);
  };
  for (const auto& [key, ident] : kTextKeys)
    if (has(key)) SetPVString(ident, Parameters.Values(key));
  // The point has to be stored before the coordinate conversion at the end, which reads it back
  // through SearchX() and SearchY().
  if (has("SearchX")) SetPVReal(SearchXIdent, TextToFloatNaN(Parameters.Values("SearchX")));
  if (has("SearchY")) SetPVReal(SearchYIdent, TextToFloatNaN(Parameters.Values("SearchY")));
  std::int32_t value = 0;
  if (integer("WLFLegendID", value)) SetPVInt32(WLFLegendIDIdent, value);
  if (integer("DISLegendID", value)) SetPVInt32(DISLegendIDIdent, value);
  // Only the number 1 switches the plan on; any other integer switches it off.
  if (integer("CreateSitePlan", value)) SetPVBoolean(CreateSitePlanIdent, value == 1);
  if (has("CalculationDistances")) {
    TGClass_IDList* distances = CalculationDistances();
    distances->SetSeparatedIDs(Parameters.Values("CalculationDistances"), U',', true, false);
    // Guarantees at least one distance once the key was given, so MaxDistance() does not fall back
    // to 0 for an empty list.
    if (distances->Count() == 0) distances->AddID(kDefaultDistance);
  }
  std::int32_t sourceEPSG = 0;
  std::int32_t destEPSG = 0;
  // The conversion needs both codes. If one is missing or malformed, the point stays in the system
  // it was given in.
  if (integer("SourceEPSG", sourceEPSG) && integer("DestEPSG", destEPSG)) {
    double x = SearchX();
    double y = SearchY();
    // A failed conversion leaves the point as it was.
    CoordConvert2DByEPSG(sourceEPSG, destEPSG, SearchX(), SearchY(), x, y);
    SetPVReal(SearchXIdent, x);
    SetPVReal(SearchYIdent, y);
  }
}

// ---- The geothermic run ----

TSVQ_ClassError TGClass_SVQ_LayerQuery::ExecuteGeothermic(std::uint16_t GeothermicID, const TG_Varnik* OperationParams,
                                                          TGClass_LogLayerQueryGeothermic& Settings,
                                                          const TGClass_Table& Table, TGClass_Record* Record,
                                                          bool RangeMode, double RangeTop, double RangeBottom,
                                                          bool Auto, TSVO_QSchichten& Schichten) {
  // The run goes from the classification's layers to one geothermic layer per dry or wet part and,
  // for the interval displays, on to one layer per depth interval, each stage replacing the
  // contents of Schichten. An unknown operation or classification is reported before Schichten is
  // touched.
  const auto* geothermic = dynamic_cast<const TGClass_SVQ_Geothermic*>(FindGeothermic(GeothermicID));
  if (geothermic == nullptr || FindClassification(geothermic->BasisID()) == nullptr) return vlqce_opid;
  const TSVQ_ClassError result = ExecuteClassification(geothermic->BasisID(), Table, Record, RangeMode, RangeTop,
                                                       RangeBottom, Auto, Schichten);
  // vlqce_calc does not stop the run: the layers that exist are still converted, and the code is
  // returned at the end so the caller learns of it. Other errors and an empty result leave here.
  if ((result != vlqce_OK && result != vlqce_calc) || Schichten.Schichten.empty()) return result;

  ReplaceByGeothermicLayers(*this, *geothermic, OperationParams, Settings.GeothermicText(), Schichten);
  // Must be read before the interval layers replace the list. The list can be empty here when no
  // result layer overlaps the depth ranges above and below the water level.
  const double totalDepth = Schichten.Schichten.empty() ? 0 : Schichten.Schichten.back()->MSchicht->RangeLG;
  const TLayerQueryGeothermicDisplay display = Settings.GeothermicDisplay();
  // With lqgtd_Layers, or a total depth of 0, the geothermic layers themselves are the result.
  if (totalDepth != 0 && (display == lqgtd_Intervalls || display == lqgtd_SingleLog)) {
    // Without a usable interval the call reports vlqce_params, and Schichten then holds the
    // geothermic layers from the step above.
    if (!Settings.PrepareIntervalls()) return vlqce_params;
    // The order matters: the sums are taken from the very layers that the next call replaces.
    SumIntervalls(Settings, Schichten);
    ReplaceByIntervallLayers(Settings, totalDepth, Schichten);
  }
  return result;
}

// ---- Registry services ----

std::string TSVQ_LayerQueries::SVQMain_LOCVAR_Macro(std::string_view VLQName, std::int32_t VLQOp,
                                                    std::int32_t OperationID,
                                                    const TVarnikObjectLayerQueryInfo& VarnikObjectLayerQueryInfo,
                                                    const TGClass_Table& LayerTable, TGClass_Record& LayerRecord) {
  // The range test comes before the cast to 16 bits further down; without it an ID of 65536 would
  // wrap to 0 and select another operation.
  if (VLQOp != kLocVarLayerValue || OperationID < 0 || OperationID > 0xFFFF) return {};
  TGClass_SVQ_LayerQuery* query = nullptr;
  try {
    query = LoadLayerQuery(VLQName);
  } catch (const EVarnikError&) {
    // A damaged file counts as no query.
    return {};
  }
  if (query == nullptr) return {};
  // Has to come before the run, because the choice between the dry, wet and unknown formulas
  // depends on the object's ground-water data.
  query->SVQMain_InitLayerQueryExecute(VarnikObjectLayerQueryInfo);
  const std::unique_ptr<TG_Varnik> params = RegisteredClassOf(kInputPropertiesValuesID).CreateRoot();
  // New default options for each call. InitProperties writes no display kind of its own, and while
  // that byte is 0 the run stops at the geothermic layers and skips the depth intervals.
  const auto settings = TG_Varnik::CreateRoot<TGClass_LogLayerQueryGeothermic>();
  TSVO_QSchichten layers;
  const TSVQ_ClassError result = query->ExecuteGeothermic(static_cast<std::uint16_t>(OperationID), params.get(),
                                                          *settings, LayerTable, &LayerRecord, false, 0, 0, true,
                                                          layers);
  // Stricter than ExecuteGeothermic: a result with calculation errors, vlqce_calc, gives no value
  // here either.
  if (result != vlqce_OK) return {};
  double sum = 0;
  std::int32_t count = 0;
  // A plain mean over the layers without an error, not weighted by thickness. If the ground water
  // splits the record into parts with 40 and 60, the result is 50 however thick each part is.
  for (const auto& layer : layers.Schichten) {
    if (layer->MSchicht->GeothermicValueError) continue;
    sum += layer->MSchicht->GeothermicValue;
    ++count;
  }
  // A sum of 0 or less counts as no result, and the macro then leaves its parameter missing.
  return sum > 0 && count > 0 ? FloatToStrPoint12(sum / count) : std::string();
}

TGClass_SVQ_Geothermic* TSVQ_LayerQueries::GeothermicLegendToDictionary(std::string_view FileName,
                                                                        std::string_view InMemDicDescriptor,
                                                                        std::int32_t OperationID) {
  TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  if (registration == nullptr) return nullptr;
  TGClass_Dictionary* dictionary =
      registration->CreateInMemDic(InMemDicDescriptor, InMemDicDescriptor, kLegendTranslationType, nullptr);
  TGClass_SVQ_LayerQuery* query = nullptr;
  try {
    query = LoadLayerQuery(FileName);
  } catch (const EVarnikError&) {
    return nullptr;
  }
  // As in the macro run, the ID must fit 16 bits before it is cast, or it would wrap to another
  // operation's ID.
  if (query == nullptr || OperationID < 0 || OperationID > 0xFFFF) return nullptr;
  // The returned pointer refers to an object inside the loaded layer query and is not handed over
  // to the caller, who must not delete it.
  auto* geothermic = dynamic_cast<TGClass_SVQ_Geothermic*>(query->FindGeothermic(static_cast<std::uint16_t>(OperationID)));
  if (geothermic == nullptr) return nullptr;
  TGClass_DictionaryCodes* codes = dictionary->Codes();
  // An operation without a legend is no failure: the dictionary gets no codes and the operation is
  // still returned.
  if (const TGClass_RangeLegendItems* legend = geothermic->Legend()) {
    for (TG_Object* entry : *legend) {
      auto* item = dynamic_cast<TGClass_RangeLegendItem*>(entry);
      if (item == nullptr) continue;
      // The item's SortID serves as the code and as its texts, so the legend item with SortID 3 is
      // found in the dictionary under "3".
      const std::string text = std::to_string(item->SortID);
      TGClass_DictionaryCode* code = codes->CODE_Add(text, text, "");
      code->SetDefaultLong(text);
      // Has to come before DefaultCodeDef() is dereferenced on the next line.
      code->CodeDefs()->CheckDefaultItem();
      TGClass_DictionaryCodeSign* sign = code->CodeDefs()->DefaultCodeDef()->Sign();
      sign->SetPVByte(TGClass_DictionaryCodeSign::IntensityIdent, kLegendIntensity);
      // A legend item without a sign still gets its code and the intensity; the pattern and the
      // colours are simply not set.
      if (const TGClass_GraphicSign* legendSign = item->Sign()) {
        sign->SetPVWord16(TGClass_DictionaryCodeSign::Sign1Ident, static_cast<std::uint16_t>(legendSign->MainSignIndex()));
        if (const TGClass_SignColors* colors = legendSign->Colors()) {
          sign->SetPVWord32(TGClass_DictionaryCodeSign::BackColorIdent, static_cast<std::uint32_t>(colors->BackColor()));
          sign->SetPVWord32(TGClass_DictionaryCodeSign::SignColorIdent, static_cast<std::uint32_t>(colors->SignColor()));
        }
      }
    }
  }
  // Runs once after the last code was added, so that it covers the complete list.
  codes->PrepareRuntimes();
  return geothermic;
}

// ---- Registration ----

void ProvideLayerQueryGeothermicClasses() {
  ProvideVarnikClass(kSVQ_GeothermicClassID, TGClass_SVQ_Geothermic::StaticVarnikClass(), {.ImageIndex = 311});
  // The numbers must stay equal to the Ident enum of the class in the header, since the items are
  // created and read by those values. A new item needs an entry in the enum, in InitProperties and
  // here; the two other tables below follow the same rule.
  RegisterVarnikAttributes(TGClass_SVQ_Geothermic::StaticVarnikClass(),
                           {{1, "GeothermicID", "TG_PropertyWord16"},
                            {2, "GeothermicName", "TG_PropertyString"},
                            {3, "GeothermicBasis", "TG_PropertyByte"},
                            {4, "BasisID", "TG_PropertyWord16"},
                            {5, "ExpressionWithoutWater", "TG_PropertyString"},
                            {6, "ExpressionWithWater", "TG_PropertyString"},
                            {7, "InputProperties", "TGClass_InputProperties"},
                            {8, "Legend", "TGClass_RangeLegendItems"},
                            {9, "ExpressionUnknownWater", "TG_PropertyString"}});
  ProvideVarnikClass(kLogLayerQueryGeothermicClassID, TGClass_LogLayerQueryGeothermic::StaticVarnikClass(),
                     {.ImageIndex = 311, .HelpClassID = kDisplayHelpID});
  RegisterVarnikAttributes(TGClass_LogLayerQueryGeothermic::StaticVarnikClass(),
                           {{1, "GeothermicDisplay", "TG_PropertyByte"},
                            {2, "Intervalls", "TG_PropertyString"},
                            {3, "EndDepth", "TG_PropertyReal"},
                            {4, "GeothermicText", "TG_PropertyByte"},
                            {5, "IgnoreUnknownLayers", "TG_PropertyBoolean"}});
  ProvideVarnikClass(kDADOGeothermicClassID, TGClass_DADOGeothermic::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_DADOGeothermic::StaticVarnikClass(),
                           {{1, "SearchTable", "TG_PropertyString"},
                            {2, "SearchXField", "TG_PropertyString"},
                            {3, "SearchYField", "TG_PropertyString"},
                            {4, "SearchX", "TG_PropertyReal"},
                            {5, "SearchY", "TG_PropertyReal"},
                            {6, "SearchCondition", "TG_PropertyString"},
                            {7, "CalculationDistances", "TGClass_IDList"},
                            {8, "DepthIntervals", "TG_PropertyString"},
                            {9, "LegendFile", "TG_PropertyString"},
                            {10, "WLFLegendID", "TG_PropertyInt32"},
                            {11, "DISLegendID", "TG_PropertyInt32"},
                            {12, "CreateSitePlan", "TG_PropertyBoolean"},
                            {13, "GeolPosShape", "TG_PropertyString"},
                            {14, "GeolPosField", "TG_PropertyString"},
                            {15, "DGMFile", "TG_PropertyString"},
                            {16, "SourceEPSG", "TG_PropertyInt32"},
                            {17, "DestEPSG", "TG_PropertyInt32"},
                            {18, "ObjectTypeDescriptor", "TG_PropertyString"},
                            {19, "DepthField", "TG_PropertyString"}});
  // Ownership of the macro object passes to the registry here.
  RegisterLayerQueryMacro(std::make_unique<TLocVarLayerQueryMacro>());
}

}  // namespace varnik
