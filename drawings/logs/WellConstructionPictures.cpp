// Well-construction pictures from the well tables of one well version (borehole 27, back fill
// 28, casing 29 and special elements 30, each else its older type 4 to 7).
#include "drawings/logs/WellConstructionPictures.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/model/Varnik.h"
#include "core/util/FloatCompare.h"
#include "core/util/MathFunctions.h"
#include "core/util/Messages.h"
#include "drawings/logs/WellColumnParameters.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/StructureLookupScope.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

constexpr std::int32_t kBoreholeTable = 27;
constexpr std::int32_t kBackfillTable = 28;
constexpr std::int32_t kCasingTable = 29;
constexpr std::int32_t kSpecialTable = 30;
// Both casing walks, in AddElements and in WELL_CalcFILPics, visit strings 1 to 9, so a casing
// record with a higher string number is neither drawn nor counted.
constexpr std::int32_t kCasingStrings = 9;
// Runtime values of a back-fill record beyond its fields: the unsplit depth texts and the mark
// of a piece split off another record.
constexpr std::int32_t kUnsplitFromValue = 4711;
constexpr std::int32_t kUnsplitToValue = 4712;
constexpr std::int32_t kSplitPieceValue = 4713;
constexpr std::uint16_t kBoreholeDiameterText = 2289;

// The text columns of the well texts by their item.
const TGClass_WellTableText* TextColumn(const TGClass_WellText* AWellText, std::int32_t AItem) {
  // Null well texts give a null column, which UseText turns into false, so callers need no
  // separate check for missing text settings.
  return AWellText != nullptr ? AWellText->Column(AItem) : nullptr;
}

bool UseText(const TGClass_WellTableText* AText) { return AText != nullptr && AText->UseText(); }

// A negative index stands for a column the table does not have. It counts as having no value, so
// callers may pass the result of FindFieldIndex unchecked.
bool HasValue(const TGClass_Record& ARecord, std::int32_t AField) {
  return AField >= 0 && !ARecord.GetValueEmpty(AField);
}

// A missing column reads as NaN rather than 0. Comparisons such as "wide > maximum" are then
// false, so an absent width cannot pass for a real one.
double RealOf(const TGClass_Record& ARecord, std::int32_t AField) {
  return AField >= 0 ? ARecord.GetValueReal(AField) : NAN;
}

// Clamps before the cast, since converting an out-of-range double to a byte is undefined: -1 gives
// 0, 300 gives 255, and 2.9 is cut to 2.
std::uint8_t ByteOf(double AValue) { return static_cast<std::uint8_t>(AValue < 0 ? 0 : (AValue > 255 ? 255 : AValue)); }

std::uint8_t DisplayDecimals(const TGClass_Table& ATable, std::int32_t AField) {
  const TGClass_FieldDef* field = AField >= 0 ? ATable.GetFieldDefs()->FieldDef(AField) : nullptr;
  return field != nullptr ? ByteOf(field->GetLayoutUnitSystemDisplayDecimals()) : 0;
}

// A code's sign and what its definition says of drawing it.
struct TCodeSign {
  TDrawSign Sign{};
  // Null when the table lacks the code column, when there is no dictionary registration, or when
  // the lookup gives no definition. The accessors below then return 0, while Sign stays as the
  // lookup left it.
  const TGClass_DictionaryCodeDef* Definition = nullptr;
  bool TopDepthOnly = false;

  // Dereferences Definition without a check, so callers must test it for null first, as the three
  // accessors using it do.
  std::uint8_t Graphic(std::int32_t AItem) const {
    return static_cast<std::uint8_t>(Definition->Graphic()->GetPVByte(AItem));
  }
  std::uint8_t GraphicType() const { return Definition != nullptr ? ByteOf(Definition->Graphic()->GraphicType()) : 0; }
  std::uint8_t SymbolNumber() const {
    return Definition != nullptr ? ByteOf(Definition->Graphic()->SymbolNumber()) : 0;
  }
  std::uint8_t LineStyle() const {
    return Definition != nullptr ? Graphic(TGClass_DictionaryCodeGraphic::LineStyleIdent) : 0;
  }
  std::uint8_t DrawOrder() const {
    return Definition != nullptr ? Graphic(TGClass_DictionaryCodeGraphic::DrawOrderIdent) : 0;
  }
  std::uint8_t TextAlign() const {
    return Definition != nullptr ? Graphic(TGClass_DictionaryCodeGraphic::TextAlignIdent) : 0;
  }
};

// Looks up the sign of the code in the named column, in the dictionary set by that column's field
// definition. The call fills Sign and TopDepthOnly through references. If the column or the
// registration is missing, the default result comes back with a null Definition.
TCodeSign SignOfCode(const TGClass_Table& ATable, const TGClass_Record& ARecord, std::string_view AField,
                     std::int32_t ALanguage) {
  TCodeSign result;
  const std::int32_t field = ATable.FindFieldIndex(AField);
  const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  if (field < 0 || registration == nullptr) return result;
  result.Definition = registration->SIGN_CalculateSingleSign(ARecord.GetValue(field),
                                                             ATable.GetFieldDefs()->FieldDef(field)->Field_Dic(),
                                                             ALanguage, result.Sign, result.TopDepthOnly);
  return result;
}

