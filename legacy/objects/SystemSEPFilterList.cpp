// The SEP filter list of the core start, read from "IMEXFLTR.SYS" of the system folder.
#include "legacy/objects/SystemSEPFilterList.h"

#include <utility>
#include <vector>

#include "core/app/VarnikConfig.h"
#include "core/model/LegacyStream.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/StreamIdentifiers.h"
#include "core/util/VarnikError.h"
#include "legacy/objects/LegacyImportFilters.h"
#include "query/ObjectQuery.h"

namespace varnik {

namespace {

// The file's texts are 8-bit in code page 1252.
constexpr std::uint8_t kAnsiStringMode = 0;

class TLegacySEPFilterList final : public ISEPFilterList {
 public:
  explicit TLegacySEPFilterList(std::unique_ptr<TSVO_SEPFltrs> AFilters) : FFilters(std::move(AFilters)) {}
  bool HasFilter(std::string_view AObjectDescriptor) const override {
    return FFilters->GetFltr(AObjectDescriptor) != nullptr;
  }
  bool FilterEntries(std::string_view AObjectDescriptor, std::vector<TSEPFilterEntry>& AEntries) const override {
    AEntries.clear();
    const TSVO_SEPFltr* filter = FFilters->GetFltr(AObjectDescriptor);
    if (filter == nullptr) return false;
    // The entries lie in a plain collection; anything else in it is no entry and is passed over.
    if (const auto* entries = dynamic_cast<const TColl*>(filter->Entrys.get()))
      for (const TSVO_SEPEntry* entry : entries->ItemsOf<TSVO_SEPEntry>())
        AEntries.push_back({entry->LineNr, entry->FBeg, entry->FLen, entry->FDec, entry->FPos});
    return true;
  }

 private:
  std::unique_ptr<TSVO_SEPFltrs> FFilters;
};

const TSTMIdf& SEPFiltersIdentifier() { return *FindStreamIdentifier(kLegacySEPFiltersIdentifier); }

}  // namespace

std::unique_ptr<TSVO_SEPFltrs> LoadSEPFilters(const std::string& AFileName) {
  std::unique_ptr<TSObject> object = LoadLegacyStreamObjectFromFile(SEPFiltersIdentifier(), AFileName,
                                                                    kMsgBadBlockReplaceFile,
                                                                    {.StringMode = kAnsiStringMode});
  auto* filters = dynamic_cast<TSVO_SEPFltrs*>(object.get());
  if (filters == nullptr) {
    // The header named the file kind, but the object behind it (or none) is not the list.
    RaiseErrorWithResourceContext(EVarnikError::CreateRes(kMsgBadBlockReplaceFile), 2, kMsgCannotOpenFile,
                                  {AFileName}, EC_DataStructureError);
  }
  object.release();
  return std::unique_ptr<TSVO_SEPFltrs>(filters);
}

void LoadSystemSEPFilterList() {
  const std::string fileName = IncludeTrailingPathDelimiter(SystemLibraryFolder()) + std::string(kSEPFiltersFile);
  RegisterSEPFilterList(std::make_unique<TLegacySEPFilterList>(LoadSEPFilters(fileName)));
}

void FreeSystemSEPFilterList() { RegisterSEPFilterList(nullptr); }

bool CreateEmptySEPFiltersFile(std::string_view ASystemFolder) {
  const std::string fileName = IncludeTrailingPathDelimiter(ASystemFolder) + std::string(kSEPFiltersFile);
  if (FileExists(fileName)) return false;
  // The list's type code, its header as the file header check reads it, and no filter.
  const TSTMIdf& identifier = SEPFiltersIdentifier();
  TVarnikStream stream;
  TSWriter writer(stream);
  writer.WriteWord16(kLegacySEPFiltersCode);
  writer.WriteSTM_ID(identifier.STM_ID);
  writer.WriteByte(identifier.STM_SVHi);
  writer.WriteByte(identifier.STM_SVLo);
  writer.WriteInt32(0);
  stream.SaveToFile(fileName);
  return true;
}

}  // namespace varnik
