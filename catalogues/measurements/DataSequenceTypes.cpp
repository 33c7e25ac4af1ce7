// The data-sequence catalogue of an object type: sequence names, types, their lists and the
// holder with its file and the look-ups by full sequence name.
#include "catalogues/measurements/DataSequenceTypes.h"

#include <algorithm>
#include <array>

#include "catalogues/measurements/DataTypeMembers.h"
#include "core/app/LocalizeStrings.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/StreamIdentifiers.h"
#include "model/tables/FieldDef.h"

namespace varnik {

namespace {

// FindStreamIdentifier has to know this text: the class definition of the holder dereferences its
// result directly.
constexpr std::string_view kHolderStreamID = "Varnik-DSTypesHolder";
// Written by TGClass_DataSequenceType::AfterInitProperties as the entire option value of the
// field, not OR-ed into the options already there.
constexpr std::uint32_t kNoInputValidationBit = 0x80000;

// Prefixes of full sequence names and the list each selects; compared case-sensitively, as the
// data stores them.
struct TListPrefix {
  // Includes the closing colon, so cutting off Prefix.size() characters leaves just the simple
  // sequence name.
  std::string_view Prefix;
  TSVO_SndListType List;
};
// None of the four texts begins another one, so their order does not affect the result. Three of
// them share the list sndlt_dp; a name matching none of them falls to sndlt_pcpt in
// PrepareSNDName.
constexpr std::array<TListPrefix, 4> kListPrefixes{{
    {"_DPLE:", sndlt_dp}, {"_DPBE:", sndlt_dp}, {"_DPHE:", sndlt_dp}, {"_GDS:", sndlt_gds}}};

// Compared whole and case-sensitively in IsG1, which decides how the holder's lists are titled and
// how many of them the tree shows.
constexpr std::array<std::string_view, 5> kG1ObjectTypes{"G1BORLOG", "G1GRPANL", "G1GRGRM", "G1GRACTN", "G1GRANLY"};

// The editor's options: a special button set with the add and delete buttons while system
// definitions may be edited, else no buttons.
void SetSequenceEditorOptions(TCollectionOptions& options) {
  // Asked again at every call, so a change of the editing right shows the next time the options
  // are fetched.
  if (SystemDefinitionsEditable()) {
    options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(64);
    options.CollectionFrameButton = TCollectionFrameButtons::FromUInt(9);
  } else {
    // CollectionFrameButton is not written on this path and keeps what the base class put there.
    options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(4);
  }
}

// Accepts null, so callers can pass the result of a failed look-up straight in. A missing type and
// a type without field definition both give an empty symbol.
std::string UnitSymbolOf(const TGClass_DataSequenceType* type, std::string_view unitSystem) {
  if (type == nullptr || type->FieldDef() == nullptr) return {};
  return type->FieldDef()->GetFieldUnitSymbol(TGClass_FieldDef::FieldUnitSystemUnit, unitSystem,
                                              BuildLocalizeUIString, gstr_automatic);
}

}  // namespace

// ---- TGClass_DataSequenceNameObj ----

VARNIK_CLASS_DEFINE(TGClass_DataSequenceNameObj, TG_Varnik, "TGClass_DataSequenceNameObj")

void TGClass_DataSequenceNameObj::InitProperties() {
  // Relies on the idents from SNDNameIdent to ODBB_IDIdent being consecutive. They are registered
  // as 1 to 4 at the end of the file; a further string property needs an ident inside the loop's
  // range and a row in that registration.
  for (std::int32_t ident = SNDNameIdent; ident <= ODBB_IDIdent; ++ident) InitProperty(TPropertyKind::String, ident);
}

// More than a caption: TGClass_DataSequenceTypes::FindSNDName compares against this text, so
// changing what it returns changes which names are found.
std::string TGClass_DataSequenceNameObj::GetUserClassName() const {
  return NameOrResourceText(SNDName(), kMsgDataSequenceName);
}

// ---- TGClass_DataSequenceNameObjs ----

VARNIK_CLASS_DEFINE(TGClass_DataSequenceNameObjs, TG_Varnik, "TGClass_DataSequenceNameObjs")

void TGClass_DataSequenceNameObjs::InitProperties() {
  LoadClassCollection(TGClass_DataSequenceNameObj::StaticVarnikClass());
}

std::string TGClass_DataSequenceNameObjs::GetUserClassName() const {
  return GetResourceText(kMsgDataSequenceNames);
}

// Resets the caller's structure to its default values whichever class is asked for, so nothing
// left in it from an earlier use survives.
void TGClass_DataSequenceNameObjs::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = {};
}

