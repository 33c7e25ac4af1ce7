// The queries the system builds itself: all objects of an object type, the measuring points of
// an investigation type, the simple location query, the objects created today, the objects of a
// layer query and the virtual project of a project-location table. Each fills a fixed shape.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/tables/TableKinds.h"
#include "query/SingleQuery.h"

namespace varnik {

class TGClass_GQQuery;

// The registration table of locations of a table set: prefix + "_LOC_LOCREG".
std::string LocRegTableName(std::string_view ATableSetPrefix);

// Where fields T.PRJ_ID, T.LOCID, T.INVID; or destination fields T.PRJ_ID, T.LOCID, T.INVID,
// T.XCOORD, T.YCOORD, T.INVID (object ID), T.EPSG, the geometry field unchanged.
void SetDefaultTemplateFieldsToTable(TGClass_GQSingleQuery& ASingleQuery, std::string_view ATableName,
                                     TWhatFields WhatFields);
// The single query becomes a template over the location registration table.
void InitLocRegQuery(TGClass_GQSingleQuery& ASingleQuery, std::string_view ATableSetPrefix);

// Frees the query's single queries first; the other builders append one.
void InitSimpleLocQuery(TGClass_GQQuery& AQuery, std::string_view ATableName, std::string_view AConditionField,
                        std::string_view ACondition, bool AddVisual);
// An empty ALocType selects every location of the table set.
void InitLocTypeQuery(TGClass_GQQuery& AQuery, std::string_view ALocType, std::string_view ATableSetPrefix);
// mprt_Unknown leaves the measuring-point table and the join empty.
void InitInvTypeQuery(TGClass_GQQuery& AQuery, std::string_view AInvType, TMesPointRegType RegTyp,
                      std::string_view ATableSetPrefix);
// Leaves the query's result and execute types as they are.
void InitVLQQuery(TGClass_GQQuery& AQuery, std::int32_t AVLQID, bool WithResID);
// VisNameField carries its own leading ".".
void InitVAVOProjectQuery(TGClass_GQQuery& AQuery, std::int32_t PNR, std::string_view OneTableSetPrefix,
                          std::string_view VisNameField);
// The objects whose PHYSFILE is today's local date as 'YYYYMMDD'.
void InitCreateLocNowQuery(TGClass_GQQuery& AQuery, std::string_view LocRegTabName);

}  // namespace varnik