// Works on tables with an ELCODE column. A table without it, or a program state without a
// dictionary registration, has no measuring points.
bool IsMeasuringPointCode(const TGClass_Table& ATable, const TGClass_Record& ARecord) {
  const std::int32_t field = ATable.FindFieldIndex("ELCODE");
  const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  return field >= 0 && registration != nullptr &&
         registration->CODEIsMeasurementPointCode(ARecord.GetValue(field),
                                                  ATable.GetFieldDefs()->FieldDef(field)->Field_Dic());
}

// The borehole's "BLWIDE" at a depth: the first borehole record of the version holding it.
double BoreholeDiameterAt(TGClass_Table* ABorehole, std::int32_t AVersion, double ADepth, double ANone) {
  // ANone is returned when there is no table or no section holds the depth. Both section ends are
  // inclusive and the first match wins: with sections 0 to 10 of 300 and then 10 to 20 of 200,
  // depth 10 gives 300. A matching section without a BLWIDE column gives NaN, not ANone.
  if (ABorehole == nullptr) return ANone;
  const std::int32_t begField = ABorehole->FindFieldIndex("BLBEG");
  const std::int32_t endField = ABorehole->FindFieldIndex("BLEND");
  const std::int32_t wideField = ABorehole->FindFieldIndex("BLWIDE");
  for (const TGClass_Record* record : ABorehole->Records(AVersion))
    if (CompareFloatNaN(RealOf(*record, begField), ADepth, 0) <= 0 &&
        CompareFloatNaN(ADepth, RealOf(*record, endField), 0) <= 0)
      return RealOf(*record, wideField);
  return ANone;
}

// Fills one TSVO_DrawWellElements from the well tables of one version. Build runs the steps in a
// fixed order, because each leaves maxima in FElements that later ones read: the borehole sets the
// default width of the back fill, and the final layout needs the diameters and the casing string
// count. Texts pass through Translate and PlaceText, with FVariables holding the depth data of the
// element in hand. It keeps references and pointers to its arguments, so they must outlive it.
class TWellPicturesBuilder {
 public:
  TWellPicturesBuilder(TGClass_VarnikObject& AObject, std::int32_t AVersion, TSVO_DrawWellElements& AElements,
                       const TGClass_Piezometers* APiezometers, const TGClass_WellText* AWellText, double AAngleFactor,
                       std::string_view AUnitSystem)
      : FObject(AObject),
        FVersion(AVersion),
        FElements(AElements),
        FPiezometers(APiezometers),
        FWellText(AWellText),
        FAngleFactor(AAngleFactor),
        FUnitSystem(AUnitSystem),
        FElevation(AObject.GENDATA_GetElevation()),
        FBorehole(AObject.TABLES_FindWellTableByType(kBoreholeTable)) {}

  void Build();

 private:
  void AddBorehole();
  void AddBackfill();
  // May insert split pieces into AWorking right behind AIndex, so the caller's loop must read the
  // record count again on each pass.
  void AddBackfillRecord(TGClass_Table& AWorking, std::int32_t AIndex, double ADefaultWidth,
                         std::vector<std::unique_ptr<TSVO_BackFillPic>>& APictures, bool& AAnyOwnWidth);
  // Casing strings (29) or special elements (30); the number of casing strings with elements.
  std::int32_t AddElements(std::int32_t ATableType);
  // AString is the string number stored in the table; ACounted is how many earlier strings had
  // records. They differ as soon as a string number is left out.
  void AddElement(TGClass_Table& ATable, std::int32_t ATableType, TGClass_Record& AElement, std::int32_t AString,
                  std::int32_t ACounted);
  std::string FilterText(const TGClass_Record& AElement, const TGClass_Table& ATable, std::int32_t AFolge);
  // AFolgDum and AHalfDum depend on the caller: casing passes the string position and half the
  // diameter, the others a width or -1. With AAlign 0, an AFolgDum of -1 asks for the borehole
  // diameter at the text's depth.
  void PlaceText(double ATop, double ABottom, std::uint8_t AAlign, double AFolgDum, double AHalfDum, std::string AText,
                 bool ADrawMurmel);
  std::string Translate(const TGClass_WellTableText& AText, TGClass_Record& ARecord,
                        TGClass_TableStructure& AStructure);
  // The present bound stands first in each list, so a NaN depth, which compares false, does not
  // replace it.
  void Widen(double AFrom, double ATo) {
    FElements.MinDepth = std::min({FElements.MinDepth, AFrom, ATo});
    FElements.MaxDepth = std::max({FElements.MaxDepth, AFrom, ATo});
  }
  const TGClass_WellTableText* Text(std::int32_t AItem) const { return TextColumn(FWellText, AItem); }
  bool HidePiezometer(std::int32_t AString) const {
    return FPiezometers != nullptr && FPiezometers->HidePiezometer(AString);
  }
  // Dereferences the pointer directly, so WellGraphicOptions must be set in the elements before
  // Build runs.
  const TGClass_WellGraphicOptions& GraphicOptions() const { return *FElements.WellGraphicOptions; }

