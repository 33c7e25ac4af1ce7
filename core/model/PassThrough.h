// The pass-through placeholder: stands in for a class ID whose class is not built yet, keeps
// every loaded item and child verbatim in stream order and writes them back unchanged.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/StreamIdentifiers.h"
#include "core/model/Varnik.h"

namespace varnik {

// Class record of a placeholder: one per registered class ID, all served by TG_PassThrough.
class TPlaceholderClass : public TVarnikClass {
 public:
  TPlaceholderClass(std::string name, const TVarnikClass* base,
                    std::optional<TSTMIdf> streamIdentifier, std::int16_t oldStreamClassID);

  const std::optional<TSTMIdf>& StreamIdentifier() const { return FStreamIdentifier; }
  std::int16_t OldStreamClassID() const { return FOldStreamClassID; }

 private:
  std::optional<TSTMIdf> FStreamIdentifier;
  std::int16_t FOldStreamClassID;
};

// Registers a placeholder class under classID with the class name of the stored forms and,
// for a file kind, its stream identifier and old class ID (the header of its class stream).
// Duplicate IDs raise as RegisterVarnikClass does.
const TPlaceholderClass& RegisterPlaceholderClass(std::uint16_t classID, std::string name,
                                                  std::optional<TSTMIdf> streamIdentifier = {},
                                                  std::int16_t oldStreamClassID = 0);

// The record a real class over the placeholder hands its base for the file kind of className
// (its stream identifier and old class ID from the class-ID table): never registered itself.
TPlaceholderClass PlaceholderFileKind(std::string_view className);

class TG_VarnikLoaded;

// The child a loaded node stands for, under parent: its registered class, else the
// unregistered placeholder under the stored class ID; it takes the node's ident.
std::unique_ptr<TG_Varnik> BuildLoadedChild(TG_VarnikLoaded& childNode, TG_Varnik* parent);

class TG_PassThrough : public TG_Varnik {
 public:
  // Without a record: the unregistered placeholder, which keeps a child of a class ID that no
  // class is registered under.
  TG_PassThrough();
  explicit TG_PassThrough(const TPlaceholderClass& placeholderClass);

  // The record of the unregistered placeholder ("TG_PassThrough", never registered).
  static const TPlaceholderClass& StaticVarnikClass();
  const TVarnikClass& VarnikClass() const override { return *FClass; }

  // The class ID the object was stored under (the registered one for a registered record).
  std::uint16_t StoredClassID() const { return FStoredClassID; }
  void SetStoredClassID(std::uint16_t classID) { FStoredClassID = classID; }
  std::uint16_t GetVarnikClassRegGUID() const override { return FStoredClassID; }

  void GetStmIdf(TSTMIdf& idf, std::int16_t& oldStreamClassID) const override;
  // For a class with a file kind, the header is read and written back as it stood: one class
  // can have two identifiers (a graphic and a layout), and the kept items are in the version
  // read. Without a loaded header the class's own is written.
  void LoadVarnikClassFromStream(TVarnikStream& stream) override;
  void SaveVarnikClassToStream(TVarnikStream& stream) override;
  // Takes every item of the loaded node, in stream order.
  // Copies every loaded item itself, in stored order.
  bool ReadsLoadedNode() const override { return true; }
  void InitProperties() override;
  void AssignRuntime(const TG_Varnik& source) override;

 private:
  const TPlaceholderClass* FClass;
  std::uint16_t FStoredClassID = 0;
  std::vector<std::uint8_t> FLoadedHeader;  // raw bytes; empty when none was read
};

}  // namespace varnik
