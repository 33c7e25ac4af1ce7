// User rights (the rights rows a database carries for its users) and method restrictions (the
// process-wide file "MethodRestrictions.set" that limits object-manager methods to chosen users).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "core/app/MethodTypes.h"
#include "core/util/SharedRecords.h"

namespace varnik {

class TGClass_UserRestrictions;

// ---- User rights ----

// Right types (item Typ) and the user name of the rows that hold for every user.
inline constexpr std::int32_t kRightDatabaseStatus = 5;
inline constexpr std::int32_t kRightProjectListSource = 6;
inline constexpr std::int32_t kRightProjectOptions = 7;
inline constexpr std::int32_t kRightHiddenMethod = 8;
inline constexpr std::int32_t kRightUserMethod = 9;
inline constexpr std::int32_t kRightLabParams = 10;
inline constexpr std::string_view kRightAllUsers = "ALLUSERS";

// One rights row: 1 Id, 2 User, 3 Typ, 4 Opt, 5 Val, 6 Des, 7 Sel.
class TGClass_UserRight : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;

  std::int32_t Id() const { return GetPVInt32(1); }
  void SetId(std::int32_t value) { SetPVInt32(1, value); }
  std::string User() const { return GetPVString(2); }
  void SetUser(std::string_view value) { SetPVString(2, value); }
  std::int32_t Typ() const { return GetPVInt32(3); }
  void SetTyp(std::int32_t value) { SetPVInt32(3, value); }
  std::int32_t Opt() const { return GetPVInt32(4); }
  void SetOpt(std::int32_t value) { SetPVInt32(4, value); }
  std::string Val() const { return GetPVString(5); }
  void SetVal(std::string_view value) { SetPVString(5, value); }
  std::string Des() const { return GetPVString(6); }
  void SetDes(std::string_view value) { SetPVString(6, value); }
  std::string Sel() const { return GetPVString(7); }
  void SetSel(std::string_view value) { SetPVString(7, value); }
};

// A rights row as the database layer reads it.
struct TUserRightRow {
  std::int32_t Id = 0;
  std::string User;
  std::int32_t Typ = 0;
  std::int32_t Opt = 0;
  std::string Val;
  std::string Des;
  std::string Sel;
};

// The rights of one open database, for the database user of its connection.
class TGClass_UserRights : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void InitRuntime() override;
  void GetCollectionClassInfo(class TCollectionOptions& options) const override;

  // Empties the rights, then takes the rows for all users ("ALLUSERS") and after them the rows
  // of ADatabaseUser, each group in row order; both names compared ignoring ASCII case, and an
  // empty database user owns no rows. DatabaseHasUserConfigEntries tells whether rows of the
  // database user were found. HiddenProjects is emptied as well.
  void LoadRights(std::span<const TUserRightRow> ARows, std::string_view ADatabaseUser);

  std::int32_t RightCount() const;
  TGClass_UserRight* Right(std::int32_t index) const;  // null outside 0 to RightCount - 1

  // Some right's Val equals the decimal text of ARightVal.
  bool HasRightVal(std::int32_t ARightVal) const;
  // The Val of the first right of that type; empty when there is none.
  std::string GetValByTyp(std::int32_t ARightTyp) const;
  std::string GetLabParams() const { return GetValByTyp(kRightLabParams); }
  // The options of the first type-7 right whose Val names the project before its first "="
  // (compared exactly): the decimal number after the "=" (its leading digits when it is no
  // integer, 0 without any). ALoadedOptions when no right names the project.
  std::int32_t CheckProjectOptions(std::string_view AProjectID, std::int32_t ALoadedOptions) const;
  // With bit 5 (32) of the options set the project is added to HiddenProjects: true.
  bool CheckProjectHidden(std::string_view AProjectID, std::int32_t AProjectOptions);
  bool IsHiddenProject(std::string_view AProjectID) const;
  // A right of type 8 (9) whose Val read as integer (0 when it is none) equals MethodVUID;
  // -1 is never hidden (never a user method).
  bool IsHiddenMethod(std::int32_t MethodVUID) const;
  bool IsUserMethod(std::int32_t MethodVUID) const;

  // Run-time members, never stored.
  // Sorted, no duplicates, compared ignoring case.
  TStringList HiddenProjects;
  bool DatabaseHasUserConfigEntries = false;

 private:
  bool HasMethodRight(std::int32_t ARightTyp, std::int32_t MethodVUID) const;
};

// ---- Method restrictions ----