  TGClass_VarnikObject& FObject;
  std::int32_t FVersion;
  TSVO_DrawWellElements& FElements;
  const TGClass_Piezometers* FPiezometers;
  const TGClass_WellText* FWellText;
  double FAngleFactor;
  std::string FUnitSystem;
  double FElevation;
  // Null when the object has no borehole table; each step that uses it handles that case.
  TGClass_Table* FBorehole;
  // SetFILInfo must refill this before a Translate call, or the text would show the depths of the
  // element before. FilterText relies on the values AddElement has just set.
  TLTO_CalculatedLocTypeVars FVariables;
  // The last back-fill label that was placed, kept so that neighbouring records with the same text
  // get one label.
  std::string FLastBackfillText;
};

void TWellPicturesBuilder::PlaceText(double ATop, double ABottom, std::uint8_t AAlign, double AFolgDum, double AHalfDum,
                                     std::string AText, bool ADrawMurmel) {
  const TDepthAlign align = FElements.WellTextOptions->DepthAlign();
  // The middle is the default and also the starting point of the automatic mode: an element from
  // 10 to 20 starts with its text at 15.
  double depth = (ATop + ABottom) / 2;
  if (align == da_Top) depth = ATop;
  if (align == da_Bottom) depth = ABottom;
  if (align == da_Automatic) {
    // A text too near an earlier one moves half way down to the element's bottom.
    for (const TSVO_WellTextPic* other : FElements.ElementTexts)
      if (std::max(depth, other->Teufe) - std::fabs(std::min(depth, other->Teufe)) < 0.5) {
        // With a text at 15.2 already placed, one meant for 15 in an element down to 20 moves to
        // 17.5. The break allows a single move, and the new depth is not compared again.
        depth = (depth + ABottom) / 2;
        break;
      }
  }
  // Must follow the choice of depth, since the borehole may have another diameter where the text
  // ends up. If no section holds that depth, -1 stays.
  if (AAlign == 0 && AFolgDum == -1) AFolgDum = BoreholeDiameterAt(FBorehole, FVersion, depth, AFolgDum);
  FElements.ElementTexts.Insert(
      std::make_unique<TSVO_WellTextPic>(depth, AAlign, AFolgDum, AHalfDum, std::move(AText), ADrawMurmel));
}

std::string TWellPicturesBuilder::Translate(const TGClass_WellTableText& AText, TGClass_Record& ARecord,
                                            TGClass_TableStructure& AStructure) {
  return FObject.TRANSLATE_RecordData(AText.TextMacro(), FElements.TextLanguageID, FUnitSystem, &ARecord, &AStructure,
                                      &FVariables, TSVO_TransOpts{to_UseChar13});
}

void TWellPicturesBuilder::AddBorehole() {
  // Reset before the table check, because back fill and the final layout read this maximum even
  // when there is no borehole table.
  FElements.MaxBoreholeDiameter = 0;
  if (FBorehole == nullptr) return;
  const std::int32_t begField = FBorehole->FindFieldIndex("BLBEG");
  const std::int32_t endField = FBorehole->FindFieldIndex("BLEND");
  const std::int32_t wideField = FBorehole->FindFieldIndex("BLWIDE");
  const std::int32_t codeField = FBorehole->FindFieldIndex("BLCODE");
  const bool drawBorehole = GraphicOptions().DrawBorehole();
  // The code sign is used only when the option is on and BLCODE is a dictionary field; otherwise
  // the interval is drawn with an empty sign and line type -1.
  const bool useCode =
      GraphicOptions().UseBLCODE() && codeField >= 0 && FBorehole->GetFieldDefs()->FieldDef(codeField)->IsDicField();
  const TGClass_WellTableText* text = Text(TGClass_WellText::TextBoreholeIdent);
  for (TGClass_Record* record : FBorehole->Records(FVersion)) {
    // A section missing either depth is left out entirely: it affects neither the depth range nor
    // the largest diameter.
    if (!HasValue(*record, begField) || !HasValue(*record, endField)) continue;
    const double begin = record->GetValueReal(begField);
    // An end above the begin is pulled to the begin, giving an interval of zero length instead of
    // a reversed one.
    const double end = std::max(record->GetValueReal(endField), begin);
    Widen(begin, end);
    const double wide = RealOf(*record, wideField);
    // Gathered before the drawing option is tested, since a borehole that is not drawn still sets
    // the default width of the back fill and the room for the casing strings. A NaN width is
    // passed over.
    if (!std::isnan(wide) && wide > FElements.MaxBoreholeDiameter) FElements.MaxBoreholeDiameter = wide;
    if (!drawBorehole) continue;
    FElements.DepthTexts.Add(begin);
    FElements.DepthTexts.Add(end);
    // Stored layouts rely on it: without the borehole text the intervals are not drawn.
    if (!UseText(text)) continue;
    FVariables.SetFILInfo(begin, end, FElevation, FAngleFactor, DisplayDecimals(*FBorehole, begField));
    std::string label = Translate(*text, *record, *FBorehole->GetTableStructure());
    // The first -1 makes PlaceText look up the borehole diameter when the alignment is 0; with
    // alignment 1 it is stored as it is.
    if (!label.empty()) PlaceText(begin, end, text->TickAlign() == 1 ? 1 : 0, -1, -1, std::move(label), true);
    TCodeSign sign;
    if (useCode) sign = SignOfCode(*FBorehole, *record, "BLCODE", FElements.SignLanguageID);
    // -1 marks that no code definition gives a line style, which keeps this case apart from a
    // defined style of 0.
    const std::int32_t lineType = sign.Definition != nullptr ? sign.LineStyle() : -1;
    FElements.BoreholeElements.Insert(std::make_unique<TSVO_BackFillPic>(begin, end, wide, sign.Sign, lineType));
  }
}

