// Project parameters, the project list, and the stored query and group definitions of a
// database (one row of "SYS_PRJDEFS" each, with the query object it holds).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_StringList;
class TVarnikStream;

// Items 1 PrjID, 2 PrjName, 3 PrjAlias, 4 PrjOptions (unsigned 32-bit option bits),
// 5 PrjAuthor, 6 PrjCreateDate, 7 PrjDatabaseName, 8 EnhancedProjectParams (a string list: the
// project table's additional columns in column order), 9 PrjGUID.
class TGClass_ProjectParams : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void InitRuntime() override;
  std::string GetUserClassName() const override { return PrjName(); }
  std::string GetDescriptor() const override { return PrjID(); }

  std::string PrjID() const { return GetPVString(1); }
  void SetPrjID(std::string_view value) { SetPVString(1, value); }
  std::string PrjName() const { return GetPVString(2); }
  void SetPrjName(std::string_view value) { SetPVString(2, value); }
  std::string PrjAlias() const { return GetPVString(3); }
  void SetPrjAlias(std::string_view value) { SetPVString(3, value); }
  std::uint32_t PrjOptions() const { return GetPVWord32(4); }
  void SetPrjOptions(std::uint32_t value) { SetPVWord32(4, value); }
  std::string PrjAuthor() const { return GetPVString(5); }
  void SetPrjAuthor(std::string_view value) { SetPVString(5, value); }
  double PrjCreateDate() const { return GetPVTDateTime(6); }
  void SetPrjCreateDate(double value) { SetPVTDateTime(6, value); }
  std::string PrjDatabaseName() const { return GetPVString(7); }
  void SetPrjDatabaseName(std::string_view value) { SetPVString(7, value); }
  TGClass_StringList* EnhancedProjectParams() const;
  std::string PrjGUID() const { return GetPVString(9); }
  void SetPrjGUID(std::string_view value) { SetPVString(9, value); }

  // Bits 0 to 5 and 7 of PrjOptions; bit 6 and the bits above 7 are kept but not read here.
  bool IsReadOnly() const { return OptionBit(0); }
  bool NoObjectInsert() const { return OptionBit(1); }
  bool NoObjectDelete() const { return OptionBit(2); }
  bool NoObjectExport() const { return OptionBit(3); }
  bool QueryReadOnly() const { return OptionBit(4); }
  bool ProjectIsHidden() const { return OptionBit(5); }
  bool NoProjectDelete() const { return OptionBit(7); }
  bool CanDelete() const { return !IsReadOnly() && !NoProjectDelete(); }

  // Every item empty or 0 and the additional values freed; PrjGUID stays.
  void ClearProperties();

  // Set by the database model with a new PrjDatabaseName when it replaced a database name that
  // names no configured database; a graphic holding the parameters is then redrawn.
  bool DatabaseNameChanged = false;

 private:
  bool OptionBit(int bit) const { return ((PrjOptions() >> bit) & 1u) != 0; }
};

// Project parameters, unique by PrjID (ASCII case ignored) where added by CheckAddProjectParams;
// members added in other ways may repeat an ID.
class TGClass_ProjectList : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  // The first member whose PrjID equals prjID ignoring ASCII case, or null.
  TGClass_ProjectParams* FindProjectParams(std::string_view prjID) const;
  // Appends a copy unless a member has the same PrjID; the argument stays with the caller.
  void CheckAddProjectParams(const TGClass_ProjectParams* projectParams);
  // Frees the member FindProjectParams finds; nothing when none.
  void RemoveProjectParams(std::string_view prjID);
};

// One stored query or group definition: items 1 Obj_Ident (-1 for definitions the system makes
// itself), 2 Obj_Desc (the kind), 3 Obj_Name, 4 Obj_Opt, 5 Obj_Owner; the query object it holds
// and the run-time marks of its users are not stored.
class TGClass_PrjDefItem : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  ~TGClass_PrjDefItem() override;
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;

  std::int32_t Obj_Ident() const { return GetPVInt32(1); }
  void SetObj_Ident(std::int32_t value) { SetPVInt32(1, value); }
  std::string Obj_Desc() const { return GetPVString(2); }
  void SetObj_Desc(std::string_view value) { SetPVString(2, value); }
  std::string Obj_Name() const { return GetPVString(3); }
  void SetObj_Name(std::string_view value) { SetPVString(3, value); }
  std::int32_t Obj_Opt() const { return GetPVInt32(4); }
  void SetObj_Opt(std::int32_t value) { SetPVInt32(4, value); }
  std::string Obj_Owner() const { return GetPVString(5); }
  void SetObj_Owner(std::string_view value) { SetPVString(5, value); }

  // The kind of definition, by Obj_Desc ignoring ASCII case. LOC kinds are over location
  // objects, MES kinds over measuring points; the EXGRP kinds are no database groups.
  bool IsLocQuery() const;           // "LOCQUERY"
  bool IsDBLocGroup() const;         // "LOCGROUP"
  bool IsLocGroup() const;           // "LOCGROUP", "LOCEXGRP"
  bool IsDBLocQueryOrGroup() const;  // "LOCQUERY", "LOCGROUP"
  bool IsMesQuery() const;           // "MESQUERY"
  bool IsDBMesGroup() const;         // "MESGROUP"
  bool IsMesGroup() const;           // "MESGROUP", "MESEXGRP"
  bool IsDBMesQueryOrGroup() const;  // "MESQUERY", "MESGROUP"
  // Obj_EnhDesc is "$LFUGPRJQUERY", ignoring ASCII case.
  bool IsVAVOProjektQuery() const;

  // The query or group object, owned by the item; null until one is made.
  TG_Varnik* Obj_Data() const { return FObj_Data.get(); }
  // Makes the query object (the class registered under class ID 416) when there is none and
  // makes it a deep copy of query; query stays with the caller.
  void InitializeQuery(const TG_Varnik* query);
  // Makes the query object when there is none and loads it from the class stream. A loading
  // error frees the query object and reaches the caller.
  void LoadQueryStream(TVarnikStream& objStream);

  // Set and read by the users of the item.
  bool Obj_Modifyed = false;
  std::string Obj_EnhDesc;
  bool Obj_System = false;
  bool Obj_Config = false;
  bool Obj_Free = false;

 private:
  void NeedQueryObject();

  std::unique_ptr<TG_Varnik> FObj_Data;
};

// The definitions of a database in table order. Look-ups answer null or false, never fail.
class TGClass_PrjDefItems : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;

  // ident -1: the first member whose Obj_EnhDesc equals enhDesc (ASCII case ignored);
  // otherwise the first member with that Obj_Ident.
  TGClass_PrjDefItem* GetDefObjByIdent(std::int32_t ident, std::string_view enhDesc) const;
  // A member's Obj_Desc equals objDesc, ignoring ASCII case.
  bool HasObjects(std::string_view objDesc) const;
  // The first system-made (Obj_Ident -1) location query whose query's ObjectDescriptor equals
  // objectTypeDesc, ignoring ASCII case.
  TGClass_PrjDefItem* QUERREL_HasObjectTypeQuery(std::string_view objectTypeDesc) const;
  // The first system-made measuring-point query whose query's ObjectDescriptor equals
  // invTypeDesc exactly.
  TGClass_PrjDefItem* QUERREL_HasInvTypeQuery(std::string_view invTypeDesc) const;

 private:
  TGClass_PrjDefItem* Member(std::int32_t index) const;
};

}  // namespace varnik
