// The ground model, its ground units and the coordinates node.
#include "analyses/objects/KorvelGroundMass.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "analyses/config/InputProperty.h"
#include "analyses/config/KorvelCatalogue.h"
#include "analyses/config/KorvelConfig.h"
#include "analyses/objects/KorvelAnalyse.h"
#include "analyses/objects/NormReferences.h"
#include "analyses/values/InputPropertiesValues.h"
#include "analyses/values/InputPropertyValue.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "core/model/Property.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/text/Identifiers.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/LogSink.h"
#include "core/util/VarnikError.h"
#include "model/tables/Table.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

constexpr std::uint32_t kGroundUnitsClipboardInfo = 16;

void NoClipboard(TTG_ClipboardInfo& clipboardInfo) { clipboardInfo.ClipboardInfo = TClipInsertOptions::FromUInt(0); }

// "%4.1f" in the user's number format.
std::string Depth41(double value) {
  std::string text = FloatToStrFixedLocal(value, 1);
  if (text.size() < 4) text.insert(0, 4 - text.size(), ' ');
  return text;
}

TGClass_Korvel_Config* ConfigOf(const TKorvelClass& object) { return object.OwningKorvelConfig(); }

}  // namespace

// ---- Ground unit ----

VARNIK_CLASS_DEFINE(TGClass_KorvelO_GroundUnit, TG_Varnik, "TGClass_KorvelO_GroundUnit")

void TGClass_KorvelO_GroundUnit::InitProperties() {
  InitProperty<TG_PropertyReal>(BottomIdent);
  InitProperty<TG_PropertyString>(GroundTypeIdent);
  InitProperty<TG_PropertyString>(GroundBehaviourIdent);
  InitVarnikClass<TGClass_InputPropertiesValues>(InputPropertiesValuesIdent, 0);
  if (InitVarnikClass<TGClass_InputPropertyValue>(BottomVariantIdent, 0))
    BottomVariant()->SetInputValue(FloatToStrFixedPoint(Bottom(), 1));
}

TGClass_InputPropertiesValues* TGClass_KorvelO_GroundUnit::InputPropertiesValues() const {
  return ChildAs<TGClass_InputPropertiesValues>(*this, InputPropertiesValuesIdent);
}

TGClass_InputPropertyValue* TGClass_KorvelO_GroundUnit::BottomVariant() const {
  return ChildAs<TGClass_InputPropertyValue>(*this, BottomVariantIdent);
}

void TGClass_KorvelO_GroundUnit::AfterInitProperties() {
  const std::string behaviour = GroundBehaviour();
  if (SameTextAscii(behaviour, "Drained") || SameTextAscii(behaviour, "Frictional"))
    SetGroundBehaviour("f");
  else if (SameTextAscii(behaviour, "Undrained") || SameTextAscii(behaviour, "Cohesive"))
    SetGroundBehaviour("c");
  else if (SameTextAscii(behaviour, "Rock"))
    SetGroundBehaviour("r");
  if (const TGClass_Korvel_Config* config = ConfigOf(*this)) {
    if (const TGClass_Dictionary* types = config->DictionaryGroundType()) {
      const std::string text = types->SEARCH_DefaultLong(GroundType(), false);
      if (!text.empty()) SetGroundType(text);
    }
  }
  TGClass_InputPropertiesValues* values = InputPropertiesValues();
  const TGClass_InputPropertyValue* old = values != nullptr ? values->GetPropertyValueByGUID(kGroundUnitOldPropertyGUID)
                                                            : nullptr;
  if (old == nullptr) return;
  for (const std::string_view guid : {kGroundUnitNewPropertyGUID1, kGroundUnitNewPropertyGUID2}) {
    if (values->GetPropertyValueByGUID(guid) != nullptr) continue;
    auto* copy = static_cast<TGClass_InputPropertyValue*>(values->AddClassCopyToCollection(old));
    copy->SetPropertyGUID(guid);
    old = values->GetPropertyValueByGUID(kGroundUnitOldPropertyGUID);
  }
}

TGClass_KorvelO_GroundMass* TGClass_KorvelO_GroundUnit::EnclosingGroundMass() const {
  return static_cast<TGClass_KorvelO_GroundMass*>(GetParentClass(TGClass_KorvelO_GroundMass::StaticVarnikClass()));
}

