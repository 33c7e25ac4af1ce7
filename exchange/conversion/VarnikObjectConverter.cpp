// The object converter's class, its transformer copy, the generic conversion, the table code
// transformation and the layer-description version copy.
#include "exchange/conversion/VarnikObjectConverter.h"

#include <algorithm>
#include <vector>

#include "catalogues/dictionaries/DictCodeTransformer.h"
#include "catalogues/sep3/ObjectConversion.h"
#include "catalogues/sep3/SEP1Converter.h"
#include "catalogues/sep3/SEP3Tree.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "exchange/conversion/SEP3ConversionRun.h"
#include "exchange/conversion/VarnikObjectTransfer.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {

// Converts one object into another by copying tables by field name and then translating codes in
// the copied rows. The generic conversion handles the general data, then same-named tables, then
// pairs of table kinds, and TransformTableCodes applies the rules of whichever transformer is held
// at that moment. CONVERT_InitTransformer replaces that shared transformer, so its position
// between copying and recoding matters. Layer-description versions take a separate path, with
// their own code conversion and without the held transformer.
VARNIK_CLASS_DEFINE(TGClass_VarnikObjectConverter, TGClass_VarnikObject, "TGClass_VarnikObjectConverter")

bool IsMemoFieldAt(const TGClass_Table& ATable, std::int32_t APosition) {
  const TGClass_FieldDefs* defs = ATable.GetFieldDefs();
  // The range test also covers -1, the position of a field that was not found.
  if (APosition < 0 || APosition >= defs->FieldCount()) return false;
  const TGClass_FieldDef* def = defs->FieldDef(APosition);
  return def != nullptr && def->Field_Type() == "M";
}

// The separator appears only behind existing text: "a" and "b" with ", " give "a, b", while an
// empty AText gives just "b".
std::string AppendBehind(std::string_view AText, std::string_view ASeparator, std::string_view AAdd) {
  if (AText.empty()) return std::string(AAdd);
  std::string result(AText);
  result += ASeparator;
  result += AAdd;
  return result;
}

TGClass_VarnikObjectConverter::TGClass_VarnikObjectConverter() = default;
// The base's destructor runs its own FreeRuntime; the transformer copy goes with the member.
TGClass_VarnikObjectConverter::~TGClass_VarnikObjectConverter() = default;

void TGClass_VarnikObjectConverter::InitRuntime() {
  // The base is set up first and torn down last, so FreeRuntime runs the same two steps in
  // reverse.
  TGClass_VarnikObject::InitRuntime();
  FDictTransformer.reset();
}

void TGClass_VarnikObjectConverter::FreeRuntime() {
  FDictTransformer.reset();
  TGClass_VarnikObject::FreeRuntime();
}

// Holds a private copy, so the caller keeps ownership of ATransformer. Passing nullptr leaves none
// held, which turns TransformTableCodes into a no-op. The old copy is destroyed before the new one
// is made, so the argument must not be the held transformer itself.
void TGClass_VarnikObjectConverter::CONVERT_InitTransformer(const TGClass_DictCodeTransformer* ATransformer) {
  FDictTransformer.reset();
  if (ATransformer == nullptr) return;
  std::unique_ptr<TG_Varnik> copy = ATransformer->CreateCopy();
  // Ownership passes from the base pointer to the member. The static cast relies on CreateCopy
  // returning an object of the transformer's own class.
  FDictTransformer.reset(static_cast<TGClass_DictCodeTransformer*>(copy.release()));
}

// ---- Generic conversion ----

namespace {

// The first structure of the kind, hidden ones included.
TGClass_TableStructure* FirstStructureOfKind(const TGClass_VarnikObject& AObject, std::int32_t AKind) {
  for (TGClass_TableStructure* structure : AObject.ObjectTypeDataStructures(AKind)) return structure;
  return nullptr;
}

bool HasRecords(const TGClass_Table* ATable) { return ATable != nullptr && ATable->RecordCount() > 0; }

}  // namespace

