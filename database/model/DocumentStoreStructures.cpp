// Owners' folder structures and the link reads built on them: not built yet. Each call raises
// 1094 "Function not available" rather than answer as if an owner had no documents.
#include "database/model/DocumentStore.h"

#include "core/util/VarnikError.h"

namespace varnik {

namespace {

[[noreturn]] void RaiseNotAvailable() { throw EVarnikError::CreateRes(1094); }

}  // namespace

void TDocumentStore::DOCUMENTS_ReadADCDataOfLinks(sql::TVDOTable&, const TGClass_DocumentLinks&) {
  RaiseNotAvailable();
}

void TDocumentStore::DOCUMENTS_ReadLinkedDocuments(std::string_view, std::int32_t, TGClass_DocumentLinks&,
                                                   sql::TVDOTable&, TGClass_DocumentsOfObjects&, bool) {
  RaiseNotAvailable();
}

void TDocumentStore::DOCUMENTS_ReadOwnerDocumentItems(TGClass_DocumentsOfObject&) { RaiseNotAvailable(); }

void TDocumentStore::DOCUMENTS_ReadDocumentsOfObject(TGClass_DocumentsOfObject&) { RaiseNotAvailable(); }

void TDocumentStore::DOCUMENTS_HandleStructure(sql::TExeCmdAction, TGClass_DocumentsOfObject&) {
  RaiseNotAvailable();
}

void TDocumentStore::DOCUMENTS_InitializeDocumentStructure(TGClass_DocumentsOfObject&) { RaiseNotAvailable(); }

void TDocumentStore::DOCUMENTS_ChangeDocumentsLinks(const TStringList&, TGClass_DocumentsOfObject&,
                                                    TGClass_DocumentsOfObject&) {
  RaiseNotAvailable();
}

void TDocumentStore::DOCUMENTS_CopyAliasNames(TGClass_Database&, const TADCAliasNames&) { RaiseNotAvailable(); }

}  // namespace varnik
