// The distance ruler: its parameter classes and its drawing as a band, a caption, the objects'
// texts and, between objects, separators at the objects.
#include "drawings/sections/SectionObjectInfo.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/model/NamedTree.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/WrappingArithmetic.h"
#include "drawings/frames/VariableElementLists.h"
#include "drawings/logs/LogParameterNode.h"
#include "graphics/device/RasterContext.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {

namespace {

// This must stay equal to the HelpClassID that ProvideSectionObjectInfoClasses gives
// TGClass_SectionObjectInfo, because InitHelp uses it to send the ruler's font and frame parts to
// the ruler's own help.
constexpr std::int32_t kRulerHelpID = 10724;
constexpr std::int32_t kCalculatedParametersImage = 46, kCalculatedParameterImage = 110;
// Added to XPos, so with XPos 500 the caption starts at 510. The objects' texts do not get it.
constexpr std::int32_t kCaptionIndent = 10;
constexpr std::uint16_t kAlignLeftTop = 0, kAlignCentreTop = 6;

}  // namespace

// ---- Options ----

VARNIK_CLASS_DEFINE(TGClass_SectionObjectInfoOptions, TG_Varnik, "TGClass_SectionObjectInfoOptions")

void TGClass_SectionObjectInfoOptions::InitProperties() {
  // Each default is written only when InitProperty answers true, so a call that answers false
  // leaves the value as it is.
  if (InitProperty<TG_PropertyString>(TextCaptionIdent)) SetTextCaption(GetResourceText(kMsgDistance) + ":");
  if (InitProperty<TG_PropertyInt16>(TextLineStartOffsetXIdent)) SetTextLineStartOffsetX(-200);
  if (InitProperty<TG_PropertyInt16>(TextLineEndOffsetXIdent)) SetTextLineEndOffsetX(200);
  // The macro names %Distance, the same name BuildParameterTree offers as a calculated parameter.
  // Renaming it in one place only would break the default.
  if (InitProperty<TG_PropertyString>(TextMacroIdent)) SetTextMacro("$%Distance@.2$");
  // No default is set here, the byte keeps what InitProperty gives it.
  InitProperty<TG_PropertyByte>(TranslateTRCIdent);
  // In this mode AppendElements moves the texts to the middle between neighbours and draws the
  // separators. Any other value leaves each text at its own position, without separators.
  if (InitProperty<TG_PropertyByte>(TextPositionTypeIdent)) SetTextPositionType(spoitp_BetweenObjects);
}

std::string TGClass_SectionObjectInfoOptions::GetUserClassName() const { return GetResourceText(kMsgLabeling); }

// ---- Texts ----

VARNIK_CLASS_DEFINE(TGClass_SectionObjectText, TG_Varnik, "TGClass_SectionObjectText")

void TGClass_SectionObjectText::InitProperties() {
  // An X in the same coordinates as the element's XPos, not an offset from it: AppendElements
  // passes it on unchanged.
  InitProperty<TG_PropertyInt32>(ObjectPositionIdent);
  // May be empty. The object then has no text on the ruler but keeps its separator between
  // objects.
  InitProperty<TG_PropertyString>(ObjectTextIdent);
}

VARNIK_CLASS_DEFINE(TGClass_SectionObjectTexts, TG_Varnik, "TGClass_SectionObjectTexts")

void TGClass_SectionObjectTexts::InitProperties() { LoadClassCollection(TGClass_SectionObjectText::StaticVarnikClass()); }

// Callers must be ready for null, AppendElements checks for it both on the current text and on the
// next one.
TGClass_SectionObjectText* TGClass_SectionObjectTexts::TextAt(std::int32_t index) const {
  return MemberAs<TGClass_SectionObjectText>(*this, index);
}

// Texts are neither sorted nor checked for duplicates. Since the drawing takes the following
// member as the neighbour, callers have to add them in their order along the ruler, or the middle
// positions fall between the wrong objects.
TGClass_SectionObjectText* TGClass_SectionObjectTexts::AddText(std::int32_t AObjectPosition,
                                                               std::string_view AObjectText) {
  auto* text =
      static_cast<TGClass_SectionObjectText*>(AddClassToCollection(TGClass_SectionObjectText::StaticVarnikClass()));
  text->SetObjectPosition(AObjectPosition);
  text->SetObjectText(AObjectText);
  return text;
}

// ---- Parameters ----

