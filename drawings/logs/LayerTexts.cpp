// Layer texts and their sub-layer segments. A resolved segment is record data, not template: it
// goes back into the macro as a placeholder the translator leaves alone and replaces it only
// after the one translation of the whole macro, so "$NAME$" or "%CALC[...]" held in a value
// stays literal.
#include "drawings/logs/LayerTexts.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/model/ClassSearch.h"
#include "objects/grounddesc/GroundLayerInfo.h"
#include "core/text/MacroText.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/util/MathFunctions.h"
#include "drawings/logs/LayerTableIndex.h"
#include "drawings/logs/LayerPictures.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/StructureLookupScope.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// U+00A7 in UTF-8: a whole code point, so a byte search finds only real section signs.
constexpr std::string_view kSegmentSign = "\xC2\xA7";
// Letters and digits only: nothing the translator reads as a macro.
constexpr std::string_view kPlaceholderStart = "ZebuqSEG";
// Closes the number, so that digits following a segment in the macro are not read as part of it:
// segment 1 followed by "2" becomes "ZebuqSEG1Q2", not index 12.
constexpr std::string_view kPlaceholderEnd = "Q";

// Tells LAYERS_CalculateMacro which table types keep their texts as inserted; the others are
// sorted at the end.
bool IsLayerTableType(std::int32_t ATabType) { return ATabType == 2 || ATabType == 19 || ATabType == 40; }

// The decimals the layout shows the depth-to field with; 0 without one.
std::uint8_t LayoutDecimalsOf(const TGClass_TableStructure& AStructure) {
  const TGClass_FieldDef* depthTo = AStructure.GetDepthToFld();
  return static_cast<std::uint8_t>(depthTo != nullptr ? depthTo->GetLayoutUnitSystemDisplayDecimals() : 0);
}

// Strips '\r' alone, so a '\n' ends the search. A text made only of returns comes back empty, and
// the callers then drop it.
std::string WithoutLeadingReturns(std::string AText) {
  const std::size_t first = AText.find_first_not_of('\r');
  return first == std::string::npos ? std::string() : AText.substr(first);
}

// Resolves the segments of a macro: AResolve gets each segment's inner text and answers what
// replaces it; the macro is translated once by ATranslate, then the resolved texts go in.
class TSegmentedMacro {
 public:
  using TResolver = std::function<std::string(const std::string& AInner)>;

  // Works in three steps: each segment is resolved and swapped for a numbered placeholder, the
  // whole macro is translated, and the resolved texts replace the placeholders. With x resolving
  // to "sand", "A §x§ B" is translated as "A ZebuqSEG0Q B" and ends as "A sand B". AResolve runs
  // for all segments before ATranslate is called, which DescriptionPath relies on because both
  // fill the same record.
  std::string Translate(std::string_view AMacro, const TResolver& AResolve,
                        const std::function<std::string(const std::string&)>& ATranslate) {
    std::string macro(AMacro);
    std::size_t open = macro.find(kSegmentSign);
    while (open != std::string::npos) {
      const std::size_t innerStart = open + kSegmentSign.size();
      const std::size_t close = macro.find(kSegmentSign, innerStart);
      if (close == std::string::npos) break;  // an unclosed segment stays text
      const std::string inner = macro.substr(innerStart, close - innerStart);
      // An empty segment, two signs in a row, is removed without asking the resolver.
      const std::string resolved = inner.empty() ? std::string() : AResolve(inner);
      // An empty answer leaves no placeholder and uses no number. This is how a segment disappears
      // from the layer's text when its components go into the sub-layer texts instead.
      const std::string inserted = resolved.empty() ? std::string() : Placeholder(resolved);
      macro.replace(open, close + kSegmentSign.size() - open, inserted);
      // The macro's length has changed, so the search resumes behind the inserted placeholder and
      // not at the old closing position.
      open = macro.find(kSegmentSign, open + inserted.size());
    }
    return PutResolvedBack(ATranslate(macro));
  }

