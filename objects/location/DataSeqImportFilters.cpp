// The data-sequence import filters: series, filters, the built-in list and the definitions file
// of the core start with the conversion of its older form.
#include "objects/location/DataSeqImportFilters.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <memory>
#include <set>

#include "core/app/CoreStart.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/model/LegacyStream.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/StreamIdentifiers.h"
#include "core/util/VarnikError.h"

namespace varnik {

namespace {

constexpr std::string_view kStreamID = "Varnik-SONFLT";
constexpr std::int32_t kDataExchangeSubsystem = 29;

// The thinning extremes start beyond every value a device writes.
constexpr double kReductionStartMin = 1.7e38;
constexpr double kReductionStartMax = -1.7e38;

// The holder is a function-local static, so it is constructed on first use and does not depend on
// the initialisation order of other source files. It is null until LoadSystemDataSeqImportFilters
// fills it and null again after FreeSystemDataSeqImportFilters.
std::unique_ptr<TGClass_DataSeqImportFiltersDefs>& SystemDefinitions() {
  static std::unique_ptr<TGClass_DataSeqImportFiltersDefs> definitions;
  return definitions;
}

// Exclusive upper bound for numbers that take part in the numbering. It lies far below the 64-bit
// maximum, so GetNewDescriptor can add 1 and go on counting without overflow.
constexpr std::uint64_t kLargestUserFilterNumber = 1'000'000'000'000'000'000;

// The number of a user filter's descriptor: the whole rest after "SFLT" when it is all digits.
bool UserFilterNumber(std::string_view descriptor, std::uint64_t& number) {
  if (!StartsTextAscii(descriptor, kUserFilterPrefix)) return false;
  const std::string_view digits = descriptor.substr(kUserFilterPrefix.size());
  if (digits.empty()) return false;
  // Parsing must succeed and also stop exactly at the end: "SFLT0012" gives 12, while "SFLT12a"
  // stops early and is refused. An out-of-range number comes back as an error. The output is
  // meaningful only when the function returns true.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // Numbers near the top of the range are passed over: the next one must not wrap to 0.
  return error == std::errc() && end == digits.data() + digits.size() && number < kLargestUserFilterNumber;
}

// Takes a position counted from 1, not a collection index. The word comes from the resources, so
// the name follows the resource text in use when it is built and is then stored as plain text.
std::string SeriesDefaultName(std::int32_t position) {
  return GetResourceText(kMsgSeries) + " " + std::to_string(position);
}

// Property entries are numbered from 1, whereas the two collection classes describe their item
// class under entry 0.
void RegisterDataSeqImportFilterAttributes() {
  RegisterVarnikAttributes(TGClass_DataSeqImportSerie::StaticVarnikClass(),
                           {{1, "SeriesName", "TG_PropertyString"}, {2, "Decimals", "TG_PropertyByte"}});
  RegisterVarnikAttributes(TGClass_DataSeqImportSeries::StaticVarnikClass(),
                           {{0, "DataSeqImportSerie", "TGClass_DataSeqImportSerie"}});
  RegisterVarnikAttributes(TGClass_DataSeqImportFilter::StaticVarnikClass(),
                           {{1, "Descriptor", "TG_PropertyString"},
                            {2, "DisplayName", "TG_PropertyString"},
                            {3, "Options", "TG_PropertyWord32"},
                            {4, "IsUniPlot", "TG_PropertyBoolean"},
                            {5, "DepthColumn", "TG_PropertyInt16"},
                            {6, "DataStart", "TG_PropertyInt16"},
                            {7, "DecimalDelimiter", "TG_PropertyString"},
                            {8, "Reduction", "TG_PropertyInt16"},
                            {9, "ImportSeries", "TGClass_DataSeqImportSeries"}});
  RegisterVarnikAttributes(TGClass_DataSeqImportFilters::StaticVarnikClass(),
                           {{0, "DataSeqImportFilter", "TGClass_DataSeqImportFilter"}});
  RegisterVarnikAttributes(TGClass_DataSeqImportFiltersDefs::StaticVarnikClass(),
                           {{1, "Filters", "TGClass_DataSeqImportFilters"}});
}

}  // namespace

// ---- Series ----

VARNIK_CLASS_DEFINE(TGClass_DataSeqImportSerie, TG_Varnik, "TGClass_DataSeqImportSerie")

void TGClass_DataSeqImportSerie::InitProperties() {
  InitProperty<TG_PropertyString>(SeriesNameIdent);
  // The default of 2 decimals is set only when InitProperty returns true; otherwise the value
  // already held stays.
  if (InitProperty<TG_PropertyByte>(DecimalsIdent)) SetDecimals(2);
}

void TGClass_DataSeqImportSerie::InitRuntime() {
  // Both resets are needed: ResetRuntimeParams does not touch the extremes or the two flags, and
  // ResetReduction does not touch the table, offset, record count or skip flag.
  ResetRuntimeParams();
  ResetReduction();
}

// Finds the series by comparing addresses in the parent's collection, so the result follows
// insertions and deletions. It counts from 1; 0 means there is no parent or the parent does not
// list this object.
std::int32_t TGClass_DataSeqImportSerie::Position() const {
  const TG_Varnik* parent = ParentVarnik;
  if (parent == nullptr) return 0;
  for (std::int32_t i = 0; i < parent->Count(); ++i)
    if (parent->CollectionItemClass(i) == this) return i + 1;
  return 0;
}

// The series must already be in its collection, because the number in the name comes from
// Position. Outside a collection the name would end in 0.
void TGClass_DataSeqImportSerie::SetDefaultName() { SetSeriesName(SeriesDefaultName(Position())); }

void TGClass_DataSeqImportSerie::ResetRuntimeParams() {
  DepthOffset = 0;
  DataTable = nullptr;
  RecordCount = 0;
  CurrentReduction = 0;
  UniplotParamDescription.clear();
  SkipImport = false;
}

// Starts a new thinning run and leaves the other import state alone. The minimum starts high and
// the maximum low, so MinS is greater than MaxS until values have been taken in.
void TGClass_DataSeqImportSerie::ResetReduction() {
  MinS = kReductionStartMin;
  MaxS = kReductionStartMax;
  CurrentReduction = 0;
  FirstWert = true;
  LastIstDa = false;
}

VARNIK_CLASS_DEFINE(TGClass_DataSeqImportSeries, TG_Varnik, "TGClass_DataSeqImportSeries")

void TGClass_DataSeqImportSeries::InitProperties() {
  LoadClassCollection(TGClass_DataSeqImportSerie::StaticVarnikClass());
}

void TGClass_DataSeqImportSeries::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_DataSeqImportSerie::StaticVarnikClass();
}

