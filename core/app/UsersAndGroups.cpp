// Users, groups and restrictions: the persistent classes, the process-wide users and groups,
// the users file and the password hashes (PBKDF2-HMAC-SHA-256 of OpenSSL).
#include "core/app/UsersAndGroups.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <charconv>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/app/VarnikConfig.h"
#include "core/util/VarnikError.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/util/StreamIdentifiers.h"
#include "core/model/ValueLists.h"
#include "core/text/Identifiers.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/util/PathResolver.h"
#include "core/util/ClassStream.h"
#include "core/util/SafeFile.h"

namespace varnik {

namespace {

constexpr std::string_view kUsersAndGroupsStreamID = "VARNIK-USERSANDGROUPS";

constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;
// Bounds for stored hashes, so that a damaged value cannot make a login allocate or run long.
constexpr std::size_t kMaxStoredBytes = 64;

// GUID texts hold ASCII hexadecimal digits only; their letter case means nothing.
bool SameGUID(std::string_view a, std::string_view b) { return SameTextAscii(a, b); }

// Walks the parent chain; the object itself does not count.
TGClass_UsersAndGroups* EnclosingUsersAndGroups(const TG_Varnik& object) {
  for (TG_Varnik* parent = object.ParentVarnik; parent != nullptr; parent = parent->ParentVarnik) {
    if (auto* found = dynamic_cast<TGClass_UsersAndGroups*>(parent)) return found;
  }
  return nullptr;
}

TGClass_User* FindUser(const TGClass_UsersAndGroups* owner, std::string_view guid) {
  if (owner == nullptr) return nullptr;
  const TGClass_Users* users = owner->GetUsers();
  return users != nullptr ? users->UserByGUID(guid) : nullptr;
}

TGClass_UserGroup* FindGroup(const TGClass_UsersAndGroups* owner, std::string_view guid) {
  if (owner == nullptr) return nullptr;
  const TGClass_UserGroups* groups = owner->GetUserGroups();
  return groups != nullptr ? groups->UserGroupByGUID(guid) : nullptr;
}

void SetUsersCollectionOptions(TCollectionOptions& options, const TVarnikClass& itemClass) {
  options.CollectionFrameOption = {tcfb_allbuttons};
  options.CollectionClass = &itemClass;
  options.HintRes = 0;
  options.MinItemCount = 0;
}

std::unique_ptr<TGClass_UsersAndGroups>& ProcessUsersAndGroups() {
  static std::unique_ptr<TGClass_UsersAndGroups> usersAndGroups;
  return usersAndGroups;
}

std::string ConfiguredUsersFile() {
  const TGClass_VarnikConfig* config = VarnikConfig();
  if (config == nullptr || config->ConfigSystem() == nullptr) return {};
  return ResolveStoredPath(config->ConfigSystem()->UsersAndGroupsConfFile());
}

// The users file holds the web passwords' hashes: readable by the service's account only, as
// the configuration files are, however the umask stands.
void WriteUsersFile(TGClass_UsersAndGroups& users, const std::string& fileName) {
  TVarnikStream stream;
  users.SaveVarnikClassToStream(stream);
  const std::vector<std::uint8_t>& bytes = stream.Bytes();
  WriteFileAtomically(fileName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), 0600);
}

// ---- Password hashes ----

std::string Base64Encode(const std::uint8_t* data, std::size_t length) {
  std::string text(4 * ((length + 2) / 3), '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data,
                                      static_cast<int>(length));
  text.resize(static_cast<std::size_t>(written));
  return text;
}

// Strict: whole groups of four from the standard alphabet, padding only at the end.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
  if (text.empty() || text.size() % 4 != 0 || text.size() > 4 * kMaxStoredBytes) return {};
  std::size_t padding = 0;
  if (text.back() == '=') ++padding;
  if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
  for (std::size_t i = 0; i < text.size() - padding; ++i) {
    const char c = text[i];
    const bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '+' || c == '/';
    if (!alphabet) return {};
  }
  std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
  const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
  if (decoded < 0 || static_cast<std::size_t>(decoded) < padding) return {};
  bytes.resize(static_cast<std::size_t>(decoded) - padding);
  if (bytes.empty()) return {};
  return bytes;
}

}  // namespace