// The transformer changes on the way: the general one serves the general data only, and each later
// table with its own transformer replaces it. The last one set remains held when the method
// returns.
void TGClass_VarnikObjectConverter::CONVERT_ObjectConvert(TGClass_VarnikObject& SourceObject,
                                                          const TGClass_ObjectConversion& AObjConversion) {
  CONVERT_InitTransformer(AObjConversion.GetGenCodeTransformer());
  std::vector<std::string> converted;

  const TGClass_TableStructure* sourceGeneral = SourceObject.TABLES_FindGenDataStructure();
  const TGClass_TableStructure* ownGeneral = TABLES_FindGenDataStructure();
  if (sourceGeneral != nullptr && ownGeneral != nullptr) {
    const std::string from = sourceGeneral->GetStructureDescriptor();
    const std::string to = ownGeneral->GetStructureDescriptor();
    // Copied before recoding, because TransformTableCodes looks up the source row for each
    // destination row by record ID.
    TABLES_AssignDataByFieldName(SourceObject, from, to, nullptr);
    TransformTableCodes(SourceObject.TABLES_FindTable(from), TABLES_FindTable(to), false);
  }

  // Same-named tables are taken as they are: no recoding.
  std::vector<std::string> sameNamed;
  // The names are collected first, so no table is filled while the structures are still being
  // walked.
  for (const TGClass_TableStructure* structure : ObjectTypeDataStructures(TGClass_ObjectTypeDefinitions::kAnyKind)) {
    const std::int32_t kind = structure->GetDescription()->Tab_Type();
    // Kinds 2 and 19 are left to the pair list below, even when the names are the same.
    if (kind == 1 || kind == 2 || kind == 19) continue;
    sameNamed.push_back(structure->GetStructureDescriptor());
  }
  for (const std::string& descriptor : sameNamed) {
    // It is enough that the source has the table; even an empty one counts as converted and is
    // closed to the pair list.
    if (SourceObject.TABLES_FindTable(descriptor) == nullptr) continue;
    TABLES_AssignDataByFieldName(SourceObject, descriptor, descriptor, nullptr);
    converted.push_back(descriptor);
  }

  // Source kind first, destination kind second. Both 2 and 19 lead to kind 2, but 19 gets a fixed
  // table name further down.
  static constexpr std::int32_t kPairs[][2] = {{4, 4},   {5, 5},   {6, 6}, {8, 8}, {7, 7},
                                               {10, 10}, {11, 11}, {9, 9}, {2, 2}, {19, 2}};
  const TGClass_DictCodeTransformers* perTable = AObjConversion.GetDictTransformers();
  for (const auto& [sourceKind, destinationKind] : kPairs) {
    const TGClass_TableStructure* sourceStructure = FirstStructureOfKind(SourceObject, sourceKind);
    const TGClass_TableStructure* ownStructure = FirstStructureOfKind(*this, destinationKind);
    if (sourceStructure == nullptr || ownStructure == nullptr) continue;
    const std::string from = sourceStructure->GetStructureDescriptor();
    std::string to = ownStructure->GetStructureDescriptor();
    // The kind 2 structure found above only has to exist here; its name is replaced by GSASCHS3,
    // and the pair is dropped if this object does not define that table.
    if (sourceKind == 19) {
      to = "GSASCHS3";
      if (TABLES_FindDataStructure(to) == nullptr) continue;
    }
    // A table already taken over under its own name must not be filled again from another source
    // or recoded.
    if (std::find(converted.begin(), converted.end(), to) != converted.end()) continue;
    const TGClass_Table* source = SourceObject.TABLES_FindTable(from);
    if (!HasRecords(source)) continue;
    if (TABLES_TableNeeded(to) == nullptr) continue;
    TABLES_AssignDataByFieldName(SourceObject, from, to, nullptr);
    // Transformers are looked up by destination name. Without one the table stays as copied; the
    // general transformer does not step in.
    const TGClass_DictCodeTransformer* transformer = perTable != nullptr ? perTable->GetDictTransformer(to) : nullptr;
    if (transformer == nullptr) continue;
    CONVERT_InitTransformer(transformer);
    TransformTableCodes(source, TABLES_FindTable(to), false);
  }
}

// ---- Table code transformation ----

namespace {

// The source field of a rule: the field name, and false when the rule does not apply to S.
bool RuleSourceField(std::string_view AInputFieldName, std::string_view ASourceDescriptor, bool AQualifiedOnly,
                     std::string& AField) {
  // An input "TAB.FIELD" applies only to source table TAB, ignoring ASCII case, and yields FIELD.
  // A bare "FIELD" applies to any source, but not when only qualified rules are wanted.
  const std::size_t point = AInputFieldName.find('.');
  if (point == std::string_view::npos) {
    AField = std::string(AInputFieldName);
    return !AQualifiedOnly;
  }
  AField = std::string(AInputFieldName.substr(point + 1));
  return SameTextAscii(AInputFieldName.substr(0, point), ASourceDescriptor);
}

// A rule without pairs is still valid; TransformTableCodes then passes the source value through
// untranslated.
bool HasCodePairs(const TGClass_DictCodeTransformDictionary& ARule) {
  const TGClass_DictCodeTransformItems* items = ARule.GetDictCodeTransformItems();
  return items != nullptr && items->Count() > 0;
}

}  // namespace

