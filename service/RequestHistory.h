// The request history: one item per executed request, read and pruned by the administration
// channel ("GET_RequestHistory") while the request handling adds and finishes items.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"

namespace varnik {

// Class ID 1685. Items: 1 RequestName, 2 StartTime, 3 FinishTime, 4 ParamInfo, 5 HashCode.
class TGClass_HTTP_RequestHistoryItem : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    RequestNameIdent = 1, StartTimeIdent = 2, FinishTimeIdent = 3, ParamInfoIdent = 4, HashCodeIdent = 5
  };

  void InitProperties() override;

  std::string RequestName() const { return GetPVString(RequestNameIdent); }
  void SetRequestName(std::string_view value) { SetPVString(RequestNameIdent, value); }
  double StartTime() const { return GetPVTDateTime(StartTimeIdent); }
  void SetStartTime(double value) { SetPVTDateTime(StartTimeIdent, value); }
  double FinishTime() const { return GetPVTDateTime(FinishTimeIdent); }
  void SetFinishTime(double value) { SetPVTDateTime(FinishTimeIdent, value); }
  std::string ParamInfo() const { return GetPVString(ParamInfoIdent); }
  void SetParamInfo(std::string_view value) { SetPVString(ParamInfoIdent, value); }
  std::int32_t HashCode() const { return GetPVInt32(HashCodeIdent); }
  void SetHashCode(std::int32_t value) { SetPVInt32(HashCodeIdent, value); }

  // Running until FinishTime is set.
  bool Running() const { return FinishTime() == 0.0; }
  // Milliseconds from StartTime to FinishTime; 0 when FinishTime lies before StartTime.
  std::int64_t Duration() const;

  // Numbers the items of one history for the transmission (run-time only).
  std::uint64_t Serial() const { return FSerial; }
  void SetSerial(std::uint64_t value) { FSerial = value; }

 private:
  std::uint64_t FSerial = 0;
};

// Class ID 1687: the collection of the items, oldest first.
class TGClass_HTTP_RequestHistoryItems : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(class TCollectionOptions& options) const override;
  TGClass_HTTP_RequestHistoryItem* Item(std::int32_t index) const;
};

// What "GET_RequestHistory" sends: the history's class stream at one moment and which of the
// items it held had finished then.
struct TRequestHistoryTransmission {
  std::vector<std::uint8_t> Stream;
  std::vector<std::uint64_t> FinishedSerials;  // ascending
};

// More items than this make AddItem drop the oldest first: at most 1001 items.
inline constexpr std::int32_t kMaxRequestHistoryItems = 1000;

// Class ID 1686. Child 1 HTTP_RequestHistoryItems. The operations below take the history's own
// lock; Items() and the class-stream operations of TG_Varnik are for a history no other
// thread uses.
class TGClass_HTTP_RequestHistory : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { HTTP_RequestHistoryItemsIdent = 1 };

  void InitProperties() override;
  void InitRuntime() override { FTransmitted = false; }
  // A loaded collection holds only the items that were stored: none of them is dropped.
  void AfterTGLoad() override { FDropped = 0; }

  // The items, oldest first; for a history no other thread uses.
  TGClass_HTTP_RequestHistoryItems* HTTP_RequestHistoryItems() const;

  // While more than 1000 items are held the oldest is freed; then a running item stamped now
  // is appended. The result numbers the item for FinishItem.
  std::uint64_t AddItem(std::string_view ARequestName, std::string_view AParamInfo, std::int32_t AHashCode);
  // Sets the FinishTime of that item to now; nothing when it is gone. A request its client
  // cancelled also gets the text of message 20311 appended to its ParamInfo, on a line of its
  // own: the stored item has no field for it.
  void FinishItem(std::uint64_t ASerial, bool ACancelled = false);

  std::int32_t ItemCount() const;
  bool Transmitted() const;
  // True frees every item that is not running except the last one; then stores the value.
  void SetTransmitted(bool value);

  // The class stream for the administration channel, taken under the lock.
  TRequestHistoryTransmission PrepareTransmission();
  // After the stream was sent: frees only the items it held that had finished when it was
  // taken, never a running item nor the last item of the list.
  void MarkTransmitted(const TRequestHistoryTransmission& transmission);

 private:
  TGClass_HTTP_RequestHistoryItems* Collection() const;
  TGClass_HTTP_RequestHistoryItem* FindItemLocked(std::uint64_t ASerial) const;
  // Frees the dropped items at the front of the collection; they are kept for the next items.
  void CompactLocked() const;

  mutable std::mutex FLock;
  // The oldest items beyond the bound are dropped by count and taken out of the collection in
  // batches: taking the first of a thousand items out moves all the others, under the global
  // request lock, for every request.
  mutable std::int32_t FDropped = 0;
  mutable std::vector<std::unique_ptr<TG_Object>> FSpare;
  bool FTransmitted = false;
  std::uint64_t FNextSerial = 1;
};

}  // namespace varnik
