// The developer documentation of the persistent classes: class, item and reference descriptions
// and their root, read and written as a class stream. Nothing here fills the document.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

// Offers the classes of this file for their class IDs (1036 to 1040, 1121, 1122).
void ProvideDeveloperDocumentationClasses();

// One numbered item of a class (class ID 1036).
class TGClass_VarnikPropertyDescription : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // Numbering starts at 1 and runs on by itself, so PropertyMaxIdent is 8. A name inserted in the
  // middle renumbers those after it, and with them what the accessors below ask for.
  enum : std::int32_t {
    PropertyIndexIdent = 1,
    PropertyXMLIDIdent,
    PropertyStreamTypeIdent,
    PropertyNameIdent,
    PropertyDescriptionIdent,
    PropertyDefaultValueIdent,
    PropertyMinIdent,
    PropertyMaxIdent
  };

  // Has to create one property per identifier above, of the type its accessors use: a byte for the
  // index, strings for the texts, reals for the two limits.
  void InitProperties() override;
  // The item shows under its own name; an item without a name gives an empty text, as no
  // substitute is put in here.
  std::string GetUserClassName() const override { return PropertyName(); }

  // Held as a byte, so the index runs from 0 to 255; a larger number is cut to its low eight bits
  // before the setter sees it, 256 becoming 0.
  std::uint8_t PropertyIndex() const { return GetPVByte(PropertyIndexIdent); }
  void SetPropertyIndex(std::uint8_t value) { SetPVByte(PropertyIndexIdent, value); }
  std::string PropertyXMLID() const { return GetPVString(PropertyXMLIDIdent); }
  void SetPropertyXMLID(std::string_view value) { SetPVString(PropertyXMLIDIdent, value); }
  std::string PropertyStreamType() const { return GetPVString(PropertyStreamTypeIdent); }
  void SetPropertyStreamType(std::string_view value) { SetPVString(PropertyStreamTypeIdent, value); }
  std::string PropertyName() const { return GetPVString(PropertyNameIdent); }
  void SetPropertyName(std::string_view value) { SetPVString(PropertyNameIdent, value); }
  std::string PropertyDescription() const { return GetPVString(PropertyDescriptionIdent); }
  void SetPropertyDescription(std::string_view value) { SetPVString(PropertyDescriptionIdent, value); }
  std::string PropertyDefaultValue() const { return GetPVString(PropertyDefaultValueIdent); }
  void SetPropertyDefaultValue(std::string_view value) { SetPVString(PropertyDefaultValueIdent, value); }
  // The two limits are independent values: neither setter compares them, so keeping the minimum
  // below the maximum is up to whoever fills the item.
  double PropertyMin() const { return GetPVReal(PropertyMinIdent); }
  void SetPropertyMin(double value) { SetPVReal(PropertyMinIdent, value); }
  double PropertyMax() const { return GetPVReal(PropertyMaxIdent); }
  void SetPropertyMax(double value) { SetPVReal(PropertyMaxIdent, value); }
};

// The item descriptions of one class (class ID 1037).
class TGClass_VarnikPropertyDescriptions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  // Names the member class of the collection, which the typed access of Description and
  // AddDescription relies on.
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  TGClass_VarnikPropertyDescription* Description(std::int32_t index) const;
  // The way to a new item: the result is typed, so the caller can fill it through its setters at
  // once.
  TGClass_VarnikPropertyDescription* AddDescription();
};

// A class contained in a described class (class ID 1040).
class TGClass_VarnikClassDescriptionRef : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // An index and two names are all a reference carries. It holds no nested class description, so a
  // class that contains itself causes no endless structure.
  enum : std::int32_t { ClassIndexIdent = 1, GClassNameIdent, DisplayNameIdent };

  void InitProperties() override;

  // A byte from 0 to 255, unlike the 32-bit ClassID of a full class description; the two are not
  // interchangeable.
  std::uint8_t ClassIndex() const { return GetPVByte(ClassIndexIdent); }
  void SetClassIndex(std::uint8_t value) { SetPVByte(ClassIndexIdent, value); }
  std::string GClassName() const { return GetPVString(GClassNameIdent); }
  void SetGClassName(std::string_view value) { SetPVString(GClassNameIdent, value); }
  std::string DisplayName() const { return GetPVString(DisplayNameIdent); }
  void SetDisplayName(std::string_view value) { SetPVString(DisplayNameIdent, value); }
};

// The contained classes of one class (class ID 1121).
class TGClass_VarnikSubClassDescriptions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  // Must name the same member class that Reference and AddReference return.
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  TGClass_VarnikClassDescriptionRef* Reference(std::int32_t index) const;
  TGClass_VarnikClassDescriptionRef* AddReference();
};

// One class (class ID 1038).
class TGClass_VarnikClassDescription : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // The first three identifiers lead to plain values, the last two to nested collections. That is
  // why the last two have a getter returning a pointer and no setter.
  enum : std::int32_t {
    ClassIDIdent = 1,
    VarnikClassNameIdent,
    ClassDescriptionIdent,
    VarnikPropertyDescriptionsIdent,
    VarnikSubClassDescriptionsIdent
  };

  void InitProperties() override;

  std::int32_t ClassID() const { return GetPVInt32(ClassIDIdent); }
  void SetClassID(std::int32_t value) { SetPVInt32(ClassIDIdent, value); }
  std::string VarnikClassName() const { return GetPVString(VarnikClassNameIdent); }
  void SetVarnikClassName(std::string_view value) { SetPVString(VarnikClassNameIdent, value); }
  std::string ClassDescription() const { return GetPVString(ClassDescriptionIdent); }
  void SetClassDescription(std::string_view value) { SetPVString(ClassDescriptionIdent, value); }
  // Changes go through the returned collection itself, for example
  // VarnikPropertyDescriptions()->AddDescription(), not through a replacement of it.
  TGClass_VarnikPropertyDescriptions* VarnikPropertyDescriptions() const;
  TGClass_VarnikSubClassDescriptions* VarnikSubClassDescriptions() const;
};

// All described classes (class ID 1039).
class TGClass_VarnikClassDescriptions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  // Gives one class by its position in the collection, which is not its class ID; finding a class
  // by ID means walking the members and comparing ClassID().
  TGClass_VarnikClassDescription* Description(std::int32_t index) const;
  TGClass_VarnikClassDescription* AddDescription();
};

// The document's root (class ID 1122), stored as "Varnik-VarnikDeveloperDocumentation" 1.0.
class TGClass_VarnikDeveloperDocumentation : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // The root has this single entry; everything else in the document hangs below it, from the
  // classes to their items and references.
  enum : std::int32_t { VarnikClassDescriptionsIdent = 1 };

  void InitProperties() override;
  // The starting point for reading or filling: root, then class descriptions, then one class, then
  // its two collections.
  TGClass_VarnikClassDescriptions* VarnikClassDescriptions() const;
};

}  // namespace varnik
