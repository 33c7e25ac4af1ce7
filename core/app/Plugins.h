// Plugin configurations, their container in "plugins.cfg" of the configuration folder, and the
// online catalogue with its download and installation. The server loads and starts no plugin:
// DLLFile, ASMID and ProgID are data. Class IDs and items are stored formats.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/MethodList.h"
#include "core/model/MemoryTable.h"
#include "core/model/Varnik.h"
#include "core/net/VarnikHTTP.h"

namespace varnik {

class TGClass_LocalizeStrings;
class TGClass_UserRestrictions;

// Class ID 1545: the display conditions of a plugin.
class TGClass_PluginNode : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    AllowOpenMethodsIdent = 1,
    DBNodeStateIdent,
    AvailableOnDatabaseIdent,
    AvailableOnProjectIdent,
    AvailableOnObjectQueryIdent,
    AvailableOnMESQueryIdent,
    AvailableOnObjectIdent,
    AvailableOnMESPointIdent,
    NoOtherMethodsIdent,
    ProjectNodeStateIdent,
    WaitForFinishIdent
  };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 3488

  TPluginNodeState GetDBNodeState() const { return static_cast<TPluginNodeState>(GetPVByte(DBNodeStateIdent)); }
  void SetDBNodeState(TPluginNodeState AValue) { SetPVByte(DBNodeStateIdent, AValue); }
  TPluginNodeState GetProjectNodeState() const {
    return static_cast<TPluginNodeState>(GetPVByte(ProjectNodeStateIdent));
  }
  void SetProjectNodeState(TPluginNodeState AValue) { SetPVByte(ProjectNodeStateIdent, AValue); }
  bool Flag(std::int32_t AIdent) const { return GetPVBoolean(AIdent); }
  void SetFlag(std::int32_t AIdent, bool AValue) { SetPVBoolean(AIdent, AValue); }
};

// Class ID 1542: one plugin.
class TGClass_PluginConfiguration : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    PluginTypeIdent = 1,
    PluginVersionIdent,
    RequiredVarnikVersionIdent,
    PluginGUIDIdent,
    DLLFileIdent,
    ActiveIdent,
    DisplayNameLocalizeStringsIdent,
    PluginNodeIdent,
    ASMIDIdent,
    ProgIDIdent,
    DescriptionLocalizeStringsIdent,
    UserRestrictionsIdent,
    OfficialVarnikPluginIdent
  };
  void InitProperties() override;
  // DisplayName, or message 1042 when it is empty.
  std::string GetUserClassName() const override;
  // A copy is a plugin of its own: a new GUID, and not the maker's.
  void AfterUserDuplicateCollectionItem(TG_Varnik* ASource) override;

  TPluginType GetPluginType() const { return static_cast<TPluginType>(GetPVByte(PluginTypeIdent)); }
  void SetPluginType(TPluginType AValue) { SetPVByte(PluginTypeIdent, AValue); }
  std::string PluginVersion() const { return GetPVString(PluginVersionIdent); }
  void SetPluginVersion(std::string_view AValue) { SetPVString(PluginVersionIdent, AValue); }
  std::string RequiredVarnikVersion() const { return GetPVString(RequiredVarnikVersionIdent); }
  void SetRequiredVarnikVersion(std::string_view AValue) { SetPVString(RequiredVarnikVersionIdent, AValue); }
  std::string PluginGUID() const { return GetPVString(PluginGUIDIdent); }
  void SetPluginGUID(std::string_view AValue) { SetPVString(PluginGUIDIdent, AValue); }
  std::string DLLFile() const { return GetPVPathString(DLLFileIdent); }
  void SetDLLFile(std::string_view AValue) { SetPVPathString(DLLFileIdent, AValue); }
  bool Active() const { return GetPVBoolean(ActiveIdent); }
  void SetActive(bool AValue) { SetPVBoolean(ActiveIdent, AValue); }
  std::string ASMID() const { return GetPVString(ASMIDIdent); }
  void SetASMID(std::string_view AValue) { SetPVString(ASMIDIdent, AValue); }
  std::string ProgID() const { return GetPVString(ProgIDIdent); }
  void SetProgID(std::string_view AValue) { SetPVString(ProgIDIdent, AValue); }
  bool OfficialVarnikPlugin() const { return GetPVBoolean(OfficialVarnikPluginIdent); }
  void SetOfficialVarnikPlugin(bool AValue) { SetPVBoolean(OfficialVarnikPluginIdent, AValue); }

  TGClass_LocalizeStrings* GetDisplayNameLocalizeStrings() const;
  TGClass_LocalizeStrings* GetDescriptionLocalizeStrings() const;
  TGClass_PluginNode* GetPluginNode() const;
  TGClass_UserRestrictions* GetUserRestrictions() const;
  // The display-name text in the current language.
  std::string GetDisplayName() const;
  // The description text in the current language.
  std::string GetDescription() const;
  // False when DLLFile does not exist; the two component types need ASMID and ProgID.
  bool GetSettingValid() const;

  // Run-time: the picture of the plugin in a list, -1 for none.
  std::int32_t ImageIndex = -1;
};

