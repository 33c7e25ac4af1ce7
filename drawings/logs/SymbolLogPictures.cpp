// Symbol-log pictures of a layer table or of a structured layer description: a picture per
// layer, component and sub layer with matching codes, the gaps between components filled
// with the layer's own symbols.
#include "drawings/logs/SymbolLogPictures.h"

#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryParseHelper.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "objects/grounddesc/GroundLayerInfo.h"
#include "drawings/logs/LayerPictures.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// Codes of the symbol log are found by group + 15: the data source numbers its groups after
// the fifteen fixed sources of the column.
constexpr std::int32_t kSymbolLogGroupOffset = 15;

using TSymbolLogPicture = std::unique_ptr<TGOG_SymbolLogPicture>;

// Turns the coded fields of layer records into pictures and puts them into the collection the
// caller passes in. LAYERS_CalcSymbolLogPictures finds the layer data and sends a table to
// AddTable and other data to AddLayerDescription. Both walk the layers, get pictures from
// PictureOf and hand them over through Add. When components are used, the layer's own picture is
// just the pattern from which FillGaps covers the stretches the components leave free. The
// collection is held by reference, so it must outlive the builder.
class TSymbolLogBuilder {
 public:
  TSymbolLogBuilder(std::int32_t AGroup, std::int32_t ALanguage, TGOG_SymbolLogPictures& APictures)
      : FGroup(AGroup), FLanguage(ALanguage), FPictures(APictures) {}

  // The picture of one record for ATop..ABottom: the first two matching codes of its fields
  // after the depth-to field; null without a matching code.
  TSymbolLogPicture PictureOf(const TGClass_Record& ARecord, const TGClass_TableStructure& AStructure, double ATop,
                              double ABottom) const {
    TSymbolLogPicture picture;
    std::int32_t found = 0;
    const TGClass_FieldDefs& fields = *AStructure.GetFieldDefs();
    // The scan begins one past the depth-to field and ends at the second symbol. With depth-to at
    // index 3 and 8 fields, indexes 4 to 7 are examined, in that order, so field order decides
    // which codes win.
    for (std::int32_t i = AStructure.GetDepthToFldNr() + 1; i < fields.FieldCount() && found < 2; ++i) {
      const std::string value = ARecord.GetValue(i);
      std::string dictionaryDesc;
      if (value.empty() || !fields.FieldDef(i)->DICT_HasLoadedDictionary(dictionaryDesc)) continue;
      TDictionaryParseHelper parser(*SystemDictionaryRegistration(), value, dictionaryDesc,
                                    AStructure.IsSEPCompatible(i), AStructure.GetSEPDefWB(i));
      // A cut code of 0 or 1 ends this field; other values below 3 and empty pieces are passed
      // over. Each continue leads back to NextCut, so a piece without a match costs no symbol
      // slot.
      while (found < 2) {
        parser.NextCut();
        if (parser.CutCode == 0 || parser.CutCode == 1) break;
        if (parser.CutCode < 3 || parser.CutTeil.empty()) continue;
        const TGClass_DictionaryCodeDef* definition = MatchingDefinition(parser);
        if (definition == nullptr) continue;
        // Created at the first match, so a null result means that no code matched.
        if (!picture) picture = std::make_unique<TGOG_SymbolLogPicture>(ATop, ABottom);
        // found is both slot index and count, and it runs on across fields. If one field gives one
        // match and the next has two, slots 0 and 1 are filled and the last match is not read. The
        // loop conditions keep the index below 2.
        TConsistencyRef& ref = picture->ConsistencyRefs[static_cast<std::size_t>(found++)];
        ref.DrawType = definition->Graphic()->GraphicType();
        ref.SymbolNr = definition->Graphic()->SymbolNumber();
        definition->Sign()->DrawSign(ref.FillSign);
        ref.LegendText = definition->LongWithoutComment();
      }
    }
    return picture;
  }

  // Accepts null, so the result of PictureOf can be passed on untested. Ownership moves to the
  // collection.
  void Add(TSymbolLogPicture APicture) {
    if (APicture) FPictures.Insert(std::move(APicture));
  }