// A restrictable method: its ident, and the caption message ID.
struct TRestrictableMethod {
  TMethodIdent MethodIdent;
  std::uint16_t CaptionID;
};
// A method that shares the restriction of another one.
struct TSharedMethodRestriction {
  TMethodIdent MethodIdent;
  TMethodIdent RestrictionIdent;
};
// Both tables in their fixed order.
std::span<const TRestrictableMethod> RestrictableMethods();
std::span<const TSharedMethodRestriction> SharedMethodRestrictions();
// The row of the restrictable table, or null.
const TRestrictableMethod* FindRestrictableMethod(std::int32_t AMethodID);
// The ident whose restriction applies: mapped once through the shared table (22 becomes 21,
// not 11).
std::int32_t RestrictionMethodID(std::int32_t AMethodID);

// The restriction of one method: 1 MethodID (unsigned 32-bit, all bits set by default),
// 2 UserRestrictions.
class TGClass_MethodRestriction : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;

  std::uint32_t MethodID() const { return GetPVWord32(1); }
  void SetMethodID(std::uint32_t value) { SetPVWord32(1, value); }
  // Item 1 read as integer: the default reads -1.
  std::int32_t MethodIdent() const { return static_cast<std::int32_t>(MethodID()); }
  TGClass_UserRestrictions* UserRestrictions() const;

  // The images of the method's entry in the method registry; -1 without one.
  std::int32_t MethodImageIndex() const;
  std::int32_t GetImageIndex() const override { return MethodImageIndex(); }
  // The caption of the method in the restrictable table; empty for any other ident.
  std::string GetUserClassName() const override;
};

class TGClass_MethodRestrictions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(class TCollectionOptions& options) const override;

  std::int32_t RestrictionCount() const;
  TGClass_MethodRestriction* Restriction(std::int32_t index) const;  // null outside the range
  // The first restriction whose MethodID equals the ident, or null.
  TGClass_MethodRestriction* FindRestriction(std::int32_t AMethodID) const;
};

// The root of "MethodRestrictions.set": item 1 MethodRestrictions.
class TGClass_MethodRestrictionConfig : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void InitRuntime() override;
  std::string GetUserClassName() const override;  // message 11078

  TGClass_MethodRestrictions* GetMethodRestrictions() const;

  // Both work on the process-wide object, not on an instance. Load: from MethodRestrictionConfig
  // of the application configuration when the file exists, with its stream-identification
  // header; then, read or not, AddMissingRestrictions. Load errors reach the caller. Save:
  // nothing without the process-wide object; std::logic_error without an application
  // configuration.
  static void LoadConfigFile();
  static void SaveConfigFile();
  // For each restrictable method without a restriction, in table order, a disabled one.
  void AddMissingRestrictions();

  // Whether the method may be used by the web user a request carries. Rights are checked
  // against the web login of the request, never against the account the service runs under.
  // The ident is mapped through the shared table; without a restriction for it, or with one not
  // enabled, the method is available. Inside an enabled restriction an empty user name matches
  // nobody; otherwise the membership test of the restriction decides, with the web login.
  bool MethodAvailable(std::int32_t AMethodID, std::string_view AWebUserName) const;
  // MethodAvailable; when it is false and a handler is set, the handler receives a text naming
  // the refused method of the restrictable table (once; not for other idents).
  bool MethodAvailableFeedbackMessage(std::int32_t AMethodID, std::string_view AWebUserName) const;
  // The check made when a method is called: EVarnikError (EC_WebRequestError) naming the method
  // when it is not available to the web user.
  void CheckMethodAvailable(std::int32_t AMethodID, std::string_view AWebUserName) const;

  TVarnikMessageEvent OnRestrictionMessageEvent;  // run-time, empty on creation
};

// The text about a refused method: message 11078 with colon and the method's caption.
std::string MethodRestrictionMessage(std::int32_t AMethodID);

// The process-wide restrictions. Null before CreateGlobalMethodRestrictionConfig (the core
// start, right after the users and groups) and after FreeGlobalMethodRestrictionConfig.
TGClass_MethodRestrictionConfig* GlobalMethodRestrictionConfig();
// A new empty root object, replacing any former one; the core start then calls LoadConfigFile.
void CreateGlobalMethodRestrictionConfig();
void FreeGlobalMethodRestrictionConfig();

// Offers the classes of this file (421, 422, 1675, 1676, 1677) to the class-ID table, and
// registers the JSON names of their items; called at start-up before the
// registration lists run.
void ProvideRightsClasses();

}  // namespace varnik
