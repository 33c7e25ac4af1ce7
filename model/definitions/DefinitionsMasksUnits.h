// What the definitions ask of the input-mask registrations and the data-sequence catalogues. Both
// live in the catalogues above and register here at start-up; until then there is no mask and no
// data-sequence type, so the definitions' mask and sequence operations find nothing to do.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "model/tables/TableKinds.h"
#include "model/tables/TableTypes.h"

namespace varnik {

class TG_Varnik;
class TGClass_FieldDef;
class TStringList;

// ---- Input masks ----

// What a mask's edit item for one field says about dictionary input.
struct TMaskFieldEdit {
  TVAL_VType ValidationType = VNoV;
  TVAL_InpFldType DictionaryInputType{};
};

// A registration is handed over as the object the catalogues made; only they look inside.
class IDefinitionsMaskRegistry {
 public:
  virtual ~IDefinitionsMaskRegistry() = default;
  // The process-wide registration; null while none is loaded.
  virtual TG_Varnik* SystemRegistration() = 0;
  // The mask descriptors of the list whose descriptor is ALink (ASCII case), appended in order;
  // false when the registration has no such list.
  virtual bool MaskList(const TG_Varnik& ARegistration, std::string_view ALink, TStringList& AMasks) = 0;
  // The descriptors of every list that names the mask (ASCII case), appended in list order.
  virtual void MaskListsNaming(const TG_Varnik& ARegistration, std::string_view AMask, TStringList& ALinks) = 0;
  // The list of ALink (made when missing) gets each mask it does not name yet (ASCII case).
  virtual void AddToMaskList(TG_Varnik& ARegistration, std::string_view ALink, const TStringList& AMasks) = 0;
  // The destination's registration item of the mask becomes a copy of the source's (appended
  // when it has none); nothing when the source has none.
  virtual void CopyRegistrationItem(const TG_Varnik& ASource, TG_Varnik& ADestination, std::string_view AMask) = 0;
  // Writes AFolder + "MSKREG.SYS".
  virtual void SaveRegistration(TG_Varnik& ARegistration, std::string_view AFolder) = 0;
  // The mask type of the registration item; false when the mask is not registered.
  virtual bool RegisteredMaskType(const TG_Varnik& ARegistration, std::string_view AMask,
                                  TVarnikMaskType& AMaskType) = 0;
  // Loads the mask into the registration once; a mask that cannot be read raises its error.
  virtual void LoadMask(TG_Varnik& ARegistration, std::string_view AMask) = 0;
  // The edit item for the field in the mask when the mask is already loaded; false otherwise.
  virtual bool LoadedMaskFieldEdit(const TG_Varnik& ARegistration, std::string_view AMask,
                                   std::string_view AFieldName, TMaskFieldEdit& AEdit) = 0;
  // Binds every edit item of the mask whose field AFieldOf knows to that field definition.
  virtual void BindMaskEdits(TG_Varnik& AMask,
                             const std::function<TGClass_FieldDef*(std::string_view AFieldName)>& AFieldOf) = 0;
  // The registration item's display name; false when the mask is not registered.
  virtual bool RegisteredMaskName(const TG_Varnik& /*ARegistration*/, std::string_view /*AMask*/,
                                  std::string& /*ADisplayName*/) {
    return false;
  }

  // ---- Removal, when an object type is deleted (neutral: nothing is removed) ----
  // A mask without a registration item changes nothing.
  virtual void RemoveRegistrationItem(TG_Varnik& /*ARegistration*/, std::string_view /*AMask*/) {}
  virtual std::int32_t MaskListCount(const TG_Varnik& /*ARegistration*/) { return 0; }
  // The descriptor the mask list at the index belongs to.
  virtual std::string MaskListDescriptor(const TG_Varnik& /*ARegistration*/, std::int32_t /*AIndex*/) { return {}; }
  virtual void RemoveMaskList(TG_Varnik& /*ARegistration*/, std::int32_t /*AIndex*/) {}
};

// No registration: no list, nothing loaded, nothing written.
class TNoDefinitionsMaskRegistry : public IDefinitionsMaskRegistry {
 public:
  TG_Varnik* SystemRegistration() override { return nullptr; }
  bool MaskList(const TG_Varnik&, std::string_view, TStringList&) override { return false; }
  void MaskListsNaming(const TG_Varnik&, std::string_view, TStringList&) override {}
  void AddToMaskList(TG_Varnik&, std::string_view, const TStringList&) override {}
  void CopyRegistrationItem(const TG_Varnik&, TG_Varnik&, std::string_view) override {}
  void SaveRegistration(TG_Varnik&, std::string_view) override {}
  bool RegisteredMaskType(const TG_Varnik&, std::string_view, TVarnikMaskType&) override { return false; }
  void LoadMask(TG_Varnik&, std::string_view) override {}
  bool LoadedMaskFieldEdit(const TG_Varnik&, std::string_view, std::string_view, TMaskFieldEdit&) override {
    return false;
  }
  void BindMaskEdits(TG_Varnik&, const std::function<TGClass_FieldDef*(std::string_view)>&) override {}
};

// ---- Data-sequence types ----

class IDataSequenceCatalogue {
 public:
  virtual ~IDataSequenceCatalogue() = default;
  // A new catalogue of the object type read from the system library folder (empty when it has no
  // file); a descriptor that is no plain file name or a damaged file raises.
  virtual std::unique_ptr<TG_Varnik> Load(std::string_view AObjectTypeDescriptor) = 0;
  virtual std::int32_t CountTypes(const TG_Varnik& AHolder) = 0;
  // The unit symbol of the full sequence name in the unit system; empty when unknown.
  virtual std::string UnitSymbol(const TG_Varnik& AHolder, std::string_view ASNDName,
                                 std::string_view AUnitSystem) = 0;
};

// No catalogue: no object type has data-sequence types.
class TNoDataSequenceCatalogue : public IDataSequenceCatalogue {
 public:
  std::unique_ptr<TG_Varnik> Load(std::string_view) override { return nullptr; }
  std::int32_t CountTypes(const TG_Varnik&) override { return 0; }
  std::string UnitSymbol(const TG_Varnik&, std::string_view, std::string_view) override { return {}; }
};

// ---- Registration ----
// Each takes the implementation (null: the neutral one again) and hands back the one it replaces.
// Start-up and tests only.

IDefinitionsMaskRegistry& DefinitionsMaskRegistry();
std::unique_ptr<IDefinitionsMaskRegistry> RegisterDefinitionsMaskRegistry(
    std::unique_ptr<IDefinitionsMaskRegistry> impl);

IDataSequenceCatalogue& DataSequenceCatalogue();
std::unique_ptr<IDataSequenceCatalogue> RegisterDataSequenceCatalogue(std::unique_ptr<IDataSequenceCatalogue> impl);

}  // namespace varnik
