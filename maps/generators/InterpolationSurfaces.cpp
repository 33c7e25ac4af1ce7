// The interpolation-surface monitoring: the configuration classes, their script fragments and
// the point-list files. Fragments use "." whatever the locale: they are the external program's
// argument syntax, not shown numbers.
#include "maps/generators/InterpolationSurfaces.h"

#include <charconv>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/CollectionOptions.h"
#include "core/text/CodePage.h"
#include "core/text/ConvertError.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/PathResolver.h"
#include "core/util/SafeFile.h"

namespace varnik {
namespace {

// The project ID is the INVID's first six characters.
constexpr int kPrjidLength = 6;

// Whole numbers go into the fragments as plain digits with a leading minus where needed, and
// std::to_string puts no grouping marks between them: 12000 becomes "12000".
std::string IntText(std::int32_t AValue) { return std::to_string(AValue); }

// The collection's members that are of class T, in collection order. Null entries and members of
// another class are passed over, so a caller can use each pointer without a test. The pointers
// still belong to the collection: the vector is a snapshot and must not outlive a change to the
// members. Positions count the matching members only, which matters where a caller takes the first
// or second one.
template <class T>
std::vector<T*> MembersOf(const TG_Varnik& ACollection) {
  std::vector<T*> members;
  for (TG_Object* item : ACollection) {
    TG_Varnik* varnik = item != nullptr ? item->AsVarnik() : nullptr;
    // A null varnik gives a null cast result, so the empty entry and the entry of a foreign class
    // both end here.
    if (auto* member = dynamic_cast<T*>(varnik)) members.push_back(member);
  }
  return members;
}

// The display name for classes that may be unnamed. It serves display only; the stored name stays
// empty.
std::string NameOrUntitled(const std::string& AName) {
  return AName.empty() ? GetResourceText(kMsgUntitled) : AName;
}

// A whole number; anything else raises EConvertError as the platform's reader does.
std::int32_t StrToIntStrict(std::string_view AText) {
  std::int32_t value = 0;
  // A failed parse throws instead of handing back the 0 that value starts with, so bad text cannot
  // pass for a real zero.
  if (!TryParseInt32(AText, value)) throw EConvertError("'" + std::string(AText) + "' is not a valid integer value");
  return value;
}

// Shared body of the GetCollectionClassInfo overrides whose class derives directly from TG_Varnik:
// the base options first, then the member class C and a minimum of zero members on top.
template <class C>
void SetCollectionClass(const TG_Varnik& ACollection, TCollectionOptions& AOptions) {
  // The qualified call is needed. This helper runs inside an override of the same virtual method,
  // so a plain call would dispatch back to that override and recurse without end. It also has to
  // come first, since the two lines below replace what it filled in.
  ACollection.TG_Varnik::GetCollectionClassInfo(AOptions);
  AOptions.CollectionClass = &C::StaticVarnikClass();
  AOptions.MinItemCount = 0;
}

// Common part of the two AddTheme methods, for a computation and for a difference computation.
// Without a theme list nothing is added and the result is null, so callers have to test it.
TGClass_InterpolSrfTheme* AddThemeTo(TGClass_InterpolSrfThemes* AThemes, const TStringList& AThemeProperties) {
  return AThemes != nullptr ? AThemes->AddTheme(AThemeProperties) : nullptr;
}

}  // namespace

std::string InterpolSrfNumberText(double AValue) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, AValue);
  // The 64 characters are ample for the shortest form of a double, so the empty result is a
  // fallback that ordinary values do not reach. The text is built from the end pointer because
  // to_chars writes no terminating zero.
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

// ---- Themes ----

VARNIK_CLASS_DEFINE(TGClass_InterpolSrfTheme, TG_Varnik, "TGClass_InterpolSrfTheme")

void TGClass_InterpolSrfTheme::InitProperties() {
  // The items are created with the types that RegisterInterpolationSurfaceClasses lists for the
  // same numbers, so a change here needs the same change there.
  InitProperty<TG_PropertyByte>(VisibleIdent);
  InitProperty<TG_PropertyString>(NameIdent);
  InitProperty<TG_PropertyReal>(LevelIdent);
  // Items 4 to 9, from Typ to LabelTyp, are all strings. The loop relies on their numbers being
  // consecutive; an item of another type must not be put between them.
  for (std::int32_t ident = TypIdent; ident <= LabelTypIdent; ++ident) InitProperty<TG_PropertyString>(ident);
}

std::string TGClass_InterpolSrfTheme::GetUserClassName() const { return NameOrUntitled(Name()); }

// The list of output themes, held both by a computation and by a difference computation.
VARNIK_CLASS_DEFINE(TGClass_InterpolSrfThemes, TG_Varnik, "TGClass_InterpolSrfThemes")

void TGClass_InterpolSrfThemes::InitProperties() { LoadClassCollection(TGClass_InterpolSrfTheme::StaticVarnikClass()); }

// Tells the collection which class its members have; the class named here is the one
// InitProperties loads and AddTheme creates.
void TGClass_InterpolSrfThemes::GetCollectionClassInfo(TCollectionOptions& AOptions) const {
  SetCollectionClass<TGClass_InterpolSrfTheme>(*this, AOptions);
}

// A fixed text, unlike the single theme, which shows its own name.
std::string TGClass_InterpolSrfThemes::GetUserClassName() const { return "Ausgabethemen"; }

