// The quick-view configuration of a graphic (class 446, the graphic's item 10): the offered
// selector classes (445 with its entries 444), the stored thumbnail picture, named comments and
// the write-protection switch. The selector classes themselves lie above the drawing branch:
// they are reached by class ID through the registry.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_Picture;

// Class ID 444: one offered selector class.
class TGClass_GraphicQVClass : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { QVClassIDIdent = 1 };

  void InitProperties() override;
  // Those of the class registered under QVClassID: "unknown" (2893) and -1 for an unknown ID.
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;

  std::uint16_t QVClassID() const { return GetPVWord16(QVClassIDIdent); }
  void SetQVClassID(std::uint16_t value) { SetPVWord16(QVClassIDIdent, value); }
};

// Class ID 445: the offered selector classes in the order they were added. Its run-time
// QVConfigs (class 437) holds the live selectors the graphic builds from them; never stored.
class TGClass_GraphicQVClasses : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  // Message 3512 "Layout interfaces".
  std::string GetUserClassName() const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;

  TGClass_GraphicQVClass* Entry(std::int32_t index) const;
  // The first entry whose QVClassID is the class ID registered for ClassName; null when there is
  // none or the name is not registered.
  TGClass_GraphicQVClass* FindQVClass(std::string_view ClassName) const;
  TG_Varnik* QVConfigs() const { return FQVConfigs.get(); }

 private:
  std::unique_ptr<TG_Varnik> FQVConfigs;
};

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

  TGClass_GraphicQVClasses* GetGraphicQVClasses() const;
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