TGClass_KorvelO_GroundUnit* TGClass_KorvelO_GroundUnit::PreviousUnit() const {
  const TG_Varnik* units = ParentVarnik;
  const std::int32_t index = CollectionIndex();
  return units != nullptr && index > 0 ? MemberAs<TGClass_KorvelO_GroundUnit>(*units, index - 1) : nullptr;
}

TGClass_KorvelO_GroundUnit* TGClass_KorvelO_GroundUnit::NextUnit() const {
  const TG_Varnik* units = ParentVarnik;
  const std::int32_t index = CollectionIndex();
  return units != nullptr && index >= 0 && index + 1 < units->Count()
             ? MemberAs<TGClass_KorvelO_GroundUnit>(*units, index + 1)
             : nullptr;
}

double TGClass_KorvelO_GroundUnit::Top() const {
  const TGClass_KorvelO_GroundUnit* previous = PreviousUnit();
  return previous != nullptr ? previous->Bottom() : 0.0;
}

std::string TGClass_KorvelO_GroundUnit::GroundBehaviourName() const {
  const TGClass_Korvel_Config* config = ConfigOf(*this);
  const TGClass_Dictionary* dictionary = config != nullptr ? config->DictionaryGroundBehaviour() : nullptr;
  const std::string text = dictionary != nullptr ? dictionary->SEARCH_DefaultLong(GroundBehaviour(), false) : "";
  return text.empty() ? std::string("?") : text;
}

bool TGClass_KorvelO_GroundUnit::IsGenerator() const {
  const TGClass_KorvelO_GroundMass* groundMass = EnclosingGroundMass();
  return groundMass != nullptr && groundMass->IsGenerator();
}

void TGClass_KorvelO_GroundUnit::PrepareGroundUnitProperties() {
  TGClass_KorvelO_GroundMass* groundMass = EnclosingGroundMass();
  if (groundMass == nullptr) return;
  const TGClass_Korvel_Config* config = ConfigOf(*this);
  const TGClass_InputProperties* properties = config != nullptr ? config->Properties() : nullptr;
  const TGClass_InputProperty* bottom =
      properties != nullptr ? properties->FindProperty(kGroundUnitBottomPropertyGUID) : nullptr;
  if (bottom == nullptr) throw EVarnikError::CreateStr("Property GMM_ZBOT not found!");
  TGClass_InputPropertyValue* variant = BottomVariant();
  variant->AssignInputPropertyDefinitions(*bottom, groundMass->UnitSystemGUID());
  variant->InitializeKorvelUnit();
  variant->SetPropertyGUID(bottom->PropertyGUID());
  PrepareInputBottomDepth();
  if (!groundMass->IsGenerator()) {
    InputPropertiesValues()->PrepareKorvelResultValues(properties);
    return;
  }
  auto unique = TG_Varnik::CreateRoot<TGClass_InputPropertyRefs>();
  auto all = TG_Varnik::CreateRoot<TGClass_InputPropertyRefs>();
  const std::unique_ptr<TGClass_VarnikCollection> norms = NormConfigsOf(groundMass->KorvelO_Analyses());
  const std::string code = GroundBehaviour();
  for (std::int32_t i = 0; i < norms->Count(); ++i) {
    const auto* norm = MemberAs<TGClass_Korvel_Analyse_Norm>(*norms, i);
    const TGClass_Korvel_Analyse_GM* model = norm != nullptr ? norm->GroundModel() : nullptr;
    const TGClass_Korvel_Analyse_GM_GBehaviours* behaviours = model != nullptr ? model->GroundBehaviours() : nullptr;
    for (std::int32_t b = 0; behaviours != nullptr && b < behaviours->Count(); ++b) {
      const auto* behaviour = MemberAs<TGClass_Korvel_Analyse_GM_GBehaviour>(*behaviours, b);
      if (behaviour != nullptr && behaviour->GBehaviourCode() == code)
        AddNormReferences(behaviour->InputPropertyRefs(), *unique, *all);
    }
  }
  unique->CalculateAutomaticType(*all);
  InputPropertiesValues()->PrepareFromConfig(properties, unique.get(), groundMass->UnitSystemGUID(),
                                             TIpvPrepareOptions{tipvpo_RemoveNotUsed});
}

