// The web, portal and overview settings a graphic carries beside its drawing (item 11): the
// extension block (519), its portal block (518), the web settings (508) with their JSON record,
// the overview condition (1148), and the response-cache settings (1360) that the web settings
// and the service share.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "graphics/document/GraphicExtensions.h"

namespace varnik {

class TGClass_StringList;

// The JSON records of the web settings; the web-site configuration serialises them.
struct TJSON_WebCacheConfig {
  std::int32_t FExpirationTime = 0;
  bool FRenewExpirationTime = false;
  bool operator==(const TJSON_WebCacheConfig&) const = default;
};

struct TJSON_GLGraphicWebConfig {
  std::int32_t FResolution = 0;
  std::int32_t FRefreshIntervall = 0;
  std::int32_t FBKColor = 0;
  bool FUseWebCache = false;
  std::optional<TJSON_WebCacheConfig> FJSON_WebCacheConfig;
  bool operator==(const TJSON_GLGraphicWebConfig&) const = default;
};

// Class ID 1360. Items: 1 ExpirationTime (32-bit word, minutes, 60), 2 RenewExpirationTime (false).
class TGClass_WebCacheConfig : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ExpirationTimeIdent = 1, RenewExpirationTimeIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 10180

  std::uint32_t ExpirationTime() const { return GetPVWord32(ExpirationTimeIdent); }
  void SetExpirationTime(std::uint32_t value);
  bool RenewExpirationTime() const { return GetPVBoolean(RenewExpirationTimeIdent); }
  void SetRenewExpirationTime(bool value);

  // The record from the items as they stand.
  TJSON_WebCacheConfig GetJSON_WebCacheConfig() const;
  // {"expirationTime": number, "renewExpirationTime": bool}; made on first request and kept.
  const std::string& JSON_WebCacheConfig() const;

 private:
  mutable std::mutex FJSONLock;
  mutable std::string FJSON;
};

// Class ID 508: the web settings of a graphic.
class TGClass_GLGraphicWebConfig : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    ResolutionIdent = 1,
    RefreshIntervallIdent,
    BKColorIdent,
    HTMLTemplateFileIdent,
    PortalImageTypeIdent,
    ImageAlignIdent,
    UseWebCacheIdent,
    WebCacheConfigIdent
  };
  static constexpr std::int32_t kDefaultResolution = 800;
  static constexpr std::int32_t kWhite = 0xFFFFFF;

  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 5915
  std::uint16_t GetClassChangeMsg() const override { return 293; }

  // Pixels of the portal image's longer side. The setter saturates into the signed 16-bit item.
  std::int32_t Resolution() const { return GetPVInt16(ResolutionIdent); }
  void SetResolution(std::int32_t value);
  // The size the portal side divides by: a stored value of 0 or less counts as the default.
  std::int32_t EffectiveResolution() const;
  std::int32_t RefreshIntervall() const { return GetPVInt16(RefreshIntervallIdent); }
  void SetRefreshIntervall(std::int32_t value);
  std::int32_t BKColor() const { return GetPVInt32(BKColorIdent); }
  void SetBKColor(std::int32_t value) { SetPVInt32(BKColorIdent, value); }
  std::string HTMLTemplateFile() const { return GetPVString(HTMLTemplateFileIdent); }
  void SetHTMLTemplateFile(std::string_view value) { SetPVString(HTMLTemplateFileIdent, value); }
  TVarnikPortalImageType GetPortalImageType() const;
  void SetPortalImageType(TVarnikPortalImageType value);
  // 1 left, 3 right, any other value centred.
  std::uint8_t ImageAlign() const { return GetPVByte(ImageAlignIdent); }
  void SetImageAlign(std::uint8_t value) { SetPVByte(ImageAlignIdent, value); }
  bool UseWebCache() const { return GetPVBoolean(UseWebCacheIdent); }
  void SetUseWebCache(bool value) { SetPVBoolean(UseWebCacheIdent, value); }
  TGClass_WebCacheConfig* GetWebCacheConfig() const;

  // Built from items 1, 2, 3, 7 and the cache settings at every call, so a record never shows
  // values the items no longer hold.
  TJSON_GLGraphicWebConfig GetJSON_GLGraphicWebConfig() const;
  // A received JSON form: items 1, 2, 3, 7 and the cache settings' two items.
  void AssignJSON_GLGraphicWebConfig(const TJSON_GLGraphicWebConfig& record);

  // For the editor: the template candidates (the pages in the folder of the graphic's file)
  // under a node "Available files"; nothing when the settings belong to no saved graphic.
  bool BuildParameterTree(TG_Varnik* propVarnik, std::int32_t propID, TGClass_VarnikTree& tree,
                          std::string& hint) override;

  // Keeps the image size proportional to the page's longer side (sizes in 0.1 mm); nothing
  // when any size is 0.
  void PageSizeChanged(std::int32_t OldPageX, std::int32_t OldPageY, std::int32_t NewPageX, std::int32_t NewPageY);
};