// Returns null for an index outside 0 to Count() - 1, which lets the filter's accessors pass
// indexes on unchecked.
TGClass_DataSeqImportSerie* TGClass_DataSeqImportSeries::Serie(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return MemberAs<TGClass_DataSeqImportSerie>(*this, index);
}

TGClass_DataSeqImportSerie* TGClass_DataSeqImportSeries::AddSerie() {
  auto* series = static_cast<TGClass_DataSeqImportSerie*>(
      AddClassToCollection(TGClass_DataSeqImportSerie::StaticVarnikClass()));
  // Naming has to come after the insertion, since the position is read from the collection: the
  // third series added gets the number 3.
  series->SetDefaultName();
  return series;
}

// ---- Filter ----

VARNIK_CLASS_DEFINE(TGClass_DataSeqImportFilter, TG_Varnik, "TGClass_DataSeqImportFilter")

void TGClass_DataSeqImportFilter::InitProperties() {
  InitProperty<TG_PropertyString>(DescriptorIdent);
  InitProperty<TG_PropertyString>(DisplayNameIdent);
  InitProperty<TG_PropertyWord32>(OptionsIdent);
  InitProperty<TG_PropertyByte>(IsUniPlotIdent);
  // These defaults describe a plain column file: depth in column 1, data from 2, a point as
  // decimal delimiter and a reduction of 1. Each is applied only when its InitProperty call
  // returns true, so values already present are not overwritten.
  if (InitProperty<TG_PropertyInt16>(DepthColumnIdent)) SetDepthColumn(1);
  if (InitProperty<TG_PropertyInt16>(DataStartIdent)) SetDataStart(2);
  if (InitProperty<TG_PropertyString>(DecimalDelimiterIdent)) SetDecimalDelimiter(".");
  if (InitProperty<TG_PropertyInt16>(ReductionIdent)) SetReduction(1);
  InitVarnikClass<TGClass_DataSeqImportSeries>(ImportSeriesIdent);
}

void TGClass_DataSeqImportFilter::InitRuntime() { ResetRuntimeParams(); }

