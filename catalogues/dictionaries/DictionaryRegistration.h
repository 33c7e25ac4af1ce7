// The dictionary registration ("DICREG.SYS"): the known dictionaries with their options, and the
// cache of loaded dictionaries that every coded value is resolved through.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/DictionaryTypes.h"
#include "catalogues/dictionaries/DictionaryConstants.h"
#include "catalogues/dictionaries/DictionaryParseHelper.h"
#include "core/model/Varnik.h"
#include "core/util/LanguageTypes.h"
#include "core/util/SharedRecords.h"
#include "model/tables/TableTypes.h"

namespace varnik {

class TGClass_Dictionary;
class TGClass_DictionaryCodeDef;
class TGClass_DRI_DBOption;
class TGClass_DRIL_LinkInfo;
class TCollectionOptions;
class TGClass_LocalizeStrings;
class TPublishedProperties;
class TStringList;
class TTG_ValidInfo;
class TVarnikEditSpellChecker;
struct TDrawSign;

inline constexpr std::string_view kDictionaryRegistrationFile = "DICREG.SYS";
inline constexpr std::string_view kDictionaryItemLocalExtension = ".dril";

// Class ID 1430: the local options of one registration item, in descriptor + ".dril".
class TGClass_DictionaryRegistrationItemLocal : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(const TG_Varnik& source) override;
  std::string GetUserClassName() const override;

  TGClass_DRIL_LinkInfo* LinkInfo() const;
  TGClass_LocalizeStrings* DisplayName_LocalizeStrings() const { return FDisplayName_LocalizeStrings.get(); }

 private:
  std::unique_ptr<TGClass_LocalizeStrings> FDisplayName_LocalizeStrings;
};

// Class ID 1432.
class TGClass_DictionaryRegistrationItemLocals : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 10547
  // Appends a copy of the item local of every item of the system registration, in item order.
  void SetFromGlobalDicReg();
};

// Class ID 928: one registered dictionary.
class TGClass_DictionaryRegistrationItem : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    DescriptorIdent = 1, PlainDisplayNameIdent, OptionsIdent, DefaultStandardIdent, DelimitersIdent,
    IsDatabaseDictionaryIdent, DatabaseSourceIdent, DatabaseFieldCodeIdent, DatabaseFieldLongIdent,
    DatabaseFieldNormIdent, DisplayNameLocalizeIdent, DBOptionIdent
  };

  void InitProperties() override;
  void AfterInitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(const TG_Varnik& source) override;
  void AfterTGLoad() override { AddDRIL(); }
  std::string GetUserClassName() const override { return DisplayNameCLDefault(); }
  std::int32_t GetLanguageID() const override { return DefaultStandard(); }
  std::string GetDescriptor() const override { return Descriptor(); }
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;
  TVarValue GetSortValue() const override;

  std::string Descriptor() const { return GetPVString(DescriptorIdent); }
  void SetDescriptor(std::string_view value) { SetPVString(DescriptorIdent, value); }
  std::string PlainDisplayName() const { return GetPVString(PlainDisplayNameIdent); }
  std::uint32_t Options() const { return GetPVWord32(OptionsIdent); }
  void SetOptions(std::uint32_t value) { SetPVWord32(OptionsIdent, value); }
  std::uint16_t DefaultStandard() const { return GetPVWord16(DefaultStandardIdent); }
  void SetDefaultStandard(std::uint16_t value) { SetPVWord16(DefaultStandardIdent, value); }
  std::string Delimiters() const { return GetPVString(DelimitersIdent); }
  void SetDelimiters(std::string_view value) { SetPVString(DelimitersIdent, value); }
  bool IsDatabaseDictionary() const { return GetPVBoolean(IsDatabaseDictionaryIdent); }
  void SetIsDatabaseDictionary(bool value) { SetPVBoolean(IsDatabaseDictionaryIdent, value); }
  std::string DatabaseSource() const { return GetPVString(DatabaseSourceIdent); }
  void SetDatabaseSource(std::string_view value) { SetPVString(DatabaseSourceIdent, value); }
  TGClass_LocalizeStrings* DisplayName_LocalizeStrings() const;
  TGClass_DRI_DBOption* DRI_DBOption() const;

  std::int32_t DRI_DictionaryType() const { return static_cast<std::int32_t>(Options() & 7u); }
  bool AllowCodeChange() const { return !GetItemOption(OptionsIdent, 3); }
  bool IsSEP3() const { return GetItemOption(OptionsIdent, 4); }
  bool IsKA4() const { return GetItemOption(OptionsIdent, 10); }
  bool ClassXMLFormat() const { return GetItemOption(OptionsIdent, 11); }
  bool UniqueCodeInput() const { return GetItemOption(OptionsIdent, 12); }

  std::string DisplayNameCLDefault() const;
  std::string DisplayNameIPLocalized() const;
  bool Dic_UGLDict() const { return !Dic_UGLConfigDescriptor.empty(); }
  TGClass_DictionaryRegistrationItemLocal* DictionaryRegistrationItemLocal() const { return FItemLocal.get(); }
  // Loads the item local from the registration's folder + descriptor + ".dril" where it exists
  // and gives it the item's display names.
  void AddDRIL();

  bool Dic_DatabaseSuccLoad = false;
  std::string Dic_DatabaseLoadError;
  std::string Dic_DatabaseName;
  std::string Dic_UGLConfigDescriptor;

 private:
  std::unique_ptr<TGClass_DictionaryRegistrationItemLocal> FItemLocal;
};