// Adds one theme from a list of texts in a fixed order: type, level, name, LVL, GTL, visible, then
// optionally GTL2, DatName and LabelTyp. This is not the order of the item numbers. The first six
// entries are read without a count test, so the list must have at least six. The new theme belongs
// to the collection; the returned pointer is for further settings.
TGClass_InterpolSrfTheme* TGClass_InterpolSrfThemes::AddTheme(const TStringList& AThemeProperties) {
  // The static cast holds because the object is created from the very class it is cast to.
  auto* theme = static_cast<TGClass_InterpolSrfTheme*>(
      AddClassToCollection(TGClass_InterpolSrfTheme::StaticVarnikClass()));
  theme->SetPVString(TGClass_InterpolSrfTheme::TypIdent, AThemeProperties[0]);
  // An empty level is allowed and leaves the item at its initial value, as the number reader is
  // not called for it. Other text goes through DecimalSeparatorToDot before StrToFloatPoint reads
  // it.
  if (const std::string& level = AThemeProperties[1]; !level.empty())
    theme->SetPVReal(TGClass_InterpolSrfTheme::LevelIdent, StrToFloatPoint(DecimalSeparatorToDot(level)));
  theme->SetPVString(TGClass_InterpolSrfTheme::NameIdent, AThemeProperties[2]);
  theme->SetPVString(TGClass_InterpolSrfTheme::LVLIdent, AThemeProperties[3]);
  theme->SetPVString(TGClass_InterpolSrfTheme::GTLIdent, AThemeProperties[4]);
  // The visible flag has to be a whole number such as "0" or "1". Unlike the level, it has no
  // exception for empty text: whatever is not a number raises EConvertError.
  theme->SetPVByte(TGClass_InterpolSrfTheme::VisibleIdent,
                   static_cast<std::uint8_t>(StrToIntStrict(AThemeProperties[5])));
  // Entries seven to nine are tested one by one, so shorter lists stay valid: with seven entries
  // GTL2 is set, while DatName and LabelTyp keep their initial values.
  if (AThemeProperties.Count() > 6) theme->SetPVString(TGClass_InterpolSrfTheme::GTL2Ident, AThemeProperties[6]);
  if (AThemeProperties.Count() > 7) theme->SetPVString(TGClass_InterpolSrfTheme::DatNameIdent, AThemeProperties[7]);
  if (AThemeProperties.Count() > 8) theme->SetPVString(TGClass_InterpolSrfTheme::LabelTypIdent, AThemeProperties[8]);
  return theme;
}

// ---- Kriging settings ----

VARNIK_CLASS_DEFINE(TGClass_InterpolSrfKriging, TG_Varnik, "TGClass_InterpolSrfKriging")

void TGClass_InterpolSrfKriging::InitProperties() {
  InitProperty<TG_PropertyString>(TypIdent);
  InitProperty<TG_PropertyString>(NameIdent);
  // Items 3 to 7, the search counts and the two radii, are whole numbers; the three after them, 8
  // to 10, are reals. The two loops split exactly at that border, and GetOptions reads each item
  // with the getter for its type.
  for (std::int32_t ident = SearchDataPerSectIdent; ident <= SearchRad2Ident; ++ident)
    InitProperty<TG_PropertyInt32>(ident);
  for (std::int32_t ident = SearchAngleIdent; ident <= AnisotropyAngleIdent; ++ident)
    InitProperty<TG_PropertyReal>(ident);
  InitProperty<TG_PropertyString>(VariogramNamesIdent);
}

// Builds the optional arguments of an interpolation call. Each part begins with a comma, so the
// result can be put straight behind earlier arguments and may be empty. With SearchDataPerSect -1,
// ratio 2 and angle 0 the result is ",AnisotropyRatio:=2".
std::string TGClass_InterpolSrfKriging::GetOptions() const {
  std::string options;
  // SearchDataPerSect doubles as the switch of the whole search group: a negative value leaves out
  // all seven search arguments, while 0 still writes them. The other search items are not tested,
  // so their values go out as stored.
  if (GetPVInt32(SearchDataPerSectIdent) >= 0) {
    options += ",SearchEnable:=true";
    options += ",SearchDataPerSect:=" + IntText(GetPVInt32(SearchDataPerSectIdent));
    options += ",SearchMinData:=" + IntText(GetPVInt32(SearchMinDataIdent));
    options += ",SearchMaxEmpty:=" + IntText(GetPVInt32(SearchMaxEmptyIdent));
    options += ",SearchRad1:=" + IntText(GetPVInt32(SearchRad1Ident));
    options += ",SearchRad2:=" + IntText(GetPVInt32(SearchRad2Ident));
    options += ",SearchAngle:=" + InterpolSrfNumberText(GetPVReal(SearchAngleIdent));
  }
  // Ratio 1 and angle 0 are the neutral values and are left out. The comparison is exact, so a
  // ratio of 1.0001 is written.
  if (GetPVReal(AnisotropyRatioIdent) != 1)
    options += ",AnisotropyRatio:=" + InterpolSrfNumberText(GetPVReal(AnisotropyRatioIdent));
  if (GetPVReal(AnisotropyAngleIdent) != 0)
    options += ",AnisotropyAngle:=" + InterpolSrfNumberText(GetPVReal(AnisotropyAngleIdent));
  return options;
}

// The named interpolation settings, looked up by type and name together.
VARNIK_CLASS_DEFINE(TGClass_InterpolSrfInterpolations, TG_Varnik, "TGClass_InterpolSrfInterpolations")

void TGClass_InterpolSrfInterpolations::InitProperties() {
  LoadClassCollection(TGClass_InterpolSrfKriging::StaticVarnikClass());
}

// The member class is the kriging settings class, although the collection's own name speaks of
// interpolations in general.
void TGClass_InterpolSrfInterpolations::GetCollectionClassInfo(TCollectionOptions& AOptions) const {
  SetCollectionClass<TGClass_InterpolSrfKriging>(*this, AOptions);
}

// Returns the first settings whose type and name both match by SameTextLocale, or null if there
// are none. The same name may therefore occur once for each type; of full duplicates the earlier
// one wins. The result belongs to the collection.
TGClass_InterpolSrfKriging* TGClass_InterpolSrfInterpolations::FindInterpolation(std::string_view ATyp,
                                                                                 std::string_view AName) const {
  for (TGClass_InterpolSrfKriging* kriging : MembersOf<TGClass_InterpolSrfKriging>(*this))
    if (SameTextLocale(kriging->Typ(), ATyp) && SameTextLocale(kriging->Name(), AName)) return kriging;
  return nullptr;
}

// ---- Variograms ----

