// Paper sizes: the format class, its list with the look-ups by size and identifier, and the
// user's paper-size document in the system library.
#include "core/app/PaperSizes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/model/ClassIds.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/util/StreamIdentifiers.h"
#include "core/model/ValidInfo.h"
#include "core/model/Variant.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "core/util/FloatCompare.h"
#include "core/util/MathFunctions.h"

namespace varnik {

namespace {

// Keeps paper formats by name, width and height, and builds the list of them that a quick-view
// configuration offers. A format's identifier, made of its two dimensions without regard to
// orientation, is the key that ties a graphic's formats to entries already in a list.
// PrepareForQVC drives most of this: built-in sizes go in first, the graphic's formats are then
// matched or appended, and sorting comes last. Entries there only because of a graphic carry an
// unstored flag, by which AddGraphicToUser picks what to copy into the user's saved document.
constexpr std::string_view kSystemPaperSizesStreamID = "Varnik-SystemPaperSizes";
constexpr std::string_view kSystemPaperSizesFile = "PAPERSIZES.SYS";
// An identifier this short comes from a format below about 1 × 1 cm and is never looked up.
constexpr int kShortIdentLength = 8;

// All entries of the table are portrait, with Width below Height, so Find with the two values
// swapped misses them, while Ident and FindNameBySize accept either orientation.
struct TBuiltInPaperSize {
  std::string_view Name;
  double Width;   // cm
  double Height;  // cm
};

// In the order AddSystemPaperSizes appends them.
constexpr std::array<TBuiltInPaperSize, 22> kBuiltInPaperSizes{{
    {"A0", 84.1, 118.9},
    {"A1", 59.4, 84.1},
    {"A2", 42, 59.4},
    {"A3", 29.7, 42},
    {"A4", 21, 29.7},
    {"A5", 14.8, 21},
    {"A6", 10.5, 14.8},
    {"A7", 7.4, 10.5},
    {"A8", 5.2, 7.4},
    {"A9", 3.7, 5.2},
    {"A10", 2.6, 3.7},
    {"Extra", 30.48, 47.52},
    {"Tabloid", 27.94, 43.18},
    {"Legal", 21.59, 35.56},
    {"Legal 13", 21.59, 33.02},
    {"Letter", 21.59, 27.94},
    {"Executive", 18.41, 26.67},
    {"Statement", 13.97, 21.59},
    {"Commercial #10", 10.48, 24.13},
    {"Monarch", 9.84, 19.05},
    {"5 x 7 Card", 12.7, 17.78},
    {"4 x 6 Card", 10.16, 15.24},
}};

// Going through an integer keeps decimal separators and binary fractions out of the identifier:
// 14.8 becomes "14800" even if the product is a hair off.
std::string RoundedThousandths(double value) {
  return std::to_string(static_cast<long long>(DecimalRound(value * 1000, 0, 0, 0)));
}

// FindNameBySize multiplies table values by 10, and such a product need not equal the caller's
// millimetres to the last bit, so == would miss matches.
bool SameValue(double a, double b) { return CompareFloatNaN(a, b, 0) == 0; }

}  // namespace

// ---- TGClass_PaperSize ----

VARNIK_CLASS_DEFINE(TGClass_PaperSize, TG_Varnik, "TGClass_PaperSize")

void TGClass_PaperSize::InitProperties() {
  if (InitProperty<TG_PropertyString>(NameIdent)) SetName(GetResourceText(kMsgCustom));
  if (InitProperty<TG_PropertyReal>(WidthIdent)) SetWidth(5);
  if (InitProperty<TG_PropertyReal>(HeightIdent)) SetHeight(5);
  if (InitProperty<TG_PropertyString>(GUnitIdent)) SetGUnit("cm");
  if (InitProperty<TG_PropertyByte>(IsUserDefinedIdent)) SetIsUserDefined(false);
  InitProperty<TG_PropertyByte>(IsInGraphicIdent);
  // Unlike the defaults above, this does not depend on what InitProperty returns; that is what
  // clears a mark saved with the list.
  SetIsInGraphic(false);
}

// The flag is no property, so copying the properties alone would lose it. AddGraphicPaperSize
// relies on this: it sets the flag on its argument and then appends a copy. A source of another
// class leaves the flag as it is.
void TGClass_PaperSize::AssignRuntime(const TG_Varnik& source) {
  if (const auto* paperSize = dynamic_cast<const TGClass_PaperSize*>(&source))
    FIsGraphicOnly = paperSize->FIsGraphicOnly;
}

// GUnit is not part of the text, so 21 × 29.7 gives the same identifier in whatever unit it is
// meant. Dimensions that differ only beyond the third decimal can share one too.
std::string TGClass_PaperSize::Ident() const {
  const double width = Width();
  const double height = Height();
  // With equal dimensions the height comes first; the text is the same.
  const double smaller = width < height ? width : height;
  const double larger = width < height ? height : width;
  return RoundedThousandths(smaller) + "+" + RoundedThousandths(larger);
}

// A4 at 21 × 29.7 with ALandscape true becomes 29.7 × 21, and a second call returns false. A
// square format counts as portrait, so a request for landscape swaps two equal values and returns
// true.
bool TGClass_PaperSize::SetPageAlign(bool ALandscape) {
  if (IsLandscape() == ALandscape) return false;
  const double width = Width();
  SetWidth(Height());
  SetHeight(width);
  return true;
}

// ValidInfo is written only on failure; on success it keeps whatever the caller had in it. A NaN
// dimension fails the comparison and is reported as well.
bool TGClass_PaperSize::ClassIsValid(TG_Varnik* /*object*/, TTG_ValidInfo& ValidInfo) {
  if (Width() > 0 && Height() > 0) return true;
  ValidInfo.IsValid = false;
  ValidInfo.ErrorNumber = kMsgSizeNotPositive;
  ValidInfo.ErrorMessage = GetResourceText(kMsgSizeNotPositive);
  return false;
}

TVarValue TGClass_PaperSize::GetSortValue() const { return TVarValue(UpperCaseLocale(Name())); }

std::string TGClass_PaperSize::GetUserClassName() const {
  std::string name = Name();
  return name.empty() ? GetResourceText(kMsgFormat) : name;
}

// ---- TGClass_PaperSizes ----

VARNIK_CLASS_DEFINE(TGClass_PaperSizes, TG_Varnik, "TGClass_PaperSizes")

void TGClass_PaperSizes::InitProperties() {
  LoadClassCollection(TGClass_PaperSize::StaticVarnikClass());
}

void TGClass_PaperSizes::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base fills the options first so that the settings below have the last word.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionFrameOption = {tcfb_hideworkbutton};
  options.CollectionClass = &TGClass_PaperSize::StaticVarnikClass();
  options.MinItemCount = 0;
}

