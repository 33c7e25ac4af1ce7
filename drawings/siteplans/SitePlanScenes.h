// The scenes of a site plan: each one kind of drawing (map frame, point symbol, tick line,
// label) on a drawing layer of its own; the scene list with its default content and stream
// "Varnik20-PSCENE"; the symbol scene object with the types that choose an object's symbol,
// colour and size. Class IDs and item numbers are stored formats.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "graphics/GraphicTypes.h"

namespace varnik {

class TGClass_Line;
class TStringList;
class TSObject;
struct TTG_ClipboardInfo;
class TCollectionOptions;

// Class ID 300 ("Symbol type").
class TGClass_SitePlanSymbolType : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { SymbTabIdent = 1, IndexIdent, ReadFromDataIdent, DataSourceIdent, SymbolAngleIdent };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 1375

  std::string SymbTab() const { return GetPVString(SymbTabIdent); }
  void SetSymbTab(std::string_view value) { SetPVString(SymbTabIdent, value); }
  std::uint16_t Index() const { return GetPVWord16(IndexIdent); }
  void SetIndex(std::uint16_t value) { SetPVWord16(IndexIdent, value); }
  bool ReadFromData() const { return GetPVBoolean(ReadFromDataIdent); }
  void SetReadFromData(bool value) { SetPVBoolean(ReadFromDataIdent, value); }
  std::string DataSource() const { return GetPVString(DataSourceIdent); }
  void SetDataSource(std::string_view value) { SetPVString(DataSourceIdent, value); }
  std::uint16_t SymbolAngle() const { return GetPVWord16(SymbolAngleIdent); }
  void SetSymbolAngle(std::uint16_t value) { SetPVWord16(SymbolAngleIdent, value); }
  bool MustReadFromData() const { return ReadFromData() && !DataSource().empty(); }
};

// Class ID 301 ("Symbol color").
class TGClass_SitePlanColorType : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { ColorIdent = 1, ReadFromDataIdent, DataSourceIdent, TransparentIdent };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 1460

  std::int32_t Color() const { return GetPVInt32(ColorIdent); }
  void SetColor(std::int32_t value) { SetPVInt32(ColorIdent, value); }
  bool ReadFromData() const { return GetPVBoolean(ReadFromDataIdent); }
  void SetReadFromData(bool value) { SetPVBoolean(ReadFromDataIdent, value); }
  std::string DataSource() const { return GetPVString(DataSourceIdent); }
  void SetDataSource(std::string_view value) { SetPVString(DataSourceIdent, value); }
  bool Transparent() const { return GetPVBoolean(TransparentIdent); }
  void SetTransparent(bool value) { SetPVBoolean(TransparentIdent, value); }
  bool MustReadFromData() const { return ReadFromData() && !DataSource().empty(); }
};

// Class ID 302 ("Symbol size").
class TGClass_SitePlanSizeType : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { SizeXIdent = 1, SizeYIdent, ReadFromDataIdent, DataSourceIdent };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 1461

  std::uint16_t SizeX() const { return GetPVWord16(SizeXIdent); }
  void SetSizeX(std::uint16_t value) { SetPVWord16(SizeXIdent, value); }
  std::uint16_t SizeY() const { return GetPVWord16(SizeYIdent); }
  void SetSizeY(std::uint16_t value) { SetPVWord16(SizeYIdent, value); }
  bool ReadFromData() const { return GetPVBoolean(ReadFromDataIdent); }
  void SetReadFromData(bool value) { SetPVBoolean(ReadFromDataIdent, value); }
  std::string DataSource() const { return GetPVString(DataSourceIdent); }
  void SetDataSource(std::string_view value) { SetPVString(DataSourceIdent, value); }
  bool MustReadFromData() const { return ReadFromData() && !DataSource().empty(); }
};

// Class ID 303 ("Symbol pen").
class TGClass_SitePlanSymbolParams : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { LineIdent = 1, LineColorFromSymbolIdent };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 1462

  TGClass_Line* Line() const;
  bool LineColorFromSymbol() const { return GetPVBoolean(LineColorFromSymbolIdent); }
  void SetLineColorFromSymbol(bool value) { SetPVBoolean(LineColorFromSymbolIdent, value); }
};