void TGClass_DataSeqImportFilter::AfterInitProperties() { ResetRuntimeParams(); }

TGClass_DataSeqImportSeries* TGClass_DataSeqImportFilter::GetImportSeries() const {
  return ChildAs<TGClass_DataSeqImportSeries>(*this, ImportSeriesIdent);
}

// Decodes the UTF-8 text first, so a delimiter outside ASCII comes back as one whole character
// instead of its first byte. Only the first character counts, and an empty text gives the null
// character.
char32_t TGClass_DataSeqImportFilter::DecimalDelimiterC() const {
  const std::u32string text = Utf8ToU32(DecimalDelimiter());
  return text.empty() ? U'\0' : text.front();
}

std::int32_t TGClass_DataSeqImportFilter::SeriesCount() const {
  const TGClass_DataSeqImportSeries* series = GetImportSeries();
  return series != nullptr ? series->Count() : 0;
}

// Grows or shrinks the collection to the wanted size. New series get their default names through
// AddSerie; surplus ones are removed from the end, so the remaining series keep index, name and
// decimals. Going from 3 to 1 frees index 2, then index 1.
void TGClass_DataSeqImportFilter::SetSeriesCount(std::int32_t ACount) {
  TGClass_DataSeqImportSeries* series = GetImportSeries();
  if (series == nullptr) return;
  while (series->Count() < ACount) series->AddSerie();
  // A negative count changes nothing: the growing loop above does not run for it, and without this
  // return the shrinking loop would go on past an empty collection.
  if (ACount < 0) return;
  while (series->Count() > ACount) series->AtFree(series->Count() - 1);
}

// Common access path for the indexed getters and setters. It yields null both for a missing
// collection and for an index out of range; the getters then return an empty name or 0, and the
// setters do nothing.
TGClass_DataSeqImportSerie* TGClass_DataSeqImportFilter::SerieAt(std::int32_t index) const {
  const TGClass_DataSeqImportSeries* series = GetImportSeries();
  return series != nullptr ? series->Serie(index) : nullptr;
}

std::string TGClass_DataSeqImportFilter::GetSeriesName(std::int32_t index) const {
  const TGClass_DataSeqImportSerie* serie = SerieAt(index);
  return serie != nullptr ? serie->SeriesName() : std::string();
}

void TGClass_DataSeqImportFilter::SetSeriesName(std::int32_t index, std::string_view value) {
  if (TGClass_DataSeqImportSerie* serie = SerieAt(index)) serie->SetSeriesName(value);
}

// A result of 0 can mean either a series with no decimals or an index without a series; callers
// that must tell them apart have to check SerieAt.
std::uint8_t TGClass_DataSeqImportFilter::GetSeriesDecimals(std::int32_t index) const {
  const TGClass_DataSeqImportSerie* serie = SerieAt(index);
  return serie != nullptr ? serie->Decimals() : 0;
}

void TGClass_DataSeqImportFilter::SetSeriesDecimals(std::int32_t index, std::uint8_t value) {
  if (TGClass_DataSeqImportSerie* serie = SerieAt(index)) serie->SetDecimals(value);
}

void TGClass_DataSeqImportFilter::SetAllSeriesDecimals(std::uint8_t value) {
  for (std::int32_t i = 0; i < SeriesCount(); ++i) SetSeriesDecimals(i, value);
}

bool TGClass_DataSeqImportFilter::IsFreeFilter() const { return SameTextAscii(Descriptor(), kFreeFilterDescriptor); }

// Clears what belongs to a single import, in the filter and in its series, and leaves the stored
// properties as they are. Without a series collection SeriesCount is 0 and the loop is skipped.
// The thinning extremes are not included; ResetReduction handles those.
void TGClass_DataSeqImportFilter::ResetRuntimeParams() {
  ImportFileName.clear();
  SeriesNamePrefix.clear();
  // The working reduction starts at 1 and is not taken from the stored Reduction property here.
  UsedReduction = 1;
  ImportDataSeqMode = idsqm_ErrorWhenExisting;
  ImportCurrentDesc.clear();
  AlternatDecChar = U' ';
  for (std::int32_t i = 0; i < SeriesCount(); ++i)
    if (TGClass_DataSeqImportSerie* serie = SerieAt(i)) serie->ResetRuntimeParams();
}

