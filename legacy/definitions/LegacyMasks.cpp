// Reading the older input masks: the version gates of their entries, the older text entries
// turned static, the scaling of unscaled masks, and the plain form the current mask converts.
#include "legacy/definitions/LegacyMasks.h"

#include "core/util/MathFunctions.h"
#include "legacy/stream/LegacyFields.h"
#include "legacy/definitions/LegacyValidators.h"

namespace varnik {

namespace {

// The size older masks were drawn for; masks before version 3 store none.
constexpr std::int32_t kOlderMaskWidth = 506;
constexpr std::int32_t kOlderMaskHeight = 281;
// Applies to the entries' coordinates; the mask's own Width and Height are not multiplied by it.
constexpr double kOlderMaskScale = 0.8;

// Before version 2 an entry stores no alignment and border: static texts and frames had one.
std::uint8_t OlderBorderOf(TMaskEType kind) { return kind == MEStatic || kind == MEFrame ? 1 : 0; }

// The range test needs the validator kinds to stay consecutive in TVAL_VType, from VPxPV to
// VDictComboV. A kind wrongly inside or outside the range would shift the reading of every later
// field.
bool HasValidatorObject(TVAL_VType kind) { return kind >= VPxPV && kind <= VDictComboV; }

// With the factor 0.8 the result is never larger in magnitude than the input, so narrowing to 16
// bits loses nothing: 33 gives 26.4 and becomes 26.
std::int16_t Scaled(std::int16_t value, double factor) {
  return static_cast<std::int16_t>(RoundHalfEvenInt32(value * factor));
}

// A version-1 text entry as the static entry the later releases made of it.
std::unique_ptr<TMEntry> StaticEntryOf(const TMEntry& text) {
  // Text and rectangle carry over; field name, help texts, validator and flags stay at the
  // defaults of a new entry.
  auto entry = std::make_unique<TMEntry>();
  entry->EType = MEStatic;
  entry->EText = text.EText;
  entry->Left = text.Left;
  entry->Top = text.Top;
  entry->Width = text.Width;
  entry->Height = text.Height;
  entry->Align = 1;
  // A converted text gets no border, while an entry already stored as static in version 1 gets 1
  // from OlderBorderOf.
  entry->Border = 0;
  return entry;
}

// The validator classes do not derive from each other, so at most one cast succeeds and the order
// of the tests is free. A null validator fails them all and leaves the plain entry's defaults.
void FillValidation(TLegacyMaskEntry& plain, const TSObject* validator) {
  if (const auto* picture = dynamic_cast<const TVAL_PictureValid*>(validator)) {
    plain.Picture = picture->Picture;
  } else if (const auto* range = dynamic_cast<const TVAL_RangeValid*>(validator)) {
    plain.RangeMin = range->Min;
    plain.RangeMax = range->Max;
  } else if (const auto* lookUp = dynamic_cast<const TVAL_LookUpValid*>(validator)) {
    plain.Strings = lookUp->LookUpStr.Lines();
  } else if (const auto* digits = dynamic_cast<const TVAL_RealValid*>(validator)) {
    plain.MinPreDecimals = digits->VorMin;
    plain.MaxPreDecimals = digits->VorMax;
    plain.MinDecimals = digits->NachMin;
    plain.MaxDecimals = digits->NachMax;
    plain.Signed = digits->Signed;
  } else if (const auto* dictionary = dynamic_cast<const TVAL_DictValid*>(validator)) {
    plain.DictionaryInputType = dictionary->GetDictionaryInputType();
  }
}

}  // namespace

void TMEntry::Load(TSReader& reader) {
  Left = reader.ReadInt16();
  Top = reader.ReadInt16();
  Width = reader.ReadInt16();
  Height = reader.ReadInt16();
  EType = static_cast<TMaskEType>(reader.ReadByte());
  EText = reader.ReadString();
  DataFld = reader.ReadString();
  VType = static_cast<TVAL_VType>(reader.ReadByte());
  if (HasValidatorObject(VType)) VObj = reader.Get();
  // The combo form of the dictionary validator stores no bit 1 of its own: the reader sets it.
  if (VType == VDictComboV)
    if (auto* dictionary = dynamic_cast<TVAL_DictValid*>(VObj.get())) dictionary->Options |= 2;
  ShortHlp = reader.ReadString();
  LongHlp = reader.ReadString();
  Pflicht = reader.ReadBoolean();
  Disabled = reader.ReadBoolean();
  // An entry stores no version of its own. This is the one TMasken::Load took from the mask's
  // header before it read the pages.
  const std::uint8_t version = reader.LoadedMajor(kLegacyMaskIdentifier);
  if (version > 1) CharCase = reader.ReadByte();
  if (version > 3) {
    AsMemo = reader.ReadBoolean();
    JoinFields = reader.ReadBoolean();
  }
  // This test cannot be merged with the equal one above: in version 4 the two memo flags lie
  // between CharCase and Align in the stream.
  if (version > 1) {
    Align = reader.ReadByte();
    Border = reader.ReadByte();
    Color = reader.ReadWord32();
  } else {
    Align = 1;
    Border = OlderBorderOf(EType);
  }
}

TLegacyMaskEntry TMEntry::PlainEntry() const {
  TLegacyMaskEntry plain;
  plain.Kind = EType;
  plain.Left = Left;
  plain.Top = Top;
  plain.Width = Width;
  plain.Height = Height;
  plain.Text = EText;
  plain.Color = static_cast<std::int32_t>(Color);
  plain.AlignmentOrState = Align;
  plain.BorderOrID = Border;
  plain.FieldName = DataFld;
  plain.ShortHelp = ShortHlp;
  plain.LongHelp = LongHlp;
  plain.ReadOnly = Disabled;
  plain.Required = Pflicht;
  plain.Multiline = AsMemo;
  plain.JoinFields = JoinFields;
  plain.CharCase = CharCase;
  plain.ValidationType = VType;
  FillValidation(plain, VObj.get());
  return plain;
}

void TMaske::Load(TSReader& reader) {
  Name = reader.ReadString();
  DummyIntB16 = reader.ReadInt16();
  MaskItems = reader.Get();
  auto* items = dynamic_cast<TColl*>(MaskItems.get());
  // From version 2 on, text entries keep their kind and stay as read.
  if (items == nullptr || reader.LoadedMajor(kLegacyMaskIdentifier) >= 2) return;
  for (std::int32_t i = 0; i < items->Count(); ++i) {
    const auto* entry = dynamic_cast<const TMEntry*>(items->At(i));
    // The replacement is built in full before AtPut receives it, because it copies from the entry
    // whose slot is overwritten. The position on the page stays the same.
    if (entry != nullptr && entry->EType == METext) items->AtPut(i, StaticEntryOf(*entry));
  }
}

std::vector<TMEntry*> TMaske::Entries() const { return LegacyItems<TMEntry>(MaskItems); }

// For a mask loaded from version 1, METext counts zero, because Load has turned those entries into
// MEStatic.
std::int32_t TMaske::CountEntryType(TMaskEType AType) const {
  std::int32_t count = 0;
  for (const TMEntry* entry : Entries())
    if (entry->EType == AType) ++count;
  return count;
}

void TMasken::Load(TSReader& reader) {
  // The header must come first: the version it records decides the fields read here and those in
  // the nested pages and entries.
  reader.ReadEmbeddedHeader(kLegacyMaskIdentifier, true);
  const std::uint8_t version = reader.LoadedMajor(kLegacyMaskIdentifier);
  Descriptor = reader.ReadDescriptor();
  DisplayName = reader.ReadString();
  MaskOptions = reader.ReadInt32();
  if (version > 2) {
    Width = reader.ReadInt32();
    Height = reader.ReadInt32();
    IsScaled = reader.ReadBoolean();
  } else {
    Width = kOlderMaskWidth;
    Height = kOlderMaskHeight;
    IsScaled = false;
  }
  Caption = reader.ReadString();
  MaskPages = reader.Get();
  // Masks before version 3 always come through here, later ones when their stored flag is false.
  // Setting the flag afterwards records that the coordinates are already reduced.
  if (!IsScaled) {
    ScaleMaskItems(kOlderMaskScale);
    IsScaled = true;
  }
  MaskLanguage = 0;

  // The plain copy is made after conversion and scaling, so it holds the final coordinates. Later
  // changes to the fields or entries do not reach it.
  FPlain = TLegacyMask{.Descriptor = Descriptor,
                       .Name = DisplayName,
                       .Caption = Caption,
                       .Width = static_cast<std::int16_t>(Width),
                       .Height = static_cast<std::int16_t>(Height),
                       .Pages = {}};
  for (const TMaske* page : Pages()) {
    TLegacyMaskPage& plainPage = FPlain.Pages.emplace_back();
    plainPage.Caption = page->Name;
    for (const TMEntry* entry : page->Entries()) plainPage.Entries.push_back(entry->PlainEntry());
  }
}

std::vector<TMaske*> TMasken::Pages() const { return LegacyItems<TMaske>(MaskPages); }

// Works in place and does not look at IsScaled, so repeated calls add up: with 0.8 a Left of 100
// becomes 80, then 64.
void TMasken::ScaleMaskItems(double Factor) {
  for (TMaske* page : Pages()) {
    for (TMEntry* entry : page->Entries()) {
      switch (entry->EType) {
        // Height shrinks for frames alone. With 0.8, a frame 200 wide and 40 high becomes 160 by
        // 32, an edit field of that size 160 by 40. Buttons reach the default and keep their
        // rectangle.
        case MEFrame: entry->Height = Scaled(entry->Height, Factor); [[fallthrough]];
        case METext:
        case MEStatic:
        case MEEdit:
        case MEVarText:
        case MERadio:
          entry->Left = Scaled(entry->Left, Factor);
          entry->Top = Scaled(entry->Top, Factor);
          entry->Width = Scaled(entry->Width, Factor);
          break;
        default: break;
      }
    }
  }
}

}  // namespace varnik
