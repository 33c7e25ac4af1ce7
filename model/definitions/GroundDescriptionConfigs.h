// The process-wide layer-description configurations as the definitions see them. They live in the
// layer descriptions far above; until those register here nothing is loaded and every look-up is empty.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

class TGClass_FieldDefs;
class TGClass_TableStructure;
class TStringList;

// One loaded configuration (the layer table of one ground-description descriptor).
class IGroundDescriptionConfig {
 public:
  virtual ~IGroundDescriptionConfig() = default;
  // The description-type names of all standards, with their descriptors when asked.
  virtual void AddDescriptionTypesNames(TStringList& AList, bool AWithDescriptor) const = 0;
  // The layer-table field names that layer queries use as variables.
  virtual void GetVLQVarNames(TStringList& AList) const = 0;
  // A new structure describing the layer table; the caller owns it.
  virtual std::unique_ptr<TGClass_TableStructure> CreateLayerTableStructure() const = 0;
};

// The collection of loaded configurations.
class IGroundDescriptionConfigs {
 public:
  virtual ~IGroundDescriptionConfigs() = default;
  virtual void FreeAll() = 0;
  // Loads AFolder + ADescriptor + ".UGL" unless that descriptor is loaded already; the name has
  // passed the plain-name check before it gets here.
  virtual void CheckLoadUGL(const std::string& AFolder, std::string_view ADescriptor) = 0;
  // The loaded configuration of the descriptor or null. The server shows no message for a
  // missing one, so this also stands for FindUGLErrorMessage.
  virtual const IGroundDescriptionConfig* FindUGL(std::string_view ADescriptor) const = 0;
  virtual void DeleteUGL(std::string_view ADescriptor) = 0;
  virtual void AddSpecialTranslationStyleFieldNames(std::string_view ADescriptor, TStringList& AList) const = 0;
  // Appends the special translation style fields of the descriptor's configuration.
  virtual void AddSpecialTranslationStyleFields(std::string_view ADescriptor, TGClass_FieldDefs& AFields) const = 0;
  // The dictionaries the descriptor's configuration uses, and its language IDs when asked;
  // nothing when it is not loaded.
  virtual void GetDictionaryList(std::string_view ADescriptor, TStringList& ADictionaries,
                                 std::vector<std::int32_t>* ALanguages) const = 0;
};

// No layer descriptions: nothing loads, nothing is found.
class TNoGroundDescriptionConfigs : public IGroundDescriptionConfigs {
 public:
  void FreeAll() override {}
  void CheckLoadUGL(const std::string&, std::string_view) override {}
  const IGroundDescriptionConfig* FindUGL(std::string_view) const override { return nullptr; }
  void DeleteUGL(std::string_view) override {}
  void AddSpecialTranslationStyleFieldNames(std::string_view, TStringList&) const override {}
  void AddSpecialTranslationStyleFields(std::string_view, TGClass_FieldDefs&) const override {}
  void GetDictionaryList(std::string_view, TStringList&, std::vector<std::int32_t>*) const override {}
};

// The file extension of a layer-description configuration.
inline constexpr std::string_view kGroundDescriptionConfigExtension = ".UGL";

IGroundDescriptionConfigs& GroundDescriptionConfigs();
// Null puts the neutral collection back; the replaced one is handed back. Start-up and tests only.
std::unique_ptr<IGroundDescriptionConfigs> RegisterGroundDescriptionConfigs(
    std::unique_ptr<IGroundDescriptionConfigs> AConfigs);

}  // namespace varnik