// The range check lets callers pass the -1 of GetIndexByIdent straight in and get null for "not
// found".
TGClass_PaperSize* TGClass_PaperSizes::PaperSize(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return dynamic_cast<TGClass_PaperSize*>(At(index));
}

// Does not look for entries already present, so a second call on the same list doubles every size.
// GUnit is left at the "cm" that InitProperties sets, which is the unit of the table.
void TGClass_PaperSizes::AddSystemPaperSizes() {
  for (const TBuiltInPaperSize& size : kBuiltInPaperSizes) {
    auto* entry = static_cast<TGClass_PaperSize*>(
        AddClassToCollection(TGClass_PaperSize::StaticVarnikClass()));
    entry->SetName(size.Name);
    entry->SetHeight(size.Height);
    entry->SetWidth(size.Width);
  }
}

// Suits values taken unchanged from an entry. A size converted from another unit may differ in the
// last bit and miss; the identifier look-up rounds first.
TGClass_PaperSize* TGClass_PaperSizes::Find(double AWidth, double AHeight) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_PaperSize* entry = PaperSize(i);
    if (entry != nullptr && entry->Width() == AWidth && entry->Height() == AHeight) return entry;
  }
  return nullptr;
}

std::int32_t TGClass_PaperSizes::GetIndexByIdent(std::string_view AIdent) const {
  // The length of the whole text decides, not either dimension: 0.9 × 1 gives "900+1000", 8
  // characters, and is refused, while 0.5 × 10 gives "500+10000", 9 characters, and is looked up.
  if (CharLength(AIdent) <= kShortIdentLength) return -1;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_PaperSize* entry = PaperSize(i);
    if (entry != nullptr && entry->Ident() == AIdent) return i;
  }
  return -1;
}

