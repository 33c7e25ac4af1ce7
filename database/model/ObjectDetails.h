// The INVIDs an open database remembers per object for the object manager: measurement points
// and document links, read once and then kept up to date object by object.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace varnik {

class TStringList;

// The object part of an INVID: the project ID and the object ID as at least four digits.
std::string ObjectINVIDPrefix(std::string_view AProjectID, std::int32_t AObjectID);

class TObjectDetails {
 public:
  bool Initialized() const { return FInitialized; }
  // Takes the INVIDs of the list and marks the details initialised.
  void Initialize(const TStringList& AINVIDs);
  void AddINVID(std::string_view AINVID);
  // Drops the INVIDs of one object: project ID, object ID as at least four digits and six
  // further characters (the layout of an INVID).
  void DropObject(std::string_view AProjectID, std::int32_t AObjectID);
  bool HasINVID(std::string_view AINVID) const { return FINVIDs.contains(std::string(AINVID)); }
  std::int32_t Count() const { return static_cast<std::int32_t>(FINVIDs.size()); }
  // Back to not initialised, no entries (closing the database).
  void Reset();

 private:
  bool FInitialized = false;
  std::set<std::string, std::less<>> FINVIDs;
};

}  // namespace varnik
