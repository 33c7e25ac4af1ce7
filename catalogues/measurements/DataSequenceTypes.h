// The data-sequence catalogue of an object type: the types of values recorded along depth, the
// sequence names each type covers, and the file SYS + object type + "_SNDTYPES.SYS".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"

namespace varnik {

class TCollectionOptions;
class TGClass_FieldDef;
class TStringList;
struct TTG_ClipboardInfo;

inline constexpr std::string_view kDataSequenceTypesFileSuffix = "_SNDTYPES.SYS";

// Which list of a holder a sequence name belongs to. sndlt_all and sndlt_pcpt both select the
// CPT list; a value above sndlt_gds selects none.
enum TSVO_SndListType : std::uint8_t { sndlt_all = 0, sndlt_pcpt = 1, sndlt_dp = 2, sndlt_gds = 3 };

// Class ID 1281: items 1 SNDName, 2 DisplayName, 3 ParDesc, 4 ODBB_ID (all texts).
class TGClass_DataSequenceNameObj : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SNDNameIdent = 1, DisplayNameIdent, ParDescIdent, ODBB_IDIdent };

  std::string SNDName() const { return GetPVString(SNDNameIdent); }
  void SetSNDName(std::string_view value) { SetPVString(SNDNameIdent, value); }
  std::string DisplayName() const { return GetPVString(DisplayNameIdent); }
  void SetDisplayName(std::string_view value) { SetPVString(DisplayNameIdent, value); }
  std::string ParDesc() const { return GetPVString(ParDescIdent); }
  void SetParDesc(std::string_view value) { SetPVString(ParDescIdent, value); }
  std::string ODBB_ID() const { return GetPVString(ODBB_IDIdent); }
  void SetODBB_ID(std::string_view value) { SetPVString(ODBB_IDIdent, value); }

  void InitProperties() override;
  std::string GetUserClassName() const override;  // SNDName, else message 8119
};

// Class ID 1282: the sequence names of one type.
class TGClass_DataSequenceNameObjs : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_DataSequenceNameObj* NameObj(std::int32_t index) const;
  TGClass_DataSequenceNameObj* AddNameObj(std::string_view sndName, std::string_view displayName);

  // Appends every SNDName, lower-cased.
  void List_AddSNDNAMES(TStringList& AList) const;
  // Appends every non-empty ODBB_ID, lower-cased.
  void List_AddODBB_IDS(TStringList& AList) const;
  // Appends every DisplayName; objects receives the entry's sequence name at the same position.
  void List_AddDisplayNames(TStringList& AList, std::vector<TGClass_DataSequenceNameObj*>& objects) const;
  // Of the first entry whose SNDName equals the name ignoring case; empty when none.
  std::string GetDisplayName(std::string_view ASimpleSNDName) const;
  std::string GetParDesc(std::string_view ASimpleSNDNAME) const;

  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 8701
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

 private:
  const TGClass_DataSequenceNameObj* FindBySNDName(std::string_view name) const;
};

// Class ID 1283: items 1 Name, 2 DSTypeGUID (texts), 3 FieldDef (the value field, whose unit
// settings give unit symbol and format), 4 DataSequenceNameObjs.
class TGClass_DataSequenceType : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { NameIdent = 1, DSTypeGUIDIdent, FieldDefIdent, DataSequenceNameObjsIdent };

  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  std::string DSTypeGUID() const { return GetPVString(DSTypeGUIDIdent); }
  void SetDSTypeGUID(std::string_view value) { SetPVString(DSTypeGUIDIdent, value); }
  TGClass_FieldDef* FieldDef() const;
  TGClass_DataSequenceNameObjs* DataSequenceNameObjs() const;

  void InitProperties() override;
  // The value field is a double without input validation, named "Unit" in every language.
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;  // Name, else message 8697
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
};

// Class ID 1284: one list of types. Full sequence names carry the list's prefix ("_DPLE:",
// "_DPBE:", "_DPHE:" design profiles, "_GDS:" general data, none for CPT); the look-ups take full
// names and compare the simple name ignoring case.
class TGClass_DataSequenceTypes : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_DataSequenceType* Type(std::int32_t index) const;
  TGClass_DataSequenceType* AddType(std::string_view name, std::string_view typeGUID);

  // The name without its list prefix (prefixes compared case-sensitively); the second form
  // also answers the list the prefix selects (sndlt_pcpt without one).
  static std::string PrepareSNDName(std::string_view AFullSNDName);
  static std::string PrepareSNDName(std::string_view AFullSNDName, TSVO_SndListType& ASndType);

  TGClass_DataSequenceType* FindSNDName(std::string_view ASNDName) const;
  bool HasSNDName(std::string_view ASNDName) const { return FindSNDName(ASNDName) != nullptr; }
  // Exact comparison.
  TGClass_DataSequenceType* FindTypeGUID(std::string_view ATypeGUID) const;
  // The first non-empty display name of the simple name over the types in order.
  std::string FindDisplayName(std::string_view ASNDName) const;
  std::string FindDSTypeGUIDBySNDName(std::string_view ASNDName) const;
  std::string FindParDescBySNDName(std::string_view ASNDName) const;
  std::string GetParDesc(std::string_view ASNDName) const { return FindParDescBySNDName(ASNDName); }
  // False when the text occurs more than once among the types' sequence names (ODBB_IDs).
  bool CheckUniqueSNDName(std::string_view AName) const;
  bool CheckUniqueODBB_ID(std::string_view AODBB_ID) const;

  void InitProperties() override;
  // By the list's place in a holder (see the .cpp); message 8696 outside one.
  std::string GetUserClassName() const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  // Ident 1: the lower-cased sequence names of all types; ident 4: their non-empty ODBB_IDs.
  void BuildClassStringPropertyList(std::int32_t PropertyIdent, TStringList& AList) const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// Class ID 1285: the catalogue of one object type, items 1 DataSequenceTypesCPT,
