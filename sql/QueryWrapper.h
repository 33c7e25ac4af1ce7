// TGFDQuery: a query over a TVDODatabase with a zero-based record number, and a small headless
// binding of its fields to named value holders, including lookup lists filled from a dictionary.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/MemoryTable.h"
#include "core/model/Variant.h"
#include "sql/VDODatabase.h"

namespace varnik {

class TGFDQuery;
class TVarnikBindLink;

// What a lookup link needs of a dictionary: its codes exported as a memory table with the
// value column named AValueFieldName and the shown text in "DisplayName". The dictionary class
// itself belongs to the catalogues, a higher layer; it implements this.
class IVarnikDictionaryTableExport {
 public:
  virtual void GetDictionaryAsTable(TVarnikMemTable& ATable, std::string_view AValueFieldName) const = 0;

 protected:
  ~IVarnikDictionaryTableExport() = default;
};

// One entry of a lookup list: the stored value and the text shown for it.
struct TVarnikLookupItem {
  TVarValue Value;
  std::string DisplayName;
};

// A control of a form without a screen: a named value holder. A change made through SetValue
// is what a user's edit would be; a link with track on carries it into the query at once.
class TVarnikControl {
 public:
  explicit TVarnikControl(std::string_view AName) : FName(AName) {}
  ~TVarnikControl();
  TVarnikControl(const TVarnikControl&) = delete;
  TVarnikControl& operator=(const TVarnikControl&) = delete;

  const std::string& Name() const { return FName; }
  const TVarValue& Value() const { return FValue; }
  void SetValue(const TVarValue& AValue);
  // A lookup control: the list it offers, and the text shown for its value (empty when the
  // value is not in the list).
  const std::vector<TVarnikLookupItem>& Items() const { return FItems; }
  std::string DisplayText() const;

 private:
  friend class TVarnikBindLink;

  std::string FName;
  TVarValue FValue;
  std::vector<TVarnikLookupItem> FItems;
  TVarnikBindLink* FLink = nullptr;  // not owned
};

// A link from a control to a field of the query's data source; a fill link also gives the
// control its list. Owned by the data source.
class TVarnikBindLink {
 public:
  TVarnikBindLink(TGFDQuery& AQuery, TVarnikControl& AControl, std::string_view AFieldName, bool ATrack);
  ~TVarnikBindLink();
  TVarnikBindLink(const TVarnikBindLink&) = delete;
  TVarnikBindLink& operator=(const TVarnikBindLink&) = delete;

  TVarnikControl* Control() const { return FControl; }
  const std::string& FieldName() const { return FFieldName; }
  bool Track() const { return FTrack; }
  // Fills the control's list from the rows of a memory table: stored value and shown text.
  void FillList(const TVarnikMemTable& ATable, std::string_view AValueField, std::string_view ADisplayField);
  // The control shows the field of the query's current record.
  void Refresh();
  // The control changed: with track on the value goes into the current record.
  void ControlChanged();

 private:
  friend class TVarnikControl;

  TGFDQuery& FQuery;
  TVarnikControl* FControl;  // null once the control is gone
  std::string FFieldName;
  bool FTrack;
};

// The data source over a query: its links.
class TVarnikBindSource {
 public:
  explicit TVarnikBindSource(TGFDQuery& AQuery) : FQuery(AQuery) {}
  TVarnikBindLink& AddLink(TVarnikControl& AControl, std::string_view AFieldName, bool ATrack);
  std::int32_t LinkCount() const { return static_cast<std::int32_t>(FLinks.size()); }
  TVarnikBindLink& Link(std::int32_t AIndex) const { return *FLinks.at(static_cast<std::size_t>(AIndex)); }
  void RefreshAll();

 private:
  TGFDQuery& FQuery;
  std::vector<std::unique_ptr<TVarnikBindLink>> FLinks;
};

// One dictionary as a table for a lookup link: its own copy of the dictionary, and the data
// source the lookup list is taken from.
class TVarnikDictionaryHelper {
 public:
  TVarnikDictionaryHelper() = default;
  TVarnikMemTable& BindingTable() { return FDictionaryTable; }
  const TVarnikMemTable& BindingTable() const { return FDictionaryTable; }

 private:
  TVarnikMemTable FDictionaryTable;
};

// A query on one connection. Open reads every row at once (the access layer's rows); the
// record number is zero-based and -1 without a record.
class TGFDQuery {
 public:
  explicit TGFDQuery(TVDODatabase& AConnection);
  ~TGFDQuery();
  TGFDQuery(const TGFDQuery&) = delete;
  TGFDQuery& operator=(const TGFDQuery&) = delete;

  TVDODatabase& Connection() const { return FConnection; }
  std::string SQL;
  TVDOParams Params;

  // Reads SQL with Params; the first record becomes current. Errors of the connection pass on
  // and leave the query closed.
  void Open();
  void Close();
  bool Active() const { return FActive; }

  std::int32_t RecordCount() const { return static_cast<std::int32_t>(FResult.Rows.size()); }
  std::int32_t RecNo() const { return FRecNo; }
  // Moves to that record, clamped to the first and the last; nothing on an empty query.
  void SetRecNo(std::int32_t AValue);
  void First();
  void Next();  // at the last record Eof becomes true and the position stays
  void Prior();
  void Last();
  bool Eof() const { return FEof; }
  bool Bof() const { return FBof; }

  std::int32_t FieldCount() const { return static_cast<std::int32_t>(FResult.Fields.size()); }
  const TVDOFieldDesc& FieldDesc(std::int32_t AIndex) const {
    return FResult.Fields.at(static_cast<std::size_t>(AIndex));
  }
  // By name ignoring ASCII case; -1 when there is none.
  std::int32_t FindField(std::string_view AName) const;
  // The value of the current record; EVarnikError for an unknown field, Null without a record.
  TVarValue FieldValue(std::string_view AName) const;
  // Changes the current record as read (the rows are a cache: nothing is written back here).
  void SetFieldValue(std::string_view AName, const TVarValue& AValue);

  // The data source; null until the first link.
  TVarnikBindSource* BindSourceDB() const { return FBindSourceDB.get(); }
  void AddComponentLink(TVarnikControl& AOwner, std::string_view ABindingFieldName);
  void AddLookupComponentLink(TVarnikControl& AComponent, std::string_view Value,
                              const IVarnikDictionaryTableExport& AVarnikDictionary);
  std::int32_t DictionaryHelperCount() const { return static_cast<std::int32_t>(FVarnikDictionaryList.size()); }
  const TVarnikDictionaryHelper& DictionaryHelper(std::int32_t AIndex) const {
    return *FVarnikDictionaryList.at(static_cast<std::size_t>(AIndex));
  }

 private:
  void MoveTo(std::int32_t ARecNo);
  TVarnikBindSource& BindSource();

  TVDODatabase& FConnection;
  TVDOReadResult FResult;
  bool FActive = false;
  std::int32_t FRecNo = -1;
  bool FEof = true;
  bool FBof = true;
  std::vector<std::unique_ptr<TVarnikDictionaryHelper>> FVarnikDictionaryList;
  std::unique_ptr<TVarnikBindSource> FBindSourceDB;  // after the helpers: links die first
};

// Converts between the values of the access layer and the core's variants.
TVarValue VarValueOfVDOValue(const TVDOValue& AValue);
TVDOValue VDOValueOfVarValue(const TVarValue& AValue);

}  // namespace varnik
