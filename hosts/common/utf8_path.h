// File names travel through the hosts as UTF-8 text, as the command line
// gives them on every system. A std::filesystem::path made from a char string
// reads it in the system's code page on Windows, which holds few of the
// characters a name may have; made from char8_t it reads UTF-8 everywhere.
// (path::string() gives UTF-8 back with this standard library.)
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orlo::hosts {

inline std::filesystem::path Utf8Path(std::string_view name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

}  // namespace orlo::hosts