// Class ID 518: the portal settings, holding the web settings.
class TGClass_GLGraphicPortalConfig : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { WebConfigIdent = 1 };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 5913
  std::uint16_t GetClassChangeMsg() const override { return 293; }

  TGClass_GLGraphicWebConfig* GetWebConfig() const;
};

// Class ID 1148: which objects a layout overview takes.
class TGClass_GraphicLayoutOverviewConfig : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ObjectConditionIdent = 1 };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 8876
  std::uint16_t GetClassChangeMsg() const override { return 293; }
  // The head tables and calculated parameters of the graphic's current object; nothing without
  // one.
  bool BuildParameterTree(TG_Varnik* PropVarnik, std::int32_t PropID, TGClass_VarnikTree& Tree,
                          std::string& InfoHint) override;

  // A condition formula with object macros; empty takes every object.
  std::string ObjectCondition() const { return GetPVString(ObjectConditionIdent); }
  void SetObjectCondition(std::string_view value) { SetPVString(ObjectConditionIdent, value); }
};

// Class ID 519: item 11 of a graphic. Never copied to the clipboard.
class TGClass_GraphicExtConfig : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    EnablePortalFunctionsIdent = 1,
    GLGraphicPortalConfigIdent,
    GraphicExtParametersIdent,
    LayoutOverviewConfigurationIdent,
    LayoutOverviewConfigIdent,
    EnableEmbeddedLayoutsIdent,
    EmbeddedLayoutsConfigIdent
  };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 5912
  std::uint16_t GetClassChangeMsg() const override { return 292; }
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;

  bool EnablePortalFunctions() const { return GetPVBoolean(EnablePortalFunctionsIdent); }
  void SetEnablePortalFunctions(bool value) { SetPVBoolean(EnablePortalFunctionsIdent, value); }
  bool LayoutOverviewConfiguration() const { return GetPVBoolean(LayoutOverviewConfigurationIdent); }
  void SetLayoutOverviewConfiguration(bool value) { SetPVBoolean(LayoutOverviewConfigurationIdent, value); }
  bool EnableEmbeddedLayouts() const { return GetPVBoolean(EnableEmbeddedLayoutsIdent); }
  void SetEnableEmbeddedLayouts(bool value) { SetPVBoolean(EnableEmbeddedLayoutsIdent, value); }

  TGClass_GLGraphicPortalConfig* GetGLGraphicPortalConfig() const;
  TGClass_StringList* GetGraphicExtParameters() const;
  // `GraphicExtParameters` as name=value lines, names ignoring ASCII case; an empty value
  // removes the line.
  std::string GetExtParameter(std::string_view AName) const;
  void SetExtParameter(std::string_view AName, std::string_view AValue);
  TGClass_GraphicLayoutOverviewConfig* GetLayoutOverviewConfig() const;
  // The snippet list (1177) is the layouts' class, above this library: held as its base.
  TG_Varnik* GetEmbeddedLayoutsConfig() const;
};

// The web settings of a graphic's extension block (item 11, 2, 1); null when a part is missing
// or the stored child is of another class.
TGClass_GLGraphicWebConfig* GraphicWebConfigOf(const TG_Varnik* AGraphic);
// The graphic's extension block (item 11); null when missing or of another class.
TGClass_GraphicExtConfig* GraphicExtConfigOf(const TG_Varnik* AGraphic);

void ProvideWebLayoutConfigClasses();

}  // namespace varnik