// Class ID 304 ("Symbol"): the scene object of a symbol scene.
class TGClass_SitePlanSymbol : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { SymbolTypeIdent = 1, ColorTypeIdent, SizeTypeIdent, SymbolParamsIdent };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 1061

  TGClass_SitePlanSymbolType* SymbolType() const;
  TGClass_SitePlanColorType* ColorType() const;
  TGClass_SitePlanSizeType* SizeType() const;
  TGClass_SitePlanSymbolParams* SymbolParams() const;
};

// Class ID 296: one scene.
class TGClass_SitePlanScene : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    SceneObjectIdent = 1, SceneNameIdent, UserWideIdent, OffsetXIdent, OffsetYIdent, VisibleIdent,
    GraphicLayerIDIdent
  };
  ~TGClass_SitePlanScene() override;

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  std::string GetUserClassName() const override { return SceneName(); }
  std::int32_t GetImageIndex() const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  void ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) override;
  // A scene added (also as a copy) gets a layer of its own.
  void AfterAddCollectionItem() override;

  std::string SceneName() const { return GetPVString(SceneNameIdent); }
  void SetSceneName(std::string_view value) { SetPVString(SceneNameIdent, value); }
  std::int16_t UserWide() const { return GetPVInt16(UserWideIdent); }
  void SetUserWide(std::int16_t value) { SetPVInt16(UserWideIdent, value); }
  std::int16_t OffsetX() const { return GetPVInt16(OffsetXIdent); }
  void SetOffsetX(std::int16_t value) { SetPVInt16(OffsetXIdent, value); }
  std::int16_t OffsetY() const { return GetPVInt16(OffsetYIdent); }
  void SetOffsetY(std::int16_t value) { SetPVInt16(OffsetYIdent, value); }
  bool Visible() const { return GetPVBoolean(VisibleIdent); }
  void SetVisible(bool value) { SetPVBoolean(VisibleIdent, value); }
  std::int16_t GraphicLayerID() const { return GetPVInt16(GraphicLayerIDIdent); }
  void SetGraphicLayerID(std::int16_t value) { SetPVInt16(GraphicLayerIDIdent, value); }

  // Item 1; null without a scene object.
  TG_Varnik* SceneObject() const;
  void SetSceneObject(std::unique_ptr<TG_Varnik> AObject);
  // GLOT_DrawLine, GLOT_DrawSymbol, GLOT_DrawText, GLOT_DrawRectangle or GLOT_Null.
  TGL_OType SceneType() const;
  void PrepareScene(TGL_OType AType);
  // The enclosing scene producer finds or creates the scene's layer.
  void CheckSceneLayer();

  // ---- Run-time fields: name=value lines keyed by the symbol number ----
  std::unique_ptr<TStringList> SymbolLegendDescriptions;
  std::unique_ptr<TStringList> SymbolLegendOrders;
};

// Scene streams up to version 0.15 hold the old scene-list object (stream class 3109); the
// legacy library, above this one, implements this on the object it reads.
class ILegacySitePlanScenes {
 public:
  virtual void ConvertLegacySitePlanScenes(class TGClass_SitePlanScenes& AScenes) const = 0;

 protected:
  ~ILegacySitePlanScenes() = default;
};

// Class ID 297 ("Site plan scenarios"): the scenes of a plan, in drawing order.
class TGClass_SitePlanScenes : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  void InitProperties() override;
  // The four default scenes into an empty list.
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;  // 3654
  void LoadVarnikClassFromStream(TVarnikStream& S) override;
  void ConvertLegacyObject(TSObject& legacy) override;
  // Not copyable.
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  using TG_Varnik::ListViewUI_SelectNewClass;
  // Frame, symbol, label and, while the list has none, the tick line.
  std::string ListViewUI_SelectNewClass(std::vector<std::unique_ptr<TG_Varnik>>& ANewClasses) const;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  // Handed to the owning site plan, which removes the scene's layer first.
  void BeforeDeleteCollectionItem(TG_Varnik* member, bool& handled) override;

  std::int32_t SceneCount() const { return Count(); }
  TGClass_SitePlanScene* SceneAt(std::int32_t index) const;
  TGClass_SitePlanScene* AddScene(std::string_view AName, TGL_OType AType);
  bool HasAnstrichScene() const;
  // 0 without a frame scene that uses step counts.
  std::int32_t MinGridStepCount() const;
  // The layer numbers in list order, joined by ",".
  std::string GetLayersIDs() const;
  void ResetLayerIDs();
};

void ProvideSitePlanSceneClasses();

}  // namespace varnik
