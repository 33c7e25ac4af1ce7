// The registry of ground-description configurations: one ".UGL" file per layer-description table
// descriptor, loaded at the core start, its standards' dictionaries registered, read afterwards.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/definitions/GroundDescriptionConfigs.h"

namespace varnik {

class TGClass_Dictionary;
class TGClass_DictionaryRegistration;
class TGClass_FieldDefs;
class TGClass_UGL_Conf;
class TStringList;

// One loaded file: the descriptor it was loaded for and its configuration (owned).
struct TUGLFile {
  TUGLFile();
  ~TUGLFile();
  std::string UGL_Descriptor;
  std::unique_ptr<TGClass_UGL_Conf> UGL_Conf;
};

// Filled on the main thread at the core start and afterwards only read; DeleteUGL runs when an
// object type is deleted, under the global request lock.
class TUGLConfigs final : public IGroundDescriptionConfigs {
 public:
  TUGLConfigs();
  ~TUGLConfigs() override;

  void FreeAll() override;
  // Nothing when the descriptor is loaded or its file is missing; a file that does not read
  // leaves the descriptor unloaded, the error swallowed. Duplicate property fields are logged.
  void CheckLoadUGL(const std::string& FolderName, std::string_view Descriptor) override;
  const IGroundDescriptionConfig* FindUGL(std::string_view Descriptor) const override;
  void DeleteUGL(std::string_view Descriptor) override;
  void AddSpecialTranslationStyleFieldNames(std::string_view Descriptor, TStringList& AList) const override;
  void AddSpecialTranslationStyleFields(std::string_view Descriptor, TGClass_FieldDefs& FieldDefs) const override;
  void GetDictionaryList(std::string_view Descriptor, TStringList& AList,
                         std::vector<std::int32_t>* AUGLLanguages) const override;

  // The configuration of the first entry whose descriptor equals Descriptor ignoring case.
  TGClass_UGL_Conf* FindUGLConf(std::string_view Descriptor) const;
  // As FindUGLConf; a missing one is logged with message 5811 and the file name, once per
  // descriptor and run (request paths ask per field), since the server has no dialog.
  TGClass_UGL_Conf* FindUGLErrorMessage(std::string_view Descriptor) const;
  static std::string GetUGLFileName(std::string_view FolderName, std::string_view Descriptor);
  // The dictionary of the layer-table field, loaded through the registration; null without
  // the configuration, a dictionary descriptor or a registration.
  TGClass_Dictionary* GetDictionary(std::string_view UGLDescriptor, std::string_view FieldName) const;

  // Per entry and standard: the interbedding, unit-symbol and property dictionaries, each
  // replacing an item of its descriptor, so the last configuration processed wins.
  void AddDictionariesToRegistration(TGClass_DictionaryRegistration& ARegistration) const;
  void AddDictionariesToRegistration() const;  // the system's registration, when there is one
  void RemoveDictionariesFromRegistration(TGClass_DictionaryRegistration& ARegistration) const;
  // Copies SourceFolder's "*.UGL" into DestinationFolder when missing there or older.
  void UpdateConfigs(std::string_view SourceFolder, std::string_view DestinationFolder) const;

  // Hooks for per-user settings; the server keeps none.
  void SaveUserSettings(std::string_view /*Descriptor*/) const {}
  void RestoreUserSettings(std::string_view /*Descriptor*/) const {}
  void RestoreUserSettings() const;

  std::int32_t Count() const { return static_cast<std::int32_t>(FEntries.size()); }
  const TUGLFile& Entry(std::int32_t index) const { return *FEntries.at(static_cast<std::size_t>(index)); }

 private:
  void LogDuplicateFields(const TGClass_UGL_Conf& conf, const std::string& fileName) const;

  std::vector<std::unique_ptr<TUGLFile>> FEntries;
  mutable std::mutex FReportedLock;
  mutable std::set<std::string> FReportedMissing;  // upper-cased descriptors
};

// The registered registry; null while the neutral collection stands.
TUGLConfigs* UGLConfigs();

// Answers of "/SystemData" "UGLConfStandards" for a loaded configuration: the export of every
// standard (empty AStandardID) or of the one whose StandardID reads AStandardID; empty when
// none has it.
std::string UGLConfStandardsExport(const TGClass_UGL_Conf& AConf, std::string_view AStandardID);

// The registry's parts of the core start: the empty registry with the other registries, and
// the layer-description configurations step (user settings, then the dictionaries).
void RegisterGroundDescriptionServices();

}  // namespace varnik