VARNIK_CLASS_DEFINE(TGClass_SectionObjectInfo, TG_Varnik, "TGClass_SectionObjectInfo")

void TGClass_SectionObjectInfo::InitProperties() {
  InitVarnikClass<TGClass_SectionObjectTexts>(SectionObjectTextsIdent);
  InitVarnikClass<TGClass_SectionObjectInfoOptions>(SectionObjectInfoOptionsIdent);
  InitVarnikClass<TGClass_Font>(ObjectsFontIdent);
  InitVarnikClass<TGClass_SignOutLine>(FrameStyleIdent);
}

// The font, sign and line classes are general ones, so the ruler's help number is written into
// these particular children after the base has run. The options get their own InitHelp call
// instead, as their class is registered with a separate number, 10726. Any child may be missing
// and is then skipped.
void TGClass_SectionObjectInfo::InitHelp() {
  TG_Varnik::InitHelp();
  if (TGClass_Font* font = ObjectsFont()) font->FHelpClassID = kRulerHelpID;
  if (TGClass_SignOutLine* style = FrameStyle()) {
    style->FHelpClassID = kRulerHelpID;
    if (TGClass_GraphicSign* sign = style->Sign()) sign->FHelpClassID = kRulerHelpID;
    if (TGClass_Line* outline = style->OutLine()) outline->FHelpClassID = kRulerHelpID;
  }
  if (TGClass_SectionObjectInfoOptions* options = SectionObjectInfoOptions()) options->InitHelp();
}

std::string TGClass_SectionObjectInfo::GetUserClassName() const { return GetResourceText(kMsgDistanceRuler); }

TGClass_SectionObjectTexts* TGClass_SectionObjectInfo::SectionObjectTexts() const {
  return ChildAs<TGClass_SectionObjectTexts>(*this, SectionObjectTextsIdent);
}

TGClass_SectionObjectInfoOptions* TGClass_SectionObjectInfo::SectionObjectInfoOptions() const {
  return ChildAs<TGClass_SectionObjectInfoOptions>(*this, SectionObjectInfoOptionsIdent);
}

TGClass_Font* TGClass_SectionObjectInfo::ObjectsFont() const { return ChildAs<TGClass_Font>(*this, ObjectsFontIdent); }

TGClass_SignOutLine* TGClass_SectionObjectInfo::FrameStyle() const {
  return ChildAs<TGClass_SignOutLine>(*this, FrameStyleIdent);
}

// Follows frame style, sign and sign definitions to the sign table; a missing link ends the walk
// and nothing is loaded.
void TGClass_SectionObjectInfo::LoadSgnSymTabs() const {
  const TGClass_SignOutLine* style = FrameStyle();
  const TGClass_GraphicSign* sign = style != nullptr ? style->Sign() : nullptr;
  const TGClass_MergedSign* defs = sign != nullptr ? sign->SignDefs() : nullptr;
  if (defs != nullptr) LoadSignTable(defs->SignTab());
}

// ---- Element ----

VARNIK_CLASS_DEFINE(TGClass_DrawSectionObjectInfo, TGClass_GraphicElementar, "TGClass_DrawSectionObjectInfo")

void TGClass_DrawSectionObjectInfo::InitProperties() {
  // The class of the basic record is looked up in the registry by its ID, so it has to be
  // registered before an element is created.
  InitVarnikClass(RegisteredClassOf(kGraphicBasicClassID), BasicIdent);
  InitVarnikClass<TGClass_SectionObjectInfo>(SectionObjectInfoIdent);
}

void TGClass_DrawSectionObjectInfo::InitRuntime() {
  TGClass_GraphicElementar::InitRuntime();
  // Zero stands until a drawing call brings both a world system and a font. AppendElements without
  // a world system then starts the texts at half the band height.
  FLastTextHeight = 0;
}

void TGClass_DrawSectionObjectInfo::AfterInitProperties() {
  TGClass_GraphicElementar::AfterInitProperties();
  // Runs after the base step and marks the record as a distance ruler, provided the record exists.
  if (TGClass_GraphicBasic* basic = BasicRecord()) basic->SetIdent(GLOT_DrawSectionObjectInfo);
}

void TGClass_DrawSectionObjectInfo::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo.ClipboardInfo = {};
}