void TGClass_DataSeqImportFilter::ResetReduction() {
  for (std::int32_t i = 0; i < SeriesCount(); ++i)
    if (TGClass_DataSeqImportSerie* serie = SerieAt(i)) serie->ResetReduction();
}

void TGClass_DataSeqImportFilter::PrepareBasicUniplot() {
  // This mark is what ReplaceSpezialFilters looks for when it removes the Uniplot filter before
  // adding a new one. Descriptor, display name, options and series are not touched by this method.
  SetIsUniPlot(true);
  SetDataStart(4);
  SetDepthColumn(2);
  SetDecimalDelimiter(".");
  SetReduction(1);
}

// Works in two passes: first it splits each name at its first comma into name and parameter
// description, then it numbers names that occur more than once. The split must be complete first,
// because "qc, raw" and "qc, corrected" only become equal once their descriptions are cut off.
void TGClass_DataSeqImportFilter::CheckUniplotParamDescription() {
  std::vector<TGClass_DataSeqImportSerie*> items;
  for (std::int32_t i = 0; i < SeriesCount(); ++i)
    if (TGClass_DataSeqImportSerie* serie = SerieAt(i)) items.push_back(serie);
  for (TGClass_DataSeqImportSerie* serie : items) {
    // A copy is kept because both halves are cut from it, the second one while the series' own
    // name is being replaced.
    const std::string name = serie->SeriesName();
    const std::size_t comma = name.find(',');
    // A name without a comma stays whole, and the series keeps the description it already had.
    // With several commas only the first one splits: "qc, raw, MPa" gives the name "qc" and the
    // description "raw, MPa".
    if (comma == std::string::npos) continue;
    serie->UniplotParamDescription = Trim(std::string_view(name).substr(comma + 1));
    serie->SetSeriesName(Trim(std::string_view(name).substr(0, comma)));
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The comparison uses this copy throughout the inner loop. The first series gets its own
    // suffix only after all later ones have been compared, so it still matches them by its bare
    // name.
    const std::string name = items[i]->SeriesName();
    int duplicates = 0;
    for (std::size_t j = i + 1; j < items.size(); ++j) {
      if (!SameTextLocale(items[j]->SeriesName(), name)) continue;
      ++duplicates;
      // The count is raised before use, so the first repetition gets 2 and leaves 1 for the
      // earliest series: "qc", "fs", "qc" becomes "qc (1)", "fs", "qc (2)". Renamed series no
      // longer equal the bare name when the outer loop reaches them.
      items[j]->SetSeriesName(items[j]->SeriesName() + " (" + std::to_string(duplicates + 1) + ")");
    }
    if (duplicates > 0) items[i]->SetSeriesName(name + " (1)");
  }
}

// An empty series name is replaced for good by the default one, so this call can change the series
// even though the filter itself is const. The prefix is only added to the returned text and is not
// stored, so repeated calls do not pile it up.
std::string TGClass_DataSeqImportFilter::BuildSeriesName(TGClass_DataSeqImportSerie& series) const {
  if (series.SeriesName().empty()) series.SetDefaultName();
  return SeriesNamePrefix + series.SeriesName();
}

VARNIK_CLASS_DEFINE(TGClass_DataSeqImportFilters, TG_Varnik, "TGClass_DataSeqImportFilters")

void TGClass_DataSeqImportFilters::InitProperties() {
  LoadClassCollection(TGClass_DataSeqImportFilter::StaticVarnikClass());
}

void TGClass_DataSeqImportFilters::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_DataSeqImportFilter::StaticVarnikClass();
}

TGClass_DataSeqImportFilter* TGClass_DataSeqImportFilters::Filter(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return MemberAs<TGClass_DataSeqImportFilter>(*this, index);
}

// Appends without looking for an existing filter with the same descriptor. In a list with
// duplicates, GetFilterByDescriptor finds the one that stands first.
TGClass_DataSeqImportFilter* TGClass_DataSeqImportFilters::AddFilter(std::string_view descriptor) {
  auto* filter = static_cast<TGClass_DataSeqImportFilter*>(
      AddClassToCollection(TGClass_DataSeqImportFilter::StaticVarnikClass()));
  filter->SetDescriptor(descriptor);
  return filter;
}

// ---- Definitions ----

