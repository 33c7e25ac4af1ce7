// The publication elements that run a built-in action on the node: the ground-description
// export (1310), data-sequence unpacking (1311) and closing the database (1315).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/publications/PublicationElement.h"

namespace varnik {

// Class ID 1310.
class TGClass_PublicationElementExportGroundDesc : public TGClass_PublicationElement {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DescriptionTypeMacroIdent = 6 };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // Name, or 4294

  std::string DescriptionTypeMacro() const { return GetPVString(DescriptionTypeMacroIdent); }
  void SetDescriptionTypeMacro(std::string_view value) { SetPVString(DescriptionTypeMacroIdent, value); }

  // The node's query executed and exported with the database's ground-description structure
  // (":" + DescriptionTypeMacro when set); false when the run was cancelled. True without work
  // when the node prepares no query.
  bool Execute(TGClass_Database* Database, TPublicationNode* VOMClass) override;
};

// Class ID 1311.
class TGClass_PublicationElementUnzipDataSequences : public TGClass_PublicationElement {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;  // Name, or 2796
  bool Execute(TGClass_Database* Database, TPublicationNode* VOMClass) override;
};

// Class ID 1315. Its presence makes the running method close the database afterwards.
class TGClass_PublicationElementCloseDatabase : public TGClass_PublicationElement {
  VARNIK_CLASS_DECLARE()

 public:
  // The method that closes the database, with its parameter, in the application's list of
  // methods to run later.
  enum : std::int32_t { CloseDatabaseMethodIdent = 81, CloseDatabaseMethodParam = 0 };

  std::string GetUserClassName() const override;  // 2326
  // Lists the closing method (once however often it runs) and answers true.
  bool Execute(TGClass_Database* Database, TPublicationNode* VOMClass) override;
};

// Offers the built-in element classes (and gives their items names).
void ProvideBuiltInElementClasses();

}  // namespace varnik
