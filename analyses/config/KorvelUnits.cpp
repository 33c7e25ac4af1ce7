// The analysis module's units and unit systems: declarations, display names and the look-ups by
// GUID, which compare exactly.
#include "analyses/config/KorvelUnits.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/CollectionOptions.h"
#include "core/model/Property.h"
#include "core/text/StringList.h"
#include "core/text/TextLists.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

// ---- Units ----

VARNIK_CLASS_DEFINE(TGClass_Korvel_Unit, TG_Varnik, "TGClass_Korvel_Unit")

void TGClass_Korvel_Unit::InitProperties() {
  InitGUIDProperty(GUIDIdent);
  InitProperty<TG_PropertyString>(LongNameIdent);
  InitProperty<TG_PropertyString>(ShortNameIdent);
}

std::string TGClass_Korvel_Unit::GetUserClassName() const {
  const std::string longName = LongName();
  const std::string shortName = ShortName();
  return (longName.empty() ? GetResourceText(kMsgNotDefined) : longName) +
         (shortName.empty() ? std::string(" [???]") : " [" + shortName + "]");
}

VARNIK_CLASS_DEFINE(TGClass_Korvel_Units, TG_Varnik, "TGClass_Korvel_Units")

void TGClass_Korvel_Units::InitProperties() {
  FIndex.Drop();
  LoadClassCollection(TGClass_Korvel_Unit::StaticVarnikClass());
}

TGClass_Korvel_Unit* TGClass_Korvel_Units::Unit(std::int32_t index) const { return MemberAs<TGClass_Korvel_Unit>(*this, index); }

TGClass_Korvel_Unit* TGClass_Korvel_Units::FindUnit(std::string_view AGUID) const {
  return CachedDynamicCast<TGClass_Korvel_Unit>(FIndex.Find(*this, AGUID));
}

std::string TGClass_Korvel_Units::GetUnitSymbol(std::string_view AUnitSystemGUID) const {
  const TGClass_Korvel_Unit* unit = FindUnit(AUnitSystemGUID);
  return unit != nullptr ? unit->ShortName() : std::string();
}

std::string TGClass_Korvel_Units::GetUserClassName() const { return GetResourceText(kMsgMeasurementUnits); }

void TGClass_Korvel_Units::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  SetCollectionOptions(options, TGClass_Korvel_Unit::StaticVarnikClass(), true, TGClass_Korvel_Unit::LongNameIdent);
}

// ---- Unit systems ----

VARNIK_CLASS_DEFINE(TGClass_Korvel_UnitSystem, TG_Varnik, "TGClass_Korvel_UnitSystem")

void TGClass_Korvel_UnitSystem::InitProperties() {
  InitGUIDProperty(GUIDIdent);
  InitProperty<TG_PropertyString>(NameIdent);
  InitProperty<TG_PropertyString>(CommentIdent);
  InitProperty<TG_PropertyByte>(ValidForGroundmassIdent);
  InitProperty<TG_PropertyByte>(ValidForFoundationIdent);
  InitProperty<TG_PropertyByte>(ValidForAnalysisIdent);
}

std::string TGClass_Korvel_UnitSystem::GetUserClassName() const {
  const std::string name = Name();
  return name.empty() ? GetResourceText(kMsgNotDefined) : name;
}

VARNIK_CLASS_DEFINE(TGClass_Korvel_UnitSystems, TG_Varnik, "TGClass_Korvel_UnitSystems")

void TGClass_Korvel_UnitSystems::InitProperties() {
  FIndex.Drop();
  LoadClassCollection(TGClass_Korvel_UnitSystem::StaticVarnikClass());
}

TGClass_Korvel_UnitSystem* TGClass_Korvel_UnitSystems::UnitSystem(std::int32_t index) const {
  return MemberAs<TGClass_Korvel_UnitSystem>(*this, index);
}

TGClass_Korvel_UnitSystem* TGClass_Korvel_UnitSystems::FindUnitSystem(std::string_view AGUID) const {
  return CachedDynamicCast<TGClass_Korvel_UnitSystem>(FIndex.Find(*this, AGUID));
}

void TGClass_Korvel_UnitSystems::GetValidUnitSystems(TStringList& List, std::vector<TG_Varnik*>& Objects,
                                                     std::uint8_t ValidFor) const {
  if (ValidFor < 1 || ValidFor > 3) return;
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_Korvel_UnitSystem* system = UnitSystem(i);
    if (system == nullptr) continue;
    const bool valid = ValidFor == 1   ? system->ValidForGroundmass()
                       : ValidFor == 2 ? system->ValidForFoundation()
                                       : system->ValidForAnalysis();
    if (!valid) continue;
    List.Add(system->GetUserClassName());
    Objects.push_back(system);
  }
}