// Major version 0 is the older form: its header is the legacy list's own, read from offset 0 in
// the system code page.
VARNIK_CLASS_DEFINE_STREAM(TGClass_DataSeqImportFiltersDefs, TG_Varnik, "TGClass_DataSeqImportFiltersDefs",
                           TVarnikStreamMetadata{.StreamIdentifier = *FindStreamIdentifier(kStreamID),
                                                 .OldStreamClassID = OldStreamClassIDOf(kStreamID),
                                                 .LastLegacyMajor = 0,
                                                 .LegacyStringMode = 0})

void TGClass_DataSeqImportFiltersDefs::InitProperties() { InitVarnikClass<TGClass_DataSeqImportFilters>(FiltersIdent); }

TGClass_DataSeqImportFilters* TGClass_DataSeqImportFiltersDefs::Filters() const {
  return ChildAs<TGClass_DataSeqImportFilters>(*this, FiltersIdent);
}

// Linear search in list order; the first match wins. Returns null when nothing matches or there is
// no filter collection. The filter stays owned by its collection, so the pointer ends with the
// filter's removal.
TGClass_DataSeqImportFilter* TGClass_DataSeqImportFiltersDefs::GetFilterByDescriptor(std::string_view ADescriptor) const {
  const TGClass_DataSeqImportFilters* filters = Filters();
  for (std::int32_t i = 0; filters != nullptr && i < filters->Count(); ++i) {
    TGClass_DataSeqImportFilter* filter = filters->Filter(i);
    if (filter != nullptr && SameTextAscii(filter->Descriptor(), ADescriptor)) return filter;
  }
  return nullptr;
}

// For callers that cannot go on without the filter: it does not return null but throws an error
// that carries the requested descriptor.
TGClass_DataSeqImportFilter* TGClass_DataSeqImportFiltersDefs::NeedFilter(std::string_view ADescriptor) const {
  TGClass_DataSeqImportFilter* filter = GetFilterByDescriptor(ADescriptor);
  if (filter == nullptr) throw EVarnikError::CreateResFmt(kMsgImportFilterNotInstalled, {std::string(ADescriptor)});
  return filter;
}

// One more than the last numbered user filter in list order, as the older releases numbered;
// since filters need not stand in ascending order, a number already taken is passed over.
std::string TGClass_DataSeqImportFiltersDefs::GetNewDescriptor() const {
  std::set<std::uint64_t> taken;
  std::uint64_t last = 0;
  const TGClass_DataSeqImportFilters* filters = Filters();
  for (std::int32_t i = 0; filters != nullptr && i < filters->Count(); ++i) {
    const TGClass_DataSeqImportFilter* filter = filters->Filter(i);
    std::uint64_t number = 0;
    if (filter == nullptr || !UserFilterNumber(filter->Descriptor(), number)) continue;
    taken.insert(number);
    last = number;
  }
  std::uint64_t next = last + 1;
  while (taken.contains(next)) ++next;
  std::string digits = std::to_string(next);
  // Pads to at least four digits and never shortens: 12 becomes "0012", 12345 stays as it is.
  // Padding does not affect later numbering, since descriptors are compared there by their numeric
  // value.
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return std::string(kUserFilterPrefix) + digits;
}

// Replaces the contents of the list. Because filters can be left out, a line's index in the list
// need not be the filter's index in the collection; the descriptor in square brackets at the end
// of the line identifies the filter.
void TGClass_DataSeqImportFiltersDefs::GetFilterNames(TStringList& AList, bool AWithUser) const {
  AList.Clear();
  const TGClass_DataSeqImportFilters* filters = Filters();
  for (std::int32_t i = 0; filters != nullptr && i < filters->Count(); ++i) {
    const TGClass_DataSeqImportFilter* filter = filters->Filter(i);
    if (filter == nullptr || (filter->IsFreeFilter() && !AWithUser)) continue;
    AList.Add(filter->DisplayName() + " [" + filter->Descriptor() + "]");
  }
}

