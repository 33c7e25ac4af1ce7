// The data-sequence element's editor lists and parameter trees: which object (the edited
// series' frame object, else the element's), and from where its parameters come (a query, or
// the object's sequences, samples, layers and measurement values).
#include <string>

#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/model/ClassSearch.h"
#include "core/model/NamedTree.h"
#include "core/text/StringList.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/dataseq/DataSequenceElement.h"
#include "drawings/dataseq/DataSequenceOptions.h"
#include "drawings/dataseq/DataSequenceSeries.h"
#include "drawings/legends/LegendMacros.h"
#include "graphics/elements/ElementRecords.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/Selectors.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// Fills the choice lists and parameter trees offered while an item of a data-sequence element is
// edited. Both entry points first resolve the edited item into a frame object and, inside a
// series, that series' parameter; without an object no tree is built. BuildParameterTree then
// picks a method of the short-lived TDataSequenceTree by the class of the edited item, and that
// method appends nodes to the caller's tree in the order of its calls. Where a series reads from a
// query, the query's fields take the place of the object's own sequences, samples and measurement
// values.
constexpr std::int32_t kAllDataTypesImage = 122;
constexpr std::int32_t kNoneImage = 1;
// DepthFieldName and INVZBEGFieldName of a series' parameter.
constexpr std::int32_t kDepthFieldPropID = 10;
// Both numbers match the property IDs 10 and 13 that ProvideDataSequenceSeriesClasses registers
// for these two fields. If they drift apart, ParamFields offers the full tree for a field that may
// only name a sample or measurement value.
constexpr std::int32_t kINVZBEGFieldPropID = 13;

// Each of the four prefixes is four characters long, the length AngleParameters cuts off a stored
// name before it reads the data type. A prefix of another length would shift that cut.
constexpr std::string_view kSamplePrefix = "-}  ";
constexpr std::string_view kFilterPrefix = "-;  ";
constexpr std::string_view kLocationPrefix = "-:  ";
constexpr std::string_view kObjectTypePrefix = "-+  ";

const TLTO_BuildFieldListOptions kQueryOptions{lbtvo_AppendTabDesc, lbtvo_AppendDatTypeDesc};
const TLTO_BuildFieldListOptions kMeasurementOptions{lbtvo_AddMesswerteHeader, lbtvo_AppendDatTypeDesc};
const TLTO_BuildFieldListOptions kHeadTableOptions{lbtvo_addallheadtables, lbtvo_addsummaryheadtable,
                                                   lbtvo_AppendTabDesc};

// The object and the series' parameter an edited object belongs to.
struct TEditedSource {
  TGClass_VarnikObject* Object = nullptr;
  const TGClass_DataSeqParam* Param = nullptr;
};

// An item inside a series takes both the object and the parameter from that series. Outside one
// the parameter is null, so FromQuery answers false and AngleParameters adds nothing.
TEditedSource EditedSource(TGClass_DrawDataSequence& AElement, const TG_Varnik& AEdited) {
  if (const auto* serie = AEdited.GetParentClass<TGClass_DataSeqSerie>())
    return {AElement.SeriesObject(*serie), serie->ParamDef()};
  // The cast gives null when the element's data object is of another class, so callers test Object
  // before they use it.
  return {dynamic_cast<TGClass_VarnikObject*>(AElement.DATA_GetObject()), nullptr};
}

// Lives for one BuildParameterTree call. It holds references and plain pointers and owns nothing,
// so the element, the object and the target tree must outlive it. FDescription is null when the
// element's description has another class, and the methods that use it test for that.
class TDataSequenceTree {
 public:
  TDataSequenceTree(TGClass_DrawDataSequence& AElement, TGClass_VarnikObject& AObject,
                    const TGClass_DataSeqParam* AParam, TGClass_VarnikTree& ATree)
      : FElement(AElement),
        FObject(AObject),
        FParam(AParam),
        FTree(ATree),
        FDescription(dynamic_cast<const TGClass_MeasurementDescription*>(AElement.DATA_GetMeasurementDescription())) {}