void TGClass_KorvelO_GroundUnit::PrepareInputBottomDepth() {
  TGClass_InputPropertyValue* variant = BottomVariant();
  variant->OnPropertyValueChange = [this](TG_Varnik* sender, TG_Varnik* selected) {
    BottomValueChange(sender, selected);
  };
  variant->UseMinMaxAutoCorrect = true;
  TGClass_InputPropertyNumeric* numeric = variant->UnitDependedNumeric();
  if (numeric == nullptr) return;
  double minimum = Top() + 0.1;
  double largest = 0;
  if (const TGClass_KorvelO_GroundUnit* previous = PreviousUnit()) {
    const TGClass_InputPropertyValue* before = previous->BottomVariant();
    if (before != nullptr && before->VariationType() != ipnt_constant && before->GetMaxRealValue(largest))
      minimum = largest + 0.1;
  }
  numeric->SetPVReal(TGClass_InputPropertyNumeric::MinValueIdent, minimum);
  double smallest = 0;
  if (const TGClass_KorvelO_GroundUnit* next = NextUnit()) {
    const TGClass_InputPropertyValue* after = next->BottomVariant();
    if (after != nullptr && after->VariationType() != ipnt_constant && after->GetMinRealValue(smallest))
      numeric->SetPVReal(TGClass_InputPropertyNumeric::MaxValueIdent, smallest - 0.1);
  }
}

void TGClass_KorvelO_GroundUnit::BottomValueChange(TG_Varnik*, TG_Varnik*) {
  double smallest = 0;
  if (BottomVariant()->GetMinRealValue(smallest)) SetBottom(BottomIdent, smallest);
}

void TGClass_KorvelO_GroundUnit::SetBottomItem(double Value) {
  SetPVReal(BottomIdent, Value);
  if (TGClass_InputPropertyValue* variant = BottomVariant()) variant->SetRealValue(Value);
}

void TGClass_KorvelO_GroundUnit::SetBottom(std::int32_t, double Value) {
  const double difference = Value - Bottom();
  SetBottomItem(Value);
  TreeViewUI_RefreshNodeName();
  if (!FDoRecalc) return;
  if (TGClass_KorvelO_GroundUnit* next = NextUnit()) next->SetBottom(BottomIdent, next->Bottom() + difference);
}

void TGClass_KorvelO_GroundUnit::AfterAddCollectionItem() {
  SetBottomItem(Top() + 1.0);
  for (TGClass_KorvelO_GroundUnit* next = NextUnit(); next != nullptr; next = next->NextUnit()) {
    next->SetBottomItem(next->Bottom() + 1.0);
    next->TreeViewUI_RefreshNodeName();
  }
  if (EnclosingGroundMass() != nullptr) PrepareGroundUnitProperties();
}

void TGClass_KorvelO_GroundUnit::GetPossibleBehaviours(TStringList& List) const {
  const TGClass_KorvelO_GroundMass* groundMass = EnclosingGroundMass();
  const TGClass_KorvelO_Analyses* analyses = groundMass != nullptr ? groundMass->KorvelO_Analyses() : nullptr;
  if (analyses == nullptr || analyses->Count() == 0) return;
  // Per analysis the behaviours of all its norms by display name, the first of equal names.
  const auto behavioursOf = [](const TGClass_KorvelO_Analyse* analyse) {
    std::vector<std::pair<std::string, const TGClass_Korvel_Analyse_GM_GBehaviour*>> entries;
    const TGClass_Korvel_Analyse* config = analyse != nullptr ? analyse->AnalyseConfig() : nullptr;
    if (config == nullptr || config->Models() == nullptr) return entries;
    TStringList names;
    std::vector<TG_Varnik*> objects;
    config->Models()->AddBehaviours(names, objects);
    for (std::size_t i = 0; i < objects.size() && static_cast<std::int32_t>(i) < names.Count(); ++i) {
      const auto* behaviour = dynamic_cast<const TGClass_Korvel_Analyse_GM_GBehaviour*>(objects[i]);
      if (behaviour == nullptr) continue;
      const std::string name = behaviour->GetUserClassName();
      const bool present = std::any_of(entries.begin(), entries.end(),
                                       [&](const auto& entry) { return SameTextLocale(entry.first, name); });
      if (!present) entries.emplace_back(name, behaviour);
    }
    return entries;
  };
  auto kept = behavioursOf(analyses->Analyse(0));
  for (std::int32_t a = 1; a < analyses->Count(); ++a) {
    const auto other = behavioursOf(analyses->Analyse(a));
    std::erase_if(kept, [&](const auto& entry) {
      return std::none_of(other.begin(), other.end(),
                          [&](const auto& candidate) { return SameTextLocale(candidate.first, entry.first); });
    });
  }
  // The display order as text ("10" before "9"); equal orders by descending name.
  std::stable_sort(kept.begin(), kept.end(), [](const auto& left, const auto& right) {
    const std::string a = std::to_string(left.second->DisplayOrder());
    const std::string b = std::to_string(right.second->DisplayOrder());
    if (a != b) return a < b;
    return CompareTextLocale(left.first, right.first) > 0;
  });
  for (const auto& entry : kept) List.Add(entry.first);
}