void TGClass_DataSeqImportFiltersDefs::InitDefaultFilters() {
  TGClass_DataSeqImportFilters* filters = Filters();
  // The list is rebuilt from nothing, so user filters held in memory are dropped as well.
  filters->FreeAll();
  filters->AddFilter(kFreeFilterDescriptor)->SetSeriesCount(1);
  // Local table row holding resource numbers instead of texts; the texts are fetched when the
  // filter is built. The order of the series names becomes the order of the series, so the
  // friction ratio has index 2 in CPT3PARA but index 4 in CPT5PARA.
  struct TConePenetrationFilter {
    std::string_view Descriptor;
    std::uint16_t DisplayName;
    std::vector<std::uint16_t> SeriesNames;
  };
  const TConePenetrationFilter cptFilters[] = {
      {"CPT3PARA", kMsgCPT3Parameters, {kMsgCPTTipResistance, kMsgCPTSleeveFriction, kMsgCPTFrictionRatio}},
      {"CPT4PARA",
       kMsgCPT4Parameters,
       {kMsgCPTTipResistance, kMsgCPTSleeveFriction, kMsgCPTPorePressure, kMsgCPTFrictionRatio}},
      {"CPT5PARA",
       kMsgCPT5Parameters,
       {kMsgCPTTipResistance, kMsgCPTSleeveFriction, kMsgCPTPorePressure, kMsgCPTTotalForce, kMsgCPTFrictionRatio}},
  };
  for (const TConePenetrationFilter& cpt : cptFilters) {
    TGClass_DataSeqImportFilter* filter = filters->AddFilter(cpt.Descriptor);
    filter->SetDisplayName(GetResourceText(cpt.DisplayName));
    for (const std::uint16_t name : cpt.SeriesNames) {
      TGClass_DataSeqImportSerie* series = filter->GetImportSeries()->AddSerie();
      series->SetSeriesName(GetResourceText(name));
      // Replaces the default of 2 decimals that a new series starts with.
      series->SetDecimals(3);
    }
  }
  // Must come last: it completes the free filter added above and appends the Uniplot and Rost
  // filters, which the table does not contain.
  ReplaceSpezialFilters();
}

// Brings the special filters to their built-in state whatever the list held before. The free
// filter is reset where it stands, while Uniplot and Rost filters are removed and added again at
// the end. Running it repeatedly leaves one of each, because the new ones meet the removal
// conditions of the next run.
void TGClass_DataSeqImportFiltersDefs::ReplaceSpezialFilters() {
  if (TGClass_DataSeqImportFilter* user = GetFilterByDescriptor(kFreeFilterDescriptor)) {
    user->SetReduction(1);
    user->SetDisplayName(GetResourceTextWithEllipsis(kMsgUserDefinedFormat));
    // Cuts the free filter back to a single series. The name is set explicitly afterwards, because
    // a series that was already there keeps its old name when the count changes.
    user->SetSeriesCount(1);
    user->SetSeriesName(0, SeriesDefaultName(1));
  }
  TGClass_DataSeqImportFilters* filters = Filters();
  // Runs backwards because AtFree shifts the following filters down; counting upwards would skip
  // the one after each removal.
  for (std::int32_t i = filters->Count() - 1; i >= 0; --i) {
    const TGClass_DataSeqImportFilter* filter = filters->Filter(i);
    if (filter == nullptr) continue;
    // The Uniplot test goes by the mark and not by the descriptor, so a filter marked this way is
    // removed under any descriptor. Rost filters are recognised by descriptor alone.
    if (filter->IsUniPlot() || SameTextAscii(filter->Descriptor(), kRostFilterDescriptor)) filters->AtFree(i);
  }
  TGClass_DataSeqImportFilter* uniplot = filters->AddFilter(kUniplotFilterDescriptor);
  uniplot->SetDisplayName(GetResourceText(kMsgUniplotWithParameterDescription));
  uniplot->PrepareBasicUniplot();
  filters->AddFilter(kRostFilterDescriptor)->SetDisplayName(GetResourceText(kMsgRostAsciiData));
}

void TGClass_DataSeqImportFiltersDefs::SaveImportFilterDefs(const std::string& FileName) {
  SaveVarnikClassToFile(FileName);
}

void TGClass_DataSeqImportFiltersDefs::ConvertLegacyObject(TSObject& legacy) {
  const auto* filters = dynamic_cast<const ILegacyDataSeqImportFilters*>(&legacy);
  // The object must offer the legacy filter interface. If it does not, the error is thrown before
  // any filter is added or a file written.
  if (filters == nullptr) throw EVarnikError::CreateRes(kMsgBadBlock);
  ConvertLegacyFilters(*filters);
  // Without a configuration there is no system folder: the conversion then stays in memory.
  if (const std::string folder = SystemLibraryFolder(); !folder.empty())
    SaveImportFilterDefs(IncludeTrailingPathDelimiter(folder) + std::string(kDataSeqImportFiltersFile));
}