void TGClass_DataSequenceNameObjs::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base class goes first, because the lines after it overwrite parts of what it fills in.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_DataSequenceNameObj::StaticVarnikClass();
  options.MinItemCount = 0;
  options.HintRes = kMsgDataSequences;
  SetSequenceEditorOptions(options);
}

// Null for an index outside 0 to Count() - 1 and also for an item of another class. The loops over
// Count() in this class therefore test the result before using it.
TGClass_DataSequenceNameObj* TGClass_DataSequenceNameObjs::NameObj(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return dynamic_cast<TGClass_DataSequenceNameObj*>(At(index));
}

// Sets only the two names; ParDesc and ODBB_ID are left for the caller. Neither name is checked
// for duplicates here, so a caller that needs a unique name has to ask CheckUniqueSNDName of the
// type list beforehand.
TGClass_DataSequenceNameObj* TGClass_DataSequenceNameObjs::AddNameObj(std::string_view sndName,
                                                                      std::string_view displayName) {
  auto* nameObj = static_cast<TGClass_DataSequenceNameObj*>(
      AddClassToCollection(TGClass_DataSequenceNameObj::StaticVarnikClass()));
  nameObj->SetSNDName(sndName);
  nameObj->SetDisplayName(displayName);
  return nameObj;
}

// Names are added in lower case, so the list holds comparison keys rather than texts to display.
// An entry without a name still adds an empty line, unlike in List_AddODBB_IDS.
void TGClass_DataSequenceNameObjs::List_AddSNDNAMES(TStringList& AList) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_DataSequenceNameObj* nameObj = NameObj(i)) AList.Add(LowerCaseLocale(nameObj->SNDName()));
}

void TGClass_DataSequenceNameObjs::List_AddODBB_IDS(TStringList& AList) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_DataSequenceNameObj* nameObj = NameObj(i);
    // Entries without an ODBB_ID are left out; otherwise several of them would appear in the list
    // as repeated empty IDs.
    if (nameObj != nullptr && !nameObj->ODBB_ID().empty()) AList.Add(LowerCaseLocale(nameObj->ODBB_ID()));
  }
}

// Keeps the two containers parallel: objects[i] belongs to line i of AList, provided they were in
// step on entry. With a sorted list holding "A" and "C", adding "B" returns 1, and the object is
// inserted at position 1 as well, moving that of "C" to 2.
void TGClass_DataSequenceNameObjs::List_AddDisplayNames(TStringList& AList,
                                                        std::vector<TGClass_DataSequenceNameObj*>& objects) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_DataSequenceNameObj* nameObj = NameObj(i);
    if (nameObj == nullptr) continue;
    // A sorted list inserts where it sorts (and may refuse a duplicate): the object goes to the
    // same place.
    const int at = AList.Add(nameObj->DisplayName());
    // A negative index means the list took no line, so adding the object would shift the pairs
    // that follow.
    if (at < 0) continue;
    // Limits the position to the end of the vector, because inserting beyond end() is undefined.
    // If AList already had five lines and objects is empty, an index of 5 becomes 0.
    const std::size_t position = std::min(static_cast<std::size_t>(at), objects.size());
    objects.insert(objects.begin() + static_cast<std::ptrdiff_t>(position), nameObj);
  }
}

// Expects the simple name: no prefix is removed here, so "_GDS:abc" does not match an entry "abc".
// Case is ignored by lowering both sides, and the first match in list order wins. The comparison
// uses the stored name, so an empty argument matches an entry with an empty name.
const TGClass_DataSequenceNameObj* TGClass_DataSequenceNameObjs::FindBySNDName(std::string_view name) const {
  const std::string wanted = LowerCaseLocale(name);
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_DataSequenceNameObj* nameObj = NameObj(i);
    if (nameObj != nullptr && LowerCaseLocale(nameObj->SNDName()) == wanted) return nameObj;
  }
  return nullptr;
}