// Class ID 929.
class TGClass_DictionaryRegistrationItems : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  std::string GetUserClassName() const override;  // message 5531
  // Passed to the enclosing registration; without one, deleting is allowed.
  bool CanDeleteCollectionItem(TG_Varnik* member, std::string& messageText) override;
  void BeforeDeleteCollectionItem(TG_Varnik* member, bool& handled) override;

  TGClass_DictionaryRegistrationItem* ItemAt(std::int32_t index) const;
};

// Class ID 930. Registry and cache take a lock of their own: dictionaries load on demand while
// requests run. Loaded dictionaries stay until unloaded, so pointers handed out stay valid.
class TGClass_DictionaryRegistration : public TG_Varnik, public ILoadedDictionaries {
  VARNIK_CLASS_DECLARE()

 public:
  using TDictionaryUsedEvent = bool (*)(const TGClass_DictionaryRegistrationItem& item);

  ~TGClass_DictionaryRegistration() override;
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  // Versions 0 and 1 hold the older registration object.
  void LoadVarnikClassFromStream(TVarnikStream& stream) override;
  void ConvertLegacyObject(TSObject& legacy) override;
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;
  bool CanDeleteCollectionItem(TG_Varnik* member, std::string& messageText) override;
  void BeforeDeleteCollectionItem(TG_Varnik* member, bool& handled) override;

  // The folder of the dictionary files (with a trailing delimiter); the configuration's system
  // library folder while none is set.
  std::string SystemFolder() const;
  void SetSystemFolder(std::string_view folder) { FSystemFolder = std::string(folder); }
  // Whether the two map-series dictionaries are registered at run time; set from the
  // bore-point-map customer switch whenever the registration is loaded.
  bool RuntimeMapSeriesEnabled = false;
  TDictionaryUsedEvent OnGLOBAL_MeasurementDescription_DictionaryUsed = nullptr;

