// The configured web sites with their graphic layouts, and the script settings with the
// registered web apps: the two configuration trees the HTTP server configuration holds.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "graphics/document/WebLayoutConfig.h"

namespace varnik {

class TCollectionOptions;
class TGClass_CSV_OutputSettings;
class TGClass_LocalizeStrings;
class TGClass_UserRestrictions;
class TGClass_VarnikConfigWebSite;
class TPublishedProperties;
class TStringList;

// ---- JSON records of a layout ----
// Written and read as JSON objects whose member names are the field names without their
// leading "F", first letter in lower case ("gUID", "name", "isStartLayout", ...). The web
// settings' records are the graphics' (WebLayoutConfig.h).

struct TJSON_VarnikConfigWebLayout {
  std::string FGUID;
  std::string FName;
  bool FIsStartLayout = false;
  std::optional<TJSON_GLGraphicWebConfig> FJSON_GLGraphicWebConfig;  // null when none

  std::string ToJSONString() const;
  // None for an empty text or a JSON null; EVarnikError 2000 for text that is no JSON or no
  // JSON object. Missing members keep their initial values.
  static std::optional<TJSON_VarnikConfigWebLayout> FromJSONString(std::string_view jsonText);
};

// ---- Web layouts ----

// One graphic layout that can be requested through a web site (class ID 1214). Items: 1
// URLName, 2 FileName (path), 3 IsStartLayout (exclusive), 5 GUID, 6 UserRestrictions; 4 is
// not used.
class TGClass_VarnikConfigWebLayout : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    URLNameIdent = 1,
    FileNameIdent = 2,
    IsStartLayoutIdent = 3,
    GUIDIdent = 5,
    UserRestrictionsIdent = 6
  };

  ~TGClass_VarnikConfigWebLayout() override;
  void InitProperties() override;
  void FreeRuntime() override;
  void GUID_GenerateNew() override;
  // URLName, or the text of 1042 ("untitled") when it is empty.
  std::string GetUserClassName() const override;
  std::string GetGUID() const override { return GetPVString(GUIDIdent); }
  // URLName and IsStartLayout.
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;

  std::string URLName() const { return GetPVString(URLNameIdent); }
  void SetURLName(std::string_view value) { SetPVString(URLNameIdent, value); }
  std::string FileName() const { return GetPVPathString(FileNameIdent); }
  void SetFileName(std::string_view value) { SetPVPathString(FileNameIdent, value); }
  bool IsStartLayout() const { return GetPVBoolean(IsStartLayoutIdent); }
  // Setting it true clears it on the other layouts of the collection.
  void SetIsStartLayout(bool value);
  TGClass_UserRestrictions* GetUserRestrictions() const;

  // Loads the graphic of FileName (class ID 135) as the working instance and keeps a copy as
  // the saved one, when there is no working instance yet and the file exists. A failed load
  // leaves the layout without graphic; no error is reported.
  void LoadGraphic();
  TG_Varnik* Graphic() const { return FGraphic.get(); }
  // The JSON record, rebuilt at every call from the items and the loaded graphic's web settings
  // (loading it when needed), so that a received form shows at once; the layout owns it.
  const TJSON_VarnikConfigWebLayout* GetJSON_VarnikConfigWebLayout();
  // URLName and IsStartLayout from the record, and the graphic's web settings when the
  // working graphic exists; then CheckNeedSave. Errors are swallowed.
  void AssignPropertiesFromJSON(const std::string& jsonText) override;
  // Writes the working graphic to FileName when it differs from the saved instance.
  void CheckNeedSave();

 private:
  std::unique_ptr<TG_Varnik> FGraphic;
  std::unique_ptr<TG_Varnik> FSavedGraphic;
  std::unique_ptr<TJSON_VarnikConfigWebLayout> FJSONRecord;
};