VARNIK_CLASS_DEFINE(TGClass_InterpolSrfVariogram, TG_Varnik, "TGClass_InterpolSrfVariogram")

void TGClass_InterpolSrfVariogram::InitProperties() {
  InitProperty<TG_PropertyString>(VarioTypeIdent);
  InitProperty<TG_PropertyString>(NameIdent);
  // Items 3 to 7 are all reals, from Param1 to AnisotropyAngle, and have to stay consecutive for
  // this loop.
  for (std::int32_t ident = Param1Ident; ident <= AnisotropyAngleIdent; ++ident) InitProperty<TG_PropertyReal>(ident);
}

// The argument text of one variogram. Unlike the kriging options it has no leading comma,
// separates its parts with ", " and writes the ratio and angle even when they are neutral. Param1
// 1.5, ratio 1 and angle 0 give "Param1:=1.5, AnisotropyRatio:=1, AnisotropyAngle:=0" behind the
// type.
std::string TGClass_InterpolSrfVariogram::GetVariogram() const {
  return "VarioType:=" + GetPVString(VarioTypeIdent) + ", Param1:=" + InterpolSrfNumberText(GetPVReal(Param1Ident)) +
         ", AnisotropyRatio:=" + InterpolSrfNumberText(GetPVReal(AnisotropyRatioIdent)) +
         ", AnisotropyAngle:=" + InterpolSrfNumberText(GetPVReal(AnisotropyAngleIdent));
}

// The variograms available under a name. A label carries a variogram of its own besides, as a
// child object.
VARNIK_CLASS_DEFINE(TGClass_InterpolSrfVariograms, TG_Varnik, "TGClass_InterpolSrfVariograms")

void TGClass_InterpolSrfVariograms::InitProperties() {
  LoadClassCollection(TGClass_InterpolSrfVariogram::StaticVarnikClass());
}

void TGClass_InterpolSrfVariograms::GetCollectionClassInfo(TCollectionOptions& AOptions) const {
  SetCollectionClass<TGClass_InterpolSrfVariogram>(*this, AOptions);
}

// First match by name, compared with SameTextLocale; null if the name is unknown, so the result
// has to be tested. The returned object stays with the collection.
TGClass_InterpolSrfVariogram* TGClass_InterpolSrfVariograms::FindVariogram(std::string_view AVariogramName) const {
  for (TGClass_InterpolSrfVariogram* variogram : MembersOf<TGClass_InterpolSrfVariogram>(*this))
    if (SameTextLocale(variogram->Name(), AVariogramName)) return variogram;
  return nullptr;
}

// ---- Labels ----

VARNIK_CLASS_DEFINE(TGClass_InterpolSrfLabel, TG_Varnik, "TGClass_InterpolSrfLabel")

void TGClass_InterpolSrfLabel::InitProperties() {
  InitProperty<TG_PropertyString>(NameIdent);
  // Items 2 to 4 and 7 to 10 are whole numbers. They take two loops because the uphill flag, a
  // byte, and the font face, a string, lie between them as items 5 and 6.
  for (std::int32_t ident = CurveToleranceIdent; ident <= LabelEdgeDistIdent; ++ident)
    InitProperty<TG_PropertyInt32>(ident);
  InitProperty<TG_PropertyByte>(OrientLabelsUphillIdent);
  InitProperty<TG_PropertyString>(LabelFontFaceIdent);
  for (std::int32_t ident = LabelFontSizeIdent; ident <= LabelFreqSkipIdent; ++ident)
    InitProperty<TG_PropertyInt32>(ident);
  // The label's own variogram is created as item 11 with the label, so it does not have to be
  // added by hand.
  InitVarnikClass<TGClass_InterpolSrfVariogram>(InterpolSrfVariogramIdent);
}

// The three label frequency arguments without a leading comma. First 1, set 1 and skip 4 give
// "FirstIndex:=1,NumberToSet:=1,NumberToSkip:=4". The values are not tested here: HasFrequencies
// tells whether they are all set.
std::string TGClass_InterpolSrfLabel::GetFrequencies() const {
  return "FirstIndex:=" + IntText(GetPVInt32(LabelFreqFirstIdent)) +
         ",NumberToSet:=" + IntText(GetPVInt32(LabelFreqSetIdent)) +
         ",NumberToSkip:=" + IntText(GetPVInt32(LabelFreqSkipIdent));
}

// A negative value marks a frequency as not set, and one such value is enough for false, since the
// three arguments are written together. Zero counts as set: 0, 1, 0 is true, while 1, 1, -1 is
// false.
bool TGClass_InterpolSrfLabel::HasFrequencies() const {
  return GetPVInt32(LabelFreqFirstIdent) >= 0 && GetPVInt32(LabelFreqSetIdent) >= 0 &&
         GetPVInt32(LabelFreqSkipIdent) >= 0;
}

// The named label settings.
VARNIK_CLASS_DEFINE(TGClass_InterpolSrfLabels, TG_Varnik, "TGClass_InterpolSrfLabels")

void TGClass_InterpolSrfLabels::InitProperties() { LoadClassCollection(TGClass_InterpolSrfLabel::StaticVarnikClass()); }

void TGClass_InterpolSrfLabels::GetCollectionClassInfo(TCollectionOptions& AOptions) const {
  SetCollectionClass<TGClass_InterpolSrfLabel>(*this, AOptions);
}

// Works like FindVariogram: first match by SameTextLocale, null for none, and the collection keeps
// the object.
TGClass_InterpolSrfLabel* TGClass_InterpolSrfLabels::FindLabel(std::string_view AName) const {
  for (TGClass_InterpolSrfLabel* label : MembersOf<TGClass_InterpolSrfLabel>(*this))
    if (SameTextLocale(label->Name(), AName)) return label;
  return nullptr;
}

// ---- Measuring points and data sources ----

VARNIK_CLASS_DEFINE(TGClass_InterpolSrfMespoint, TG_Varnik, "TGClass_InterpolSrfMespoint")