  // The layer's own picture fills ATop..ABottom around its components (in their order); the
  // layer's picture itself is not kept.
  void FillGaps(double ATop, double ABottom, const TGOG_SymbolLogPicture* ALayerPicture,
                const std::vector<const TGOG_SymbolLogPicture*>& AComponents) {
    // Without symbols of its own the layer has nothing to repeat, and the gaps stay empty.
    if (ALayerPicture == nullptr) return;
    // top is the depth down to which the layer is already covered. For a layer 2..10 with
    // components 3..5 and 4..7, copies are made for 2..3 and 7..10. The components must come
    // sorted by depth: if 6..8 came before 3..4, the copy 2..6 would lie over the second one.
    double top = ATop;
    for (const TGOG_SymbolLogPicture* component : AComponents) {
      if (CompareDepth(top, component->PictureTop) < 0) AddCopy(*ALayerPicture, top, component->PictureTop);
      // Moves downwards only, so a component lying inside an earlier one does not reopen a depth
      // that is already covered.
      if (CompareDepth(component->PictureBottom, top) > 0) top = component->PictureBottom;
    }
    // Without components this makes one copy over the whole layer.
    if (CompareDepth(top, ABottom) < 0) AddCopy(*ALayerPicture, top, ABottom);
  }

  void AddTable(const TGClass_VarnikObject& AObject, const TGClass_Table& ATable, bool AUseComponentData);
  void AddLayerDescription(const TG_Varnik& ABorehole, bool AUseComponentData);

 private:
  // A failed lookup at any step gives null, which PictureOf takes as a reason to try the next
  // piece, not to stop.
  const TGClass_DictionaryCodeDef* MatchingDefinition(const TDictionaryParseHelper& AParser) const {
    const TGClass_Dictionary* dictionary =
        SystemDictionaryRegistration()->GetDictionaryByDescriptor(AParser.FinalDictionaryDesc);
    if (dictionary == nullptr) return nullptr;
    char32_t fz = AParser.FZ;
    const TGClass_DictionaryCode* code = dictionary->SEARCH_CODEExt(AParser.CutTeil, fz, nullptr);
    // A code with SymbolLogGroup 3 matches when FGroup is 18.
    if (code == nullptr || code->SymbolLogGroup() + kSymbolLogGroupOffset != FGroup) return nullptr;
    const TGClass_DictionaryCodeDef* definition = code->CodeDefs()->FindCodeDef(FLanguage);
    // Graphic type 0 counts as no symbol, so such a code does not use up one of the two slots.
    if (definition == nullptr || definition->Graphic()->GraphicType() == 0) return nullptr;
    return definition;
  }

  // Takes the symbols of ASource but not its depths, so one layer picture can serve several gaps.
  void AddCopy(const TGOG_SymbolLogPicture& ASource, double ATop, double ABottom) {
    auto copy = std::make_unique<TGOG_SymbolLogPicture>(ATop, ABottom);
    copy->ConsistencyRefs = ASource.ConsistencyRefs;
    FPictures.Insert(std::move(copy));
  }

  // The picture of one ground type of a layer (ASubLayer -1) or sub layer.
  TSymbolLogPicture GroundTypePicture(const TG_Varnik& ABorehole, std::int32_t ALayer, std::int32_t ASubLayer,
                                      std::int32_t AGroundType, double ATop, double ABottom, bool& ACreated) const {
    std::unique_ptr<TG_Varnik> structure;
    std::unique_ptr<TG_Varnik> record;
    ACreated =
        ABorehole.GObjectClassData_CreateStructureAndRuntimeRecord(ALayer, ASubLayer, AGroundType, structure, record);
    const auto* tableStructure = dynamic_cast<const TGClass_TableStructure*>(structure.get());
    const auto* runtimeRecord = dynamic_cast<const TGClass_Record*>(record.get());
    // Tells the two null results apart: ACreated is false when there is no usable structure and
    // record, and true when they exist but hold no matching code.
    ACreated = ACreated && tableStructure != nullptr && runtimeRecord != nullptr;
    if (!ACreated) return nullptr;
    return PictureOf(*runtimeRecord, *tableStructure, ATop, ABottom);
  }

  std::int32_t FGroup;
  std::int32_t FLanguage;
  TGOG_SymbolLogPictures& FPictures;
};