 private:
  // The number is the text's position in FResolved, so the text is stored first: the first one
  // gets 0.
  std::string Placeholder(const std::string& AResolved) {
    FResolved.push_back(AResolved);
    return PlaceholderName(FResolved.size() - 1);
  }
  // One pass from left to right: a resolved text is never searched again.
  std::string PutResolvedBack(const std::string& ATranslated) const {
    // Without stored texts the translation is returned untouched, even if it contains the
    // placeholder's start word.
    if (FResolved.empty()) return ATranslated;
    std::string text;
    std::size_t from = 0;
    for (std::size_t at = ATranslated.find(kPlaceholderStart); at != std::string::npos;
         at = ATranslated.find(kPlaceholderStart, from)) {
      std::size_t digitsEnd = at + kPlaceholderStart.size();
      std::size_t index = 0;
      while (digitsEnd < ATranslated.size() && ATranslated[digitsEnd] >= '0' && ATranslated[digitsEnd] <= '9')
        index = index * 10 + static_cast<std::size_t>(ATranslated[digitsEnd++] - '0');
      // A placeholder counts only with at least one digit, the end letter and a number that was
      // handed out. At the end of the text compare sees an empty rest and reports no match, so a
      // cut-off placeholder is not accepted.
      const bool whole = digitsEnd > at + kPlaceholderStart.size() &&
                         ATranslated.compare(digitsEnd, kPlaceholderEnd.size(), kPlaceholderEnd) == 0 &&
                         index < FResolved.size();
      // If it is no placeholder, just the start word is copied and the search goes on behind it.
      // With two stored texts, "ZebuqSEG9Q" therefore comes out unchanged, its "9Q" following with
      // the next piece copied.
      const std::size_t end = whole ? digitsEnd + kPlaceholderEnd.size() : at + kPlaceholderStart.size();
      text.append(ATranslated, from, at - from);
      text += whole ? FResolved[index] : ATranslated.substr(at, end - at);
      from = end;
    }
    text.append(ATranslated, from, std::string::npos);
    return text;
  }

  static std::string PlaceholderName(std::size_t AIndex) {
    return std::string(kPlaceholderStart) + std::to_string(AIndex) + std::string(kPlaceholderEnd);
  }

  std::vector<std::string> FResolved;
};

// What a table row's texts are translated with.
struct TTableTranslation {
  // The members are mostly references and a view of the caller's arguments, so an instance must
  // not outlive the call that made it.
  TGClass_VarnikObject& Object;
  TGClass_Table& Table;
  std::int32_t TranslationID;
  std::string_view UnitSystem;
  const TLTO_CalculatedLocTypeVars& CalcVars;
  TSVO_TransOpts TransOpts;

  // The record is all that differs between calls: a component's text is translated with the
  // CalcVars of its main layer, not with depths of its own.
  std::string Of(std::string_view AMacro, TGClass_Record& ARecord) const {
    return Object.TRANSLATE_RecordData(AMacro, TranslationID, UnitSystem, &ARecord, Table.GetTableStructure(),
                                       &CalcVars, TransOpts);
  }
};

