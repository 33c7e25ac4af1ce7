// What the dictionaries of object types ask of the dictionary registration above this layer. The
// catalogues register it at start-up; until then nothing is registered and nothing loads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

class TG_Varnik;
class TStringList;

// The parts of a dictionary registration item the usage tree reads.
struct TDictionaryUsageItem {
  std::string Descriptor;
  // Dic_UGLConfigDescriptor: not empty for a dictionary of a layer-description configuration.
  std::string UGLConfigDescriptor;
};

class IDefinitionsDictionaries {
 public:
  virtual ~IDefinitionsDictionaries() = default;
  // DetectDictionaries with the source kind "database": the registered database dictionaries
  // leave names and are appended to detected when given.
  virtual void DetectDatabaseDictionaries(TStringList& names, TStringList* detected) = 0;
  // LoadStreamDictionary; a load error is raised.
  virtual void LoadStreamDictionary(std::string_view descriptor) = 0;
  // Whether the dictionary's codes define measuring points; one not loaded is loaded for the
  // question and unloaded after it. False when it cannot be loaded.
  virtual bool DefinesMeasuringPoints(std::string_view descriptor) = 0;

  // ---- Copies and registration items (each answers neutrally until implemented) ----
  // The registration item's default-language display name; false when the descriptor has none.
  virtual bool RegisteredDictionaryName(std::string_view /*descriptor*/, std::string& /*displayName*/) {
    return false;
  }
  // Appends to AItems (a collection of registration items) a copy of the registration item of
  // each listed name that has one, in list order.
  virtual void AppendRegistrationItemCopies(const TStringList& /*names*/, TG_Varnik& /*AItems*/) {}
  // Copies the listed dictionaries' files and registration items from the source registration
  // and folder, then saves the destination registration into its folder. Every name is checked
  // as a plain file name before anything is copied.
  virtual void CopyDictionaries(const TStringList& /*names*/, const TG_Varnik& /*source*/,
                                TG_Varnik& /*destination*/, std::string_view /*sourceFolder*/,
                                std::string_view /*destinationFolder*/) {}
  // The dictionary object of the descriptor, loaded when needed; null when there is none.
  virtual TG_Varnik* StreamDictionary(std::string_view /*descriptor*/) { return nullptr; }

  // ---- Removal, when an object type is deleted ----
  // The process-wide registration; null while none is loaded.
  virtual TG_Varnik* SystemRegistration() { return nullptr; }
  // A descriptor without a registration item changes nothing.
  virtual void RemoveRegistrationItem(TG_Varnik& /*ARegistration*/, std::string_view /*descriptor*/) {}
  // Writes AFolder + "DICREG.SYS".
  virtual void SaveRegistration(TG_Varnik& /*ARegistration*/, std::string_view /*AFolder*/) {}
};

// No registration: nothing is detected, loaded or defines measuring points.
class TNoDefinitionsDictionaries : public IDefinitionsDictionaries {
 public:
  void DetectDatabaseDictionaries(TStringList&, TStringList*) override {}
  void LoadStreamDictionary(std::string_view) override {}
  bool DefinesMeasuringPoints(std::string_view) override { return false; }
};

IDefinitionsDictionaries& DefinitionsDictionaries();
// Null puts the neutral form back; the replaced one is handed back.
std::unique_ptr<IDefinitionsDictionaries> RegisterDefinitionsDictionaries(
    std::unique_ptr<IDefinitionsDictionaries> impl);

// GetDictionaryList of the loaded layer-description configuration of a structure: its
// dictionaries and, when given, its language IDs. No configuration is loaded before the layer
// descriptions exist, so nothing is appended yet.
void LayerConfigDictionaryList(std::string_view AStructureDescriptor, TStringList& ADictionaries,
                               std::vector<std::int32_t>* ALanguages);

}  // namespace varnik
