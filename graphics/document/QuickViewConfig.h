// The quick-view configuration of a graphic (class 446, the graphic's item 10): the offered
// selector classes (445 with its entries 444, kept as stored until the quick views build them),
// the stored thumbnail picture, named comments and the write-protection switch.
#pragma once

#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_Picture;

// Class ID 446.
class TGClass_GraphicQVConfig : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { GraphicQVClassesIdent = 1, ThumbIdent, CommentsIdent, SaveQVWriteProtectIdent };

  void InitProperties() override;
  // Message 3512 "Layout interfaces".
  std::string GetUserClassName() const override;
  // Never copied to the clipboard.
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;

  TG_Varnik* GetGraphicQVClasses() const;
  // The stored thumbnail: a PNG (gpt_mcm, gifmt_png) in the picture's data source.
  TGClass_Picture* GetThumb() const;
  std::string Comments() const { return GetPVString(CommentsIdent); }
  void SetComments(std::string_view value) { SetPVString(CommentsIdent, value); }
  bool SaveQVWriteProtect() const { return GetPVBoolean(SaveQVWriteProtectIdent); }
  void SetSaveQVWriteProtect(bool value) { SetPVBoolean(SaveQVWriteProtectIdent, value); }
  // The value of the first comment line whose name (before its first "=") is ParamName,
  // letter case ignored; empty when there is none.
  std::string GetCommentParam(std::string_view ParamName) const;
};

void ProvideQuickViewConfigClasses();

}  // namespace varnik
