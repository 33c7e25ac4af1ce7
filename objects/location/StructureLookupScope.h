// While a macro text is translated the object's definitions are only read: the scope keeps what
// the object looked up in them (its definitions, its type descriptor, structures by kind and by
// descriptor), so the dozen look-ups of one text walk the definitions once each.
// Hot path: a page of 50 framed objects translates 150 name texts per recalculation, each with
// about a dozen look-ups that each walk every core table name of the type against every core
// structure. Nothing is kept beyond the scope: definitions may change between two texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

class TGClass_ObjectTypeDefinitions;
class TGClass_TableStructure;
class TGClass_VarnikObject;

class TStructureLookupScope {
 public:
  // Scopes nest; an inner scope of an object that already has one keeps using the outer.
  explicit TStructureLookupScope(const TGClass_VarnikObject& AObject);
  ~TStructureLookupScope();
  TStructureLookupScope(const TStructureLookupScope&) = delete;
  TStructureLookupScope& operator=(const TStructureLookupScope&) = delete;

  // The scope in force for AObject on this thread, or nullptr.
  static TStructureLookupScope* Of(const TGClass_VarnikObject& AObject);

  // Around work that may change definitions (a query, loading measurements): while it lives no
  // scope answers or keeps anything, and what the scopes kept before is forgotten.
  class TSuspended {
   public:
    TSuspended();
    ~TSuspended();
    TSuspended(const TSuspended&) = delete;
    TSuspended& operator=(const TSuspended&) = delete;

   private:
    TStructureLookupScope* FInnermost;
  };

  TGClass_ObjectTypeDefinitions* Definitions = nullptr;
  std::optional<std::string> Descriptor;

  // The remembered answer of a look-up, or nullptr when there is none yet.
  struct TByKind {
    std::int32_t Kind;
    bool IgnoreUnvisible;
    TGClass_TableStructure* Structure;
  };
  struct TByDescriptor {
    std::string Descriptor;
    bool Exact;  // without the ":" fallback
    TGClass_TableStructure* Structure;
  };
  struct TStructuresOfKind {
    std::int32_t Kind;
    std::vector<TGClass_TableStructure*> Structures;
  };
  const TByKind* FindByKind(std::int32_t AKind, bool AIgnoreUnvisible) const;
  const TByDescriptor* FindByDescriptor(std::string_view ADescriptor, bool AExact) const;
  const TStructuresOfKind* FindStructuresOfKind(std::int32_t AKind) const;
  void Forget();
  std::vector<TByKind> ByKind;
  std::vector<TByDescriptor> ByDescriptor;
  std::vector<TStructuresOfKind> StructuresOfKind;

 private:
  const TGClass_VarnikObject* FObject;
  TStructureLookupScope* FOuter;
  bool FOwnsEntry;
};

}  // namespace varnik
