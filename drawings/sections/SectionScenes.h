// The scenes of a cross-section: each the template of one element per section object (or of a
// section-wide element), with its parameter object, size, offsets and IDs; the scene list with
// its catalogue of kinds, default scenes and stream "Varnik20-SSCENE". Class IDs, item numbers
// and the enumerations' byte values are stored formats.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "graphics/GraphicTypes.h"

namespace varnik {

class TGClass_GraphicSymbol;
class TGClass_Line;
class TGClass_PolyCurve;
class TSObject;
struct TTG_ClipboardInfo;
class TCollectionOptions;

enum TSectionSceneObjectsType : std::uint8_t { ssot_user, ssot_left, ssot_right };
enum TSectionSceneYPosition : std::uint8_t { ssyp_top, ssyp_bottom };
enum TSectionGroundLevelType : std::uint8_t { secglt_objectpoints };

// Class ID 987: the run-time node "Objects to display" below a scene; no items.
class TGClass_SectionSceneObjects : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  std::string GetUserClassName() const override;  // 3513
};

// Class ID 1009: the scene object of a symbol scene.
class TGClass_SectionSymbol : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { GraphicSymbolIdent = 1 };
  // A new symbol is not scaled when rotated.
  void InitProperties() override;
  void InitHelp() override;
  std::string GetUserClassName() const override;  // 1061

  TGClass_GraphicSymbol* GraphicSymbol() const;
  // The symbol library named in SymbTab; one that does not load is passed over.
  void LoadSgnSymTabs() const;
};

// Class ID 1010: the scene object of the ground-level scene.
class TGClass_SectionGroundLevel : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { GroundLevelTypeIdent = 1, LineStyleIdent, PolyCurveIdent };
  void InitProperties() override;
  void InitHelp() override;
  std::string GetUserClassName() const override;  // 4692

  TSectionGroundLevelType GroundLevelType() const {
    return static_cast<TSectionGroundLevelType>(GetPVByte(GroundLevelTypeIdent));
  }
  TGClass_Line* LineStyle() const;
  TGClass_PolyCurve* PolyCurve() const;
};

// Editor frame classes of the section-wide scenes: markers without items, not registered.
class TGFrame_SectionSceneObjectInfo : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
};
class TGFrame_SectionSceneHorScale : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
};
class TGFrame_SectionSceneLegend : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
};

// Class ID 221: one scene.
class TGClass_SectionScene : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    IDIdent = 1, SceneObjectIdent, SceneNameIdent, UserWideIdent, OffsetXIdent, OffsetYIdent, VisibleIdent,
    SceneObjectsTypeIdent, UserHeightIdent, SectionSceneYPositionIdent
  };
  ~TGClass_SectionScene() override;

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  // Loads the libraries of the scene object.
  void AfterInitProperties() override;
  void InitHelp() override;
  std::string GetUserClassName() const override { return SceneName(); }
  std::int32_t GetImageIndex() const override;
  // A paste only of exactly the scene object's class.
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  void ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) override;
  // The enclosing scene producer gives the ID.
  void AfterAddCollectionItem() override;
  const TVarnikClass& GetFrameClass() const override;
  // The handler only when it is a graphic element.
  TG_Varnik* GetFrameInfoHandler() override;

  std::uint8_t ID() const { return GetPVByte(IDIdent); }
  void SetID(std::uint8_t value) { SetPVByte(IDIdent, value); }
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
  TSectionSceneObjectsType SceneObjectsType() const {
    return static_cast<TSectionSceneObjectsType>(GetPVByte(SceneObjectsTypeIdent));
  }
  void SetSceneObjectsType(TSectionSceneObjectsType value) { SetPVByte(SceneObjectsTypeIdent, value); }
  std::int16_t UserHeight() const { return GetPVInt16(UserHeightIdent); }
  void SetUserHeight(std::int16_t value) { SetPVInt16(UserHeightIdent, value); }
  TSectionSceneYPosition SectionSceneYPosition() const {
    return static_cast<TSectionSceneYPosition>(GetPVByte(SectionSceneYPositionIdent));
  }
  void SetSectionSceneYPosition(TSectionSceneYPosition value) { SetPVByte(SectionSceneYPositionIdent, value); }

  // Item 2; a plain TG_Varnik stands for no scene object.
  TG_Varnik* SceneObject() const;
  // Replaces item 2.
  void SetSceneObject(std::unique_ptr<TG_Varnik> AObject);
  // The kind of the scene object's class in the catalogue's order; GLOT_Null for none.
  TGL_OType SceneObjectType() const;
  void PrepareScene(TGL_OType AType, TSectionSceneObjectsType ASceneObjectsType);
  // The ID as decimal text: the name of the elements built from the scene.
  std::string SceneElementNameIdent() const { return std::to_string(ID()); }
  bool RequiresObjectLink() const;
  void LoadSgnSymTabs() const;

  // ---- Run-time fields ----
  TG_Varnik* FrameInfoHandler = nullptr;  // not owned
  std::int32_t DefaultUserWide = 400;
  std::unique_ptr<TGClass_SectionSceneObjects> SectionSceneObjects;
};

// Scene streams up to version 0.15 hold the old scene-list object (stream class 3101); the
// legacy library, above this one, implements this on the object it reads.
class ILegacySectionScenes {
 public:
  virtual void ConvertLegacySectionScenes(class TGClass_SectionScenes& AScenes) const = 0;

 protected:
  ~ILegacySectionScenes() = default;
};

// Class ID 222: the scene list, item 5 of a cross-section.
class TGClass_SectionScenes : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  // IDs run from 1 to this.
  static constexpr std::int32_t kMaxSceneID = 50;

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 3652
  void LoadVarnikClassFromStream(TVarnikStream& S) override;
  void ConvertLegacyObject(TSObject& legacy) override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  // A pasted scene is refused while the section holds all its scenes.
  void ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  // Handed to the enclosing cross-section.
  void BeforeDeleteCollectionItem(TG_Varnik* member, bool& handled) override;
  // The editor's "New" list: the 15 prepared scenes (free-standing, owned by ANewClasses) in the
  // list's order; the answer is its caption, message 1084.
  std::string ListViewUI_SelectNewClass(std::vector<std::unique_ptr<TG_Varnik>>& ANewClasses) const;
  using TG_Varnik::ListViewUI_SelectNewClass;

  std::int32_t SceneCount() const { return Count(); }
  TGClass_SectionScene* SceneAt(std::int32_t index) const;
  // EVarnikError 22300, the list unchanged, when a section holding it has no free ID.
  TGClass_SectionScene* AddScene(std::string_view AName, TGL_OType AType, TSectionSceneObjectsType ASceneObjectsType);
  TGClass_SectionScene* FindSceneByID(std::int32_t AnID) const;
  // The smallest ID from 1 to 50 no scene has; -1 when all are taken.
  std::int32_t GetFreeSceneID() const;
  bool RequiresObjectLink() const;
  void ResetFrameInfoHandler();
  // Only into an empty list: log, borehole name, left and right depth scale.
  void CheckDefaultScenes();
  void CheckDefaultScenesView3D();

 private:
  // Inside a scene producer that has given out all IDs: EVarnikError 22300.
  void CheckRoomForScene() const;
};

void ProvideSectionSceneClasses();

}  // namespace varnik
