// The comparison lists filed by data-type descriptor: the content of the older separate
// comparison-list file that a description of an older version merges while it loads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TCollectionOptions;
class TGClass_CompListGroups;
class TSObject;

// Class ID 839. Items 1 DatTyp (descriptor), 2 Groups, 3 Options (carried over from older
// files; nothing here reads them).
class TGClass_CompListDatTyp : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DatTypIdent = 1, GroupsIdent, OptionsIdent };

  std::string DatTyp() const { return GetPVString(DatTypIdent); }
  void SetDatTyp(std::string_view value) { SetPVString(DatTypIdent, value); }
  std::uint32_t Options() const { return GetPVWord32(OptionsIdent); }
  void SetOptions(std::uint32_t value) { SetPVWord32(OptionsIdent, value); }
  TGClass_CompListGroups* Groups() const;

  void InitProperties() override;
};

// Class ID 840: a file of its own, stream identifier "Varnik20-CompListObj" (old class ID 2109).
class TGClass_CompListCollection : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_CompListDatTyp* DataType(std::int32_t index) const;
  TGClass_CompListDatTyp* AddDataType(std::string_view descriptor);

  void InitProperties() override;
  void ConvertLegacyObject(TSObject& legacy) override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// Offers the editor investigation types and the comparison-list collection for their class IDs.
void ProvideEditInvTypeAndCompListCollectionClasses();

}  // namespace varnik
