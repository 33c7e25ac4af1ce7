// Layout lists (".VLL", class 202: the layouts themselves, with pictures, groups and reports) and
// layout collections (".VLC", class 1235: references to single ".VLO" layout files, with reports
// over the references' IDs), and the run-time lists of both (438, 1240).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "graphics/document/LayoutPartInterfaces.h"

namespace varnik {

class TGClass_Graphic;
class TGClass_IDList;
class TGClass_NamedIDList;
class TGClass_Picture;
class TGClass_LayoutList;
class TSObject;

// The version-2 layout-list object (old stream class 3006) of files up to version 0.15 offers
// this; the legacy library, above this one, implements it on the object it reads.
class ILegacyLayoutList {
 public:
  // Fills AList: one layout per stored graphic, one picture per stored picture, one group and
  // one report per stored group and report (names and ID lists in order).
  virtual void ConvertLegacyLayoutList(TGClass_LayoutList& AList) const = 0;

 protected:
  ~ILegacyLayoutList() = default;
};

// Class 205: a named picture of a layout list.
class TGClass_LayoutListPicture : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { PictureNameIdent = 1, PictureIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override { return PictureName(); }
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;

  std::string PictureName() const { return GetPVString(PictureNameIdent); }
  void SetPictureName(std::string_view value) { SetPVString(PictureNameIdent, value); }
  TGClass_Picture* Picture() const;
};

// Class 206: "Images".
class TGClass_LayoutListPictures : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;

  TGClass_LayoutListPicture* PictureAt(std::int32_t index) const;
  TGClass_LayoutListPicture* AddPicture(std::string_view AName);
};

// A group (213) or a report (214): a name and an ordered list of layout IDs (item 1, class 208).
class TGClass_LayoutIDsEntry : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { NamedIDsIdent = 1 };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;

  TGClass_NamedIDList* GetNamedIDs() const;
  TGClass_IDList* LayoutIDs() const;
  std::string Name() const;
  void SetName(std::string_view value);
  std::vector<std::uint32_t> IDs() const;
  void SetIDs(const std::vector<std::uint32_t>& ids);
};

class TGClass_LayoutGroup final : public TGClass_LayoutIDsEntry {
  VARNIK_CLASS_DECLARE()

 public:
};

class TGClass_LayoutReport final : public TGClass_LayoutIDsEntry {
  VARNIK_CLASS_DECLARE()

 public:
};

// Class 210: "Layout groups".
class TGClass_LayoutGroups : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_LayoutGroup* GroupAt(std::int32_t index) const;
  TGClass_LayoutGroup* AddGroup(std::string_view AName, const std::vector<std::uint32_t>& ids);
};

// Class 211: "Reports".
class TGClass_LayoutReports : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_LayoutReport* ReportAt(std::int32_t index) const;
  TGClass_LayoutReport* AddReport(std::string_view AName, const std::vector<std::uint32_t>& ids);
  // Names compared ignoring case; -1 / null when none.
  std::int32_t GetReportIdxByName(std::string_view ReportName) const;
  TGClass_LayoutReport* GetReportByName(std::string_view ReportName) const;
  // Removes the first occurrence of the ID from every report.
  void DeleteIDFromEveryReport(std::uint32_t ID);
};

// Class 201: "All layouts", the graphics of a layout list (also a collection's working copies).
class TGClass_LayoutCollection : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_Graphic* LayoutAt(std::int32_t index) const;
  void SetAllToLayoutStyle();
  // The user class names, compared ignoring case, pairwise different.
  bool IsLayoutNamesUnique() const;
};

// Class 202: a layout list, stored as ".VLL" ("Varnik20-LAYLST" 0.18, old stream class 3006).
class TGClass_LayoutList : public TG_Varnik, public IVarnikLayoutList {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { LayoutsIdent = 1, LayoutListPicturesIdent, LayoutGroupsIdent, ReportsIdent };

  void InitProperties() override;
  void InitRuntime() override;
  void AssignRuntime(const TG_Varnik& source) override;
  std::string GetClassFileName() const override { return FClassFileName; }
  void SetClassFileName(const std::string& value) override { FClassFileName = value; }
  // The file name without folder and extension; ADCName without one.
  std::string GetUserClassName() const override;
  // Version 0.15 and older: the legacy object, converted; 0.16: the current reader with 8-bit
  // texts; 0.17 on: the current reader. FirstCalculation follows.
  void LoadVarnikClassFromStream(TVarnikStream& S) override;
  void ConvertLegacyObject(TSObject& legacy) override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;

