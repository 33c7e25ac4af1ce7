// The editor lists of the variable elements.
#include "drawings/frames/VariableElementLists.h"

#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/elements/ElementRecords.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

constexpr std::int32_t kQueryImageIndex = 25;

}  // namespace

std::string VariableElementListHint() { return GetResourceText(kMsgListNeedsObject); }

// The bracketed name is the constant that the variable text later compares with its link's query
// name before it lets the measurement macros load data, so the label and that test follow the same
// value.
void AddVariableElementQueryItems(TGClass_GraphicElementar& AElement, TStringList& List) {
  AElement.TabList_AddListItem(List,
                               GetResourceText(kMsgObjectManagerQuery) + " [" +
                                   std::string(TGClass_GraphicObjectLink::kFrameQueryName) + "]",
                               kQueryImageIndex);
  AElement.DATA_AddQueryDataSources(List);
}

void BuildVariableElementObjectParameters(TGClass_GraphicElementar& AElement, TGClass_VarnikTree& Tree) {
  BuildObjectTypeParametersOf(AElement.DATA_GetObject(), Tree);
}

// A null AObject, an object of another class and a location object without definitions all end in
// the same early return, because dynamic_cast turns null into null. The tree then stays as the
// caller passed it.
void BuildObjectTypeParametersOf(const TG_Varnik* AObject, TGClass_VarnikTree& Tree) {
  const auto* object = dynamic_cast<const TGClass_VarnikObject*>(AObject);
  const TGClass_ObjectTypeDefinitions* definitions = object != nullptr ? object->VarnikObjectDefinitions() : nullptr;
  if (definitions == nullptr) return;
  TLTO_BuildFieldListOptions options;
  options.Include(lbtvo_locvars);
  // The object needs no further test here: the definitions were read through it, so they can be
  // non-null only when it is.
  definitions->BuildObjectTypeParameters(Tree, nullptr, object->ObjectDescriptor(), {}, -1, -1, options, {});
}

}  // namespace varnik
