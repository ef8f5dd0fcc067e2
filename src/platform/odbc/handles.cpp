// The environment, connection and statement handles: each call of the driver manager checked,
// each handle freed by its destructor, whatever way its holder goes. Values come back as the
// program keeps them (UTF-8 texts, whole); nothing here knows what the program reads them for.
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/odbc/driver_manager.h"

namespace odbc {
namespace {

// Casts away const only because the ODBC input parameters are declared as non-const SQLCHAR*; the
// pointer is valid only while `s` lives unchanged, so it is built inside each call's argument
// list.
SQLCHAR* in(const std::string& s) { return reinterpret_cast<SQLCHAR*>(const_cast<char*>(s.c_str())); }

// An absent text is passed as a null pointer with length 0, which ODBC catalog functions take as
// no catalog or no schema; a present one goes as a NUL-terminated string (SQL_NTS).
SQLCHAR* in_optional(const std::optional<std::string>& s) { return s ? in(*s) : nullptr; }
SQLSMALLINT length_optional(const std::optional<std::string>& s) { return s ? SQL_NTS : 0; }

// Reads only up to the first NUL, so it suits fixed buffers that the driver terminates, not values
// that may hold NUL bytes.
std::string out(const SQLCHAR* text) { return from_driver(reinterpret_cast<const char*>(text)); }

}  // namespace

// Both the ODBC 2 codes (SQL_DATE, SQL_TIME, SQL_TIMESTAMP) and the ODBC 3 ones map to the same
// kind. BIGINT joins NUMERIC and DECIMAL as Number, and any code not listed falls to Other.
ValueKind value_kind(int sql_type)
{
    switch (sql_type) {
    case SQL_CHAR:
    case SQL_VARCHAR: return ValueKind::Text;
    case SQL_BIT: return ValueKind::Bit;
    case SQL_TINYINT: return ValueKind::TinyInt;
    case SQL_SMALLINT: return ValueKind::SmallInt;
    case SQL_INTEGER: return ValueKind::Integer;
    case SQL_REAL: return ValueKind::Float;
    case SQL_FLOAT:
    case SQL_DOUBLE: return ValueKind::Double;
    case SQL_DATE:
    case SQL_TYPE_DATE: return ValueKind::Date;
    case SQL_TIME:
    case SQL_TYPE_TIME: return ValueKind::Time;
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP: return ValueKind::Timestamp;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: return ValueKind::Binary;
    case SQL_NUMERIC:
    case SQL_DECIMAL:
    case SQL_BIGINT: return ValueKind::Number;
    case SQL_LONGVARCHAR: return ValueKind::LongText;
    default: return ValueKind::Other;
    }
}

// ---- Environment ------------------------------------------------------------------------------

Environment::Environment(std::shared_ptr<DriverManager> manager) : manager_(std::move(manager))
{
    // Allocation failures are checked before `handle_` is set, so a throw here leaves nothing to
    // free.
    SQLHANDLE h = SQL_NULL_HANDLE;
    manager_->check(manager_->AllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h), SQL_HANDLE_ENV, h, "SQLAllocHandle");
    handle_ = h;
    const SQLRETURN set = manager_->SetEnvAttr(h, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!SQL_SUCCEEDED(set)) {
        manager_->FreeHandle(SQL_HANDLE_ENV, h);
        handle_ = nullptr;
        manager_->check(set, SQL_HANDLE_ENV, SQL_NULL_HANDLE, "SQLSetEnvAttr");
    }
}

Environment::~Environment()
{
    // `handle_` is null only if construction failed after freeing it.
    if (handle_) manager_->FreeHandle(SQL_HANDLE_ENV, handle_);
}

