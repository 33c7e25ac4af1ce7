// Sets of input property values: preparation from the configuration's definitions, the record
// fields and the dependencies built on them, variation counts, formula placeholders, and the
// collection of sets that forms a foundation's sections.
//
// Every load of an analysis object prepares each of its sets against a configuration of up to
// thousands of definitions: definitions are found through the configuration's GUID index and
// the set's own values through one map per preparation, never by a scan per reference.
#include "analyses/values/InputPropertiesValues.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "analyses/config/InputProperty.h"
#include "analyses/config/KorvelCatalogue.h"
#include "analyses/config/KorvelConfig.h"
#include "analyses/values/AnalysisInputOwner.h"
#include "analyses/values/InputPropertyValue.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassSearch.h"
#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Selection.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// Binds stored input values to their definitions by GUID and derives fields, records, formula
// texts and counts from them. PrepareFromConfig is the main path: it drops or hides unused values,
// binds or adds the others, sorts, and lets CheckDependencies decide what is hidden.
// CheckDependencies builds a temporary record through AddToStructure and AddToRecord, which agree
// on field names because both get them from CanAddToStructure. Results are left as flags on the
// values, such as Visible and DependenceUnvisible. The collection of sets passes records and
// counts on to its sets.
constexpr std::uint8_t kListFieldLength = 254;
constexpr std::uint8_t kUnitFieldLength = 60;
// A set of TClipInsertOptions in its numeric form; GetClipboardInfo of the collection turns it
// back with FromUInt.
constexpr std::uint8_t kSectionsClipboardInfo = 16;

// Null means that the variation has no fixed word; SectionText then shows the result value itself.
const char* ShownVariation(TInputPropertyVariationType variation) {
  switch (variation) {
    case ipnt_list: return "values";
    case ipnt_increment: return "range";
    case ipnt_novalue: return "noValue";
    case ipnt_auto: return "auto";
    default: return nullptr;
  }
}

// A numeric text as the formula reads it, or nothing when it is no number.
std::optional<std::string> FormulaNumber(std::string_view text) {
  // The text is returned, not the parsed number, so the digits stay as entered: "12,50" becomes
  // "12.50". The parser's result is dropped, as only its success flag matters.
  std::string point = ReplaceChar(text, U',', U'.');
  bool ok = false;
  TextToFloatNaNOk(point, ok);
  if (!ok) return std::nullopt;
  return point;
}

}  // namespace

// Gives null in two cases that callers treat alike: there is no parent of that class ID, or the
// parent does not implement the interface. The cast accepts a null pointer.
IAnalysisInputOwner* AnalysisInputOwner(const TG_Varnik& AObject, std::uint16_t AOwnerClassID) {
  return dynamic_cast<IAnalysisInputOwner*>(AObject.GetParentClass(AOwnerClassID));
}

// ---- Set ----

VARNIK_CLASS_DEFINE(TGClass_InputPropertiesValues, TG_Varnik, "TGClass_InputPropertiesValues")

void TGClass_InputPropertiesValues::InitProperties() {
  LoadClassCollection(TGClass_InputPropertyValue::StaticVarnikClass());
}

// The result can be null, so the loops over a set test each member before using it.
TGClass_InputPropertyValue* TGClass_InputPropertiesValues::Value(std::int32_t index) const {
  return MemberAs<TGClass_InputPropertyValue>(*this, index);
}

// A linear scan in which the first value wins when a GUID occurs twice. PrepareFromConfig follows
// the same rule with its map, so both pick the same value.
TGClass_InputPropertyValue* TGClass_InputPropertiesValues::GetPropertyValueByGUID(std::string_view AGUID) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_InputPropertyValue* value = Value(i);
    if (value != nullptr && value->PropertyGUID() == AGUID) return value;
  }
  return nullptr;
}

