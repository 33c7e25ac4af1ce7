// TVarnikClass, what a persistent class tells about itself, and the macros that give a class its
// record. Code that names classes (registries, factories, look-ups) needs only this header.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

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

// What a C++ class tells about itself: the class name of the stored forms (an explicit text,
// never a compiler type name), the base class, a factory that makes an empty instance and,
// once registered, the class ID. "Exactly this class" compares record addresses.
class TVarnikClass {
 public:
  using TFactory = std::unique_ptr<TG_Varnik> (*)(const TVarnikClass& varnikClass);

  TVarnikClass(std::string name, const TVarnikClass* base, TFactory factory);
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
};

// Declares a persistent class's class-info record in its class body...
#define VARNIK_CLASS_DECLARE()                                \
 public:                                                      \
  static const ::varnik::TVarnikClass& StaticVarnikClass();   \
  const ::varnik::TVarnikClass& VarnikClass() const override; \
                                                              \
 private:

// ...and defines it in its .cpp file, with the class name of the stored forms.
#define VARNIK_CLASS_DEFINE(ClassType, BaseType, ClassNameText)                     \
  const ::varnik::TVarnikClass& ClassType::StaticVarnikClass() {                    \
    static const ::varnik::TVarnikClass info(                                       \
        ClassNameText, &BaseType::StaticVarnikClass(),                              \
        [](const ::varnik::TVarnikClass&) -> std::unique_ptr<::varnik::TG_Varnik> { \
          return std::make_unique<ClassType>();                                     \
        });                                                                         \
    return info;                                                                    \
  }                                                                                 \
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