std::string Environment::data_source(bool first)
{
    // Four bytes per character of the longest name leaves room for multibyte encodings, plus one
    // for the NUL. The description is read but not returned.
    SQLCHAR name[SQL_MAX_DSN_LENGTH * 4 + 1] = {};
    SQLCHAR description[512] = {};
    SQLSMALLINT name_length = 0;
    SQLSMALLINT description_length = 0;
    // After the last source the driver manager returns SQL_NO_DATA; `check` reads no diagnostic
    // for that code and throws kNoData.
    manager_->check(manager_->DataSources(handle_, first ? SQL_FETCH_FIRST : SQL_FETCH_NEXT, name, sizeof name,
                                          &name_length, description, sizeof description, &description_length),
                    SQL_HANDLE_ENV, handle_, "SQLDataSources");
    return out(name);
}

// ---- Connection -------------------------------------------------------------------------------

Connection::Connection(std::shared_ptr<Environment> environment, const std::string& data_source,
                       const std::string& user, const std::string& password)
    : environment_(std::move(environment))
{
    DriverManager& m = *environment_->manager_;
    SQLHANDLE h = SQL_NULL_HANDLE;
    // The new handle is not valid yet, so a failed allocation is diagnosed on the environment
    // handle.
    m.check(m.AllocHandle(SQL_HANDLE_DBC, environment_->handle_, &h), SQL_HANDLE_ENV, environment_->handle_,
            "SQLAllocHandle");
    const SQLRETURN connected = m.Connect(h, in(data_source), SQL_NTS, in(user), SQL_NTS, in(password), SQL_NTS);
    // `check` always throws here, since every non-success code maps to a nonzero number. The
    // diagnostic is read from `h` before the handle is freed, and only then is the error rethrown.
    if (!SQL_SUCCEEDED(connected)) {
        try {
            m.check(connected, SQL_HANDLE_DBC, h, "SQLConnect");
        } catch (const Error&) {
            m.FreeHandle(SQL_HANDLE_DBC, h);
            throw;
        }
    }
    // Assigned only after a successful connect, so a Connection that exists always holds a
    // connected handle.
    handle_ = h;
}

Connection::~Connection()
{
    DriverManager& m = *environment_->manager_;
    // Return codes are ignored: a destructor must not throw.
    m.Disconnect(handle_);
    m.FreeHandle(SQL_HANDLE_DBC, handle_);
}

std::string Connection::info(Info which)
{
    DriverManager& m = *environment_->manager_;
    SQLUSMALLINT type = 0;
    switch (which) {
    case Info::DatabaseName: type = SQL_DATABASE_NAME; break;
    case Info::IdentifierQuoteChar: type = SQL_IDENTIFIER_QUOTE_CHAR; break;
    case Info::DbmsName: type = SQL_DBMS_NAME; break;
    }
    SQLCHAR value[512] = {};
    SQLSMALLINT length = 0;
    // A value longer than 511 bytes comes back truncated: the driver returns
    // SQL_SUCCESS_WITH_INFO, which `check` lets pass.
    m.check(m.GetInfo(handle_, type, value, sizeof value, &length), SQL_HANDLE_DBC, handle_, "SQLGetInfo");
    return out(value);
}

// ---- Statement --------------------------------------------------------------------------------

Statement::Statement(std::shared_ptr<Connection> connection) : connection_(std::move(connection))
{
    DriverManager& m = *connection_->environment_->manager_;
    SQLHANDLE h = SQL_NULL_HANDLE;
    // As in the Connection constructor, a failed allocation is diagnosed on the parent handle.
    m.check(m.AllocHandle(SQL_HANDLE_STMT, connection_->handle_, &h), SQL_HANDLE_DBC, connection_->handle_,
            "SQLAllocHandle");
    handle_ = h;
}

// Its return code is ignored, like the Connection destructor's.
Statement::~Statement() { manager().FreeHandle(SQL_HANDLE_STMT, handle_); }

DriverManager& Statement::manager() const { return *connection_->environment_->manager_; }

void Statement::check(int code, const char* call) const
{
    manager().check(static_cast<SQLRETURN>(code), SQL_HANDLE_STMT, handle_, call);
}

void Statement::tables(const std::optional<std::string>& catalog, const std::optional<std::string>& schema,
                       const std::string& table_pattern, const std::string& table_types)
{
    check(manager().Tables(handle_, in_optional(catalog), length_optional(catalog),
                                             in_optional(schema), length_optional(schema), in(table_pattern),
                                             SQL_NTS, in(table_types), SQL_NTS),
                    "SQLTables");
}