  // IVarnikLayoutList
  bool HasLayoutInLayoutList(std::string_view ADescription) const override;
  TG_Varnik* LayoutListPictureByName(std::string_view APictureName) const override;

  TGClass_LayoutCollection* GetLayouts() const;
  TGClass_LayoutListPictures* GetLayoutListPictures() const;
  TGClass_LayoutGroups* GetLayoutGroups() const;
  TGClass_LayoutReports* GetReports() const;

  std::int32_t LayoutCount() const;
  TGClass_Graphic* LayoutAt(std::int32_t index) const;
  std::int32_t IndexOfLayout(const TGClass_Graphic* AnLayout) const;
  void AtFreeLayout(std::int32_t Idx);
  void AtInsertLayout(std::int32_t Idx, std::unique_ptr<TGClass_Graphic> AnLayout);
  // The new LListID.
  std::uint16_t AddLayout(std::unique_ptr<TGClass_Graphic> NewLayout);
  void ExchangeLayout(TGClass_Graphic& OldLayout, const TGClass_Graphic& NewLayout);
  void DeleteLayout(std::uint32_t ID);
  TGClass_Graphic* GetLayoutByLListID(std::uint32_t ALListID, bool IfNotFoundGetFirst) const;
  // Case-sensitive; -1 when none.
  std::int32_t GetLListIDByName(std::string_view AName) const;
  std::uint16_t GetFreeLListID() const;

  TGClass_LayoutListPicture* GetLayoutListPictureByName(std::string_view AName) const;
  TGClass_Picture* GetPictureByName(std::string_view AName) const;
  void GetImageNames(std::vector<std::string>& LayoutListImages) const;

  std::int32_t GetFirstLayoutIdxOfReport(const TGClass_LayoutReport& Report) const;
  std::int32_t GetFirstLayoutIdxOfReport(std::int32_t ReportIndex) const;
  TGClass_Graphic* GetFirstLayoutOfReport(const TGClass_LayoutReport& Report) const;
  bool EqualReportPageSizes(const TGClass_LayoutReport& Report) const;
  // The layouts the IDs name, IDs without layout skipped.
  std::vector<TGClass_Graphic*> LayoutsOfIDs(const std::vector<std::uint32_t>& IDs) const;

  void FirstCalculation();
  void SaveToFileExt(const std::string& FileName);
  // Exports the list as a layout collection AFileName, the layouts into its sub-folder.
  void SaveTOVLR(const std::string& AFileName);
  // A layout list answers the report request with a refusal text.
  std::string PORTAL_ProduceReport() const;

  std::string ADCName;
  bool BadLayoutList = false;
  std::int32_t ActLayoutNumb = 0;
  TG_Varnik* PAllQVLayoutsFolder = nullptr;  // not owned

 private:
  std::string FClassFileName;
};

class TGClass_LayoutReference;

// Class 1234: "Available layouts".
class TGClass_LayoutReferences : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  // The server answers the folder question with its non-interactive answer: nothing imported.
  bool ImportCollectionClass() override { return false; }
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  void BeforeDeleteCollectionItem(TG_Varnik* member, bool& handled) override;

  TGClass_LayoutReference* ReferenceAt(std::int32_t index) const;
  // The reference whose ID equals it; null when none.
  TGClass_LayoutReference* ReferenceByID(std::uint32_t ID) const;
  std::uint16_t GetFreeID() const;
  TGClass_LayoutReference* AddLayoutReferenceFromVLL(const std::string& ALayoutFileName, std::uint16_t AOldLListID);
  // A reference to a file named relative to the collection's folder, with its ID, appended.
  TGClass_LayoutReference* AddLayoutReference(std::string_view ARelativeFileName, std::uint16_t AID);
};

