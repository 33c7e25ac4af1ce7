// The XML export's per-object work: in-memory location objects, each copied into a copy of a
// prepared 60-node template whose table generator multiplies five records, and transformed by
// the transform items' own rules (macros with the run's number format, code lists searched
// by their sorted index, coordinates converted). 1,000 and 10,000
// objects in objects per second; 10,000 at most 11 times 1,000 in the same run (nothing the
// run keeps may grow with the objects before it). The export's whole per-object work (copy,
// transformation, the kernel's XML form, post-processing, the file) grows the same way; writing
// one transformed document takes at most 5 times libxml2's text writer writing the same element
// tree with the same indentation to a file made as durable (flushed, renamed into place); beside
// the unflushed file, the disk's flush is most of the difference.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <libxml/xmlwriter.h>
#include <unistd.h>

#include <filesystem>
#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "bench/support/BenchSupport.h"
#include "core/text/NumberText.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/SafeFile.h"
#include "database/DatabaseClasses.h"
#include "exchange/xml/XmlDocument.h"
#include "exchange/xml/XmlPostProcessor.h"
#include "exchange/xml/XmlRegistration.h"
#include "exchange/xml/XmlTransformRules.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/ObjectClasses.h"
#include "objects/location/VarnikObject.h"
#include "query/QueryModel.h"

