// The XML document template ("Varnik20-VarnikXMLDocumentTemplate", ".VXT"), the template
// configuration "XMLTemplates.vxc", the export errors, and the document's run of a template
// over one object.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "exchange/xml/XmlNodes.h"
#include "model/tables/TableKinds.h"
#include "sql/VDODatabase.h"

namespace varnik {

class TGClass_Database;
class TGClass_GQResultObject;
class TGClass_TableStructure;

// Stored ordinals (one byte).
enum TExportErrorType : std::uint8_t {
  eet_unknown,
  eet_Sep3Litho,
  eet_XMLTransform,
  eet_MemoryFail,
  eet_APIError,
  eet_DBObjAlreadyExists,
  eet_Sep3Genese,
  eet_Sep3Farbe
};

inline constexpr std::string_view kXmlTemplateFileName = "XMLTemplates.vxc";

// Class ID 1034.
class TGClass_XML_ExportError : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ErrorTypeIdent = 1, NodeNameIdent, DescriptionIdent };
  void InitProperties() override;
  TExportErrorType ErrorType() const { return static_cast<TExportErrorType>(GetPVByte(ErrorTypeIdent)); }
  std::string NodeName() const { return GetPVString(NodeNameIdent); }
  std::string Description() const { return GetPVString(DescriptionIdent); }
};

// Class ID 1035.
class TGClass_XML_ExportErrorList : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  TGClass_XML_ExportError* Error(std::int32_t index) const;
};

// Class ID 677.
class TGClass_XML_Document : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    RootNodeIdent = 1,
    DisplayNameIdent,
    OTDescriptorIdent,
    DescriptionIdent,
    KeyListConfigIdent,
    PostProcXSLTIdent = 7,
    DefaultFileExtensionIdent,
    WriteBOMIdent
  };

  // Out of line: the run-time members' types stay incomplete here.
  TGClass_XML_Document();
  ~TGClass_XML_Document() override;
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(const TG_Varnik& source) override;
  std::string GetUserClassName() const override { return DisplayName(); }

  TGClass_XML_Node* RootNode() const;
  TGClass_XML_KeyListConfig* KeyListConfig() const;
  std::string DisplayName() const { return GetPVString(DisplayNameIdent); }
  void SetDisplayName(std::string_view value) { SetPVString(DisplayNameIdent, value); }
  std::string OTDescriptor() const { return GetPVString(OTDescriptorIdent); }
  void SetOTDescriptor(std::string_view value) { SetPVString(OTDescriptorIdent, value); }
  std::string Description() const { return GetPVString(DescriptionIdent); }
  void SetDescription(std::string_view value) { SetPVString(DescriptionIdent, value); }
  std::string PostProcXSLT() const { return GetPVPathString(PostProcXSLTIdent); }
  std::string DefaultFileExtension() const { return GetPVString(DefaultFileExtensionIdent); }
  bool WriteBOM() const { return GetPVBoolean(WriteBOMIdent); }

  // ---- Run-time members ----
  TGClass_VarnikObject* LocObj() const { return FLocObj.get(); }
  // A host that loads its object elsewhere hands it over.
  void SetLocObj(std::unique_ptr<TGClass_VarnikObject> AObject);
  TGClass_XML_ExportErrorList* ExportErrors() const { return FErrors.get(); }
  bool HasError() const;
  const TLTO_TabSet& TabsetToLoad() const { return FTabsetToLoad; }
  const std::vector<std::string>& ExternalTableNames() const { return FExternalTableNames; }
  TGClass_Database* Database() const { return FDatabase; }
  TLTO_CalculatedLocTypeVars* CalcVars() const { return FCalcVars.get(); }
  TGClass_GQResultObject* QueryResultSource = nullptr;  // not owned
  std::function<void(TGClass_XML_Document&)> OnTransformationFinished;
  std::string OutFileName;
  std::int32_t RowNumber = -1;
  // Test seam: called before each copy MultiplyMyself makes, with the record's position.
  std::function<void(std::int32_t)> OnBeforeMultiplyCopy;

  // ---- Generation ----
  void PrepareDocument(bool DoRaiseExceptions, TGClass_Database* ADatabase);
  void RunTransformation();
  void AddExportError(TExportErrorType AErrorType, std::string_view ANodeName, std::string_view ADescription);
  // The caller owns the list.
  std::unique_ptr<TStringList> CreateSummaryErrorReport() const;
  void RegisterNeededTableType(std::uint16_t ATableType);
  // Only a table that exists in the database, by a checked name, once (ignoring case).
  void RegisterNeededExternalTable(std::string_view AExternalTablename);
  void AddNodeToFreeList(std::unique_ptr<TG_Object> ANode);
  void TGStoreXML(TXMLNode& node, TXMLNode parentNode) override;

  // ---- Its own file ----
  void ExportToFile(const std::string& AFileName);
  // A new document from the file, named after the file (no folder, no extension).
  static std::unique_ptr<TGClass_XML_Document> ImportFromFile(const std::string& AFileName);

 private:
  std::unique_ptr<TGClass_VarnikObject> FLocObj;
  std::unique_ptr<TGClass_XML_ExportErrorList> FErrors;
  std::unique_ptr<TLTO_CalculatedLocTypeVars> FCalcVars;
  std::vector<std::unique_ptr<TG_Object>> FFreeList;
  std::vector<std::string> FExternalTableNames;
  TLTO_TabSet FTabsetToLoad{1};
  TGClass_Database* FDatabase = nullptr;

  void LoadExternalTables();
  void ReadExternalTable(const std::string& AName, TGClass_TableStructure& AStructure);
};

// Class ID 656.
class TGClass_XML_Documents : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 5722
  TGClass_XML_Document* Document(std::int32_t index) const;
  TGClass_XML_Document* AddDocument(std::string_view ADisplayName);
  TGClass_XML_Document* DocumentByName(std::string_view ADisplayName) const;
};

// Class ID 657, the file "XMLTemplates.vxc" of the configuration folder. Streams of version 1
// and below hold 8-bit texts: their own reader reads them so, nothing else is switched.
class TGClass_XML_TemplateConfig : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { XML_DocumentsIdent = 1 };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 5725
  TGClass_XML_Documents* XML_Documents() const;
};

// The configuration folder's template file.
std::string GetXMLTemplateFile();

// A value read from a database in its stored text form (numbers in the point form).
std::string StoredText(const TVDOValue& AValue);

}  // namespace varnik
