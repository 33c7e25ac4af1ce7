// Flat snapshots of one object type for comparing two definitions sets (classes 1532-1534):
// stored and read back as class streams; entries of two collections pair by their identity.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_FieldDefs;
class TGClass_TableDescription;

// Class ID 1533: one table's structure with its rule sets; items 2-7 carry sort IDs 1-6.
class TGClass_Compare_TableStructure : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    TableDescriptionIdent = 1, FieldDefsIdent, PlausibilitiesIdent, CalcFormulasIdent, FieldDependencyDefsIdent,
    CodeScanConfigIdent, InputMaskRegistrationItemsIdent
  };

  void InitProperties() override;
  // DisplayNameCLDefault of the table description.
  std::string GetUserClassName() const override;
  // By table kind, then by descriptor (ignoring case), else 132.
  std::int32_t GetImageIndex() const override;
  // The table descriptor.
  bool CollectionCompareItemID(std::string& id) const override;

  TGClass_TableDescription* TableDescription() const;
  TGClass_FieldDefs* FieldDefs() const;
};

// Class ID 1534: members of TGClass_Compare_TableStructure.
class TGClass_Compare_TableStructures : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override { return 461; }

  TGClass_Compare_TableStructure& AddTableStructure();
};

// Class ID 1532: one object type; items 2-8 carry sort IDs 1-7.
class TGClass_Compare_ObjectType : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    DescriptorIdent = 1, DisplayNameIdent, Compare_TableStructuresIdent, ObjectTypeVarsIdent,
    ObjectTypeInputCategoriesIdent, ObjectTypeVersionOptionSetsIdent, LinkedObjectTypesIdent,
    InputMaskRegistrationItemsIdent, LinkInfoIdent
  };

  void InitProperties() override;
  std::string GetUserClassName() const override { return Descriptor(); }
  std::int32_t GetImageIndex() const override { return 171; }
  bool GetDisplayCompareFrame() const override { return false; }
  // The descriptor: snapshots pair by object type.
  bool CollectionCompareItemID(std::string& id) const override;

  std::string Descriptor() const { return GetPVString(DescriptorIdent); }
  void SetDescriptor(std::string_view value) { SetPVString(DescriptorIdent, value); }
  std::string LinkInfo() const { return GetPVString(LinkInfoIdent); }
  void SetLinkInfo(std::string_view value) { SetPVString(LinkInfoIdent, value); }
  TGClass_Compare_TableStructures* Compare_TableStructures() const;
};

void ProvideCompareSnapshotClasses();

}  // namespace varnik