// A component text placed at the component's depths, or the main layer's where the component
// stores none; a lone depth equal to the layer's bottom moves just above it.
void AddComponentSubText(const TGClass_Record& AComponent, const TLayerTableIndex& AComponents, double AHG,
                         double ALG, std::string AText, TSVO_SubLayerTexts& AResSubs) {
  const std::int32_t fromFld = AComponents.DepthFromField();
  const std::int32_t toFld = AComponents.DepthToField();
  // A structure without the depth field, with a negative index, is treated like an empty value;
  // the index must be tested before the record is read.
  const bool hasFrom = fromFld >= 0 && !AComponent.GetValueEmpty(fromFld);
  const bool hasTo = toFld >= 0 && !AComponent.GetValueEmpty(toFld);
  const double from = hasFrom ? AComponent.GetValueReal(fromFld) : AHG;
  const double to = hasTo ? AComponent.GetValueReal(toFld) : ALG;
  std::unique_ptr<TSVO_SubLayerText> subText;
  if (hasFrom && hasTo) {
    // Both depths stored: the text gets the component's own range, with MidValue of the two as
    // third depth and the top as fourth.
    subText = std::make_unique<TSVO_SubLayerText>(from, to, MidValue(from, to), from);
  } else if (!hasFrom && !hasTo) {
    subText = std::make_unique<TSVO_SubLayerText>(AHG, ALG, AHG, AHG);
  } else {
    // With one stored depth the range is completed from the layer, but the text sits at the stored
    // depth. In a layer from 1.5 to 4.0, a lone depth-to of 2.0 gives the range 1.5 to 2.0 and the
    // depth 2.0.
    double depth = hasFrom ? from : to;
    // Moves the text's depth alone, not its range: a lone depth-from of 4.0 in a layer ending at
    // 4.0 is placed at 3.999.
    if (CompareDepth(depth, ALG) == 0) depth -= 0.001;
    subText = std::make_unique<TSVO_SubLayerText>(from, to, depth, depth);
  }
  subText->TheText = std::move(AText);
  AResSubs.Insert(std::move(subText));
}

// Answers one segment for a main row by translating its inner text once per component of the same
// layer ID. Without AResSubs the texts are joined in table order with nothing between them and
// returned. With AResSubs each becomes an entry of its own and the returned string stays empty.
std::string ResolveTableSegment(const TTableTranslation& ATranslation, TGClass_Record& ARow, double AHG, double ALG,
                                const std::string& AInner, const TLayerTableIndex& AComponents,
                                TSVO_SubLayerTexts* AResSubs) {
  // A table without components has nothing to go through, so the segment is translated against the
  // row itself and AResSubs is left alone.
  if (!AComponents.WithComponents()) return ATranslation.Of(AInner, ARow);
  std::string resolved;
  for (TGClass_Record* component : AComponents.RowsOf(ARow.GetValueInt(AComponents.LayerIDField()))) {
    // RowsOf includes the layer's main row, whose text would otherwise appear among its
    // components.
    if (component->GetValueInt(AComponents.LayerCounterField()) == 0) continue;
    std::string text = ATranslation.Of(AInner, *component);
    if (text.empty()) continue;
    if (AResSubs == nullptr) {
      resolved += text;
      continue;
    }
    text = WithoutLeadingReturns(std::move(text));
    if (!text.empty()) AddComponentSubText(*component, AComponents, AHG, ALG, std::move(text), *AResSubs);
  }
  return resolved;
}

// The overlap's bounds are dropped: a layer that is only partly inside AVon to ABis is used with
// its full depths.
bool UsedRange(bool AAuto, double AVon, double ABis, double ATop, double ABottom) {
  if (AAuto) return true;
  double top = 0;
  double bottom = 0;
  return GetIntervalOverlap(ATop, ABottom, AVon, ABis, top, bottom);
}