void TWellPicturesBuilder::AddBackfill() {
  TGClass_Table* backfill = FObject.TABLES_FindWellTableByType(kBackfillTable);
  if (backfill == nullptr) return;
  // Works on a copy, because splitting inserts records and writes runtime values that must not
  // reach the object's own table. Only the records of this version are copied.
  auto working = TGClass_Table::CreateFromSystemStructure({});
  working->GetFieldDefs()->AssignClass(backfill->GetFieldDefs());
  for (const TGClass_Record* record : backfill->Records(FVersion))
    working->GetTableData()->AppendRecord(working->RecordCount() + 1, false)->AssignValues(*record);
  if (working->RecordCount() == 0) return;
  // Taken once before the loop. A record with its own width can raise MaxBoreholeDiameter, and
  // that must not change the default of the records after it.
  const double defaultWidth = FElements.MaxBoreholeDiameter;
  std::vector<std::unique_ptr<TSVO_BackFillPic>> pictures;
  bool anyOwnWidth = false;
  FLastBackfillText.clear();
  // The record count is read afresh on each pass, as pieces inserted at i + 1 must get their turn
  // in this same loop.
  for (std::int32_t i = 0; i < working->RecordCount(); ++i)
    AddBackfillRecord(*working, i, defaultWidth, pictures, anyOwnWidth);
  // A single record with its own width switches the comparer for the whole set. That is known only
  // after the last record, so the pictures are gathered first; the stable sort keeps the order of
  // equal ones.
  const auto order = anyOwnWidth ? &TBackFillPicWideComparer : &TBackFillPicComparer;
  std::stable_sort(pictures.begin(), pictures.end(),
                   [order](const auto& a, const auto& b) { return order(a.get(), b.get()) < 0; });
  for (auto& picture : pictures) FElements.BackFillElements.Insert(std::move(picture));
}

void TWellPicturesBuilder::AddBackfillRecord(TGClass_Table& AWorking, std::int32_t AIndex, double ADefaultWidth,
                                             std::vector<std::unique_ptr<TSVO_BackFillPic>>& APictures,
                                             bool& AAnyOwnWidth) {
  TGClass_Record& record = *AWorking.GetRecord(AIndex);
  const std::int32_t begField = AWorking.FindFieldIndex("VFBEG");
  const std::int32_t endField = AWorking.FindFieldIndex("VFEND");
  const std::int32_t wideField = AWorking.FindFieldIndex("VFWIDE");
  const double from = RealOf(record, begField);
  const double to = std::max(RealOf(record, endField), from);
  // Keeps the full interval for the text before any splitting. A piece is skipped, as its own
  // depth fields hold just its part of the interval.
  if (record.GetValue(kSplitPieceValue) != "1") {
    record.SetValue(kUnsplitFromValue, record.GetValue(begField));
    record.SetValue(kUnsplitToValue, record.GetValue(endField));
  }
  // Three cases: no VFWIDE column leaves 0, an empty value takes the default, and a stored value
  // becomes the record's own width.
  double width = 0;
  bool ownWidth = false;
  if (wideField >= 0) {
    if (record.GetValueEmpty(wideField)) {
      width = ADefaultWidth;
    } else {
      width = record.GetValueReal(wideField);
      // Runs before the drawing option is tested, so a wide back fill enlarges the layout even
      // when it is not drawn.
      if (width > FElements.MaxBoreholeDiameter) FElements.MaxBoreholeDiameter = width;
      ownWidth = AAnyOwnWidth = true;
    }
  }
  // Unlike boreholes and casing elements, back fill that is not drawn leaves here before it can
  // widen the depth range.
  if (!GraphicOptions().DrawBackfill()) return;
  const TCodeSign sign = SignOfCode(AWorking, record, "VFCODE", FElements.SignLanguageID);
  double textWidth = -1;
  const auto addPicture = [&](double ATop, double ABottom, double AWidth) {
    APictures.push_back(std::make_unique<TSVO_BackFillPic>(ATop, ABottom, AWidth, sign.Sign, -1));
  };
  // A record with its own width, or without a borehole to follow, is drawn as one piece. Otherwise
  // it takes the width of each borehole section it passes through.
  if (FBorehole == nullptr || ownWidth) {
    addPicture(from, to, width);
    if (width > 0) textWidth = width;
  } else {
    bool overlapped = false;
    const std::int32_t blBeg = FBorehole->FindFieldIndex("BLBEG");
    const std::int32_t blEnd = FBorehole->FindFieldIndex("BLEND");
    const std::int32_t blWide = FBorehole->FindFieldIndex("BLWIDE");
    // Handles one section per turn: the first overlap is drawn and the rest goes back into the
    // table as pieces. A fill from 5 to 30 against a section from 10 to 20 draws 10 to 20 and
    // inserts 5 to 10 and 20 to 30.
    for (std::int32_t b = 0; b < FBorehole->RecordCount() && !overlapped; ++b) {
      const TGClass_Record& section = *FBorehole->GetRecord(b);
      const double sectionTop = RealOf(section, blBeg);
      const double sectionBottom = RealOf(section, blEnd);
      double top = 0;
      double bottom = 0;
      if (CompareFloatNaN(sectionTop, sectionBottom, 0) == 0 ||
          !GetIntervalOverlap(from, to, sectionTop, sectionBottom, top, bottom))
        continue;
      overlapped = true;
      // The pieces outside this section take their own turn after this record.
      if (CompareFloatNaN(top, from, 0) > 0) {
        TGClass_Record* piece = AWorking.GetTableData()->InsertRecord(AIndex + 1);
        piece->AssignValues(record);
        piece->SetValueReal(endField, top);
        piece->SetValue(kSplitPieceValue, "1");
      }
      if (CompareFloatNaN(bottom, to, 0) < 0) {
        // Inserted at the same index as the upper piece, so it pushes that one back and the lower
        // piece is handled first.
        TGClass_Record* piece = AWorking.GetTableData()->InsertRecord(AIndex + 1);
        piece->AssignValues(record);
        piece->SetValueReal(begField, bottom);
        piece->SetValue(kSplitPieceValue, "1");
      }
      addPicture(top, bottom, RealOf(section, blWide));
    }
    // Back fill outside the borehole sections is still drawn, over its whole length and with the
    // default width.
    if (!overlapped) addPicture(from, to, ADefaultWidth);
  }
  // Uses the whole interval of this turn, also when only part of it was drawn. Inserted pieces add
  // their own depths later, so the split depths get marks too.
  Widen(from, to);
  FElements.DepthTexts.Add(from);
  FElements.DepthTexts.Add(to);

  const TGClass_WellTableText* text = Text(TGClass_WellText::TextBackfillIdent);
  if (!UseText(text)) return;
  TGClass_Record& current = *AWorking.GetRecord(AIndex);
  // Puts the unsplit depths back so that the text names the full interval. This must come after
  // the pieces were copied and inserted; the locals from and to still hold the depths of this turn
  // and place the text.
  current.SetValue(begField, current.GetValue(kUnsplitFromValue));
  current.SetValue(endField, current.GetValue(kUnsplitToValue));
  FVariables.SetFILInfo(RealOf(current, begField), RealOf(current, endField), FElevation, FAngleFactor,
                        DisplayDecimals(AWorking, begField));
  std::string label = Translate(*text, current, *AWorking.GetTableStructure());
  // Pieces of one record normally translate to the same text, so just the first gets a label. The
  // same holds for separate records that follow each other with equal text.
  if (label.empty() || label == FLastBackfillText) return;
  FLastBackfillText = label;
  const std::uint8_t align = text->TickAlign() == 0 || text->TickAlign() == 2 ? 0 : 1;
  PlaceText(from, to, align, textWidth, -1, std::move(label), true);
}

