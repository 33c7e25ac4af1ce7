// The narrow view of an object-manager node that publications work on: its class, its IDs,
// its children and database, and the node's answers on which built-in methods it offers. The
// tree lies below this library and answers it through an adapter; tests use a stand-in.
#pragma once

#include <cstdint>
#include <string>

namespace varnik {

class TGClass_Database;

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