bool TGClass_KorvelO_GroundUnit::HasPossibleBehaviour() const {
  TStringList list;
  GetPossibleBehaviours(list);
  const std::string name = GroundBehaviourName();
  for (std::int32_t i = 0; i < list.Count(); ++i)
    if (SameTextLocale(list[i], name)) return true;
  return false;
}

void TGClass_KorvelO_GroundUnit::UNITS_GRAPHIC_UnitSystemConvert(std::string_view AUnitSystem) {
  if (TGClass_InputPropertiesValues* values = InputPropertiesValues()) values->UNITS_GRAPHIC_UnitSystemConvert(AUnitSystem);
  TGClass_InputPropertyValue* variant = BottomVariant();
  variant->UNITS_GRAPHIC_UnitSystemConvert(AUnitSystem);
  const bool recalc = FDoRecalc;
  FDoRecalc = false;
  try {
    SetBottom(BottomIdent, variant->RealValue());
  } catch (...) {
    FDoRecalc = recalc;
    throw;
  }
  FDoRecalc = recalc;
}

std::int32_t TGClass_KorvelO_GroundUnit::VariationCount() const {
  const TGClass_InputPropertiesValues* values = InputPropertiesValues();
  const std::int32_t own = values != nullptr ? values->VariationCount() : 1;
  const TGClass_InputPropertyValue* variant = BottomVariant();
  return MultiplyVariationCounts(own, variant != nullptr ? variant->VariationCount() : 1);
}

std::string TGClass_KorvelO_GroundUnit::GetUserClassName() const {
  const TGClass_InputPropertyValue* variant = BottomVariant();
  const std::string unit = variant != nullptr ? variant->GetCurrentUnitAbbreviation() : std::string();
  std::string suffix;
  if (variant != nullptr && variant->VariationType() != ipnt_constant) {
    double largest = 0;
    suffix = variant->GetMaxRealValue(largest) ? "(" + FloatToStrFixedLocal(largest, 1) + ")" : "(?)";
  }
  return Depth41(Top()) + " " + unit + " to " + Depth41(Bottom()) + suffix + " " + unit + " " + GroundTypeName() +
         " - " + GroundBehaviourName();
}

bool TGClass_KorvelO_GroundUnit::Invalid(TTG_ValidInfo& validInfo, std::string message) {
  validInfo.IsValid = false;
  validInfo.InvalidClass = this;
  validInfo.ErrorMessage = std::move(message);
  return false;
}