void TGClass_InterpolSrfMespoint::InitProperties() {
  // All three items, name, description and INVID, are strings.
  for (std::int32_t ident = NameIdent; ident <= InvidIdent; ++ident) InitProperty<TG_PropertyString>(ident);
}

// The measuring points of one data source, in the order in which they appear in its text file.
VARNIK_CLASS_DEFINE(TGClass_InterpolSrfMespointList, TG_Varnik, "TGClass_InterpolSrfMespointList")

void TGClass_InterpolSrfMespointList::InitProperties() {
  LoadClassCollection(TGClass_InterpolSrfMespoint::StaticVarnikClass());
}

void TGClass_InterpolSrfMespointList::GetCollectionClassInfo(TCollectionOptions& AOptions) const {
  SetCollectionClass<TGClass_InterpolSrfMespoint>(*this, AOptions);
}

// One data source: seven descriptive strings, the list of its measuring points and the text file
// both are exchanged with. ReadDatasource and WriteTextFile use the same layout, so a change to
// one needs the other.
VARNIK_CLASS_DEFINE(TGClass_InterpolSrfDatasource, TG_Varnik, "TGClass_InterpolSrfDatasource")

void TGClass_InterpolSrfDatasource::InitProperties() {
  // Items 1 to 7 are also the first seven lines of the text file, in this order. A further string
  // inside this range would move the points down by one line in files already written.
  for (std::int32_t ident = NameIdent; ident <= DataParameterIdent; ++ident) InitProperty<TG_PropertyString>(ident);
  InitVarnikClass<TGClass_InterpolSrfMespointList>(MespointListIdent);
  // The file name is item 9, behind the list. It lies outside the range above and so is not
  // written into the file itself.
  InitProperty<TG_PropertyString>(FileNameIdent);
}

std::string TGClass_InterpolSrfDatasource::GetUserClassName() const { return NameOrUntitled(Name()); }

TGClass_InterpolSrfMespointList* TGClass_InterpolSrfDatasource::MespointList() const {
  return ChildAs<TGClass_InterpolSrfMespointList>(*this, MespointListIdent);
}

// Fills the source from its text file: lines one to seven are items 1 to 7, and each further line
// is a measuring point, either "name" or "name;INVID". The points are added to the list with
// AddClassToCollection; nothing here removes those already in it.
void TGClass_InterpolSrfDatasource::ReadDatasource() {
  // The stored name may need resolving to a real path. If ResolveStoredPath gives nothing, the
  // name is used as it stands, here and in WriteTextFile, so that both reach the same file.
  const std::string path = ResolveStoredPath(FileName());
  TStringList lines;
  lines.SetText(AnsiToWide(ReadWholeFile(path.empty() ? FileName() : path), kSystemAnsiCodePage));
  // Line by line, so that a short file keeps the items it did reach.
  for (std::int32_t ident = NameIdent; ident <= DataParameterIdent; ++ident) SetPVString(ident, lines[ident - 1]);
  TGClass_InterpolSrfMespointList* list = MespointList();
  // The last item number, 7, is also the index of the first point line, because lines count from 0
  // and items from 1. A file of exactly seven lines has no points and the loop does not run.
  for (int index = DataParameterIdent; index < lines.Count(); ++index) {
    const std::string& line = lines[index];
    auto* point = static_cast<TGClass_InterpolSrfMespoint*>(
        list->AddClassToCollection(TGClass_InterpolSrfMespoint::StaticVarnikClass()));
    // The first ";" divides the line and later ones belong to the INVID: "P1;A;B" gives the name
    // "P1" and the INVID "A;B". Without a ";" the whole line is the name and the INVID is left
    // alone, which NeedReadInvid can then detect.
    const std::size_t separator = line.find(';');
    if (separator == std::string::npos) {
      point->SetName(line);
    } else {
      point->SetName(line.substr(0, separator));
      point->SetInvid(line.substr(separator + 1));
    }
  }
}

// The counterpart of ReadDatasource: replaces the contents of AList with the seven items and one
// line for each point.
void TGClass_InterpolSrfDatasource::GetListForTextFile(TStringList& AList) const {
  AList.Clear();
  for (std::int32_t ident = NameIdent; ident <= DataParameterIdent; ++ident) AList.Add(GetPVString(ident));
  // The ";" is written even for an empty INVID. "P1;" reads back as the name "P1" with an empty
  // INVID, so nothing is lost. The descriptions of the points have no place in the file.
  for (const TGClass_InterpolSrfMespoint* point : MembersOf<TGClass_InterpolSrfMespoint>(*MespointList()))
    AList.Add(point->Name() + ";" + point->Invid());
}

// Writes in the system's ANSI code page, the same one ReadDatasource converts from. A change of
// encoding has to be made in both.
void TGClass_InterpolSrfDatasource::WriteTextFile() const {
  TStringList lines;
  GetListForTextFile(lines);
  const std::string path = ResolveStoredPath(FileName());
  WriteFileAtomically(path.empty() ? FileName() : path, WideToAnsi(lines.Text(), kSystemAnsiCodePage));
}

// Judges the whole list by its first point: if that one has no INVID, they are still to be
// fetched. An empty list needs nothing and gives false. A gap further down the list does not show
// here.
bool TGClass_InterpolSrfDatasource::NeedReadInvid() const {
  const auto points = MembersOf<TGClass_InterpolSrfMespoint>(*MespointList());
  return !points.empty() && points.front()->Invid().empty();
}

// Sets the INVID of the first point whose name equals AName exactly; the Find methods compare more
// loosely through SameTextLocale. Further points of the same name stay as they are, and an unknown
// name changes nothing and is not reported.
void TGClass_InterpolSrfDatasource::SetMespointInvid(std::string_view AName, std::string_view AInvid) {
  for (TGClass_InterpolSrfMespoint* point : MembersOf<TGClass_InterpolSrfMespoint>(*MespointList())) {
    if (point->Name() == AName) {
      point->SetInvid(AInvid);
      return;
    }
  }
}

