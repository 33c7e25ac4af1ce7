// Users, user groups and user restrictions: the users file "UsersAndGroups.set", the web login
// check with salted password hashes, and the membership test of the restrictions that other
// objects embed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "core/app/LoginTypes.h"

namespace varnik {

class TCollectionOptions;
class TGClass_StringList;
class TStringList;
class TGClass_UsersAndGroups;

// ---- Protected form of web passwords ----
// Item 6 of a user holds "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>": PBKDF2 with
// HMAC-SHA-256, a random 16-byte salt per password and a 32-byte result. A stored value that
// starts with the prefix is a hash (one that does not parse matches no password); any other
// value is a password in the plain form of older files.
inline constexpr std::string_view kWebPasswordHashPrefix = "pbkdf2-sha256$";
// New hashes use this count; a stored hash keeps its own, so the count can be raised later.
inline constexpr std::uint32_t kWebPasswordHashIterations = 600000;
// Stored counts above this are refused: a login must not be made to run for hours.
inline constexpr std::uint32_t kWebPasswordHashMaxIterations = 10000000;

bool IsHashedWebPassword(std::string_view stored);
// The parts of a stored hash in the protected form; none when it does not parse (a count of 0
// or above the maximum, a salt or hash that is empty, too long or no strict base64).
struct TPasswordHash {
  std::uint32_t Iterations = 0;
  std::vector<std::uint8_t> Salt;
  std::vector<std::uint8_t> Hash;
};
std::optional<TPasswordHash> ParsePasswordHash(std::string_view stored);
// A new salt each call. EVarnikError when the system's random source fails; iterations 0 or
// above the maximum raise std::invalid_argument.
std::string HashWebPassword(std::string_view password,
                            std::uint32_t iterations = kWebPasswordHashIterations);
// Compares in constant time, case-sensitively; a plain stored value is compared as the
// password itself.
bool VerifyWebPassword(std::string_view password, std::string_view stored);
// A hash in the protected form with the current count and sizes that no password matches:
// checked in place of a user that does not exist, so that a refusal takes as long either way and
// its answer time does not tell which users exist.
const std::string& UnknownUserWebPasswordHash();

// One user (class ID 1556). Items: 1 GUID, 2 DisplayName, 3 DesktopLogin, 4 AllowWebLogin
// (byte 0/1), 5 WebLogin, 6 WebPassword (protected form).
class TGClass_User : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    GUIDIdent = 1,
    DisplayNameIdent,
    DesktopLoginIdent,
    AllowWebLoginIdent,
    WebLoginIdent,
    WebPasswordIdent
  };

  void InitProperties() override;

  std::string GetGUID() const override { return GetPVString(GUIDIdent); }
  void SetGUID(std::string_view value) { SetPVString(GUIDIdent, value); }
  std::string DisplayName() const { return GetPVString(DisplayNameIdent); }
  void SetDisplayName(std::string_view value) { SetPVString(DisplayNameIdent, value); }
  std::string DesktopLogin() const { return GetPVString(DesktopLoginIdent); }
  void SetDesktopLogin(std::string_view value) { SetPVString(DesktopLoginIdent, value); }
  bool AllowWebLogin() const { return GetPVBoolean(AllowWebLoginIdent); }
  void SetAllowWebLogin(bool value) { SetPVBoolean(AllowWebLoginIdent, value); }
  std::string WebLogin() const { return GetPVString(WebLoginIdent); }
  void SetWebLogin(std::string_view value) { SetPVString(WebLoginIdent, value); }
  // Stores the hash of the password; the password itself is kept nowhere.
  void SetWebPassword(std::string_view password);
  bool CheckWebPassword(std::string_view password) const;
  // Replaces a plain stored password (not an empty one) by its hash; true when it did.
  bool HashPlainWebPassword();

  // Plain passwords are written as hashes.
  void BeforeTGStore() override;
  // DisplayName, else DesktopLogin, else message 1042.
  std::string GetUserClassName() const override;
};

// A reference to a user (class ID 1558) by its GUID (item 1).
class TGClass_UserRef : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void InitRuntime() override { UserRefOK = true; }

  std::string GetGUID() const override { return GetPVString(1); }
  void SetGUID(std::string_view value) { SetPVString(1, value); }
  // The referenced user in the nearest enclosing users and groups; null when there is none.
  TGClass_User* ReferencedUser() const;

  // The display text of the referenced user; empty when there is none.
  std::string GetUserClassName() const override;

  // Not stored: set by VerifyUserRefs of the owning group.
  bool UserRefOK = true;
};

// The members of a group (class ID 1559): a collection of TGClass_UserRef.
class TGClass_UserList : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  std::string GetUserClassName() const override;  // message 1163

  TGClass_UserRef* UserRef(std::int32_t index) const;  // null for no reference
};