std::optional<TPasswordHash> ParsePasswordHash(std::string_view stored) {
  if (!stored.starts_with(kWebPasswordHashPrefix)) return {};
  std::string_view rest = stored.substr(kWebPasswordHashPrefix.size());
  const std::size_t first = rest.find('$');
  if (first == std::string_view::npos) return {};
  const std::size_t second = rest.find('$', first + 1);
  if (second == std::string_view::npos) return {};
  const std::string_view iterationsText = rest.substr(0, first);
  TPasswordHash hash;
  const auto [end, error] = std::from_chars(
      iterationsText.data(), iterationsText.data() + iterationsText.size(), hash.Iterations);
  if (error != std::errc() || end != iterationsText.data() + iterationsText.size() ||
      hash.Iterations == 0 || hash.Iterations > kWebPasswordHashMaxIterations)
    return {};
  auto salt = Base64Decode(rest.substr(first + 1, second - first - 1));
  auto digest = Base64Decode(rest.substr(second + 1));
  if (!salt || !digest) return {};
  hash.Salt = std::move(*salt);
  hash.Hash = std::move(*digest);
  return hash;
}

namespace {

std::vector<std::uint8_t> DeriveKey(std::string_view password, const std::vector<std::uint8_t>& salt,
                                    std::uint32_t iterations, std::size_t length) {
  std::vector<std::uint8_t> key(length);
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                        static_cast<int>(salt.size()), static_cast<int>(iterations), EVP_sha256(),
                        static_cast<int>(length), key.data()) != 1)
    throw EVarnikError::CreateStr("Error hashing a password");
  return key;
}

std::array<std::uint8_t, 32> Sha256(std::string_view text) {
  std::array<std::uint8_t, 32> digest{};
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
    throw EVarnikError::CreateStr("Error hashing a password");
  return digest;
}

std::string ProtectedForm(std::uint32_t iterations, const std::vector<std::uint8_t>& salt,
                          const std::vector<std::uint8_t>& key) {
  return std::string(kWebPasswordHashPrefix) + std::to_string(iterations) + "$" +
         Base64Encode(salt.data(), salt.size()) + "$" + Base64Encode(key.data(), key.size());
}

}  // namespace

bool IsHashedWebPassword(std::string_view stored) {
  return stored.starts_with(kWebPasswordHashPrefix);
}

std::string HashWebPassword(std::string_view password, std::uint32_t iterations) {
  if (iterations == 0 || iterations > kWebPasswordHashMaxIterations)
    throw std::invalid_argument("Password hash iterations out of range");
  std::vector<std::uint8_t> salt(kSaltBytes);
  if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1)
    throw EVarnikError::CreateStr("Error creating a password salt");
  return ProtectedForm(iterations, salt, DeriveKey(password, salt, iterations, kHashBytes));
}

bool VerifyWebPassword(std::string_view password, std::string_view stored) {
  if (!IsHashedWebPassword(stored)) {
    // The plain form of older files: digests of equal length keep the comparison constant.
    const auto offered = Sha256(password);
    const auto expected = Sha256(stored);
    return CRYPTO_memcmp(offered.data(), expected.data(), offered.size()) == 0;
  }
  const std::optional<TPasswordHash> hash = ParsePasswordHash(stored);
  if (!hash) return false;
  const std::vector<std::uint8_t> key =
      DeriveKey(password, hash->Salt, hash->Iterations, hash->Hash.size());
  return CRYPTO_memcmp(key.data(), hash->Hash.data(), key.size()) == 0;
}

const std::string& UnknownUserWebPasswordHash() {
  // Random salt and digest rather than a hashed word: nothing derives to it, and making it costs
  // no hashing of its own.
  static const std::string hash = [] {
    std::vector<std::uint8_t> salt(kSaltBytes);
    std::vector<std::uint8_t> digest(kHashBytes);
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1 ||
        RAND_bytes(digest.data(), static_cast<int>(digest.size())) != 1)
      throw EVarnikError::CreateStr("Error creating a password salt");
    return ProtectedForm(kWebPasswordHashIterations, salt, digest);
  }();
  return hash;
}

// ---- TGClass_User ----

VARNIK_CLASS_DEFINE(TGClass_User, TG_Varnik, "TGClass_User")