// An empty result has two meanings: no such entry, or an entry without a display name.
// FindDisplayName of the type list treats them alike and goes on searching.
std::string TGClass_DataSequenceNameObjs::GetDisplayName(std::string_view ASimpleSNDName) const {
  const TGClass_DataSequenceNameObj* nameObj = FindBySNDName(ASimpleSNDName);
  return nameObj != nullptr ? nameObj->DisplayName() : std::string();
}

std::string TGClass_DataSequenceNameObjs::GetParDesc(std::string_view ASimpleSNDNAME) const {
  const TGClass_DataSequenceNameObj* nameObj = FindBySNDName(ASimpleSNDNAME);
  return nameObj != nullptr ? nameObj->ParDesc() : std::string();
}

// ---- TGClass_DataSequenceType ----

VARNIK_CLASS_DEFINE(TGClass_DataSequenceType, TG_Varnik, "TGClass_DataSequenceType")

void TGClass_DataSequenceType::InitProperties() {
  InitProperty(TPropertyKind::String, NameIdent);
  InitProperty(TPropertyKind::String, DSTypeGUIDIdent);
  // The idents are registered as 3 and 4 while the second arguments are 1 and 2, so the two
  // numberings must not be mixed up.
  InitVarnikClass<TGClass_FieldDef>(FieldDefIdent, 1);
  InitVarnikClass<TGClass_DataSequenceNameObjs>(DataSequenceNameObjsIdent, 2);
}

// Brings the field definition into the fixed form the catalogue needs: a double whose long name is
// the text of message kMsgUnit. Its unit is what UnitSymbolOf and GetUnitFmt read later.
void TGClass_DataSequenceType::AfterInitProperties() {
  TGClass_FieldDef* field = FieldDef();
  if (field == nullptr) return;
  field->SetFieldTypeType(varnft_Double);
  field->Field_LongLocalizeStrings()->SetupFromResource(kMsgUnit);
  // Values along depth are taken as measured: every other option a stored file carries goes.
  field->SetField_Opt(kNoInputValidationBit);
}

// Null when the object is absent or of another class; the users in this file test for it.
TGClass_FieldDef* TGClass_DataSequenceType::FieldDef() const {
  return dynamic_cast<TGClass_FieldDef*>(GetObject(FieldDefIdent));
}

TGClass_DataSequenceNameObjs* TGClass_DataSequenceType::DataSequenceNameObjs() const {
  return dynamic_cast<TGClass_DataSequenceNameObjs*>(GetObject(DataSequenceNameObjsIdent));
}

std::string TGClass_DataSequenceType::GetUserClassName() const {
  return NameOrResourceText(Name(), kMsgDataSequenceType);
}

void TGClass_DataSequenceType::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = {};
}

// ---- TGClass_DataSequenceTypes ----

VARNIK_CLASS_DEFINE(TGClass_DataSequenceTypes, TG_Varnik, "TGClass_DataSequenceTypes")

void TGClass_DataSequenceTypes::InitProperties() {
  LoadClassCollection(TGClass_DataSequenceType::StaticVarnikClass());
}

// The title depends on where the list hangs. Without a holder as parent it is the general one.
// Under a holder of a G1 object type, SortID 1 and 2 have their own titles and other values fall
// through to general data. For "G1GRGRM" the list with SortID 2 is titled with kMsgDesignProfiles;
// under an object type outside that table the same list gets kMsgDataSequenceGeneralData.
std::string TGClass_DataSequenceTypes::GetUserClassName() const {
  const auto* holder = dynamic_cast<const TGClass_DataSequenceTypesHolder*>(ParentVarnik);
  if (holder == nullptr) return GetResourceText(kMsgDataSequenceTypes);
  if (holder->IsG1()) {
    if (SortID == 1) return GetResourceText(kMsgCPT);
    if (SortID == 2) return GetResourceText(kMsgDesignProfiles);
  }
  return GetResourceText(kMsgDataSequenceGeneralData);
}

void TGClass_DataSequenceTypes::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = {};
}