bool TGClass_KorvelO_GroundUnit::ClassIsValid(TG_Varnik*, TTG_ValidInfo& validInfo) {
  if (!IsGenerator()) return true;
  PrepareInputBottomDepth();
  const double bottom = Bottom();
  if (bottom == 0) return Invalid(validInfo, GetResourceText(kMsgDepthNotZero));
  if (bottom <= Top()) return Invalid(validInfo, GetResourceText(kMsgNotDeeperThanPrevious));
  const TGClass_InputPropertyValue* variant = BottomVariant();
  if (variant->UnitDependedNumeric() != nullptr &&
      (bottom < variant->UnitDependedMinValue() || bottom > variant->UnitDependedMaxValue())) {
    const TFixedLocalNumberText number(variant->UnitDependedDecimals());
    return Invalid(validInfo, GetResourceTextFmt(kMsgOutsideValidRange,
                                                 {variant->GetDisplayName(), number(variant->UnitDependedMinValue()),
                                                  number(variant->UnitDependedMaxValue())}));
  }
  const std::string behaviourHead = GetResourceTextWithColon(kMsgGroundBehaviour) + "\r\n\r\n";
  if (GroundBehaviour().empty()) return Invalid(validInfo, behaviourHead + GetResourceText(kMsgInputRequired));
  if (!HasPossibleBehaviour())
    return Invalid(validInfo, behaviourHead + GetResourceTextFmt(kMsgGroundBehaviourNotAllowed, {GroundBehaviourName()}) +
                                  " " + GetResourceText(kMsgPleaseCorrectEntry));
  if (GroundType().empty())
    return Invalid(validInfo, GetResourceTextWithColon(kMsgGroundUnitName) + "\r\n\r\n" +
                                  GetResourceText(kMsgInputRequired));
  return true;
}

void TGClass_KorvelO_GroundUnit::GetClipboardInfo(const TVarnikClass& clipboardClass,
                                                  TTG_ClipboardInfo& clipboardInfo) const {
  TG_Varnik::GetClipboardInfo(clipboardClass, clipboardInfo);
  NoClipboard(clipboardInfo);
}

// ---- Ground units ----

VARNIK_CLASS_DEFINE(TGClass_KorvelO_GroundUnits, TG_Varnik, "TGClass_KorvelO_GroundUnits")

void TGClass_KorvelO_GroundUnits::InitProperties() {
  LoadClassCollection(TGClass_KorvelO_GroundUnit::StaticVarnikClass());
}

TGClass_KorvelO_GroundUnit* TGClass_KorvelO_GroundUnits::Unit(std::int32_t index) const {
  return MemberAs<TGClass_KorvelO_GroundUnit>(*this, index);
}

std::int32_t TGClass_KorvelO_GroundUnits::VariationCount() const {
  std::int32_t count = 1;
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_KorvelO_GroundUnit* unit = Unit(i)) count = MultiplyVariationCounts(count, unit->VariationCount());
  return count;
}

void TGClass_KorvelO_GroundUnits::UNITS_GRAPHIC_UnitSystemConvert(std::string_view AUnitSystem) {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_KorvelO_GroundUnit* unit = Unit(i)) unit->UNITS_GRAPHIC_UnitSystemConvert(AUnitSystem);
}

std::string TGClass_KorvelO_GroundUnits::GetUserClassName() const { return GetResourceText(kMsgGroundUnits); }

void TGClass_KorvelO_GroundUnits::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_KorvelO_GroundUnit::StaticVarnikClass();
  const auto* groundMass =
      static_cast<const TGClass_KorvelO_GroundMass*>(GetParentClass(TGClass_KorvelO_GroundMass::StaticVarnikClass()));
  if (groundMass == nullptr || groundMass->IsGenerator()) {
    options.CollectionFrameOption = TCollectionFrameOptions{tcfb_SpecialButtonSet, tcfb_DisableMultiSelect};
    options.CollectionFrameButton =
        TCollectionFrameButtons{tcfbtn_Add, tcfbtn_Insert, tcfbtn_Duplicate, tcfbtn_Delete};
  } else {
    options.CollectionFrameOption = TCollectionFrameOptions{tcfb_hidebuttons, tcfb_DisableMultiSelect};
  }
  options.PropsMsg = kMsgAnalysisChanged;
  options.MinItemCount = 0;
  options.MaxItemCount = 99;
  options.NeedFullRefresh = true;
}

void TGClass_KorvelO_GroundUnits::GetClipboardInfo(const TVarnikClass& clipboardClass,
                                                   TTG_ClipboardInfo& clipboardInfo) const {
  TG_Varnik::GetClipboardInfo(clipboardClass, clipboardInfo);
  clipboardInfo.ClipboardInfo = TClipInsertOptions::FromUInt(kGroundUnitsClipboardInfo);
}