void TablePath(TGClass_VarnikObject& AObject, TGClass_Table& ATable, std::int32_t ATranslationID,
               std::string_view AUnitSystem, double AVon, double ABis, bool AAuto, TSVO_TransOpts ATransOpts,
               std::string_view AMacro, double AAngleFactor, TSVO_LayerTexts& AResTxte,
               TSVO_SubLayerTexts* AResSubs) {
  // Built once and handed to each layer's macro below; without it LAYERS_CalculateRecordMacro
  // would scan the table again for every layer.
  const TLayerTableIndex index(ATable);
  const std::vector<TGClass_Record*>& rows = index.MainRows();
  if (rows.empty()) return;
  const TGClass_TableStructure& structure = *ATable.GetTableStructure();
  const bool nullBased = structure.GetDescription()->NullBasedLayers();
  const std::int32_t depthFromFld = structure.GetDepthFromFldNr();
  const std::int32_t depthToFld = structure.GetDepthToFldNr();
  const std::uint8_t decimals = LayoutDecimalsOf(structure);
  const double elevation = AObject.GENDATA_GetElevation();
  TLTO_CalculatedLocTypeVars calcVars;
  double previousBottom = 0;
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(rows.size()); ++i) {
    TGClass_Record* row = rows[static_cast<std::size_t>(i)];
    // Both depths start at the bottom of the main row before, 0 for the first, and
    // CheckLayerRecordRange works on from there. Its row number i counts main rows, not table
    // rows.
    double top = previousBottom;
    double bottom = previousBottom;
    ATable.CheckLayerRecordRange(row, i, nullBased, false, depthFromFld, depthToFld, top, bottom);
    if (UsedRange(AAuto, AVon, ABis, top, bottom)) {
      // The calculated variables are shared by all layers, so they must be set for this one before
      // its macro runs.
      calcVars.SetLAYERInfo(top, bottom, elevation, AAngleFactor, decimals);
      LAYERS_CalculateRecordMacro(AObject, ATable, *row, top, bottom, AMacro, ATranslationID, AUnitSystem, calcVars,
                                  ATransOpts, AResTxte, AResSubs, &index);
    }
    // Stands outside the range test, so skipped layers count too: with layers ending at 3 and 6
    // and a wanted range of 5 to 8, the second is still handed 3 as its starting depth.
    previousBottom = bottom;
  }
}

// The runtime record of a layer description's texts: the layer table structure's fields, then
// the layer-query ID, name and result.
class TDescriptionRecord {
 public:
  // Looks up the field positions once for all layers. The structure must already hold the special
  // style fields, because the three layer-query values are stored right behind FieldCount; fields
  // added later would take the same positions.
  TDescriptionRecord(TGClass_VarnikObject& AObject, const TG_Varnik& ABorehole, TGClass_TableStructure& AStructure,
                     std::uint8_t ADecimals, double AAngleFactor, std::string_view AMacro)
      : FBorehole(ABorehole), FStructure(AStructure), FDecimals(ADecimals), FAngleFactor(AAngleFactor) {
    FElevation = AObject.GENDATA_GetElevation();
    FRecord = TG_Varnik::CreateRoot<TGClass_Record>();
    const TGClass_FieldDefs& fields = *AStructure.GetFieldDefs();
    FDepthFromFld = AStructure.GetDepthFromFldNr();
    FDepthToFld = AStructure.GetDepthToFldNr();
    FDescFld = fields.FindFieldIndex("GEOLDESC");
    FUnitFld = fields.FindFieldIndex("GROUNDUNIT");
    FSymbolFld = fields.FindFieldIndex("UNITSYMBOL");
    FFieldCount = fields.FieldCount();
    TStringList macros;
    AddMacroNames(AMacro, macros, true);
    for (int i = 0; i < macros.Count(); ++i) {
      const std::string& name = macros[i];
      const std::int32_t field = fields.FindFieldIndex(name);
      // Remembers just those style fields that the macro names, so Fill generates no descriptions
      // that nothing asks for.
      if (field >= 0 && ABorehole.GObjectClassData_HasSpecialTranslationStyle(name))
        FStyleFields.emplace_back(name, field);
    }
  }

