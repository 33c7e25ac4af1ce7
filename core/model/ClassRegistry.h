// The class registry: 16-bit class IDs to persistent classes and class names to class IDs,
// filled once at start-up and only read afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model/VarnikClass.h"

namespace varnik {

class TG_Varnik;

struct TG_ClassRegistryEntry {
  const TVarnikClass* VarnikClass = nullptr;
  std::string VarnikClassName;
  std::uint16_t VarnikClassGUID = 0;
};

class TG_ClassRegistry {
 public:
  TG_ClassRegistry() = default;
  TG_ClassRegistry(const TG_ClassRegistry&) = delete;
  TG_ClassRegistry& operator=(const TG_ClassRegistry&) = delete;

  // Adds to both dictionaries and marks the class record as registered under the ID. A name
  // that is there already raises the platform's duplicate-key error (std::invalid_argument)
  // and nothing is added.
  void AddVarnikClassEntry(std::unique_ptr<TG_ClassRegistryEntry> entry);
  // Null for an unknown ID; never an error.
  const TVarnikClass* GetVarnikClass(std::uint16_t varnikClassGUID) const;
  // Exact name, else a former name of TVarnikClassNamesTranslate (ignoring case), else
  // EVarnikError 3208.
  std::uint16_t GetVarnikClassGUID(std::string_view className) const;
  const TG_ClassRegistryEntry* FindEntry(std::uint16_t varnikClassGUID) const;
  const TG_ClassRegistryEntry* FindEntryByName(std::string_view className) const;
  std::int32_t Count() const { return static_cast<std::int32_t>(FRegistryByGUID.size()); }

  // Keeps a class record made at run time (placeholders) alive as long as the registry.
  const TVarnikClass& AdoptClass(std::unique_ptr<TVarnikClass> varnikClass);

 private:
  std::unordered_map<std::uint16_t, std::unique_ptr<TG_ClassRegistryEntry>> FRegistryByGUID;
  std::map<std::string, TG_ClassRegistryEntry*, std::less<>> FRegistryByName;  // not owning
  std::vector<std::unique_ptr<TVarnikClass>> FOwnedClasses;
};

// The process-wide registry, made on first use with TG_Varnik registered under class ID 1.
TG_ClassRegistry& VarnikClassRegistry();

// Registers a class under a class ID. An ID that is taken raises a plain std::runtime_error
// "Duplicate Class Registration: " + the name of the class being registered; the first
// registration stays.
void RegisterVarnikClass(const TVarnikClass& varnikClass, std::uint16_t varnikClassGUID);
template <class T>
void RegisterVarnikClass(std::uint16_t varnikClassGUID) {
  RegisterVarnikClass(T::StaticVarnikClass(), varnikClassGUID);
}

// The class registered under the ID, for items whose class belongs to another subsystem and may
// still be the pass-through placeholder that keeps what was stored. Every class ID is registered
// at start-up, so an unknown ID is a fault of the program: std::logic_error.
const TVarnikClass& RegisteredClassOf(std::uint16_t classID);

// A new root object (CreateRoot) of the class registered under the ID; EVarnikError 3208
// with the ID in decimal when there is none.
std::unique_ptr<TG_Varnik> CreateRootByClassID(std::uint16_t classID);

// Two former class names, still used by XML files, and the present classes they stand for.
struct TVarnikClassNameTranslation {
  std::int32_t CLASS_STM_ID;
  std::string_view XMLClassName;
  std::string_view CurrentClassName;
};
inline constexpr std::array<TVarnikClassNameTranslation, 2> TVarnikClassNamesTranslate{{
    {810, "TGClass_KorvelO_Action", "TGClass_KorvelO_Foundation"},
    {813, "TGClass_KorvelO_Actions", "TGClass_KorvelO_Foundations"},
}};

// The name of the object's class in the XML and JSON forms: its class name, or the former
// name when the class is one of the translated ones (ignoring case).
std::string GetXMLClassName(const TG_Varnik& object);

}  // namespace varnik
