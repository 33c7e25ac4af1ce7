// The class IDs of the object-model classes of this folder.
#include "core/model/ModelClasses.h"

#include "core/model/ClassIdTable.h"
#include "core/model/ProjectDefinitions.h"
#include "core/model/QueryPlaceholder.h"
#include "core/model/ShortCut.h"
#include "core/model/SimpleValueLists.h"
#include "core/model/ValueLists.h"

namespace varnik {

void ProvideCoreModelClasses() {
  ProvideVarnikClass(139, TGClass_ProjectParams::StaticVarnikClass());
  ProvideVarnikClass(207, TGClass_IDList::StaticVarnikClass());
  ProvideVarnikClass(208, TGClass_NamedIDList::StaticVarnikClass());
  ProvideVarnikClass(215, TGClass_ProjectList::StaticVarnikClass());
  ProvideVarnikClass(236, TGClass_StringList::StaticVarnikClass());
  ProvideVarnikClass(416, TGClass_GQQuery::StaticVarnikClass());
  ProvideVarnikClass(845, TGClass_ShortCut::StaticVarnikClass());
  ProvideVarnikClass(883, TGClass_VarnikCollection::StaticVarnikClass());
  ProvideVarnikClass(927, TGClass_String::StaticVarnikClass());
  ProvideVarnikClass(1164, TGClass_StringSearchID::StaticVarnikClass());
  ProvideVarnikClass(1165, TGClass_StringSearchIDs::StaticVarnikClass());
  ProvideVarnikClass(1358, TGClass_FloatList::StaticVarnikClass());
  ProvideVarnikClass(1448, TGClass_PrjDefItems::StaticVarnikClass());
  ProvideVarnikClass(1449, TGClass_PrjDefItem::StaticVarnikClass());
  ProvideVarnikClass(1531, TGClass_Strings::StaticVarnikClass());
}

}  // namespace varnik
