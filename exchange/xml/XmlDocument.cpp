// The document template and the template configuration: items, files, errors, and the run of
// a template copy over the object loaded into it.
#include "exchange/xml/XmlDocument.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "core/app/VarnikConfig.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassXml.h"
#include "core/text/LocaleSettings.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/ProcessInfo.h"
#include "core/util/StreamIdentifiers.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"
#include "sql/BASDatabase.h"
#include "sql/DdlCommands.h"
#include "sql/DdlExecution.h"
#include "sql/StructureCheck.h"
#include "sql/VDODatabase.h"

namespace varnik {

namespace {

constexpr std::uint8_t kFirstUnicodeTemplateConfigVersion = 2;
// RunTransformation stores the run's date and time under these two numbers, and readers fetch them
// by number from the calculated variables.
constexpr std::uint32_t kDateVariableID = 11;
constexpr std::uint32_t kTimeVariableID = 12;
// The table type given to structures that LoadExternalTables adds to the object.
constexpr std::uint16_t kExternalTableType = 16;

// The run's own number format: the shown settings with the point form of numbers.
LocaleSettings RunNumberFormat() {
  // Works on a copy, so the shown settings stay untouched and their other members carry over.
  // Where the user sees 1,5 the export writes 1.5.
  LocaleSettings settings = CurrentLocaleSettings();
  settings.DecimalSeparator = U'.';
  settings.ThousandSeparator = U',';
  return settings;
}

// Gives up to 15 significant digits with a point, whatever the locale: 0.5 becomes "0.5", while
// 0.00001 becomes "1e-05". The longest such text is far below 64 characters, so the conversion
// cannot run out of buffer.
std::string GeneralFormat15(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 15);
  return std::string(buffer, result.ptr);
}

}  // namespace

// Whole numbers are written in decimal and reals with a decimal point. A null or another kind of
// value gives an empty text, which callers cannot tell from a stored empty text.
std::string StoredText(const TVDOValue& AValue) {
  if (const auto* text = std::get_if<std::string>(&AValue)) return *text;
  if (const auto* integer = std::get_if<std::int64_t>(&AValue)) return std::to_string(*integer);
  if (const auto* real = std::get_if<double>(&AValue)) return FloatToStrPoint(*real);
  return {};
}

// ---- Errors ----

VARNIK_CLASS_DEFINE(TGClass_XML_ExportError, TG_Varnik, "TGClass_XML_ExportError")

void TGClass_XML_ExportError::InitProperties() {
  InitProperty<TG_PropertyByte>(ErrorTypeIdent);
  InitProperty<TG_PropertyString>(NodeNameIdent);
  InitProperty<TG_PropertyString>(DescriptionIdent);
}

VARNIK_CLASS_DEFINE(TGClass_XML_ExportErrorList, TG_Varnik, "TGClass_XML_ExportErrorList")

void TGClass_XML_ExportErrorList::InitProperties() { LoadClassCollection(TGClass_XML_ExportError::StaticVarnikClass()); }

TGClass_XML_ExportError* TGClass_XML_ExportErrorList::Error(std::int32_t index) const {
  return MemberAs<TGClass_XML_ExportError>(*this, index);
}

// ---- Document ----

// The document stream is version 1 and has no older forms.
VARNIK_CLASS_DEFINE_STREAM(TGClass_XML_Document, TG_Varnik, "TGClass_XML_Document",
                           TVarnikStreamMetadata{.StreamIdentifier =
                                                     *FindStreamIdentifier("Varnik20-VarnikXMLDocumentTemplate")})

TGClass_XML_Document::TGClass_XML_Document() = default;

// Releases the runtime members in the order FreeRuntime sets, not in the reverse order of their
// declaration.
TGClass_XML_Document::~TGClass_XML_Document() { FreeRuntime(); }

// The key-list configuration comes first in the item order; readers take items by number.
void TGClass_XML_Document::InitProperties() {
  InitVarnikClass<TGClass_XML_KeyListConfig>(KeyListConfigIdent);
  InitVarnikClass<TGClass_XML_Node>(RootNodeIdent);
  InitProperty<TG_PropertyString>(DisplayNameIdent);
  InitProperty<TG_PropertyString>(OTDescriptorIdent);
  InitProperty<TG_PropertyString>(DescriptionIdent);
  InitProperty<TG_PropertyString>(PostProcXSLTIdent);
  // The defaults are set only where InitProperty returns true: the extension "xml", and a byte
  // order mark that is written.
  if (InitProperty<TG_PropertyString>(DefaultFileExtensionIdent)) SetPVString(DefaultFileExtensionIdent, "xml");
  if (InitProperty<TG_PropertyByte>(WriteBOMIdent)) SetPVBoolean(WriteBOMIdent, true);
}

