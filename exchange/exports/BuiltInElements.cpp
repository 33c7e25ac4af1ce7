// The ground-description, unpacking and close-database elements, and their registration.
#include "exchange/exports/BuiltInElements.h"

#include <memory>
#include <string>

#include "core/app/MethodList.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/Property.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "database/model/Database.h"
#include "exchange/exports/BuiltInExportMethods.h"
#include "exchange/exports/ExportRules.h"
#include "exchange/exports/SaveDataElement.h"
#include "exchange/publications/PublicationMethods.h"
#include "exchange/publications/PublicationNode.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "query/ObjectQuery.h"

namespace varnik {

namespace {

// Runs built-in actions as publication elements. The ground-description and data-sequence elements
// share one path: PreparedNodeQuery builds and executes the node's query, ElementCancelTest
// supplies a cancel test, and a query method does the work with both. Their Execute answers false
// only for a cancelled run; a missing database, node or query counts as done. The close-database
// element merely queues a method for later. ProvideBuiltInElementClasses offers these classes,
// together with the save-data element, and names their properties.
std::string NameOr(const TGClass_PublicationElement& AElement, std::uint16_t AMessage) {
  const std::string name = AElement.Name();
  return name.empty() ? GetResourceText(AMessage) : name;
}

// The node's object query, executed on the database; null when the node makes none.
std::unique_ptr<TGClass_GQQuery> PreparedNodeQuery(TGClass_Database& ADatabase, TPublicationNode& ANode) {
  auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  // Returning here spares the database a query the node did not define; callers treat the null as
  // nothing to do.
  if (!ANode.PrepareObjectQuery(*query)) return nullptr;
  // Executed before it is handed out, so callers pass it straight to their query method. The
  // caller owns it.
  ADatabase.QUERY_Execute(*query, nullptr, 0, "", 0);
  return query;
}

// The running method's Cancel, or the request's cancel flag.
TExportCancelTest ElementCancelTest(const TGClass_PublicationElement& AElement) {
  // Null when no publication method is found above the element; the test then relies on the
  // request's cancel flag alone.
  const auto* method = dynamic_cast<const TGClass_PublicationMethod*>(
      AElement.GetParentClass(TGClass_PublicationMethod::StaticVarnikClass()));
  // Captures the plain pointer and asks afresh on each call, so a cancel during the work is
  // noticed. The method must outlive the returned test, which the Execute methods here keep as a
  // local.
  return [method] { return ExportCancelled(method); };
}

}  // namespace

// ---- Ground descriptions ----

VARNIK_CLASS_DEFINE(TGClass_PublicationElementExportGroundDesc, TGClass_PublicationElement,
                    "TGClass_PublicationElementExportGroundDesc")

void TGClass_PublicationElementExportGroundDesc::InitProperties() {
  TGClass_PublicationElement::InitProperties();
  // The identifier, 6, is the number under which ProvideBuiltInElementClasses registers
  // "DescriptionTypeMacro"; the two must stay equal.
  InitProperty<TG_PropertyString>(DescriptionTypeMacroIdent);
}

std::string TGClass_PublicationElementExportGroundDesc::GetUserClassName() const {
  return NameOr(*this, kMsgExportGroundDescriptions);
}

bool TGClass_PublicationElementExportGroundDesc::Execute(TGClass_Database* Database, TPublicationNode* VOMClass) {
  // True because nothing was cancelled.
  if (Database == nullptr || VOMClass == nullptr) return true;
  std::unique_ptr<TGClass_GQQuery> query = PreparedNodeQuery(*Database, *VOMClass);
  if (query == nullptr) return true;
  std::string descriptionType = Database->ObjectTypeDefinitions != nullptr
                                    ? Database->ObjectTypeDefinitions->GroundDescription_GetObjectStructureDescriptor()
                                    : std::string();
  // A descriptor "GD" with the macro "M1" becomes "GD:M1"; without a macro it stays "GD", with no
  // trailing colon.
  if (!DescriptionTypeMacro().empty()) descriptionType += ":" + DescriptionTypeMacro();
  const TExportCancelTest cancelled = ElementCancelTest(*this);
  // The query method gets the same test that is asked below, so both judge a cancel by the same
  // source.
  TGClass_QueryMethod_ExportGroundDescriptions(cancelled).Execute(*Database, *query, descriptionType);
  // Asked again after the work, so a cancel that arrives at the very end also answers false.
  return !cancelled();
}

// ---- Data sequences ----

VARNIK_CLASS_DEFINE(TGClass_PublicationElementUnzipDataSequences, TGClass_PublicationElement,
                    "TGClass_PublicationElementUnzipDataSequences")

std::string TGClass_PublicationElementUnzipDataSequences::GetUserClassName() const {
  return NameOr(*this, kMsgUnpackDataSequences);
}

bool TGClass_PublicationElementUnzipDataSequences::Execute(TGClass_Database* Database, TPublicationNode* VOMClass) {
  if (Database == nullptr || VOMClass == nullptr) return true;
  // Same steps as the ground-description element, but the query alone tells the method what to
  // unpack; no descriptor is needed.
  std::unique_ptr<TGClass_GQQuery> query = PreparedNodeQuery(*Database, *VOMClass);
  if (query == nullptr) return true;
  const TExportCancelTest cancelled = ElementCancelTest(*this);
  TGClass_QueryMethod_ExtractDataSequences(cancelled).Execute(*Database, *query);
  return !cancelled();
}

// ---- Closing the database ----

VARNIK_CLASS_DEFINE(TGClass_PublicationElementCloseDatabase, TGClass_PublicationElement,
                    "TGClass_PublicationElementCloseDatabase")

std::string TGClass_PublicationElementCloseDatabase::GetUserClassName() const {
  // The element's own Name is not consulted, unlike in the two elements above.
  return GetResourceText(kMsgCloseDatabase);
}

bool TGClass_PublicationElementCloseDatabase::Execute(TGClass_Database*, TPublicationNode*) {
  // Only puts the method on the list. Closing the database right here would take it away from
  // elements that still have to run.
  AddStartupMethod(CloseDatabaseMethodIdent, CloseDatabaseMethodParam);
  return true;
}

// ---- Registration ----

void ProvideBuiltInElementClasses() {
  ProvideVarnikClass(kPublicationElementSaveDataClassID, TGClass_PublicationElementSaveData::StaticVarnikClass());
  ProvideVarnikClass(kPublicationElementExportGroundDescClassID,
                     TGClass_PublicationElementExportGroundDesc::StaticVarnikClass());
  ProvideVarnikClass(kPublicationElementUnzipDataSequencesClassID,
                     TGClass_PublicationElementUnzipDataSequences::StaticVarnikClass());
  ProvideVarnikClass(kPublicationElementCloseDatabaseClassID,
                     TGClass_PublicationElementCloseDatabase::StaticVarnikClass());
  // The numbers are property identifiers, not positions, so gaps such as the one from 2 to 6 are
  // kept and entries must not be renumbered. The class itself comes from SaveDataElement.h.
  RegisterVarnikAttributes(TGClass_PublicationElementSaveData::StaticVarnikClass(),
                           {{1, "Name", "TG_PropertyString"},
                            {2, "Active", "TG_PropertyByte"},
                            {6, "ExportFormat", "TG_PropertyByte"},
                            {7, "ExportHeaderType", "TG_PropertyByte"},
                            {8, "ExportFileNameLocalizeStrings", "TGClass_LocalizeStrings"},
                            {9, "ExportFileNameEnhancement", "TG_PropertyByte"},
                            {10, "ExportWorksheetNameLocalizeStrings", "TGClass_LocalizeStrings"},
                            {11, "ExportWorksheetIndex", "TG_PropertyInt32"},
                            {12, "ExcelAppend", "TG_PropertyByte"}});
  RegisterVarnikAttributes(TGClass_PublicationElementExportGroundDesc::StaticVarnikClass(),
                           {{1, "Name", "TG_PropertyString"},
                            {2, "Active", "TG_PropertyByte"},
                            {6, "DescriptionTypeMacro", "TG_PropertyString"}});
  // Both classes have just these two properties, so they share one list. A property added to one
  // of them needs a separate call, or it would be registered for the other as well.
  for (const TVarnikClass* cls : {&TGClass_PublicationElementUnzipDataSequences::StaticVarnikClass(),
                                  &TGClass_PublicationElementCloseDatabase::StaticVarnikClass()})
    RegisterVarnikAttributes(*cls, {{1, "Name", "TG_PropertyString"}, {2, "Active", "TG_PropertyByte"}});
}

}  // namespace varnik