void TGClass_KorvelO_GroundUnits::BeforeDeleteCollectionItem(TG_Varnik* member, bool&) {
  auto* unit = dynamic_cast<TGClass_KorvelO_GroundUnit*>(member);
  if (unit == nullptr) return;
  if (TGClass_KorvelO_GroundUnit* next = unit->NextUnit())
    next->SetBottom(TGClass_KorvelO_GroundUnit::BottomIdent, next->Bottom() - (unit->Bottom() - unit->Top()));
}

// ---- Coordinates ----

VARNIK_CLASS_DEFINE(TGClass_KorvelO_Coordinates, TG_Varnik, "TGClass_KorvelO_Coordinates")

std::string TGClass_KorvelO_Coordinates::GetUserClassName() const { return GetResourceText(kMsgCoordinates); }

void TGClass_KorvelO_Coordinates::GetClipboardInfo(const TVarnikClass& clipboardClass,
                                                   TTG_ClipboardInfo& clipboardInfo) const {
  TG_Varnik::GetClipboardInfo(clipboardClass, clipboardInfo);
  NoClipboard(clipboardInfo);
}

// ---- Ground model ----

VARNIK_CLASS_DEFINE(TGClass_KorvelO_GroundMass, TG_Varnik, "TGClass_KorvelO_GroundMass")

TGClass_KorvelO_GroundMass::TGClass_KorvelO_GroundMass() = default;
TGClass_KorvelO_GroundMass::~TGClass_KorvelO_GroundMass() = default;

void TGClass_KorvelO_GroundMass::InitProperties() {
  if (InitProperty<TG_PropertyString>(NameIdent)) SetName("GM#");
  InitGUIDProperty(GUIDIdent);
  InitProperty<TG_PropertyString>(CommentIdent);
  InitVarnikClass<TGClass_KorvelO_Analyses>(KorvelO_AnalysesIdent, 1);
  InitVarnikClass<TGClass_KorvelO_GroundUnits>(KorvelO_GroundUnitsIdent, 2);
  InitProperty<TG_PropertyString>(TreeNameIdent);
  InitVarnikClass<TGClass_InputPropertiesValues>(GroundModelPropertiesValuesIdent);
  if (InitProperty<TG_PropertyString>(UnitSystemGUIDIdent)) SetUnitSystemGUID(kGroundModelDefaultUnitSystemGUID);
  InitProperty<TG_PropertyString>(VariationNameIdent);
  InitProperty<TG_PropertyString>(FullNameIdent);
  InitProperty<TG_PropertyString>(ConfigVersionIdent);
}

void TGClass_KorvelO_GroundMass::InitRuntime() {
  HasCoordinates = false;
  FG1GROOPTTable.reset();
}

void TGClass_KorvelO_GroundMass::FreeRuntime() { FG1GROOPTTable.reset(); }

void TGClass_KorvelO_GroundMass::AssignRuntime(const TG_Varnik& source) {
  const auto* other = dynamic_cast<const TGClass_KorvelO_GroundMass*>(&source);
  if (other == nullptr) return;
  HasCoordinates = other->HasCoordinates;
  FG1GROOPTTable.reset();
  if (other->FG1GROOPTTable != nullptr)
    FG1GROOPTTable.reset(static_cast<TGClass_Table*>(other->FG1GROOPTTable->CreateRootClassCopy().release()));
}

TGClass_KorvelO_Analyses* TGClass_KorvelO_GroundMass::KorvelO_Analyses() const {
  return ChildAs<TGClass_KorvelO_Analyses>(*this, KorvelO_AnalysesIdent);
}

TGClass_KorvelO_GroundUnits* TGClass_KorvelO_GroundMass::KorvelO_GroundUnits() const {
  return ChildAs<TGClass_KorvelO_GroundUnits>(*this, KorvelO_GroundUnitsIdent);
}

TGClass_InputPropertiesValues* TGClass_KorvelO_GroundMass::GroundModelPropertiesValues() const {
  return ChildAs<TGClass_InputPropertiesValues>(*this, GroundModelPropertiesValuesIdent);
}

TGClass_VarnikObject* TGClass_KorvelO_GroundMass::OwningObject() const {
  return dynamic_cast<TGClass_VarnikObject*>(GetParentClass(TGClass_VarnikObject::StaticVarnikClass()));
}