// The document starts with an empty object, so LocObj can be used before SetLocObj brings the real
// one. The error list must exist before AddExportError is called.
void TGClass_XML_Document::InitRuntime() {
  FLocObj = TGClass_VarnikObject::Empty_Create();
  FErrors = TG_Varnik::CreateRuntime<TGClass_XML_ExportErrorList>(this);
}

// The callback goes first, and the objects of the free list go before the error list and the
// loaded object. Afterwards both of these are null, which is why HasError and the error report
// test for it. A second call finds nothing left to release.
void TGClass_XML_Document::FreeRuntime() {
  OnTransformationFinished = nullptr;
  FCalcVars.reset();
  FFreeList.clear();
  FErrors.reset();
  FLocObj.reset();
}

// Carries over what preparation found out, so a copy of a prepared template can run without being
// prepared again. The loaded object, the errors and the callback stay with the source. The
// database is only pointed to, so it must outlive the copy's run too.
void TGClass_XML_Document::AssignRuntime(const TG_Varnik& source) {
  const auto* document = dynamic_cast<const TGClass_XML_Document*>(&source);
  if (document == nullptr) return;
  FTabsetToLoad = document->FTabsetToLoad;
  for (const std::string& name : document->FExternalTableNames) FExternalTableNames.push_back(name);
  FDatabase = document->FDatabase;
}

TGClass_XML_Node* TGClass_XML_Document::RootNode() const { return ChildAs<TGClass_XML_Node>(*this, RootNodeIdent); }

TGClass_XML_KeyListConfig* TGClass_XML_Document::KeyListConfig() const {
  return ChildAs<TGClass_XML_KeyListConfig>(*this, KeyListConfigIdent);
}

bool TGClass_XML_Document::HasError() const { return FErrors != nullptr && FErrors->Count() > 0; }

// The document takes ownership and the former object is destroyed, so pointers into that one
// become invalid. Null is accepted; loading external tables and the error report then skip the
// object.
void TGClass_XML_Document::SetLocObj(std::unique_ptr<TGClass_VarnikObject> AObject) { FLocObj = std::move(AObject); }

void TGClass_XML_Document::AddExportError(TExportErrorType AErrorType, std::string_view ANodeName,
                                          std::string_view ADescription) {
  // The collection is asked for exactly this class, which is what makes the static cast valid.
  auto* error = static_cast<TGClass_XML_ExportError*>(FErrors->AddClassToCollection(TGClass_XML_ExportError::StaticVarnikClass()));
  error->SetPVByte(TGClass_XML_ExportError::ErrorTypeIdent, AErrorType);
  error->SetPVString(TGClass_XML_ExportError::NodeNameIdent, ANodeName);
  error->SetPVString(TGClass_XML_ExportError::DescriptionIdent, ADescription);
}

std::unique_ptr<TStringList> TGClass_XML_Document::CreateSummaryErrorReport() const {
  auto lines = std::make_unique<TStringList>();
  if (FLocObj != nullptr) {
    lines->Add("PRJ_ID=" + FLocObj->ProjectID());
    lines->Add("LOCID=" + std::to_string(FLocObj->ObjectID()));
  }
  // The null test is part of the loop condition, so a document without an error list still reports
  // its object's IDs.
  for (std::int32_t i = 0; FErrors != nullptr && i < FErrors->Count(); ++i) {
    const TGClass_XML_ExportError* error = FErrors->Error(i);
    if (error == nullptr) continue;
    switch (error->ErrorType()) {
      // These three kinds take two lines, the node's name and then the indented description. The
      // others use the description alone and leave out the node name.
      case eet_Sep3Litho:
      case eet_Sep3Genese:
      case eet_Sep3Farbe:
        lines->Add(GetResourceTextFmt(kMsgNodeDataNotLoaded, {error->NodeName()}));
        lines->Add("  " + error->Description());
        break;
      case eet_XMLTransform: lines->Add(GetResourceTextFmt(kMsgTransformXmlFailed, {error->Description()})); break;
      case eet_APIError:
        lines->Add(GetResourceTextFmt(kMsgImportToTargetDatabaseFailed, {error->Description()}));
        break;
      default: lines->Add(error->Description()); break;
    }
  }
  return lines;
}

void TGClass_XML_Document::RegisterNeededTableType(std::uint16_t ATableType) {
  // The set holds byte values. Without the test, type 256 would wrap to 0 and mark a wrong table
  // type as needed.
  if (ATableType <= 255) FTabsetToLoad.Include(static_cast<std::uint8_t>(ATableType));
}