void TGClass_DataSequenceTypes::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_DataSequenceType::StaticVarnikClass();
  options.MinItemCount = 0;
  options.HintRes = kMsgDataSequenceTypes;
  SetSequenceEditorOptions(options);
}

TGClass_DataSequenceType* TGClass_DataSequenceTypes::Type(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return dynamic_cast<TGClass_DataSequenceType*>(At(index));
}

// The GUID is stored as given, and its letter case matters: FindTypeGUID compares exactly, while
// FindDataSequenceTypeFieldDef of the holder ignores case.
TGClass_DataSequenceType* TGClass_DataSequenceTypes::AddType(std::string_view name, std::string_view typeGUID) {
  auto* type = static_cast<TGClass_DataSequenceType*>(
      AddClassToCollection(TGClass_DataSequenceType::StaticVarnikClass()));
  type->SetName(name);
  type->SetDSTypeGUID(typeGUID);
  return type;
}

// Splits a full name into list and simple name. "_DPLE:abc" gives sndlt_dp and "abc"; "abc" gives
// sndlt_pcpt and stays as it is, and so does "_dple:abc", because case counts. ASndType is set on
// both paths, so its value on entry is irrelevant. A simple name that starts with none of the
// prefixes passes through unchanged, which is why callers may strip a name that was stripped
// before.
std::string TGClass_DataSequenceTypes::PrepareSNDName(std::string_view AFullSNDName, TSVO_SndListType& ASndType) {
  for (const TListPrefix& prefix : kListPrefixes) {
    if (AFullSNDName.starts_with(prefix.Prefix)) {
      ASndType = prefix.List;
      return std::string(AFullSNDName.substr(prefix.Prefix.size()));
    }
  }
  ASndType = sndlt_pcpt;
  return std::string(AFullSNDName);
}

// For callers that already work on a chosen list and need just the simple name; the list type
// found is dropped.
std::string TGClass_DataSequenceTypes::PrepareSNDName(std::string_view AFullSNDName) {
  TSVO_SndListType list = sndlt_pcpt;
  return PrepareSNDName(AFullSNDName, list);
}

// Removes a prefix but does not compare it with the list being searched: picking the right list is
// the caller's job, done by the holder through ListBySNDType. The first type with a matching name
// wins, and the result is the type, not the name entry.
TGClass_DataSequenceType* TGClass_DataSequenceTypes::FindSNDName(std::string_view ASNDName) const {
  const std::string simple = PrepareSNDName(ASNDName);
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_DataSequenceType* type = Type(i);
    const TGClass_DataSequenceNameObjs* names = type != nullptr ? type->DataSequenceNameObjs() : nullptr;
    if (names == nullptr) continue;
    // By user class name: an entry without a name answers to the text of message 8119.
    for (std::int32_t n = 0; n < names->Count(); ++n)
      if (const TGClass_DataSequenceNameObj* nameObj = names->NameObj(n);
          nameObj != nullptr && SameTextLocale(nameObj->GetUserClassName(), simple))
        return type;
  }
  return nullptr;
}

// Exact comparison, case included; the first match in list order is returned.
TGClass_DataSequenceType* TGClass_DataSequenceTypes::FindTypeGUID(std::string_view ATypeGUID) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_DataSequenceType* type = Type(i); type != nullptr && type->DSTypeGUID() == ATypeGUID) return type;
  return nullptr;
}

// Matches by the stored SNDName through GetDisplayName, not by user class name as FindSNDName
// does. An entry without a name is therefore not found by its substitute text here.
std::string TGClass_DataSequenceTypes::FindDisplayName(std::string_view ASNDName) const {
  const std::string simple = PrepareSNDName(ASNDName);
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_DataSequenceType* type = Type(i);
    const TGClass_DataSequenceNameObjs* names = type != nullptr ? type->DataSequenceNameObjs() : nullptr;
    if (names == nullptr) continue;
    // An empty display name does not end the search, so a later type with the same sequence name
    // can still supply one.
    if (std::string displayName = names->GetDisplayName(simple); !displayName.empty()) return displayName;
  }
  return {};
}

std::string TGClass_DataSequenceTypes::FindDSTypeGUIDBySNDName(std::string_view ASNDName) const {
  const TGClass_DataSequenceType* type = FindSNDName(ASNDName);
  return type != nullptr ? type->DSTypeGUID() : std::string();
}