// 2 DataSequenceTypesDP, 3 DataSequenceTypesGD.
class TGClass_DataSequenceTypesHolder : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { CPTIdent = 1, DPIdent, GDIdent };

  TGClass_DataSequenceTypes* DataSequenceTypesCPT() const { return List(CPTIdent); }
  TGClass_DataSequenceTypes* DataSequenceTypesDP() const { return List(DPIdent); }
  TGClass_DataSequenceTypes* DataSequenceTypesGD() const { return List(GDIdent); }
  // The list a selector names; null above sndlt_gds.
  TGClass_DataSequenceTypes* ListBySNDType(TSVO_SndListType ASNDType) const;

  const std::string& ObjectTypeDesc() const { return FObjectTypeDesc; }
  const std::string& SearchCondition() const { return FSearchCondition; }
  void SetSearchCondition(std::string_view value) { FSearchCondition = std::string(value); }

  // SyslibFolder + descriptor + "_SNDTYPES.SYS". A descriptor that is no plain file name
  // raises what a missing file raises on load (CheckPlainFileNamePart).
  static std::string CatalogueFileName(std::string_view AObjecttypedesc);
  // Loads the class XML file when it exists, else empties the three lists; ObjectTypeDesc is
  // set in both cases.
  void LoadByObjecttypeDesc(std::string_view AObjecttypedesc);
  void SaveByObjecttypeDesc(std::string_view AObjecttypedesc);

  // ADSTypes becomes a deep copy of the selected list; a selector above sndlt_gds does nothing.
  void GetListBySNDType(TSVO_SndListType ASNDType, TGClass_DataSequenceTypes& ADSTypes) const;
  // Of the first type whose DSTypeGUID equals AValue ignoring case, lists CPT, DP, GD in turn.
  TGClass_FieldDef* FindDataSequenceTypeFieldDef(std::string_view AValue) const;
  // With the type of ATypeGUID (exact, lists in turn): the unit symbol of its field in the unit
  // system and the display name of ASimpleSND among its names. Outputs untouched without one.
  void PrepareDataSeqInfo(std::string_view AUnitSystem, std::string_view ATypeGUID, std::string_view ASimpleSND,
                          std::string& ADName, std::string& AUnitSymbol) const;
  bool HasSNDName(std::string_view ASNDName, TSVO_SndListType ASNDType) const;
  std::string FindDisplayName(std::string_view ASNDName, TSVO_SndListType ASNDType) const;
  // On the list the name's prefix selects.
  std::string FindDSTypeGUIDBySNDName(std::string_view AFullSNDName) const;
  std::string FindParDescBySNDName(std::string_view AFullSNDName) const;
  std::string PrepareSNDName(std::string_view AFullSNDName, TSVO_SndListType& ASndType) const;
  // Of the type the full name finds in the list its prefix selects; empty when none.
  std::string GetUnitSymbol(std::string_view AFullSNDName, std::string_view AUnitSystem) const;
  std::string GetUnitFmt(std::string_view AFullSNDName, std::string_view AUnitSystem) const;
  // ObjectTypeDesc is one of the G1 object types (case-sensitive).
  bool IsG1() const;
  std::int32_t CountTypes() const;

  void InitProperties() override;
  void InitRuntime() override;
  void AssignRuntime(const TG_Varnik& source) override;
  std::string GetUserClassName() const override;  // message 8696
  // The CPT list always; the DP and GD lists only for a G1 object type.
  void TreeViewUI_CreateChildNodes() override;

 private:
  TGClass_DataSequenceTypes* List(std::int32_t ident) const;
  TGClass_DataSequenceType* FindTypeByFullName(std::string_view AFullSNDName) const;

  std::string FObjectTypeDesc;
  std::string FSearchCondition;
};

// Offers the data-sequence classes for their class IDs and registers their JSON names (once).
void ProvideDataSequenceTypeClasses();

}  // namespace varnik