  bool FromQuery() const { return FParam != nullptr && FParam->ParamFromQuery(); }
  void QueryStructures() {
    if (FParam != nullptr) FElement.AddQueryTemplateStructures(FParam->QueryName(), FTree, kQueryOptions);
  }
  void ObjectTypeParameters(std::string_view ATabDesc, TLTO_BuildFieldListOptions AOptions,
                            std::string_view APrefix = {}) {
    // An object without type definitions adds no nodes here; the caller's other branches still
    // run.
    if (const TGClass_ObjectTypeDefinitions* definitions = FObject.VarnikObjectDefinitions())
      definitions->BuildObjectTypeParameters(FTree, nullptr, FObject.ObjectDescriptor(), ATabDesc, -1, -1, AOptions,
                                             APrefix);
  }
  // Measurement parameters come first, then the fields of the selected table. A data-type
  // selection stops after the first part, because its SelectionObject is not used as a table
  // description.
  void Selector(const TGClass_Selector& ASelector) {
    if (FromQuery()) return QueryStructures();
    if (FDescription != nullptr) FDescription->GUI_BuildSelectorParameters(FTree, nullptr, ASelector.SelectionObject());
    if (!ASelector.IsDataTypeSelection())
      ObjectTypeParameters(ASelector.SelectionObject(), {lbtvo_addsingletable, lbtvo_RemoveUGLStyleSheetFields});
  }
  // The series' parameter names its data type in characters 5 to 7 behind a 4-character prefix.
  void AngleParameters() {
    if (FDescription == nullptr || FParam == nullptr || FParam->ParamName().empty()) return;
    // Positions are counted in code points, not UTF-8 bytes; a multi-byte character in the name
    // would otherwise move the cut or be split by it.
    const std::u32string name = Utf8ToU32(FParam->ParamName());
    // A shorter name has nothing behind its prefix, and substr throws when its start lies past the
    // end. Five or six characters still pass and give a type name of one or two characters.
    if (name.size() < 5) return;
    // For "-}  ABCxy" this looks up "ABC", and the four characters "-}  " go on to BuildParameters
    // as the prefix of the new nodes.
    TGClass_MeasurementDataType* dataType = FDescription->DATATYPE_COMPLEX_FindDataType(U32ToUtf8(name.substr(4, 3)));
    if (dataType != nullptr)
      dataType->BuildParameters(FTree, nullptr, U32ToUtf8(name.substr(0, 4)), kMeasurementOptions);
  }
  void SequenceParameters(TLTO_BuildFieldListOptions AOptions) {
    FObject.DATASEQ_BuildParameters(FTree, nullptr, AOptions, FElement.INFO_UnitSystem());
  }
  // The sample structure's fields, then the measurement values of the sample, filter and
  // location investigation types.
  void SampleAndMeasurementParameters() {
    // Starts empty and is filled by the sample call below, so that call must stay ahead of the
    // first measurement call, which reads it.
    std::string sampleType;
    FObject.DATASEQ_BuildSampleParameters(FTree, nullptr, sampleType);
    // The sample fields are already in the tree here; without a description they remain the only
    // ones.
    if (FDescription == nullptr) return;
    FDescription->GUI_COMPLEX_BuildParameters(FTree, nullptr, sampleType, kSamplePrefix, kMeasurementOptions);
    FDescription->GUI_COMPLEX_BuildParameters(FTree, nullptr, FObject.INVID_GetTableInvType(8), kFilterPrefix,
                                              kMeasurementOptions);
    FDescription->GUI_COMPLEX_BuildParameters(FTree, nullptr, FObject.INVID_GetLocationInvType(), kLocationPrefix,
                                              kMeasurementOptions);
  }
  void ParamFields(const TGClass_DataSeqParam& AEdited, std::int32_t PropID) {
    if (FromQuery()) return QueryStructures();
    // These two properties name a field of a sample or measurement, so sequences, layers and head
    // tables are left out.
    if (PropID == kDepthFieldPropID || PropID == kINVZBEGFieldPropID) return SampleAndMeasurementParameters();
    // Inside a link the tree offers "none", elsewhere the automatic first sequence.
    const bool inLink = AEdited.GetParentClass<TGClass_DataSeqLink>() != nullptr;
    SequenceParameters({inLink ? lbtvo_AddKein : lbtvo_AddAuto});
    SampleAndMeasurementParameters();
    FObject.DATASEQ_BuildLayerParameters(FTree, nullptr);
    ObjectTypeParameters({}, {lbtvo_addallheadtables, lbtvo_AppendTabDesc, lbtvo_PrefixDelCharDD}, kObjectTypePrefix);
  }
  // A table's optional macro: the head tables, then the query's fields or the measurement
  // values of the sample, filter and general-data kinds.
  void TableMacro() {
    // Stands before the query check, so the head tables are offered with a query as well as
    // without one.
    ObjectTypeParameters({}, kHeadTableOptions);
    if (FromQuery()) return QueryStructures();
    for (const std::int32_t kind : {9, 8})
      FElement.BuildInvTypeParameters(FTree, kind, {lbtvo_AddInvTables, lbtvo_AddMesswerte, lbtvo_AddMesswerteHeader});
    FElement.BuildInvTypeParameters(FTree, 1, {lbtvo_AddMesswerte, lbtvo_AddMesswerteHeader});
  }
  void LegendMacro() {
    ObjectTypeParameters({}, kHeadTableOptions);
    if (FromQuery())
      QueryStructures();
    else
      FElement.AddMesParam(FTree);
  }

