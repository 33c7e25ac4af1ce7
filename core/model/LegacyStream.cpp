// Legacy stream objects and the process-wide list of their classes.
#include "core/util/MessageIds.h"
#include "core/model/LegacyStream.h"

#include <deque>
#include <string>

#include "core/model/Varnik.h"
#include "core/util/FileFunctions.h"
#include "core/util/VarnikError.h"

namespace varnik {

namespace {


struct StreamClassEntry {
  TSObjectClass Class;
  std::int16_t ID;
};

// Registration order; a deque keeps the entries in place so that returned pointers stay valid.
// Filled at start-up only, read afterwards.
std::deque<StreamClassEntry>& StreamClassList() {
  static std::deque<StreamClassEntry> list;
  return list;
}

}  // namespace

void TSObject::Load(TSReader&) {}

void RegisterStreamClass(const TSObjectClass& aClass, std::int16_t id) {
  if (FindStreamClass(id)) throw EVarnikError::CreateResFmt(kMsgClassExists, {aClass.Name});
  StreamClassList().push_back(StreamClassEntry{aClass, id});
}

const TSObjectClass* FindStreamClass(std::int16_t id) {
  for (const StreamClassEntry& entry : StreamClassList())
    if (entry.ID == id) return &entry.Class;
  return nullptr;
}

const TSObjectClass& GetStreamClass(std::int16_t id) {
  const TSObjectClass* found = FindStreamClass(id);
  if (!found) throw EVarnikError::CreateResFmt(kMsgClassNotFound, {std::to_string(id)});
  return *found;
}

std::unique_ptr<TSObject> TSReader::Get() {
  const std::uint16_t classID = ReadWord16();
  if (classID == 0) return nullptr;
  const TSObjectClass& streamClass = GetStreamClass(static_cast<std::int16_t>(classID));
  // A stored tree is untrusted: nesting is bounded as for every other loaded tree.
  if (FObjectDepth >= kMaxLoadedDepth) throw EVarnikError::CreateRes(kMsgBadBlock);
  std::unique_ptr<TSObject> object = streamClass.Create();
  ++FObjectDepth;
  try {
    object->Load(*this);
    --FObjectDepth;
  } catch (const std::exception& e) {
    --FObjectDepth;
    // The object is freed on the way out; the error carries the bad-block line.
    object.reset();
    RaiseErrorWithResourceContext(e, 1, kMsgBadBlock, {}, EC_IOError);
  }
  return object;
}

std::unique_ptr<TSObject> LoadLegacyStreamObjectFromFile(const TSTMIdf& identifier, const std::string& fileName,
                                                         std::uint16_t readErrorMessageID,
                                                         const TLegacyReadOptions& options) {
  try {
    if (!FileExists(fileName)) throw EVarnikError::CreateRes(kMsgFileMissing);
    TVarnikStream stream;
    stream.LoadFromFile(fileName);
    try {
      stream.CheckStream(identifier);
    } catch (const std::exception& error) {
      RaiseErrorWithResourceContext(error, 2, kMsgErrorCheckingFile, {fileName}, EC_DataStructureError);
    }
    try {
      TSReader reader(stream, fileName);
      reader.StreamStringMode = options.StringMode;
      reader.CyrillicDataTypes = options.CyrillicDataTypes;
      return reader.Get();
    } catch (const std::exception& error) {
      RaiseErrorWithResourceContext(error, 1, readErrorMessageID, {}, EC_DataStructureError);
    }
  } catch (const std::exception& error) {
    RaiseErrorWithResourceContext(error, 2, kMsgCannotOpenFile, {fileName}, EC_DataStructureError);
  }
}

std::unique_ptr<TSObject> TVarnikStream::Get() {
  TSReader reader(*this);
  return reader.Get();
}

}  // namespace varnik