// Collects the project IDs in use, each once and in order of first appearance. "ABC123-1",
// "ABC123-2" and "XYZ789-1" give "ABC123" and "XYZ789". Points without an INVID add nothing.
void TGClass_InterpolSrfDatasource::GetPrjidList(TStringList& AList) const {
  AList.Clear();
  for (const TGClass_InterpolSrfMespoint* point : MembersOf<TGClass_InterpolSrfMespoint>(*MespointList())) {
    const std::string invid = point->Invid();
    if (invid.empty()) continue;
    std::string prjid = CharSubstr(invid, 0, kPrjidLength);
    bool known = false;
    // The list found so far is searched again for each point. This keeps the order of appearance,
    // at a cost that grows with points times projects.
    for (const std::string& entry : AList) known = known || SameTextLocale(entry, prjid);
    // The entry is moved into the list, so prjid must not be read after this line.
    if (!known) AList.Add(std::move(prjid));
  }
}

// The points of one project as "INVID;name", the reverse of the "name;INVID" order in the text
// file, so these lines are not fit for ReadDatasource. Here the six characters have to equal
// APrjid exactly.
void TGClass_InterpolSrfDatasource::GetInvidListForPrjid(std::string_view APrjid, TStringList& AList) const {
  AList.Clear();
  for (const TGClass_InterpolSrfMespoint* point : MembersOf<TGClass_InterpolSrfMespoint>(*MespointList())) {
    const std::string invid = point->Invid();
    if (!invid.empty() && CharSubstr(invid, 0, kPrjidLength) == APrjid) AList.Add(invid + ";" + point->Name());
  }
}

// The data sources of a computation. Their order carries meaning: MNrFile takes the first and
// OfwFile the second.
VARNIK_CLASS_DEFINE(TGClass_InterpolSrfDatasourceList, TG_Varnik, "TGClass_InterpolSrfDatasourceList")

void TGClass_InterpolSrfDatasourceList::InitProperties() {
  LoadClassCollection(TGClass_InterpolSrfDatasource::StaticVarnikClass());
}

void TGClass_InterpolSrfDatasourceList::GetCollectionClassInfo(TCollectionOptions& AOptions) const {
  SetCollectionClass<TGClass_InterpolSrfDatasource>(*this, AOptions);
}

std::string TGClass_InterpolSrfDatasourceList::GetUserClassName() const { return "Datenquellen"; }

// ---- Difference computations ----

VARNIK_CLASS_DEFINE(TGClass_InterpolSrfSubProcDifference, TG_Varnik, "TGClass_InterpolSrfSubProcDifference")

void TGClass_InterpolSrfSubProcDifference::InitProperties() {
  InitProperty<TG_PropertyString>(NameIdent);
  InitProperty<TG_PropertyByte>(ActiveIdent);
  // Items 3 to 10, from Typ to TimeStampName, are strings; the themes follow as item 11.
  for (std::int32_t ident = TypIdent; ident <= TimeStampNameIdent; ++ident) InitProperty<TG_PropertyString>(ident);
  InitVarnikClass<TGClass_InterpolSrfThemes>(ThemesIdent);
}

std::string TGClass_InterpolSrfSubProcDifference::GetUserClassName() const {
  return NameOrUntitled(GetPVString(NameIdent));
}

// The child list that InitProperties set up; it stays owned by this object.
TGClass_InterpolSrfThemes* TGClass_InterpolSrfSubProcDifference::Themes() const {
  return ChildAs<TGClass_InterpolSrfThemes>(*this, ThemesIdent);
}

// Prefix and time stamp joined directly, with no separator, folder or extension: "diff_" and "a1"
// give "diff_a1". A separator that is wanted has to be part of one of the two items.
std::string TGClass_InterpolSrfSubProcDifference::GetDestFileBaseName() const {
  return GetPVString(DatPraefixIdent) + GetPVString(TimeStampFileIdent);
}

TGClass_InterpolSrfTheme* TGClass_InterpolSrfSubProcDifference::AddTheme(const TStringList& AThemeProperties) {
  return AddThemeTo(Themes(), AThemeProperties);
}

// The one collection here that derives from TGClass_VarnikCollection and shares its class ID.
// InitSubProcDifferences has to take this into account when it loads.
VARNIK_CLASS_DEFINE(TGClass_InterpolSrfSubProcDifferences, TGClass_VarnikCollection,
                    "TGClass_InterpolSrfSubProcDifferences")

void TGClass_InterpolSrfSubProcDifferences::InitProperties() {
  LoadClassCollection(TGClass_InterpolSrfSubProcDifference::StaticVarnikClass());
}

// Starts from the options of the general collection and changes the member class alone.
// SetCollectionClass does not fit here, as it would start from TG_Varnik and set the minimum count
// as well.
void TGClass_InterpolSrfSubProcDifferences::GetCollectionClassInfo(TCollectionOptions& AOptions) const {
  TGClass_VarnikCollection::GetCollectionClassInfo(AOptions);
  AOptions.CollectionClass = &TGClass_InterpolSrfSubProcDifference::StaticVarnikClass();
}

std::string TGClass_InterpolSrfSubProcDifferences::GetUserClassName() const { return "weitere Berechnungen"; }

// Reports the ID of the general collection instead of one of its own. By the ID alone the two
// classes cannot be told apart, which is why InitSubProcDifferences also looks at the C++ type.
std::uint16_t TGClass_InterpolSrfSubProcDifferences::GetVarnikClassRegGUID() const { return kVarnikCollectionClassID; }

// ---- Computations ----

VARNIK_CLASS_DEFINE(TGClass_InterpolSrfProcess, TG_Varnik, "TGClass_InterpolSrfProcess")