bool TGClass_KorvelO_GroundMass::IsGenerator() const {
  TGClass_VarnikObject* object = OwningObject();
  return object != nullptr && object->GENDATA_GetFieldContentInteger("OBJECTOPT") == 1;
}

void TGClass_KorvelO_GroundMass::PrepareProperties() {
  PrepareGroundModelProperties();
  PrepareGroundUnitProperties();
}

void TGClass_KorvelO_GroundMass::PrepareGroundModelProperties() {
  const TGClass_Korvel_Config* config = ConfigOf(*this);
  const TGClass_InputProperties* properties = config != nullptr ? config->Properties() : nullptr;
  TGClass_InputPropertiesValues* values = GroundModelPropertiesValues();
  if (!IsGenerator()) {
    values->PrepareKorvelResultValues(properties);
    return;
  }
  auto unique = TG_Varnik::CreateRoot<TGClass_InputPropertyRefs>();
  auto all = TG_Varnik::CreateRoot<TGClass_InputPropertyRefs>();
  const std::unique_ptr<TGClass_VarnikCollection> norms = NormConfigsOf(KorvelO_Analyses());
  for (std::int32_t i = 0; i < norms->Count(); ++i) {
    const auto* norm = MemberAs<TGClass_Korvel_Analyse_Norm>(*norms, i);
    const TGClass_Korvel_Analyse_GM* model = norm != nullptr ? norm->GroundModel() : nullptr;
    if (model != nullptr) AddNormReferences(model->GMInputPropertyRefs(), *unique, *all);
  }
  unique->CalculateAutomaticType(*all);
  values->PrepareFromConfig(properties, unique.get(), UnitSystemGUID(), TIpvPrepareOptions{tipvpo_RemoveNotUsed});
}

void TGClass_KorvelO_GroundMass::PrepareGroundUnitProperties() {
  TGClass_KorvelO_GroundUnits* units = KorvelO_GroundUnits();
  for (std::int32_t i = 0; units != nullptr && i < units->Count(); ++i)
    if (TGClass_KorvelO_GroundUnit* unit = units->Unit(i)) unit->PrepareGroundUnitProperties();
}

std::int32_t TGClass_KorvelO_GroundMass::VariationCount() const {
  const TGClass_InputPropertiesValues* values = GroundModelPropertiesValues();
  const TGClass_KorvelO_GroundUnits* units = KorvelO_GroundUnits();
  return MultiplyVariationCounts(values != nullptr ? values->VariationCount() : 1,
                                 units != nullptr ? units->VariationCount() : 1);
}

void TGClass_KorvelO_GroundMass::SetupUnitSystem() {
  const std::string system = UnitSystemGUID();
  GroundModelPropertiesValues()->SetupUnitSystem(system);
  TGClass_KorvelO_GroundUnits* units = KorvelO_GroundUnits();
  for (std::int32_t i = 0; units != nullptr && i < units->Count(); ++i) {
    TGClass_KorvelO_GroundUnit* unit = units->Unit(i);
    if (unit == nullptr) continue;
    unit->InputPropertiesValues()->SetupUnitSystem(system);
    unit->BottomVariant()->SetupUnitSystem(system);
  }
}

void TGClass_KorvelO_GroundMass::UNITS_GRAPHIC_UnitSystemConvert(std::string_view AUnitSystem) {
  if (TGClass_KorvelO_GroundUnits* units = KorvelO_GroundUnits()) units->UNITS_GRAPHIC_UnitSystemConvert(AUnitSystem);
  GroundModelPropertiesValues()->UNITS_GRAPHIC_UnitSystemConvert(AUnitSystem);
}

void TGClass_KorvelO_GroundMass::RefreshFieldContentOnSVObject() {
  TGClass_VarnikObject* object = OwningObject();
  if (object == nullptr) return;
  object->GENDATA_SetFieldContent("LONGNAME", Name(), true, false);
  object->GENDATA_SetFieldContent("SHORTNAME", Name(), true, false);
  object->GENDATA_SetFieldContent("RESOBJNAME", TreeName(), true, false);
  if (HasCoordinates && FG1GROOPTTable != nullptr) object->KORVEL_SetCoords(*FG1GROOPTTable);
}