bool TGClass_DrawSectionObjectInfo::BuildParameterTree(TG_Varnik*, std::int32_t, TGClass_VarnikTree& tree,
                                                       std::string& hint) {
  hint.clear();
  // The object's own parameters come first in the tree. Without a current object the database
  // object serves as the source.
  TG_Varnik* object = DATA_GetObject();
  BuildObjectTypeParametersOf(object != nullptr ? object : DATA_GetDBVarnikObject(), tree);
  // This node is the parent of the three calculated entries below, whose % names are the ones a
  // text macro can use.
  TGClass_VarnikTreeNode* calculated = tree.AddNameDescriptorNode(nullptr, kMsgCalculatedParameters, "CALCPARS",
                                                                  kCalculatedParametersImage, nullptr);
  tree.AddNameDescriptorNode(calculated, kMsgDistance, "%Distance", kCalculatedParameterImage, nullptr);
  tree.AddNameDescriptorNode(calculated, kMsgObjectDistance, "%ObjectDistance", kCalculatedParameterImage, nullptr);
  tree.AddNameDescriptorNode(calculated, kMsgProjectionDistance, "%ProjectionDistance", kCalculatedParameterImage,
                             nullptr);
  return true;
}

bool TGClass_DrawSectionObjectInfo::DRAW_UseDrawElements() {
  // Set without any check: the drawing reads stored positions and texts, so even a ruler without
  // texts counts as calculated.
  CalcOK = true;
  return true;
}

bool TGClass_DrawSectionObjectInfo::GetMinElWide(std::int32_t, std::int32_t& ObjXWide, std::int32_t& ObjYBeg,
                                                 std::int32_t& ObjYEnd) {
  // Fixed answers that ignore the texts and the requested argument: width 20 and an empty Y range.
  ObjXWide = 20;
  ObjYBeg = 0;
  ObjYEnd = 0;
  return true;
}

std::string TGClass_DrawSectionObjectInfo::GetObjName() const { return GetResourceText(kMsgDistanceRuler); }

TGClass_SectionObjectInfo* TGClass_DrawSectionObjectInfo::SectionObjectInfo() const {
  return ChildAs<TGClass_SectionObjectInfo>(*this, SectionObjectInfoIdent);
}

void TGClass_DrawSectionObjectInfo::DRAW_GetElementList(TGClass_GraphicObjects& ElementList, const TWO_System& World,
                                                        std::int32_t Layer) {
  // A world system is at hand here, so the text height is measured anew when there is a font.
  AppendElements(ElementList, &World, Layer);
}

// Turns the stored parameters into plain elements: the band, the caption, then for each text its
// label and separator. World may be null, in which case the text height of the last call that
// measured one is used again.
void TGClass_DrawSectionObjectInfo::AppendElements(TGClass_GraphicObjects& ElementList, const TWO_System* World,
                                                   std::int32_t Layer) {
  IVarnikGraphic* graphic = nullptr;
  const TGClass_SectionObjectInfo* info = SectionObjectInfo();
  const TGClass_SectionObjectInfoOptions* options = info != nullptr ? info->SectionObjectInfoOptions() : nullptr;
  const TGClass_SectionObjectTexts* texts = info != nullptr ? info->SectionObjectTexts() : nullptr;
  // Checked before anything is added, so the list gets either a ruler or nothing. A missing font
  // or frame style does not stop the drawing, they are passed on as null.
  if (!GetGraphicInterface(graphic) || options == nullptr || texts == nullptr) return;
  // Keeps the low eight bits only: layer 255 stays 255, but 256 would become 0.
  const auto layer = static_cast<std::uint8_t>(Layer);
  const TGClass_Font* font = info->ObjectsFont();
  const TGClass_SignOutLine* frameStyle = info->FrameStyle();
  graphic->OBJECTS_AddRectangle(ElementList, XPos(), YPos(), XWide(), YWide(), layer, frameStyle);
  // The height centres the texts in the band. With YPos 100, band height 60 and text height 20
  // they start at 100 + 40 / 2 = 120. A text of 20 in a band of 15 gives -5 / 2 = -2 and starts
  // slightly above the band.
  if (World != nullptr && font != nullptr) FLastTextHeight = font->GetLineHighWorld(*World);
  // Truncating toward zero, as the stored layouts were placed.
  const std::int32_t textY = WrapAdd(YPos(), WrapSub(YWide(), FLastTextHeight) / 2);
  // One context serves the caption and all object texts of this call.
  TMeasuringContext measuring;
  graphic->OBJECTS_AddText(ElementList, WrapAdd(XPos(), kCaptionIndent), textY, layer, options->TextCaption(),
                           kAlignLeftTop, font, &measuring);
  const bool between = options->TextPositionType() == spoitp_BetweenObjects;
  // Separators take the outline of the frame, so band and separators change their look together.
  const TGClass_Line* separator = frameStyle != nullptr ? frameStyle->OutLine() : nullptr;
  const std::int32_t count = texts->TextCount();
  for (std::int32_t i = 0; i < count; ++i) {
    const TGClass_SectionObjectText* text = texts->TextAt(i);
    // A missing member loses both its text and its separator.
    if (text == nullptr) continue;
    const std::string objectText = text->ObjectText();
    if (!objectText.empty()) {
      std::int32_t x = text->ObjectPosition();
      // The last text has no neighbour and stays at its own position, even between objects.
      const TGClass_SectionObjectText* next = i + 1 < count ? texts->TextAt(i + 1) : nullptr;
      // Half the gap is added to the own position: 1000 and 1500 give 1250, 1000 and 1005 give
      // 1002. The result is also right when the next object lies to the left, as the gap is then
      // negative.
      if (between && next != nullptr) x = WrapAdd(x, WrapSub(next->ObjectPosition(), x) / 2);
      graphic->OBJECTS_AddText(ElementList, x, textY, layer, objectText, kAlignCentreTop, font, &measuring);
    }
    // Stands outside the test for an empty text, so each object found is marked, the first and
    // last included. Width 0 and height YWide make it a vertical line across the whole band.
    if (between) graphic->OBJECTS_AddLine(ElementList, text->ObjectPosition(), YPos(), 0, YWide(), layer, separator);
  }
}

