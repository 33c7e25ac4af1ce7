// The documents an element shows as pictures (core photos, scans): the list of document items, the
// last loading problem and the cache of rendered picture-log pages. Log columns and picture
// elements each own one, made and freed with their run-time state. A picture is an item's
// prepared content of the raster kind.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/model/ObjectCollection.h"
#include "core/text/StringList.h"

namespace varnik {

class IDocumentPreparedContent;
class TGClass_DocumentItems;

// One rendered page of a picture log and the depth range it shows.
class TADCPictureLogPage {
 public:
  TADCPictureLogPage();
  ~TADCPictureLogPage();

  std::int32_t Page = 0;
  double BegPage = 0;
  double EndPage = 0;
  // The rendered picture; empty (null) until the log element stores it.
  std::unique_ptr<IDocumentPreparedContent> PageImage;
};

class TADCPictureLogHeader {
 public:
  TADCPictureLogHeader();
  ~TADCPictureLogHeader();

  std::unique_ptr<IDocumentPreparedContent> HeaderImage;  // empty (null) until stored
};

class TADCPictureLogPages {
 public:
  // The first page of that number with exactly these depths (no tolerance: a page drawn for
  // other depths is another page); null when none.
  TADCPictureLogPage* FindPage(std::int32_t APage, double ABegin, double AEnd) const;
  // A new page with an empty picture, appended.
  TADCPictureLogPage* AddPage(std::int32_t APage, double ABegin, double AEnd);
  // Frees every page and the header.
  void Clear();
  // Frees every page; the header stays.
  void ClearPages() { FPages.FreeAll(); }
  std::int32_t Count() const { return FPages.Count(); }
  TADCPictureLogPage* At(std::int32_t AIndex) const { return FPages.At(AIndex); }

  std::unique_ptr<TADCPictureLogHeader> Header;

 private:
  TVarnikObjectCollectionBase<TADCPictureLogPage> FPages;
};

class TADCGraphicADCs {
 public:
  TADCGraphicADCs();
  ~TADCGraphicADCs();
  TADCGraphicADCs(const TADCGraphicADCs&) = delete;
  TADCGraphicADCs& operator=(const TADCGraphicADCs&) = delete;

  std::string ActProblem;
  std::int32_t ActProblemMsgID = 0;
  std::string LastLoadedFile;
  std::string ADCObjectsPRJID;
  std::string ADCObjectsINVID;
  // The document items in display order.
  std::unique_ptr<TGClass_DocumentItems> ADCList;
  TStringList ForeignADCIDs;
  TADCPictureLogPages PictureLogPages;

  // Texts and message ID emptied, the items and the foreign IDs freed, the cached pages freed
  // (the header stays).
  void Clear();
  void ClearPictureLogPages() { PictureLogPages.Clear(); }
  // Drops every item whose document type is no picture type (JPEG, JPG, BMP, PNG, TIFF, ICO,
  // PCX, TIF, any case); an empty type is none.
  void KeepImagesOnly();
  // Drops every item without a raster picture of non-zero width and height.
  void RemoveEmptyPictures();
  // Turns each item's picture by the non-zero angle of its picture-log information.
  void RotateImages();
};

}  // namespace varnik