void TGClass_InterpolSrfProcess::InitProperties() {
  // The items are created in ascending number, 1 to 20, changing the type wherever the registered
  // table does. Each loop covers a run of equal type, so a new item inside a run must have that
  // type.
  InitProperty<TG_PropertyString>(NameIdent);
  InitProperty<TG_PropertyByte>(ActiveIdent);
  for (std::int32_t ident = TypIdent; ident <= DatPraefixIdent; ++ident) InitProperty<TG_PropertyString>(ident);
  InitVarnikClass<TGClass_InterpolSrfDatasourceList>(DatasourcesIdent);
  // Items 7 to 10 run XMin, XMax, YMin, YMax: both x values come before the y values.
  // CornersAsString puts them in another order.
  for (std::int32_t ident = XMinIdent; ident <= YMaxIdent; ++ident) InitProperty<TG_PropertyReal>(ident);
  InitProperty<TG_PropertyInt32>(RowsIdent);
  InitProperty<TG_PropertyInt32>(ColsIdent);
  for (std::int32_t ident = AdditionalDataIdent; ident <= InterpolationIdent; ++ident)
    InitProperty<TG_PropertyString>(ident);
  InitProperty<TG_PropertyInt32>(SmoothContoursIdent);
  InitVarnikClass<TGClass_InterpolSrfThemes>(ThemesIdent);
  InitProperty<TG_PropertyString>(TimeStampFileIdent);
  InitProperty<TG_PropertyString>(TimeStampNameIdent);
  // Item 20 has a method of its own because the class found in a stored file may differ from the
  // one used here.
  InitSubProcDifferences();
}

// Makes sure that the differences list is of our own class wherever that is possible. There are
// three cases: nothing stored, so a new list is created; a stored object that is kept; or a
// general collection whose members are taken over into a new list.
void TGClass_InterpolSrfProcess::InitSubProcDifferences() {
  if (!LoaderHasClass(SubProcDifferencesIdent)) {
    InitVarnikClass<TGClass_InterpolSrfSubProcDifferences>(SubProcDifferencesIdent);
    return;
  }
  // Loaded as the class the stream names: another class than the general collection is kept
  // as it came; the general collection hands its members to our own.
  TG_Varnik* stored = InitVariantVarnikClass(SubProcDifferencesIdent);
  // Two tests lead to keeping the object: its ID is not that of the general collection, or it
  // already is our class. The second is needed because our class reports the same ID; without it,
  // our own list would be rebuilt for nothing.
  if (stored->GetVarnikClassRegGUID() != kVarnikCollectionClassID ||
      dynamic_cast<TGClass_InterpolSrfSubProcDifferences*>(stored) != nullptr)
    return;
  // The new list gets this computation as its parent. Until SetObject takes it over, the
  // unique_ptr owns it, so an exception while the members move does not leak it.
  std::unique_ptr<TG_Varnik> own = TGClass_InterpolSrfSubProcDifferences::StaticVarnikClass().CreateWithParent(this);
  // The members have to move before SetObject puts the new list in the place of the stored one.
  // Afterwards stored must not be used, since its item now holds another object.
  own->MoveCollectionItems(stored);
  SetObject(SubProcDifferencesIdent, std::move(own));
}

std::string TGClass_InterpolSrfProcess::GetUserClassName() const { return NameOrUntitled(Name()); }

// Used without a null test by the methods below, so it relies on InitProperties having created the
// list.
TGClass_InterpolSrfDatasourceList* TGClass_InterpolSrfProcess::Datasources() const {
  return ChildAs<TGClass_InterpolSrfDatasourceList>(*this, DatasourcesIdent);
}

TGClass_InterpolSrfThemes* TGClass_InterpolSrfProcess::Themes() const {
  return ChildAs<TGClass_InterpolSrfThemes>(*this, ThemesIdent);
}

TGClass_InterpolSrfSubProcDifferences* TGClass_InterpolSrfProcess::SubProcDifferences() const {
  return ChildAs<TGClass_InterpolSrfSubProcDifferences>(*this, SubProcDifferencesIdent);
}

// The lower left and then the upper right corner as xMin/yMin/xMax/yMax. XMin 1, XMax 3, YMin 2
// and YMax 4 give "1/2/3/4".
std::string TGClass_InterpolSrfProcess::CornersAsString() const {
  return InterpolSrfNumberText(GetPVReal(XMinIdent)) + "/" + InterpolSrfNumberText(GetPVReal(YMinIdent)) + "/" +
         InterpolSrfNumberText(GetPVReal(XMaxIdent)) + "/" + InterpolSrfNumberText(GetPVReal(YMaxIdent));
}

// The same four values as named arguments, here in item order and with a leading comma for
// appending: ",xMin:=1,xMax:=3,yMin:=2,yMax:=4" for the example above.
std::string TGClass_InterpolSrfProcess::GetArea() const {
  return ",xMin:=" + InterpolSrfNumberText(GetPVReal(XMinIdent)) +
         ",xMax:=" + InterpolSrfNumberText(GetPVReal(XMaxIdent)) +
         ",yMin:=" + InterpolSrfNumberText(GetPVReal(YMinIdent)) +
         ",yMax:=" + InterpolSrfNumberText(GetPVReal(YMaxIdent));
}

// The file name of the first data source as stored, without resolving the path; empty if there are
// no sources. Sorting or inserting sources changes which file this is.
std::string TGClass_InterpolSrfProcess::MNrFile() const {
  const auto sources = MembersOf<TGClass_InterpolSrfDatasource>(*Datasources());
  return sources.empty() ? std::string() : sources[0]->FileName();
}

// As MNrFile, but for the second data source, so with fewer than two sources the result is empty.
std::string TGClass_InterpolSrfProcess::OfwFile() const {
  const auto sources = MembersOf<TGClass_InterpolSrfDatasource>(*Datasources());
  return sources.size() < 2 ? std::string() : sources[1]->FileName();
}

// Reads the sources one after another in list order. An exception from one ends the loop: the
// sources before it are filled, those after it are untouched.
void TGClass_InterpolSrfProcess::ReadDatasources() {
  for (TGClass_InterpolSrfDatasource* source : MembersOf<TGClass_InterpolSrfDatasource>(*Datasources()))
    source->ReadDatasource();
}

// The same rule as for a difference computation: prefix and time stamp directly joined, without
// folder or extension.
std::string TGClass_InterpolSrfProcess::GetDestFileBaseName() const {
  return GetPVString(DatPraefixIdent) + GetPVString(TimeStampFileIdent);
}

