// Favoured layouts (630 to 632): the layouts a stored query or a map layer query offers first
// when its objects are shown as graphics, each named by the key the quick-view tree resolves.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TCollectionOptions;

// Class ID 630.
class TGClass_FavouredLayout : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { FavLayoutFileIdent = 1, FavLayoutNameIdent, IsStartLayoutIdent };

  void InitProperties() override;
  // "not defined" (3469) without a file; else the expanded file's name without folder and
  // extension, with " / " and FavLayoutName when that is set.
  std::string GetUserClassName() const override;
  // "Layout" and "IsStartLayout" only.
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;

  std::string FavLayoutFile() const { return GetPVString(FavLayoutFileIdent); }
  void SetFavLayoutFile(std::string_view value) { SetPVString(FavLayoutFileIdent, value); }
  // Empty for a single layout file, else "LAYOUT:" or "REPORT:" and the entry's name.
  std::string FavLayoutName() const { return GetPVString(FavLayoutNameIdent); }
  void SetFavLayoutName(std::string_view value) { SetPVString(FavLayoutNameIdent, value); }
  bool IsStartLayout() const { return GetPVBoolean(IsStartLayoutIdent); }
  void SetIsStartLayout(bool value) { SetPVBoolean(IsStartLayoutIdent, value); }

  // FavLayoutFile with every "$%VARNIKROOT$" (any case) replaced by the program-data folder
  // without its trailing delimiter.
  std::string FavLayoutFileName() const;
  // FavLayoutFile without folder and extension; the macro is not expanded.
  std::string Layout() const;
  // The quick-view tree's key: the file, or FavLayoutName + "|" + the file.
  std::string GetCOMParameter() const;
};

// Class ID 631.
class TGClass_FavouredLayouts : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // Members of other classes in a stream are not loaded.
  void InitProperties() override;
  // By where the list is held: a map layer query's (686) item 1 "Multiple selection" (3115),
  // its other list "Single selection" (11024); a 632's item 1 "For query" (1062), its other
  // "For results of the query" (1091); elsewhere "Favourite layouts" (1058).
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_FavouredLayout* Item(std::int32_t index) const;
  // The first item marked as start layout, else the first item; null for an empty list.
  TGClass_FavouredLayout* FindStartLayout() const;
  // The first item whose COM parameter equals COMParameter ignoring case; null otherwise.
  TGClass_FavouredLayout* HasLayout(std::string_view COMParameter) const;
  // Every item's upper-cased file and name joined without separator: tells whether a list
  // differs from the one shown last.
  std::string GetFullIdent() const;
};

// Class ID 632: item 9 of a stored query.
class TGClass_FavouredQueryLayouts : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { QueryLayoutsIdent = 1, ResultLayoutsIdent };

  void InitProperties() override;
  // "Favourite layouts" (1058).
  std::string GetUserClassName() const override;

  // Layouts for the whole query, several objects at once.
  TGClass_FavouredLayouts* GetQueryLayouts() const;
  // Layouts for single result objects.
  TGClass_FavouredLayouts* GetResultLayouts() const;
};

void ProvideFavouredLayoutClasses();

}  // namespace varnik
