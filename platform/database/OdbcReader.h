#pragma once
// ODBC data sources through unixODBC, named by their data-source name.

#include <string>

namespace tk::db {

// A data-source name is passed to the driver manager as it stands, never
// inside a connection string; names that could be taken for more than a name
// (";", "{", "}", "=", "[", "]", control characters) are refused.
bool isValidDataSourceName(std::u16string_view name);

// The table name as an identifier quoted with the driver's quote character,
// quote characters inside it doubled. With no quote character (" ") only plain
// names of letters, digits and "_" can be used. False when the name cannot be
// quoted safely (empty, or holding control characters).
bool quoteIdentifier(std::u16string_view name, std::u16string_view quote, std::u16string& out);

} // namespace tk::db