// Passes the list on to AddThemeTo, so the order of entries described at the themes' AddTheme
// applies. Null means that there was no theme list.
TGClass_InterpolSrfTheme* TGClass_InterpolSrfProcess::AddTheme(const TStringList& AThemeProperties) {
  return AddThemeTo(Themes(), AThemeProperties);
}

// The computations of a monitoring.
VARNIK_CLASS_DEFINE(TGClass_InterpolSrfProcesses, TG_Varnik, "TGClass_InterpolSrfProcesses")

void TGClass_InterpolSrfProcesses::InitProperties() {
  LoadClassCollection(TGClass_InterpolSrfProcess::StaticVarnikClass());
}

void TGClass_InterpolSrfProcesses::GetCollectionClassInfo(TCollectionOptions& AOptions) const {
  SetCollectionClass<TGClass_InterpolSrfProcess>(*this, AOptions);
}

std::string TGClass_InterpolSrfProcesses::GetUserClassName() const { return "Berechnungen"; }

// ---- The monitoring ----

VARNIK_CLASS_DEFINE(TGClass_InterpolSrfMonitoring, TG_Varnik, "TGClass_InterpolSrfMonitoring")

void TGClass_InterpolSrfMonitoring::InitProperties() {
  // Items 1 to 4, from the database to the file prefix, are strings; the computations hang below
  // as item 5.
  for (std::int32_t ident = DatabaseIdent; ident <= DatPraefixIdent; ++ident) InitProperty<TG_PropertyString>(ident);
  InitVarnikClass<TGClass_InterpolSrfProcesses>(ProcessesIdent);
}

std::string TGClass_InterpolSrfMonitoring::GetUserClassName() const { return "Monitoring"; }

TGClass_InterpolSrfProcesses* TGClass_InterpolSrfMonitoring::Processes() const {
  return ChildAs<TGClass_InterpolSrfProcesses>(*this, ProcessesIdent);
}

// The name of the first computation of the given type, compared exactly. An empty result can mean
// that there is no such computation or that it has no name; the two cannot be told apart here.
std::string TGClass_InterpolSrfMonitoring::GetProcessName(std::string_view ATyp) const {
  for (const TGClass_InterpolSrfProcess* process : MembersOf<TGClass_InterpolSrfProcess>(*Processes()))
    if (process->Typ() == ATyp) return process->Name();
  return {};
}

// ---- Registration ----

