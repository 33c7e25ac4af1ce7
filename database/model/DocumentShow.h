// Showing documents of an open database: preparing them in memory, providing them as a file,
// the "/ShowDocument" look-up with its answer text, and the map documents of the portal.
// Pictures, metafiles, graphics and maps are made by the subsystems that register below.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

class TG_Varnik;
class TGClass_Database;
class TGClass_DocumentItem;
class TGClass_DocumentItems;
class IDocumentPreparedContent;
class TGClass_DocumentLinksChangeInfo;
class TVarnikStream;
class TStringList;

// The set TADC_PrepareOptions, one bit each.
enum TADC_PrepareOption : std::uint8_t {
  AdcPo_RaiseException = 1 << 0,
  AdcPo_GraphicDisplay = 1 << 1,
  AdcPo_WithOutGraphicFirstCalc = 1 << 2,
  AdcPo_WithoutUnLoad = 1 << 3,
};
using TADC_PrepareOptions = std::uint8_t;

// Makes the prepared form of metafiles, pictures, graphics and maps from an item's loaded
// content. The graphics and maps libraries register it; without it those types record 1094.
class IDocumentContentPreparer {
 public:
  virtual ~IDocumentContentPreparer() = default;
  // AType is "WMF"/"EMF", a picture type with its kind (1 to 8), "VLO"/"VGF" or "VGM".
  virtual std::unique_ptr<IDocumentPreparedContent> PrepareContent(TGClass_Database& ADatabase,
                                                                   TGClass_DocumentItem& AItem,
                                                                   std::string_view AType, std::int32_t APictureKind,
                                                                   TADC_PrepareOptions AOptions) = 0;
};

// The web map of the portal (the maps library): the item holds the map's content in memory. The
// database is the map's own: its query layers read their points from it.
class IPortalMapProducer {
 public:
  virtual ~IPortalMapProducer() = default;
  virtual std::string GetMap(TGClass_Database& ADatabase, TGClass_DocumentItem& AMapDoc, std::string_view ALayer,
                             const std::string& ATempFileName, std::string_view AQueryParams, bool& ADoCaching,
                             TG_Varnik& AWebCacheConfig) = 0;
  virtual std::vector<std::uint8_t> GetMapThumb(TGClass_Database& ADatabase, TGClass_DocumentItem& AMapDoc) = 0;
  virtual bool GetMapAllowed(TGClass_DocumentItem& AMapDoc, std::string_view AUserName) = 0;
};

// Re-targets the internal document links of a stored graphic ("VGF", class 135) or map ("VGM",
// class 684) when documents are copied: the class stream in, the re-targeted class stream out.
// Registered beside the preparer; without it a copy holding such a document records 1094.
class IDocumentLinkRetargeter {
 public:
  virtual ~IDocumentLinkRetargeter() = default;
  virtual std::vector<std::uint8_t> RetargetDocumentLinks(std::string_view AType, const TVarnikStream& AContent,
                                                          const TGClass_DocumentLinksChangeInfo& AChangeInfo) = 0;
};

// Replaces the project IDs in the query layers of a stored map ("VGM", class 684) by the lines
// old=new of ATranslation: the map's class stream in, true with the changed stream out when one
// was replaced. Registered by the maps library beside its preparer; without it no map's project
// IDs can be changed.
class IMapProjectIDTranslator {
 public:
  virtual ~IMapProjectIDTranslator() = default;
  virtual bool ChangeMapProjectIDs(const TVarnikStream& AContent, const TStringList& ATranslation,
                                   TVarnikStream& AChanged) = 0;
};

// Registered at start-up, before requests run; null unregisters.
void RegisterMapProjectIDTranslator(IMapProjectIDTranslator* ATranslator);
// Null until registered.
IMapProjectIDTranslator* MapProjectIDTranslator();
void RegisterDocumentContentPreparer(IDocumentContentPreparer* APreparer);
void RegisterDocumentLinkRetargeter(IDocumentLinkRetargeter* ARetargeter);
// Null until registered.
IDocumentLinkRetargeter* DocumentLinkRetargeter();
void RegisterPortalMapProducer(IPortalMapProducer* AProducer);

// The largest document, linked or stored, that is read or copied to be shown, in bytes: the
// service's setting, read under the request lock; 1 GiB until the service registers its source.
using TDocumentSizeLimitSource = std::int64_t (*)();
inline constexpr std::int64_t kDefaultDocumentSizeLimit = std::int64_t{1} << 30;
void RegisterDocumentSizeLimit(TDocumentSizeLimitSource ASource);
std::int64_t DocumentSizeLimit();

// The five-line answer of "/ShowDocument"; CR and LF inside a value become blanks so that no
// stored value can add a line. The type loses its control characters, as in the copy's name.
std::string ShowDocumentAnswerText(std::string_view AFileName, bool ADeleteTempFile, std::string_view ADocumentType,
                                   std::string_view AName);

// Writes AData to a new file AFileName, created exclusively with mode 0600: an existing file
// or link of that name is removed first, never written through.
void WriteExclusiveDocumentCopy(const std::string& AFileName, const std::vector<std::uint8_t>& AData);

// The name of the copy of a stored document: the temporary folder, a new base name, " (" +
// 2355 + " " + 2891 + ")" and "." + the type without control characters and with path
// delimiters made "_".
std::string DocumentCopyFileName(std::string_view ADocumentType);

// The operations of 5.154 over one open database.
class TDocumentShow {
 public:
  explicit TDocumentShow(TGClass_Database& ADatabase) : FDatabase(ADatabase) {}

  void DOCUMENTS_ADCPrepare(TGClass_DocumentItem& AItem, TADC_PrepareOptions AOptions);
  void DOCUMENTS_PrepareDocumentItemsData(TGClass_DocumentItems& AItems, TADC_PrepareOptions AOptions);
  // A file holding the document: a linked regular file the gate admits, or a new copy of stored
  // content; either within DocumentSizeLimit().
  std::string DOCUMENTS_ADCPrepareOLE(TGClass_DocumentItem& AItem, bool ARememberTempFile);
  // The answer text of "/ShowDocument" (ABuildPortalParams) or, without it, the display hook.
  std::string DOCUMENTS_ShowDocument(std::string_view ALinkObjectID, std::string_view ADocumentName,
                                     bool ABuildPortalParams);
  void DOCUMENTS_DisplayDocument(TGClass_DocumentItem* AItem);
  void DOCUMENTS_SaveAs(TGClass_DocumentItem& AItem, const std::string& AFileName);

  std::int32_t DOCUMENTS_GetADCIDByMapName(std::string_view AMapName);
  // Result and thumbnail answer 10226 unless the user may see the map.
  std::string DOCUMENTS_ProducePortalMap(std::string_view AMapName, std::string_view AUserName,
                                         std::string_view ALayer, const std::string& ATempFileName,
                                         std::string_view AQueryParams, bool& ADoCaching,
                                         TG_Varnik& AWebCacheConfig);
  std::vector<std::uint8_t> DOCUMENTS_ProducePortalMapThumb(std::string_view AMapName, std::string_view AUserName);
  bool DOCUMENTS_ProducePortalMapAllowed(std::string_view AMapName, std::string_view AUserName);

 private:
  std::unique_ptr<TGClass_DocumentItem> ReadMapDocument(std::string_view AMapName);
  IPortalMapProducer& MapProducer() const;

  TGClass_Database& FDatabase;
};

}  // namespace varnik