namespace varnik {
namespace {

constexpr std::int64_t kObjectCounts[] = {1000, 10000};
constexpr std::int32_t kRowsPerObject = 5;
constexpr std::int32_t kTemplateNodes = 60;

void RegisterOnce() {
  RegisterBenchClassesOnce<TBenchClasses::WithEvaluator, &ProvideTableClasses, &ProvideDefinitionsClasses,
                           &ProvideDatabaseClasses, &ProvideQueryClasses, &ProvideObjectClasses,
                           &ProvideXmlExportClasses>();
}

std::unique_ptr<TGClass_ObjectTypeDefinitions> Definitions() {
  auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  auto* type = static_cast<TGClass_ObjectType*>(
      definitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
  type->SetDescriptor("BOHRUNG");
  type->AddCoreTableDescriptor("GEN1");
  type->AddCoreTableDescriptor("ROWS");
  TGClass_TableStructure* general = definitions->AddCoreTableStructure("GEN1");
  general->GetDescription()->SetTab_Type(1);
  std::uint16_t number = 1;
  for (const char* field : {"PRJ_ID", "LOCID", "LONGNAME", "SHORTNAME", "XCOORD", "YCOORD", "ZCOORDB"})
    general->GetFieldDefs()->AddField(field, "C", 40, 0, number++, 0, "");
  TGClass_TableStructure* rows = definitions->AddCoreTableStructure("ROWS");
  rows->GetDescription()->SetTab_Type(5);
  number = 1;
  for (const char* field : {"LOCID", "RECID", "NAME", "KIND", "REMARK"})
    rows->GetFieldDefs()->AddField(field, "C", 40, 0, number++, 0, "");
  rows->GetFieldDefs()->AddField("DEPTH", "N", 10, 2, number++, 0, "");
  return definitions;
}

struct TBenchSource {
  std::unique_ptr<TGClass_ObjectTypeDefinitions> Definitions = varnik::Definitions();
  std::vector<std::unique_ptr<TGClass_VarnikObject>> Objects;
  std::unique_ptr<TGClass_XML_Document> Template;
};

TGClass_XML_Node* AddMacroNode(TGClass_XML_Node& AParent, std::string_view ATag, std::string_view AMacro) {
  TGClass_XML_Node* node = AParent.XML_Nodes()->AddNode(ATag);
  node->XML_TransformItem()->SetTransformType(Transform_Macro);
  node->XML_TransformItem()->XML_TransformItem_Macro()->SetMacroText(AMacro);
  return node;
}

// A code transformation through an internal list of 40 codes, entered unsorted.
TGClass_XML_Node* AddCodeNode(TGClass_XML_Node& AParent, std::string_view ATag, std::string_view AMacro) {
  TGClass_XML_Node* node = AParent.XML_Nodes()->AddNode(ATag);
  node->XML_TransformItem()->SetTransformType(Transform_Simple);
  TGClass_XML_TransformItem_Simple& simple = *node->XML_TransformItem()->XML_TransformItem_Simple();
  simple.SetMacroText(AMacro);
  for (std::int32_t i = 39; i >= 0; --i)
    simple.InternalTransformNodes()->AddTransformNode("C" + std::to_string(i), "code " + std::to_string(i));
  for (const char* kind : {"mS", "fS"}) simple.InternalTransformNodes()->AddTransformNode(kind, std::string(kind) + " sand");
  return node;
}

TGClass_XML_Node* AddCoordNode(TGClass_XML_Node& AParent, std::string_view ATag, TZCOORDOption AOption) {
  TGClass_XML_Node* node = AParent.XML_Nodes()->AddNode(ATag);
  node->XML_TransformItem()->SetTransformType(Transform_Coord);
  TGClass_XML_TransformItem_Coord& coord = *node->XML_TransformItem()->XML_TransformItem_Coord();
  coord.SetMacro(TGClass_XML_TransformItem_Coord::Macro_SourceEPSGIdent, "4326");
  coord.SetMacro(TGClass_XML_TransformItem_Coord::Macro_DestEPSGIdent, "25832");
  coord.SetMacro(TGClass_XML_TransformItem_Coord::Macro_SourceCoordXIdent, "$XCOORD$");
  coord.SetMacro(TGClass_XML_TransformItem_Coord::Macro_SourceCoordYIdent, "$YCOORD$");
  coord.SetMacro(TGClass_XML_TransformItem_Coord::Macro_SourceCoordZIdent, "$ZCOORDB$");
  coord.SetZCoordOption(AOption);
  return node;
}

// 60 nodes: the root, 48 nodes of general data (six groups of a head with an attribute and seven
// fields: code transformations in the first, coordinates in the second, macros with and without
// condition in the others) and a table node whose ten sub-nodes (half of them code
// transformations) multiply with the five records.
std::unique_ptr<TGClass_XML_Document> MakeTemplate() {
  auto document = TG_Varnik::CreateRoot<TGClass_XML_Document>();
  TGClass_XML_Node& root = *document->RootNode();
  root.SetTagName("Object");
  std::int32_t nodes = 1;
  for (std::int32_t group = 0; group < 6; ++group) {
    TGClass_XML_Node* head = root.XML_Nodes()->AddNode("Group" + std::to_string(group));
    ++nodes;
    TGClass_XML_Attribute* attribute = head->XML_Attributes()->AddAttribute("id");
    attribute->SetContent(std::to_string(group));
    for (std::int32_t i = 0; i < 7; ++i, ++nodes) {
      const std::string tag = "Field" + std::to_string(i);
      if (group == 0)
        AddCodeNode(*head, tag, "$SHORTNAME$");
      else if (group == 1)
        AddCoordNode(*head, tag, i % 2 == 0 ? zco_use2D : zco_Use3D);
      else if (TGClass_XML_Node* node = AddMacroNode(*head, tag, i % 2 == 0 ? "$LONGNAME$" : "$SHORTNAME$ $ZCOORDB$"); group == 2)
        node->XML_TransformItem()->XML_TransformItem_Macro()->SetMacroCondition("$ZCOORDB$ > 100");
    }
  }
  TGClass_XML_Node* table = root.XML_Nodes()->AddNode("Rows");
  ++nodes;
  table->XML_TransformItem()->SetTransformType(Transform_Table);
  table->XML_TransformItem()->XML_TransformItem_Table()->SetSourceTable("ROWS");
  table->XML_TransformItem()->XML_TransformItem_Table()->SetGeneratorType(gt_multiplySubnodes);
  for (const char* macro : {"$NAME$", "$KIND$", "$DEPTH$", "$REMARK$", "$NAME$ $KIND$"}) {
    AddCodeNode(*table, "Row", "$KIND$");
    AddMacroNode(*table, "Text", std::string(macro) + " m");
    nodes += 2;
  }
  if (nodes != kTemplateNodes) return nullptr;
  return document;
}

const TBenchSource& Source() {
  static const TBenchSource source = [] {
    RegisterOnce();
    RegisterXmlTransformItemRules();
    TBenchSource made;
    for (std::int64_t i = 0; i < kObjectCounts[std::size(kObjectCounts) - 1]; ++i) {
      auto object = TGClass_VarnikObject::Empty_Create();
      object->RUNTIME_Initialisation("PRJ001", static_cast<std::uint32_t>(i + 1), *made.Definitions, "BOHRUNG");
      object->GENDATA_SetFieldContent("LONGNAME", "Bohrung " + std::to_string(i), true, false);
      object->GENDATA_SetFieldContent("SHORTNAME", "C" + std::to_string(i % 40), true, false);
      object->GENDATA_SetFieldContent("XCOORD", FloatToStrPoint(9 + (i % 100) * 0.001), true, false);
      object->GENDATA_SetFieldContent("YCOORD", "51.5", true, false);
      object->GENDATA_SetFieldContent("ZCOORDB", "101.25", true, false);
      TGClass_Table* rows = object->TABLES_TableNeeded("ROWS");
      for (std::int32_t r = 0; r < kRowsPerObject; ++r) {
        TGClass_Record* record = rows->GetTableData()->AppendRecord(r + 1, false);
        record->SetValue(2, "Sand " + std::to_string(r));
        record->SetValue(3, r % 2 == 0 ? "fS" : "mS");
        record->SetValue(4, r % 3 == 0 ? "nass" : "");
        record->SetValue(5, std::to_string(r + 1) + ".5");
      }
      made.Objects.push_back(std::move(object));
    }
    made.Template = MakeTemplate();
    return made;
  }();
  return source;
}

void BM_TransformObjects(benchmark::State& state, std::int64_t count) {
  const TBenchSource& source = Source();
  if (source.Template == nullptr) {
    state.SkipWithError("the template does not have 60 nodes");
    return;
  }
  std::int64_t elements = 0;
  for (auto _ : state) {
    elements = 0;
    for (std::int64_t i = 0; i < count; ++i) {
      std::unique_ptr<TG_Varnik> copy = source.Template->CreateRootClassCopy();
      auto& document = static_cast<TGClass_XML_Document&>(*copy);
      document.LocObj()->AssignClass(source.Objects[static_cast<std::size_t>(i)].get());
      document.RowNumber = static_cast<std::int32_t>(i);
      document.RunTransformation();
      elements += document.RootNode()->SubNodeCount();
      if (document.RootNode()->SubNode(6)->SubNodeCount() != 50) state.SkipWithError("the rows were not multiplied");
      if (document.RootNode()->SubNode(0)->SubNode(0)->NodeText().empty() ||
          document.RootNode()->SubNode(1)->SubNode(0)->NodeText().find('.') == std::string::npos)
        state.SkipWithError("a code or a coordinate was not transformed");
    }
  }
  // Six groups and the table node (its ten sub-nodes five times).
  if (elements != 7 * count) state.SkipWithError("the transformation did not give the expected nodes");
  CountRecordsPerSecond(state, count);
}

// A folder of the run for the written files, removed at its end.
class TBenchFolder {
 public:
  TBenchFolder() : FPath(MakeUniqueFileName(GetTempFolder(), "")) { std::filesystem::create_directories(FPath); }
  ~TBenchFolder() {
    std::error_code error;
    std::filesystem::remove_all(FPath, error);
  }
  std::string File(std::string_view AName) const { return (std::filesystem::path(FPath) / AName).string(); }

 private:
  std::string FPath;
};

std::unique_ptr<TGClass_XML_Document> TransformedCopy(const TBenchSource& ASource, std::size_t AIndex) {
  std::unique_ptr<TG_Varnik> copy = ASource.Template->CreateRootClassCopy();
  std::unique_ptr<TGClass_XML_Document> document(static_cast<TGClass_XML_Document*>(copy.release()));
  document->LocObj()->AssignClass(ASource.Objects[AIndex].get());
  document->RowNumber = static_cast<std::int32_t>(AIndex);
  document->RunTransformation();
  return document;
}

// The export's writing of one document: the kernel's XML form, post-processing without a style
// sheet (re-indented, CR LF lines, the byte-order mark) and the file, written as the export
// writes it (a temporary file renamed into place).
std::int64_t WriteExported(TGClass_XML_Document& ADocument, TXmlPostProcessor& AProcessor, const std::string& AFile) {
  TVarnikStream stream;
  ADocument.SaveToXMLStream(stream);
  std::string bytes;
  std::string error;
  AProcessor.Process(std::string_view(reinterpret_cast<const char*>(stream.Data()), static_cast<std::size_t>(stream.Size())),
                     {}, true, bytes, error);
  WriteFileAtomically(AFile, bytes);
  return static_cast<std::int64_t>(bytes.size());
}

void BM_ExportObjects(benchmark::State& state, std::int64_t count) {
  const TBenchSource& source = Source();
  if (source.Template == nullptr) {
    state.SkipWithError("the template does not have 60 nodes");
    return;
  }
  TBenchFolder folder;
  TXmlPostProcessor processor;
  for (auto _ : state) {
    std::int64_t bytes = 0;
    for (std::int64_t i = 0; i < count; ++i) {
      std::unique_ptr<TGClass_XML_Document> document = TransformedCopy(source, static_cast<std::size_t>(i));
      bytes += WriteExported(*document, processor, folder.File("Bohrung " + std::to_string(i) + ".xml"));
    }
    if (bytes < count * 1000) state.SkipWithError("the files are shorter than the documents");
  }
  CountRecordsPerSecond(state, count);
}

constexpr std::int64_t kWrittenDocuments = 200;

void BM_WriteDocument(benchmark::State& state) {
  const TBenchSource& source = Source();
  if (source.Template == nullptr) {
    state.SkipWithError("the template does not have 60 nodes");
    return;
  }
  std::unique_ptr<TGClass_XML_Document> document = TransformedCopy(source, 0);
  TBenchFolder folder;
  TXmlPostProcessor processor;
  const std::string file = folder.File("document.xml");
  for (auto _ : state)
    for (std::int64_t i = 0; i < kWrittenDocuments; ++i) WriteExported(*document, processor, file);
  CountRecordsPerSecond(state, kWrittenDocuments);
}

// The same element tree as the export writes it, read back once before the timed runs.
void WriteElement(xmlTextWriterPtr AWriter, const pugi::xml_node& AElement) {
  xmlTextWriterStartElement(AWriter, reinterpret_cast<const xmlChar*>(AElement.name()));
  for (const pugi::xml_attribute& attribute : AElement.attributes())
    xmlTextWriterWriteAttribute(AWriter, reinterpret_cast<const xmlChar*>(attribute.name()),
                                reinterpret_cast<const xmlChar*>(attribute.value()));
  for (const pugi::xml_node& child : AElement.children()) {
    if (child.type() == pugi::node_element)
      WriteElement(AWriter, child);
    else if (child.type() == pugi::node_pcdata)
      xmlTextWriterWriteString(AWriter, reinterpret_cast<const xmlChar*>(child.value()));
  }
  xmlTextWriterEndElement(AWriter);
}

// The text writer's file, made as durable as the export's (flushed to the disk and renamed into
// place) when ADurable: the export's files are written so, and the disk's flush would otherwise
// be the whole difference.
void BM_TextWriterDocument(benchmark::State& state, bool ADurable) {
  const TBenchSource& source = Source();
  if (source.Template == nullptr) {
    state.SkipWithError("the template does not have 60 nodes");
    return;
  }
  std::unique_ptr<TGClass_XML_Document> document = TransformedCopy(source, 0);
  pugi::xml_document tree;
  const std::string xml = document->SaveToXMLString();
  tree.load_buffer(xml.data(), xml.size());
  TBenchFolder folder;
  const std::string file = folder.File("document.xml");
  const std::string written = ADurable ? folder.File("document.xml.tmp") : file;
  for (auto _ : state)
    for (std::int64_t i = 0; i < kWrittenDocuments; ++i) {
      xmlTextWriterPtr writer = xmlNewTextWriterFilename(written.c_str(), 0);
      xmlTextWriterSetIndent(writer, 1);
      xmlTextWriterSetIndentString(writer, reinterpret_cast<const xmlChar*>("  "));
      xmlTextWriterStartDocument(writer, nullptr, "UTF-8", nullptr);
      WriteElement(writer, tree.document_element());
      xmlTextWriterEndDocument(writer);
      xmlFreeTextWriter(writer);
      if (!ADurable) continue;
      const int handle = ::open(written.c_str(), O_WRONLY);
      if (handle < 0 || ::fsync(handle) != 0) state.SkipWithError("the file could not be flushed");
      if (handle >= 0) ::close(handle);
      std::filesystem::rename(written, file);
    }
  CountRecordsPerSecond(state, kWrittenDocuments);
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  varnik::RegisterForCounts("BM_TransformObjects", varnik::BM_TransformObjects, varnik::kObjectCounts);
  varnik::RegisterForCounts("BM_ExportObjects", varnik::BM_ExportObjects, varnik::kObjectCounts);
  varnik::RegisterInRealTime("BM_WriteDocument", varnik::BM_WriteDocument);
  varnik::RegisterInRealTime("BM_TextWriterDocument", varnik::BM_TextWriterDocument, true);
  varnik::RegisterInRealTime("BM_TextWriterDocumentUnflushed", varnik::BM_TextWriterDocument, false);
  return varnik::RunBenchmarks(argc, argv, [](const varnik::TBenchTimesReporter& reporter) {
    varnik::PrintBenchRatio("XML transformation: 10,000 objects / 1,000",
                            reporter.MedianRealTime("BM_TransformObjects/10000"),
                            reporter.MedianRealTime("BM_TransformObjects/1000"), 11.0);
    varnik::PrintBenchRatio("XML export with files: 10,000 objects / 1,000",
                            reporter.MedianRealTime("BM_ExportObjects/10000"),
                            reporter.MedianRealTime("BM_ExportObjects/1000"), 11.0);
    varnik::PrintBenchRatio("Writing one document / libxml2 text writer", reporter.MedianRealTime("BM_WriteDocument"),
                            reporter.MedianRealTime("BM_TextWriterDocument"), 5.0);
    varnik::PrintBenchCost("Writing one document / text writer without flush", reporter.MedianRealTime("BM_WriteDocument"),
                           reporter.MedianRealTime("BM_TextWriterDocumentUnflushed"));
  });
}