// One group (class ID 1560). Items: 1 GUID, 2 GroupName, 3 UserList.
class TGClass_UserGroup : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;

  std::string GetGUID() const override { return GetPVString(1); }
  void SetGUID(std::string_view value) { SetPVString(1, value); }
  std::string GroupName() const { return GetPVString(2); }
  void SetGroupName(std::string_view value) { SetPVString(2, value); }
  TGClass_UserList* GetUserList() const;

  // False, nothing added, when a reference with the GUID exists already.
  bool AddUserRef(std::string_view AGUID);
  // Each reference's UserRefOK := a user with its GUID exists in the nearest enclosing users
  // and groups; nothing without one.
  void VerifyUserRefs();
  // "DisplayName [DesktopLogin]" of each valid reference, in reference order; objects[i] is the
  // reference of line i.
  void GetUserNames(TStringList& AList);
  void GetUserNames(TStringList& AList, std::vector<TGClass_UserRef*>& objects);

  // References to users that no longer exist are not stored.
  void BeforeTGStore() override;
  // GroupName, else message 1042.
  std::string GetUserClassName() const override;
};

// All users (class ID 1557).
class TGClass_Users : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  std::string GetUserClassName() const override;  // message 1163

  TGClass_User* User(std::int32_t index) const;  // null for no user
  // The first user with the GUID (ASCII case ignored); null when none.
  TGClass_User* UserByGUID(std::string_view AGUID) const;
  TGClass_User* AddUser();
};

// All groups (class ID 1541).
class TGClass_UserGroups : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  std::string GetUserClassName() const override;  // message 11025

  TGClass_UserGroup* UserGroup(std::int32_t index) const;  // null for no group
  TGClass_UserGroup* UserGroupByGUID(std::string_view AGUID) const;
  TGClass_UserGroup* AddUserGroup();
};

// The root of the users file (class ID 1535, "VARNIK-USERSANDGROUPS" 2.0). Items: 1 Users,
// 2 UserGroups. The static operations work on the process-wide object, not on an instance.
class TGClass_UsersAndGroups : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 11026

  TGClass_Users* GetUsers() const;
  TGClass_UserGroups* GetUserGroups() const;

  // Loads the process-wide object from UsersAndGroupsConfFile of the application
  // configuration when both exist; otherwise nothing changes. Load errors reach the caller.
  // Plain passwords found are hashed and the file is written again; when that write fails the
  // load still counts and the file is rewritten at the next save.
  static void LoadConfigFile();
  // Saves the process-wide object to that file (nothing without it); std::logic_error
  // without an application configuration.
  static void SaveConfigFile();
  // The last enabled user whose WebLogin equals AUserName (locale case rule) decides by its
  // password (case-sensitive); false without such a user.
  static bool CheckWebUserLogin(std::string_view AUserName, std::string_view APassword);
  // The stored password (protected form) of the user that CheckWebUserLogin would check: a
  // copy, so the slow check can run after the users may have changed. None without such a user
  // or for an empty name.
  static std::optional<std::string> WebLoginStoredPassword(std::string_view AUserName);
  // DisplayName of the first user whose web or desktop login equals AUserLogin exactly.
  static std::string GetUserDisplayName(std::string_view AUserLogin, TLoginType ALoginType);
};

// A restriction embedded in another object (class ID 1672). Items: 1 RestrictionsEnabled
// (byte 0/1), 2 UserGroupRefs and 3 SingleUserRefs (GUID texts). Checked against the web user
// that the request carries, never the process account: the server has no desktop user.
class TGClass_UserRestrictions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  // Drops GUIDs that name no group or user of the process-wide object (nothing without it).
  void AfterInitProperties() override;
  // By the class of the parent: database settings 11348, query 11350, plugin node 11385, else 0.
  void InitHelp() override;
  std::string GetUserClassName() const override;  // message 11053

  bool RestrictionsEnabled() const { return GetPVBoolean(1); }
  void SetRestrictionsEnabled(bool value) { SetPVBoolean(1, value); }
  TGClass_StringList* GetUserGroupRefs() const;
  TGClass_StringList* GetSingleUserRefs() const;

  // True when the restriction is not enabled; otherwise GetUserAllowed with nt_WebLogin.
  bool GetWebUserAllowed(std::string_view AUserName) const;
  // The membership test, whether enabled or not. An empty AUser matches nobody: a request
  // without a login must not pass as a user whose login is empty.
  bool GetUserAllowed(std::string_view AUser, TLoginType ALoginType) const;

  // Display texts of the groups (users) of the process-wide object that the GUIDs name, with
  // the group (user) as objects[i]; GUIDs that name nothing are skipped.
  void GetUserGroupNames(TStringList& AList) const;
  void GetUserGroupNames(TStringList& AList, std::vector<TGClass_UserGroup*>& objects) const;
  void GetSingleUserNames(TStringList& AList) const;
  void GetSingleUserNames(TStringList& AList, std::vector<TGClass_User*>& objects) const;
  // The group display texts as comma text when enabled; otherwise empty.
  std::string GetUserGroupNamesCommaSeparated() const;
};

// The process-wide users and groups: null before CreateGlobalUsersAndGroups (the core start,
// before the service configuration and any database) and after FreeGlobalUsersAndGroups.
TGClass_UsersAndGroups* GlobalUsersAndGroups();
// A new empty root object, replacing any former one.
void CreateGlobalUsersAndGroups();
void FreeGlobalUsersAndGroups();

// Offers the classes of this file (1535, 1541, 1556 to 1560, 1672) to the class-ID table, and
// registers the JSON names of their items; called at start-up before the
// registration lists run.
void ProvideUserClasses();

}  // namespace varnik
