// The configuration classes of an object query and their registration.
#include "query/QueryConfiguration.h"

#include "core/model/ClassCompare.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ValueLists.h"
#include "core/model/VarnikSort.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

namespace {

// A method is hidden only by a list that names other methods.
bool HiddenByList(const TGClass_IDList* list, std::uint32_t methodVUID) {
  // The null test comes first because the list getters return null when no list object is there.
  // With a list of 10 and 20, method 10 stays visible and method 30 is hidden; with an absent or
  // empty list both stay visible.
  return list != nullptr && list->Count() > 0 && !list->HasID(methodVUID);
}

// The numbers repeat the ident enumerations of the three classes, so an entry here and its enum
// value have to change together.
void RegisterQueryConfigurationAttributes() {
  RegisterVarnikAttributes(TGClass_GQConfigSysExecute::StaticVarnikClass(),
                           {{1, "ParentNodeType", "TG_PropertyByte"},
                            {2, "NodeConditions", "TGClass_StringList"},
                            {3, "OnlyIfResultsExists", "TG_PropertyBoolean"},
                            {4, "OrderID", "TG_PropertyInt32"}});
  RegisterVarnikAttributes(TGClass_GQConfigVOM::StaticVarnikClass(),
                           {{1, "AllowOpenChildNodes", "TG_PropertyBoolean"},
                            {2, "DetailsForChildsNodes", "TG_PropertyBoolean"},
                            {3, "MethodListQuery", "TGClass_IDList"},
                            {4, "MethodListResultObjects", "TGClass_IDList"}});
  RegisterVarnikAttributes(TGClass_GQConfig::StaticVarnikClass(),
                           {{1, "QueryConditions", "TGClass_StringList"},
                            {2, "ConfigSysExecute", "TGClass_GQConfigSysExecute"},
                            {3, "ConfigVOM", "TGClass_GQConfigVOM"}});
}

}  // namespace

// ---- TGClass_GQConfigSysExecute ----

VARNIK_CLASS_DEFINE(TGClass_GQConfigSysExecute, TG_Varnik, "TGClass_GQConfigSysExecute")

void TGClass_GQConfigSysExecute::InitProperties() {
  InitProperty<TG_PropertyByte>(ParentNodeTypeIdent);
  InitVarnikClass<TGClass_StringList>(NodeConditionsIdent);
  InitProperty<TG_PropertyByte>(OnlyIfResultsExistsIdent);
  InitProperty<TG_PropertyInt32>(OrderIDIdent);
}

std::string TGClass_GQConfigSysExecute::GetUserClassName() const {
  return GetResourceText(kMsgDisplayConditions);
}

// The cast yields null when the slot holds nothing or an object of another class, so callers test
// the pointer first.
TGClass_StringList* TGClass_GQConfigSysExecute::NodeConditions() const {
  return dynamic_cast<TGClass_StringList*>(GetObject(NodeConditionsIdent));
}

// ---- TGClass_GQConfigVOM ----

VARNIK_CLASS_DEFINE(TGClass_GQConfigVOM, TG_Varnik, "TGClass_GQConfigVOM")

void TGClass_GQConfigVOM::InitProperties() {
  // Both options default to true, but the default is written only when InitProperty answers true;
  // a false answer leaves the value as it is.
  if (InitProperty<TG_PropertyByte>(AllowOpenChildNodesIdent)) SetAllowOpenChildNodes(true);
  if (InitProperty<TG_PropertyByte>(DetailsForChildsNodesIdent)) SetDetailsForChildsNodes(true);
  InitVarnikClass<TGClass_IDList>(MethodListQueryIdent);
  InitVarnikClass<TGClass_IDList>(MethodListResultObjectsIdent);
}

std::string TGClass_GQConfigVOM::GetUserClassName() const {
  return GetResourceText(kMsgDisplayOptions);
}

TGClass_IDList* TGClass_GQConfigVOM::MethodListQuery() const {
  return dynamic_cast<TGClass_IDList*>(GetObject(MethodListQueryIdent));
}

TGClass_IDList* TGClass_GQConfigVOM::MethodListResultObjects() const {
  return dynamic_cast<TGClass_IDList*>(GetObject(MethodListResultObjectsIdent));
}

// The query and its result objects are filtered by separate lists, so naming a method in one has
// no effect on the other.
bool TGClass_GQConfigVOM::IsHiddenQueryMethod(std::uint32_t methodVUID) const {
  return HiddenByList(MethodListQuery(), methodVUID);
}

bool TGClass_GQConfigVOM::IsHiddenResultObjectsMethod(std::uint32_t methodVUID) const {
  return HiddenByList(MethodListResultObjects(), methodVUID);
}

// ---- TGClass_GQConfig ----

VARNIK_CLASS_DEFINE(TGClass_GQConfig, TG_Varnik, "TGClass_GQConfig")

void TGClass_GQConfig::InitProperties() {
  // All three children are set up whatever the type of the query, since this class does not know
  // it. The SQL builder reads ConfigSysExecute just for queries of type gqgqt_SysExecute.
  InitVarnikClass<TGClass_StringList>(QueryConditionsIdent);
  InitVarnikClass<TGClass_GQConfigSysExecute>(ConfigSysExecuteIdent);
  InitVarnikClass<TGClass_GQConfigVOM>(ConfigVOMIdent);
}

std::string TGClass_GQConfig::GetUserClassName() const {
  return GetResourceText(kMsgRequirements);
}

// Only the state "same class, different properties" switches the comparison on. Every other
// compare state, and a configuration without conditions, answers false.
bool TGClass_GQConfig::GetDisplayCompareFrame() const {
  const TGClass_StringList* conditions = QueryConditions();
  return conditions != nullptr &&
         Compare_GetCompareState(*conditions) == ccmpst_SameClassPropsDifferent;
}

TGClass_StringList* TGClass_GQConfig::QueryConditions() const {
  return dynamic_cast<TGClass_StringList*>(GetObject(QueryConditionsIdent));
}

// Null for an empty slot or another class; BuildUserTemplateSQL tests this before it reads the
// parent node type.
TGClass_GQConfigSysExecute* TGClass_GQConfig::ConfigSysExecute() const {
  return dynamic_cast<TGClass_GQConfigSysExecute*>(GetObject(ConfigSysExecuteIdent));
}

TGClass_GQConfigVOM* TGClass_GQConfig::ConfigVOM() const {
  return dynamic_cast<TGClass_GQConfigVOM*>(GetObject(ConfigVOMIdent));
}

// Each class is tied to its class ID and image index, then the attribute names follow in one go. A
// class added here needs its own entry in RegisterQueryConfigurationAttributes to have its
// attribute names registered as well.
void ProvideQueryConfigurationClasses() {
  ProvideVarnikClass(kGQConfigClassID, TGClass_GQConfig::StaticVarnikClass(), {.ImageIndex = 25});
  ProvideVarnikClass(kGQConfigSysExecuteClassID, TGClass_GQConfigSysExecute::StaticVarnikClass(), {.ImageIndex = 127});
  ProvideVarnikClass(kGQConfigVOMClassID, TGClass_GQConfigVOM::StaticVarnikClass(), {.ImageIndex = 96});
  RegisterQueryConfigurationAttributes();
}

}  // namespace varnik