// The default variation and the automatic flag are given only here, on creation. For a value
// already in the set, PrepareFromConfig repeats just the first step, the assignment of the
// definitions.
TGClass_InputPropertyValue* TGClass_InputPropertiesValues::AddProperty(const TGClass_InputProperty& InputProperty,
                                                                       std::string_view UnitSystemGUID,
                                                                       bool AutoValueIsDefault) {
  auto* value = static_cast<TGClass_InputPropertyValue*>(
      AddClassToCollection(TGClass_InputPropertyValue::StaticVarnikClass()));
  value->AssignInputPropertyDefinitions(InputProperty, UnitSystemGUID);
  value->AssignInputPropertyDefaultVariation(InputProperty);
  value->SetAutomaticValue(AutoValueIsDefault);
  return value;
}

// A value counts as used when the configuration knows its GUID and, if references are given, one
// of them names it. Null references put no limit on it, whereas a null configuration makes every
// value unused. With neither option set, unused values stay in the set and visible.
void TGClass_InputPropertiesValues::RemoveOrHideUnused(const TGClass_InputProperties* Config,
                                                       const TGClass_InputPropertyRefs* PropertyRefs,
                                                       TIpvPrepareOptions PrepareOptions) {
  // Collected once, so that testing a value is a hash lookup and not a walk through all
  // references.
  std::unordered_set<std::string> referenced;
  if (PropertyRefs != nullptr) {
    for (std::int32_t i = 0; i < PropertyRefs->Count(); ++i)
      if (const TGClass_InputPropertyRef* ref = PropertyRefs->Ref(i)) referenced.insert(ref->GUID());
  }
  std::int32_t i = 0;
  while (i < Count()) {
    TGClass_InputPropertyValue* value = Value(i);
    if (value == nullptr) {
      ++i;
      continue;
    }
    // Undoes the hiding of an earlier preparation; a value whose definition has come back is shown
    // again.
    value->Visible = true;
    const std::string guid = value->PropertyGUID();
    const bool used = Config != nullptr && (PropertyRefs == nullptr || referenced.contains(guid)) &&
                      Config->FindProperty(guid) != nullptr;
    if (!used) {
      // Removal is tested first and therefore wins when both options are set.
      if (PrepareOptions.Contains(tipvpo_RemoveNotUsed)) {
        // The following value moves up and is examined next.
        AtFree(i);
        continue;
      }
      if (PrepareOptions.Contains(tipvpo_UnvisibleNotUsed)) {
        value->Visible = false;
        value->InputPropertySortID = kUnusedValueSortID;
      }
    }
    ++i;
  }
}

