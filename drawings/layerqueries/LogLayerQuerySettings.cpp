// The log column's layer-query settings: items and defaults, the file name with the root macro,
// the geothermic parameter values (prepared by the analyses) and what is shown below them.
#include "drawings/layerqueries/LogLayerQuerySettings.h"

#include <exception>

#include "core/model/ChildLookup.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/text/StringSearch.h"
#include "core/util/RegisteredSlot.h"
#include "drawings/layerqueries/LayerQueryObject.h"
#include "drawings/layerqueries/LayerQueryRegistry.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {

namespace {

// The analyses' parameter values (a placeholder until they are built) and the geothermic display
// options, found by class ID.
constexpr std::uint16_t kInputPropertiesValuesID = 867, kLogLayerQueryGeothermicID = 869;

// Until the analyses register, only "remove everything" can be done: the values object is then
// the pass-through placeholder, whose every item is a stored value.
class TNeutralInputPropertiesPreparation final : public IInputPropertiesPreparation {
 public:
  void PrepareFromConfig(TG_Varnik& AValues, const TG_Varnik* AGeothermic, bool RemoveNotUsed) const override {
    // The call BeforeTGStore makes therefore works without the analyses, whereas the one in
    // PrepareOperationParams changes nothing until they register.
    if (AGeothermic == nullptr && RemoveNotUsed) AValues.Clear();
  }
};

VARNIK_INTERFACE_SLOT(InputPropertiesPreparationSlot, "RegisterInputPropertiesPreparation",
                      "parameter values of geothermic log columns (analyses)", IInputPropertiesPreparation,
                      TNeutralInputPropertiesPreparation);

}  // namespace

// The callers here fetch the object at each use and do not keep the reference, so an
// implementation registered later takes effect at once.
const IInputPropertiesPreparation& InputPropertiesPreparation() { return InputPropertiesPreparationSlot().Get(); }

std::unique_ptr<IInputPropertiesPreparation> RegisterInputPropertiesPreparation(
    std::unique_ptr<IInputPropertiesPreparation> APreparation) {
  // Ownership of the new object goes to the slot, and whatever Replace returns belongs to the
  // caller.
  return InputPropertiesPreparationSlot().Replace(std::move(APreparation));
}

// ---- Operation of a stored layer query ----

VARNIK_CLASS_DEFINE(TGClass_LogLayerQueryOperation, TG_Varnik, "TGClass_LogLayerQueryOperation")

void TGClass_LogLayerQueryOperation::InitProperties() {
  // Identifiers and types must agree with the entries for class 188 in
  // ProvideLogLayerQuerySettingsClasses.
  InitProperty<TG_PropertyByte>(OperationTypeIdent);
  InitProperty<TG_PropertyString>(OperationFileIdent);
  InitProperty<TG_PropertyInt16>(OperationIDIdent);
  // These two classes are looked up by ID and handled as plain TG_Varnik, so this code does not
  // depend on their declarations.
  InitVarnikClass(RegisteredClassOf(kInputPropertiesValuesID), OperationParamsIdent);
  InitVarnikClass(RegisteredClassOf(kLogLayerQueryGeothermicID), GeothermicOptionsIdent);
}

void TGClass_LogLayerQueryOperation::TreeViewUI_CreateChildNodes() {
  if (OperationType() != dloglct_geothermic) return;
  // Aligns the values before the nodes are added, so the tree shows the parameters of the chosen
  // operation. Building the nodes can thus load the query file and change stored values.
  PrepareOperationParams();
  TreeViewUI_AddChildClass(OperationParams());
  TreeViewUI_AddChildClass(GeothermicOptions());
}

void TGClass_LogLayerQueryOperation::BeforeTGStore() {
  TG_Varnik::BeforeTGStore();
  if (OperationType() == dloglct_geothermic) return;
  // Null definitions together with true remove every value, so parameters left from an earlier
  // geothermic choice are not stored with another operation type.
  if (TG_Varnik* params = OperationParams()) InputPropertiesPreparation().PrepareFromConfig(*params, nullptr, true);
}

TG_Varnik* TGClass_LogLayerQueryOperation::OperationParams() const { return ChildOf(*this, OperationParamsIdent); }

TG_Varnik* TGClass_LogLayerQueryOperation::GeothermicOptions() const {
  return ChildOf(*this, GeothermicOptionsIdent);
}

