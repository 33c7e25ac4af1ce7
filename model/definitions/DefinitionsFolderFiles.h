// A definitions folder: the object-type definitions ("LTPDEF.SYS"), the input-mask registration,
// the dictionary registration and the measurement description kept together by one holder, and
// what the holder asks of the catalogues above (they register it at start-up).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/ClassIds.h"
#include "core/model/Varnik.h"

namespace varnik {

class TGClass_ObjectTypeDefinitions;

inline constexpr std::string_view kObjectTypeDefinitionsFile = "LTPDEF.SYS";

// The three catalogue files of a folder, read and written by the catalogues' own classes. Each
// operation gets the object to fill or write (of the class the holder declares for the item) and
// the folder with its trailing delimiter. Unregistered, the plain class file is read or written.
class IDefinitionsFolderCatalogues {
 public:
  virtual ~IDefinitionsFolderCatalogues() = default;
  // "MSKREG.SYS".
  virtual void LoadInputMaskRegistration(TG_Varnik& ARegistration, const std::string& AFolder);
  virtual void SaveInputMaskRegistration(TG_Varnik& ARegistration, const std::string& AFolder);
  // The description's files from the folder, then its field-definition groups repaired.
  virtual void LoadMeasurementDescription(TG_Varnik& ADescription, const std::string& AFolder);
  virtual void SaveMeasurementDescription(TG_Varnik& ADescription, const std::string& AFolder);
  // "DICREG.SYS", then its run-time dictionaries added.
  virtual void LoadDictionaryRegistration(TG_Varnik& ARegistration, const std::string& AFolder);
  virtual void SaveDictionaryRegistration(TG_Varnik& ARegistration, const std::string& AFolder);
};

IDefinitionsFolderCatalogues& DefinitionsFolderCatalogues();
// Null puts the plain-file reader back; the replaced one is handed back. Start-up and tests only.
std::unique_ptr<IDefinitionsFolderCatalogues> RegisterDefinitionsFolderCatalogues(
    std::unique_ptr<IDefinitionsFolderCatalogues> ACatalogues);

// The four parts of one definitions set, read from and written to one folder.
class TGClass_ObjectTypeDefinitionsHolder : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    ObjectTypeDefinitionsIdent = 1,
    MeasurementDescriptionIdent = 2,
    InputMaskRegistrationIdent = 3,
    DictionaryRegistrationIdent = 4,
  };

  TGClass_ObjectTypeDefinitions* ObjectTypeDefinitions() const;
  // The catalogue children, as the classes registered for their class IDs.
  TG_Varnik* MeasurementDescription() const;
  TG_Varnik* InputMaskRegistration() const;
  TG_Varnik* DictionaryRegistration() const;

  // Reads all four into new objects and swaps them in only when every file loaded: a failed load
  // leaves the holder as it was.
  void LoadStructures(std::string_view AFolderName);
  // Writes the four; a file written before a failing one stays written, and each file is
  // replaced only once it is wholly written.
  void SaveStructures(std::string_view AFolderName);
  // The descriptor of the first object type, empty when there is none.
  std::string GetObjectTypeDescriptor() const;
  // From every object type's SystemDataTypes the first entry equal to the descriptor (ignoring case).
  void RemoveSysDTFromObjectTypes(std::string_view ADataTypeDesc);

  void InitProperties() override;
  std::string GetUserClassName() const override;
};

void ProvideDefinitionsHolderClass();

}  // namespace varnik