// Works in two steps: FindSNDName picks the type, then GetParDesc looks for the entry within that
// type by its stored name. The second step needs the simple name, so the prefix is removed again
// for it; FindSNDName does this for itself.
std::string TGClass_DataSequenceTypes::FindParDescBySNDName(std::string_view ASNDName) const {
  const TGClass_DataSequenceType* type = FindSNDName(ASNDName);
  if (type == nullptr || type->DataSequenceNameObjs() == nullptr) return {};
  return type->DataSequenceNameObjs()->GetParDesc(PrepareSNDName(ASNDName));
}

// Takes idents of the name objects, although this is a list of types, and gathers the values over
// the types in it. The list thus covers names across types, not just within one. For other idents
// AList is left untouched.
void TGClass_DataSequenceTypes::BuildClassStringPropertyList(std::int32_t PropertyIdent, TStringList& AList) const {
  if (PropertyIdent != TGClass_DataSequenceNameObj::SNDNameIdent &&
      PropertyIdent != TGClass_DataSequenceNameObj::ODBB_IDIdent)
    return;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_DataSequenceType* type = Type(i);
    const TGClass_DataSequenceNameObjs* names = type != nullptr ? type->DataSequenceNameObjs() : nullptr;
    if (names == nullptr) continue;
    if (PropertyIdent == TGClass_DataSequenceNameObj::SNDNameIdent)
      names->List_AddSNDNAMES(AList);
    else
      names->List_AddODBB_IDS(AList);
  }
}

// Passes the ident of the name object's property, one of the two BuildClassStringPropertyList
// answers for. With an ident it does not handle, that method would add nothing to compare with.
bool TGClass_DataSequenceTypes::CheckUniqueSNDName(std::string_view AName) const {
  return CheckUniqueClassStringProperty(TGClass_DataSequenceNameObj::SNDNameIdent, AName);
}

bool TGClass_DataSequenceTypes::CheckUniqueODBB_ID(std::string_view AODBB_ID) const {
  return CheckUniqueClassStringProperty(TGClass_DataSequenceNameObj::ODBB_IDIdent, AODBB_ID);
}

// ---- TGClass_DataSequenceTypesHolder ----

VARNIK_CLASS_DEFINE_STREAM(TGClass_DataSequenceTypesHolder, TG_Varnik, "TGClass_DataSequenceTypesHolder",
                           TVarnikStreamMetadata{.StreamIdentifier = *FindStreamIdentifier(kHolderStreamID)})

void TGClass_DataSequenceTypesHolder::InitProperties() {
  // The ident doubles as the second argument, so the three lists are numbered 1 to 3 both ways.
  // The loops from CPTIdent to GDIdent further down rely on these idents being consecutive.
  for (std::int32_t ident = CPTIdent; ident <= GDIdent; ++ident)
    InitVarnikClass<TGClass_DataSequenceTypes>(ident, ident);
}

// Neither field is among the registered attributes. With the descriptor cleared, IsG1 answers
// false until LoadByObjecttypeDesc or AssignRuntime sets it.
void TGClass_DataSequenceTypesHolder::InitRuntime() {
  FObjectTypeDesc.clear();
  FSearchCondition.clear();
}

// Carries the descriptor over so that IsG1, and with it titles and tree nodes, answers the same
// for the copy. A source of another class leaves both fields as they are.
void TGClass_DataSequenceTypesHolder::AssignRuntime(const TG_Varnik& source) {
  const auto* holder = dynamic_cast<const TGClass_DataSequenceTypesHolder*>(&source);
  if (holder == nullptr) return;
  FObjectTypeDesc = holder->FObjectTypeDesc;
  FSearchCondition = holder->FSearchCondition;
}

std::string TGClass_DataSequenceTypesHolder::GetUserClassName() const {
  return GetResourceText(kMsgDataSequenceTypes);
}

// Outside the G1 object types only the CPT list gets a node, and it then bears the general-data
// title from TGClass_DataSequenceTypes::GetUserClassName.
void TGClass_DataSequenceTypesHolder::TreeViewUI_CreateChildNodes() {
  TreeViewUI_AddChildClass(DataSequenceTypesCPT());
  if (!IsG1()) return;
  TreeViewUI_AddChildClass(DataSequenceTypesDP());
  TreeViewUI_AddChildClass(DataSequenceTypesGD());
}

