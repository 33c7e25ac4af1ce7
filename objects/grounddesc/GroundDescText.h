// The property values of a ground type and the XML they write for the description style
// sheets: coded values expanded through their dictionaries, with the adjective endings that
// agree with the grammatical type of the noun for the two languages that need it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "core/util/BoreholeTypes.h"
#include "objects/grounddesc/GroundDescLayers.h"

namespace varnik {

class TGClass_UGL_Conf_GroundType;
class TGClass_UGL_Conf_Property;
class TGClass_UGL_Conf_PropertyLink;

// The translation types whose adjectives agree with the noun, and the endings that replace
// the last characters of an adjective, indexed by TCWB_GrammatikType.
inline constexpr std::int32_t kUGLGrammarTranslation1 = 8;
inline constexpr std::int32_t kUGLGrammarTranslation2 = 22;
inline constexpr std::array<std::string_view, 5> kUGLEndings8 = {"o", "o", "a", "o", "o"};
inline constexpr std::array<std::string_view, 5> kUGLEndings22 = {"ый", "ый", "ая", "ое", "ые"};
// The masculine ending of type 22 that the plus translation carries.
inline constexpr std::string_view kUGLPlusEnding22 = "ий";

// The text with its ending replaced for agreement with AType; unchanged for other translation
// types or an unknown type. Endings are counted in characters.
std::string UGLAgreeEnding(std::string_view AText, std::int32_t ATranslateTRC, TCWB_GrammatikType AType);

// Class ID 552: the value of one property.
class TGClass_UGL_Property : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    PropertyGUIDIdent = kUGLPropertyGUIDIdent, PropValueIdent = kUGLPropValueIdent,
    UGL_PropertyGUIDIdent = kUGLPropertyIdentityIdent
  };

  void InitProperties() override;

  std::uint16_t PropertyGUID() const { return GetPVWord16(PropertyGUIDIdent); }
  void SetPropertyGUID(std::uint16_t value) { SetPVWord16(PropertyGUIDIdent, value); }
  std::string PropValue() const { return GetPVString(PropValueIdent); }
  void SetPropValue(std::string_view value) { SetPVString(PropValueIdent, value); }
  std::string UGL_PropertyGUID() const { return GetPVString(UGL_PropertyGUIDIdent); }
  void SetUGL_PropertyGUID(std::string_view value) { SetPVString(UGL_PropertyGUIDIdent, value); }

  // The configured ground type of the ground type that holds these values; null without.
  const TGClass_UGL_Conf_GroundType* UGL_Conf_GroundType() const;
  const TGClass_UGL_Conf_PropertyLink* UGL_Conf_PropertyLink() const;
  const TGClass_UGL_Conf_Property* UGL_Conf_Property() const;
  std::string StructureFieldName() const { return std::to_string(PropertyGUID()); }
  bool MainRequired() const;
  bool SubRequired() const;
  std::string PropertyName() const;

  // Appends the PROPERTY element; the grammatical type of its first agreeing code.
  TCWB_GrammatikType UGLXML(TUGLXMLNode& ParentNode, std::int32_t TranslateTRC,
                            TCWB_GrammatikType CurrentGrammatikType) const {
    return UGLXML(UGL_Conf_Property(), ParentNode, TranslateTRC, CurrentGrammatikType);
  }
  // The same with the configured property already known (null: none, no element).
  TCWB_GrammatikType UGLXML(const TGClass_UGL_Conf_Property* ConfProperty, TUGLXMLNode& ParentNode,
                            std::int32_t TranslateTRC, TCWB_GrammatikType CurrentGrammatikType) const;
};

// Class ID 553: the property values of a ground type.
class TGClass_UGL_Properties : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;

  TGClass_UGL_Property* Property(std::int32_t index) const;
  TGClass_UGL_Property* AddProperty(std::uint16_t APropertyGUID, std::string_view APropValue);
  // The first value of the property, or null.
  TGClass_UGL_Property* FindProperty(std::uint16_t APropertyGUID) const;
  // AClear empties every identity, else each gets a new one.
  void BuildGUIDS(bool AClear);
};

// Offers the property-value classes.
void ProvideGroundDescTextClasses();

}  // namespace varnik