void TSymbolLogBuilder::AddTable(const TGClass_VarnikObject& AObject, const TGClass_Table& ATable,
                                 bool AUseComponentData) {
  if (ATable.RecordCount() == 0) return;
  const TGClass_TableStructure& structure = *ATable.GetTableStructure();
  // Component mode needs both the caller's wish and a table whose layers have components;
  // otherwise each main row gives its picture directly.
  const bool componentMode = AUseComponentData && structure.GetDescription()->LayerHasComponents();
  const std::int32_t layerIDFld = structure.GetDepthLayerIDFld();
  const std::int32_t layerCntFld = structure.GetDepthLayerCntFld();
  const std::int32_t mainRows = ATable.GetTypeDependedRecordCount(-1);
  for (std::int32_t index = 0; index < mainRows; ++index) {
    const TGClass_Record* row = ATable.FindTypeDependedRecord(index);
    if (row == nullptr) continue;
    double top = 0;
    double bottom = 0;
    ATable.GetLayerTopBottom(row, top, bottom);
    if (!componentMode) {
      Add(PictureOf(*row, structure, top, bottom));
      continue;
    }
    const TSymbolLogPicture own = PictureOf(*row, structure, top, bottom);
    std::vector<TGClass_Record*> componentRows;
    AObject.LAYERS_GetLayerComponents(ATable, layerIDFld, row->GetValueInt(layerIDFld), layerCntFld, componentRows);
    std::vector<const TGOG_SymbolLogPicture*> components;
    for (const TGClass_Record* componentRow : componentRows) {
      double componentTop = 0;
      double componentBottom = 0;
      ATable.GetLayerTopBottom(componentRow, componentTop, componentBottom);
      TSymbolLogPicture picture = PictureOf(*componentRow, structure, componentTop, componentBottom);
      // A component without a matching code is left out of the list, so FillGaps treats its
      // interval as a gap and draws the layer's symbols there.
      if (!picture) continue;
      // The plain pointer must be taken before the move, which leaves picture empty. FillGaps
      // reads it later, while the collection owns the picture.
      components.push_back(picture.get());
      Add(std::move(picture));
    }
    FillGaps(top, bottom, own.get(), components);
  }
}

// Tries the ground types of a layer in order and stops at the first that gives a picture, so later
// types do not add overlapping ones.
void TSymbolLogBuilder::AddLayerDescription(const TG_Varnik& ABorehole, bool AUseComponentData) {
  const std::int32_t layerCount = ABorehole.GObjectClassData_GetLayerCount();
  for (std::int32_t layerIndex = 0; layerIndex < layerCount; ++layerIndex) {
    TGroundLayerInfo layer;
    if (!ABorehole.GObjectClassData_GetLayer(layerIndex, layer)) continue;
    for (std::int32_t groundType = 0; groundType < layer.GroundTypeCount; ++groundType) {
      bool created = false;
      TSymbolLogPicture own =
          GroundTypePicture(ABorehole, layerIndex, -1, groundType, layer.Top, layer.Bottom, created);
      if (!created) continue;
      if (!AUseComponentData) {
        // Must be read before the move, after which own is always null.
        const bool produced = static_cast<bool>(own);
        Add(std::move(own));
        if (produced) break;
        continue;
      }
      std::vector<const TGOG_SymbolLogPicture*> components;
      const std::int32_t subLayerCount = ABorehole.GObjectClassData_GetSubLayerCount(layerIndex);
      for (std::int32_t subIndex = 0; subIndex < subLayerCount; ++subIndex) {
        TGroundSubLayerInfo sub;
        if (!ABorehole.GObjectClassData_GetSubLayer(layerIndex, subIndex, sub)) continue;
        // Without both depths a sub layer has no interval to draw; its stretch falls to the
        // layer's own symbols.
        if (!sub.TopDefined || !sub.BottomDefined) continue;
        bool subCreated = false;
        TSymbolLogPicture picture =
            GroundTypePicture(ABorehole, layerIndex, subIndex, 0, sub.Top, sub.Bottom, subCreated);
        if (!picture) continue;
        components.push_back(picture.get());
        Add(std::move(picture));
      }
      FillGaps(layer.Top, layer.Bottom, own.get(), components);
      // The sub layers do not depend on groundType, so another pass after a hit would insert their
      // pictures a second time.
      if (own || !components.empty()) break;
    }
  }
}

}  // namespace

bool LAYERS_CalcSymbolLogPictures(const TGClass_VarnikObject& AObject, std::string_view ADataSourceDesc,
                                  std::int32_t ASymbolLogGroup, bool AUseComponentData,
                                  TGOG_SymbolLogPictures& ASymbolLogPictures, std::int32_t ASymbolLogTRC) {
  const TG_Varnik* data = LayerDataOfSource(AObject, ADataSourceDesc);
  if (data == nullptr) return false;
  TSymbolLogBuilder builder(ASymbolLogGroup, ASymbolLogTRC, ASymbolLogPictures);
  if (const auto* table = dynamic_cast<const TGClass_Table*>(data))
    builder.AddTable(AObject, *table, AUseComponentData);
  else
    builder.AddLayerDescription(*data, AUseComponentData);
  // The collection is not emptied here, so pictures it held before the call also make the result
  // true.
  return ASymbolLogPictures.Count() > 0;
}

}  // namespace varnik