  // ---- Registration items ----
  TGClass_DictionaryRegistrationItems* GetRegistrationItems() const;
  TGClass_DictionaryRegistrationItem* GetRegistrationItemByDescriptor(std::string_view Descriptor) const;
  bool HasRegistrationItem(std::string_view Descriptor) const;
  TGClass_DictionaryRegistrationItem* GetRegistrationItemByDisplayName(std::string_view DisplayName) const;
  TGClass_DictionaryRegistrationItem* AddRegistrationItem(std::string_view Descriptor, std::string_view DisplayName,
                                                          std::string_view Delimiters, std::uint32_t Options,
                                                          std::int32_t AClassLanguage,
                                                          std::string_view UGLConfigDescriptor);
  TGClass_DictionaryRegistrationItem* AddRegistrationItem(std::string_view Descriptor, std::string_view Delimiters,
                                                          std::uint32_t Options, std::int32_t AClassLanguage,
                                                          const TGClass_LocalizeStrings& ANamelocalize,
                                                          std::string_view UGLConfigDescriptor);
  void UpdateObjectRegistrationItem(const TGClass_DictionaryRegistrationItem& RegistrationItem);
  void RemoveRegistrationItemByDescriptor(std::string_view Descriptor);
  std::string GetDictionaryName(std::string_view Descriptor) const;
  std::string GetDictionaryNameIPLocalized(std::string_view Descriptor) const;
  bool IsSEP3Dictionary(std::string_view Descriptor) const;
  bool IsKA4Dictionary(std::string_view Descriptor) const;
  bool CanUseDictionary(std::string_view Descriptor) const;
  std::string DatabaseLoadError(std::string_view Descriptor) const;
  std::string GetDictionary_ReloadTableStructureName(std::string_view ADictionaryDescriptor) const;
  void GetDictionaryNameDescList(TStringList& List, std::vector<TG_Varnik*>& Objects) const;

  // ---- Loaded dictionaries ----
  // Never loads.
  TGClass_Dictionary* GetDictionaryByDescriptor(std::string_view Descriptor) const override;
  // Loads from SystemFolder() + descriptor + ".VSD" when needed; errors come wrapped in 1745.
  TGClass_Dictionary* LoadStreamDictionary(std::string_view Descriptor);
  void UnLoadDictionary(std::string_view Descriptor);
  void UnLoadDatabaseDictionaries();
  // Hands a dictionary filled elsewhere (the database model) to the cache.
  TGClass_Dictionary* AddLoadedDictionary(std::unique_ptr<TGClass_Dictionary> dictionary);
  TGClass_Dictionary* CreateInMemDic(std::string_view DicDesc, std::string_view DicName, std::int32_t Trc,
                                     const TStringList* DicItems);
  void GOTEONLY_GetLanguageList(std::vector<std::int32_t>& ALanguageList) const;

  // ---- Files ----
  void SaveDictionaryRegistration(std::string_view DestinationFolder);
  void SaveDictionary(std::string_view Descriptor, std::string_view Folder);
  void CreateEmptyFiles(std::string_view AFolderName, std::string_view ASingleDicDescriptor);
  void UGL_CreateDictionary(std::int32_t AType, const std::string& AFileName, std::string_view Descriptor,
                            std::string_view DisplayName, std::string_view DDelis, std::int32_t AClassLanguage);
  // Progress, when given, hears (step, DList count + 1, descriptor) before each descriptor and
  // (count + 1, count + 1, "") at the end.
  void CopyDictionariesByList(const TStringList& DList, const TGClass_DictionaryRegistration* SourceDICREG,
                              std::string_view SourceFolder, std::string_view DestinationFolder,
                              const TProgress& Progress = {});
  // Source types: bit 1 binary stream file, 2 database, 4 class XML.
  void DetectDictionaries(TStringList& ADictionariesList, std::int32_t DictionarySourceTypes,
                          TStringList* ADetectedDictionariesList) const;
  void AddRuntimeDictionaries();
  void RemoveRuntimeDictionaries();

  // ---- Lookups (none of them loads) ----
  // The long texts of the dictionary's codes in the user-interface language, unrestricted;
  // without the dictionary only the empty entry when asked for.
  void GetDefaultLongs(std::string_view Dictionary, TStringList& List, bool AddEmptyEntry) const;
  // The code's definition in TranslateLanguage (0: the dictionary's default language), or none;
  // CreatedSign receives the fill of its sign. CreatedSign is reset and TopDepthOnly cleared first.
  TGClass_DictionaryCodeDef* SIGN_CalculateSingleSign(std::string_view ACode, std::string_view DictionaryDesc,
                                                      std::int32_t TranslateLanguage, TDrawSign& CreatedSign,
                                                      bool& TopDepthOnly) const;
  std::string GetDefaultNormText(std::string_view ACode, std::string_view DictionaryDesc) const;
  bool CODEIsMeasurementPointCode(std::string_view ACode, std::string_view DictionaryDesc) const;
  bool CODEIsWellDesignPoint(std::string_view ACode, std::string_view DictionaryDesc) const;

