// The narrow view of an object-manager node that publications work on: its class, its IDs,
// its children and database, its query, object or selectors, and the node's answers on which
// built-in methods it offers. The tree lies below this library and answers it through an
// adapter; tests use a stand-in (exchange/tests/StandInPublicationNode.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "objects/measurements/LoadedDataTypes.h"

namespace varnik {

class TGClass_Database;
class TGClass_GQQuery;
class TGClass_GQResultObject;

class TPublicationNode {
 public:
  virtual ~TPublicationNode() = default;

  // The registration ID of the node's class (1108 a database node, 1112 an object query ...).
  virtual std::uint16_t ClassID() const = 0;
  virtual std::string PRJ_ID() const = 0;
  virtual std::int32_t LOC_ID() const = 0;
  virtual std::string INV_ID() const = 0;

  virtual std::int32_t ChildCount() const = 0;
  // Null outside 0 .. ChildCount() - 1.
  virtual TPublicationNode* Child(std::int32_t AIndex) const = 0;

  // The database the node belongs to (null for none) and, on a database node, whether it is open.
  virtual TGClass_Database* Database() const = 0;
  virtual bool DatabaseIsOpen() const = 0;
  // Expands the node in the tree; headless trees only mark it.
  virtual void Expand() = 0;

  // Database nodes fill AQuery with a query of all objects, project nodes of the project's
  // objects, object nodes of the object; other nodes answer false and leave it alone.
  virtual bool PrepareObjectQuery(TGClass_GQQuery& AQuery) { (void)AQuery; return false; }
  // The node's object query, executed (created or opened) when needed; null for none. The node
  // owns it.
  virtual TGClass_GQQuery* ExecutedObjectQueryNeeded() { return nullptr; }
  // The result object an object or measuring-point node stands for; null on other nodes. The
  // node owns it.
  virtual TGClass_GQResultObject* ResultObject() const { return nullptr; }
  // The selectors of a selection node's pre-selection, appended to ASelectors; other nodes add
  // none.
  virtual void GetNodeSelectors(TMesLoadSelectors& ASelectors) const { (void)ASelectors; }
  // The document IDs of a documents node, or of the folder a document node lies in, as the
  // tree holds them (texts); other nodes have none.
  virtual std::vector<std::string> DocumentIDs() const { return {}; }

  // The node's publication checks: which built-in methods it offers.
  virtual bool Publication_CanSendData() const { return false; }
  virtual bool Publication_CanMesExport() const { return false; }
  virtual bool Publication_CanSEPExport() const { return false; }
  virtual bool Publication_CanSHPExport() const { return false; }
  virtual bool Publication_CanCreateDatabaseReport() const { return false; }
  virtual bool Publication_CanXMLExport() const { return false; }
  virtual bool Publication_CanAGSExport() const { return false; }
  virtual bool Publication_CanUnzipDataSequences() const { return false; }
  virtual bool Publication_CanGroundDescriptionsExport() const { return false; }
};

}  // namespace varnik