void TGClass_User::InitProperties() {
  // A loaded user keeps its identity; only a new one gets a GUID.
  if (InitProperty<TG_PropertyString>(GUIDIdent)) SetPVString(GUIDIdent, NewGUIDString());
  InitProperty<TG_PropertyString>(DisplayNameIdent);
  InitProperty<TG_PropertyString>(DesktopLoginIdent);
  InitProperty<TG_PropertyByte>(AllowWebLoginIdent);
  InitProperty<TG_PropertyString>(WebLoginIdent);
  InitProperty<TG_PropertyString>(WebPasswordIdent);
}

void TGClass_User::SetWebPassword(std::string_view password) {
  SetPVString(WebPasswordIdent, HashWebPassword(password));
}

bool TGClass_User::CheckWebPassword(std::string_view password) const {
  return VerifyWebPassword(password, GetPVString(WebPasswordIdent));
}

bool TGClass_User::HashPlainWebPassword() {
  const std::string stored = GetPVString(WebPasswordIdent);
  // An empty value is no password to protect; it stays empty.
  if (stored.empty() || IsHashedWebPassword(stored)) return false;
  SetWebPassword(stored);
  return true;
}

void TGClass_User::BeforeTGStore() { HashPlainWebPassword(); }

std::string TGClass_User::GetUserClassName() const {
  std::string name = DisplayName();
  if (name.empty()) name = DesktopLogin();
  if (name.empty()) name = GetResourceText(kMsgUntitled);
  return name;
}

// ---- TGClass_UserRef, TGClass_UserList ----

VARNIK_CLASS_DEFINE(TGClass_UserRef, TG_Varnik, "TGClass_UserRef")

void TGClass_UserRef::InitProperties() { InitProperty<TG_PropertyString>(1); }

TGClass_User* TGClass_UserRef::ReferencedUser() const {
  return FindUser(EnclosingUsersAndGroups(*this), GetGUID());
}

std::string TGClass_UserRef::GetUserClassName() const {
  const TGClass_User* user = ReferencedUser();
  return user != nullptr ? user->GetUserClassName() : std::string();
}

VARNIK_CLASS_DEFINE(TGClass_UserList, TG_Varnik, "TGClass_UserList")

void TGClass_UserList::InitProperties() { LoadClassCollection(TGClass_UserRef::StaticVarnikClass()); }

void TGClass_UserList::GetCollectionClassInfo(TCollectionOptions& options) const {
  SetUsersCollectionOptions(options, TGClass_UserRef::StaticVarnikClass());
}

std::string TGClass_UserList::GetUserClassName() const { return GetResourceText(kMsgUser); }

TGClass_UserRef* TGClass_UserList::UserRef(std::int32_t index) const {
  return MemberAs<TGClass_UserRef>(*this, index);
}

// ---- TGClass_UserGroup ----

VARNIK_CLASS_DEFINE(TGClass_UserGroup, TG_Varnik, "TGClass_UserGroup")

void TGClass_UserGroup::InitProperties() {
  if (InitProperty<TG_PropertyString>(1)) SetPVString(1, NewGUIDString());
  InitProperty<TG_PropertyString>(2);
  InitVarnikClass<TGClass_UserList>(3);
}

TGClass_UserList* TGClass_UserGroup::GetUserList() const { return ChildAs<TGClass_UserList>(*this, 3); }

bool TGClass_UserGroup::AddUserRef(std::string_view AGUID) {
  TGClass_UserList* list = GetUserList();
  if (list == nullptr) return false;
  for (std::int32_t i = 0; i < list->Count(); ++i) {
    const TGClass_UserRef* ref = list->UserRef(i);
    if (ref != nullptr && SameGUID(ref->GetGUID(), AGUID)) return false;
  }
  auto* ref = dynamic_cast<TGClass_UserRef*>(
      list->AddClassToCollection(TGClass_UserRef::StaticVarnikClass()));
  if (ref == nullptr) return false;
  ref->SetGUID(AGUID);
  return true;
}

void TGClass_UserGroup::VerifyUserRefs() {
  const TGClass_UsersAndGroups* owner = EnclosingUsersAndGroups(*this);
  const TGClass_UserList* list = GetUserList();
  if (owner == nullptr || list == nullptr) return;
  for (std::int32_t i = 0; i < list->Count(); ++i) {
    if (TGClass_UserRef* ref = list->UserRef(i))
      ref->UserRefOK = FindUser(owner, ref->GetGUID()) != nullptr;
  }
}

void TGClass_UserGroup::GetUserNames(TStringList& AList) {
  std::vector<TGClass_UserRef*> objects;
  GetUserNames(AList, objects);
}