  // ---- Coded contents, resolved against the loaded dictionaries (TCodedContent) ----
  std::int32_t ValidateDictionary(TVAL_InpFldType InpFldType, std::string_view FieldData, TTG_ValidInfo& ValidInfo) const;
  std::int32_t ValidateCode(TDictionaryParseHelper& Cutter, TTG_ValidInfo& ValidInfo) const;
  std::int32_t ValidateMultiCode(std::string_view FieldData, std::string_view Dictionary, std::string& ErrorMsg) const;
  void ValidateCodeSpell(TVarnikEditSpellChecker& EditSpellChecker, TTG_ValidInfo& ValidInfo) const;
  std::string ValidateMessage_EmptyClass(const TTG_ValidInfo& ValidInfo) const;
  std::string TRANSLATE_Content(std::string_view AContent, std::string_view ADictionaryDesc,
                                std::int32_t ATranslateLanguage, TWB_WhatText ATranslateType,
                                TSVO_TransOpts ATranslateOptions, bool AUseTheSEP = false,
                                std::int32_t ASEPDefWB = 0) const;
  std::int32_t TRANSLATE_GroundWater(std::int32_t TrcDrv, TDictionaryParseHelper& Cutter, double& ALG,
                                     std::int32_t& DrawType, std::int32_t& DrawColor, std::string& KlarText,
                                     std::string& ZusText, std::string& Gesamtangabe) const;
  std::string EDIT_RecodeCodes(std::string_view AContent, std::string_view ADictionaryDesc, bool AUseTheSEP,
                               std::int32_t ASEPDefWB) const;
  void SEP3_PrepareDicsForConv() const;

 private:
  TGClass_Dictionary* FindLoaded(std::string_view Descriptor) const;
  std::unique_ptr<TGClass_Dictionary> ReadDictionaryFile(std::string_view Descriptor,
                                                         const TGClass_DictionaryRegistrationItem* item) const;
  void PruneEPSGCodes(TGClass_Dictionary& dictionary) const;

  std::string FSystemFolder;
  mutable std::recursive_mutex FLock;
  std::vector<std::unique_ptr<TGClass_Dictionary>> FLoadedDictionaries;
};

// Offers the registration classes for their class IDs and registers their JSON names (once).
void ProvideDictionaryRegistrationClasses();

// The process-wide registration of the system folder; null before it is created.
TGClass_DictionaryRegistration* SystemDictionaryRegistration();
void CreateSystemDictionaryRegistration();
void FreeSystemDictionaryRegistration();
// Loads SystemFolder() + "DICREG.SYS" (required: a missing or damaged file raises the load
// error chain), then registers the runtime dictionaries.
void LoadSystemDictionaryRegistration();
// Writes the file of an empty registration into ASystemFolder where none exists (true); an
// existing file is never touched (false). For starts that must run on an empty system folder.
bool CreateEmptyDictionaryRegistrationFile(std::string_view ASystemFolder);

// Russian adjective endings by grammar type (unknown, man, frau, es, mehrzahl) and the base
// ending they replace; the fixed endings until start-up fills them in the current language.
struct TRussianGrammatik {
  std::string Endings[5] = {std::string(RussianAdjectiveEndingsInitial[0]),
                            std::string(RussianAdjectiveEndingsInitial[1]),
                            std::string(RussianAdjectiveEndingsInitial[2]),
                            std::string(RussianAdjectiveEndingsInitial[3]),
                            std::string(RussianAdjectiveEndingsInitial[4])};
  std::string BaseEnding{RussianSoftEndingInitial};
};
void PrepareRussianGrammatik();
const TRussianGrammatik& RussianGrammatik();

}  // namespace varnik