// The arguments choose one of three ways. With references, exactly the referenced definitions are
// bound or added. Without them, tipvpo_PrepareExisting rebinds what the set already holds and adds
// nothing. Otherwise every definition of the configuration gets a value. The option has no effect
// when references are given.
void TGClass_InputPropertiesValues::PrepareFromConfig(const TGClass_InputProperties* Config,
                                                      const TGClass_InputPropertyRefs* PropertyRefs,
                                                      std::string_view UnitSystemGUID,
                                                      TIpvPrepareOptions PrepareOptions) {
  // Must come before the map is built: removing a value later would leave a dangling pointer in
  // byGUID.
  RemoveOrHideUnused(Config, PropertyRefs, PrepareOptions);
  if (Config == nullptr) return;
  // The first value of each GUID, as GetPropertyValueByGUID finds it; new values join it.
  std::unordered_map<std::string, TGClass_InputPropertyValue*> byGUID;
  byGUID.reserve(static_cast<std::size_t>(Count()));
  // try_emplace leaves an existing entry alone, which keeps the first of several values with the
  // same GUID.
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_InputPropertyValue* value = Value(i)) byGUID.try_emplace(value->PropertyGUID(), value);
  const auto bindOrAdd = [&](const TGClass_InputProperty& property, bool autoValueIsDefault) {
    const std::string guid = property.PropertyGUID();
    if (const auto found = byGUID.find(guid); found != byGUID.end()) {
      found->second->AssignInputPropertyDefinitions(property, UnitSystemGUID);
      return found->second;
    }
    TGClass_InputPropertyValue* value = AddProperty(property, UnitSystemGUID, autoValueIsDefault);
    // Without this entry a second reference to the same GUID would add a second value. With
    // references A, A and an empty set, the first adds a value and the second finds it.
    byGUID.emplace(guid, value);
    return value;
  };
  if (PropertyRefs != nullptr) {
    for (std::int32_t i = 0; i < PropertyRefs->Count(); ++i) {
      const TGClass_InputPropertyRef* ref = PropertyRefs->Ref(i);
      const TGClass_InputProperty* property = ref != nullptr ? Config->FindProperty(ref->GUID()) : nullptr;
      // A reference whose definition is not in the configuration is skipped without a message.
      if (property == nullptr) continue;
      // The reference's default for the automatic value takes effect only if the value is new; an
      // existing value keeps its own state.
      TGClass_InputPropertyValue* value = bindOrAdd(*property, ref->AutomaticValueIsDefault());
      // Unlike that default, these three settings are taken over on every preparation, for
      // existing values too.
      value->SeriesValueCheck = ref->SeriesValueCheck();
      value->CurrentAutomaticType = ref->CurrentAutomaticType();
      value->ShowAutomaticType = PropertyRefs->ShouldShowAutoCheckBox();
    }
  } else if (PrepareOptions.Contains(tipvpo_PrepareExisting)) {
    for (std::int32_t i = 0; i < Count(); ++i) {
      TGClass_InputPropertyValue* value = Value(i);
      const TGClass_InputProperty* property = value != nullptr ? Config->FindProperty(value->PropertyGUID()) : nullptr;
      // A value without a definition in the configuration is left as it is; whether it is hidden
      // was settled by RemoveOrHideUnused.
      if (property != nullptr) value->AssignInputPropertyDefinitions(*property, UnitSystemGUID);
    }
  } else {
    for (std::int32_t i = 0; i < Config->Count(); ++i) {
      const TGClass_InputProperty* property = Config->Property(i);
      if (property == nullptr) continue;
      TGClass_InputPropertyValue* value = bindOrAdd(*property, false);
      // No reference supplies these settings here, so they are put back to neutral values, also on
      // values prepared with references before.
      value->SeriesValueCheck = prrsvch_none;
      value->CurrentAutomaticType = prautot_without;
      value->ShowAutomaticType = false;
    }
  }
  SortUp(false);
  // Comes last because the conditions are evaluated on the definitions and result values bound
  // above.
  CheckDependencies();
}

// Result values are for display only, so nothing is added or removed: values without a definition
// are hidden and the others rebound. The switches are turned off afterwards and on all values,
// hidden ones included.
void TGClass_InputPropertiesValues::PrepareKorvelResultValues(const TGClass_InputProperties* AInputProperties) {
  PrepareFromConfig(AInputProperties, nullptr, {}, {tipvpo_UnvisibleNotUsed, tipvpo_PrepareExisting});
  DisableShowUseInAnalysisName();
  DisableShowVariations();
  DisableAllowEdit();
}

