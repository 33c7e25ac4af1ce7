// How a database holds documents: where they may be attached, the registered document types,
// the automatic folder trees (all read from the database configuration ini file), and the
// alias names that map tokens in stored file names to physical paths.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ObjectCollection.h"
#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "sql/DocumentTypes.h"

namespace varnik {

class TCustomIniFile;

// Offers the persistent classes of this file and of VirtualProjectSettings.h for their class
// IDs and registers their JSON names (once).
void ProvideDocumentSettingsClasses();

// What the document store asks of a registered document type.
class IVarnikDatabaseSettingsDocType {
 public:
  virtual bool CanAdd() const = 0;
  virtual bool AllowEdit() const = 0;
  virtual void SetAllowEdit(bool value) = 0;
  virtual TADCZipOption ZipType() const = 0;
  virtual void SetZipType(TADCZipOption value) = 0;

 protected:
  ~IVarnikDatabaseSettingsDocType() = default;
};

// One document type, a file extension (class ID 1669).
class TGClass_DatabaseSettingsDocType : public TG_Varnik, public IVarnikDatabaseSettingsDocType {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    DocExtensionIdent = 1,
    ZipTypeIdent = 2,
    PossibleDescriptorsIdent = 3,
    AllowStoreDBIdent = 4,
    AllowStoreLinkIdent = 5,
    AllowEditIdent = 6,
    MaxDBSizeIdent = 7
  };

  void InitProperties() override;
  std::string GetUserClassName() const override { return DocExtension(); }

  std::string DocExtension() const { return GetPVString(DocExtensionIdent); }
  void SetDocExtension(std::string_view value) { SetPVString(DocExtensionIdent, value); }
  std::string PossibleDescriptors() const { return GetPVString(PossibleDescriptorsIdent); }
  void SetPossibleDescriptors(std::string_view value) { SetPVString(PossibleDescriptorsIdent, value); }
  bool AllowStoreDB() const { return GetPVBoolean(AllowStoreDBIdent); }
  void SetAllowStoreDB(bool value) { SetPVBoolean(AllowStoreDBIdent, value); }
  bool AllowStoreLink() const { return GetPVBoolean(AllowStoreLinkIdent); }
  void SetAllowStoreLink(bool value) { SetPVBoolean(AllowStoreLinkIdent, value); }
  // Kilobytes.
  std::uint32_t MaxDBSize() const { return GetPVWord32(MaxDBSizeIdent); }
  void SetMaxDBSize(std::uint32_t value) { SetPVWord32(MaxDBSizeIdent, value); }

  bool CanAdd() const override { return AllowStoreDB() || AllowStoreLink(); }
  bool AllowEdit() const override { return GetPVBoolean(AllowEditIdent); }
  void SetAllowEdit(bool value) override { SetPVBoolean(AllowEditIdent, value); }
  TADCZipOption ZipType() const override;
  void SetZipType(TADCZipOption value) override;

  // Storing as a link is proposed first.
  bool FavouredLink = false;
};

// The registered document types (class ID 1670).
class TGClass_DatabaseSettingsDocTypes : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  std::string GetUserClassName() const override;  // 11036

  TGClass_DatabaseSettingsDocType* DocType(std::int32_t index) const;
  TGClass_DatabaseSettingsDocType* AddDocType();
};

