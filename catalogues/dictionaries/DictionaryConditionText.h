// The where text of a database dictionary's condition list. The query model that builds it lies
// above the catalogues and registers here at start-up; until then no condition can be built.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace varnik {

class TGClass_Database;
class TG_Varnik;

class IDictionaryConditionText {
 public:
  virtual ~IDictionaryConditionText() = default;
  // Whether the list holds conditions. Until the condition classes exist the list is a
  // placeholder, and any item it keeps may be one.
  virtual bool HasConditions(const TG_Varnik& AConditions);
  // GetWhereClausel of the condition list (a TGClass_GQWhere) for reading the dictionary's table
  // of the database: the preview form, field names without dollar signs. None when it cannot be
  // built here.
  virtual std::optional<std::string> WhereText(TGClass_Database& ADatabase, const TG_Varnik& AConditions) = 0;
  // The same conditions as a selection on rows a table already holds: the preview form with
  // field names in dollars. None when it cannot be built here.
  virtual std::optional<std::string> SelectionText(const TG_Varnik& /*AConditions*/) { return std::nullopt; }
};

// No query model: a dictionary with conditions cannot be filled (its fill fails, never reads all).
class TNoDictionaryConditionText : public IDictionaryConditionText {
 public:
  std::optional<std::string> WhereText(TGClass_Database&, const TG_Varnik&) override { return std::nullopt; }
};

IDictionaryConditionText& DictionaryConditionText();
// Null puts the neutral form back; the replaced one is handed back.
std::unique_ptr<IDictionaryConditionText> RegisterDictionaryConditionText(
    std::unique_ptr<IDictionaryConditionText> impl);

}  // namespace varnik