void TGClass_KorvelO_GroundMass::AfterAddCollectionItem() { SetPVString(GUIDIdent, NewGUIDString()); }

void TGClass_KorvelO_GroundMass::GObjectClassData_AfterCreate(bool ACreateCopy) {
  AfterAddCollectionItem();
  if (TGClass_VarnikObject* object = OwningObject()) {
    object->GENDATA_SetFieldContent("OBJECTGUID", GUID(), true, false);
    object->GENDATA_SetFieldContentInteger("OBJECTOPT", 1, true);
  }
  if (ACreateCopy) return;
  if (const TGClass_Korvel_Config* config = ConfigOf(*this)) SetUnitSystemGUID(config->DefaultUnitSystemGUID());
  PrepareProperties();
}

void TGClass_KorvelO_GroundMass::GObjectClassData_AfterLoad() {
  if (TGClass_VarnikObject* object = OwningObject()) {
    object->GENDATA_SetFieldContent("LONGNAME", Name(), true, false);
    object->GENDATA_SetFieldContent("SHORTNAME", Name(), true, false);
    if (TGClass_Table* options = object->TABLES_TableNeeded("G1GROOPT")) {
      if (options->GetRecordCount() == 0) options->AppendRecord();
      FG1GROOPTTable.reset(static_cast<TGClass_Table*>(options->CreateRootClassCopy().release()));
      HasCoordinates = FG1GROOPTTable->GetRecordCount() > 0 && object->GENDATA_HasField("LATITUDE");
    }
  }
  // The configuration is optional: a stored unit keeps its items when it lacks the bottom
  // property, so that the object still loads (other preparations raise).
  PrepareGroundModelProperties();
  bool logged = false;
  TGClass_KorvelO_GroundUnits* units = KorvelO_GroundUnits();
  for (std::int32_t i = 0; units != nullptr && i < units->Count(); ++i) {
    TGClass_KorvelO_GroundUnit* unit = units->Unit(i);
    if (unit == nullptr) continue;
    try {
      unit->PrepareGroundUnitProperties();
    } catch (const EVarnikError& error) {
      if (!logged) LogWarning(error.what());
      logged = true;
    }
  }
}

void TGClass_KorvelO_GroundMass::GObjectClassData_SetVersion() {
  if (const TGClass_Korvel_Config* config = ConfigOf(*this)) SetPVString(ConfigVersionIdent, config->ConfigFileVersion());
}

std::string TGClass_KorvelO_GroundMass::GetUserClassName() const {
  const std::string text = IsGenerator() ? Name() : TreeName();
  return text.empty() ? Name() : text;
}

bool TGClass_KorvelO_GroundMass::ClassIsValid(TG_Varnik*, TTG_ValidInfo& validInfo) {
  const TGClass_KorvelO_Analyses* analyses = KorvelO_Analyses();
  if (!IsGenerator() || (analyses != nullptr && analyses->Count() > 0)) return true;
  validInfo.IsValid = false;
  validInfo.InvalidClass = this;
  validInfo.ErrorMessage = GetResourceText(kMsgAddAnalysisAndSelectStandards);
  return false;
}

void TGClass_KorvelO_GroundMass::GetClipboardInfo(const TVarnikClass& clipboardClass,
                                                  TTG_ClipboardInfo& clipboardInfo) const {
  TG_Varnik::GetClipboardInfo(clipboardClass, clipboardInfo);
  NoClipboard(clipboardInfo);
}

void ProvideGroundMassClasses() {
  ProvideVarnikClass(kKorvelO_GroundUnitClassID, TGClass_KorvelO_GroundUnit::StaticVarnikClass(), {.ImageIndex = 63});
  ProvideVarnikClass(kKorvelO_GroundUnitsClassID, TGClass_KorvelO_GroundUnits::StaticVarnikClass(),
                     {.ImageIndex = 211});
  ProvideVarnikClass(kKorvelO_GroundMassClassID, TGClass_KorvelO_GroundMass::StaticVarnikClass(), {.ImageIndex = 210});
  ProvideVarnikClass(kKorvelO_CoordinatesClassID, TGClass_KorvelO_Coordinates::StaticVarnikClass(),
                     {.ImageIndex = 94});
}

}  // namespace varnik
