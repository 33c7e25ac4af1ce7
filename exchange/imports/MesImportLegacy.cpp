// The older measurement import configuration: declarations only, no behaviour of its own.
#include "exchange/imports/MesImportLegacy.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/Property.h"

namespace varnik {

// One field mapping of the import: source field, destination field, factor and command, held as
// properties under the numbers 1 to 4 of the header's enum. The same numbers stand in the
// RegisterVarnikAttributes call further down, so a change to one needs the same change in the
// other.
VARNIK_CLASS_DEFINE(TGClass_MesImportParam, TG_Varnik, "TGClass_MesImportParam")

void TGClass_MesImportParam::InitProperties() {
  InitProperty<TG_PropertyString>(SourceFieldIdent);
  InitProperty<TG_PropertyString>(DestFieldIdent);
  // The default is set just when InitProperty reports true. Without that test SetPVReal would run
  // on the other calls too and replace whatever factor is held there.
  if (InitProperty<TG_PropertyReal>(FactorIdent)) SetPVReal(FactorIdent, 1.0);
  InitProperty<TG_PropertyString>(CommandIdent);
}

// A collection with no properties of its own: InitProperties hands the member class to
// LoadClassCollection, and the attribute list registers that member under number 0, where named
// attributes start at 1.
VARNIK_CLASS_DEFINE(TGClass_MesImportParams, TG_Varnik, "TGClass_MesImportParams")

void TGClass_MesImportParams::InitProperties() { LoadClassCollection(TGClass_MesImportParam::StaticVarnikClass()); }

// Members are found by position here, unlike the ChildAs accessors below, which look a child up by
// its identifier.
TGClass_MesImportParam* TGClass_MesImportParams::Param(std::int32_t index) const {
  return MemberAs<TGClass_MesImportParam>(*this, index);
}

VARNIK_CLASS_DEFINE(TGClass_MesImportInvid, TG_Varnik, "TGClass_MesImportInvid")

void TGClass_MesImportInvid::InitProperties() {
  InitProperty<TG_PropertyString>(InvIdIdent);
  InitProperty<TG_PropertyString>(ValueIdent);
}

VARNIK_CLASS_DEFINE(TGClass_MesImportInvidlist, TG_Varnik, "TGClass_MesImportInvidlist")

void TGClass_MesImportInvidlist::InitProperties() { LoadClassCollection(TGClass_MesImportInvid::StaticVarnikClass()); }

TGClass_MesImportInvid* TGClass_MesImportInvidlist::Invid(std::int32_t index) const {
  return MemberAs<TGClass_MesImportInvid>(*this, index);
}

VARNIK_CLASS_DEFINE(TGClass_MesImportInvids, TG_Varnik, "TGClass_MesImportInvids")

void TGClass_MesImportInvids::InitProperties() {
  InitProperty<TG_PropertyString>(SourceFieldIdent);
  // The child list takes identifier 2, right after the string property with identifier 1.
  // Properties and child objects share one number range, so a new entry needs a number that
  // neither kind uses.
  InitVarnikClass<TGClass_MesImportInvidlist>(MesImportInvidListIdent);
}

TGClass_MesImportInvidlist* TGClass_MesImportInvids::MesImportInvidList() const {
  return ChildAs<TGClass_MesImportInvidlist>(*this, MesImportInvidListIdent);
}

VARNIK_CLASS_DEFINE(TGClass_MesImportOptions, TG_Varnik, "TGClass_MesImportOptions")

void TGClass_MesImportOptions::InitProperties() {
  // The yes/no options are created as byte properties and read through GetPVBoolean, while the
  // attribute list names them TG_PropertyBoolean under the same numbers.
  InitProperty<TG_PropertyByte>(DoUpdateIdent);
  InitProperty<TG_PropertyByte>(RecordHandlingTypeIdent);
  InitProperty<TG_PropertyByte>(RecordHandlingIgnoreIdent);
  InitProperty<TG_PropertyString>(HeadLineIdent);
  // The one option here that gets a default other than what InitProperty leaves. As with the
  // factor above, it is set just when InitProperty reports true.
  if (InitProperty<TG_PropertyByte>(SearchDateTimeIdent)) SetPVBoolean(SearchDateTimeIdent, true);
  InitProperty<TG_PropertyByte>(SearchSmpNameIdent);
}

VARNIK_CLASS_DEFINE(TGClass_MesImport, TG_Varnik, "TGClass_MesImport")

void TGClass_MesImport::InitProperties() {
  InitVarnikClass<TGClass_MesImportOptions>(MesImportOptionsIdent);
  InitVarnikClass<TGClass_MesImportParams>(MesImportParamsIdent);
  InitVarnikClass<TGClass_MesImportInvids>(MesImportInvidsIdent);
  // A second child of the same class as identifier 2. The two parameter lists can be told apart by
  // identifier alone, not by class.
  InitVarnikClass<TGClass_MesImportParams>(MesImportParamExtIdent);
}

TGClass_MesImportOptions* TGClass_MesImport::MesImportOptions() const {
  return ChildAs<TGClass_MesImportOptions>(*this, MesImportOptionsIdent);
}
TGClass_MesImportParams* TGClass_MesImport::MesImportParams() const {
  return ChildAs<TGClass_MesImportParams>(*this, MesImportParamsIdent);
}
TGClass_MesImportInvids* TGClass_MesImport::MesImportInvids() const {
  return ChildAs<TGClass_MesImportInvids>(*this, MesImportInvidsIdent);
}

// Works in two passes: first the class IDs are tied to the seven classes, then the attributes are
// registered for each. The numbers in the attribute lists must equal the identifiers in the
// header, for example Factor is 3 in both.
void ProvideMesImportLegacyClasses() {
  ProvideVarnikClass(kMesImportParamClassID, TGClass_MesImportParam::StaticVarnikClass());
  ProvideVarnikClass(kMesImportParamsClassID, TGClass_MesImportParams::StaticVarnikClass());
  ProvideVarnikClass(kMesImportInvidClassID, TGClass_MesImportInvid::StaticVarnikClass());
  ProvideVarnikClass(kMesImportInvidsClassID, TGClass_MesImportInvids::StaticVarnikClass());
  ProvideVarnikClass(kMesImportOptionsClassID, TGClass_MesImportOptions::StaticVarnikClass());
  ProvideVarnikClass(kMesImportClassID, TGClass_MesImport::StaticVarnikClass());
  ProvideVarnikClass(kMesImportInvidlistClassID, TGClass_MesImportInvidlist::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_MesImportParam::StaticVarnikClass(),
                           {{1, "SourceField", "TG_PropertyString"},
                            {2, "DestField", "TG_PropertyString"},
                            {3, "Factor", "TG_PropertyReal"},
                            {4, "Command", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_MesImportParams::StaticVarnikClass(), {{0, "MesImportParam", "TGClass_MesImportParam"}});
  RegisterVarnikAttributes(TGClass_MesImportInvid::StaticVarnikClass(),
                           {{1, "InvId", "TG_PropertyString"}, {2, "Value", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_MesImportInvidlist::StaticVarnikClass(), {{0, "MesImportInvid", "TGClass_MesImportInvid"}});
  RegisterVarnikAttributes(TGClass_MesImportInvids::StaticVarnikClass(),
                           {{1, "SourceField", "TG_PropertyString"},
                            {2, "MesImportInvidList", "TGClass_MesImportInvidlist"}});
  RegisterVarnikAttributes(TGClass_MesImportOptions::StaticVarnikClass(),
                           {{1, "DoUpdate", "TG_PropertyBoolean"},
                            {2, "RecordHandlingType", "TG_PropertyByte"},
                            {3, "RecordHandlingIgnore", "TG_PropertyBoolean"},
                            {4, "HeadLine", "TG_PropertyString"},
                            {5, "SearchDateTime", "TG_PropertyBoolean"},
                            {6, "SearchSmpName", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(TGClass_MesImport::StaticVarnikClass(),
                           {{1, "MesImportOptions", "TGClass_MesImportOptions"},
                            {2, "MesImportParams", "TGClass_MesImportParams"},
                            {3, "MesImportInvids", "TGClass_MesImportInvids"},
                            {4, "MesImportParamExt", "TGClass_MesImportParams"}});
}

}  // namespace varnik