// Replaces each $name$ by the value whose macro name matches, ignoring case. With phi = "30,5",
// "TAN($PHI$)" matches at position 4 over 5 characters: "TAN(" is copied, "30.5" appended, and the
// rest from position 9 gives "TAN(30.5)". Inserted values are not searched again, since the output
// is built apart from the input.
std::string TGClass_InputPropertiesValues::ReplaceFormelParams(std::string_view CalcFormel) const {
  struct TPlaceholder {
    std::u32string Upper;
    std::optional<std::string> Text;  // none: the placeholder stays
  };
  std::vector<TPlaceholder> placeholders;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_InputPropertyValue* value = Value(i);
    const TGClass_InputProperty* definition = value != nullptr ? value->PropertyDefinitions() : nullptr;
    if (definition == nullptr) continue;
    // Stored in upper case to be compared with the upper-case copy of the formula. Values without
    // a definition have no macro name and were skipped above.
    TPlaceholder placeholder{UpperCaseLocale(Utf8ToU32("$" + definition->MacroName() + "$")), std::nullopt};
    if (definition->PropertyType() == iptp_numeric) placeholder.Text = FormulaNumber(value->ResultValue());
    // Doubled apostrophes: a value cannot end a text literal of the formula.
    else placeholder.Text = ReplaceAll(value->ResultValue(), "'", "''");
    placeholders.push_back(std::move(placeholder));
  }
  const std::u32string text = Utf8ToU32(CalcFormel);
  // Positions found in one string are used in the other, so the conversion has to keep the number
  // of code points.
  const std::u32string upper = UpperCaseLocale(text);
  std::string result;
  std::size_t copied = 0;
  std::size_t position = 0;
  while (position < text.size()) {
    const TPlaceholder* match = nullptr;
    if (text[position] == U'$') {
      // If two values share a macro name, the first in the order of the set is used.
      for (const TPlaceholder& placeholder : placeholders) {
        // compare shortens the range at the end of the text, so a placeholder cut off there is
        // simply unequal and nothing is read beyond the end.
        if (upper.compare(position, placeholder.Upper.size(), placeholder.Upper) == 0) {
          match = &placeholder;
          break;
        }
      }
    }
    if (match == nullptr) {
      ++position;
      continue;
    }
    const std::size_t length = match->Upper.size();
    // A known placeholder without a usable number is stepped over as a whole. As copied does not
    // move, it reaches the output unchanged with the next piece, and its closing $ cannot start
    // another match.
    if (match->Text) {
      result += U32ToUtf8(std::u32string_view(text).substr(copied, position - copied));
      result += *match->Text;
      copied = position + length;
    }
    position += length;
  }
  result += U32ToUtf8(std::u32string_view(text).substr(copied));
  return result;
}

// Adds the fields a record needs for this set. A name already in the structure is skipped together
// with its unit field, so with equal names the first value defines the field.
void TGClass_InputPropertiesValues::AddToStructure(TGClass_TableStructure& Structure, std::string_view FldNamePrefix,
                                                   std::string_view LongNamePrefix) const {
  TGClass_FieldDefs* fields = Structure.GetFieldDefs();
  if (fields == nullptr) return;
  const std::string unitLong = GetResourceText(kMsgMeasurementUnit);
  std::string name;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_InputPropertyValue* value = Value(i);
    // The order of the tests matters: CanAddToStructure fills name, which the search then uses.
    // Its success also has to mean that the value has a definition, as the next line dereferences
    // it.
    if (value == nullptr || !value->CanAddToStructure(FldNamePrefix, name) || fields->FindFieldIndex(name) >= 0)
      continue;
    const TGClass_InputProperty& definition = *value->PropertyDefinitions();
    const std::string longName = std::string(LongNamePrefix) + definition.Description();
    switch (definition.PropertyType()) {
      case iptp_numeric: {
        const TInputPropertyVariationType variation = value->VariationType();
        // A list or a range is not a single number, so it needs a text field even though the
        // property is numeric.
        if (variation == ipnt_list || variation == ipnt_increment) {
          fields->AddTextFieldDef(name, kListFieldLength, longName);
        } else {
          TGClass_FieldDef* field = fields->AddDoubleFieldDef(name, longName);
          if (const TGClass_FieldDef* source = definition.FieldDef()) {
            field->SetField_Unit(source->Field_Unit());
            field->SetField_FmtText(source->Field_Fmt());
          }
        }
        // The unit gets a text field of its own, but only when the definition names a unit. A
        // field phi is then followed by phi_UNIT.
        const TGClass_InputPropertyNumeric* numeric = definition.NumericDefinitions();
        if (numeric != nullptr && !numeric->PropertyUnitGUID().empty())
          fields->AddTextFieldDef(name + "_UNIT", kUnitFieldLength, longName + " " + unitLong);
        break;
      }
      case iptp_text:
      case iptp_filename: fields->AddTextFieldDef(name, kListFieldLength, longName); break;
      // Other types get no field; AddToRecord then finds no index for them and skips them as well.
      default: break;
    }
  }
}