// The document settings of a database, child 3 of its database settings (class ID 1668).
class TGClass_DatabaseSettingsDocuments : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    EnabledIdent = 1,
    VOMHideEmptyAutoFoldersIdent = 2,
    FolderStructureReadOnlyIdent = 3,
    AllowOnDatabaseIdent = 4,
    AllowOnProjectIdent = 5,
    AllowOnLocationIdent = 6,
    AllowOnMeasurementpointIdent = 7,
    CompatibilityConfigsIdent = 8,
    DatabaseSettingsDocTypesIdent = 9,
    RegisteredDocTypesOnlyIdent = 10,
    AllowURLIdent = 11,
    AllowLinksIdent = 12,
    AllowNULLIdent = 13
  };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 3812

  bool Enabled() const { return GetPVBoolean(EnabledIdent); }
  void SetEnabled(bool value) { SetPVBoolean(EnabledIdent, value); }
  bool VOMHideEmptyAutoFolders() const { return GetPVBoolean(VOMHideEmptyAutoFoldersIdent); }
  bool FolderStructureReadOnly() const { return GetPVBoolean(FolderStructureReadOnlyIdent); }
  bool AllowOnDatabase() const { return GetPVBoolean(AllowOnDatabaseIdent); }
  void SetAllowOnDatabase(bool value) { SetPVBoolean(AllowOnDatabaseIdent, value); }
  bool AllowOnProject() const { return GetPVBoolean(AllowOnProjectIdent); }
  void SetAllowOnProject(bool value) { SetPVBoolean(AllowOnProjectIdent, value); }
  bool AllowOnLocation() const { return GetPVBoolean(AllowOnLocationIdent); }
  void SetAllowOnLocation(bool value) { SetPVBoolean(AllowOnLocationIdent, value); }
  bool AllowOnMeasurementpoint() const { return GetPVBoolean(AllowOnMeasurementpointIdent); }
  void SetAllowOnMeasurementpoint(bool value) { SetPVBoolean(AllowOnMeasurementpointIdent, value); }
  std::string CompatibilityConfigs() const { return GetPVString(CompatibilityConfigsIdent); }
  bool RegisteredDocTypesOnly() const { return GetPVBoolean(RegisteredDocTypesOnlyIdent); }
  void SetRegisteredDocTypesOnly(bool value) { SetPVBoolean(RegisteredDocTypesOnlyIdent, value); }
  bool AllowURL() const { return GetPVBoolean(AllowURLIdent); }
  bool AllowLinks() const { return GetPVBoolean(AllowLinksIdent); }
  bool AllowNULL() const { return GetPVBoolean(AllowNULLIdent); }
  // Run-time only, never streamed: the folders linked documents may be read from ("DocumentRoots",
  // separated by ";"). Only the server's own configuration decides which files it serves.
  std::vector<std::string> DocumentRoots;
  // DocumentRoots from the ";"-separated text of a "DocumentRoots" key.
  void SetDocumentRootsText(std::string_view ARoots);
  TGClass_DatabaseSettingsDocTypes* DatabaseSettingsDocTypes() const;

  // The owner kinds documents may be attached to.
  TADCObjectNodes ObjectNodes() const;

  // Reads the sections "Documents", "DocumentLinks", "DocumentTypes", the sections of the
  // listed types and the four "..._DocumentTree" sections; a missing key leaves its item.
  void ReadFromConfigFile(const TCustomIniFile& iniFile);

  // The default folder tree of an owner kind; null for other kinds or when not configured.
  TStringList* GetDefTree(TADC_TreeEntryType linkType) const;
  // The first registered type whose DocExtension equals the text exactly; null when none.
  IVarnikDatabaseSettingsDocType* GetDocTypeIntf(std::string_view docTypeDesc) const;

  // Documents that were created automatically may be edited.
  bool AllowEditAutoDocuments = false;

 private:
  void ReadDocumentLinks(const TCustomIniFile& iniFile);
  void ReadDocumentTypes(const TCustomIniFile& iniFile);
  void ReadDocumentTrees(const TCustomIniFile& iniFile);

  std::unique_ptr<TStringList> FDefTreeDataBase;
  std::unique_ptr<TStringList> FDefTreeProject;
  std::unique_ptr<TStringList> FDefTreeLocation;
  std::unique_ptr<TStringList> FDefTreeMPoint;
};

// One alias of the document paths: Alias is the token written in stored file names, Param
// the physical path it stands for; the RemoveFolders texts name folders dropped from paths
// for all owners and for database, project, object and measuring-point owners.
class TADCAliasName : public TObject {
 public:
  std::string Alias;
  std::string Param;
  std::string RemoveFolders;
  std::string RemoveFoldersD;
  std::string RemoveFoldersP;
  std::string RemoveFoldersO;
  std::string RemoveFoldersM;
};

// The database's alias names.
class TADCAliasNames : public TVarnikObjectCollectionBase<TADCAliasName> {
 public:
  // The first alias equal to the text ignoring case; null when none.
  TADCAliasName* GetAlias(std::string_view anAlias) const;
  bool HasAlias(std::string_view anAlias) const { return GetAlias(anAlias) != nullptr; }
  // Every alias token, in collection order, replaced by its physical path, ignoring case.
  std::string GetPhysicalFileName(std::string_view aliasedName) const;
};

}  // namespace varnik