// Appends the old filters to the present collection without emptying it or checking for equal
// descriptors, and keeps their order, on which GetNewDescriptor depends.
void TGClass_DataSeqImportFiltersDefs::ConvertLegacyFilters(const ILegacyDataSeqImportFilters& ALegacy) {
  TGClass_DataSeqImportFilters* filters = Filters();
  for (const TLegacyDataSeqImportFilter& legacy : ALegacy.LegacyFilters()) {
    TGClass_DataSeqImportFilter* filter = filters->AddFilter(legacy.Descriptor);
    filter->SetDisplayName(legacy.DisplayName);
    filter->SetOptions(static_cast<std::uint32_t>(legacy.Options));
    filter->SetIsUniPlot(legacy.IsUniPlot);
    filter->SetDepthColumn(legacy.DepthNumb);
    filter->SetDataStart(legacy.ColOffset);
    // A null character stored no delimiter: it reads back as the null character.
    filter->SetDecimalDelimiter(legacy.DecChar == U'\0' ? std::string() : CharToUtf8(legacy.DecChar));
    filter->SetReduction(legacy.DefRedukF);
    TGClass_DataSeqImportSeries* series = filter->GetImportSeries();
    // Leaves exactly the stored series, in stored order, whatever the new filter brought along.
    series->FreeAll();
    for (const TLegacyDataSeqImportSerie& stored : legacy.Series) {
      // AddSerie first assigns a default name; the stored name replaces it on the next line, even
      // when it is empty. BuildSeriesName then supplies a default when it is needed.
      TGClass_DataSeqImportSerie* serie = series->AddSerie();
      serie->SetSeriesName(stored.SeriesName);
      // Stored as a signed 16-bit number; the item is a byte.
      serie->SetDecimals(static_cast<std::uint8_t>(std::clamp<std::int16_t>(stored.Decimals, 0, 255)));
    }
  }
}

// ---- Core start ----

void LoadSystemDataSeqImportFilters() {
  auto definitions = TG_Varnik::CreateRoot<TGClass_DataSeqImportFiltersDefs>();
  const std::string fileName =
      IncludeTrailingPathDelimiter(SystemLibraryFolder()) + std::string(kDataSeqImportFiltersFile);
  try {
    definitions->LoadVarnikClassFromFile(fileName, true);
    definitions->ReplaceSpezialFilters();
  } catch (const std::exception&) {
    // No file or a damaged one: the built-in filters serve, and the file stays as it is.
    definitions->ResetProperties();
    // No separate call to ReplaceSpezialFilters is needed on this path, as InitDefaultFilters ends
    // with it.
    definitions->InitDefaultFilters();
  }
  // Destroys a previously loaded set, so pointers obtained from it earlier, including those to its
  // filters and series, are no longer valid after a reload.
  SystemDefinitions() = std::move(definitions);
}

void FreeSystemDataSeqImportFilters() { SystemDefinitions().reset(); }

// Returns a borrowed pointer, null before loading and after freeing. Callers must not delete it or
// keep it beyond the next load or free.
const TGClass_DataSeqImportFiltersDefs* DataSeqImportFiltersDefs() { return SystemDefinitions().get(); }

void ProvideDataSeqImportFilterClasses() {
  ProvideVarnikClass(kDataSeqImportFilterClassID, TGClass_DataSeqImportFilter::StaticVarnikClass());
  ProvideVarnikClass(kDataSeqImportFiltersClassID, TGClass_DataSeqImportFilters::StaticVarnikClass());
  ProvideVarnikClass(kDataSeqImportSerieClassID, TGClass_DataSeqImportSerie::StaticVarnikClass());
  ProvideVarnikClass(kDataSeqImportSeriesClassID, TGClass_DataSeqImportSeries::StaticVarnikClass());
  ProvideVarnikClass(kDataSeqImportFiltersDefsClassID, TGClass_DataSeqImportFiltersDefs::StaticVarnikClass());
  RegisterDataSeqImportFilterAttributes();
}

// Only hands over the two functions as a pair for the core's system file step; no file is read at
// this point.
void RegisterDataSeqImportFilterServices() {
  RegisterCoreSystemFileStep(TCoreSystemFileStep::DataSequenceImportFilters, kDataExchangeSubsystem,
                             &LoadSystemDataSeqImportFilters, &FreeSystemDataSeqImportFilters);
}

}  // namespace varnik
