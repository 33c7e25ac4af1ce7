// A node of the object-manager tree as the exports see it, for tests: class, IDs, database,
// children, the executed query, the result object and the selectors are set by the test.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "exchange/publications/PublicationNode.h"

namespace varnik {

// Answers the questions an export asks of a tree node with values the test has put into public
// fields, so an export can run without the real object tree. Most overrides return their field
// unchanged. Expand() and ExecutedObjectQueryNeeded() also count their calls, and
// PrepareObjectQuery() forwards to a function the test may supply. Children are owned by the node,
// while database, query and result object are plain pointers.
class TStandInPublicationNode : public TPublicationNode {
 public:
  std::uint16_t FClassID = 0;
  std::string FPrjID;
  std::int32_t FLocID = 0;
  std::string FInvID;
  TGClass_Database* FDatabase = nullptr;
  // Independent of FDatabase: DatabaseIsOpen() returns this flag even while the pointer is null.
  bool FDatabaseOpen = true;
  std::int32_t FExpanded = 0;
  // Not owned: the test keeps them alive for the node's life.
  TGClass_GQQuery* FExecutedQuery = nullptr;
  TGClass_GQResultObject* FResultObject = nullptr;
  TMesLoadSelectors FSelectors;
  std::vector<std::string> FDocumentIDs;
  // May stay empty; PrepareObjectQuery() then answers false and leaves the query untouched.
  std::function<bool(TGClass_GQQuery&)> FPrepareObjectQuery;
  std::int32_t FExecutedQueryAsked = 0;
  bool FCanMesExport = false, FCanGroundDescriptionsExport = false, FCanUnzipDataSequences = false,
       FCanCreateDatabaseReport = false, FCanSendData = false;

  std::uint16_t ClassID() const override { return FClassID; }
  std::string PRJ_ID() const override { return FPrjID; }
  std::int32_t LOC_ID() const override { return FLocID; }
  std::string INV_ID() const override { return FInvID; }
  std::int32_t ChildCount() const override { return static_cast<std::int32_t>(FChildren.size()); }
  // With two children, the indices -1 and 2 both give null instead of reading past the vector.
  TPublicationNode* Child(std::int32_t AIndex) const override {
    return AIndex >= 0 && AIndex < ChildCount() ? FChildren[static_cast<std::size_t>(AIndex)].get() : nullptr;
  }
  TGClass_Database* Database() const override { return FDatabase; }
  bool DatabaseIsOpen() const override { return FDatabaseOpen; }
  void Expand() override { ++FExpanded; }

  bool PrepareObjectQuery(TGClass_GQQuery& AQuery) override {
    return FPrepareObjectQuery ? FPrepareObjectQuery(AQuery) : false;
  }
  TGClass_GQQuery* ExecutedObjectQueryNeeded() override {
    // Counted before the answer, so a request that gets null is counted too.
    ++FExecutedQueryAsked;
    return FExecutedQuery;
  }
  TGClass_GQResultObject* ResultObject() const override { return FResultObject; }
  void GetNodeSelectors(TMesLoadSelectors& ASelectors) const override {
    // Appends without clearing: a caller holding one selector and a node with two ends up with
    // three.
    ASelectors.insert(ASelectors.end(), FSelectors.begin(), FSelectors.end());
  }

  std::vector<std::string> DocumentIDs() const override { return FDocumentIDs; }

  bool Publication_CanSendData() const override { return FCanSendData; }
  bool Publication_CanMesExport() const override { return FCanMesExport; }
  bool Publication_CanCreateDatabaseReport() const override { return FCanCreateDatabaseReport; }
  bool Publication_CanUnzipDataSequences() const override { return FCanUnzipDataSequences; }
  bool Publication_CanGroundDescriptionsExport() const override { return FCanGroundDescriptionsExport; }

  // Takes ownership. The returned reference survives later additions, because a growing vector
  // moves the owning pointers and not the nodes themselves.
  TStandInPublicationNode& AddChild(std::unique_ptr<TStandInPublicationNode> AChild) {
    FChildren.push_back(std::move(AChild));
    return *FChildren.back();
  }

 private:
  std::vector<std::unique_ptr<TStandInPublicationNode>> FChildren;
};

}  // namespace varnik
