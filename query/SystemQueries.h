// System queries: the ".VSQ" files of the query-definition folder, the process-wide collection
// the core start loads and a reload swaps, and the query-definition records of older streams.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TCollectionOptions;
class TGClass_GQQuery;
class TStringList;

// One system query (class ID 1254): item 1 the query, run-time the file it came from.
class TGClass_GQSystemQuery : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { GQQueryIdent = 1 };

  void InitProperties() override;
  void AssignRuntime(const TG_Varnik& source) override;

  TGClass_GQQuery* GetGQQuery() const;
  const std::string& FileName() const { return FFileName; }
  void SetFileName(std::string value) { FFileName = std::move(value); }

  // The file name without folder and extension: the display, compare and sort name.
  std::string GetUserClassName() const override;
  TVarValue GetSortValue() const override;
  bool CollectionCompareItemID(std::string& id) const override;  // the name upper-cased

 private:
  std::string FFileName;
};

// The collection of system queries (class ID 1255).
class TGClass_GQSystemQueries : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  // Null outside 0 to Count - 1.
  TGClass_GQSystemQuery* SystemQuery(std::int32_t index) const;
  // The folder last loaded, with its trailing delimiter.
  const std::string& Folder() const { return FFolder; }

  // Replaces the content by the "*.VSQ" files of the folder and its sub-folders, in sorted
  // order; an empty AFolder is the configuration's QueryDefFolder. A file that does not load
  // stays as an entry with what was read; a missing folder loads nothing. Never raises.
  void LoadSysQueries(std::string_view AFolder);
  // Writes the query of each listed file that has a system query, in list order, creating the
  // file's folder first (EVarnikError 2759 stops the save there). Each file is written to a
  // temporary file and renamed into place.
  void SaveSysQueries(const TStringList& AFileList) const;
  // The first system query of that file (ignoring case) becomes a copy of AnSysQuery.
  void SysQueryChanged(const TGClass_GQQuery& AnSysQuery, std::string_view SysQueryFileName);
  // The first system query whose file name equals FileName ignoring case; null when none.
  TGClass_GQSystemQuery* FindSystemQueryByFileName(std::string_view FileName) const;
  // The files whose queries are new or differ from those of AnOldGQSystemQueries (null: all).
  void GetChangedQueryFiles(TStringList& AFileNames, const TGClass_GQSystemQueries* AnOldGQSystemQueries) const;

  std::string GetUserClassName() const override;  // message 4601
  std::int32_t GetHelpClassID() const override { return 9038; }

 protected:
  void InitRuntime() override { FFolder.clear(); }

 private:
  std::string FFolder;
};

// A query definition (class ID 1077); kept so that class streams holding one can be read.
class TGClass_GQQueryDef : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { IDIdent = 1, DescriptorIdent, NameIdent, OwnerIdent, GQQueryIdent };

  void InitProperties() override;

  std::int32_t ID() const { return GetPVInt32(IDIdent); }
  void SetID(std::int32_t value) { SetPVInt32(IDIdent, value); }
  std::string Descriptor() const { return GetPVString(DescriptorIdent); }
  void SetDescriptor(std::string_view value) { SetPVString(DescriptorIdent, value); }
  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  std::string Owner() const { return GetPVString(OwnerIdent); }
  void SetOwner(std::string_view value) { SetPVString(OwnerIdent, value); }
  // Item 5 exists only once a query was set: null before.
  TGClass_GQQuery* GQQuery() const;
  void SetGQQuery(std::unique_ptr<TGClass_GQQuery> value);
};

// A collection of query definitions (class ID 1078).
class TGClass_GQQueryDefs : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// ---- The process-wide collection ----
// Loaded at the core start and never changed afterwards: a reader keeps the collection it
// took for as long as it needs it, while a reload builds a new one and swaps it in. Null
// outside the core start.
std::shared_ptr<const TGClass_GQSystemQueries> GlobalSystemQueries();
// Loads a new collection from AFolder (empty: the QueryDefFolder) and swaps it in.
void ReloadGlobalSystemQueries(std::string_view AFolder = {});

// The classes for the class-ID table, and the core start's parts (step 1 creates the empty
// collection, step 17 loads it, the stop frees it).
void ProvideSystemQueryClasses();
void RegisterSystemQueryServices();

}  // namespace varnik