void Statement::statistics(const std::optional<std::string>& catalog, const std::optional<std::string>& schema,
                           const std::string& table)
{
    // SQL_INDEX_ALL asks for unique and non-unique indexes; SQL_QUICK lets the driver leave out
    // cardinality and page counts it would have to compute.
    check(manager().Statistics(handle_, in_optional(catalog), length_optional(catalog),
                                                 in_optional(schema), length_optional(schema), in(table), SQL_NTS,
                                                 SQL_INDEX_ALL, SQL_QUICK),
                    "SQLStatistics");
}

void Statement::execute(const std::string& sql)
{
    check(manager().ExecDirect(handle_, in(sql), SQL_NTS), "SQLExecDirect");
}

// SQL_CLOSE ends only the open cursor; the handle stays allocated, so the statement can run again.
void Statement::close_cursor() { check(manager().FreeStmt(handle_, SQL_CLOSE), "SQLFreeStmt"); }

int Statement::column_count()
{
    SQLSMALLINT count = 0;
    check(manager().NumResultCols(handle_, &count), "SQLNumResultCols");
    return count;
}

ColumnDescription Statement::describe_column(int column)
{
    SQLCHAR name[512] = {};
    SQLSMALLINT name_length = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    // Size, decimal digits and nullability are read but dropped. A name longer than 511 bytes is
    // truncated without an error.
    check(manager().DescribeCol(handle_, static_cast<SQLUSMALLINT>(column), name, sizeof name,
                                                  &name_length, &type, &size, &digits, &nullable),
                    "SQLDescribeCol");
    return ColumnDescription{out(name), type};
}

long long Statement::column_attribute(int column, ColumnAttribute which)
{
    SQLUSMALLINT field = 0;
    switch (which) {
    case ColumnAttribute::Length: field = SQL_DESC_LENGTH; break;
    case ColumnAttribute::Searchable: field = SQL_DESC_SEARCHABLE; break;
    case ColumnAttribute::Updatable: field = SQL_DESC_UPDATABLE; break;
    }
    SQLLEN value = 0;
    // Only numeric fields are asked for, so the character buffer is null with length 0 and the
    // answer comes through `value`.
    check(
        manager().ColAttribute(handle_, static_cast<SQLUSMALLINT>(column), field, nullptr, 0, nullptr, &value),
        "SQLColAttribute");
    return value;
}

bool Statement::fetch()
{
    const SQLRETURN code = manager().Fetch(handle_);
    // Tested before `check`, which would turn the normal end of the result into a kNoData error.
    if (code == SQL_NO_DATA) return false;
    check(code, "SQLFetch");
    return true;
}

namespace {

// The bytes of a piece: all the room when more follow, else the length the driver gives (a
// driver that gives none ends the text with its NUL).
std::size_t piece_length(bool more, SQLLEN indicator, const char* piece, SQLLEN room)
{
    // Example: room 255 and the driver reports 1000 bytes left, so the whole 255 is kept and the
    // loop goes on.
    if (more) return static_cast<std::size_t>(room);
    // A negative indicator on the last piece (SQL_NO_TOTAL) gives no length, so the driver's
    // terminating NUL marks the end.
    if (indicator < 0) return std::strlen(piece);
    // Clamped to `room` so that an indicator larger than the buffer, reported with plain
    // SQL_SUCCESS, cannot read past it.
    return static_cast<std::size_t>(std::min(indicator, room));
}

}  // namespace