void TGClass_UserGroup::GetUserNames(TStringList& AList,
                                     std::vector<TGClass_UserRef*>& objects) {
  AList.Clear();
  objects.clear();
  VerifyUserRefs();
  const TGClass_UsersAndGroups* owner = EnclosingUsersAndGroups(*this);
  const TGClass_UserList* list = GetUserList();
  if (owner == nullptr || list == nullptr) return;
  for (std::int32_t i = 0; i < list->Count(); ++i) {
    TGClass_UserRef* ref = list->UserRef(i);
    if (ref == nullptr || !ref->UserRefOK) continue;
    const TGClass_User* user = FindUser(owner, ref->GetGUID());
    if (user == nullptr) continue;
    AList.Add(user->DisplayName() + " [" + user->DesktopLogin() + "]");
    objects.push_back(ref);
  }
}

void TGClass_UserGroup::BeforeTGStore() {
  VerifyUserRefs();
  TGClass_UserList* list = GetUserList();
  if (list == nullptr) return;
  for (std::int32_t i = list->Count() - 1; i >= 0; --i) {
    const TGClass_UserRef* ref = list->UserRef(i);
    if (ref != nullptr && !ref->UserRefOK) list->AtFree(i);
  }
}

std::string TGClass_UserGroup::GetUserClassName() const {
  std::string name = GroupName();
  return name.empty() ? GetResourceText(kMsgUntitled) : name;
}

// ---- TGClass_Users, TGClass_UserGroups ----

VARNIK_CLASS_DEFINE(TGClass_Users, TG_Varnik, "TGClass_Users")

void TGClass_Users::InitProperties() { LoadClassCollection(TGClass_User::StaticVarnikClass()); }

void TGClass_Users::GetCollectionClassInfo(TCollectionOptions& options) const {
  SetUsersCollectionOptions(options, TGClass_User::StaticVarnikClass());
}

std::string TGClass_Users::GetUserClassName() const { return GetResourceText(kMsgUser); }

TGClass_User* TGClass_Users::User(std::int32_t index) const {
  return MemberAs<TGClass_User>(*this, index);
}

TGClass_User* TGClass_Users::UserByGUID(std::string_view AGUID) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_User* user = User(i);
    if (user != nullptr && SameGUID(user->GetGUID(), AGUID)) return user;
  }
  return nullptr;
}

TGClass_User* TGClass_Users::AddUser() {
  return dynamic_cast<TGClass_User*>(AddClassToCollection(TGClass_User::StaticVarnikClass()));
}

VARNIK_CLASS_DEFINE(TGClass_UserGroups, TG_Varnik, "TGClass_UserGroups")

void TGClass_UserGroups::InitProperties() {
  LoadClassCollection(TGClass_UserGroup::StaticVarnikClass());
}

void TGClass_UserGroups::GetCollectionClassInfo(TCollectionOptions& options) const {
  SetUsersCollectionOptions(options, TGClass_UserGroup::StaticVarnikClass());
}

std::string TGClass_UserGroups::GetUserClassName() const { return GetResourceText(kMsgGroups); }

TGClass_UserGroup* TGClass_UserGroups::UserGroup(std::int32_t index) const {
  return MemberAs<TGClass_UserGroup>(*this, index);
}

TGClass_UserGroup* TGClass_UserGroups::UserGroupByGUID(std::string_view AGUID) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_UserGroup* group = UserGroup(i);
    if (group != nullptr && SameGUID(group->GetGUID(), AGUID)) return group;
  }
  return nullptr;
}

TGClass_UserGroup* TGClass_UserGroups::AddUserGroup() {
  return dynamic_cast<TGClass_UserGroup*>(
      AddClassToCollection(TGClass_UserGroup::StaticVarnikClass()));
}

// ---- TGClass_UsersAndGroups ----

VARNIK_CLASS_DEFINE_STREAM(TGClass_UsersAndGroups, TG_Varnik, "TGClass_UsersAndGroups",
                           TVarnikStreamMetadata{.StreamIdentifier = *FindStreamIdentifier(kUsersAndGroupsStreamID)})

void TGClass_UsersAndGroups::InitProperties() {
  InitVarnikClass<TGClass_Users>(1, 1);
  InitVarnikClass<TGClass_UserGroups>(2, 2);
}

std::string TGClass_UsersAndGroups::GetUserClassName() const {
  return GetResourceText(kMsgUsersAndGroups);
}

