// The class IDs of the object-model classes of this folder and the JSON names of their items.
#include "core/model/ModelClasses.h"

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ProjectDefinitions.h"
#include "core/model/QueryBase.h"
#include "core/model/ShortCut.h"
#include "core/model/SimpleValueLists.h"
#include "core/model/ValueLists.h"

namespace varnik {

namespace {

// One attribute per declared item; a collection names its members under ident 0. The query
// class has none: it keeps its stored items verbatim.
void RegisterCoreModelAttributes() {
  RegisterVarnikAttributes(TGClass_ProjectParams::StaticVarnikClass(),
                           {{1, "PrjID", "TG_PropertyString"},
                            {2, "PrjName", "TG_PropertyString"},
                            {3, "PrjAlias", "TG_PropertyString"},
                            {4, "PrjOptions", "TG_PropertyWord32"},
                            {5, "PrjAuthor", "TG_PropertyString"},
                            {6, "PrjCreateDate", "TG_PropertyDateTime"},
                            {7, "PrjDatabaseName", "TG_PropertyString"},
                            {8, "EnhancedProjectParams", "TGClass_StringList"},
                            {9, "PrjGUID", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_ProjectList::StaticVarnikClass(),
                           {{0, "ProjectParams", "TGClass_ProjectParams"}});
  RegisterVarnikAttributes(TGClass_PrjDefItem::StaticVarnikClass(),
                           {{1, "Obj_Ident", "TG_PropertyInt32"},
                            {2, "Obj_Desc", "TG_PropertyString"},
                            {3, "Obj_Name", "TG_PropertyString"},
                            {4, "Obj_Opt", "TG_PropertyInt32"},
                            {5, "Obj_Owner", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_PrjDefItems::StaticVarnikClass(),
                           {{0, "PrjDefItem", "TGClass_PrjDefItem"}});

  RegisterVarnikAttributes(TGClass_IDList::StaticVarnikClass(), {{0, "ID", "TG_PropertyWord32"}});
  RegisterVarnikAttributes(TGClass_StringList::StaticVarnikClass(),
                           {{0, "Line", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_String::StaticVarnikClass(),
                           {{1, "StringValue", "TG_PropertyString"}});
  // Members of any class: the reader cannot tell their classes, so only the writer uses it.
  RegisterVarnikAttributes(TGClass_VarnikCollection::StaticVarnikClass(),
                           {{0, "Varnik", "TG_Varnik"}});

  RegisterVarnikAttributes(TGClass_Strings::StaticVarnikClass(), {{0, "String", "TGClass_String"}});
  RegisterVarnikAttributes(TGClass_FloatList::StaticVarnikClass(),
                           {{0, "Value", "TG_PropertyReal"}});
  RegisterVarnikAttributes(TGClass_NamedIDList::StaticVarnikClass(),
                           {{1, "Name", "TG_PropertyString"}, {2, "IDs", "TGClass_IDList"}});
  RegisterVarnikAttributes(
      TGClass_StringSearchID::StaticVarnikClass(),
      {{1, "SearchString", "TG_PropertyString"}, {2, "StringID", "TG_PropertyInt32"}});
  RegisterVarnikAttributes(TGClass_StringSearchIDs::StaticVarnikClass(),
                           {{0, "StringSearchID", "TGClass_StringSearchID"}});

  RegisterVarnikAttributes(TGClass_ShortCut::StaticVarnikClass(),
                           {{1, "Shift", "TG_PropertyBoolean"},
                            {2, "Ctrl", "TG_PropertyBoolean"},
                            {3, "Alt", "TG_PropertyBoolean"},
                            {4, "Letter", "TG_PropertyString"}});
}

}  // namespace

void ProvideCoreModelClasses() {
  ProvideVarnikClass(kProjectParamsClassID, TGClass_ProjectParams::StaticVarnikClass(), {.ImageIndex = 99});
  ProvideVarnikClass(kIDListClassID, TGClass_IDList::StaticVarnikClass());
  ProvideVarnikClass(kNamedIDListClassID, TGClass_NamedIDList::StaticVarnikClass());
  ProvideVarnikClass(kProjectListClassID, TGClass_ProjectList::StaticVarnikClass());
  ProvideVarnikClass(kStringListClassID, TGClass_StringList::StaticVarnikClass());
  ProvideQueryStandIn();
  ProvideVarnikClass(kShortCutClassID, TGClass_ShortCut::StaticVarnikClass());
  ProvideVarnikClass(kVarnikCollectionClassID, TGClass_VarnikCollection::StaticVarnikClass(), {.ImageIndex = 58});
  ProvideVarnikClass(kStringClassID, TGClass_String::StaticVarnikClass());
  ProvideVarnikClass(kStringSearchIDClassID, TGClass_StringSearchID::StaticVarnikClass());
  ProvideVarnikClass(kStringSearchIDsClassID, TGClass_StringSearchIDs::StaticVarnikClass());
  ProvideVarnikClass(kFloatListClassID, TGClass_FloatList::StaticVarnikClass());
  ProvideVarnikClass(kPrjDefItemsClassID, TGClass_PrjDefItems::StaticVarnikClass());
  ProvideVarnikClass(kPrjDefItemClassID, TGClass_PrjDefItem::StaticVarnikClass());
  ProvideVarnikClass(kStringsClassID, TGClass_Strings::StaticVarnikClass());
  RegisterCoreModelAttributes();
}

}  // namespace varnik