// A text comes in pieces as long as the driver says there is more; the pieces are joined
// before anything looks at them, so no character is ever split. Each piece's length is the
// one the driver gives, never where a NUL byte stands: a NUL inside a value reaches the caller.
std::optional<std::string> Statement::text(int column)
{
    std::string bytes;
    char piece[4096];
    // The first piece is short: most values fit in it, and a driver may clear all the room it
    // is given after the value, at each call.
    constexpr SQLLEN kFirstPiece = 256;
    for (bool first = true;; first = false) {
        const SQLLEN size = first ? kFirstPiece : SQLLEN{sizeof piece};
        // Example: a 600-byte value. The first call has size 256 and room 255, and the indicator
        // of 600 exceeds it, so 255 bytes are kept. The second call has room 4095 and an indicator
        // of 345, so those 345 end the text, 600 bytes in all.
        const SQLLEN room = size - 1;  // the driver ends every piece with a NUL of its own
        SQLLEN indicator = 0;
        const SQLRETURN code =
            manager().GetData(handle_, static_cast<SQLUSMALLINT>(column), SQL_C_CHAR, piece, size, &indicator);
        // Once the previous piece has delivered every byte, a further call may answer SQL_NO_DATA.
        // On the first call that code goes to `check` and throws kNoData.
        if (code == SQL_NO_DATA && !first) break;
        check(code, "SQLGetData");
        // NULL can only be reported on the first call, before any bytes are appended.
        if (indicator == SQL_NULL_DATA) return std::nullopt;
        const bool more = code == SQL_SUCCESS_WITH_INFO && (indicator == SQL_NO_TOTAL || indicator > room);
        bytes.append(piece, piece_length(more, indicator, piece, room));
        if (!more) break;
    }
    // The encoding is judged only on the joined bytes, since a multibyte character may straddle
    // two pieces.
    return from_driver(std::move(bytes));
}

bool Statement::is_null(int column)
{
    unsigned char first_byte = 0;
    SQLLEN indicator = 0;
    // A one-byte binary buffer is enough for the indicator; a longer value reports truncation with
    // SQL_SUCCESS_WITH_INFO, which passes `check`, and the byte read is ignored.
    check(manager().GetData(handle_, static_cast<SQLUSMALLINT>(column), SQL_C_BINARY, &first_byte, sizeof first_byte,
                            &indicator),
          "SQLGetData");
    return indicator == SQL_NULL_DATA;
}

namespace {

// For C types of fixed size only: the buffer length is `sizeof value`, and the driver converts the
// column into T.
template <class T>
std::optional<T> fixed(DriverManager& m, SQLHANDLE h, int column, SQLSMALLINT c_type)
{
    T value{};
    SQLLEN indicator = 0;
    m.check(m.GetData(h, static_cast<SQLUSMALLINT>(column), c_type, &value, sizeof value, &indicator),
            SQL_HANDLE_STMT, h, "SQLGetData");
    if (indicator == SQL_NULL_DATA) return std::nullopt;
    return value;
}

}  // namespace

std::optional<long long> Statement::integer(int column)
{
    // SQL_C_SBIGINT is the signed 64-bit form, returned as long long.
    auto v = fixed<SQLBIGINT>(manager(), handle_, column, SQL_C_SBIGINT);
    if (!v) return std::nullopt;
    return static_cast<long long>(*v);
}

std::optional<double> Statement::real(int column)
{
    return fixed<SQLDOUBLE>(manager(), handle_, column, SQL_C_DOUBLE);
}

std::optional<Date> Statement::date(int column)
{
    auto v = fixed<SQL_DATE_STRUCT>(manager(), handle_, column, SQL_C_TYPE_DATE);
    if (!v) return std::nullopt;
    // The struct's short fields widen to the int fields of Date; Time and Timestamp are built the
    // same way below.
    return Date{v->year, v->month, v->day};
}

std::optional<Time> Statement::time(int column)
{
    auto v = fixed<SQL_TIME_STRUCT>(manager(), handle_, column, SQL_C_TYPE_TIME);
    if (!v) return std::nullopt;
    return Time{v->hour, v->minute, v->second};
}

std::optional<Timestamp> Statement::timestamp(int column)
{
    auto v = fixed<SQL_TIMESTAMP_STRUCT>(manager(), handle_, column, SQL_C_TYPE_TIMESTAMP);
    if (!v) return std::nullopt;
    return Timestamp{{v->year, v->month, v->day}, {v->hour, v->minute, v->second}};
}

}  // namespace odbc
