// The attribute definitions of a graphic's lines and polylines: a copy of an object type's short
// description and of its two attribute table structures, kept so that the graphic keeps them when
// the definitions change. The definitions lie above graphics and answer through a slot.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"

namespace varnik {

// What the attributes take from an object type of the program's definitions.
struct TGraphicAttributeObjectType {
  std::string Descriptor;
  std::string DisplayName;  // in the current language
  std::uint32_t Options = 0;
  // A core structure of table type 25 with its description's Tab_Opt; the structure belongs to
  // the definitions and is read only while the call that received it runs.
  struct TAttributeStructure {
    std::uint32_t TabOpt = 0;
    const TG_Varnik* Structure = nullptr;
  };
  std::vector<TAttributeStructure> AttributeStructures;  // in the order of the definitions
};

class IGraphicAttributeObjectTypes {
 public:
  virtual ~IGraphicAttributeObjectTypes() = default;
  // The object type of the descriptor in the program's definitions; none when unknown (and
  // until the definitions register).
  virtual std::optional<TGraphicAttributeObjectType> FindObjectType(std::string_view /*descriptor*/) const {
    return {};
  }
};

// Class ID 509: item 12 of a graphic. Its children are the definitions' classes, held by the
// persistent base: 346 the object-type description, 330 the table structures.
class TGClass_GraphicAttributes : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ObjectTypeDescriptionIdent = 1, LineAttributesIdent, PolylineAttributesIdent };
  // The items of the description (class 346).
  enum : std::int32_t { DescriptionDescriptorIdent = 1, DescriptionDisplayNameIdent, DescriptionOptionsIdent };
  // The Tab_Opt values of the attribute tables.
  static constexpr std::uint32_t kLineAttributesTabOpt = 2;
  static constexpr std::uint32_t kPolylineAttributesTabOpt = 1;

  void InitProperties() override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;

  TG_Varnik* ObjectTypeDescription() const;
  TG_Varnik* LineAttributes() const;
  TG_Varnik* PolylineAttributes() const;

  bool Defined() const;
  void SetFromObjectType(const TGraphicAttributeObjectType& objectType);
  // An unknown descriptor changes nothing.
  void SetNewLTPDescriptor(std::string_view descriptor);
};

void ProvideGraphicAttributeClasses();

}  // namespace varnik
