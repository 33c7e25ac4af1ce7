// The base of every element of a user-configured publication (class ID 1181) and the element
// list of a publication (1182).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_Database;
class TPublicationNode;

// Class ID 1181.
class TGClass_PublicationElement : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { NameIdent = 1, ActiveIdent = 2 };

  void InitProperties() override;
  // The element's name; subclasses name themselves.
  std::string GetUserClassName() const override;

  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  bool Active() const { return GetPVBoolean(ActiveIdent); }
  void SetActive(bool value) { SetPVBoolean(ActiveIdent, value); }

  // The class of the options frame shown before a run; none in the base.
  virtual const TVarnikClass* GetExecuteOptionsClass() const { return nullptr; }
  // Runs the element on the node; false stops the publication. The base has no run of its own
  // and raises 1094, as an element whose road is not built yet does.
  virtual bool Execute(TGClass_Database* Database, TPublicationNode* VOMClass);
  virtual void BeforeCreateUserUI() {}
  virtual void AfterDestroyUserUI() {}

  // Whether the element belongs to a running user-configured method (an ancestor of class ID
  // 1189), not to a publication being edited.
  bool InExecuteMode() const;
  // S with "$PRJID$", "$LOCID$" and "$INVID$" replaced by the node's IDs, every occurrence and
  // ignoring case; unchanged without a node.
  static std::string ParseIDs(const TPublicationNode* VOMClass, std::string_view S);
  // The display name through ParseIDs.
  std::string ParsedName(const TPublicationNode* VOMClass) const;
};

// Class ID 1182: the elements of a publication, of any persistent class (an element whose
// class is not built yet stays as its placeholder).
class TGClass_PublicationElements : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 2211
};

}  // namespace varnik