TGClass_DataSequenceTypes* TGClass_DataSequenceTypesHolder::List(std::int32_t ident) const {
  return dynamic_cast<TGClass_DataSequenceTypes*>(GetObject(ident));
}

// sndlt_all does not merge anything: it selects the CPT list, as sndlt_pcpt does. Null results for
// a value outside the four cases or when the list object is missing, so callers test it.
TGClass_DataSequenceTypes* TGClass_DataSequenceTypesHolder::ListBySNDType(TSVO_SndListType ASNDType) const {
  switch (ASNDType) {
    case sndlt_all:
    case sndlt_pcpt: return DataSequenceTypesCPT();
    case sndlt_dp: return DataSequenceTypesDP();
    case sndlt_gds: return DataSequenceTypesGD();
  }
  return nullptr;
}

// The one place where the file name is formed, so loading and saving agree on it and both pass the
// check. The path is put together first because the check takes it as an argument; no file is
// touched until the check has returned.
std::string TGClass_DataSequenceTypesHolder::CatalogueFileName(std::string_view AObjecttypedesc) {
  std::string fileName = SystemLibraryFolder() + std::string(AObjecttypedesc) + std::string(kDataSequenceTypesFileSuffix);
  // The descriptor comes from stored definitions: it must not lead out of the library folder.
  CheckPlainFileNamePart(AObjecttypedesc, fileName);
  return fileName;
}

// A missing file is no error but means an empty catalogue for that object type.
void TGClass_DataSequenceTypesHolder::LoadByObjecttypeDesc(std::string_view AObjecttypedesc) {
  const std::string fileName = CatalogueFileName(AObjecttypedesc);
  if (FileExists(fileName)) {
    LoadFromClassXMLFile(fileName);
  } else {
    // A holder loaded before must not keep another object type's types.
    for (std::int32_t ident = CPTIdent; ident <= GDIdent; ++ident)
      if (TGClass_DataSequenceTypes* list = List(ident)) list->FreeAll();
  }
  // Set last, after the lists have been replaced: if the name check or the load throws, the new
  // descriptor is not taken over. It is set for a missing file too, so IsG1 answers for the
  // requested type even with empty lists.
  FObjectTypeDesc = std::string(AObjecttypedesc);
}

// Does not touch FObjectTypeDesc, so saving under another descriptor leaves the holder belonging
// to the type it was loaded for.
void TGClass_DataSequenceTypesHolder::SaveByObjecttypeDesc(std::string_view AObjecttypedesc) {
  SaveToClassXMLFile(CatalogueFileName(AObjecttypedesc));
}

void TGClass_DataSequenceTypesHolder::GetListBySNDType(TSVO_SndListType ASNDType,
                                                       TGClass_DataSequenceTypes& ADSTypes) const {
  const TGClass_DataSequenceTypes* list = ListBySNDType(ASNDType);
  // Leaves before FreeAll, so an unknown list type keeps the caller's items.
  if (list == nullptr) return;
  // Replaces the content instead of adding to it. ADSTypes must not be one of this holder's own
  // lists, since the source would then be emptied before its items are read.
  ADSTypes.FreeAll();
  ADSTypes.AddCollectionClassItems(list);
}

// Searches the three lists in the order CPT, DP, GD, by GUID and ignoring case. The first match
// ends the search even if that type has no field definition, so null can mean either an unknown
// GUID or a type without one.
TGClass_FieldDef* TGClass_DataSequenceTypesHolder::FindDataSequenceTypeFieldDef(std::string_view AValue) const {
  for (std::int32_t ident = CPTIdent; ident <= GDIdent; ++ident) {
    const TGClass_DataSequenceTypes* list = List(ident);
    for (std::int32_t i = 0; list != nullptr && i < list->Count(); ++i)
      if (const TGClass_DataSequenceType* type = list->Type(i);
          type != nullptr && SameTextLocale(type->DSTypeGUID(), AValue))
        return type->FieldDef();
  }
  return nullptr;
}

