// The database option and the link information of a dictionary registration.
#include "sql/DictionaryDBOptions.h"

#include "core/model/ClassIds.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/Property.h"
#include "core/model/ClassRegistry.h"

namespace varnik {

namespace {


void RegisterDictionaryDBOptionAttributes() {
  // The numbers repeat the ident enums of the two classes, so a renumbered item has to change in
  // both places.
  RegisterVarnikAttributes(TGClass_DRI_DBOption::StaticVarnikClass(),
                           {{1, "GQWhere", "TGClass_GQWhere"},
                            {2, "VisibleCondition", "TG_PropertyString"},
                            {3, "ReloadTableStructureName", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_DRIL_LinkInfo::StaticVarnikClass(),
                           {{1, "LinkInfoBaseURL", "TG_PropertyString"},
                            {2, "UseLinkInfo", "TG_PropertyBoolean"}});
}

}  // namespace

void ProvideDictionaryDBOptionClasses() {
  ProvideVarnikClass(kDRI_DBOptionClassID, TGClass_DRI_DBOption::StaticVarnikClass());
  ProvideVarnikClass(kDRIL_LinkInfoClassID, TGClass_DRIL_LinkInfo::StaticVarnikClass(),
                     {.ImageIndex = 190, .HelpClassID = 11315});
  RegisterDictionaryDBOptionAttributes();
}

// ---- Database option ----

VARNIK_CLASS_DEFINE(TGClass_DRI_DBOption, TG_Varnik, "TGClass_DRI_DBOption")

void TGClass_DRI_DBOption::InitProperties() {
  // The class is looked up by its ID at run time, so this file needs no query model type. What the
  // registry holds for that ID when the object is initialised decides which class item 1 gets.
  InitVarnikClass(RegisteredClassOf(kGQWhereClassID), GQWhereIdent);
  InitProperty<TG_PropertyString>(VisibleConditionIdent);
  InitProperty<TG_PropertyString>(ReloadTableStructureNameIdent);
}

TG_Varnik* TGClass_DRI_DBOption::GetGQWhere() const {
  // Gives null when item 1 is absent or is not a TG_Varnik, so callers must check. The object
  // still belongs to this option.
  return dynamic_cast<TG_Varnik*>(GetObject(GQWhereIdent));
}

// ---- Link information ----

VARNIK_CLASS_DEFINE(TGClass_DRIL_LinkInfo, TG_Varnik, "TGClass_DRIL_LinkInfo")

void TGClass_DRIL_LinkInfo::InitProperties() {
  InitProperty<TG_PropertyString>(LinkInfoBaseURLIdent);
  InitProperty<TG_PropertyByte>(UseLinkInfoIdent);
}

std::string TGClass_DRIL_LinkInfo::GetUserClassName() const {
  return GetResourceText(kMsgLinkedAdditionalInformation);
}

std::string TGClass_DRIL_LinkInfo::GetURL(std::string_view ADicDesc, std::string_view ACode) const {
  // No separator is put between base and page name, so the base must end with its own slash. Base
  // "base/", dictionary "D1" and code "7" give "base/DictionaryItemInfo?Dictionary=D1&Code=7".
  // UseLinkInfo is not consulted here; that decision stays with the caller.
  return LinkInfoBaseURL() + "DictionaryItemInfo" + "?" + "Dictionary" + "=" + std::string(ADicDesc) + "&" +
         "Code" + "=" + std::string(ACode);
}

}  // namespace varnik
