// What the table lists and object-type queries of the definitions share with their callers: the
// registration kinds of investigation types, the table kinds a query reads, and the loaded
// layer-description configurations, which live above this layer and register here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/tables/TableKinds.h"

namespace varnik {

class TStringList;

// Where the measuring points of an investigation type are registered. Stored ordinals.
enum LTPRegType : std::uint8_t { rt_LOCREG, rt_FILREG, rt_PRBREG };

// The kinds a query can read: 1 to 10, 15, 16, 18 and 19. The query model uses the same set.
const TLTO_TabSet& QueryTabSet();

// The process-wide loaded layer-description configurations, as the definitions see them. The
// layer descriptions register theirs at start-up; until then none is loaded.
class ILayerDescriptionConfigs {
 public:
  virtual ~ILayerDescriptionConfigs() = default;
  // FindUGL: whether the configuration of the descriptor is loaded; never loads.
  virtual bool IsLoaded(std::string_view descriptor) = 0;
  // AddDescriptionTypesNames of the loaded configuration; nothing when it is not loaded.
  virtual void AddDescriptionTypesNames(std::string_view descriptor, TStringList& list, bool withDescriptor) = 0;
  // GetVLQVarNames of the loaded configuration; nothing when it is not loaded.
  virtual void AddLayerQueryVarNames(std::string_view descriptor, TStringList& list) = 0;
  virtual void FreeAll() = 0;
  // CheckLoadUGL: loads folder + descriptor + ".UGL" unless loaded; a failure raises.
  virtual void CheckLoadUGL(const std::string& folder, std::string_view descriptor) = 0;
};

// Nothing is loaded and nothing loads.
class TNoLayerDescriptionConfigs : public ILayerDescriptionConfigs {
 public:
  bool IsLoaded(std::string_view) override { return false; }
  void AddDescriptionTypesNames(std::string_view, TStringList&, bool) override {}
  void AddLayerQueryVarNames(std::string_view, TStringList&) override {}
  void FreeAll() override {}
  void CheckLoadUGL(const std::string&, std::string_view) override {}
};

ILayerDescriptionConfigs& LayerDescriptionConfigs();
// Takes the implementation (null: the neutral one again) and hands back the one it replaces.
// Start-up and tests only.
std::unique_ptr<ILayerDescriptionConfigs> RegisterLayerDescriptionConfigs(
    std::unique_ptr<ILayerDescriptionConfigs> impl);

}  // namespace varnik