// Class ID 1543.
class TGClass_PluginConfigurations : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 11158
  TGClass_PluginConfiguration* Configuration(std::int32_t AIndex) const;
  TGClass_PluginConfiguration* AddConfiguration();
  // The first configuration of that GUID (compared exactly), or null.
  TGClass_PluginConfiguration* FindByGUID(std::string_view AGUID) const;
};

// A catalogue picture: PNG bytes, white as the transparent colour.
struct TPluginPicture {
  std::vector<std::uint8_t> PNG;
  std::uint32_t TransparentColor = 0xFFFFFF;
};

// The most a catalogue transfer may bring; a longer body is a failed fetch.
struct TPluginDownloadLimits {
  std::int64_t Configuration = std::int64_t{1} << 20;
  std::int64_t Picture = std::int64_t{1} << 20;
  std::int64_t Signature = 4096;
  std::int64_t Package = std::int64_t{256} << 20;
};

// Class ID 1544: the root of "plugins.cfg", "Varnik Plugin Container Config" 1.0.
class TGClass_PluginContainer : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_PluginContainer();
  ~TGClass_PluginContainer() override;

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 10365
  TGClass_PluginConfigurations* GetPluginConfigurations() const;

  // Loads "plugins.cfg" of the configuration folder when it exists; true when it was loaded.
  bool InitFromConfig();
  // Writes the container to that file through a temporary file.
  void SaveToConfig();

  // The catalogue: columns PluginGUID, Name, Description, rows given by the host.
  TVarnikMemTable& MemTable() { return FMemTable; }
  // Configurations fetched from the catalogue, and the signed body of each.
  TGClass_PluginConfigurations* OnlineConfigs() const { return FOnlineConfigs.get(); }
  const std::vector<TPluginPicture>& ImageList() const { return FImageList; }
  // The base of every transfer (the trusted certificates, timeouts); the catalogue adds its
  // HTTPS-only rule and the body caps.
  THTTPClientOptions HTTPOptions;
  TPluginDownloadLimits Limits;

  // For each row, its configuration; a failed fetch leaves the row as it was.
  void PrepareOnlineConfigs();
  // For each row, its picture; a failed fetch or a body that is no PNG adds nothing.
  void PrepareImages();
  // For the current row: installed (an installed configuration has its GUID) and outdated
  // (its version is below the catalogue's).
  void CheckCurrentPluginConfig(bool& AInstalled, bool& AOutdated) const;
  // Installs the current row's plugin when its package and configuration carry valid
  // signatures; true when installed. EVarnikError 11155 without a catalogue configuration.
  bool InstallOnlinePlugin();

 private:
  std::string CatalogAddress(std::string_view AGUID, std::string_view ASuffix) const;
  std::string CurrentGUID() const;
  // The body of a successful (2xx) HTTPS answer within the cap, or nothing.
  bool Fetch(const std::string& AURL, std::int64_t ACap, std::vector<std::uint8_t>& ABody) const;
  bool FetchSigned(const std::string& AURL, std::int64_t ACap, const std::string& AKeyFile,
                   std::vector<std::uint8_t>& ABody) const;
  bool VerifiedBy(const std::string& ASignatureURL, const std::string& AKeyFile,
                  const std::vector<std::uint8_t>& AData) const;

  TVarnikMemTable FMemTable;
  std::unique_ptr<TGClass_PluginConfigurations> FOnlineConfigs;
  std::vector<std::string> FOnlineBodies;  // by the index in FOnlineConfigs
  std::vector<TPluginPicture> FImageList;
};

// "plugins.cfg" of the configuration folder; empty without a configuration.
std::string PluginContainerFile();
// True for 8-4-4-4-12 hexadecimal digits without braces.
bool IsPluginGUIDText(std::string_view AText);
// The object manager's plain record of a configuration: type, display name, image and
// display conditions.
TMethodPluginRecord PluginMethodRecordOf(const TGClass_PluginConfiguration& AConfiguration);

// Offers the four classes for their IDs, with the JSON names of their items.
void ProvidePluginClasses();

}  // namespace varnik
