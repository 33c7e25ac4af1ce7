// The editor's macro lists and parameter trees shared by the variable text and picture: the
// object manager's query, the frame's data-source queries and the object type's parameters.
#pragma once

#include <string>

namespace varnik {

class TG_Varnik;
class TGClass_GraphicElementar;
class TGClass_VarnikTree;
class TStringList;

// 2715: the lists stay empty while the element is bound to no object.
std::string VariableElementListHint();
// "Object manager query [->UTQREP]", then the frame's data-source queries.
void AddVariableElementQueryItems(TGClass_GraphicElementar& AElement, TStringList& List);
// The parameters of the type of the element's first frame object; nothing without one.
void BuildVariableElementObjectParameters(TGClass_GraphicElementar& AElement, TGClass_VarnikTree& Tree);
// The parameters of AObject's type; nothing unless it is a location object with definitions.
void BuildObjectTypeParametersOf(const TG_Varnik* AObject, TGClass_VarnikTree& Tree);

}  // namespace varnik