// Fields are looked up by name, so the structure may hold others and in another order. The record
// has to belong to this structure because values are set by index, and the prefix has to be the
// one used when the fields were added.
void TGClass_InputPropertiesValues::AddToRecord(TGClass_Record& ADestinationRecord,
                                                const TGClass_TableStructure& ARecordStructure,
                                                std::string_view AFldNamePrefix) const {
  const TGClass_FieldDefs* fields = ARecordStructure.GetFieldDefs();
  if (fields == nullptr) return;
  std::string name;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_InputPropertyValue* value = Value(i);
    if (value == nullptr || !value->CanAddToStructure(AFldNamePrefix, name)) continue;
    const std::int32_t index = fields->FindFieldIndex(name);
    if (index < 0) continue;
    ADestinationRecord.SetValue(index, value->ResultValue());
    const std::int32_t unitIndex = fields->FindFieldIndex(name + "_UNIT");
    const TGClass_FieldDef* field = value->PropertyDefinitions()->FieldDef();
    // Written only if the structure has the unit field and the definition supplies a field
    // definition; otherwise the unit is left unset.
    if (unitIndex >= 0 && field != nullptr) ADestinationRecord.SetValue(unitIndex, field->Field_Unit());
  }
}

bool TGClass_InputPropertiesValues::HasUseFullDependencies() const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_InputPropertyValue* value = Value(i);
    if (value != nullptr && value->HasUseFullDependencies()) return true;
  }
  return false;
}

// Hides a value as soon as one of its conditions matches the record of all values; further
// conditions can't show it again. The record is built only if some value has such dependencies.
void TGClass_InputPropertiesValues::CheckDependencies() {
  if (!HasUseFullDependencies()) return;
  // One record of all values, hidden ones included: a hidden value still answers conditions.
  auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
  // Empty prefixes on both calls, so that the expressions can name the fields without one.
  AddToStructure(*structure, "", "");
  auto record = TG_Varnik::CreateRoot<TGClass_Record>();
  AddToRecord(*record, *structure, "");
  // The loop only ever sets the flag, so it has to be cleared first. Clearing inside the loop
  // would wipe what an earlier value has already set on its sub-values.
  ResetDependenceUnvisible();
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_InputPropertyValue* value = Value(i);
    if (value == nullptr || !value->HasUseFullDependencies()) continue;
    const TG_Varnik& dependencies = *value->PropertyDefinitions()->Dependencies();
    for (std::int32_t j = 0; j < dependencies.Count(); ++j) {
      const TG_Varnik* dependence = dependencies.CollectionItemClass(j);
      if (dependence == nullptr) continue;
      const std::string expression = dependence->GetPVString(TGClass_InputPropertyDependence::ExpressionIdent);
      // A match hides, it does not show: with the expression "c > 0" and a value of 5 in field c,
      // the value is hidden.
      if (!RecordMatchesSelection(expression, record.get(), structure->GetFieldDefs())) continue;
      value->DependenceUnvisible = true;
      value->SetSubValuesDependenceUnvisible();
    }
  }
}

// Starts at the neutral factor 1, so an empty set, or one whose values have no visible reference,
// counts as one variation and not as none.
std::int32_t TGClass_InputPropertiesValues::VariationCount() const {
  std::int32_t count = 1;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_InputPropertyValue* value = Value(i);
    if (value != nullptr && value->HasVisibleReference())
      count = MultiplyVariationCounts(count, value->VariationCount());
  }
  return count;
}