// ASimpleSND must come without prefix, as GetDisplayName removes none. The type is found by GUID
// alone; the name merely selects the display name within it.
void TGClass_DataSequenceTypesHolder::PrepareDataSeqInfo(std::string_view AUnitSystem, std::string_view ATypeGUID,
                                                         std::string_view ASimpleSND, std::string& ADName,
                                                         std::string& AUnitSymbol) const {
  // The lists in the order CPT, DP, GD stand for the combined list: the first match wins.
  const TGClass_DataSequenceType* type = nullptr;
  for (std::int32_t ident = CPTIdent; ident <= GDIdent && type == nullptr; ++ident)
    if (const TGClass_DataSequenceTypes* list = List(ident)) type = list->FindTypeGUID(ATypeGUID);
  // With an unknown GUID both output strings keep what the caller put in. Once a type is found
  // both are written, possibly with empty texts.
  if (type == nullptr) return;
  AUnitSymbol = UnitSymbolOf(type, AUnitSystem);
  const TGClass_DataSequenceNameObjs* names = type->DataSequenceNameObjs();
  ADName = names != nullptr ? names->GetDisplayName(ASimpleSND) : std::string();
}

bool TGClass_DataSequenceTypesHolder::HasSNDName(std::string_view ASNDName, TSVO_SndListType ASNDType) const {
  const TGClass_DataSequenceTypes* list = ListBySNDType(ASNDType);
  return list != nullptr && list->HasSNDName(ASNDName);
}

// The list comes from ASNDType, not from the name. "_GDS:abc" with sndlt_dp is looked up as "abc"
// in the DP list, because the prefix is stripped without being followed. The look-ups that take
// just a full name choose the list by the prefix instead.
std::string TGClass_DataSequenceTypesHolder::FindDisplayName(std::string_view ASNDName,
                                                             TSVO_SndListType ASNDType) const {
  const TGClass_DataSequenceTypes* list = ListBySNDType(ASNDType);
  return list != nullptr ? list->FindDisplayName(ASNDName) : std::string();
}

// PrepareSNDName is called for the list type only and its result dropped; the full name goes on to
// the list, which strips it again. "_GDS:abc" thus leads to the GD list and is searched there as
// "abc", while plain "abc" is searched in the CPT list.
std::string TGClass_DataSequenceTypesHolder::FindDSTypeGUIDBySNDName(std::string_view AFullSNDName) const {
  TSVO_SndListType listType = sndlt_pcpt;
  TGClass_DataSequenceTypes::PrepareSNDName(AFullSNDName, listType);
  const TGClass_DataSequenceTypes* list = ListBySNDType(listType);
  return list != nullptr ? list->FindDSTypeGUIDBySNDName(AFullSNDName) : std::string();
}

std::string TGClass_DataSequenceTypesHolder::FindParDescBySNDName(std::string_view AFullSNDName) const {
  TSVO_SndListType listType = sndlt_pcpt;
  TGClass_DataSequenceTypes::PrepareSNDName(AFullSNDName, listType);
  const TGClass_DataSequenceTypes* list = ListBySNDType(listType);
  return list != nullptr ? list->FindParDescBySNDName(AFullSNDName) : std::string();
}

std::string TGClass_DataSequenceTypesHolder::PrepareSNDName(std::string_view AFullSNDName,
                                                            TSVO_SndListType& ASndType) const {
  return TGClass_DataSequenceTypes::PrepareSNDName(AFullSNDName, ASndType);
}

// Shared by GetUnitSymbol and GetUnitFmt. Null when the list is missing or none of its types
// carries the name.
TGClass_DataSequenceType* TGClass_DataSequenceTypesHolder::FindTypeByFullName(std::string_view AFullSNDName) const {
  TSVO_SndListType listType = sndlt_pcpt;
  TGClass_DataSequenceTypes::PrepareSNDName(AFullSNDName, listType);
  const TGClass_DataSequenceTypes* list = ListBySNDType(listType);
  return list != nullptr ? list->FindSNDName(AFullSNDName) : nullptr;
}

std::string TGClass_DataSequenceTypesHolder::GetUnitSymbol(std::string_view AFullSNDName,
                                                           std::string_view AUnitSystem) const {
  return UnitSymbolOf(FindTypeByFullName(AFullSNDName), AUnitSystem);
}