  // ASubLayer -1 fills the record for the layer itself.
  void Fill(std::int32_t ALayer, std::int32_t ASubLayer, double ATop, double ABottom, std::string_view ADescription,
            std::string_view AGroundUnit, std::string_view AUnitSymbol, bool AEmptySampleLayer,
            const std::string& AVLQ_ID, const std::string& AVLQ_NAME, const std::string& AVLQ_RESULT) {
    // The one record serves all layers and sub-layers, so Fill must come before each Translate and
    // overwrites every value set earlier. The calculated variables get the depths as numbers, the
    // record gets them as text with FDecimals decimals.
    FCalcVars.SetLAYERInfo(ATop, ABottom, FElevation, FAngleFactor, FDecimals);
    FRecord->SetValue(FDepthFromFld, FloatToStrFixedPoint(ATop, FDecimals));
    FRecord->SetValue(FDepthToFld, FloatToStrFixedPoint(ABottom, FDecimals));
    FRecord->SetValue(FDescFld, ADescription);
    FRecord->SetValue(FUnitFld, AGroundUnit);
    FRecord->SetValue(FSymbolFld, AUnitSymbol);
    FRecord->SetValue(FFieldCount, AVLQ_ID);
    FRecord->SetValue(FFieldCount + 1, AVLQ_NAME);
    FRecord->SetValue(FFieldCount + 2, AVLQ_RESULT);
    for (const auto& [name, field] : FStyleFields) {
      // An empty sample layer has blank style fields for itself, while its sub-layers still get
      // generated descriptions.
      const bool empty = ASubLayer < 0 && AEmptySampleLayer;
      FRecord->SetValue(field, empty ? std::string()
                                     : FBorehole.GObjectClassData_GenerateSpecialStyleDescription(name, ALayer,
                                                                                                  ASubLayer));
    }
  }

  std::string Translate(TGClass_VarnikObject& AObject, std::string_view AMacro, std::int32_t ATranslationID,
                        std::string_view AUnitSystem, TSVO_TransOpts ATransOpts) {
    return AObject.TRANSLATE_RecordData(AMacro, ATranslationID, AUnitSystem, FRecord.get(), &FStructure, &FCalcVars,
                                        ATransOpts);
  }

 private:
  // The borehole and the structure are borrowed and must outlive this record.
  const TG_Varnik& FBorehole;
  TGClass_TableStructure& FStructure;
  std::uint8_t FDecimals;
  double FAngleFactor;
  double FElevation = 0;
  std::unique_ptr<TGClass_Record> FRecord;
  TLTO_CalculatedLocTypeVars FCalcVars;
  std::int32_t FDepthFromFld = -1;
  std::int32_t FDepthToFld = -1;
  std::int32_t FDescFld = -1;
  std::int32_t FUnitFld = -1;
  std::int32_t FSymbolFld = -1;
  std::int32_t FFieldCount = 0;
  std::vector<std::pair<std::string, std::int32_t>> FStyleFields;
};

