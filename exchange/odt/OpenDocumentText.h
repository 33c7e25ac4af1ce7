// OpenDocument Text templates filled by the system: input, text, picture and macro fields found
// by pattern in "content.xml" and "styles.xml", filled from layouts and the macro evaluator,
// marked green or red, every step in a change protocol, and the package written back.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "core/util/RegisteredSlot.h"

namespace varnik {

class ILayoutProducer;

// Offers the classes of this file for their class IDs (1044 to 1046).
void ProvideOpenDocumentTextClasses();
// Fills the database report's document slot with this file's document.
void RegisterOpenDocumentTextReport();

// ---- Input values ----

enum class TOdtInputKind : std::uint8_t { Numeric, Date, Text };

// The values a template asks the user for. The analyses register their input values behind it;
// without them a plain list answers, whose result text is the value as given.
class IOdtInputValues {
 public:
  virtual ~IOdtInputValues() = default;
  virtual void Clear() = 0;
  // A new value with its ShowVariations and ShowUseInAnalysisName switches cleared.
  virtual void Add(TOdtInputKind AKind, std::string_view AMacroName, std::string_view ACaption) = 0;
  virtual std::int32_t Count() const = 0;
  virtual TOdtInputKind Kind(std::int32_t AIndex) const = 0;
  virtual std::string MacroName(std::int32_t AIndex) const = 0;
  virtual std::string Caption(std::int32_t AIndex) const = 0;
  virtual std::string InputValue(std::int32_t AIndex) const = 0;
  virtual void SetInputValue(std::int32_t AIndex, std::string_view AValue) = 0;
  virtual std::string ResultValue(std::int32_t AIndex) const = 0;
};

using TOdtInputValuesFactory = std::function<std::unique_ptr<IOdtInputValues>()>;
TRegisteredValue<TOdtInputValuesFactory>& OdtInputValuesFactory();

// ---- Change protocol ----

// The ordinals of both are stored.
enum TODTMakroType : std::uint8_t { odtmt_ImageFormat, odtmt_ProduceImage, odtmt_ProduceText, odtmt_ProduceMakro };
enum TODTMessageType : std::uint8_t { odtmet_success, odtmet_warning, odtmet_error };

// One protocol entry (class ID 1046); sorted by MessageType.
class TGClass_ODTChangeProtocol : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { MakroTextIdent = 1, ProtocolTextIdent, MakroTypeIdent, MessageTypeIdent };

  void InitProperties() override;
  TVarValue GetSortValue() const override;

  std::string MakroText() const { return GetPVString(MakroTextIdent); }
  void SetMakroText(std::string_view value) { SetPVString(MakroTextIdent, value); }
  std::string ProtocolText() const { return GetPVString(ProtocolTextIdent); }
  void SetProtocolText(std::string_view value) { SetPVString(ProtocolTextIdent, value); }
  TODTMakroType MakroType() const { return static_cast<TODTMakroType>(GetPVByte(MakroTypeIdent)); }
  void SetMakroType(TODTMakroType value) { SetPVByte(MakroTypeIdent, value); }
  TODTMessageType MessageType() const { return static_cast<TODTMessageType>(GetPVByte(MessageTypeIdent)); }
  void SetMessageType(TODTMessageType value) { SetPVByte(MessageTypeIdent, value); }
};

// The protocol (class ID 1045).
class TGClass_ODTChangeProtocols : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  TGClass_ODTChangeProtocol* Entry(std::int32_t AIndex) const;
  TGClass_ODTChangeProtocol* AddEntry(TODTMakroType AMakroType, TODTMessageType AMessageType,
                                      std::string_view AMakroText, std::string_view AProtocolText);
};

// ---- The document ----

// Class ID 1044; no items of its own.
class TGCLASS_VarnikOpenDocumentText : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  using TMacroEvaluator = std::function<std::string(std::string_view AMacro)>;

  TGCLASS_VarnikOpenDocumentText();
  ~TGCLASS_VarnikOpenDocumentText() override;

  void InitRuntime() override;
  void FreeRuntime() override;

  // Unpacks AFileName into AExtractFolder (a new private temporary folder when empty) through
  // core's zip extraction, reads both XML parts and collects the input fields.
  void OpenDocument(const std::string& AFileName, const std::string& AExtractFolder = {});
  void PrepareDocument();
  void ProducePropertiesValues();
  bool PropertiesValuesFilled() const;
  void ProduceLayouts(std::string_view ADatabaseName, std::string_view ADataBaseUserName,
                      std::string_view ADataBasePassword, bool AReplace);
  void ProduceMakros(bool AReplace);
  // Writes both parts into the extract folder and packs it into AFileName (FFileName when
  // empty): "mimetype" first and stored, through a temporary file renamed into place.
  void SaveToFile(const std::string& AFileName = {});
  void CloseDocument();
  void ResetDocument();

  const std::string& Document() const { return FDocument; }
  const std::string& Styles() const { return FStyles; }
  const std::string& FileName() const { return FFileName; }
  const std::string& ExtractFolder() const { return FExtractFolder; }
  bool IsTempFolder() const { return FIsTempFolder; }
  IOdtInputValues& InputPropertiesValues() const { return *FInputPropertiesValues; }
  TGClass_ODTChangeProtocols& ODTChangeProtocols() const { return *FODTChangeProtocols; }
  // The location object's simple-macro calculation unless replaced.
  void SetMacroEvaluator(TMacroEvaluator AEvaluator) { FMacroEvaluator = std::move(AEvaluator); }

 private:
  struct TFieldContext;
  void CollectInputFields();
  void ProducePictures(const TFieldContext& AContext);
  void ProduceTexts(const TFieldContext& AContext);
  // Replaces AField in both parts, every occurrence or only the first, ignoring case.
  void ReplaceField(std::string_view AField, std::string_view AText, bool AAll);
  void MarkSuccess(std::string_view AField, std::string_view AAppended, bool AAll);
  void MarkError(std::string_view AField, std::string_view AMessage, bool AAll);
  // An error entry in the protocol and the field marked red with the message.
  void FieldFailed(TODTMakroType AMakroType, std::string_view AField, std::string_view AMessage, bool AAll);
  void RemoveTempFolder();

  std::string FDocument;
  std::string FDocumentSave;
  std::string FStyles;
  std::string FStylesSave;
  std::string FFileName;
  std::string FExtractFolder;
  bool FIsTempFolder = false;
  std::unique_ptr<IOdtInputValues> FInputPropertiesValues;
  std::unique_ptr<TGClass_ODTChangeProtocols> FODTChangeProtocols;
  TMacroEvaluator FMacroEvaluator;
};

}  // namespace varnik