// Goes through the destination rows, finds the source row with the same record ID and applies the
// matching rules in their order. A later rule sees what earlier ones wrote to the row. Calling it
// with a missing table, an empty source or no held transformer does nothing.
void TGClass_VarnikObjectConverter::TransformTableCodes(const TGClass_Table* S, TGClass_Table* D, bool AQualifiedOnly) {
  const TGClass_DictCodeTransformer* transformer = FDictTransformer.get();
  if (transformer == nullptr || !HasRecords(S) || D == nullptr) return;
  const TGClass_DictCodeTransformDictionaries* rules = transformer->GetDictCodeTransformDictionaries();
  const std::string destination = D->TableDescriptor();
  const std::string sourceDescriptor = S->TableDescriptor();
  const bool sounding = destination == "S3SNDREG";
  for (std::int32_t d = 0; d < D->RecordCount(); ++d) {
    TGClass_Record& to = *D->FindRecord(d);
    const TGClass_Record* from = S->FindRecordByRecordID(to.RecordID);
    if (from == nullptr) continue;
    // These two constants do not depend on any rule, which is why missing rules are tested in the
    // loop condition below and not before the rows.
    if (sounding) {
      SetFieldAt(*D, to, 2, "1");
      SetFieldAt(*D, to, 3, "Messung");
    }
    for (std::int32_t r = 0; rules != nullptr && r < rules->Count(); ++r) {
      const TGClass_DictCodeTransformDictionary* rule = rules->Dictionary(r);
      if (rule == nullptr) continue;
      // InputTableName is compared with the destination, not the source. If the transformer as a
      // whole names this destination, all its rules qualify whatever table they give.
      if (rule->InputTableName() != destination && transformer->DstTabName() != destination) continue;
      const std::int32_t target = D->FindFieldIndex(rule->OutputFieldName());
      const std::string inputName = rule->InputFieldName();
      std::string sourceField;
      if (!RuleSourceField(inputName, sourceDescriptor, AQualifiedOnly, sourceField)) continue;
      const std::string defaultValue = rule->DefaultValue();
      const std::int32_t sourcePosition = S->FindFieldIndex(sourceField);
      // With no such source field only the default can be written, and the linked action is
      // skipped.
      if (sourcePosition < 0) {
        if (!defaultValue.empty()) SetFieldAt(*D, to, target, defaultValue);
        continue;
      }
      std::string v = from->GetValue(sourcePosition);
      std::string c = FieldAt(*D, to, target);
      if (rule->NeedDestEmpty() && !c.empty()) continue;
      // The default stands in for the source value, so in a rule with code pairs it is translated
      // as well.
      if (v.empty() && !defaultValue.empty()) v = defaultValue;
      if (!HasCodePairs(*rule)) {
        // With "a" in the field and "b" from the source, appending gives "a, b"; otherwise the
        // field becomes "b".
        c = rule->AppendContent() && !c.empty() ? c + ", " + v : v;
        SetFieldAt(*D, to, target, c);
      } else {
        std::string output;
        std::string alternative;
        bool useTag = false;
        transformer->TranformCode(inputName, v, output, alternative, useTag);
        // A code without a translation leaves the destination as it is. c still holds the old
        // content, so the linked action below can run on it.
        if (output.empty()) {
        } else if (!alternative.empty()) {
          // The translation belongs in another field here, so the target itself gets at most the
          // default, and only while empty.
          if (FieldAt(*D, to, target).empty() && !defaultValue.empty()) SetFieldAt(*D, to, target, defaultValue);
          if (useTag) output = inputName + ": " + output;
          const std::int32_t other = D->FindFieldIndex(alternative);
          // Text is always added behind the other field's content. c now holds that field's text,
          // and the linked action is decided by it.
          c = AppendBehind(FieldAt(*D, to, other), ", ", output);
          SetFieldAt(*D, to, other, c);
        } else {
          c = rule->AppendContent() && !c.empty() ? c + ", " + output : output;
          SetFieldAt(*D, to, target, c);
        }
      }
      const std::string linked = rule->LinkedAction();
      if (c.empty() || linked.empty()) continue;
      // "FIELD=x" writes x to FIELD, cutting at the first "=". Without "=" the whole text is the
      // field name and the field is emptied.
      const std::size_t equals = linked.find('=');
      const std::string field = linked.substr(0, equals);
      const std::string value = equals == std::string::npos ? std::string() : linked.substr(equals + 1);
      SetFieldAt(*D, to, D->FindFieldIndex(field), value);
    }
  }
}