void DescriptionPath(TGClass_VarnikObject& AObject, const TG_Varnik& ABorehole, const TGClass_Table& AParentTable,
                     std::int32_t ATranslationID, std::string_view AUnitSystem, double AVon, double ABis, bool AAuto,
                     TSVO_TransOpts ATransOpts, std::string_view AMacro, double AAngleFactor,
                     TSVO_LayerTexts& AResTxte, TSVO_SubLayerTexts* AResSubs) {
  // Owns the structure that record refers to. It is declared before record and so destroyed after
  // it. If the borehole supplies no table structure, no texts are made.
  std::unique_ptr<TG_Varnik> created = ABorehole.GObjectClassData_CreateLayerTableStructure();
  auto* structure = dynamic_cast<TGClass_TableStructure*>(created.get());
  if (structure == nullptr) return;
  ABorehole.GObjectClassData_AddSpecialTranslationStyleFields(*structure);
  // The decimals come from the table around the description, not from the structure created here.
  const std::uint8_t decimals = LayoutDecimalsOf(*AParentTable.GetTableStructure());
  TDescriptionRecord record(AObject, ABorehole, *structure, decimals, AAngleFactor, AMacro);
  const std::int32_t layerCount = ABorehole.GObjectClassData_GetLayerCount();
  for (std::int32_t layerIndex = 0; layerIndex < layerCount; ++layerIndex) {
    double top = 0;
    double bottom = 0;
    if (!ABorehole.GObjectClassData_CheckInsertToGraphic(layerIndex, AAuto, AVon, ABis, top, bottom)) continue;
    TGroundLayerInfo layer;
    ABorehole.GObjectClassData_GetLayer(layerIndex, layer);
    // Resolves a segment over the sub-layers of this layer, as ResolveTableSegment does over
    // component rows: joined into the answer without AResSubs, otherwise inserted there with an
    // empty answer.
    const auto resolve = [&](const std::string& inner) {
      std::string resolved;
      const std::int32_t subCount = ABorehole.GObjectClassData_GetSubLayerCount(layerIndex);
      for (std::int32_t subIndex = 0; subIndex < subCount; ++subIndex) {
        TGroundSubLayerInfo sub;
        if (!ABorehole.GObjectClassData_GetSubLayer(layerIndex, subIndex, sub)) continue;
        // Sub-layers are filled without ground unit and unit symbol, so a segment that names those
        // fields finds them empty.
        record.Fill(layerIndex, subIndex, sub.TopCalculated, sub.BottomCalculated, sub.Description, "", "", false,
                    sub.VLQ_ID, sub.VLQ_NAME, sub.VLQ_RESULT);
        std::string text = record.Translate(AObject, inner, ATranslationID, AUnitSystem, ATransOpts);
        if (text.empty()) continue;
        if (AResSubs == nullptr) {
          resolved += text;
          continue;
        }
        text = WithoutLeadingReturns(std::move(text));
        if (text.empty()) continue;
        auto subText = std::make_unique<TSVO_SubLayerText>(sub.TopCalculated, sub.BottomCalculated, sub.RemarkDepth,
                                                           sub.TopCalculated);
        subText->TheText = std::move(text);
        AResSubs->Insert(std::move(subText));
      }
      return resolved;
    };
    const auto translate = [&](const std::string& macro) {
      // The record must be filled again here, since resolving the segments left the last
      // sub-layer's values in it.
      record.Fill(layerIndex, -1, layer.Top, layer.Bottom, layer.Description, layer.GroundUnit, layer.UnitSymbol,
                  layer.RuntimeEmptySampleLayer, layer.VLQ_ID, layer.VLQ_NAME, layer.VLQ_RESULT);
      return record.Translate(AObject, macro, ATranslationID, AUnitSystem, ATransOpts);
    };
    auto text = std::make_unique<TSVO_LayerText>(layer.Bottom, nullptr);
    // A new TSegmentedMacro for each layer starts its numbering at 0 and carries no resolved texts
    // over from the layer before.
    text->TheText = TSegmentedMacro().Translate(AMacro, resolve, translate);
    AResTxte.Insert(std::move(text));
  }
}

}  // namespace

void LAYERS_CalculateRecordMacro(TGClass_VarnikObject& AObject, TGClass_Table& ATable, TGClass_Record& ARecord,
                                 double AHG, double ALG, std::string_view AMacro, std::int32_t ATranslationID,
                                 std::string_view AUnitSystem, const TLTO_CalculatedLocTypeVars& ACalcVars,
                                 TSVO_TransOpts ATransOpts, TSVO_LayerTexts& AResTxte, TSVO_SubLayerTexts* AResSubs,
                                 const TLayerTableIndex* AComponents) {
  // Declared outside the branch because AComponents points into it until the function ends. An
  // index passed in must have been built from ATable, as its rows are translated against that
  // table.
  std::unique_ptr<TLayerTableIndex> ownIndex;
  if (AComponents == nullptr) {
    ownIndex = std::make_unique<TLayerTableIndex>(ATable);
    AComponents = ownIndex.get();
  }
  const TTableTranslation translation{AObject, ATable, ATranslationID, AUnitSystem, ACalcVars, ATransOpts};
  const auto resolve = [&](const std::string& inner) {
    return ResolveTableSegment(translation, ARecord, AHG, ALG, inner, *AComponents, AResSubs);
  };
  const auto translate = [&](const std::string& macro) { return translation.Of(macro, ARecord); };
  auto text = std::make_unique<TSVO_LayerText>(ALG, &ARecord);
  text->TheText = TSegmentedMacro().Translate(AMacro, resolve, translate);
  AResTxte.Insert(std::move(text));
}