// Returns the text of the measuring point linked through INVID, empty when none is found. It also
// has a side effect: for two table types it adds a picture at the depth in SPDSTGW, whether or not
// the filter text is in use.
std::string TWellPicturesBuilder::FilterText(const TGClass_Record& AElement, const TGClass_Table& ATable,
                                             std::int32_t AFolge) {
  TGClass_Record* point = nullptr;
  TGClass_TableStructure* pointStructure = nullptr;
  if (!FObject.WELL_FindFilterByInvID(AElement.GetValue(ATable.FindFieldIndex("INVID")), point, pointStructure) ||
      point == nullptr || pointStructure == nullptr)
    return {};
  const std::string table = pointStructure->GetStructureDescriptor();
  if (table == "IBSPDATA" || table == "SOTSPDAT") {
    const std::int32_t restWater = pointStructure->GetFieldDefs()->FindFieldIndex("SPDSTGW");
    if (HasValue(*point, restWater)) {
      const double depth = point->GetValueReal(restWater);
      // Carries the string position of the element, so that the extra picture belongs to the same
      // casing string.
      FElements.CasingElements.Insert(TSVO_WellPic::CreateGW(static_cast<std::uint8_t>(AFolge), depth,
                                                             BoreholeDiameterAt(FBorehole, FVersion, depth, 0)));
    }
  }
  const TGClass_WellTableText* text = Text(TGClass_WellText::TextFilterIdent);
  return UseText(text) ? Translate(*text, *point, *pointStructure) : std::string();
}

