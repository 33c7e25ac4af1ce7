// The data container of object-data answers: named tables, each held as text in the dataset
// JSON form, carried as the object model's class JSON.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

// The storage format of a dataset's table; the ordinals are stored.
enum TFDStorageFormat : std::uint8_t { sfAuto = 0, sfXML = 1, sfBinary = 2, sfJSON = 3 };

// One table (class ID 1703).
class TGClass_VarnikDataset : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DescriptorIdent = 1, DataFormatIdent, TableIdent };

  void InitProperties() override;

  std::string Descriptor() const { return GetPVString(DescriptorIdent); }
  void SetDescriptor(std::string_view value) { SetPVString(DescriptorIdent, value); }
  TFDStorageFormat GetDataFormat() const { return static_cast<TFDStorageFormat>(GetPVByte(DataFormatIdent)); }
  void SetDataFormat(TFDStorageFormat value) { SetPVByte(DataFormatIdent, value); }
  std::string Table() const { return GetPVString(TableIdent); }
  void SetTable(std::string_view value) { SetPVString(TableIdent, value); }
};

// The datasets in the order the producer added them (class ID 1704).
class TGClass_VarnikDatasets : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// The root of one answer (class ID 1706); it has no stream identifier.
class TGClass_VarnikDataContainer : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;

  TGClass_VarnikDatasets* GetVarnikDatasets() const;
  // Appends a dataset holding a table in the dataset JSON form.
  TGClass_VarnikDataset& AddDataset(std::string_view ADescriptor, std::string_view ATableJSON);
};

// Offers the three classes for their class IDs.
void ProvideDataContainerClasses();

}  // namespace varnik