// Gives one row's text as a string. No sub-layer list is passed, so component texts end up joined
// inside it. No index is passed either, so each call scans the table; for a whole column
// LAYERS_CalculateMacro shares one index.
std::string LAYERS_CalculateRecordMacro(TGClass_VarnikObject& AObject, TGClass_FieldDef::TFieldUnitType AFieldUnitType,
                                        std::string_view AUnitSystem, TGClass_Table& ATable, TGClass_Record& ARecord,
                                        std::string_view AMacro, std::int32_t ATranslationID,
                                        TSVO_TransOpts ATransOpts) {
  double top = 0;
  double bottom = 0;
  ATable.GetLayerTopBottom(&ARecord, top, bottom);
  const TGClass_FieldDef* depthTo = ATable.GetTableStructure()->GetDepthToFld();
  // Uses the decimals of the requested unit system, unlike the column path, which takes those of
  // the layout.
  const auto decimals = static_cast<std::uint8_t>(
      depthTo != nullptr ? depthTo->GetNumericDisplayDecimals(AFieldUnitType, AUnitSystem) : 0);
  TLTO_CalculatedLocTypeVars calcVars;
  calcVars.SetLAYERInfo(top, bottom, AObject.GENDATA_GetElevation(), 1.0, decimals);
  TSVO_LayerTexts texts;
  LAYERS_CalculateRecordMacro(AObject, ATable, ARecord, top, bottom, AMacro, ATranslationID, AUnitSystem, calcVars,
                              ATransOpts, texts, nullptr);
  return texts.Count() > 0 ? texts.At(0)->TheText : std::string();
}

void LAYERS_CalculateMacro(TGClass_VarnikObject& AObject, TGClass_Table* ADataTable, std::string_view ATabDesc,
                           std::int32_t ATranslationID, std::string_view AUnitSystem, double AVon, double ABis,
                           bool AAuto, TSVO_TransOpts ATransOpts, std::string_view AMacro, double AAngleFactor,
                           TSVO_LayerTexts& AResTxte, TSVO_SubLayerTexts* AResSubs) {
  // Every layer's macro looks up the same structures of the object: one scope for the column.
  const TStructureLookupScope lookups(AObject);
  const TG_Varnik* data = LayerDataOfSource(AObject, ATabDesc);
  if (data == nullptr) return;
  // The source is found as const, but the translation takes a table and rows that are not const.
  auto* table = const_cast<TGClass_Table*>(dynamic_cast<const TGClass_Table*>(data));
  if (table == nullptr) {
    // A layer description is drawn only from inside its table; a borehole of an object's ground
    // description lies there below the description's collection.
    const auto* parent = data->GetParentClass<TGClass_Table>();
    if (parent != nullptr)
      DescriptionPath(AObject, *data, *parent, ATranslationID, AUnitSystem, AVon, ABis, AAuto, ATransOpts, AMacro,
                      AAngleFactor, AResTxte, AResSubs);
    return;
  }
  // Replaces the rows, not the choice of path: ATabDesc must still lead to a table, and for a
  // layer description ADataTable is not used.
  if (ADataTable != nullptr) table = ADataTable;
  TablePath(AObject, *table, ATranslationID, AUnitSystem, AVon, ABis, AAuto, ATransOpts, AMacro, AAngleFactor,
            AResTxte, AResSubs);
  // The type is asked from the table actually used, so a replacing ADataTable also decides about
  // the sorting.
  if (!IsLayerTableType(table->GetTableStructure()->GetDescription()->Tab_Type())) AResTxte.SortUp();
}

}  // namespace varnik