TGClass_Users* TGClass_UsersAndGroups::GetUsers() const { return ChildAs<TGClass_Users>(*this, 1); }

TGClass_UserGroups* TGClass_UsersAndGroups::GetUserGroups() const {
  return ChildAs<TGClass_UserGroups>(*this, 2);
}

void TGClass_UsersAndGroups::LoadConfigFile() {
  TGClass_UsersAndGroups* global = GlobalUsersAndGroups();
  if (global == nullptr) return;
  const std::string fileName = ConfiguredUsersFile();
  if (fileName.empty() || !FileExists(fileName)) return;
  global->LoadVarnikClassFromFile(fileName, true);

  bool hashed = false;
  if (const TGClass_Users* users = global->GetUsers()) {
    for (std::int32_t i = 0; i < users->Count(); ++i) {
      if (TGClass_User* user = users->User(i)) hashed = user->HashPlainWebPassword() || hashed;
    }
  }
  if (!hashed) return;
  try {
    WriteUsersFile(*global, fileName);
  } catch (const std::exception&) {
    // Deliberately passed over: the users are loaded and their passwords hashed in memory; a
    // read-only configuration folder must not stop the service, and the next save writes the
    // hashes. The error text would name nothing secret, but nothing here could act on it.
  }
}

void TGClass_UsersAndGroups::SaveConfigFile() {
  TGClass_UsersAndGroups* global = GlobalUsersAndGroups();
  if (global == nullptr) return;
  const std::string fileName = ConfiguredUsersFile();
  if (fileName.empty())
    throw std::logic_error("Users and groups saved without an application configuration");
  WriteUsersFile(*global, fileName);
}

bool TGClass_UsersAndGroups::CheckWebUserLogin(std::string_view AUserName,
                                               std::string_view APassword) {
  // A web login needs a password: an empty one would let any request in as a user whose
  // stored password happens to be empty.
  if (APassword.empty()) return false;
  const std::optional<std::string> stored = WebLoginStoredPassword(AUserName);
  const bool matches = VerifyWebPassword(APassword, stored ? *stored : UnknownUserWebPasswordHash());
  return stored && matches;
}

std::optional<std::string> TGClass_UsersAndGroups::WebLoginStoredPassword(std::string_view AUserName) {
  const TGClass_UsersAndGroups* global = GlobalUsersAndGroups();
  const TGClass_Users* users = global != nullptr ? global->GetUsers() : nullptr;
  // An empty name would match a user whose stored login happens to be empty.
  if (users == nullptr || AUserName.empty()) return std::nullopt;
  std::optional<std::string> result;
  // No early exit: when several enabled users share a login name, the last one decides.
  for (std::int32_t i = 0; i < users->Count(); ++i) {
    const TGClass_User* user = users->User(i);
    if (user == nullptr || !user->AllowWebLogin()) continue;
    if (SameTextLocale(user->WebLogin(), AUserName)) result = user->GetPVString(TGClass_User::WebPasswordIdent);
  }
  return result;
}

std::string TGClass_UsersAndGroups::GetUserDisplayName(std::string_view AUserLogin,
                                                       TLoginType ALoginType) {
  const TGClass_UsersAndGroups* global = GlobalUsersAndGroups();
  const TGClass_Users* users = global != nullptr ? global->GetUsers() : nullptr;
  if (users == nullptr) return {};
  for (std::int32_t i = 0; i < users->Count(); ++i) {
    const TGClass_User* user = users->User(i);
    if (user == nullptr) continue;
    const std::string login = ALoginType == nt_WebLogin ? user->WebLogin() : user->DesktopLogin();
    if (login == AUserLogin) return user->DisplayName();
  }
  return {};
}

// ---- TGClass_UserRestrictions ----

VARNIK_CLASS_DEFINE(TGClass_UserRestrictions, TG_Varnik, "TGClass_UserRestrictions")

void TGClass_UserRestrictions::InitProperties() {
  InitProperty<TG_PropertyByte>(1);
  InitVarnikClass<TGClass_StringList>(2);
  InitVarnikClass<TGClass_StringList>(3);
}