void TGClass_InputPropertiesValues::SetupUnitSystem(std::string_view UnitSystemGUID) {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_InputPropertyValue* value = Value(i)) value->SetupUnitSystem(UnitSystemGUID);
}

void TGClass_InputPropertiesValues::UNITS_GRAPHIC_UnitSystemConvert(std::string_view AUnitSystem) {
  // Without a unit system the values stay untouched; SetupUnitSystem above has no such exception
  // and passes an empty GUID on.
  if (AUnitSystem.empty()) return;
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_InputPropertyValue* value = Value(i)) value->UNITS_GRAPHIC_UnitSystemConvert(AUnitSystem);
}

// Like the other switches below, this reaches only the values present at the time of the call, so
// it belongs after the preparation.
void TGClass_InputPropertiesValues::DisableShowUseInAnalysisName() {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_InputPropertyValue* value = Value(i)) value->ShowUseInAnalysisName = false;
}

void TGClass_InputPropertiesValues::DisableShowVariations() {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_InputPropertyValue* value = Value(i)) value->ShowVariations = false;
}

void TGClass_InputPropertiesValues::DisableAllowEdit() {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_InputPropertyValue* value = Value(i)) value->AllowEdit = false;
}

void TGClass_InputPropertiesValues::ResetDependenceUnvisible() {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_InputPropertyValue* value = Value(i)) value->DependenceUnvisible = false;
}

bool TGClass_InputPropertiesValues::HorizontalInputProperties() const {
  return GetParentClass(kGraphicClassID) == nullptr;
}

// Lists the values in the order of the set, for example "Breite = 2, Tiefe = range": a single
// value shows its result, a range only the word for it.
std::string TGClass_InputPropertiesValues::SectionText() const {
  std::string text;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_InputPropertyValue* value = Value(i);
    if (value == nullptr) continue;
    // Every value adds at least " = ", so the text is empty only before the first one and no
    // separator is lost.
    if (!text.empty()) text += ", ";
    const TGClass_InputProperty* definition = value->PropertyDefinitions();
    if (definition != nullptr) text += definition->Description();
    const char* shown = ShownVariation(value->VariationType());
    text += " = ";
    text += shown != nullptr ? std::string(shown) : value->ResultValue();
  }
  return text;
}

// Inside a collection the set is one section among several and is told apart by its values;
// elsewhere the general title is enough.
std::string TGClass_InputPropertiesValues::GetUserClassName() const {
  if (dynamic_cast<const TGClass_InputPropertiesValuesCollection*>(ParentVarnik) != nullptr) return SectionText();
  return GetResourceText(kMsgInputParameters);
}

void TGClass_InputPropertiesValues::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  SetCollectionOptions(options, TGClass_InputPropertyValue::StaticVarnikClass(), true, 0);
  options.PropsMsg = 0;
  options.HintRes = kMsgDoubleClickToEdit;
}

// The base class is not called, and the empty set of options replaces whatever the caller passed
// in.
void TGClass_InputPropertiesValues::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo.ClipboardInfo = {};
}

// Inside a foundation a new member makes the owner bind its sets to the configuration again. With
// another parent, or a placeholder as foundation, nothing happens.
void TGClass_InputPropertiesValues::AfterAddCollectionItem() {
  if (IAnalysisInputOwner* foundation = AnalysisInputOwner(*this, kKorvelO_FoundationClassID))
    foundation->PrepareProperties();
}

// ---- Collection of sets ----

VARNIK_CLASS_DEFINE(TGClass_InputPropertiesValuesCollection, TG_Varnik, "TGClass_InputPropertiesValuesCollection")

void TGClass_InputPropertiesValuesCollection::InitProperties() {
  LoadClassCollection(TGClass_InputPropertiesValues::StaticVarnikClass());
}

