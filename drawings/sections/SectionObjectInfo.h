// The distance ruler of a cross-section (classes 1100, 893, 892, 891, 850): a framed band with a
// caption and one text per section object, written by the section before each calculation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "graphics/elements/ElementBase.h"

namespace varnik {

class TGClass_Font;
class TGClass_SignOutLine;

enum TSectionObjectInfoTextPosition : std::uint8_t { spoitp_BelowObject, spoitp_BetweenObjects };

// Class ID 893: caption, extent, macro and text position.
class TGClass_SectionObjectInfoOptions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    TextCaptionIdent = 1, TextLineStartOffsetXIdent, TextLineEndOffsetXIdent, TextMacroIdent, TranslateTRCIdent,
    TextPositionTypeIdent
  };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 3463
  // The element above, so that the editor offers its macro parameters.
  TG_Varnik* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  std::string TextCaption() const { return GetPVString(TextCaptionIdent); }
  void SetTextCaption(std::string_view value) { SetPVString(TextCaptionIdent, value); }
  std::int16_t TextLineStartOffsetX() const { return GetPVInt16(TextLineStartOffsetXIdent); }
  void SetTextLineStartOffsetX(std::int16_t value) { SetPVInt16(TextLineStartOffsetXIdent, value); }
  std::int16_t TextLineEndOffsetX() const { return GetPVInt16(TextLineEndOffsetXIdent); }
  void SetTextLineEndOffsetX(std::int16_t value) { SetPVInt16(TextLineEndOffsetXIdent, value); }
  std::string TextMacro() const { return GetPVString(TextMacroIdent); }
  void SetTextMacro(std::string_view value) { SetPVString(TextMacroIdent, value); }
  std::uint8_t TranslateTRC() const { return GetPVByte(TranslateTRCIdent); }
  void SetTranslateTRC(std::uint8_t value) { SetPVByte(TranslateTRCIdent, value); }
  TSectionObjectInfoTextPosition TextPositionType() const {
    return static_cast<TSectionObjectInfoTextPosition>(GetPVByte(TextPositionTypeIdent));
  }
  void SetTextPositionType(TSectionObjectInfoTextPosition value) { SetPVByte(TextPositionTypeIdent, value); }
};

// Class ID 891: one text at one object's paper X.
class TGClass_SectionObjectText : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { ObjectPositionIdent = 1, ObjectTextIdent };
  void InitProperties() override;

  std::int32_t ObjectPosition() const { return GetPVInt32(ObjectPositionIdent); }
  void SetObjectPosition(std::int32_t value) { SetPVInt32(ObjectPositionIdent, value); }
  std::string ObjectText() const { return GetPVString(ObjectTextIdent); }
  void SetObjectText(std::string_view value) { SetPVString(ObjectTextIdent, value); }
};

// Class ID 892: the texts in the order of the section objects.
class TGClass_SectionObjectTexts : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  void InitProperties() override;

  std::int32_t TextCount() const { return Count(); }
  TGClass_SectionObjectText* TextAt(std::int32_t index) const;
  TGClass_SectionObjectText* AddText(std::int32_t AObjectPosition, std::string_view AObjectText);
};

// Class ID 1100: the scene object and the element's item 2.
class TGClass_SectionObjectInfo : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { SectionObjectTextsIdent = 1, SectionObjectInfoOptionsIdent, ObjectsFontIdent, FrameStyleIdent };
  void InitProperties() override;
  void InitHelp() override;
  std::string GetUserClassName() const override;  // 8837

  TGClass_SectionObjectTexts* SectionObjectTexts() const;
  TGClass_SectionObjectInfoOptions* SectionObjectInfoOptions() const;
  TGClass_Font* ObjectsFont() const;
  TGClass_SignOutLine* FrameStyle() const;
  // The sign library of the band's fill; one that does not load is passed over.
  void LoadSgnSymTabs() const;
};

// Class ID 850: the distance-ruler element.
class TGClass_DrawSectionObjectInfo : public TGClass_GraphicElementar {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { SectionObjectInfoIdent = 2 };

  void InitProperties() override;
  void InitRuntime() override;
  void AfterInitProperties() override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  // The object's parameters, then the section's calculated distances.
  bool BuildParameterTree(TG_Varnik* propVarnik, std::int32_t propID, TGClass_VarnikTree& tree,
                          std::string& hint) override;
  bool DRAW_UseDrawElements() override;
  void DRAW_GetElementList(TGClass_GraphicObjects& ElementList, const TWO_System& World, std::int32_t Layer) override;
  bool GetMinElWide(std::int32_t AUserWide, std::int32_t& ObjXWide, std::int32_t& ObjYBeg,
                    std::int32_t& ObjYEnd) override;
  using TGClass_GraphicElementar::GetMinElWide;
  std::string GetObjName() const override;  // 8837

  TGClass_SectionObjectInfo* SectionObjectInfo() const;
  // Without World the text line of the last calculation that had one.
  void AppendElements(TGClass_GraphicObjects& ElementList, const TWO_System* World, std::int32_t Layer);

  // Run-time: the line height of ObjectsFont in paper units.
  std::int32_t FLastTextHeight = 0;
};

void ProvideSectionObjectInfoClasses();

}  // namespace varnik