void TGClass_UserRestrictions::AfterInitProperties() {
  // Without the process-wide object nothing can be judged dangling: the references stay.
  const TGClass_UsersAndGroups* global = GlobalUsersAndGroups();
  if (global == nullptr) return;
  if (TGClass_StringList* groups = GetUserGroupRefs()) {
    for (std::int32_t i = groups->Count() - 1; i >= 0; --i) {
      if (FindGroup(global, groups->GetString(i)) == nullptr) groups->AtFree(i);
    }
  }
  if (TGClass_StringList* users = GetSingleUserRefs()) {
    for (std::int32_t i = users->Count() - 1; i >= 0; --i) {
      if (FindUser(global, users->GetString(i)) == nullptr) users->AtFree(i);
    }
  }
}

void TGClass_UserRestrictions::InitHelp() {
  if (ParentInheritsFromClassID(*this, kDatabaseSettingsClassID)) FHelpClassID = 11348;
  else if (ParentInheritsFromClassID(*this, kGQQueryClassID)) FHelpClassID = 11350;
  else if (ParentInheritsFromClassID(*this, kPluginNodeClassID)) FHelpClassID = 11385;
  else FHelpClassID = 0;
}

std::string TGClass_UserRestrictions::GetUserClassName() const {
  return GetResourceText(kMsgUserManagement);
}

TGClass_StringList* TGClass_UserRestrictions::GetUserGroupRefs() const {
  return ChildAs<TGClass_StringList>(*this, 2);
}

TGClass_StringList* TGClass_UserRestrictions::GetSingleUserRefs() const {
  return ChildAs<TGClass_StringList>(*this, 3);
}

bool TGClass_UserRestrictions::GetWebUserAllowed(std::string_view AUserName) const {
  if (!RestrictionsEnabled()) return true;
  return GetUserAllowed(AUserName, nt_WebLogin);
}

namespace {

bool UserMatches(const TGClass_UsersAndGroups* global, std::string_view guid,
                 std::string_view userName, TLoginType loginType) {
  const TGClass_User* user = FindUser(global, guid);
  if (user == nullptr) return false;
  const std::string login = loginType == nt_DesktopLogin ? user->DesktopLogin() : user->WebLogin();
  return SameTextLocale(login, userName);
}

}  // namespace

bool TGClass_UserRestrictions::GetUserAllowed(std::string_view AUser, TLoginType ALoginType) const {
  // Two empty names would be equal: a request without a login would pass as any user whose
  // login is empty.
  if (AUser.empty()) return false;
  const TGClass_UsersAndGroups* global = GlobalUsersAndGroups();
  if (global == nullptr) return false;
  if (const TGClass_StringList* groupRefs = GetUserGroupRefs()) {
    for (std::int32_t i = 0; i < groupRefs->Count(); ++i) {
      const TGClass_UserGroup* group = FindGroup(global, groupRefs->GetString(i));
      // A dangling group reference ends the test: the single users are not examined.
      if (group == nullptr) return false;
      const TGClass_UserList* list = group->GetUserList();
      if (list == nullptr) continue;
      for (std::int32_t j = 0; j < list->Count(); ++j) {
        const TGClass_UserRef* ref = list->UserRef(j);
        if (ref != nullptr && ref->UserRefOK && UserMatches(global, ref->GetGUID(), AUser, ALoginType))
          return true;
      }
    }
  }
  if (const TGClass_StringList* userRefs = GetSingleUserRefs()) {
    for (std::int32_t i = 0; i < userRefs->Count(); ++i) {
      if (UserMatches(global, userRefs->GetString(i), AUser, ALoginType)) return true;
    }
  }
  return false;
}

void TGClass_UserRestrictions::GetUserGroupNames(TStringList& AList) const {
  std::vector<TGClass_UserGroup*> objects;
  GetUserGroupNames(AList, objects);
}

void TGClass_UserRestrictions::GetUserGroupNames(TStringList& AList,
                                                 std::vector<TGClass_UserGroup*>& objects) const {
  AList.Clear();
  objects.clear();
  const TGClass_UsersAndGroups* global = GlobalUsersAndGroups();
  const TGClass_StringList* refs = GetUserGroupRefs();
  if (global == nullptr || refs == nullptr) return;
  for (std::int32_t i = 0; i < refs->Count(); ++i) {
    if (TGClass_UserGroup* group = FindGroup(global, refs->GetString(i))) {
      AList.Add(group->GetUserClassName());
      objects.push_back(group);
    }
  }
}

void TGClass_UserRestrictions::GetSingleUserNames(TStringList& AList) const {
  std::vector<TGClass_User*> objects;
  GetSingleUserNames(AList, objects);
}

