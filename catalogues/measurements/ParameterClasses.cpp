// The class IDs of the parameter groups, measurement programs and comparison lists, and the
// JSON names of their items.
#include "catalogues/measurements/ComparisonLists.h"
#include "catalogues/measurements/MeasurementPrograms.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"

namespace varnik {

namespace {

// Binds the classes for parameter groups, measurement programs and comparison lists to their class
// IDs, and gives the properties of the item classes their names. The public function makes the
// class bindings first and finishes with the attribute names, which refer to the same static class
// objects. Each attribute is tied to its property by number, so names can be read in any order but
// numbers must stay as they are.
void RegisterParameterAttributes() {
  // Number 4 is not listed. The later entries keep 5 and 6, because closing the gap would attach
  // the names to other properties.
  RegisterVarnikAttributes(TGClass_MeasurementParameterGroup::StaticVarnikClass(),
                           {{1, "Descriptor", "TG_PropertyString"}, {2, "DisplayName", "TG_PropertyString"},
                            {3, "MeasurementGroupOptions", "TG_PropertyWord32"}, {5, "ParamDefs", "TGClass_FieldDefs"},
                            {6, "DisplayName_LocalizeStrings", "TGClass_LocalizeStrings"}});
  RegisterVarnikAttributes(TGClass_MesProgram::StaticVarnikClass(),
                           {{1, "Name", "TG_PropertyString"}, {2, "FieldList", "TGClass_StringList"},
                            {3, "Options", "TG_PropertyWord32"}, {4, "Standard", "TG_PropertyBoolean"}});
  // The numbers jump from 2 to 6 for the same reason: they are property numbers, not positions in
  // this list.
  RegisterVarnikAttributes(TGClass_CompListField::StaticVarnikClass(),
                           {{1, "Field_Unused", "TGClass_FieldDef"}, {2, "Value", "TG_PropertyReal"},
                            {6, "Decimals", "TG_PropertyInt32"}, {7, "FieldName", "TG_PropertyString"},
                            {8, "FieldUnitSymbol", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_CompList::StaticVarnikClass(),
                           {{1, "ListName", "TG_PropertyString"}, {2, "Short", "TG_PropertyString"},
                            {3, "Stand", "TG_PropertyString"}, {4, "CompListFields", "TGClass_CompListFields"},
                            {6, "Options", "TG_PropertyWord32"}});
  RegisterVarnikAttributes(TGClass_CompListGroup::StaticVarnikClass(),
                           {{1, "GroupName", "TG_PropertyString"}, {2, "Short", "TG_PropertyString"},
                            {3, "CompLists", "TGClass_CompLists"}, {5, "Options", "TG_PropertyWord32"}});
}

}  // namespace

// Items and their collections are bound separately, each with an ID of its own. Image and help IDs
// are given only where a class has them; the two comparison field classes use the default
// settings.
void ProvideParameterAndComparisonListClasses() {
  ProvideVarnikClass(kMeasurementParameterGroupClassID, TGClass_MeasurementParameterGroup::StaticVarnikClass(),
                     {.ImageIndex = 381});
  ProvideVarnikClass(kMeasurementParameterGroupsClassID, TGClass_MeasurementParameterGroups::StaticVarnikClass(),
                     {.ImageIndex = 132});
  ProvideVarnikClass(kCompListFieldClassID, TGClass_CompListField::StaticVarnikClass());
  ProvideVarnikClass(kCompListFieldsClassID, TGClass_CompListFields::StaticVarnikClass());
  ProvideVarnikClass(kCompListClassID, TGClass_CompList::StaticVarnikClass(), {.ImageIndex = 145, .HelpClassID = 8081});
  ProvideVarnikClass(kCompListsClassID, TGClass_CompLists::StaticVarnikClass(), {.HelpClassID = 8081});
  ProvideVarnikClass(kCompListGroupClassID, TGClass_CompListGroup::StaticVarnikClass(),
                     {.ImageIndex = 144, .HelpClassID = 8081});
  ProvideVarnikClass(kCompListGroupsClassID, TGClass_CompListGroups::StaticVarnikClass(),
                     {.ImageIndex = 131, .HelpClassID = 8085});
  ProvideVarnikClass(kMesProgramClassID, TGClass_MesProgram::StaticVarnikClass(), {.HelpClassID = 8066});
  ProvideVarnikClass(kMesProgramsClassID, TGClass_MesPrograms::StaticVarnikClass(),
                     {.ImageIndex = 389, .HelpClassID = 8066});
  // Only the item classes get attribute names here; the collections bound above have none in this
  // function.
  RegisterParameterAttributes();
}

}  // namespace varnik