// The layouts of a web site (class ID 1215).
class TGClass_VarnikConfigWebLayouts : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  std::string GetUserClassName() const override;  // 2697

  TGClass_VarnikConfigWebLayout* Layout(std::int32_t index) const;
  // The first layout whose IsStartLayout is true, or null.
  TGClass_VarnikConfigWebLayout* GetStartLayout() const;
  // The records of all layouts in collection order, rebuilt at each call; each layout owns
  // its record.
  std::vector<const TJSON_VarnikConfigWebLayout*> GetJSON_VarnikConfigWebLayouts();
  // A new layout named by the JSON record, its file (in the owning web site's root) written
  // from the whole stream. Null, with nothing added, without an owning web site or on any
  // error (an empty name raises 10268 inside and is swallowed).
  TG_Varnik* AddCollectionClassItemFromJSON(const std::string& jsonText,
                                            TVarnikStream& stream) override;
  // The server has no folder dialog: no folder is chosen and nothing is imported.
  bool ImportCollectionClass() override { return false; }
  // A layout for each "*.VLO" file of the folder (extension in any case), named after the file
  // without extension; answers the number added.
  std::int32_t ImportLayoutFiles(const std::string& folder);
};

// ---- Web sites ----

// One configured web site (class ID 1212); every request works for one. DBPassWD is a
// credential: it has no JSON name, is not published and is never written to a log.
class TGClass_VarnikConfigWebSite : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    NameIdent = 1,
    WebSiteRootIdent,
    DBAliasIdent,
    DBUserIdent,
    DBPassWDIdent,
    TmpFileFolderIdent,
    ImageToolsTemplateIdent,
    LayoutsIdent,
    EnableSQLLogIdent,
    EncodeURLIdent,
    GUIDIdent,
    IsDefaultWebsiteIdent,
    CSV_OutputSettingsIdent,
    UserRestrictionsIdent,
    DescriptionLocalizeStringsIdent
  };

  void InitProperties() override;
  void GUID_GenerateNew() override;
  std::string GetUserClassName() const override { return Name(); }
  std::string GetGUID() const override { return GetPVString(GUIDIdent); }
  // GUID, Name, DBAlias, IsDefaultWebsite and DescriptionLocalizeStrings.
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;

  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  // The stored root, or the configuration's web-sites folder + Name when none is stored;
  // always ending in a path delimiter.
  std::string GetWebSiteRoot() const;
  void SetWebSiteRoot(std::string_view value) { SetPVPathString(WebSiteRootIdent, value); }
  std::string WebSiteRootHint() const { return GetPVString(WebSiteRootIdent); }
  std::string DBAlias() const { return GetPVString(DBAliasIdent); }
  void SetDBAlias(std::string_view value) { SetPVString(DBAliasIdent, value); }
  std::string DBUser() const { return GetPVString(DBUserIdent); }
  void SetDBUser(std::string_view value) { SetPVString(DBUserIdent, value); }
  std::string DBPassWD() const { return GetPVString(DBPassWDIdent); }
  void SetDBPassWD(std::string_view value) { SetPVString(DBPassWDIdent, value); }
  std::string TmpFileFolder() const { return GetPVPathString(TmpFileFolderIdent); }
  void SetTmpFileFolder(std::string_view value) { SetPVPathString(TmpFileFolderIdent, value); }
  std::string TmpFileFolderHint() const { return GetPVString(TmpFileFolderIdent); }
  // Where the site's pictures and map layers are written and "/getportalfile" reads: the stored
  // temporary folder, or the configuration's "PORTAL/TEMP/" + Name when none is stored; always
  // ending in a path delimiter.
  std::string TempFolder() const;
  // Makes the default temporary folder when it is missing, mode 0700 (the pictures show the
  // site's data); a stored folder is the administrator's and stays as it is. Raises
  // EVarnikError 2759 when it cannot be made.
  void MakeTempFolder() const;
  std::string ImageToolsTemplate() const { return GetPVPathString(ImageToolsTemplateIdent); }
  void SetImageToolsTemplate(std::string_view value) {
    SetPVPathString(ImageToolsTemplateIdent, value);
  }
  std::string ImageToolsTemplateHint() const { return GetPVString(ImageToolsTemplateIdent); }
  bool EnableSQLLog() const { return GetPVBoolean(EnableSQLLogIdent); }
  void SetEnableSQLLog(bool value) { SetPVBoolean(EnableSQLLogIdent, value); }
  bool EncodeURL() const { return GetPVBoolean(EncodeURLIdent); }
  void SetEncodeURL(bool value) { SetPVBoolean(EncodeURLIdent, value); }
  bool IsDefaultWebsite() const { return GetPVBoolean(IsDefaultWebsiteIdent); }
  // Setting it true clears it on the other web sites of the collection.
  void SetIsDefaultWebsite(bool value);

  TGClass_VarnikConfigWebLayouts* GetLayouts() const;
  TGClass_VarnikConfigWebLayout* GetStartLayout() const;
  TGClass_CSV_OutputSettings* GetCSV_OutputSettings() const;
  TGClass_UserRestrictions* GetUserRestrictions() const;
  TGClass_LocalizeStrings* GetDescriptionLocalizeStrings() const;

  // A name from a request, taken relative to the site's root: true with the resolved path when
  // it stays inside the root, false (resolved emptied) when it escapes.
  bool ConfineToWebSiteRoot(const std::string& name, std::string& resolved) const;
};