void TGClass_UserRestrictions::GetSingleUserNames(TStringList& AList,
                                                  std::vector<TGClass_User*>& objects) const {
  AList.Clear();
  objects.clear();
  const TGClass_UsersAndGroups* global = GlobalUsersAndGroups();
  const TGClass_StringList* refs = GetSingleUserRefs();
  if (global == nullptr || refs == nullptr) return;
  for (std::int32_t i = 0; i < refs->Count(); ++i) {
    if (TGClass_User* user = FindUser(global, refs->GetString(i))) {
      AList.Add(user->GetUserClassName());
      objects.push_back(user);
    }
  }
}

std::string TGClass_UserRestrictions::GetUserGroupNamesCommaSeparated() const {
  if (!RestrictionsEnabled()) return {};
  TStringList names;
  GetUserGroupNames(names);
  return CommaText(names);
}

// ---- Process-wide object and registration ----

TGClass_UsersAndGroups* GlobalUsersAndGroups() { return ProcessUsersAndGroups().get(); }

void CreateGlobalUsersAndGroups() {
  ProcessUsersAndGroups() = TG_Varnik::CreateRoot<TGClass_UsersAndGroups>();
}

void FreeGlobalUsersAndGroups() { ProcessUsersAndGroups().reset(); }

namespace {

void RegisterUserAttributes() {
  RegisterVarnikAttributes(TGClass_User::StaticVarnikClass(),
                           {{1, "GUID", "TG_PropertyString"},
                            {2, "DisplayName", "TG_PropertyString"},
                            {3, "DesktopLogin", "TG_PropertyString"},
                            {4, "AllowWebLogin", "TG_PropertyBoolean"},
                            {5, "WebLogin", "TG_PropertyString"},
                            {6, "WebPassword", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_UserRef::StaticVarnikClass(), {{1, "GUID", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_UserList::StaticVarnikClass(),
                           {{0, "UserRef", "TGClass_UserRef"}});
  RegisterVarnikAttributes(TGClass_UserGroup::StaticVarnikClass(),
                           {{1, "GUID", "TG_PropertyString"},
                            {2, "GroupName", "TG_PropertyString"},
                            {3, "UserList", "TGClass_UserList"}});
  RegisterVarnikAttributes(TGClass_Users::StaticVarnikClass(), {{0, "User", "TGClass_User"}});
  RegisterVarnikAttributes(TGClass_UserGroups::StaticVarnikClass(),
                           {{0, "UserGroup", "TGClass_UserGroup"}});
  RegisterVarnikAttributes(TGClass_UsersAndGroups::StaticVarnikClass(),
                           {{1, "Users", "TGClass_Users"}, {2, "UserGroups", "TGClass_UserGroups"}});
  RegisterVarnikAttributes(TGClass_UserRestrictions::StaticVarnikClass(),
                           {{1, "RestrictionsEnabled", "TG_PropertyBoolean"},
                            {2, "UserGroupRefs", "TGClass_StringList"},
                            {3, "SingleUserRefs", "TGClass_StringList"}});
}

}  // namespace

void ProvideUserClasses() {
  ProvideVarnikClass(kUsersAndGroupsClassID, TGClass_UsersAndGroups::StaticVarnikClass(), {.ImageIndex = 310});
  ProvideVarnikClass(kUserGroupsClassID, TGClass_UserGroups::StaticVarnikClass(), {.ImageIndex = 552});
  ProvideVarnikClass(kUserClassID, TGClass_User::StaticVarnikClass(), {.ImageIndex = 334});
  ProvideVarnikClass(kUsersClassID, TGClass_Users::StaticVarnikClass(), {.ImageIndex = 334});
  ProvideVarnikClass(kUserRefClassID, TGClass_UserRef::StaticVarnikClass(), {.ImageIndex = 334});
  ProvideVarnikClass(kUserListClassID, TGClass_UserList::StaticVarnikClass(), {.ImageIndex = 310});
  ProvideVarnikClass(kUserGroupClassID, TGClass_UserGroup::StaticVarnikClass(), {.ImageIndex = 129});
  ProvideVarnikClass(kUserRestrictionsClassID, TGClass_UserRestrictions::StaticVarnikClass(), {.ImageIndex = 310});
  RegisterUserAttributes();
}

}  // namespace varnik