// The name reaches SQL later (the rows of the object): it enters only as a checked identifier
// of a table that exists.
void TGClass_XML_Document::RegisterNeededExternalTable(std::string_view AExternalTablename) {
  // Names differing only in case count as the same table, and the spelling registered first is
  // kept.
  for (const std::string& name : FExternalTableNames)
    if (SameTextAscii(name, AExternalTablename)) return;
  // Without a database no external table is registered at all. The identifier test comes before
  // the look-up in the database, so a malformed name never gets that far.
  if (FDatabase == nullptr || FDatabase->VDODatabase == nullptr || !IsDDLIdentifier(AExternalTablename)) return;
  if (!VDO_TableExists(*FDatabase->VDODatabase, AExternalTablename)) return;
  FExternalTableNames.emplace_back(AExternalTablename);
}

// The document owns the object from here on and keeps it until FreeRuntime.
void TGClass_XML_Document::AddNodeToFreeList(std::unique_ptr<TG_Object> ANode) { FFreeList.push_back(std::move(ANode)); }

void TGClass_XML_Document::PrepareDocument(bool DoRaiseExceptions, TGClass_Database* ADatabase) {
  // Must come before the items are prepared, because RegisterNeededExternalTable drops names while
  // no database is set. The document does not own the database, which has to live until the last
  // run has loaded its tables.
  FDatabase = ADatabase;
  RootNode()->PrepareTransformItems(DoRaiseExceptions);
}

// Loads the external tables, then runs the structure pass over the whole tree, then the pass over
// the nodes themselves. The callback is reached only when all three succeed.
void TGClass_XML_Document::RunTransformation() {
  const LocaleSettings numberFormat = RunNumberFormat();
  if (!FCalcVars) FCalcVars = std::make_unique<TLTO_CalculatedLocTypeVars>();
  // The clock is read once, so date and time belong to the same moment even around midnight. A
  // value of 45000.75 is stored as "45000" for the date and "0.75" for the time.
  const double now = LocalNowDateTime();
  FCalcVars->SetValue(kDateVariableID, std::to_string(static_cast<std::int64_t>(std::floor(now))));
  FCalcVars->SetValue(kTimeVariableID, GeneralFormat15(now - std::floor(now)));
  // There is no current record at the root, hence the null Rec. The structure points to the local
  // number format and to FCalcVars, so nothing may keep it beyond this call.
  const TCallParam param{.Rec = nullptr, .CalcVars = FCalcVars.get(), .MasterTab = nullptr, .NumberFormat = &numberFormat};
  try {
    LoadExternalTables();
    RootNode()->TransformStructure(param);
    RootNode()->TransformSelf(param);
  } catch (...) {
    // The variables are dropped on failure as well as on success, so the next run starts with
    // fresh ones.
    FCalcVars.reset();
    throw;
  }
  FCalcVars.reset();
  if (OnTransformationFinished) OnTransformationFinished(*this);
}

void TGClass_XML_Document::LoadExternalTables() {
  if (FLocObj == nullptr || FDatabase == nullptr) return;
  for (const std::string& name : FExternalTableNames) {
    // A table the object already has is not read again. This keeps a second run over the same
    // object from appending its rows twice, and makes a name listed twice harmless.
    if (FLocObj->TABLES_HasDataStructure(name)) continue;
    TGClass_TableStructure* structure =
        FLocObj->OBJECTTYPECHANGE_AddStructure_PrepareForGraphic(name, name, kExternalTableType, 1, 0);
    if (structure == nullptr) continue;
    ReadExternalTable(name, *structure);
  }
}

// The name is a checked identifier of a table that exists (RegisterNeededExternalTable); the
// object's IDs are bound as parameters. The columns read become the structure's fields.
void TGClass_XML_Document::ReadExternalTable(const std::string& AName, TGClass_TableStructure& AStructure) {
  const TVDOReadResult result =
      FDatabase->VDODatabase->VDO_ReadSQL("SELECT * FROM " + AName + " WHERE PRJ_ID = :P1 AND LOCID = :P2",
                                          {{"P1", FLocObj->ProjectID()}, {"P2", std::int64_t{FLocObj->ObjectID()}}});
  TGClass_FieldDefs* fields = AStructure.GetFieldDefs();
  // The fields are rebuilt from the columns in the order read, so field i is column i. The record
  // values below are set by that position.
  fields->FreeAll();
  for (const TVDOFieldDesc& column : result.Fields) {
    // Columns that are not numeric, dates among them, become "C" fields and hold the text form of
    // their value.
    const char* type = sql::IsNumericDataType(column.DataType) ? "N" : "C";
    // The width is a byte: a size of 300 becomes 255 instead of wrapping to 44, and a negative
    // size becomes 0. Only the field definition is limited here, not the values.
    fields->AddField(column.Name, type, static_cast<std::uint8_t>(std::clamp(column.Size, 0, 255)), 0);
  }
  TGClass_Table* table = FLocObj->TABLES_TableNeeded(AName);
  if (table == nullptr) return;
  for (const std::vector<TVDOValue>& row : result.Rows) {
    // The number passed is one above the current count, so the rows of an empty table get 1, 2, 3
    // in the order read.
    TGClass_Record* record = table->GetTableData()->AppendRecord(table->RecordCount() + 1, false);
    for (std::size_t i = 0; i < row.size(); ++i) record->SetValue(static_cast<std::int32_t>(i), StoredText(row[i]));
  }
}