// The configured web sites (class ID 1213).
class TGClass_VarnikConfigWebSites : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  std::string GetUserClassName() const override;  // 8218

  TGClass_VarnikConfigWebSite* WebSite(std::int32_t index) const;
  // The first web site whose IsDefaultWebsite is true, or null.
  TGClass_VarnikConfigWebSite* GetDefaultWebsite() const;
};

// ---- Script settings and web apps ----

// One registered web app (class ID 1554).
class TGClass_HTTP_WebApp : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    URLPathInfoIdent = 1,
    IndexPageIdent,
    UserRestrictionsIdent,
    DescriptionLocalizeStringsIdent
  };

  void InitProperties() override;
  // URLPathInfo, or the text of 11018 ("App page") when it is empty.
  std::string GetUserClassName() const override;

  std::string URLPathInfo() const { return GetPVString(URLPathInfoIdent); }
  void SetURLPathInfo(std::string_view value) { SetPVString(URLPathInfoIdent, value); }
  std::string IndexPage() const { return GetPVPathString(IndexPageIdent); }
  void SetIndexPage(std::string_view value) { SetPVPathString(IndexPageIdent, value); }
  std::string IndexPageHint() const { return GetPVString(IndexPageIdent); }
  TGClass_UserRestrictions* GetUserRestrictions() const;
  TGClass_LocalizeStrings* GetDescriptionLocalizeStrings() const;
};

// The registered web apps (class ID 1555).
class TGClass_HTTP_WebApps : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  std::string GetUserClassName() const override;  // 11017

  // The web app named by the request path after its first "/" (further "/" included),
  // compared with the display names ignoring case; null when none matches or that text is
  // empty (a path without "/" names none).
  TGClass_HTTP_WebApp* FindWebApp(std::string_view requestPath) const;
};

// The script settings (class ID 1342): 1 JSPath, 2 HTMLMasterTemplate (paths), 3 HTTP_WebApps.
class TGClass_HTTP_JScriptSettings : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { JSPathIdent = 1, HTMLMasterTemplateIdent, HTTP_WebAppsIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 10242

  std::string JSPath() const { return GetPVPathString(JSPathIdent); }
  void SetJSPath(std::string_view value) { SetPVPathString(JSPathIdent, value); }
  std::string JSPathHint() const { return GetPVString(JSPathIdent); }
  std::string HTMLMasterTemplate() const { return GetPVPathString(HTMLMasterTemplateIdent); }
  void SetHTMLMasterTemplate(std::string_view value) {
    SetPVPathString(HTMLMasterTemplateIdent, value);
  }
  std::string HTMLMasterTemplateHint() const { return GetPVString(HTMLMasterTemplateIdent); }
  TGClass_HTTP_WebApps* GetHTTP_WebApps() const;
};

// Offers the classes of the web sites (with their CSV output settings), script settings, data
// publisher and templates for their class IDs (ProvideVarnikClass); called at start-up before
// the registration lists run.
void ProvideWebSiteClasses();

}  // namespace varnik