// Updates the depth range and the largest diameter first, then leaves if the element is not to be
// drawn. After that it settles thickness, diameter and alignment by graphic type, inserts the
// picture and its depth marks, and places the text last.
void TWellPicturesBuilder::AddElement(TGClass_Table& ATable, std::int32_t ATableType, TGClass_Record& AElement,
                                      std::int32_t AString, std::int32_t ACounted) {
  const bool casing = ATableType == kCasingTable;
  const std::int32_t begField = ATable.FindFieldIndex("ELBEG");
  const std::int32_t endField = ATable.FindFieldIndex("ELEND");
  const std::int32_t wideField = ATable.FindFieldIndex("ELWIDE");
  const std::int32_t thickField = ATable.FindFieldIndex("ELTHICKN");
  const double begin = RealOf(AElement, begField);
  double end = std::max(RealOf(AElement, endField), begin);
  double diameter = RealOf(AElement, wideField);
  Widen(begin, end);
  // Casing strings are numbered by those that have records: with records in strings 1 and 3, the
  // positions are 1 and 2. Special elements share position 1.
  const std::int32_t folge = casing ? ACounted + 1 : 1;
  double& maxDiameter = casing ? FElements.MaxCasingDiameter : FElements.MaxSpecialDiameter;
  if (diameter > maxDiameter) maxDiameter = diameter;
  // The hide setting is asked with the counted position, not the stored string number. A hidden
  // string has already entered the maximum and is still counted in AddElements, so it keeps its
  // place in the layout.
  if (casing && (!GraphicOptions().DrawCasing() || HidePiezometer(folge))) return;
  if (!casing && !GraphicOptions().DrawSpecialCasing()) return;

  const double storedThickness = RealOf(AElement, thickField);
  double ws = std::isnan(storedThickness) || storedThickness < 0 ? 0 : storedThickness;
  bool drawMurmel = true;
  std::uint8_t textAlign = 1;
  const TCodeSign sign = SignOfCode(ATable, AElement, "ELCODE", FElements.SignLanguageID);
  const std::uint8_t graphicType = sign.GraphicType();
  if (sign.Definition != nullptr) {
    textAlign = sign.TextAlign();
    if (textAlign == 0) textAlign = casing ? 1 : 2;
    // Without a usable stored thickness the intensity of the sign takes its place, negated: 3
    // becomes -3. Graphic types 5, 12, 18, 19 and 21 replace this value below.
    if (ws == 0)
      ws = -static_cast<double>(sign.Definition->Sign()->GetPVByte(TGClass_DictionaryCodeSign::IntensityIdent));
  }
  switch (graphicType) {
    case 4:
      // Drawn as a point at its top depth. The stored diameter and end have already counted
      // towards the maximum and the depth range.
      diameter = 0;
      end = begin;
      drawMurmel = false;
      break;
    case 5: {
      // A cone reaches the diameter of the element of its string that starts at its end.
      ws = 0;
      // For this type ws carries a diameter, not a thickness: a cone from 20 to 22 above an
      // element starting at 22 with ELWIDE 125 gets 125. The depths must be exactly equal, and
      // without a match ws stays 0.
      for (const TGClass_Record* next : ATable.Records(FVersion, AString))
        if (RealOf(*next, begField) == end) {
          const double nextWide = RealOf(*next, wideField);
          ws = std::isnan(nextWide) || nextWide < 0 ? 0 : nextWide;
          break;
        }
      break;
    }
    case 12:
    case 18:
    case 19:
    case 21:
      // These types take the stored thickness as it is, negative values included, and never the
      // intensity of the sign.
      ws = std::isnan(storedThickness) ? 0 : storedThickness;
      break;
    default:
      break;
  }
  const double boreholeDiameter = BoreholeDiameterAt(FBorehole, FVersion, begin, 0);
  auto picture =
      std::make_unique<TSVO_WellPic>(static_cast<std::uint8_t>(folge), begin, end, diameter, boreholeDiameter, ws,
                                     sign.Sign, graphicType, sign.DrawOrder(), sign.LineStyle(), sign.SymbolNumber());
  (casing ? FElements.CasingElements : FElements.SpecialElements).Insert(std::move(picture));
  FElements.DepthTexts.Add(begin);
  // Some codes mark only their top depth, so the end gets no depth mark.
  if (!sign.TopDepthOnly) FElements.DepthTexts.Add(end);

  FVariables.SetFILInfo(begin, end, FElevation, FAngleFactor, DisplayDecimals(ATable, begField));
  const TGClass_WellTableText* text =
      Text(casing ? TGClass_WellText::TextWellDesignIdent : TGClass_WellText::TextSpecialIdent);
  std::string label = UseText(text) ? Translate(*text, AElement, *ATable.GetTableStructure()) : std::string();
  // FilterText is called even when the design text is off, both for its extra picture and because
  // its text can be the whole label. With both present they are joined, as in "A, B".
  if (casing && IsMeasuringPointCode(ATable, AElement)) {
    const std::string filter = FilterText(AElement, ATable, folge);
    if (!filter.empty()) label += (label.empty() ? "" : ", ") + filter;
  }
  if (label.empty()) return;
  // The label can come from the filter text alone, so text may be null here.
  const std::uint8_t tickAlign = text != nullptr ? text->TickAlign() : 0;
  if (casing) {
    // The text setting wins when it is 1 or 2. At 0 the alignment from the code sign holds, with 1
    // in place of other values.
    if (tickAlign == 1 || tickAlign == 2) {
      textAlign = tickAlign;
    } else if (tickAlign == 0) {
      if (textAlign != 1 && textAlign != 2) textAlign = 1;
      if (graphicType == 21) {
        // PlaceText receives half of this, which is the radius plus the thickness plus 40:
        // diameter 100 and thickness 5 give (50 + 5 + 40) * 2 = 190, so 95 is passed.
        diameter = (diameter - diameter / 2 + RoundHalfEven(ws) + 40) * 2;
        textAlign = 2;
      }
    }
    // textAlign cannot be 0 here, so PlaceText keeps the string position and does not replace it
    // with a borehole diameter.
    PlaceText(begin, end, textAlign, folge, diameter / 2, std::move(label), drawMurmel);
    return;
  }
  // Special elements know two alignments, 1 and 0. The default of 2 set above therefore becomes 0
  // unless the text setting says otherwise.
  if (textAlign > 1) textAlign = 0;
  if (tickAlign == 1) textAlign = 1;
  if (tickAlign == 2) textAlign = 0;
  if (textAlign == 1)
    PlaceText(begin, end, 1, -1, -1, std::move(label), drawMurmel);
  else
    PlaceText(begin, end, 0, diameter, -1, std::move(label), drawMurmel);
}

