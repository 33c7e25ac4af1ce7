// The XML export's classes and item names.
#include "exchange/xml/XmlRegistration.h"

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "exchange/xml/XmlDocument.h"
#include "exchange/xml/XmlExportMethod.h"

namespace varnik {

namespace {

// Type names for the leaf entries in the tables below, where the third field of each entry is the
// type of the item as a string. The compiler cannot check such a string, so a misspelt type name
// still builds. Keeping the two simple types in constants confines that risk to the class names
// written out in the tables.
constexpr const char* kText = "TG_PropertyString";
// Used for enumerations and switches alike: TransformType of a transform item and WriteBOM of a
// document are both entered with this type, so the table alone does not show the range of a value.
constexpr const char* kByte = "TG_PropertyByte";

// Gives each class a table of number, name and type. The numbers count per class, so equal names
// need not share one: MacroText is 2 in the Simple item but 1 in the Macro, WKTCoords and
// TreeMatch items. Where a class has an Ident enum, its values and the numbers here must agree.
// The function is local to this file and reached only through ProvideXmlExportClasses.
void RegisterXmlExportAttributes() {
  RegisterVarnikAttributes(TGClass_XML_TransformNode::StaticVarnikClass(), {{1, "SourceKey", kText}, {2, "DestKey", kText}});
  // A list class has a single entry with number 0, which names its element and the element's type
  // rather than a numbered item. The other list classes below follow the same pattern, while
  // classes with fixed items start at 1.
  RegisterVarnikAttributes(TGClass_XML_TransformNodes::StaticVarnikClass(), {{0, "TransformNode", "TGClass_XML_TransformNode"}});
  RegisterVarnikAttributes(TGClass_XML_KeyListConfig::StaticVarnikClass(),
                           {{1, "DBFileName", kText},
                            {2, "KeyTableName", kText},
                            {3, "Fld_SourceKey", kText},
                            {4, "Fld_DestKey", kText},
                            {5, "Fld_ListDescriptor", kText}});
  // Item 3 shows that the item name and the type name are independent: it is called
  // InternalTransformNodes but holds the list class TGClass_XML_TransformNodes registered above.
  RegisterVarnikAttributes(TGClass_XML_TransformItem_Simple::StaticVarnikClass(),
                           {{1, "SourceTable", kText},
                            {2, "MacroText", kText},
                            {3, "InternalTransformNodes", "TGClass_XML_TransformNodes"},
                            {4, "ItemListType", kByte},
                            {5, "KeyListDescriptor", kText},
                            {6, "MacroCondition", kText}});
  RegisterVarnikAttributes(TGClass_XML_TransformItem_Table::StaticVarnikClass(),
                           {{1, "SourceTable", kText},
                            {2, "GeneratorType", kByte},
                            {3, "RecordCondition", kText},
                            {4, "SourceTableType", kByte},
                            {5, "CheckRecordCount", kByte}});
  RegisterVarnikAttributes(TGClass_XML_TransformItem_SingleLayerQuery::StaticVarnikClass(),
                           {{1, "SingleCondition", kText}, {2, "DestKey", kText}});
  RegisterVarnikAttributes(TGClass_XML_TransformItem_SingleLayerQuerys::StaticVarnikClass(),
                           {{0, "SingleLayerQuery", "TGClass_XML_TransformItem_SingleLayerQuery"}});
  // The single-layer queries nest over three classes: item 2 here is the list, entry 0 of the list
  // is one query, and that query holds its SingleCondition and DestKey as items 1 and 2.
  RegisterVarnikAttributes(TGClass_XML_TransformItem_SLQ::StaticVarnikClass(),
                           {{1, "SourceField", kText},
                            {2, "XML_TransformItem_SingleLayerQuerys", "TGClass_XML_TransformItem_SingleLayerQuerys"}});
  RegisterVarnikAttributes(TGClass_XML_TransformItem_Macro::StaticVarnikClass(),
                           {{1, "MacroText", kText}, {2, "MacroCondition", kText}});
  // KeyListDescriptor is item 6 here, but 5 in the Simple item, 2 in ColorSEP3, 1 in GeneseSEP3
  // and 4 in TreeMatch, so a number must not be carried over from one transform class to another.
  RegisterVarnikAttributes(TGClass_XML_TransformItem_Coord::StaticVarnikClass(),
                           {{1, "Macro_SourceEPSG", kText},
                            {2, "Macro_SourceCoordX", kText},
                            {3, "Macro_SourceCoordY", kText},
                            {4, "Macro_SourceCoordZ", kText},
                            {5, "Macro_DestEPSG", kText},
                            {6, "KeyListDescriptor", kText},
                            {7, "ZCoordOption", kByte}});
  RegisterVarnikAttributes(TGClass_XML_TransformItem_ColorSEP3::StaticVarnikClass(),
                           {{1, "Target", kByte}, {2, "KeyListDescriptor", kText}});
  RegisterVarnikAttributes(TGClass_XML_TransformItem_GeneseSEP3::StaticVarnikClass(), {{1, "KeyListDescriptor", kText}});
  RegisterVarnikAttributes(TGClass_XML_TransformItem_WKTCoords::StaticVarnikClass(), {{1, "MacroText", kText}});
  RegisterVarnikAttributes(TGClass_XML_TransformItem_TreeMatch::StaticVarnikClass(),
                           {{1, "MacroText", kText},
                            {2, "Separator", kText},
                            {3, "DicDescriptor", kText},
                            {4, "KeyListDescriptor", kText}});
  // The transform item has one sub-item for each kind of transformation, next to the TransformType
  // byte. The numbers are not grouped by purpose: UseForExport is 3, between the Table item at 2
  // and the SLQ item at 4. A new kind needs a number that is still free here, its own table above
  // and a class entry in ProvideXmlExportClasses.
  RegisterVarnikAttributes(TGClass_XML_TransformItem::StaticVarnikClass(),
                           {{1, "TransformType", kByte},
                            {2, "XML_TransformItem_Table", "TGClass_XML_TransformItem_Table"},
                            {3, "UseForExport", kByte},
                            {4, "XML_TransformItem_SLQ", "TGClass_XML_TransformItem_SLQ"},
                            {5, "XML_TransformItem_Simple", "TGClass_XML_TransformItem_Simple"},
                            {6, "XML_TransformItem_Macro", "TGClass_XML_TransformItem_Macro"},
                            {7, "XML_TransformItem_Coord", "TGClass_XML_TransformItem_Coord"},
                            {8, "XML_TransformItem_ColorSEP3", "TGClass_XML_TransformItem_ColorSEP3"},
                            {9, "XML_TransformItem_GeneseSEP3", "TGClass_XML_TransformItem_GeneseSEP3"},
                            {10, "XML_TransformItem_WKTCoords", "TGClass_XML_TransformItem_WKTCoords"},
                            {11, "XML_TransformItem_TreeMatch", "TGClass_XML_TransformItem_TreeMatch"}});
  // The numbers repeat NameIdent, ContentIdent and TransformItemIdent, which run from 1 to 3 in
  // the class. Name() reads item 1 through NameIdent, so swapping two numbers here would label the
  // value of one item with the name of another.
  RegisterVarnikAttributes(TGClass_XML_Attribute::StaticVarnikClass(),
                           {{1, "Name", kText}, {2, "Content", kText}, {3, "TransformItem", "TGClass_XML_TransformItem"}});
  RegisterVarnikAttributes(TGClass_XML_Attributes::StaticVarnikClass(), {{0, "Attribute", "TGClass_XML_Attribute"}});
  // Matches TagNameIdent to XML_TransformItemIdent, 1 to 5. Item 4 holds the list of sub-nodes,
  // whose elements are nodes again, so the description is recursive. Types given by name allow
  // this, as the list's own table only follows afterwards.
  RegisterVarnikAttributes(TGClass_XML_Node::StaticVarnikClass(),
                           {{1, "TagName", kText},
                            {2, "NodeText", kText},
                            {3, "XML_Attributes", "TGClass_XML_Attributes"},
                            {4, "XML_Nodes", "TGClass_XML_Nodes"},
                            {5, "XML_TransformItem", "TGClass_XML_TransformItem"}});
  RegisterVarnikAttributes(TGClass_XML_Nodes::StaticVarnikClass(), {{0, "Node", "TGClass_XML_Node"}});
  // Number 6 is not used: KeyListConfig is 5 and PostProcXSLT is 7. Closing the gap would shift
  // the last three names away from their numbers. RootNode, item 1, is where the recursive node
  // tree of a document starts.
  RegisterVarnikAttributes(TGClass_XML_Document::StaticVarnikClass(),
                           {{1, "RootNode", "TGClass_XML_Node"},
                            {2, "DisplayName", kText},
                            {3, "OTDescriptor", kText},
                            {4, "Description", kText},
                            {5, "KeyListConfig", "TGClass_XML_KeyListConfig"},
                            {7, "PostProcXSLT", kText},
                            {8, "DefaultFileExtension", kText},
                            {9, "WriteBOM", kByte}});
  RegisterVarnikAttributes(TGClass_XML_Documents::StaticVarnikClass(), {{0, "Document", "TGClass_XML_Document"}});
  // Top of the template tree: item 1 is the document list, whose entry 0 is a document, whose item
  // 1 is the root node.
  RegisterVarnikAttributes(TGClass_XML_TemplateConfig::StaticVarnikClass(), {{1, "XML_Documents", "TGClass_XML_Documents"}});
  RegisterVarnikAttributes(TGClass_XML_ExportError::StaticVarnikClass(),
                           {{1, "ErrorType", kByte}, {2, "NodeName", kText}, {3, "Description", kText}});
  RegisterVarnikAttributes(TGClass_XML_ExportErrorList::StaticVarnikClass(), {{0, "ExportError", "TGClass_XML_ExportError"}});
  RegisterVarnikAttributes(TGClass_XML_ExportOptionsFile::StaticVarnikClass(), {{1, "OverrideExisting", kByte}});
  RegisterVarnikAttributes(TGClass_XML_ExportTargetOptions::StaticVarnikClass(),
                           {{1, "XML_ExportOptionsFile", "TGClass_XML_ExportOptionsFile"}});
  RegisterVarnikAttributes(TGClass_XML_ExportLogOptions::StaticVarnikClass(), {{1, "WriteLog", kByte}});
  // Items 4 and 5 hold option objects of their own. The OverrideExisting switch, for example, is
  // reached through item 4 here, item 1 of the target options and item 1 of the file options.
  RegisterVarnikAttributes(TGClass_XML_ExportOptions::StaticVarnikClass(),
                           {{1, "TemplateName", kText},
                            {2, "ExportFolder", kText},
                            {3, "ExportTarget", kByte},
                            {4, "XML_ExportTargetOptions", "TGClass_XML_ExportTargetOptions"},
                            {5, "XML_ExportLogOptions", "TGClass_XML_ExportLogOptions"}});
}

}  // namespace

// Entry point of the registration: first ties each class ID to its class description, then adds
// the item tables. Both steps use the same StaticVarnikClass() of a class and cover the same set
// of classes, so a new class belongs in both lists. The order of the calls follows neither the
// nesting of the classes nor the order of the tables.
void ProvideXmlExportClasses() {
  ProvideVarnikClass(kXML_TransformItem_TableClassID, TGClass_XML_TransformItem_Table::StaticVarnikClass());
  // The query and its list differ by a single letter in both the ID and the class name. Each ID
  // must stay paired with its own class, since a mix-up between the two would still compile.
  ProvideVarnikClass(kXML_TransformItem_SingleLayerQueryClassID,
                     TGClass_XML_TransformItem_SingleLayerQuery::StaticVarnikClass());
  ProvideVarnikClass(kXML_TransformItem_SingleLayerQuerysClassID,
                     TGClass_XML_TransformItem_SingleLayerQuerys::StaticVarnikClass());
  ProvideVarnikClass(kXML_TransformItem_SLQClassID, TGClass_XML_TransformItem_SLQ::StaticVarnikClass());
  ProvideVarnikClass(kXML_TransformItem_MacroClassID, TGClass_XML_TransformItem_Macro::StaticVarnikClass());
  ProvideVarnikClass(kXML_DocumentsClassID, TGClass_XML_Documents::StaticVarnikClass());
  ProvideVarnikClass(kXML_TemplateConfigClassID, TGClass_XML_TemplateConfig::StaticVarnikClass());
  ProvideVarnikClass(kXML_TransformItem_ColorSEP3ClassID, TGClass_XML_TransformItem_ColorSEP3::StaticVarnikClass());
  ProvideVarnikClass(kXML_TransformNodeClassID, TGClass_XML_TransformNode::StaticVarnikClass());
  ProvideVarnikClass(kXML_TransformNodesClassID, TGClass_XML_TransformNodes::StaticVarnikClass());
  ProvideVarnikClass(kXML_TransformItemClassID, TGClass_XML_TransformItem::StaticVarnikClass());
  // Attribute, attribute list, node and node list, which carry the class IDs 673 to 676 in this
  // order.
  ProvideVarnikClass(kXML_AttributeClassID, TGClass_XML_Attribute::StaticVarnikClass());
  ProvideVarnikClass(kXML_AttributesClassID, TGClass_XML_Attributes::StaticVarnikClass());
  ProvideVarnikClass(kXML_NodeClassID, TGClass_XML_Node::StaticVarnikClass());
  ProvideVarnikClass(kXML_NodesClassID, TGClass_XML_Nodes::StaticVarnikClass());
  ProvideVarnikClass(kXML_DocumentClassID, TGClass_XML_Document::StaticVarnikClass());
  ProvideVarnikClass(kXML_TransformItem_SimpleClassID, TGClass_XML_TransformItem_Simple::StaticVarnikClass());
  ProvideVarnikClass(kXML_KeyListConfigClassID, TGClass_XML_KeyListConfig::StaticVarnikClass());
  ProvideVarnikClass(kXML_TransformItem_CoordClassID, TGClass_XML_TransformItem_Coord::StaticVarnikClass());
  ProvideVarnikClass(kXML_ExportErrorClassID, TGClass_XML_ExportError::StaticVarnikClass());
  ProvideVarnikClass(kXML_ExportErrorListClassID, TGClass_XML_ExportErrorList::StaticVarnikClass());
  ProvideVarnikClass(kXML_TransformItem_GeneseSEP3ClassID, TGClass_XML_TransformItem_GeneseSEP3::StaticVarnikClass());
  ProvideVarnikClass(kXML_TransformItem_WKTCoordsClassID, TGClass_XML_TransformItem_WKTCoords::StaticVarnikClass());
  ProvideVarnikClass(kXML_TransformItem_TreeMatchClassID, TGClass_XML_TransformItem_TreeMatch::StaticVarnikClass());
  ProvideVarnikClass(kXML_ExportOptionsFileClassID, TGClass_XML_ExportOptionsFile::StaticVarnikClass());
  ProvideVarnikClass(kXML_ExportTargetOptionsClassID, TGClass_XML_ExportTargetOptions::StaticVarnikClass());
  ProvideVarnikClass(kXML_ExportLogOptionsClassID, TGClass_XML_ExportLogOptions::StaticVarnikClass());
  ProvideVarnikClass(kXML_ExportOptionsClassID, TGClass_XML_ExportOptions::StaticVarnikClass());
  // Runs after the last class has been provided, so the type names in the tables refer to classes
  // that already have their IDs.
  RegisterXmlExportAttributes();
}

}  // namespace varnik
