// Layout snippets: the stored entries of the layout files a graphic embeds (1175 to 1178), their
// file names against the holding graphic's file, their messages and the queries on them. The
// graphic merges them (graphics/document/GraphicSnippets.cpp) through the extension
// configuration that ProvideLayoutClasses registers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "graphics/document/GraphicExtensions.h"

namespace varnik {

class TCollectionOptions;
class TGClass_Graphic;

// Class ID 1178: the options of the snippet's drawing layer.
class TGClass_EmbeddedLayoutLayer : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { OptionsIdent = 1 };
  enum : std::int32_t { kLayerVisible = 1, kLayerScreen = 2, kLayerPrinter = 4, kLayerQuickSetting = 8 };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 2019
  std::uint16_t GetClassChangeMsg() const override { return 301; }

  std::int32_t Options() const { return GetPVInt32(OptionsIdent); }
  void SetOptions(std::int32_t value) { SetPVInt32(OptionsIdent, value); }
  TEmbeddedLayoutLayerOptions LayerOptions() const;
  void SetLayerOptions(const TEmbeddedLayoutLayerOptions& AOptions);
};

class TGClass_EmbeddedLayouts;

// Class ID 1175: one snippet.
class TGClass_EmbeddedLayout : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    LayoutFileNameIdent = 1,
    IsActiveIdent,
    ForeGroundIdent,
    FitToDestinationIdent,
    LayoutLayerIdent,
    NameIdent,
    AbsoluteFileNameIdent,
    AddFrameQueriesIdent
  };

  void InitProperties() override;
  void AssignRuntime(const TG_Varnik& source) override;
  // `Name`, else `LayoutFileName`, else "Layout snippet" (1993).
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 301; }
  // The absolute name is refreshed first, so a paste elsewhere can find the file again.
  void CopyToClipboard() override;
  // Pasted over: the editing graphic drops the entry's merged elements first; the relative
  // name is then rebuilt from the pasted absolute one.
  void ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) override;

  std::string LayoutFileName() const { return GetPVString(LayoutFileNameIdent); }
  void SetLayoutFileName(std::string_view value) { SetPVString(LayoutFileNameIdent, value); }
  bool IsActive() const { return GetPVBoolean(IsActiveIdent); }
  void SetIsActive(bool value) { SetPVBoolean(IsActiveIdent, value); }
  bool ForeGround() const { return GetPVBoolean(ForeGroundIdent); }
  void SetForeGround(bool value) { SetPVBoolean(ForeGroundIdent, value); }
  bool FitToDestination() const { return GetPVBoolean(FitToDestinationIdent); }
  void SetFitToDestination(bool value) { SetPVBoolean(FitToDestinationIdent, value); }
  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  std::string AbsoluteFileName() const { return GetPVString(AbsoluteFileNameIdent); }
  void SetAbsoluteFileName(std::string_view value) { SetPVString(AbsoluteFileNameIdent, value); }
  bool AddFrameQueries() const { return GetPVBoolean(AddFrameQueriesIdent); }
  void SetAddFrameQueries(bool value) { SetPVBoolean(AddFrameQueriesIdent, value); }
  TGClass_EmbeddedLayoutLayer* GetLayoutLayer() const;

  // `LayoutFileName` against the holding graphic's file; unchanged without one, empty for none.
  std::string GetAbsoluteLayoutFileName() const;
  // FileName relative to the holding graphic's file; unchanged without one.
  std::string GetRelativeLayoutFileName(std::string_view FileName) const;
  void RefreshAbsoluteLayoutFileName() { SetAbsoluteFileName(GetAbsoluteLayoutFileName()); }
  // `LayoutFileName` := the relative form of `AbsoluteFileName` (kept when that is empty).
  void RebuildRelativeLayoutFileName();

  void AddMessage(std::string_view AMessage) { AddEmbeddedLayoutMessage(Runtime.CurrentMessage, AMessage); }
  std::string GetSummaryMessage() const { return EmbeddedLayoutSummary(Runtime); }
  void BuildSummaryMessage() { Runtime.CurrentMessage = GetSummaryMessage(); }
  // Names compared ignoring case.
  bool DependingOn(std::string_view AbsoluteName) const;
  bool HasChildLayoutName(std::string_view AbsoluteName) const;

  std::int32_t CurrentLayerID() const { return Runtime.CurrentLayerID; }
  const std::string& CurrentMessage() const { return Runtime.CurrentMessage; }

  // What the graphic reads and sets through the extension configuration.
  TEmbeddedLayoutSettings Settings() const;

  // Not stored: `CurrentLayerID`, `CurrentMessage` and the copies of the snippet file's own
  // entries (`EmbeddedChildLayouts`).
  TEmbeddedLayoutRuntime Runtime;
};

// Class ID 1176: the snippets in embedding order.
class TGClass_EmbeddedLayouts : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 1992
  std::uint16_t GetClassChangeMsg() const override { return 301; }
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  // Its members are named "Layout snippet" (1993) there.
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  void CopyToClipboard() override;
  // Replaced members leave the editing graphic first; every pasted member rebuilds its
  // relative name.
  void ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) override;
  // A deleted member leaves the editing graphic first.
  void BeforeDeleteCollectionItem(TG_Varnik* member, bool& handled) override;

  std::int32_t EntryCount() const { return Count(); }
  TGClass_EmbeddedLayout* Entry(std::int32_t AIndex) const;
  TGClass_EmbeddedLayout* AddEntry(std::string_view ALayoutFileName);

  bool HasActiveLayouts() const;
  // The holding graphic's own file, or a child snippet of one entry (names ignoring case).
  bool HasLayoutName(std::string_view AbsoluteName) const;
  void RefreshAbsoluteFileNames();
};

// Class ID 1177: item 7 of the extension block.
class TGClass_EmbeddedLayoutsConfig : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { EmbeddedLayoutsIdent = 1 };

  void InitProperties() override;
  std::uint16_t GetClassChangeMsg() const override { return 301; }
  TGClass_EmbeddedLayouts* GetEmbeddedLayouts() const;
};

// The snippet list of a graphic's extension block; null when a part is missing.
TGClass_EmbeddedLayouts* EmbeddedLayoutsOf(const TG_Varnik* AGraphic);

// The extension configuration's snippet answers from these classes (a drawing extension).
IGraphicExtensionConfig& EmbeddedLayoutConfig();
void ProvideEmbeddedLayoutClasses();

}  // namespace varnik