std::int32_t TWellPicturesBuilder::AddElements(std::int32_t ATableType) {
  TGClass_Table* table = FObject.TABLES_FindWellTableByType(ATableType);
  if (table == nullptr || table->RecordCount() == 0) return 0;
  (ATableType == kCasingTable ? FElements.MaxCasingDiameter : FElements.MaxSpecialDiameter) = 0;
  // Special elements are read from string 1 alone, while casing walks its nine strings.
  const std::int32_t strings = ATableType == kCasingTable ? kCasingStrings : 1;
  std::int32_t counted = 0;
  for (std::int32_t string = 1; string <= strings; ++string) {
    bool hasRecords = false;
    for (TGClass_Record* element : table->Records(FVersion, string)) {
      hasRecords = true;
      AddElement(*table, ATableType, *element, string, counted);
    }
    // Raised after the string is done, so that its elements share one position. Strings without
    // records leave no gap in the numbering.
    if (hasRecords) ++counted;
  }
  return counted;
}

// Collects the elements first, then derives the horizontal layout from the maxima they left
// behind. The borehole must come before the back fill, and the layout needs the casing count n, so
// the steps cannot change places.
void TWellPicturesBuilder::Build() {
  FElements.Clear();
  // Turns a percentage into a factor: 20 gives 1.2.
  const double widening = FElements.BoreHolePercent / 100.0 + 1;
  AddBorehole();
  AddBackfill();
  FElements.MaxWellDiameter = std::max(FElements.MaxWellDiameter, FElements.MaxBoreholeDiameter);
  const std::int32_t n = AddElements(kCasingTable);
  AddElements(kSpecialTable);
  FElements.MaxWellDiameter = std::max(FElements.MaxWellDiameter, FElements.MaxSpecialDiameter);
  const double casing = FElements.MaxCasingDiameter;
  if (FElements.MaxWellDiameter != 0) {
    FElements.MaxWellDiameter = std::max(FElements.MaxWellDiameter, casing);
  } else {
    // With no diameter from borehole, back fill or special elements, the width is built from the
    // casing itself: one diameter per string plus half of one as spacing. Two strings of 100 give
    // 300.
    FElements.MaxWellDiameter = casing * n + n * (casing / 2);
    FElements.MaxBoreholeDiameter = FElements.MaxWellDiameter;
  }
  // Spreads the free width evenly over the n + 1 gaps beside and between the strings. A borehole
  // of 300 widened by 20 percent is 360; two strings of 100 leave 160, so each gap is about 53.3.
  // The + 1 also avoids dividing by zero without casing.
  const double d = (RoundHalfEven(FElements.MaxBoreholeDiameter * widening) - casing * n) / (n + 1);
  // The distance from one string's centre to the next: 53.3 + 100 = 153.3 in the same example.
  FElements.CasingDistance = d + casing;
  const auto outside =
      static_cast<std::int64_t>(RoundHalfEven((FElements.MaxWellDiameter - FElements.MaxBoreholeDiameter) * widening));
  // Centre of the first string, shifted by half of what the well extends beyond the borehole. With
  // a well diameter of 400 this is 53.3 + 50 + 60 = 163.3. The integer division drops an odd half.
  FElements.CasingLeftStart = d + casing / 2 + static_cast<double>(outside / 2);
  // Judged by depth marks, not pictures: a borehole drawn without its text has marks but no
  // picture and still counts.
  FElements.HasWellDesignElements = FElements.DepthTexts.Count() > 0;
  // Marks arrive table by table, so they are sorted once after the last element.
  FElements.DepthTexts.Sort();
}

}  // namespace

// The builder lives for this one statement and the result stays in ADrawWellElements, whose
// earlier content Build clears. Its graphic and text options must be set beforehand, as they are
// dereferenced without a check.
void WELL_CalcPictures(TGClass_VarnikObject& AObject, std::int32_t AWellVersion,
                       TSVO_DrawWellElements& ADrawWellElements, const TGClass_Piezometers* APiezometersSettings,
                       const TGClass_WellText* AWellText, double AAngleFactor, std::string_view AUnitSystem) {
  TWellPicturesBuilder(AObject, AWellVersion, ADrawWellElements, APiezometersSettings, AWellText, AAngleFactor,
                       AUnitSystem)
      .Build();
}