void RegisterInterpolationSurfaceClasses() {
  // Each class is provided under its ID and then described by a table of item number, name and
  // type. The numbers and types have to agree with the class's InitProperties. In the collection
  // classes the single row 0 names the class of the members.
  ProvideVarnikClass(kInterpolSrfThemeClassID, TGClass_InterpolSrfTheme::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_InterpolSrfTheme::StaticVarnikClass(),
                           {{1, "Visible", "TG_PropertyByte"},
                            {2, "Name", "TG_PropertyString"},
                            {3, "Level", "TG_PropertyReal"},
                            {4, "Typ", "TG_PropertyString"},
                            {5, "LVL", "TG_PropertyString"},
                            {6, "GTL", "TG_PropertyString"},
                            {7, "GTL2", "TG_PropertyString"},
                            {8, "DatName", "TG_PropertyString"},
                            {9, "LabelTyp", "TG_PropertyString"}});
  ProvideVarnikClass(kInterpolSrfThemesClassID, TGClass_InterpolSrfThemes::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_InterpolSrfThemes::StaticVarnikClass(),
                           {{0, "InterpolSrfTheme", "TGClass_InterpolSrfTheme"}});
  ProvideVarnikClass(kInterpolSrfKrigingClassID, TGClass_InterpolSrfKriging::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_InterpolSrfKriging::StaticVarnikClass(),
                           {{1, "Typ", "TG_PropertyString"},
                            {2, "Name", "TG_PropertyString"},
                            {3, "SearchDataPerSect", "TG_PropertyInt32"},
                            {4, "SearchMinData", "TG_PropertyInt32"},
                            {5, "SearchMaxEmpty", "TG_PropertyInt32"},
                            {6, "SearchRad1", "TG_PropertyInt32"},
                            {7, "SearchRad2", "TG_PropertyInt32"},
                            {8, "SearchAngle", "TG_PropertyReal"},
                            {9, "AnisotropyRatio", "TG_PropertyReal"},
                            {10, "AnisotropyAngle", "TG_PropertyReal"},
                            {11, "VariogramNames", "TG_PropertyString"}});
  ProvideVarnikClass(kInterpolSrfInterpolationsClassID, TGClass_InterpolSrfInterpolations::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_InterpolSrfInterpolations::StaticVarnikClass(),
                           {{0, "InterpolSrfKriging", "TGClass_InterpolSrfKriging"}});
  // This class appears in two places, as a member of the variograms collection and as item 11 of a
  // label, so a change to its items affects both.
  ProvideVarnikClass(kInterpolSrfVariogramClassID, TGClass_InterpolSrfVariogram::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_InterpolSrfVariogram::StaticVarnikClass(),
                           {{1, "VarioType", "TG_PropertyString"},
                            {2, "Name", "TG_PropertyString"},
                            {3, "Param1", "TG_PropertyReal"},
                            {4, "Param2", "TG_PropertyReal"},
                            {5, "Power", "TG_PropertyReal"},
                            {6, "AnisotropyRatio", "TG_PropertyReal"},
                            {7, "AnisotropyAngle", "TG_PropertyReal"}});
  ProvideVarnikClass(kInterpolSrfVariogramsClassID, TGClass_InterpolSrfVariograms::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_InterpolSrfVariograms::StaticVarnikClass(),
                           {{0, "InterpolSrfVariogram", "TGClass_InterpolSrfVariogram"}});
  ProvideVarnikClass(kInterpolSrfLabelClassID, TGClass_InterpolSrfLabel::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_InterpolSrfLabel::StaticVarnikClass(),
                           {{1, "Name", "TG_PropertyString"},
                            {2, "CurveTolerance", "TG_PropertyInt32"},
                            {3, "LabelLabelDist", "TG_PropertyInt32"},
                            {4, "LabelEdgeDist", "TG_PropertyInt32"},
                            {5, "OrientLabelsUphill", "TG_PropertyByte"},
                            {6, "LabelFontFace", "TG_PropertyString"},
                            {7, "LabelFontSize", "TG_PropertyInt32"},
                            {8, "LabelFreqFirst", "TG_PropertyInt32"},
                            {9, "LabelFreqSet", "TG_PropertyInt32"},
                            {10, "LabelFreqSkip", "TG_PropertyInt32"},
                            {11, "InterpolSrfVariogram", "TGClass_InterpolSrfVariogram"}});
  ProvideVarnikClass(kInterpolSrfLabelsClassID, TGClass_InterpolSrfLabels::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_InterpolSrfLabels::StaticVarnikClass(),
                           {{0, "InterpolSrfLabel", "TGClass_InterpolSrfLabel"}});
  ProvideVarnikClass(kInterpolSrfMespointClassID, TGClass_InterpolSrfMespoint::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_InterpolSrfMespoint::StaticVarnikClass(),
                           {{1, "Name", "TG_PropertyString"},
                            {2, "Description", "TG_PropertyString"},
                            {3, "Invid", "TG_PropertyString"}});
  ProvideVarnikClass(kInterpolSrfMespointListClassID, TGClass_InterpolSrfMespointList::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_InterpolSrfMespointList::StaticVarnikClass(),
                           {{0, "InterpolSrfMespoint", "TGClass_InterpolSrfMespoint"}});
  // Items 1 to 7 double as the first lines of the data source's text file, so their order counts
  // there too.
  ProvideVarnikClass(kInterpolSrfDatasourceClassID, TGClass_InterpolSrfDatasource::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_InterpolSrfDatasource::StaticVarnikClass(),
                           {{1, "Name", "TG_PropertyString"},
                            {2, "ObjectType", "TG_PropertyString"},
                            {3, "MespointTab", "TG_PropertyString"},
                            {4, "MespointIdentField", "TG_PropertyString"},
                            {5, "MespointTyp", "TG_PropertyString"},
                            {6, "DataType", "TG_PropertyString"},
                            {7, "DataParameter", "TG_PropertyString"},
                            {8, "MespointList", "TGClass_InterpolSrfMespointList"},
                            {9, "FileName", "TG_PropertyString"}});
  ProvideVarnikClass(kInterpolSrfDatasourceListClassID, TGClass_InterpolSrfDatasourceList::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_InterpolSrfDatasourceList::StaticVarnikClass(),
                           {{0, "InterpolSrfDatasource", "TGClass_InterpolSrfDatasource"}});
  // The collection of these differences is not provided in this function: it goes by the ID of the
  // general collection.
  ProvideVarnikClass(kInterpolSrfSubProcDifferenceClassID, TGClass_InterpolSrfSubProcDifference::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_InterpolSrfSubProcDifference::StaticVarnikClass(),
                           {{1, "Name", "TG_PropertyString"},
                            {2, "Active", "TG_PropertyByte"},
                            {3, "Typ", "TG_PropertyString"},
                            {4, "Section", "TG_PropertyString"},
                            {5, "DatPraefix", "TG_PropertyString"},
                            {6, "ControlGrid", "TG_PropertyString"},
                            {7, "SubtractGrid", "TG_PropertyString"},
                            {8, "BlankFile", "TG_PropertyString"},
                            {9, "TimeStampFile", "TG_PropertyString"},
                            {10, "TimeStampName", "TG_PropertyString"},
                            {11, "Themes", "TGClass_InterpolSrfThemes"}});
  // Item 20 is listed with our own differences class, while a stored file may name the general
  // collection there; InitSubProcDifferences converts that case.
  ProvideVarnikClass(kInterpolSrfProcessClassID, TGClass_InterpolSrfProcess::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_InterpolSrfProcess::StaticVarnikClass(),
                           {{1, "Name", "TG_PropertyString"},
                            {2, "Active", "TG_PropertyByte"},
                            {3, "Typ", "TG_PropertyString"},
                            {4, "Section", "TG_PropertyString"},
                            {5, "DatPraefix", "TG_PropertyString"},
                            {6, "Datasources", "TGClass_InterpolSrfDatasourceList"},
                            {7, "XMin", "TG_PropertyReal"},
                            {8, "XMax", "TG_PropertyReal"},
                            {9, "YMin", "TG_PropertyReal"},
                            {10, "YMax", "TG_PropertyReal"},
                            {11, "Rows", "TG_PropertyInt32"},
                            {12, "Cols", "TG_PropertyInt32"},
                            {13, "AdditionalData", "TG_PropertyString"},
                            {14, "BlankFile", "TG_PropertyString"},
                            {15, "Interpolation", "TG_PropertyString"},
                            {16, "SmoothContours", "TG_PropertyInt32"},
                            {17, "Themes", "TGClass_InterpolSrfThemes"},
                            {18, "TimeStampFile", "TG_PropertyString"},
                            {19, "TimeStampName", "TG_PropertyString"},
                            {20, "SubProcDifferences", "TGClass_InterpolSrfSubProcDifferences"}});
  ProvideVarnikClass(kInterpolSrfProcessesClassID, TGClass_InterpolSrfProcesses::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_InterpolSrfProcesses::StaticVarnikClass(),
                           {{0, "InterpolSrfProcess", "TGClass_InterpolSrfProcess"}});
  ProvideVarnikClass(kInterpolSrfMonitoringClassID, TGClass_InterpolSrfMonitoring::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_InterpolSrfMonitoring::StaticVarnikClass(),
                           {{1, "Database", "TG_PropertyString"},
                            {2, "MonitoringPath", "TG_PropertyString"},
                            {3, "DataPath", "TG_PropertyString"},
                            {4, "DatPraefix", "TG_PropertyString"},
                            {5, "Processes", "TGClass_InterpolSrfProcesses"}});
}

}  // namespace varnik