// Each early return leaves the values untouched: another operation type, no values object, no
// registry or an unreadable file. Only a found operation leads to a change.
void TGClass_LogLayerQueryOperation::PrepareOperationParams() {
  if (OperationType() != dloglct_geothermic) return;
  TG_Varnik* params = OperationParams();
  TSVQ_LayerQueries* registry = LayerQueries();
  if (params == nullptr || registry == nullptr) return;
  TGClass_SVQ_LayerQuery* query = nullptr;
  try {
    query = registry->LoadLayerQuery(OperationFileName());
  } catch (const std::exception&) {
    // An unreadable file counts as no query: the values stay as they are.
    return;
  }
  // The ID is tested before the cast because a negative one would turn into a valid-looking
  // number: -1 would become 65535.
  const TG_Varnik* geothermic = query != nullptr && OperationID() >= 0
                                    ? query->FindGeothermic(static_cast<std::uint16_t>(OperationID()))
                                    : nullptr;
  // The null test matters: passing null with true would remove all values, so a mistyped ID or
  // missing file would cost the user the parameters entered.
  if (geothermic != nullptr) InputPropertiesPreparation().PrepareFromConfig(*params, geothermic, true);
}

// ---- Single condition ----

VARNIK_CLASS_DEFINE(TGClass_LogLayerSingleQuery, TG_Varnik, "TGClass_LogLayerSingleQuery")

void TGClass_LogLayerSingleQuery::InitProperties() {
  // Identifiers and types must agree with the entries for class 189 in
  // ProvideLogLayerQuerySettingsClasses.
  InitProperty<TG_PropertyString>(QueryFieldIdent);
  InitProperty<TG_PropertyString>(QueryDefinitionIdent);
  InitVarnikClass<TGClass_GraphicSign>(QuerySignIdent, 1);
}

void TGClass_LogLayerSingleQuery::TreeViewUI_CreateChildNodes() { TreeViewUI_AddChildClass(QuerySign()); }

// "Layers.Type" gives "Type", "A.B.C" gives "B.C", and "Type" without a dot stays whole.
std::string TGClass_LogLayerSingleQuery::QueryFieldName() const { return CopyAfterChar(QueryField(), U'.', true); }

TGClass_GraphicSign* TGClass_LogLayerSingleQuery::QuerySign() const {
  return ChildAs<TGClass_GraphicSign>(*this, QuerySignIdent);
}

// ---- The settings ----

VARNIK_CLASS_DEFINE(TGClass_LogLayerQuery, TG_Varnik, "TGClass_LogLayerQuery")

void TGClass_LogLayerQuery::InitProperties() {
  InitProperty<TG_PropertyByte>(LayerQueryTypeIdent);
  // Both children are set up whatever the query type is, and SetLayerQueryType changes only the
  // type byte. Switching back and forth therefore keeps the settings of the side not in use.
  InitVarnikClass<TGClass_LogLayerQueryOperation>(LayerQueryOperationIdent);
  InitVarnikClass<TGClass_LogLayerSingleQuery>(LayerSingleQueryIdent);
}

void TGClass_LogLayerQuery::TreeViewUI_CreateChildNodes() {
  // Any stored byte other than dloglqt_singlequery, even one outside the enum, shows the
  // operation.
  if (LayerQueryType() == dloglqt_singlequery)
    TreeViewUI_AddChildClass(LayerSingleQuery());
  else
    TreeViewUI_AddChildClass(LayerQueryOperation());
}

// Does not look at LayerQueryType, so a caller must check the type to know whether this child or
// LayerSingleQuery applies.
TGClass_LogLayerQueryOperation* TGClass_LogLayerQuery::LayerQueryOperation() const {
  return ChildAs<TGClass_LogLayerQueryOperation>(*this, LayerQueryOperationIdent);
}

TGClass_LogLayerSingleQuery* TGClass_LogLayerQuery::LayerSingleQuery() const {
  return ChildAs<TGClass_LogLayerSingleQuery>(*this, LayerSingleQueryIdent);
}

// Describes the three classes by number, name and type for registration. The numbers repeat the
// Ident enums and the types repeat the InitProperties methods, so a property added or renumbered
// in one place must be changed in all of them.
void ProvideLogLayerQuerySettingsClasses() {
  ProvideLogParameterClass(188, TGClass_LogLayerQueryOperation::StaticVarnikClass(),
                           {{1, "OperationType", "TG_PropertyByte"},
                            {2, "OperationFile", "TG_PropertyString"},
                            {3, "OperationID", "TG_PropertyInt16"},
                            {4, "OperationParams", "TGClass_InputPropertiesValues"},
                            {5, "GeothermicOptions", "TGClass_LogLayerQueryGeothermic"}});
  ProvideLogParameterClass(189, TGClass_LogLayerSingleQuery::StaticVarnikClass(),
                           {{1, "QueryField", "TG_PropertyString"},
                            {2, "QueryDefinition", "TG_PropertyString"},
                            {3, "QuerySign", "TGClass_GraphicSign"}});
  ProvideLogParameterClass(187, TGClass_LogLayerQuery::StaticVarnikClass(),
                           {{1, "LayerQueryType", "TG_PropertyByte"},
                            {2, "LayerQueryOperation", "TGClass_LogLayerQueryOperation"},
                            {3, "LayerSingleQuery", "TGClass_LogLayerSingleQuery"}});
}

}  // namespace varnik
