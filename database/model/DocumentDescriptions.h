// Document descriptions, photos and file links of an open database: description rows with map
// display options and borehole-picture placements, photos stored as documents, linked files
// and web links added to the database, and the look-ups of files already linked.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace varnik {

class TStringList;
class TVarnikStream;
class TGClass_Database;
class TGClass_DocumentItem;
class TGClass_DocumentItems;
class TGClass_DocumentsOfObject;
class TGClass_DocumentStructureNode;
class TGClass_TableStructure;

class TDocumentDescriptions {
 public:
  explicit TDocumentDescriptions(TGClass_Database& ADatabase) : FDatabase(ADatabase) {}

  void DOCUMENTS_LoadDocumentDescription(TGClass_DocumentItem& AItem);
  std::string DOCUMENTS_GetEGISDocInfo(TGClass_DocumentItem& AItem);
  void DOCUMENTS_SetEGISDocInfo(TGClass_DocumentItem& AItem, std::string_view ADisplayOption);
  // Items without a depth range leave the collection; an empty unit system keeps stored values.
  void DOCUMENTS_LoadBoreholeImageDescriptions(TGClass_DocumentItems& AItems, std::string_view AUnitSystem);
  void DOCUMENTS_AddPhoto(TGClass_DocumentsOfObject& AOwner, TGClass_DocumentStructureNode* AParentNode,
                          std::string_view AName, const TVarnikStream& APicture);
  std::unique_ptr<TGClass_DocumentItem> DOCUMENTS_InsertLink(TGClass_DocumentsOfObject& ADatabaseDocuments,
                                                             std::string_view AInputName,
                                                             std::string_view ADescriptionType, bool AIsWebLink);
  // Without an owner every name goes to AResult.
  void DOCUMENTS_CheckAlreadyInserted(const TGClass_DocumentsOfObject* AOwner, const TStringList& AInputFiles,
                                      TStringList& AResult, TStringList& AAlreadyIn);
  std::int32_t DOCUMENTS_CheckAlreadyInsertedFile(const TGClass_DocumentsOfObject* AOwner,
                                                  std::string_view AFileName);
  void DOCUMENTS_GetLinkedDocumentFileNames(TStringList& AList, bool AShortPath);

 private:
  // The description table (table type 33) of a description type, or null.
  TGClass_TableStructure* DescriptionStructure(std::string_view ADescriptor) const;

  TGClass_Database& FDatabase;
};

}  // namespace varnik
