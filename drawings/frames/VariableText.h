// The variable text (class 209): a text element whose text is a template filled, at every
// calculation, from the object of its frame, a frame query, the measurements and the page macros.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/util/ResultObjectTypes.h"
#include "graphics/elements/TextElement.h"

namespace varnik {

class TGClass_GLConditionLinks;
class TGClass_Table;
class TGClass_VarnikObject;

// The measurement list's text macros (MakeGrfText) as the variable text needs them: the
// measurement holder, the object, an optional query table, the database name, the measuring
// point, RTF and the language; the text is changed in place. The frames register MakeGrfText
// over their measurement lists at start-up; neutral before: the text stays as it is.
using TMeasurementTextMacros =
    std::function<void(TG_Varnik& MesData, TGClass_VarnikObject* VarnikObject, const TGClass_Table* OptionalDataTable,
                       std::string_view DatabaseName, std::string_view INVID, bool AsRTF,
                       std::int32_t TranslateLanguage, std::string& AMacro)>;
const TMeasurementTextMacros& MeasurementTextMacros();
// An empty function puts the neutral one back; the replaced one is handed back.
TMeasurementTextMacros RegisterMeasurementTextMacros(TMeasurementTextMacros impl);

class TGClass_DrawVarText : public TGClass_DrawText {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { GraphicObjectLinkIdent = 3, ConditionLinksIdent = 4 };

  // ---- Operations of the persistent base ----
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;  // ElementName, else 1155 "Variable text"
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  // Another variable text's text output, render options, object link and condition links.
  void ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) override;
  // 2715
  std::string TabList_GetInfoHint() const override;
  // For the object link: the object manager's query and the frame's data-source queries.
  void TabList_AddListItems(TG_Varnik* propVarnik, std::int32_t propID, TStringList& list) override;
  // For the text parameters: the parameters of the object's type.
  bool BuildParameterTree(TG_Varnik* propVarnik, std::int32_t propID, TGClass_VarnikTree& tree,
                          std::string& hint) override;

  // ---- The element base's operations ----
  TGClass_GraphicObjectLink* GetGraphicObjectLink() const override;
  TG_Varnik* GetConditionLinks() const override;
  using TGClass_GraphicElementar::GetMinElWide;
  bool GetMinElWide(std::int32_t AUserWide, std::int32_t& ObjXWide, std::int32_t& ObjYBeg,
                    std::int32_t& ObjYEnd) override;
  std::string GetObjName() const override;  // 1155
  void SetParams() override {}
  bool INFO_HasPageCountMakros() override;
  TGClass_GraphicElementar* QView_IAmQVClassHandler(TG_Varnik& Config) override;
  bool QView_PrepareConfigClass(TG_Varnik& Config) override;
  void QView_DoPropChange(TG_Varnik& Config, std::int32_t TheAction) override;
  bool QView_SelectorParamChange(std::string_view SelectorName, std::string_view SelectorParam) override;
  void PORTAL_GetLinkMap(const TWO_System& World, TGClass_LinkMapItems& LinkMapItems) override;
  void DATA_HandleFrameQueryNames(std::string_view OldName, std::string_view NewName, TStringList& List) override;

  // ---- The text element's operations ----
  void GetOutPutText(bool ForDrawToDevice) override;
  TColorRef GetConditionFontColor() override;

  // ---- Added here ----
  // Reads (GetIt) or writes the start number of the template's print-page macro.
  void GetSetPrnActPage(std::int32_t& APrnActPage, bool GetIt);
  // "\" to line breaks, characters 16 and 17 to "\"; RTF keeps its formatting.
  void FinalFormatOutPutText();
  TGClass_GraphicObjectLink* GraphicObjectLink() const;
  TGClass_GLConditionLinks* ConditionLinks() const;
  // The template: the text parameters' text in the user's language.
  std::string TemplateText() const;
  void SetTemplateText(std::string_view AText);

  // ---- Run-time fields (never stored) ----
  std::unique_ptr<TG_Varnik> GLLinkParams;
  std::int32_t ConditionFontColor = 0;

 private:
  // Whether drawing must produce the text again, worked out when the text is produced and kept
  // for the template it was worked out for: a page's drawing asks it of every text, and the
  // answer looks through the object type's variables.
  struct TDrawProduction {
    bool Known = false;
    bool Again = false;
    std::string Template;
  };

  // The text last produced in a pass over the graphic (a whole calculation), with what it was
  // produced from: the frame, the master column's update and the frame's update of its
  // dependents each calculate the text, and inside one pass neither the object, its definitions
  // nor the template change. A template with a "%" macro reads the frame's variables, which the master's
  // calculation moves, and is never kept; nor is a production that reported an error.
  struct TCalculatedProduction {
    std::uint64_t Calculation = 0;
    const TG_Varnik* Object = nullptr;
    const void* Definitions = nullptr;
    std::int32_t ObjectIndex = 0;
    std::string Template;
    std::string Text;
    bool ScreenOnly = false;
    std::int32_t ConditionColor = 0;
  };
  TCalculatedProduction FCalculatedProduction;
  bool FProductionReportedError = false;
  std::uint64_t RunningPass() const;
  static const void* DefinitionsOf(TG_Varnik* AObject);
  bool TakeCalculatedProduction(std::uint64_t ACalculation, const TG_Varnik* AObject, const void* ADefinitions,
                                std::int32_t AObjectIndex, const std::string& ATemplate);

  bool MustProduceOnDraw(TG_Varnik* AObject, std::string_view ATemplate) const;
  bool KeepsTextOnDraw() const;
  void ProduceWithObject(TGClass_VarnikObject& AObject, std::string_view ATemplate, std::string_view DatabaseName,
                         TGQResultObjectType ObjectType, std::string_view ObjectID, std::string_view MesPointINVID);
  // Step 4 of the production: measurement macros and the "$" fields of the frame query.
  void ExpandMeasurementsAndQuery(TGClass_VarnikObject& AObject, std::string& AText, std::int32_t Language,
                                  std::string_view DatabaseName, TGQResultObjectType ObjectType,
                                  std::string_view ObjectID, std::string_view MesPointINVID);
  void ProduceWithoutObject(std::string_view ATemplate);
  void SetUnknownOnScreen();
  void CalculateConditionLink();

  TDrawProduction FDrawProduction;
};

void ProvideVariableTextClasses();

}  // namespace varnik