// Appends to ResFILPics without clearing it. Drawing options and piezometer settings play no part,
// so strings hidden in the well picture are included here.
bool WELL_CalcFILPics(const TGClass_VarnikObject& AObject, std::int32_t AWellVersion, std::int32_t ATRCDrv,
                      TSVO_WellPics& ResFILPics) {
  // Each casing string's records find the table's structure again: one scope for the walk.
  const TStructureLookupScope lookups(AObject);
  TGClass_Table* casing = AObject.TABLES_FindWellTableByType(kCasingTable);
  if (casing == nullptr) return false;
  TGClass_Table* borehole = AObject.TABLES_FindWellTableByType(kBoreholeTable);
  const std::int32_t begField = casing->FindFieldIndex("ELBEG");
  const std::int32_t endField = casing->FindFieldIndex("ELEND");
  const std::int32_t wideField = casing->FindFieldIndex("ELWIDE");
  // The list may already hold pictures, so the result compares counts instead of testing for an
  // empty list.
  const std::int32_t before = ResFILPics.Count();
  for (std::int32_t string = 1; string <= kCasingStrings; ++string)
    for (const TGClass_Record* element : casing->Records(AWellVersion, string)) {
      if (!IsMeasuringPointCode(*casing, *element)) continue;
      const double begin = RealOf(*element, begField);
      const double end = std::max(RealOf(*element, endField), begin);
      const TCodeSign sign = SignOfCode(*casing, *element, "ELCODE", ATRCDrv);
      // String position and thickness are passed as 0, unlike in AddElement, because these
      // pictures are not laid out by casing string.
      auto picture = std::make_unique<TSVO_WellPic>(
          0, begin, end, RealOf(*element, wideField), BoreholeDiameterAt(borehole, AWellVersion, begin, 0), 0,
          sign.Sign, sign.GraphicType(), sign.DrawOrder(), sign.LineStyle(), sign.SymbolNumber());
      if (sign.Definition != nullptr) picture->LegendText = sign.Definition->LongWithoutComment();
      ResFILPics.Insert(std::move(picture));
    }
  return ResFILPics.Count() > before;
}

namespace {

// The structure of a well text's table: the working type, else its saved version (+23).
const TGClass_TableStructure* WellStructure(const TGClass_VarnikObject& AObject, std::int32_t ATabType) {
  // Adding 23 leads from the older types to the newer ones: 4 to 27, 5 to 28, 6 to 29 and 7 to 30.
  // Null comes back when the object has neither.
  if (const TGClass_TableStructure* structure = AObject.TABLES_FindDataStructure(ATabType, false)) return structure;
  return AObject.TABLES_FindDataStructure(ATabType + 23, false);
}

bool HasField(const TGClass_TableStructure& AStructure, std::string_view AName) {
  return AStructure.GetFieldDefs()->FindFieldIndex(AName) >= 0;
}

// Picks fields by what the structure really has, so the macro does not name an absent optional
// column. Without a structure it falls back to the code column, and types other than 4 to 7 give
// an empty macro.
std::string BuiltInWellMacro(const TGClass_TableStructure* AStructure, std::int32_t ATabType) {
  switch (ATabType) {
    case 4:
      return GetResourceText(kBoreholeDiameterText) + " $BLWIDE$mm";
    case 5: {
      if (AStructure == nullptr) return "$VFCODE$";
      std::string macro = HasField(*AStructure, "VFTYP") ? "$VFTYP$" : "$VFCODE$";
      // The range is added only when both fields exist, so it cannot appear with one end. With
      // VFTYP present as well, the macro is "$VFTYP$$[ ]VFKGVON$$[ - ]VFKGBIS[mm]$".
      if (HasField(*AStructure, "VFKGVON") && HasField(*AStructure, "VFKGBIS"))
        macro += "$[ ]VFKGVON$$[ - ]VFKGBIS[mm]$";
      return macro;
    }
    case 6: {
      if (AStructure == nullptr) return "$ELCODE$";
      std::string macro = HasField(*AStructure, "ELTYP") ? "$ELTYP$" : "$ELCODE$";
      if (HasField(*AStructure, "ELMAT")) macro += "$[ ]ELMAT$";
      return macro;
    }
    case 7:
      return AStructure != nullptr && HasField(*AStructure, "ELTYP") ? "$ELTYP$" : "$ELCODE$";
    default:
      return {};
  }
}

}  // namespace

void WELL_CreateDefaultTranslations(const TGClass_VarnikObject& AObject, std::int32_t ATRCDrv,
                                    TGClass_WellTableText& WellTableText) {
  const TGClass_ObjectTypeDefinitions* definitions = AObject.VarnikObjectDefinitions();
  const TGClass_ObjectTypeVars* vars =
      definitions != nullptr ? definitions->FindObjectTypeVars(AObject.ObjectDescriptor()) : nullptr;
  // Without definitions for the object type, or with table type 0 below, the existing macro is
  // left untouched.
  if (vars == nullptr) return;
  // Language 0 stands for the object's own language, so asking for that language explicitly finds
  // the same default macro as passing 0.
  const std::int32_t language = ATRCDrv != 0 && ATRCDrv != AObject.TRC_GetASBDrvNumb() ? ATRCDrv : 0;
  const std::int32_t tabType = WellTableText.TabType();
  if (tabType == 0) return;
  const TGClass_TableStructure* structure = WellStructure(AObject, tabType);
  std::string macro;
  // The null test must stay first, as the lookup reads the descriptor and description of the
  // structure. The built-in macro covers both a missing structure and a missing default.
  const bool found = structure != nullptr &&
                     vars->FindDefaultMacro(structure->GetStructureDescriptor(),
                                            structure->GetDescription()->IsMainTab(), tabType + 3, language, macro);
  if (!found) macro = BuiltInWellMacro(structure, tabType);
  // Replaces whatever macro the text had, even with an empty one when the table type has no
  // built-in macro.
  WellTableText.SetTextMacro(macro);
}

}  // namespace varnik
