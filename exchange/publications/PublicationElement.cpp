// The publication element's base: its items, the ID placeholders and whether it runs inside
// a user-configured method; the element list.
#include "exchange/publications/PublicationElement.h"

#include <string>

#include "core/model/ClassIds.h"
#include "core/text/StringBuild.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "exchange/publications/PublicationNode.h"

namespace varnik {

VARNIK_CLASS_DEFINE(TGClass_PublicationElement, TG_Varnik, "TGClass_PublicationElement")

void TGClass_PublicationElement::InitProperties() {
  InitProperty<TG_PropertyString>(NameIdent);
  if (InitProperty<TG_PropertyByte>(ActiveIdent)) SetActive(true);
}

std::string TGClass_PublicationElement::GetUserClassName() const { return Name(); }

bool TGClass_PublicationElement::Execute(TGClass_Database*, TPublicationNode*) {
  throw EVarnikError::CreateRes(kMsgFunctionNotAvailable);
}

bool TGClass_PublicationElement::InExecuteMode() const {
  return HasAsParent(kPublicationMethodUserConfigClassID);
}

std::string TGClass_PublicationElement::ParseIDs(const TPublicationNode* VOMClass, std::string_view S) {
  if (VOMClass == nullptr) return std::string(S);
  std::string text = ReplaceAllIgnoreCase(S, "$PRJID$", VOMClass->PRJ_ID());
  text = ReplaceAllIgnoreCase(text, "$LOCID$", std::to_string(VOMClass->LOC_ID()));
  return ReplaceAllIgnoreCase(text, "$INVID$", VOMClass->INV_ID());
}

std::string TGClass_PublicationElement::ParsedName(const TPublicationNode* VOMClass) const {
  return ParseIDs(VOMClass, GetUserClassName());
}

VARNIK_CLASS_DEFINE(TGClass_PublicationElements, TG_Varnik, "TGClass_PublicationElements")

void TGClass_PublicationElements::InitProperties() { LoadClassCollection(TG_Varnik::StaticVarnikClass()); }

std::string TGClass_PublicationElements::GetUserClassName() const { return GetResourceText(kMsgPublicationItems); }

}  // namespace varnik