bool TGClass_PaperSizes::HasGraphicOnlyPaperSize() const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_PaperSize* entry = PaperSize(i);
    if (entry != nullptr && entry->IsGraphicOnly()) return true;
  }
  return false;
}

void TGClass_PaperSizes::AddGraphicPaperSize(TGClass_PaperSize* APaperSize) {
  if (APaperSize == nullptr) return;
  const std::string ident = APaperSize->Ident();
  if (CharLength(ident) <= kShortIdentLength) return;
  if (TGClass_PaperSize* entry = PaperSize(GetIndexByIdent(ident))) {
    entry->SetIsInGraphic(true);
    // On a match the argument gets only this flag, judged by the name of the entry found; its own
    // name and dimensions stay.
    APaperSize->SetIsUserDefined(entry->Name() == GetResourceText(kMsgUserDefined));
    return;
  }
  // Flags and name go on the argument before it is copied, so the new entry and the caller's
  // object agree.
  APaperSize->SetIsGraphicOnly(true);
  APaperSize->SetIsUserDefined(true);
  if (APaperSize->Name().empty()) APaperSize->SetName(GetResourceText(kMsgCustom));
  AddClassCopyToCollection(APaperSize);
}

void TGClass_PaperSizes::PrepareForQVC(const TGClass_PaperSizes* AGraphicList,
                                       TGClass_PaperSize* AGraphicPaperSize) {
  // The built-in sizes must be in the list before the graphic's: a used 29.7 × 21 then finds
  // "21000+29700" and marks A4 instead of being appended beside it.
  AddSystemPaperSizes();
  if (AGraphicList != nullptr) {
    for (std::int32_t i = 0; i < AGraphicList->Count(); ++i) {
      const TGClass_PaperSize* used = AGraphicList->PaperSize(i);
      if (used == nullptr) continue;
      // An identifier too short for the look-up also yields null here, so such a format is copied,
      // whereas AddGraphicPaperSize ignores it.
      if (TGClass_PaperSize* entry = PaperSize(GetIndexByIdent(used->Ident()))) {
        entry->SetIsInGraphic(true);
        continue;
      }
      auto* copy = static_cast<TGClass_PaperSize*>(AddClassCopyToCollection(used));
      copy->SetIsGraphicOnly(true);
      copy->SetIsInGraphic(true);
    }
  }
  // Runs after the loop so that a format also contained in AGraphicList finds its entry and is not
  // added twice.
  AddGraphicPaperSize(AGraphicPaperSize);
  SortUp(true);
}

std::string TGClass_PaperSizes::GetUserClassName() const {
  return GetResourceText(kMsgPaperFormats);
}

std::int32_t TGClass_PaperSizes::GetHelpClassID() const {
  for (const TG_Varnik* ancestor = ParentVarnik; ancestor != nullptr;
       ancestor = ancestor->ParentVarnik) {
    if (ancestor->GetVarnikClassRegGUID() == kPageParamsClassID) return 8754;
  }
  return 8750;
}

// ---- TGClass_SystemPaperSizes ----

