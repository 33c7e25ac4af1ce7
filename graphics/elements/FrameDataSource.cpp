// The frame data source's slot and the neutral answers of its concerns.
#include "graphics/elements/FrameDataSource.h"

#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

VARNIK_INTERFACE_SLOT(FrameDataSourceSlot, "RegisterFrameDataSource", "objects, queries and databases (drawings/data)",
                      IFrameDataSource);

}  // namespace

IFrameDataSource& FrameDataSource() { return FrameDataSourceSlot().Get(); }

std::unique_ptr<IFrameDataSource> RegisterFrameDataSource(std::unique_ptr<IFrameDataSource> ASource) {
  return FrameDataSourceSlot().Replace(std::move(ASource));
}

}  // namespace varnik