void TGClass_Korvel_UnitSystems::GetKorvelUnitSystems(TG_Varnik& Items) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (const TGClass_Korvel_UnitSystem* system = UnitSystem(i)) Items.AddClassCopyToCollection(system);
  }
}

std::vector<const TGClass_Korvel_UnitSystem*> TGClass_Korvel_UnitSystems::ListedUnitSystems(
    std::string_view UnitSystemGUIDs) const {
  TStringList parts;
  SplitAtChar(UnitSystemGUIDs, U',', parts, true, true);
  std::vector<const TGClass_Korvel_UnitSystem*> systems;
  for (const std::string& guid : parts) {
    if (const TGClass_Korvel_UnitSystem* system = FindUnitSystem(guid)) systems.push_back(system);
  }
  return systems;
}

void TGClass_Korvel_UnitSystems::GetKorvelUnitSystems(std::string_view UnitSystemGUIDs, TG_Varnik& Items) const {
  for (const TGClass_Korvel_UnitSystem* system : ListedUnitSystems(UnitSystemGUIDs)) Items.AddClassCopyToCollection(system);
}

std::string TGClass_Korvel_UnitSystems::GetKorvelUnitSystemsNames(std::string_view UnitSystemGUIDs) const {
  std::string names;
  for (const TGClass_Korvel_UnitSystem* system : ListedUnitSystems(UnitSystemGUIDs)) {
    if (!names.empty()) names += ',';
    names += system->Name();
  }
  return names;
}

std::string TGClass_Korvel_UnitSystems::GetKorvelUnitSystemsGUIDs(const TG_Varnik& Items) {
  std::string guids;
  for (std::int32_t i = 0; i < Items.Count(); ++i) {
    const TG_Varnik* member = Items.CollectionItemClass(i);
    if (member == nullptr) continue;
    if (i > 0) guids += ',';
    guids += member->GetPVString(TKorvelGUIDMember::GUIDIdent);
  }
  return guids;
}

std::string TGClass_Korvel_UnitSystems::GetUserClassName() const { return GetResourceText(kMsgMeasurementUnitSystems); }

void TGClass_Korvel_UnitSystems::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  SetCollectionOptions(options, TGClass_Korvel_UnitSystem::StaticVarnikClass(), true,
                       TGClass_Korvel_UnitSystem::NameIdent);
}

// ---- Unit configuration ----

VARNIK_CLASS_DEFINE(TGClass_Korvel_UnitConfig, TG_Varnik, "TGClass_Korvel_UnitConfig")

void TGClass_Korvel_UnitConfig::InitProperties() {
  InitVarnikClass<TGClass_Korvel_Units>(KorvelUnitsIdent, 1);
  InitVarnikClass<TGClass_Korvel_UnitSystems>(KorvelUnitSystemsIdent, 2);
}

TGClass_Korvel_Units* TGClass_Korvel_UnitConfig::KorvelUnits() const {
  return ChildAs<TGClass_Korvel_Units>(*this, KorvelUnitsIdent);
}

TGClass_Korvel_UnitSystems* TGClass_Korvel_UnitConfig::KorvelUnitSystems() const {
  return ChildAs<TGClass_Korvel_UnitSystems>(*this, KorvelUnitSystemsIdent);
}

std::string TGClass_Korvel_UnitConfig::GetUserClassName() const {
  return GetResourceText(kMsgMeasurementUnitConfiguration);
}

void ProvideKorvelUnitClasses() {
  ProvideVarnikClass(kKorvel_UnitClassID, TGClass_Korvel_Unit::StaticVarnikClass(), {.ImageIndex = 274});
  ProvideVarnikClass(kKorvel_UnitsClassID, TGClass_Korvel_Units::StaticVarnikClass(), {.ImageIndex = 275});
  ProvideVarnikClass(kKorvel_UnitConfigClassID, TGClass_Korvel_UnitConfig::StaticVarnikClass(), {.ImageIndex = 385});
  ProvideVarnikClass(kKorvel_UnitSystemClassID, TGClass_Korvel_UnitSystem::StaticVarnikClass(), {.ImageIndex = 345});
  ProvideVarnikClass(kKorvel_UnitSystemsClassID, TGClass_Korvel_UnitSystems::StaticVarnikClass(), {.ImageIndex = 344});
}

}  // namespace varnik