// ---- Layer-description version copy ----

TGClass_Record* TGClass_VarnikObjectConverter::CopyLayerDescriptionVersion(
    TGClass_VarnikObject& SourceObject, std::string_view ATableDesc, std::int32_t ASuffix, std::int32_t& AVersion,
    const TGClass_ObjectConversion* AObjConversion) {
  // The converter is built on *tree, so the tree is declared first and is therefore destroyed
  // last. Without AObjConversion neither exists and the layer values are copied unchanged.
  std::unique_ptr<TVarnikTreeSEP3> tree;
  std::unique_ptr<TSEP3TreeConverter> layerConverter;
  if (AObjConversion != nullptr) {
    tree = TG_Varnik::CreateRoot<TVarnikTreeSEP3>();
    layerConverter =
        std::make_unique<TSEP3TreeConverter>(*tree, nullptr, nullptr, AObjConversion->GetSvzCodeTransformer(), false);
  }
  const TGClass_Table* source = SourceObject.TABLES_FindTable(ATableDesc);
  // AVersion is not advanced on this early return.
  if (!HasRecords(source)) return nullptr;
  std::int32_t masterIndex = -1;
  TGClass_Table* layers = CATTABS_VersionNeeded(CatT_LayerDescription, AVersion, masterIndex);
  if (layers == nullptr) return nullptr;
  TGClass_Record* master = CATTABS_GetMasterRecordByVersion(CatT_LayerDescription, AVersion);
  // A missing master record does not stop the copy: the rows are still added and AVersion
  // advances, but the result is nullptr. A null result alone therefore does not mean that nothing
  // was copied.
  if (master != nullptr) {
    const TGClass_Table* masterTable = CATTABS_FindMasterTable(CatT_LayerDescription);
    const std::string k = std::to_string(ASuffix);
    const char* const fields[] = {"AUTOR", "AUFDAT", "UEBERVON", "QAL", "ERFNAME", "ERFDAT"};
    // The suffix selects one numbered set of general fields. With ASuffix 2, AUTOR2 goes to column
    // 3 and ERFDAT2 to column 8.
    for (std::int32_t i = 0; i < 6; ++i)
      SetFieldAt(*masterTable, *master, 3 + i, SourceObject.GENDATA_GetFieldContent(std::string(fields[i]) + k));
  }
  static const char* const kModifyDictionaries[] = {"LBSTRAT", "LBPETRO", "LBGENES"};
  for (std::int32_t r = 0; r < source->RecordCount(); ++r) {
    const TGClass_Record& from = *source->FindRecord(r);
    TGClass_Record& to = *layers->AppendObjectRecord(false);
    // Destination columns 3 to 15 take source columns 2 to 14, one position lower.
    for (std::int32_t j = 3; j <= 15; ++j) {
      std::string value = FieldAt(*source, from, j - 1);
      // Columns 4, 5 and 6 pair with the three dictionaries in order, so column 5 is converted
      // with LBPETRO. Changing the column range means changing the offset too.
      if (layerConverter != nullptr && j >= 4 && j <= 6)
        value = layerConverter->CreateTreeSEPModify(kModifyDictionaries[j - 4], value);
      SetFieldAt(*layers, to, j, value);
    }
  }
  // Advanced only after a copy, so a caller's next call works with the following version.
  ++AVersion;
  return master;
}

// ---- Registration ----

void ProvideConversionClasses() {
  // Ties each class ID to its class object; the transfer class is registered here together with
  // the converter.
  ProvideVarnikClass(kVarnikObjectConverterClassID, TGClass_VarnikObjectConverter::StaticVarnikClass());
  ProvideVarnikClass(kVarnikObjectTransferClassID, TGClass_VarnikObjectTransfer::StaticVarnikClass());
}

}  // namespace varnik
