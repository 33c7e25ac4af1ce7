// A frame's database as the drawing branch sees it: what the elements, pictures and links ask of
// the database model above graphics. drawings/data makes the view over the database it was
// opened as, so no caller hands a universal object down to be cast back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/util/ResultObjectTypes.h"

namespace varnik {

class IFrameQueries;
class TG_Varnik;
class TGClass_Database;
class TGClass_DocumentItem;
class TGClass_DocumentsOfObject;
class TStringList;
struct TLoadedSingleQueryResult;

class IFrameDatabase {
 public:
  virtual ~IFrameDatabase() = default;

  // The database as a persistent object: what the published properties and the frame queries
  // keep, and what a caller compares to tell two databases apart.
  virtual TG_Varnik& DatabaseObject() const = 0;
  // The database model's own object, for the bridges of drawings/data that hand it to the query
  // model or the objects cache with objects of their own; graphics never looks inside. Null for
  // a view a test makes.
  virtual TGClass_Database* ModelDatabase() const { return nullptr; }
  // Whether its connection is open; a question, it opens nothing.
  virtual bool ConnectionOpen() const { return false; }
  virtual TG_Varnik* ObjectTypeDefinitions() const { return nullptr; }

  // ---- Documents ----
  virtual bool HasDocumentTables() const { return false; }
  // Reads the documents and the document structure of the owner's PRJID and INVID.
  virtual void ReadDocumentsOfObject(TGClass_DocumentsOfObject& /*AOwner*/) const {}
  // The "DocumentRoots"; none until the server answers.
  virtual std::vector<std::string> DocumentRoots() const { return {}; }
  // Prepares the item's content for drawing in a graphic, its loaded data kept.
  virtual void PrepareDocumentForDisplay(TGClass_DocumentItem& /*AItem*/) const {}

  // The user name and password of the connection settings. They go into a link's request text
  // alone: never into a log, an error text or an answer.
  virtual void Login(std::string& AUserName, std::string& APassword) const {
    AUserName.clear();
    APassword.clear();
  }

  // The frame query's result of the frame's single query for the object, kept by the frame's
  // query helper: the frame queries run it on this database.
  virtual TLoadedSingleQueryResult* FrameQueryResult(const IFrameQueries& /*AFrameQueries*/,
                                                     const TG_Varnik& /*AGQSingleQuery*/,
                                                     TGQResultObjectType /*ActFrameObjectType*/,
                                                     std::string_view /*ActFrameObjectID*/,
                                                     const TStringList* /*AOptionalFieldList*/, bool /*UseDistinct*/,
                                                     std::string_view /*AUnitSystem*/) const {
    return nullptr;
  }
};

}  // namespace varnik