TGClass_InputPropertiesValues* TGClass_InputPropertiesValuesCollection::Values(std::int32_t index) const {
  return MemberAs<TGClass_InputPropertiesValues>(*this, index);
}

// Appends one record for each set that is not null, even if none of its values finds a field. The
// table needs its structure beforehand, with fields added under the same prefix.
void TGClass_InputPropertiesValuesCollection::AddToTable(TGClass_Table& Table, std::string_view FldNamePrefix) const {
  const TGClass_TableStructure* structure = Table.GetTableStructure();
  if (structure == nullptr) return;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_InputPropertiesValues* values = Values(i);
    if (values == nullptr) continue;
    values->AddToRecord(*Table.AppendRecord(), *structure, FldNamePrefix);
  }
}

// Combines the counts of the sections in the same way as a set combines those of its values; an
// empty collection gives 1.
std::int32_t TGClass_InputPropertiesValuesCollection::VariationCount() const {
  std::int32_t count = 1;
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_InputPropertiesValues* values = Values(i))
      count = MultiplyVariationCounts(count, values->VariationCount());
  return count;
}

// The title comes from the foundation type in the configuration. If the owner, the configuration
// or the type can't be found, the text for an untitled item is used.
std::string TGClass_InputPropertiesValuesCollection::GetUserClassName() const {
  const IAnalysisInputOwner* foundation = AnalysisInputOwner(*this, kKorvelO_FoundationClassID);
  const TGClass_Korvel_Config* config = OwningKorvelConfig();
  const TGClass_Korvel_FoundationClasses* classes = config != nullptr ? config->Korvel_FoundationClasses() : nullptr;
  if (foundation != nullptr && classes != nullptr) {
    if (const TGClass_Korvel_FoundationType* type = classes->FoundFoundationType(foundation->FoundationTypeGUID()))
      return type->SectionsName();
  }
  return GetResourceText(kMsgUntitled);
}

void TGClass_InputPropertiesValuesCollection::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  const IAnalysisInputOwner* foundation = AnalysisInputOwner(*this, kKorvelO_FoundationClassID);
  // A missing owner or a placeholder counts as no generator and so gets the frame with hidden
  // buttons.
  const bool generator = foundation != nullptr && foundation->IsGenerator();
  options.CollectionClass = &TGClass_InputPropertiesValues::StaticVarnikClass();
  options.CollectionFrameOption = generator
                                      ? TCollectionFrameOptions{tcfb_hideworkbutton, tcfb_DisableMultiSelect}
                                      : TCollectionFrameOptions{tcfb_hidebuttons, tcfb_DisableMultiSelect};
  options.PropsMsg = kMsgAnalysisChanged;
  options.HintRes = 0;
  // Keeps at least one section in the collection.
  options.MinItemCount = 1;
}

void TGClass_InputPropertiesValuesCollection::GetClipboardInfo(const TVarnikClass& clipboardClass,
                                                               TTG_ClipboardInfo& clipboardInfo) const {
  TG_Varnik::GetClipboardInfo(clipboardClass, clipboardInfo);
  // Set after the base class has filled the structure, so that these options replace its own.
  clipboardInfo.ClipboardInfo = TClipInsertOptions::FromUInt(kSectionsClipboardInfo);
  if (GetParentClass(kKorvelO_FoundationClassID) != nullptr) clipboardInfo.ItemClassName = GetResourceText(kMsgSection);
}

// Ties both classes to their class IDs. The collection names no help ID, so that member keeps its
// default.
void ProvideInputPropertiesValuesClasses() {
  ProvideVarnikClass(kInputPropertiesValuesClassID, TGClass_InputPropertiesValues::StaticVarnikClass(),
                     {.ImageIndex = 132, .HelpClassID = 6734});
  ProvideVarnikClass(kInputPropertiesValuesCollectionClassID,
                     TGClass_InputPropertiesValuesCollection::StaticVarnikClass(), {.ImageIndex = 132});
}

}  // namespace varnik
