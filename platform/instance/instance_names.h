#pragma once
// File names of the instance check: the lock of an identifier within a scope,
// and the scope's socket. Every character outside [A-Za-z0-9-] is written as
// _XX (its byte in hex), so different names never meet and no name can leave
// the directory.

#include <string>
#include <string_view>

namespace comdll::instance {

inline constexpr std::string_view kDefaultScope = "user";

std::string safeName(std::string_view text);
std::string lockFileName(std::string_view scope, std::string_view identifier);
std::string socketFileName(std::string_view scope);

} // namespace comdll::instance
