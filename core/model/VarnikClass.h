// TVarnikClass, what a persistent class tells about itself, and the macros that give a class its
// record. Code that names classes (registries, factories, look-ups) needs only this header.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/util/StreamIdentifiers.h"

namespace varnik {

class TG_Varnik;
class TG_VarnikLoaded;

// What a class answers regardless of its state; -1 leaves the answer to its base class. The
// class's registration (ProvideVarnikClass) hands it over; a class whose answer depends on its
// items keeps its override instead.
struct TVarnikClassMetadata {
  std::int32_t ImageIndex = -1;
  std::int32_t HelpClassID = -1;
};

// The constant stream answers of a class with a file kind, part of its record from the record's
// construction (VARNIK_CLASS_DEFINE_STREAM): files such as the registrations are written and read
// before the classes are offered to the registry, or without it. An empty identifier, and versions
// all at their defaults, leave the answer to the base class.
struct TVarnikStreamMetadata {
  TSTMIdf StreamIdentifier{};
  std::int16_t OldStreamClassID = 0;
  // As TG_Varnik::TStreamVersions.
  std::int16_t LastLegacyMajor = -1;
  std::uint8_t FirstUnicodeMajor = 0;
  std::uint8_t LegacyStringMode = 0;
};

// What a C++ class tells about itself: the class name of the stored forms (an explicit text,
// never a compiler type name), the base class, a factory that makes an empty instance and,
// once registered, the class ID. "Exactly this class" compares record addresses.
class TVarnikClass {
 public:
  using TFactory = std::unique_ptr<TG_Varnik> (*)(const TVarnikClass& varnikClass);

  TVarnikClass(std::string name, const TVarnikClass* base, TFactory factory, TVarnikStreamMetadata stream = {});
  virtual ~TVarnikClass() = default;
  TVarnikClass(const TVarnikClass&) = delete;
  TVarnikClass& operator=(const TVarnikClass&) = delete;

  const std::string& Name() const { return FName; }
  const TVarnikClass* Base() const { return FBase; }
  bool IsAbstract() const { return FFactory == nullptr; }
  // Set by the process-wide registry (ClassRegistry.h); 0 while not registered.
  bool IsRegistered() const { return FRegistered; }
  std::uint16_t ClassID() const { return FClassID; }
  // This class or one of its bases is cls.
  bool InheritsFrom(const TVarnikClass& cls) const;
  // The first answer other than -1 of this class and its bases, else -1.
  std::int32_t ImageIndex() const;
  std::int32_t HelpClassID() const;
  // Takes the answers metadata gives (other than -1), from the class's registration before the
  // registry enters it; a later offer of the same class without answers keeps them.
  void SetMetadata(const TVarnikClassMetadata& metadata) const;
  // The stream metadata of the first of this class and its bases that names a stream identifier,
  // and of the first that names older versions; null where none does.
  const TVarnikStreamMetadata* NamedStreamIdentifier() const;
  const TVarnikStreamMetadata* NamedStreamVersions() const;

  // The construction protocol (see TG_Varnik). An abstract class raises std::logic_error.
  std::unique_ptr<TG_Varnik> CreateEmpty(TG_Varnik* parent = nullptr) const;
  std::unique_ptr<TG_Varnik> Create() const;
  std::unique_ptr<TG_Varnik> CreateRoot() const;
  std::unique_ptr<TG_Varnik> CreateRuntime(TG_Varnik* parent) const;
  std::unique_ptr<TG_Varnik> CreateWithParent(TG_Varnik* parent) const;
  std::unique_ptr<TG_Varnik> CreateLoaded(TG_VarnikLoaded& node, TG_Varnik* parent) const;

 private:
  friend class TG_ClassRegistry;
  std::string FName;
  const TVarnikClass* FBase;
  TFactory FFactory;
  mutable std::uint16_t FClassID = 0;
  mutable bool FRegistered = false;
  mutable TVarnikClassMetadata FMetadata;
  TVarnikStreamMetadata FStream;
};

// Declares a persistent class's class-info record in its class body...
#define VARNIK_CLASS_DECLARE()                                \
 public:                                                      \
  static const ::varnik::TVarnikClass& StaticVarnikClass();   \
  const ::varnik::TVarnikClass& VarnikClass() const override; \
                                                              \
 private:

// ...and defines it in its .cpp file, with the class name of the stored forms...
#define VARNIK_CLASS_DEFINE(ClassType, BaseType, ClassNameText) \
  VARNIK_CLASS_DEFINE_STREAM(ClassType, BaseType, ClassNameText, ::varnik::TVarnikStreamMetadata{})

// ...or, for a class with a file kind, also with its TVarnikStreamMetadata.
#define VARNIK_CLASS_DEFINE_STREAM(ClassType, BaseType, ClassNameText, ...)                 \
  const ::varnik::TVarnikClass& ClassType::StaticVarnikClass() {                            \
    static const ::varnik::TVarnikClass info(                                               \
        ClassNameText, &BaseType::StaticVarnikClass(),                                      \
        [](const ::varnik::TVarnikClass&) -> std::unique_ptr<::varnik::TG_Varnik> {         \
          return std::make_unique<ClassType>();                                             \
        },                                                                                  \
        __VA_ARGS__);                                                                       \
    return info;                                                                            \
  }                                                                                         \
  const ::varnik::TVarnikClass& ClassType::VarnikClass() const { return StaticVarnikClass(); }

// For a class that is never instantiated itself.
#define VARNIK_ABSTRACT_CLASS_DEFINE(ClassType, BaseType, ClassNameText)                    \
  const ::varnik::TVarnikClass& ClassType::StaticVarnikClass() {                            \
    static const ::varnik::TVarnikClass info(ClassNameText, &BaseType::StaticVarnikClass(), \
                                             nullptr);                                      \
    return info;                                                                            \
  }                                                                                         \
  const ::varnik::TVarnikClass& ClassType::VarnikClass() const { return StaticVarnikClass(); }

}  // namespace varnik
