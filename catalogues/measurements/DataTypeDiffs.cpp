// Parameter differences between two measurement data types: the difference records and the
// comparison of a data type's parameters against those of its counterpart.
#include <string>

#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "core/model/CollectionOptions.h"
#include "core/model/Variant.h"
#include "core/text/StringList.h"
#include "core/text/Trim.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/FieldDef.h"
#include "model/tables/TableCatalogues.h"

namespace varnik {

namespace {

// The long name without a trailing "[symbol]" (or tab part) and trailing blanks, so that
// "Nitrate [NO3]" and "Nitrate" compare equal.
std::string NormalisedLongName(const TGClass_FieldDef& def) {
  std::string name = def.Field_Long();
  // The last "[" counts, so "Nitrate [total] [NO3]" keeps "Nitrate [total]". A tab is looked for
  // only when the name holds no bracket at all.
  if (const std::size_t bracket = name.rfind('['); bracket != std::string::npos) {
    name.erase(bracket);
  } else if (const std::size_t tab = name.rfind('\t'); tab != std::string::npos) {
    name.erase(tab);
  }
  // Cutting at the bracket leaves the blank before it, as in "Nitrate ". Without this trim the
  // name would differ from a plain "Nitrate".
  return TrimRight(name);
}

// The unit without its "_variant" or "@context" suffix, with superscript powers: "mg/l_old"
// equals "mg/l" and "m2" equals "m²".
std::string NormalisedUnit(const TGClass_FieldDef& def) {
  std::string unit = def.Field_Unit();
  // Both cuts run on the same text, so what stays is the part before whichever mark comes first:
  // "mg/l@lab_2" becomes "mg/l@lab" and then "mg/l".
  if (const std::size_t cut = unit.find('_'); cut != std::string::npos) unit.erase(cut);
  if (const std::size_t cut = unit.find('@'); cut != std::string::npos) unit.erase(cut);
  std::string result;
  // Going byte by byte is fine for UTF-8, because no byte of a multi-byte character equals an
  // ASCII digit; a "²" already in the unit passes through unchanged. The result is also what the
  // unit catalogue is asked about and what the difference texts show.
  for (const char c : unit) {
    if (c == '2') {
      result += "\u00B2";
    } else if (c == '3') {
      result += "\u00B3";
    } else {
      result += c;
    }
  }
  return result;
}

// Whether values of source fit into own: same type letter, no longer text, no decimals into a
// field without them, no long number into a short one.
bool CanAssignData(const TGClass_FieldDef& own, const TGClass_FieldDef& source) {
  // The test has a direction: own receives, source gives, and swapping the arguments changes the
  // answer. Types other than "C" and "N" need only the same letter.
  if (own.Field_Type() != source.Field_Type()) return false;
  // Text of length 20 fits into 30 and into 20, but text of length 30 does not fit into 20.
  if (own.Field_Type() == "C") return source.Field_Len() <= own.Field_Len();
  if (own.Field_Type() == "N") {
    // Only a target with no decimals at all refuses: 2 decimals into 0 fails, while 3 into 2
    // passes.
    if (own.Field_Dec() == 0 && source.Field_Dec() != 0) return false;
    if (own.Field_Len() < 5 && source.Field_Len() > 5) return false;
  }
  return true;
}

}  // namespace

// ---- Difference records ----

VARNIK_CLASS_DEFINE(TGClass_MeasurementDataTypeDiff, TG_Varnik, "TGClass_MeasurementDataTypeDiff")

void TGClass_MeasurementDataTypeDiff::InitProperties() {
  // Kinds and numbers must match the accessors in the class declaration: type as byte 1, then data
  // type name, parameter name and description as strings 2 to 4.
  InitProperty(TPropertyKind::Byte, 1);
  InitProperty(TPropertyKind::String, 2);
  InitProperty(TPropertyKind::String, 3);
  InitProperty(TPropertyKind::String, 4);
}

// Sorting by parameter name brings the records of one parameter together, since a single parameter
// can produce several.
TVarValue TGClass_MeasurementDataTypeDiff::GetSortValue() const { return TVarValue(SourceParameterName()); }

VARNIK_CLASS_DEFINE(TGClass_MeasurementDataTypeDiffs, TG_Varnik, "TGClass_MeasurementDataTypeDiffs")

void TGClass_MeasurementDataTypeDiffs::InitProperties() {
  LoadClassCollection(TGClass_MeasurementDataTypeDiff::StaticVarnikClass());
}

// The class named here has to stay the one that InitProperties loads and AddDiff creates, because
// Diff casts items to it.
void TGClass_MeasurementDataTypeDiffs::GetCollectionClassInfo(TCollectionOptions& options) const {
  options.CollectionClass = &TGClass_MeasurementDataTypeDiff::StaticVarnikClass();
}

TGClass_MeasurementDataTypeDiff* TGClass_MeasurementDataTypeDiffs::Diff(std::int32_t index) const {
  return dynamic_cast<TGClass_MeasurementDataTypeDiff*>(CollectionItemClass(index));
}

// Fills only type and description. The data type and parameter names stay unset until the caller
// adds them, as CalculateDataTypeDiffs does in its append helper; the result can be null and must
// be tested.
TGClass_MeasurementDataTypeDiff* TGClass_MeasurementDataTypeDiffs::AddDiff(TMeasurementDataTypeDiffType type,
                                                                         std::string_view description) {
  auto* diff = dynamic_cast<TGClass_MeasurementDataTypeDiff*>(
      AddClassToCollection(TGClass_MeasurementDataTypeDiff::StaticVarnikClass()));
  if (diff != nullptr) {
    diff->SetDataTypeDiffType(type);
    diff->SetDiffDescription(description);
  }
  return diff;
}

// ---- Comparison ----

void TGClass_MeasurementDataType::CalculateDataTypeDiffs(const TGClass_MeasurementDataType& SourceDataType,
                                                         TGClass_MeasurementDataTypeDiffs& DataTypeDiffs) const {
  // Both sides are listed with the same options so that their names can be matched. Each name list
  // runs parallel to its definition list: position s in sourceNames and in sourceDefs means the
  // same parameter, and an index found in ownNames is used directly on ownDefs.
  const TLTO_BuildFieldListOptions options{lbtvo_FieldNames};
  TStringList ownNames;
  std::vector<TGClass_FieldDef*> ownDefs;
  FIELDDEFS_GetFieldNames(ownNames, options, &ownDefs);
  TStringList sourceNames;
  std::vector<TGClass_FieldDef*> sourceDefs;
  SourceDataType.FIELDDEFS_GetFieldNames(sourceNames, options, &sourceDefs);

  const std::string dataTypeName = DisplayNameUIWithDescriptor();
  // Only the source's parameters are walked, so a parameter that exists solely in this data type
  // yields no record.
  for (std::size_t s = 0; s < sourceDefs.size(); ++s) {
    const TGClass_FieldDef& source = *sourceDefs[s];
    const std::string sourceLong = NormalisedLongName(source);
    const std::string sourceUnit = NormalisedUnit(source);
    // The symbol stripped from the long name comes back as the field name: "Nitrate [NO3]" with
    // field NO3 and unit "mg/l_old" is listed as "Nitrate [NO3] [mg/l]".
    std::string parameterName = sourceLong + " [" + source.Field_Name() + "]";
    if (!sourceUnit.empty()) parameterName += " [" + sourceUnit + "]";
    auto append = [&](TMeasurementDataTypeDiffType type, const std::string& description) {
      if (TGClass_MeasurementDataTypeDiff* diff = DataTypeDiffs.AddDiff(type, description)) {
        diff->SetDataTypeName(dataTypeName);
        diff->SetSourceParameterName(parameterName);
      }
    };

    const int ownIndex = ownNames.IndexOf(sourceNames[static_cast<int>(s)]);
    // Without a counterpart there is nothing to compare, so a missing parameter gets this one
    // record and skips the checks below.
    if (ownIndex < 0) {
      append(measdtdt_ParameterMissing, GetResourceText(kMsgParameterMissing));
      continue;
    }
    const TGClass_FieldDef& own = *ownDefs[static_cast<std::size_t>(ownIndex)];
    const std::string ownUnit = NormalisedUnit(own);
    const std::string ownLong = NormalisedLongName(own);
    // Differing units count only when the catalogue cannot convert source into own. From here on
    // the checks are independent, so one parameter can get up to three records.
    if (ownUnit != sourceUnit && !UnitCatalogue().IsConvertable(sourceUnit, ownUnit))
      append(measdtdt_ParameterUnitDiff, GetResourceTextFmt(kMsgUnitDiffers, {ownUnit}));
    // This record carries the same type value as a unit difference; the description is what tells
    // the two apart.
    if (!CanAssignData(own, source))
      append(measdtdt_ParameterUnitDiff,
             GetResourceTextFmt(kMsgFieldTypeDiffers, {own.FieldTypeDescription(), source.FieldTypeDescription()}));
    if (ownLong != sourceLong)
      append(measdtdt_ParameterLongNameDiff, GetResourceTextFmt(kMsgLongNameDiffers, {ownLong}));
  }
  // Sorts the whole collection, including records it held before the call, since nothing is
  // cleared at the start.
  DataTypeDiffs.SortUp(false);
}

}  // namespace varnik