// Tests for null itself, since it does not go through UnitSymbolOf; an unknown name gives an empty
// format.
std::string TGClass_DataSequenceTypesHolder::GetUnitFmt(std::string_view AFullSNDName,
                                                        std::string_view AUnitSystem) const {
  const TGClass_DataSequenceType* type = FindTypeByFullName(AFullSNDName);
  if (type == nullptr || type->FieldDef() == nullptr) return {};
  return type->FieldDef()->GetUnitFmt(AUnitSystem);
}

// Answers from the descriptor held in memory, not from the lists. An empty descriptor, or one in
// other letter case such as "g1borlog", is not G1.
bool TGClass_DataSequenceTypesHolder::IsG1() const {
  for (const std::string_view g1 : kG1ObjectTypes)
    if (FObjectTypeDesc == g1) return true;
  return false;
}

// Counts types, not the sequence names below them. The DP and GD lists are included even where the
// tree does not show them, that is, for object types other than G1.
std::int32_t TGClass_DataSequenceTypesHolder::CountTypes() const {
  std::int32_t count = 0;
  for (std::int32_t ident = CPTIdent; ident <= GDIdent; ++ident)
    if (const TGClass_DataSequenceTypes* list = List(ident)) count += list->Count();
  return count;
}

// ---- Registration ----

void ProvideDataSequenceTypeClasses() {
  ProvideVarnikClass(kDataSequenceNameObjClassID, TGClass_DataSequenceNameObj::StaticVarnikClass(), {.ImageIndex = 21});
  ProvideVarnikClass(kDataSequenceNameObjsClassID, TGClass_DataSequenceNameObjs::StaticVarnikClass(),
                     {.ImageIndex = 9});
  ProvideVarnikClass(kDataSequenceTypeClassID, TGClass_DataSequenceType::StaticVarnikClass(), {.ImageIndex = 205});
  ProvideVarnikClass(kDataSequenceTypesClassID, TGClass_DataSequenceTypes::StaticVarnikClass(), {.ImageIndex = 9});
  ProvideVarnikClass(kDataSequenceTypesHolderClassID, TGClass_DataSequenceTypesHolder::StaticVarnikClass(),
                     {.ImageIndex = 401});
  // The numbers here are the property idents and have to agree with those used in InitProperties
  // of the same class; a property added there needs its row here.
  RegisterVarnikAttributes(TGClass_DataSequenceNameObj::StaticVarnikClass(),
                           {{1, "SNDName", "TG_PropertyString"}, {2, "DisplayName", "TG_PropertyString"},
                            {3, "ParDesc", "TG_PropertyString"}, {4, "ODBB_ID", "TG_PropertyString"}});
  // Ident 0 stands for the items of a collection, which have no property ident of their own.
  RegisterVarnikAttributes(TGClass_DataSequenceNameObjs::StaticVarnikClass(),
                           {{0, "DataSequenceNameObj", "TGClass_DataSequenceNameObj"}});
  RegisterVarnikAttributes(TGClass_DataSequenceType::StaticVarnikClass(),
                           {{1, "Name", "TG_PropertyString"}, {2, "DSTypeGUID", "TG_PropertyString"},
                            {3, "FieldDef", "TGClass_FieldDef"},
                            {4, "DataSequenceNameObjs", "TGClass_DataSequenceNameObjs"}});
  RegisterVarnikAttributes(TGClass_DataSequenceTypes::StaticVarnikClass(),
                           {{0, "DataSequenceType", "TGClass_DataSequenceType"}});
  // The idents 1 to 3 are the range CPTIdent to GDIdent that the holder loops over; their order
  // also decides which list wins when a GUID occurs in more than one.
  RegisterVarnikAttributes(TGClass_DataSequenceTypesHolder::StaticVarnikClass(),
                           {{1, "DataSequenceTypesCPT", "TGClass_DataSequenceTypes"},
                            {2, "DataSequenceTypesDP", "TGClass_DataSequenceTypes"},
                            {3, "DataSequenceTypesGD", "TGClass_DataSequenceTypes"}});
}

}  // namespace varnik
