// The view of a configured database that a frame hands the drawing branch (graphics/elements/
// FrameDatabase.h), made over the database model's own class.
#pragma once

namespace varnik {

class IFrameDatabase;
class TGClass_Database;

// The view over ADatabase; null for null. The same database always gets the same view, which
// lives as long as the process: a view is a typed pointer, never more.
IFrameDatabase* FrameDatabaseView(TGClass_Database* ADatabase);

}  // namespace varnik