// Class 1233: a reference to one ".VLO" file by its name relative to the collection's folder.
class TGClass_LayoutReference : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { RelativeFileNameIdent = 1, IDIdent };

  ~TGClass_LayoutReference() override;
  void InitProperties() override;
  void FreeRuntime() override;
  // Loads the referenced layout (AddLayoutRuntimeInstance).
  void AfterInitProperties() override;
  // The loaded layout's name, else "Invalid: " + the expected file name.
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;
  TVarValue GetSortValue() const override;
  void AfterAddCollectionItem() override;

  std::string RelativeFileName() const { return GetPVString(RelativeFileNameIdent); }
  void SetRelativeFileName(std::string_view value) { SetPVString(RelativeFileNameIdent, value); }
  std::uint16_t ID() const { return GetPVWord16(IDIdent); }
  void SetID(std::uint16_t value) { SetPVWord16(IDIdent, value); }
  std::string GetRealFileName() const;
  void SetRealFileName(const std::string& Value);
  // The real file name when it lies inside the collection's folder tree or a configured layout
  // folder; empty otherwise (such a file is never opened).
  std::string ConfinedFileName() const;
  TGClass_Graphic* ReferencedLayout() const { return FReferencedLayout.get(); }
  void AddLayoutRuntimeInstance();
  void ClearLayoutRuntimeInstance();

 private:
  std::unique_ptr<TGClass_Graphic> FReferencedLayout;
};

// Class 1235: a layout collection, stored as ".VLC" ("Varnik-LayoutReferenceList" 1.0).
class TGClass_LayoutReferenceList : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { LayoutReferencesIdent = 1, LayoutReportsIdent };

  ~TGClass_LayoutReferenceList() override;
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  std::string GetClassFileName() const override { return FClassFileName; }
  void SetClassFileName(const std::string& value) override { FClassFileName = value; }
  // "Layout list" while it has no file name, else Displayname.
  std::string GetUserClassName() const override;
  void BeforeDeleteCollectionItem(TG_Varnik* member, bool& handled) override;

  TGClass_LayoutReferences* GetLayoutReferences() const;
  TGClass_LayoutReports* GetLayoutReports() const;
  bool GetWasLoaded() const { return !FClassFileName.empty(); }
  // The file name without folder, cut before its first "."; empty without one.
  std::string GetDisplayname() const;

  // Working copies of the referenced layouts, position i for the reference at position i after
  // the references were sorted by ascending ID; an empty graphic where none is loaded.
  void PrepareRuntimeLayouts();
  // The same, but only references whose ID is listed are copied; the others hold an empty
  // graphic as well (a copy is a stream round trip of the whole layout: a report copies only
  // what it may repeat).
  void PrepareRuntimeLayouts(const std::vector<std::uint32_t>& AIDsToCopy);
  TGClass_LayoutCollection* RuntimeLayouts() const { return FRuntimeLayouts.get(); }
  // Never raises: false for any position outside the references.
  bool GetIsValidLayout(std::int32_t AIndex) const noexcept;
  std::vector<TGClass_Graphic*> LayoutsOfIDs(const std::vector<std::uint32_t>& IDs) const;

 private:
  // Null copies every reference.
  void MakeRuntimeLayouts(const std::vector<std::uint32_t>* AIDsToCopy);

  std::string FClassFileName;
  std::unique_ptr<TGClass_LayoutCollection> FRuntimeLayouts;
};

// Class 438: the quick-view tree's run-time list of layout lists.
class TGClass_LayoutLists : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
};

// Class 1240: the quick-view tree's run-time list of layout collections.
class TGClass_LayoutReferenceLists : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// Reads a layout list's or a scene list's stream, which carry the layout graphics' versions:
// the header is checked against idf; up to 0.15 the legacy object (read from the header on with
// 8-bit texts) is handed to AObject's ConvertLegacyObject, 0.16 is the current form with 8-bit
// texts, later ones the current form. The reader's version bytes are put back afterwards.
void LoadLayoutVersionedStream(TG_Varnik& AObject, TVarnikStream& S, const TSTMIdf& idf);

// Loads a ".VLL" or ".VLC" file with header check; the load's errors propagate.
std::unique_ptr<TGClass_LayoutList> LoadLayoutListFile(const std::string& FileName);
std::unique_ptr<TGClass_LayoutReferenceList> LoadLayoutCollectionFile(const std::string& FileName);

// The layout lists' and collections' classes, offered by ProvideLayoutClasses.
void ProvideLayoutListClasses();

}  // namespace varnik
