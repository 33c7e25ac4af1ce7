// The "parameter" element of an input property value: attributes in the kernels' fixed order,
// the common four first, then those of the definition's kind.
#include "analyses/values/InputValuesXml.h"

#include <string>

#include "analyses/config/InputProperty.h"
#include "analyses/values/InputPropertiesValues.h"
#include "analyses/values/InputPropertyValue.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "core/text/NumberText.h"

namespace varnik {

namespace {

// Writes input values as "parameter" elements below a given parent node. The set version picks the
// values to write and calls the single version, which adds the common attributes and then branches
// by the definition's type. Attributes are appended, so the order of the calls is the order in the
// element, and moving a call changes the output. The pugixml nodes passed by value are light
// handles to the same document, so the helpers write into the caller's tree.
void Attribute(pugi::xml_node node, const char* name, const std::string& value) {
  node.append_attribute(name).set_value(value.c_str());
}

// A list of fewer than two parts is a single value for the kernel.
void ListAttributes(pugi::xml_node node, const TGClass_InputPropertyValue& AValue, const std::string& list) {
  // The count comes from the stored list, not from the text passed in, which may already hold
  // codes. Without a "variation" attribute, ContentFromXMLValue reads the result back as a
  // constant.
  if (AValue.InputValueListCount() < 2) {
    Attribute(node, "value", list);
    return;
  }
  Attribute(node, "variation", "values");
  Attribute(node, "values", list);
}

// The value part comes first and depends on the variation; type and unit follow in each case.
// Variations not listed here write only type and unit.
void NumericAttributes(pugi::xml_node node, const TGClass_InputPropertyValue& AValue) {
  switch (AValue.VariationType()) {
    case ipnt_constant: Attribute(node, "value", AValue.InputValue()); break;
    case ipnt_list: ListAttributes(node, AValue, AValue.InputValueList()); break;
    case ipnt_increment: {
      // The three range numbers are formatted with the unit's decimals, while constants and lists
      // go out as the text that was entered.
      const std::int32_t decimals = AValue.UnitDependedDecimals();
      Attribute(node, "variation", "range");
      Attribute(node, "min-value", FloatToStrFixedPoint(AValue.IncrementStart(), decimals));
      Attribute(node, "max-value", FloatToStrFixedPoint(AValue.IncrementEnd(), decimals));
      Attribute(node, "inc-value", FloatToStrFixedPoint(AValue.Increment(), decimals));
      break;
    }
    case ipnt_novalue: Attribute(node, "variation", "noValue"); break;
    case ipnt_auto: Attribute(node, "variation", "auto"); break;
    default: break;
  }
  Attribute(node, "type", "float");
  Attribute(node, "unit", AValue.GetCurrentUnitAbbreviation());
}

// Enumerations and dictionaries are both "enum" to the kernel, but only dictionary texts are
// exchanged for codes. An enumeration sends its text unchanged.
void TextAttributes(pugi::xml_node node, const TGClass_InputPropertyValue& AValue,
                    const TGClass_InputPropertyString& text) {
  const TInpPropTp kind = text.PropertyType();
  if (kind == tipt_Enum || kind == tipt_Dict) Attribute(node, "type", "enum");
  else if (kind == tipt_Simple) Attribute(node, "type", "string");
  const TGClass_Dictionary* dictionary = kind == tipt_Dict ? text.Dictionary() : nullptr;
  switch (AValue.VariationType()) {
    case ipnt_constant:
      Attribute(node, "value",
                kind != tipt_Dict ? AValue.InputValue()
                : dictionary != nullptr ? dictionary->SEARCH_CodeStringByDefaultLong(AValue.InputValue(), true)
                                        : std::string());
      break;
    case ipnt_list:
      ListAttributes(node, AValue, kind == tipt_Dict ? AValue.GetCodesForStringValueList() : AValue.InputValueList());
      break;
    case ipnt_novalue: Attribute(node, "variation", "noValue"); break;
    case ipnt_auto: Attribute(node, "variation", "auto"); break;
    default: break;
  }
}

}  // namespace

void KorvelXML(const TGClass_InputPropertyValue& AValue, pugi::xml_node ParentNode) {
  const TGClass_InputProperty* definition = AValue.PropertyDefinitions();
  // Tested before the element is created, so an unbound value leaves no empty "parameter" behind.
  if (definition == nullptr) return;
  pugi::xml_node node = ParentNode.append_child("parameter");
  Attribute(node, "guid", definition->PropertyGUID());
  Attribute(node, "name", definition->XMLName());
  // Written only when set, unlike "auto" below, which is written for true and false.
  if (AValue.UseInAnalysisName()) Attribute(node, "use-in-object-ids", "yes");
  Attribute(node, "auto", AValue.AutomaticValue() ? "true" : "false");
  switch (definition->PropertyType()) {
    case iptp_numeric: NumericAttributes(node, AValue); break;
    case iptp_text:
      if (const TGClass_InputPropertyString* text = definition->StringDefinitions()) TextAttributes(node, AValue, *text);
      break;
    case iptp_filename:
      // For a file name the stored text alone decides, not the variation type: an empty name is
      // sent as "noValue".
      if (AValue.InputValue().empty()) {
        Attribute(node, "variation", "noValue");
      } else {
        Attribute(node, "type", "string");
        Attribute(node, "value", AValue.InputValue());
      }
      break;
    default: break;
  }
}

void KorvelXML(const TGClass_InputPropertiesValues& AValues, pugi::xml_node ParentNode) {
  for (std::int32_t i = 0; i < AValues.Count(); ++i) {
    const TGClass_InputPropertyValue* value = AValues.Value(i);
    // Hidden, unbound and dependence-hidden values are left out entirely. These tests belong to
    // the set: a direct call of the single version writes a hidden value too, provided it has a
    // definition.
    if (value != nullptr && value->HasVisibleReference() && !value->DependenceUnvisible) KorvelXML(*value, ParentNode);
  }
}

}  // namespace varnik