void ProvideSectionObjectInfoClasses() {
  ProvideVarnikClass(kSectionObjectInfoOptionsClassID, TGClass_SectionObjectInfoOptions::StaticVarnikClass(),
                     {.ImageIndex = 50, .HelpClassID = 10726});
  // The numbers, names and types describe the same items that InitProperties creates; a change to
  // an item has to be made in both places.
  RegisterVarnikAttributes(TGClass_SectionObjectInfoOptions::StaticVarnikClass(),
                           {{1, "TextCaption", "TG_PropertyString"},
                            {2, "TextLineStartOffsetX", "TG_PropertyInt16"},
                            {3, "TextLineEndOffsetX", "TG_PropertyInt16"},
                            {4, "TextMacro", "TG_PropertyString"},
                            {5, "TranslateTRC", "TG_PropertyByte"},
                            {6, "TextPositionType", "TG_PropertyByte"}});
  ProvideVarnikClass(kSectionObjectTextClassID, TGClass_SectionObjectText::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_SectionObjectText::StaticVarnikClass(),
                           {{1, "ObjectPosition", "TG_PropertyInt32"}, {2, "ObjectText", "TG_PropertyString"}});
  ProvideVarnikClass(kSectionObjectTextsClassID, TGClass_SectionObjectTexts::StaticVarnikClass());
  // The single entry 0 describes the class of the collection's members, matching
  // LoadClassCollection, and not one fixed child.
  RegisterVarnikAttributes(TGClass_SectionObjectTexts::StaticVarnikClass(),
                           {{0, "SectionObjectText", "TGClass_SectionObjectText"}});
  ProvideVarnikClass(kSectionObjectInfoClassID, TGClass_SectionObjectInfo::StaticVarnikClass(),
                     {.ImageIndex = 407, .HelpClassID = 10724});
  RegisterVarnikAttributes(TGClass_SectionObjectInfo::StaticVarnikClass(),
                           {{1, "SectionObjectTexts", "TGClass_SectionObjectTexts"},
                            {2, "SectionObjectInfoOptions", "TGClass_SectionObjectInfoOptions"},
                            {3, "ObjectsFont", "TGClass_Font"},
                            {4, "FrameStyle", "TGClass_SignOutLine"}});
  ProvideVarnikClass(kDrawSectionObjectInfoClassID, TGClass_DrawSectionObjectInfo::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_DrawSectionObjectInfo::StaticVarnikClass(),
                           {{1, "Basic", "TGClass_GraphicBasic"}, {2, "SectionObjectInfo", "TGClass_SectionObjectInfo"}});
}

}  // namespace varnik
