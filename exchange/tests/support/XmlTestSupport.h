// A template fixture for the XML export tests: the classes they need, an object with a small
// definitions set and test rules whose macro transforms read the current record.
#pragma once

#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ClassXml.h"
#include "core/text/LocaleSettings.h"
#include "core/util/VarnikError.h"
#include "model/definitions/ObjectTypeVars.h"
#include "exchange/xml/XmlDocument.h"
#include "exchange/xml/XmlRegistration.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/TableStructure.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "objects/tests/support/GeneralDataObject.h"
#include "query/QueryModel.h"

namespace varnik {

inline void ProvideXmlTestClasses() {
  ProvideGeneralDataObjectClasses();
  ProvideQueryClasses();
  ProvideXmlExportClasses();
}

// Macro transforms: "=text" gives the text, "RAISE" raises, "FAIL" fails outside the
// program's exception family, any other text is the current record's value of that field.
class TTestXmlRules : public IXmlTransformRules {
 public:
  std::string DoTransform_Macro(TGClass_XML_TransformItem& AItem, const TCallParam& AParam) override {
    const std::string macro = AItem.XML_TransformItem_Macro()->MacroText();
    if (AParam.NumberFormat != nullptr) SeenDecimalSeparator = AParam.NumberFormat->DecimalSeparator;
    if (AParam.CalcVars != nullptr) SeenTime = AParam.CalcVars->GetValue(12);
    if (macro.starts_with("=")) return macro.substr(1);
    // A field macro goes through the object's translation with the run's number format.
    if (macro.starts_with("$") && AParam.Rec != nullptr) {
      TGClass_VarnikObject* object = AItem.LocObj();
      return object->TRANSLATE_RecordData(macro, 0, "", AParam.Rec, object->TABLES_FindDataStructure("ROWS"),
                                          AParam.CalcVars, TSVO_TransOpts{}, AParam.NumberFormat);
    }
    if (macro == "RAISE") throw EVarnikError(1, "no such field");
    if (macro == "FAIL") throw std::runtime_error("outside");
    if (AParam.Rec == nullptr) return {};
    return AParam.Rec->GetValue(AParam.Rec->FindFieldIndex(macro));
  }
  std::string DoTransform_Simple(TGClass_XML_TransformItem& AItem, const TCallParam& AParam) override {
    return DoTransform_Macro(AItem, AParam);
  }
  std::string TranslateMacro(TGClass_XML_TransformItem&, std::string_view AText, const TCallParam&) override {
    return AText == "$INTV$" ? Interval : std::string();
  }

  char32_t SeenDecimalSeparator = 0;
  std::string SeenTime;
  std::string Interval = "x";
};

// Installs test rules for the lifetime of the guard.
class TXmlRulesGuard {
 public:
  TXmlRulesGuard() {
    auto rules = std::make_unique<TTestXmlRules>();
    Rules = rules.get();
    RegisterXmlTransformRules(std::move(rules));
  }
  ~TXmlRulesGuard() { RegisterXmlTransformRules(nullptr); }
  TTestXmlRules* Rules;
};

// Shown settings with a decimal comma for the guard's lifetime; the former ones come back.
class TDecimalCommaGuard {
 public:
  TDecimalCommaGuard() : FSaved(CurrentLocaleSettings()) {
    LocaleSettings comma = FSaved;
    comma.DecimalSeparator = U',';
    comma.ThousandSeparator = U'.';
    InstallLocaleSettings(comma);
  }
  ~TDecimalCommaGuard() { InstallLocaleSettings(FSaved); }
  TDecimalCommaGuard(const TDecimalCommaGuard&) = delete;
  TDecimalCommaGuard& operator=(const TDecimalCommaGuard&) = delete;
  // Whether the comma settings are still the ones in force.
  static bool InForce() {
    return CurrentLocaleSettings().DecimalSeparator == U',' && CurrentLocaleSettings().ThousandSeparator == U'.';
  }

