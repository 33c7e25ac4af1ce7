// The quick-view configuration of a graphic: its items and their registration.
#include "graphics/document/QuickViewConfig.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/text/StringList.h"
#include "core/util/Messages.h"
#include "graphics/pictures/PictureRecords.h"

namespace varnik {

namespace {

enum : std::uint16_t { kGraphicQVClassesClassID = 445, kGraphicQVConfigClassID = 446 };
constexpr std::uint16_t kMsgLayoutInterfaces = 3512;

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_GraphicQVConfig, TG_Varnik, "TGClass_GraphicQVConfig")

void TGClass_GraphicQVConfig::InitProperties() {
  // Held by the persistent base until the quick views build it: kept byte for byte.
  InitVarnikClass(RegisteredClassOf(kGraphicQVClassesClassID), GraphicQVClassesIdent);
  InitVarnikClass<TGClass_Picture>(ThumbIdent);
  InitProperty<TG_PropertyString>(CommentsIdent);
  InitProperty<TG_PropertyByte>(SaveQVWriteProtectIdent);
}

std::string TGClass_GraphicQVConfig::GetUserClassName() const { return GetResourceText(kMsgLayoutInterfaces); }

void TGClass_GraphicQVConfig::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = {};
}

TG_Varnik* TGClass_GraphicQVConfig::GetGraphicQVClasses() const { return ChildOf(*this, GraphicQVClassesIdent); }

TGClass_Picture* TGClass_GraphicQVConfig::GetThumb() const { return ChildAs<TGClass_Picture>(*this, ThumbIdent); }

std::string TGClass_GraphicQVConfig::GetCommentParam(std::string_view ParamName) const {
  TStringList lines;
  lines.SetText(Comments());
  return lines.Values(ParamName);
}

void ProvideQuickViewConfigClasses() {
  ProvideVarnikClass(kGraphicQVConfigClassID, TGClass_GraphicQVConfig::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_GraphicQVConfig::StaticVarnikClass(),
                           {{1, "GraphicQVClasses", "TGClass_GraphicQVClasses"},
                            {2, "Thumb", "TGClass_Picture"},
                            {3, "Comments", "TG_PropertyString"},
                            {4, "SaveQVWriteProtect", "TG_PropertyByte"}});
}

}  // namespace varnik