// Only the node tree is written, none of the document's own properties. Without a root the
// caller's node is reset, so it cannot go on pointing at an earlier element.
void TGClass_XML_Document::TGStoreXML(TXMLNode& node, TXMLNode parentNode) {
  if (TGClass_XML_Node* root = RootNode())
    root->TGStoreXML(node, parentNode);
  else
    node = TXMLNode();
}

void TGClass_XML_Document::ExportToFile(const std::string& AFileName) { SaveVarnikClassToFile(AFileName); }

std::unique_ptr<TGClass_XML_Document> TGClass_XML_Document::ImportFromFile(const std::string& AFileName) {
  auto document = TG_Varnik::CreateRoot<TGClass_XML_Document>();
  document->LoadVarnikClassFromFile(AFileName, true);
  // Set after loading, so the file's name replaces the display name stored in it: "borehole.xml"
  // gives "borehole". If loading throws, the half-read document is released with its pointer.
  document->SetDisplayName(ExtractFileNameNoExt(AFileName));
  return document;
}

// ---- Documents and configuration ----

VARNIK_CLASS_DEFINE(TGClass_XML_Documents, TG_Varnik, "TGClass_XML_Documents")

void TGClass_XML_Documents::InitProperties() { LoadClassCollection(TGClass_XML_Document::StaticVarnikClass()); }

std::string TGClass_XML_Documents::GetUserClassName() const { return GetResourceText(kMsgXmlTemplates); }

TGClass_XML_Document* TGClass_XML_Documents::Document(std::int32_t index) const {
  return MemberAs<TGClass_XML_Document>(*this, index);
}

// The name is not checked against those present. Of two documents with the same name,
// DocumentByName finds the earlier one.
TGClass_XML_Document* TGClass_XML_Documents::AddDocument(std::string_view ADisplayName) {
  auto* document = static_cast<TGClass_XML_Document*>(AddClassToCollection(TGClass_XML_Document::StaticVarnikClass()));
  document->SetDisplayName(ADisplayName);
  return document;
}

// The comparison is exact, case included, and an unknown name gives null. The collection keeps
// ownership of the document returned.
TGClass_XML_Document* TGClass_XML_Documents::DocumentByName(std::string_view ADisplayName) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_XML_Document* document = Document(i); document != nullptr && document->DisplayName() == ADisplayName)
      return document;
  return nullptr;
}

// The header is checked (1633, 1627); a stream of major version 1 or below holds 8-bit texts
// and is read so on its own reader, so nothing read after it is affected.
VARNIK_CLASS_DEFINE_STREAM(TGClass_XML_TemplateConfig, TG_Varnik, "TGClass_XML_TemplateConfig",
                           TVarnikStreamMetadata{.StreamIdentifier =
                                                     *FindStreamIdentifier("Varnik20-VarnikXMLTemplateConfiguration"),
                                                 .FirstUnicodeMajor = kFirstUnicodeTemplateConfigVersion})

void TGClass_XML_TemplateConfig::InitProperties() { InitVarnikClass<TGClass_XML_Documents>(XML_DocumentsIdent); }

std::string TGClass_XML_TemplateConfig::GetUserClassName() const { return GetResourceText(kMsgXmlTemplateSettings); }

TGClass_XML_Documents* TGClass_XML_TemplateConfig::XML_Documents() const {
  return ChildAs<TGClass_XML_Documents>(*this, XML_DocumentsIdent);
}

// The default file name is used only when there is no configuration or no system part in it. A
// configured value is returned as it stands, even when it is empty.
std::string GetXMLTemplateFile() {
  const TGClass_VarnikConfig* config = VarnikConfig();
  const TGClass_VarnikConfigSystem* system = config != nullptr ? config->ConfigSystem() : nullptr;
  return system != nullptr ? system->XMLTemplateFile() : std::string(kXmlTemplateFileName);
}

}  // namespace varnik
