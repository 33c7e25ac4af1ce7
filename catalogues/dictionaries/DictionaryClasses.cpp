// The class IDs of the dictionary classes and the JSON names of their items.
#include "catalogues/dictionaries/DictCodeTransformer.h"
#include "catalogues/dictionaries/DictSimpleEntries.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryExport.h"
#include "catalogues/dictionaries/TextKeyTransformer.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"

namespace varnik {

namespace {

// Gives the items of each dictionary class their JSON names. A row holds the item's number, its
// JSON name and the class name of its value. The two names are plain strings, so a misspelt one
// still compiles, and a renamed class has to be changed here by hand. In every table the numbers
// run from 1 without gaps. The list classes have no table here; they appear only as the value
// class of an item in their owner.
void RegisterDictionaryAttributes() {
  RegisterVarnikAttributes(TGClass_DictionaryCodeSign::StaticVarnikClass(),
                           {{1, "Intensity", "TG_PropertyByte"}, {2, "Sign1", "TG_PropertyWord16"},
                            {3, "Sign2", "TG_PropertyWord16"}, {4, "SignColor", "TG_PropertyWord32"},
                            {5, "BackColor", "TG_PropertyWord32"}, {6, "BarWide", "TG_PropertyByte"},
                            {7, "PercentFormula", "TG_PropertyString"}, {8, "Transparent", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(TGClass_DictionaryCodeGraphic::StaticVarnikClass(),
                           {{1, "GraphicType", "TG_PropertyWord16"}, {2, "SymbolNumber", "TG_PropertyWord16"},
                            {3, "LineStyle", "TG_PropertyByte"}, {4, "DrawOrder", "TG_PropertyByte"},
                            {5, "TextAlign", "TG_PropertyByte"}});
  RegisterVarnikAttributes(TGClass_DictionaryCodeGrammar::StaticVarnikClass(),
                           {{1, "UseGrammar", "TG_PropertyBoolean"}, {2, "GrammarType", "TG_PropertyByte"}});
  RegisterVarnikAttributes(TGClass_DictSimpleEntry::StaticVarnikClass(),
                           {{1, "Code", "TG_PropertyString"}, {2, "Long", "TG_PropertyString"},
                            {3, "Recode", "TG_PropertyString"}});
  // The numbers here are one higher than the TypeListNr values of TYPES_CodeHasTypeNameInList:
  // Types is item 1 but list 0, Transitions is item 2 but list 1.
  RegisterVarnikAttributes(TGClass_DictionaryCodeTypes::StaticVarnikClass(),
                           {{1, "Types", "TGClass_IDList"}, {2, "Transitions", "TGClass_IDList"},
                            {3, "Attributes", "TGClass_IDList"}});
  // The long text has two items: LongStream is a single string, while Long_LocalizeStrings is an
  // object of its own. Sign, Graphic and Grammar are nested objects too, and their inner names
  // come from the tables registered above.
  RegisterVarnikAttributes(TGClass_DictionaryCodeDef::StaticVarnikClass(),
                           {{1, "CodeStandard", "TG_PropertyWord16"}, {2, "LongStream", "TG_PropertyString"},
                            {3, "Norm", "TG_PropertyString"}, {4, "Sign", "TGClass_DictionaryCodeSign"},
                            {5, "Graphic", "TGClass_DictionaryCodeGraphic"},
                            {6, "Grammar", "TGClass_DictionaryCodeGrammar"},
                            {7, "Long_LocalizeStrings", "TGClass_LocalizeStrings"}});
  // The texts, signs and graphics of a code are not items of the code itself but of the
  // definitions under CodeDefs. CodeTypes uses the class with the three ID lists.
  RegisterVarnikAttributes(TGClass_DictionaryCode::StaticVarnikClass(),
                           {{1, "Code", "TG_PropertyString"}, {2, "CodeDB", "TG_PropertyString"},
                            {3, "CodeBaseOptions", "TG_PropertyWord32"}, {4, "CodeDefs", "TGClass_DictionaryCodeDefs"},
                            {5, "TranslateNumberType", "TG_PropertyByte"}, {6, "CodeGroupOptions", "TG_PropertyWord32"},
                            {7, "SymbolLogGroup", "TG_PropertyByte"}, {8, "CodeTypes", "TGClass_DictionaryCodeTypes"},
                            {9, "CodeCategories", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_DictionaryDescription::StaticVarnikClass(),
                           {{1, "Descriptor", "TG_PropertyString"}, {2, "DisplayName", "TG_PropertyString"},
                            {3, "Options", "TG_PropertyWord32"}, {4, "DefaultStandard", "TG_PropertyWord16"},
                            {5, "Delimiters", "TG_PropertyString"}});
  // Built like the code definition: a standard number, a stream string, a norm and localized
  // strings. ParamDefStandard has the same value class as CodeStandard and the description's
  // DefaultStandard, so a change of width concerns all three tables.
  RegisterVarnikAttributes(TGClass_DictionaryParamDef::StaticVarnikClass(),
                           {{1, "ParamDefStandard", "TG_PropertyWord16"}, {2, "ContentStream", "TG_PropertyString"},
                            {3, "Norm", "TG_PropertyString"},
                            {4, "Content_LocalizeStrings", "TGClass_LocalizeStrings"}});
  RegisterVarnikAttributes(TGClass_DictionaryParam::StaticVarnikClass(),
                           {{1, "ParamName", "TG_PropertyString"}, {2, "ParamDefs", "TGClass_DictionaryParamDefs"}});
  // TypeTypes reuses the class that a code has for its CodeTypes, so a change to the names of that
  // class shows in both places.
  RegisterVarnikAttributes(TGClass_DictionaryTypeParam::StaticVarnikClass(),
                           {{1, "TypeID", "TG_PropertyInt32"}, {2, "TypeName", "TG_PropertyString"},
                            {3, "TypeOption", "TG_PropertyInt32"}, {4, "TypeTypes", "TGClass_DictionaryCodeTypes"}});
  // The class tree is recursive through ChildNodes: the tree has one RootNode, and each deeper
  // level is reached through the ChildNodes of the node above.
  RegisterVarnikAttributes(TGClass_DictionaryTreeNode::StaticVarnikClass(),
                           {{1, "NodeType", "TG_PropertyByte"}, {2, "NodeName", "TG_PropertyString"},
                            {3, "NodeData", "TG_PropertyString"}, {4, "ChildNodes", "TGClass_DictionaryTreeNodes"},
                            {5, "NodeCategories", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_DictionaryTree::StaticVarnikClass(),
                           {{1, "RootNode", "TGClass_DictionaryTreeNode"}});
  // These numbers must agree with the enum in TGClass_Dictionary, which starts at DescriptionIdent
  // = 1 and counts up: Codes is 2, Params 3, TypeParams 4 and DictionaryTree 5. Inserting a value
  // into the enum shifts the later ones, and this table has to follow.
  RegisterVarnikAttributes(TGClass_Dictionary::StaticVarnikClass(),
                           {{1, "Description", "TGClass_DictionaryDescription"}, {2, "Codes", "TGClass_DictionaryCodes"},
                            {3, "Params", "TGClass_DictionaryParams"}, {4, "TypeParams", "TGClass_DictionaryTypeParams"},
                            {5, "DictionaryTree", "TGClass_DictionaryTree"}});
}

}  // namespace

// Links each class ID to its class first, then registers the item names, then lets the two
// transformer groups add their own classes. The function keeps no record of an earlier call, so a
// second call runs every registration again. A new dictionary class needs a line here and, if it
// has named items, a table in RegisterDictionaryAttributes.
void ProvideDictionaryClasses() {
  ProvideVarnikClass(kDictionaryTreeNodeClassID, TGClass_DictionaryTreeNode::StaticVarnikClass());
  ProvideVarnikClass(kDictionaryTreeNodesClassID, TGClass_DictionaryTreeNodes::StaticVarnikClass());
  ProvideVarnikClass(kDictionaryTreeClassID, TGClass_DictionaryTree::StaticVarnikClass());
  // Image indexes are shared by role: 110 for a single code, parameter or type parameter, 132 for
  // the lists of these. Classes without the third argument take the default settings.
  ProvideVarnikClass(kDictionaryCodeClassID, TGClass_DictionaryCode::StaticVarnikClass(), {.ImageIndex = 110});
  ProvideVarnikClass(kDictionaryCodesClassID, TGClass_DictionaryCodes::StaticVarnikClass(), {.ImageIndex = 132});
  // A definition and its list share one index, here and for the parameter definitions below,
  // unlike codes and parameters, whose lists have a different one.
  ProvideVarnikClass(kDictionaryCodeDefClassID, TGClass_DictionaryCodeDef::StaticVarnikClass(), {.ImageIndex = 190});
  ProvideVarnikClass(kDictionaryCodeDefsClassID, TGClass_DictionaryCodeDefs::StaticVarnikClass(), {.ImageIndex = 190});
  ProvideVarnikClass(kDictionaryClassID, TGClass_Dictionary::StaticVarnikClass(), {.ImageIndex = 169});
  ProvideVarnikClass(kDictionaryDescriptionClassID, TGClass_DictionaryDescription::StaticVarnikClass());
  ProvideVarnikClass(kDictionaryCodeSignClassID, TGClass_DictionaryCodeSign::StaticVarnikClass(), {.ImageIndex = 30});
  ProvideVarnikClass(kDictionaryCodeGrammarClassID, TGClass_DictionaryCodeGrammar::StaticVarnikClass(),
                     {.ImageIndex = 30});
  ProvideVarnikClass(kDictionaryCodeGraphicClassID, TGClass_DictionaryCodeGraphic::StaticVarnikClass(),
                     {.ImageIndex = 30});
  ProvideVarnikClass(kDictionaryParamDefClassID, TGClass_DictionaryParamDef::StaticVarnikClass(), {.ImageIndex = 190});
  ProvideVarnikClass(kDictionaryParamDefsClassID, TGClass_DictionaryParamDefs::StaticVarnikClass(),
                     {.ImageIndex = 190});
  ProvideVarnikClass(kDictionaryParamClassID, TGClass_DictionaryParam::StaticVarnikClass(), {.ImageIndex = 110});
  ProvideVarnikClass(kDictionaryParamsClassID, TGClass_DictionaryParams::StaticVarnikClass(), {.ImageIndex = 132});
  ProvideVarnikClass(kDictionaryCodeTypesClassID, TGClass_DictionaryCodeTypes::StaticVarnikClass(),
                     {.ImageIndex = 190});
  ProvideVarnikClass(kDictionaryTypeParamClassID, TGClass_DictionaryTypeParam::StaticVarnikClass(),
                     {.ImageIndex = 110});
  ProvideVarnikClass(kDictionaryTypeParamsClassID, TGClass_DictionaryTypeParams::StaticVarnikClass(),
                     {.ImageIndex = 132});
  ProvideVarnikClass(kDictionaryExportClassID, TGClass_DictionaryExport::StaticVarnikClass());
  ProvideVarnikClass(kDictSimpleEntryClassID, TGClass_DictSimpleEntry::StaticVarnikClass());
  ProvideVarnikClass(kDictSimpleEntrysClassID, TGClass_DictSimpleEntrys::StaticVarnikClass());
  // At this point the dictionary classes named as value classes in the tables have been provided.
  // TGClass_IDList and TGClass_LocalizeStrings are also named there, but this function does not
  // provide them itself.
  RegisterDictionaryAttributes();
  ProvideDictCodeTransformerClasses();
  ProvideTextKeyTransformerClasses();
}

}  // namespace varnik
