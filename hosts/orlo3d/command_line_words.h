// How a Windows program's C runtime turns its command line into words and
// which words it expands as file name patterns, apart from the system calls
// that read the line and list the folders.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace orlo::cli {

// Splits a command line by the C runtime's rules: words part at spaces and
// tabs outside double quotes; 2n backslashes before a quote give n and the
// quote opens or closes quoting, 2n+1 give n and a literal quote; a doubled
// quote inside quotes is a literal quote; other backslashes stay. The first
// word, the program, ends at the first space or tab outside quotes and keeps
// its backslashes.
std::vector<std::string> SplitCommandLine(const std::string& line);

// Whether the last part of a word (after its last \, / or :) holds * or ?.
bool IsNamePattern(const std::string& word);

// The names in a folder that match a pattern of * and ? (the pattern as
// typed, folder part included), without "." and "..".
using PatternMatches = std::function<std::vector<std::string>(const std::string& pattern)>;

// The words as the program sees them. A word (the program's aside) with * or
// ? in its last part becomes the names that match it, each after the word's
// folder part, in order of their bytes; quotes do not keep a word from it, as
// a folder with spaces must be quoted. A pattern that matches nothing stays as
// it was, so that the program names what is missing.
std::vector<std::string> ExpandWildcards(const std::vector<std::string>& words, const PatternMatches& matches);

}  // namespace orlo::cli