 private:
  LocaleSettings FSaved;
};

class TXmlTemplateTest : public TDefinitionsTest {
 protected:
  explicit TXmlTemplateTest(std::string_view prefix) : TDefinitionsTest(prefix, &ProvideXmlTestClasses) {}

  // "BOHRUNG" with general data GEN1, plain tables (type 5) whose record IDs go to field 1,
  // layers without and with components, and piezometers.
  static std::unique_ptr<TGClass_ObjectTypeDefinitions> XmlDefinitions() {
    auto definitions = NewDefinitions();
    AddType(*definitions, kTestObjectType, {"GEN1", "ROWS", "OTHER", "LAYERS", "EXTRA", "PIEZO", "COMPLAYERS"});
    AddTable(*definitions, "GEN1", 1, {"PRJ_ID", "LOCID", "LONGNAME", "ZCOORDB"});
    TGClass_FieldDef* depth =
        AddTable(*definitions, "ROWS", 5, {"LOCID", "RECID", "NAME", "KIND", "DEPTH"})->GetFieldDefs()->FindFieldDef("DEPTH");
    depth->SetField_Type("N");
    depth->SetField_Dec(2);
    AddTable(*definitions, "OTHER", 5, {"LOCID", "NAME"});
    AddTable(*definitions, "LAYERS", 2, {"PRJ_ID", "LOCID", "DEPTH", "PETRO"});
    AddTable(*definitions, "EXTRA", 7, {"LOCID", "NAME"});
    AddTable(*definitions, "PIEZO", 6, {"LOCID", "RECID", "TOURID", "DEPTH"});
    AddTable(*definitions, "COMPLAYERS", 2, {"PRJ_ID", "LOCID", "LAYERID", "LAYERCNTR", "DEPTHFROM", "DEPTHTO", "PETRO"},
             1u << TGClass_TableDescription::tob_LayerHasComponents);
    return definitions;
  }

  std::unique_ptr<TGClass_VarnikObject> NewObject() {
    auto object = TGClass_VarnikObject::Empty_Create();
    object->RUNTIME_Initialisation("PRJ001", 12, *FDefinitions, kTestObjectType);
    return object;
  }

  // A document whose object has ROWS named as given (KIND "a" for every second).
  std::unique_ptr<TGClass_XML_Document> NewDocument(const std::vector<std::string>& ARowNames) {
    auto document = TG_Varnik::CreateRoot<TGClass_XML_Document>();
    document->SetLocObj(NewObject());
    for (std::size_t i = 0; i < ARowNames.size(); ++i)
      AddTestRecord(*document->LocObj(), "ROWS", {{"NAME", ARowNames[i]}, {"KIND", i % 2 == 0 ? "a" : "b"}});
    document->RootNode()->SetTagName("root");
    return document;
  }

  static TGClass_XML_Node* AddNode(TGClass_XML_Node& AParent, std::string_view ATag, TTransformItemType AType,
                                   std::string_view AMacro = {}) {
    TGClass_XML_Node* node = AParent.XML_Nodes()->AddNode(ATag);
    node->XML_TransformItem()->SetTransformType(AType);
    node->XML_TransformItem()->XML_TransformItem_Macro()->SetMacroText(AMacro);
    return node;
  }

  static TGClass_XML_Node* AddTableNode(TGClass_XML_Node& AParent, std::string_view ATag, TGeneratorType AGenerator,
                                        std::string_view ATable = "ROWS") {
    TGClass_XML_Node* node = AddNode(AParent, ATag, Transform_Table);
    node->XML_TransformItem()->XML_TransformItem_Table()->SetSourceTable(ATable);
    node->XML_TransformItem()->XML_TransformItem_Table()->SetGeneratorType(AGenerator);
    return node;
  }

  // The document's elements as one line of XML, without declaration.
  static std::string XmlOf(TGClass_XML_Document& ADocument) {
    pugi::xml_document xml;
    TXMLNode root;
    ADocument.TGStoreXML(root, TXMLNode(xml));
    std::ostringstream text;
    xml.save(text, "", pugi::format_raw | pugi::format_no_declaration);
    return text.str();
  }

  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = XmlDefinitions();
};

}  // namespace varnik