 private:
  TGClass_DrawDataSequence& FElement;
  TGClass_VarnikObject& FObject;
  const TGClass_DataSeqParam* FParam;
  TGClass_VarnikTree& FTree;
  const TGClass_MeasurementDescription* FDescription;
};

}  // namespace

void TGClass_DrawDataSequence::TabList_AddListItems(TG_Varnik* PropVarnik, std::int32_t, TStringList& List) {
  if (PropVarnik == nullptr) return;
  const TEditedSource source = EditedSource(*this, *PropVarnik);
  if (dynamic_cast<const TGClass_Selector*>(PropVarnik) != nullptr) {
    // Only a selector inside a series whose parameter comes from measurements gets the data types.
    if (source.Param != nullptr && source.Param->ParamFromMeasurement()) {
      TabList_AddListItem(List, "(" + GetResourceText(kMsgAllDataTypes) + ")", kAllDataTypesImage);
      if (const auto* description =
              dynamic_cast<const TGClass_MeasurementDescription*>(DATA_GetMeasurementDescription())) {
        std::vector<TGClass_MeasurementDataType*> dataTypes;
        description->GUI_BuildDataTypesList(std::string_view{}, List, dataTypes,
                                            {datatlopt_ComplexDataTypes, datatlopt_AddImage});
      }
    }
    // Tested after the data types, so those entries stay in the list even when no object is found.
    if (source.Object == nullptr) return;
    // The placeholder appears only in a list that is still empty; the "all data types" entry above
    // already serves as the neutral choice.
    if (List.Count() == 0) TabList_AddListItem(List, "(" + GetResourceText(kMsgNotChosen) + ")", kNoneImage);
    source.Object->LAYERS_AddTableNamesLV(List, true);
  } else if (dynamic_cast<const TGClass_DataSeqParam*>(PropVarnik) != nullptr) {
    TabList_AddListItem(List, GetResourceText(kMsgNoneText), kNoneImage);
    DATA_AddQueryDataSources(List);
  }
}

// The hint is set before the first exit, so a tree left empty for want of an object still has its
// explanation. The result is true on every path, also for an item of a class that no branch knows.
bool TGClass_DrawDataSequence::BuildParameterTree(TG_Varnik* PropVarnik, std::int32_t PropID,
                                                  TGClass_VarnikTree& Tree, std::string& InfoHint) {
  InfoHint = GetResourceText(kMsgListNeedsObject);
  if (PropVarnik == nullptr) return true;
  const TEditedSource source = EditedSource(*this, *PropVarnik);
  if (source.Object == nullptr) return true;
  TDataSequenceTree tree(*this, *source.Object, source.Param, Tree);
  // The first matching class wins. A class derived from another one tested here must therefore be
  // tested before it.
  if (const auto* selector = dynamic_cast<const TGClass_Selector*>(PropVarnik))
    tree.Selector(*selector);
  else if (dynamic_cast<const TGClass_DataSeqCurveLegend*>(PropVarnik) != nullptr)
    tree.SequenceParameters({});
  else if (dynamic_cast<const TGClass_AngleParam*>(PropVarnik) != nullptr)
    tree.AngleParameters();
  else if (const auto* param = dynamic_cast<const TGClass_DataSeqParam*>(PropVarnik))
    tree.ParamFields(*param, PropID);
  else if (dynamic_cast<const TGClass_LegendMacro*>(PropVarnik) != nullptr)
    tree.LegendMacro();
  else if (const auto* table = dynamic_cast<const TGClass_DataSeqTable*>(PropVarnik);
           table != nullptr && table->OptionalMacroAllowed())
    tree.TableMacro();
  return true;
}

}  // namespace varnik
