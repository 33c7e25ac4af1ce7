// Field names: the reserved-word table and the name and length rules of TGClass_FieldDef.
#include "model/tables/FieldNames.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "core/text/CharClasses.h"
#include "core/text/TextCase.h"
#include "model/tables/FieldDef.h"

namespace varnik {

namespace {

// SQL keywords and function names of the supported engines and of SQL in general, with a few
// keywords of multidimensional databases; the stored order is kept.
constexpr std::array<std::string_view, 900> kReservedWords{
    "#MI", "#MISSING", "$$UNIVERSE$$", "A", "ABORT", "ABS", "ABSENT", "ABSOLUTE", "ACCESS",
    "ACCORDING", "ACTION", "ADA", "ADD", "ADMIN", "ADMINDB", "AFTER", "AGGREGATE", "ALL",
    "ALLOCATE", "Alphanumeric", "ALSO", "ALTER", "ALTERTABLE", "ALWAYS", "ANALYSE", "ANALYZE",
    "And", "ANY", "ARE", "ARRAY", "ARRAY_AGG", "ARRAY_MAX_CARDINALITY", "ARRAYLEN", "AS", "ASC",
    "ASENSITIVE", "ASSERTION", "ASSIGN", "ASSIGNMENT", "ASYMMETRIC", "AT", "ATOMIC", "ATTACH",
    "ATTRIBUTE", "ATTRIBUTES", "AUDIT", "AUTHORIZATION", "AUTOINCREMENT", "AVERAGE", "AVG",
    "BACKWARD", "BASE64", "BEFORE", "BEGIN", "BEGIN_FRAME", "BEGIN_PARTITION", "BERNOULLI",
    "Between", "BIGINT", "BINARY", "BIT", "BIT_LENGTH", "BLOB", "BLOCKED", "BOM", "BOOLEAN",
    "BOTH", "BREADTH", "BY", "BYTE", "C", "CACHE", "CALC", "CALCMBR", "CALL", "CALLED",
    "CARDINALITY", "CASCADE", "CASCADED", "CASE", "CAST", "CATALOG", "CATALOG_NAME", "CEIL",
    "CEILING", "CHAIN", "CHAR", "CHAR_LENGTH", "CHARACTER", "CHARACTER_LENGTH",
    "CHARACTER_SET_CATALOG", "CHARACTER_SET_NAME", "CHARACTER_SET_SCHEMA", "CHARACTERISTICS",
    "CHARACTERS", "CHECK", "CHECKPOINT", "CLASS", "CLASS_ORIGIN", "CLOB", "CLOSE", "CLUSTER",
    "CLUSTERED", "COALESCE", "COBOL", "COLLATE", "COLLATION", "COLLATION_CATALOG",
    "COLLATION_NAME", "COLLATION_SCHEMA", "COLLECT", "COLUMN", "COLUMN_NAME", "COLUMNS",
    "COMMAND_FUNCTION", "COMMAND_FUNCTION_CODE", "COMMENT", "COMMENTS", "COMMIT", "COMMITTED",
    "COMP", "COMPRESS", "COMPRESSION", "CONCURRENTLY", "CONDITION", "CONDITION_NUMBER",
    "CONFIGURATION", "CONFLICT", "CONNECT", "CONNECTION", "CONNECTION_NAME", "CONSTRAINT",
    "CONSTRAINT_CATALOG", "CONSTRAINT_NAME", "CONSTRAINT_SCHEMA", "CONSTRAINTS", "CONSTRUCTOR",
    "CONTAINER", "CONTAINS", "CONTENT", "CONTINUE", "CONTROL", "CONVERSION", "CONVERT", "COPY",
    "COPYFORWARD", "CORR", "CORRESPONDING", "COST", "COUNT", "COUNTER", "COVAR_POP", "COVAR_SAMP",
    "CREATE", "CROSS", "CROSSDIM", "CSV", "CUBE", "CUME_DIST", "CURMBRNAME", "CURRENCY",
    "CURRENT", "CURRENT_CATALOG", "CURRENT_DATE", "CURRENT_DEFAULT_TRANSFORM_GROUP",
    "CURRENT_PATH", "CURRENT_ROLE", "CURRENT_ROW", "CURRENT_SCHEMA", "CURRENT_TIME",
    "CURRENT_TIMESTAMP", "CURRENT_TRANSFORM_GROUP_FOR_TYPE", "CURRENT_USER", "CURSOR",
    "CURSOR_NAME", "CYCLE", "DATA", "DATABASE", "DATALINK", "DATE", "DATETIME",
    "DATETIME_INTERVAL_CODE", "DATETIME_INTERVAL_PRECISION", "DAY", "DB", "DEALLOCATE", "DEC",
    "DECIMAL", "DECLARE", "DEFAULT", "DEFAULTS", "DEFERRABLE", "DEFERRED", "DEFINED", "DEFINER",
    "DEGREE", "DELETE", "DELIMITER", "DELIMITERS", "DENSE_RANK", "DEPENDS", "DEREF", "DERIVED",
    "DESC", "DESCRIBE", "DESCRIPTOR", "DETACH", "DETERMINISTIC", "DIAGNOSTICS", "DICTIONARY",
    "DIM", "DIMNAME", "DISABLE", "DISALLOW", "DISCARD", "DISCONNECT", "DISPATCH", "DISTINCT",
    "DISTINCTROW", "DIV", "DLNEWCOPY", "DLPREVIOUSCOPY", "DLURLCOMPLETE", "DLURLCOMPLETEONLY",
    "DLURLCOMPLETEWRITE", "DLURLPATH", "DLURLPATHONLY", "DLURLPATHWRITE", "DLURLSCHEME",
    "DLURLSERVER", "DLVALUE", "DO", "DOCUMENT", "DOMAIN", "DOUBLE", "DROP", "DYNAMIC",
    "DYNAMIC_FUNCTION", "DYNAMIC_FUNCTION_CODE", "EACH", "ELEMENT", "ELSE", "EMPTY", "EMPTYPARM",
    "ENABLE", "ENCODING", "ENCRYPTED", "END", "END_FRAME", "END_PARTITION", "END-EXEC",
    "ENFORCED", "ENUM", "EQ", "EQOP", "EQUALS", "Eqv", "ESCAPE", "EVENT", "EVERY", "EXCEPT",
    "EXCEPTION", "EXCLUDE", "EXCLUDING", "EXCLUSIVE", "EXCLUSIVECONNECT", "EXEC", "EXECUTE",
    "EXISTS", "EXP", "EXPERROR", "EXPLAIN", "EXPRESSION", "EXTENSION", "EXTERNAL", "EXTRACT",
    "FALSE", "FAMILY", "FETCH", "FILE", "FILTER", "FINAL", "FIRST", "FIRST_VALUE", "FLAG",
    "FLOAT", "FLOAT4", "FLOAT8", "FLOOR", "FOLLOWING", "FOR", "FORCE", "FOREIGN", "FORTRAN",
    "FORWARD", "FOUND", "FRAME_ROW", "FREE", "FREEZE", "FROM", "FS", "FULL", "FUNCTION",
    "FUNCTIONS", "FUSION", "G", "GE", "GEN", "GENERAL", "GENERATED", "GENRANGE", "GET", "GLOBAL",
    "GO", "GOTO", "GRANT", "GRANTED", "GREATEST", "GROUP", "GROUPING", "GROUPS", "GT", "GUID",
    "HANDLER", "HAVING", "HEADER", "HEX", "HIERARCHY", "HOLD", "HOUR", "ID", "IDENTIFIED",
    "IDENTITY", "IDERROR", "IEEEDOUBLE", "IEEESINGLE", "IF", "IGNORE", "ILIKE", "IMAGE",
    "IMMEDIATE", "IMMEDIATELY", "IMMUTABLE", "Imp", "IMPLEMENTATION", "IMPLICIT", "IMPORT", "IN",
    "INCLUDE", "INCLUDING", "INCREMENT", "INDENT", "INDEX", "INDEXCREATEDB", "INDEXES",
    "INDICATOR", "INHERIT", "INHERITS", "INITIAL", "INITIALLY", "INLINE", "INNER", "INOUT",
    "INPUT", "INSENSITIVE", "INSERT", "INSERTINTO", "INSTANCE", "INSTANTIABLE", "INSTEAD", "INT",
    "INTEGER", "INTEGER1", "INTEGER2", "INTEGER4", "INTEGRITY", "INTERSECT", "INTERSECTION",
    "INTERVAL", "INTO", "INVOKER", "IS", "ISNULL", "ISOLATION", "JOIN", "K", "KEY", "KEY_MEMBER",
    "KEY_TYPE", "LABEL", "LAG", "LANGUAGE", "LARGE", "LAST", "LAST_VALUE", "LATERAL", "LE",
    "LEAD", "LEADING", "LEAKPROOF", "LEAST", "LEFT", "LENGTH", "LEVEL", "LEVELRANGE", "LIBRARY",
    "LIKE", "LIKE_REGEX", "LIMIT", "LINK", "LISTEN", "LN", "LOAD", "LOCAL", "LOCALTIME",
    "LOCALTIMESTAMP", "LOCATION", "LOCATOR", "LOCK", "LOCKED", "LOGGED", "LOGICAL", "LOGICAL1",
    "LONG", "LONGBINARY", "LONGCHAR", "LONGTEXT", "LOOPBLOCK", "LOOPPARMS", "LOWER", "LT", "M",
    "MAP", "MAPPING", "MATCH", "MATCHED", "MATERIALIZED", "MAX", "MAX_CARDINALITY", "MAXEXTENTS",
    "MAXVALUE", "MBR", "MBRNAME", "MBRONLY", "MEMBER", "MEMO", "MERGE", "MESSAGE_LENGTH",
    "MESSAGE_OCTET_LENGTH", "MESSAGE_TEXT", "METHOD", "MIN", "MINUS", "MINUTE", "MINVALUE",
    "MISSING", "MOD", "MODE", "MODIFIES", "MODIFY", "MODULE", "MONEY", "MONTH", "MORE", "MOVE",
    "MUL", "MULOP", "MULTISET", "MUMPS", "NAME", "NAMES", "NAMESPACE", "NATIONAL", "NATURAL",
    "NCHAR", "NCLOB", "NE", "NESTING", "NEW", "NEXT", "NFC", "NFD", "NFKC", "NFKD", "NIL", "NO",
    "NOAUDIT", "NOCOMPRESS", "NON", "NONCLUSTERED", "NONE", "NONINPUT", "NORMALIZE", "NORMALIZED",
    "NOT", "NOTFOUND", "NOTHING", "NOTIFY", "NOTNULL", "NOWAIT", "NTEXT", "NTH_VALUE", "NTILE",
    "NULL", "NULLABLE", "NULLIF", "NULLS", "NUMBER", "NUMERIC", "NVARCHAR", "OBJECT",
    "OCCURRENCES_REGEX", "OCTET_LENGTH", "OCTETS", "OF", "OFF", "OFFLINE", "OFFSET", "OIDS",
    "OLD", "OLEOBJECT", "ON", "ONLINE", "ONLY", "OPEN", "OPERATOR", "OPTION", "OPTIONS", "Or",
    "ORDER", "ORDERING", "ORDINALITY", "OTHERS", "OUT", "Outer", "OUTPUT", "OVER", "OVERLAPS",
    "OVERLAY", "OVERRIDING", "OWNED", "OWNER", "OWNERACCESS", "P", "PAD", "PARALLEL", "PARAMETER",
    "PARAMETER_MODE", "PARAMETER_NAME", "PARAMETER_ORDINAL_POSITION",
    "PARAMETER_SPECIFIC_CATALOG", "PARAMETER_SPECIFIC_NAME", "PARAMETER_SPECIFIC_SCHEMA",
    "PARAMETERS", "PAREN", "PARENPARM", "PARSER", "PARTIAL", "PARTITION", "PASCAL", "PASSING",
    "PASSTHROUGH", "PASSWORD", "PATH", "PCTFREE", "PERCENT", "PERCENT_RANK", "PERCENTILE_CONT",
    "PERCENTILE_DISC", "PERIOD", "PERMISSION", "PIVOT", "PLACING", "PLANS", "PLI", "PLUS",
    "POLICY", "PORTION", "POSITION", "POSITION_REGEX", "POWER", "PRECEDES", "PRECEDING",
    "PRECISION", "PREPARE", "PREPARED", "PRESERVE", "PRIMARY", "PRIOR", "PRIVILEGES", "PROC",
    "PROCEDURAL", "PROCEDURE", "PROCEDURES", "PROGRAM", "PUBLIC", "PUBLICATION", "QUOTE", "RANGE",
    "RANK", "RAW", "READ", "READS", "REAL", "REASSIGN", "RECHECK", "RECOVERY", "RECURSIVE", "REF",
    "REFERENCES", "REFERENCING", "REFRESH", "REGR_AVGX", "REGR_AVGY", "REGR_COUNT",
    "REGR_INTERCEPT", "REGR_R2", "REGR_SLOPE", "REGR_SXX", "REGR_SXY", "REGR_SYY", "REINDEX",
    "RELATIVE", "RELEASE", "RELOP", "RENAME", "REPEATABLE", "REPLACE", "REPLICA", "REQUIRING",
    "RESET", "RESOURCE", "RESPECT", "RESTART", "RESTORE", "RESTRICT", "RESULT", "RETURN",
    "RETURNED_CARDINALITY", "RETURNED_LENGTH", "RETURNED_OCTET_LENGTH", "RETURNED_SQLSTATE",
    "RETURNING", "RETURNS", "REVOKE", "RIGHT", "ROLE", "ROLLBACK", "ROLLUP", "ROUTINE",
    "ROUTINE_CATALOG", "ROUTINE_NAME", "ROUTINE_SCHEMA", "ROUTINES", "ROW", "ROW_COUNT",
    "ROW_NUMBER", "ROWID", "ROWLABEL", "ROWNUM", "ROWS", "RULE", "SAVEPOINT", "SCALE", "SCHEMA",
    "SCHEMA_NAME", "SCHEMAS", "SCOPE", "SCOPE_CATALOG", "SCOPE_NAME", "SCOPE_SCHEMA", "SCROLL",
    "SEARCH", "SECOND", "SECTION", "SECURITY", "SELECT", "SELECTIVE", "SELECTSCHEMA",
    "SELECTSECURITY", "SELF", "SENSITIVE", "SEQUENCE", "SEQUENCES", "SERIALIZABLE", "SERVER",
    "SERVER_NAME", "SESSION", "SESSION_USER", "SET", "SETOF", "SETS", "SHARE", "SHORT", "SHOW",
    "SIMILAR", "SIMPLE", "SINGLE", "SIZE", "SKIP", "SKIPBOTH", "SKIPMISSING", "SKIPNONE",
    "SKIPZERO", "SMALLDATETIME", "SMALLINT", "SMALLMONEY", "SNAPSHOT", "SOME", "SOURCE", "SPACE",
    "SPECIFIC", "SPECIFIC_NAME", "SPECIFICTYPE", "SQL", "SQLBUF", "SQLCODE", "SQLERROR",
    "SQLEXCEPTION", "SQLSTATE", "SQLWARNING", "SQRT", "STABLE", "STANDALONE", "START", "STATE",
    "STATEMENT", "STATIC", "STATISTICS", "STATUS", "STDDEV_POP", "STDDEV_SAMP", "StDev", "StDevP",
    "STDIN", "STDOUT", "STORAGE", "STRICT", "STRING", "STRIP", "STRUCTURE", "STYLE",
    "SUBCLASS_ORIGIN", "SUBMULTISET", "SUBSCRIPTION", "SUBSTRING", "SUBSTRING_REGEX", "SUCCEEDS",
    "SUCCESSFUL", "SUM", "SYMMETRIC", "SYNONYM", "SYSDATE", "SYSID", "SYSNAME", "SYSTEM",
    "SYSTEM_TIME", "SYSTEM_USER", "T", "TABLE", "TABLE_NAME", "TableID", "TABLES", "TABLESAMPLE",
    "TABLESPACE", "TEMP", "TEMPLATE", "TEMPORARY", "TEXT", "THEN", "TIES", "TIME", "TIMESTAMP",
    "TIMEZONE_HOUR", "TIMEZONE_MINUTE", "TINYINT", "TO", "TOKEN", "TOLOCALRATE", "TOP",
    "TOP_LEVEL_COUNT", "TRAILING", "TRAILMISSING", "TRAILSUM", "TRANSACTION",
    "TRANSACTION_ACTIVE", "TRANSACTIONS_COMMITTED", "TRANSACTIONS_ROLLED_BACK", "TRANSFORM",
    "TRANSFORMS", "TRANSLATE", "TRANSLATE_REGEX", "TRANSLATION", "TREAT", "TRIGGER",
    "TRIGGER_CATALOG", "TRIGGER_NAME", "TRIGGER_SCHEMA", "TRIM", "TRIM_ARRAY", "TRUE", "TRUNCATE",
    "TRUSTED", "TYPE", "TYPES", "UESCAPE", "UID", "UMINUS", "UNBOUNDED", "UNCOMMITTED", "UNDER",
    "UNENCRYPTED", "UNION", "UNIQUE", "UNIQUEIDENTIFIER", "UNKNOWN", "UNLINK", "UNLISTEN",
    "UNLOGGED", "UNNAMED", "UNNEST", "UNTIL", "UNTYPED", "UPDATE", "UPDATEIDENTITY",
    "UPDATEOWNER", "UPDATESECURITY", "UPPER", "URI", "USAGE", "USER", "USER_DEFINED_TYPE_CATALOG",
    "USER_DEFINED_TYPE_CODE", "USER_DEFINED_TYPE_NAME", "USER_DEFINED_TYPE_SCHEMA", "USING",
    "VACUUM", "VALID", "VALIDATE", "VALIDATOR", "VALUE", "VALUE_OF", "VALUES", "Var", "VAR_POP",
    "VAR_SAMP", "VARBINARY", "VARCHAR", "VARCHAR2", "VARIADIC", "VARORXMBR", "VarP", "VARYING",
    "VERBOSE", "VERSION", "VERSIONING", "VIEW", "VIEWS", "VOLATILE", "WHEN", "WHENEVER", "WHERE",
    "WHITESPACE", "WIDTH_BUCKET", "WINDOW", "WITH", "WITHIN", "WITHOUT", "WORK", "WRAPPER",
    "WRITE", "XMBRONLY", "XML", "XMLAGG", "XMLATTRIBUTES", "XMLBINARY", "XMLCAST", "XMLCOMMENT",
    "XMLCONCAT", "XMLDECLARATION", "XMLDOCUMENT", "XMLELEMENT", "XMLEXISTS", "XMLFOREST",
    "XMLITERATE", "XMLNAMESPACES", "XMLPARSE", "XMLPI", "XMLQUERY", "XMLROOT", "XMLSCHEMA",
    "XMLSERIALIZE", "XMLTABLE", "XMLTEXT", "XMLVALIDATE", "Xor", "YEAR", "YES", "YESNO", "ZONE",
};

// Gives the reserved words as a hash set, so that IsReservedWord needs one look-up instead of a
// walk through the whole table. The set is built from kReservedWords on the first call and is not
// changed afterwards; later calls return a reference to the same object. Since C++11 the
// initialisation of a local static is guarded by the language, so two threads that arrive first
// together still build it once.
const std::unordered_set<std::string>& ReservedWordSet() {
  static const std::unordered_set<std::string> set = [] {
    std::unordered_set<std::string> words;
    // Makes room for the 900 entries of the table beforehand, so the set does not have to rehash
    // while it is being filled.
    words.reserve(kReservedWords.size());
    // The table mixes spellings, for example "Between", "TableID" and "VarP". They are stored as
    // "BETWEEN", "TABLEID" and "VARP", the form in which IsReservedWord asks. Without the
    // conversion these entries could not be found. Words that differ in case alone would merge
    // into one entry here.
    for (std::string_view word : kReservedWords) words.insert(UpperCaseAscii(word));
    return words;
  }();
  return set;
}

// An exact, case-sensitive search from front to back, meant for short lists of fixed names. N is
// deduced from the argument, so arrays of different lengths can be passed without stating a size.
// For a comparison that ignores case, see the system columns in HasReservedName.
template <std::size_t N>
bool ContainsExactly(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// The view refers to the constant table, which lasts as long as the program, so callers may keep
// it. It shows the words in their stored spelling and order, not in the upper-case form of the
// look-up set; a caller that compares against it has to deal with the mixed case itself.
std::span<const std::string_view> ReservedWords() { return kReservedWords; }

bool IsReservedWord(std::string_view name) {
  // The name gets the same conversion as the stored words, and both sides have to keep using the
  // same function. The whole name has to match: "order" becomes "ORDER" and is found, while
  // "ORDERS" and "ORDER_1" are not in the table. Blanks are not trimmed, so " ORDER" is not found
  // either.
  return ReservedWordSet().count(UpperCaseAscii(name)) != 0;
}

// Checks the form of the name alone: length, first character and permitted characters. Reserved
// words are not considered, so "ORDER" meets the character rules here although HasReservedName
// reports it. A caller that needs a name which is both well formed and unreserved has to ask both
// methods.
bool TGClass_FieldDef::IsValidFieldName() const {
  const std::string name = Field_Name();
  // The test for an empty name has to come first, because front() and begin() + 1 below require at
  // least one character. The length is counted in bytes, and a name of exactly kMaxFieldNameLength
  // is still accepted.
  if (name.empty() || name.size() > kMaxFieldNameLength) return false;
  // The first character must be an upper-case ASCII letter; digits and the underscore are allowed
  // from the second one on. "A_1" therefore passes, while "1A", "_A" and "a1" fail here.
  if (!IsAsciiUpperLetter(name.front())) return false;
  // For a name of one letter the range is empty and all_of yields true, so "A" is valid.
  // Lower-case letters, blanks and characters outside ASCII fail, as "Ab" does at its second
  // character.
  return std::all_of(name.begin() + 1, name.end(), [](char c) {
    return IsAsciiUpperLetter(c) || IsAsciiDigit(c) || c == '_';
  });
}

// Looks in the keyword table alone. HasReservedName builds on it and adds the system columns, so a
// true result here implies a true result there, but not the other way round.
bool TGClass_FieldDef::HasReservedNameObject() const { return IsReservedWord(Field_Name()); }

bool TGClass_FieldDef::HasReservedName() const {
  // The hash look-up goes first, and the system columns are compared one by one only if it finds
  // nothing. Both parts ignore ASCII case, so the spelling of the field name does not affect the
  // result.
  if (HasReservedNameObject()) return true;
  const std::string name = Field_Name();
  // The lambda holds name by reference, which is sound because any_of finishes before the local
  // string goes out of scope.
  return std::any_of(kSystemColumnNames.begin(), kSystemColumnNames.end(),
                     [&name](std::string_view column) { return SameTextAscii(name, column); });
}

// Judges a proposed length and number of decimals against the type the field has now. Nothing is
// stored, and the field's own length is not compared. Since the type comes from FieldTypeType, the
// same pair of numbers can be valid for one field and invalid for another.
bool TGClass_FieldDef::IsValidFieldLen(std::uint8_t length, std::uint8_t decimals) const {
  switch (FieldTypeType()) {
    // At most nine digits and no decimals. The largest such number, 999,999,999, fits into a
    // signed 32-bit integer, whose limit is 2,147,483,647; a number of ten digits may not fit.
    case varnft_Int: return decimals == 0 && length < 10;
    // With decimals, the length must exceed them by at least two. For 2 decimals the test is
    // length > 3, so 4 is the shortest valid length and 3 fails; the upper limit is 20. The sum is
    // computed as int, so even 255 decimals do not wrap round to a small number but make the test
    // fail.
    case varnft_Double:
      // Without decimals ten digits or fewer would read back as an integer field.
      if (decimals > 0) return length > decimals + 1 && length <= 20;
      // Lengths 11 to 20 are valid without decimals. Together with the integer case this leaves a
      // length of 10 without decimals invalid for both types: integer stops at 9 and double begins
      // at 11.
      return length >= 11 && length <= 20;
    // Other types, text among them, accept whatever length is given. The limit for text is applied
    // by SetValidFieldLen when the length is set, not by this check.
    default: return true;
  }
}

void TGClass_FieldDef::SetValidFieldLen(std::uint8_t length) {
  // Fields of other types are left alone without any notice to the caller. For text, 255 becomes
  // 254 and smaller values, 0 included, are stored as given. The template argument is spelled out
  // because 254 is an int and length is not, so std::min could not deduce a common type.
  if (FieldTypeType() == varnft_Text) SetField_Len(std::min<std::uint8_t>(length, 254));
}

// Goes by the name alone, not by type or options, and reads it afresh on each call, so a renamed
// field can change its answer at once. Case counts here: a name that differs from the listed one
// in case alone is not recognised, although HasReservedName would ignore such a difference for the
// system columns.
bool TGClass_FieldDef::IsIDField() const {
  return ContainsExactly(kIdentifierColumnNames, Field_Name());
}

bool TGClass_FieldDef::CheckFieldInHeader() const {
  // The same exact search as in IsIDField, but over a separate list. The two answers are
  // independent of each other, so a name added to one list has no effect on the other method.
  return ContainsExactly(kHeaderColumnNames, Field_Name());
}

}  // namespace varnik