VARNIK_CLASS_DEFINE_STREAM(TGClass_SystemPaperSizes, TG_Varnik, "TGClass_SystemPaperSizes",
                           TVarnikStreamMetadata{.StreamIdentifier = *FindStreamIdentifier(kSystemPaperSizesStreamID)})

void TGClass_SystemPaperSizes::InitProperties() { InitVarnikClass<TGClass_PaperSizes>(1); }

TGClass_PaperSizes* TGClass_SystemPaperSizes::PaperSizes() const {
  TG_Object* item = GetObject(1);
  return item != nullptr ? dynamic_cast<TGClass_PaperSizes*>(item->AsVarnik()) : nullptr;
}

// Copies are appended without comparing them with the user's entries, so a repeated call with the
// same list adds them again. The document is saved even when nothing was copied.
void TGClass_SystemPaperSizes::AddGraphicToUser(const TGClass_PaperSizes* APaperSizes) {
  TGClass_PaperSizes* own = PaperSizes();
  if (APaperSizes != nullptr && own != nullptr) {
    for (std::int32_t i = 0; i < APaperSizes->Count(); ++i) {
      const TGClass_PaperSize* entry = APaperSizes->PaperSize(i);
      if (entry != nullptr && entry->IsGraphicOnly()) own->AddClassCopyToCollection(entry);
    }
  }
  const std::string fileName = SystemPaperSizesFileName();
  if (!fileName.empty()) SaveVarnikClassToFile(fileName);
}

std::string TGClass_SystemPaperSizes::FindNameBySize(double AXinMM, double AYinMM) {
  std::string_view found;
  for (const TBuiltInPaperSize& size : kBuiltInPaperSizes) {
    const double width = size.Width * 10;
    const double height = size.Height * 10;
    // The second pair covers the rotated sheet: 297 × 210 fails against A4 as 210 × 297 but
    // matches with the arguments exchanged. The loop runs on after a match, so a later one would
    // replace it.
    if ((SameValue(width, AXinMM) && SameValue(height, AYinMM)) ||
        (SameValue(width, AYinMM) && SameValue(height, AXinMM)))
      found = size.Name;
  }
  return found.empty() ? GetResourceText(kMsgUnknown) : std::string(found);
}

// No separator is inserted, so the folder text has to end with one.
std::string SystemPaperSizesFileName() {
  const std::string folder = SystemLibraryFolder();
  if (folder.empty()) return {};
  return folder + std::string(kSystemPaperSizesFile);
}

namespace {

// The numbers are the property identifiers of TGClass_PaperSize, from NameIdent = 1 to
// IsInGraphicIdent = 6, and must change together with that enum.
void RegisterPaperSizeAttributes() {
  RegisterVarnikAttributes(TGClass_PaperSize::StaticVarnikClass(),
                           {{1, "Name", "TG_PropertyString"},
                            {2, "Width", "TG_PropertyReal"},
                            {3, "Height", "TG_PropertyReal"},
                            {4, "GUnit", "TG_PropertyString"},
                            {5, "IsUserDefined", "TG_PropertyBoolean"},
                            {6, "IsInGraphic", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(TGClass_PaperSizes::StaticVarnikClass(),
                           {{0, "PaperSize", "TGClass_PaperSize"}});
  RegisterVarnikAttributes(TGClass_SystemPaperSizes::StaticVarnikClass(),
                           {{1, "PaperSizes", "TGClass_PaperSizes"}});
}

}  // namespace

void ProvidePaperSizeClasses() {
  ProvideVarnikClass(kPaperSizeClassID, TGClass_PaperSize::StaticVarnikClass(), {.ImageIndex = 60});
  ProvideVarnikClass(kPaperSizesClassID, TGClass_PaperSizes::StaticVarnikClass(), {.ImageIndex = 443});
  ProvideVarnikClass(kSystemPaperSizesClassID, TGClass_SystemPaperSizes::StaticVarnikClass());
  RegisterPaperSizeAttributes();
}

}  // namespace varnik
