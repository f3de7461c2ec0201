// The command line of orlo3d.exe as the Windows C runtime splits it, and the
// patterns expanded against a listing of names.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "hosts/orlo3d/command_line_words.h"

namespace orlo::cli {
namespace {

using Words = std::vector<std::string>;

TEST(CommandLineWordsTest, SplitsAsTheCRuntimeDoes) {
    struct Case {
        const char* line;
        Words words;
    };
    const Case cases[] = {
        {R"(orlo3d.exe render a.png  b.png)", {"orlo3d.exe", "render", "a.png", "b.png"}},
        {"orlo3d.exe\trender\t\t", {"orlo3d.exe", "render"}},
        {R"("C:\Program Files\Orlo\orlo3d.exe" x)", {R"(C:\Program Files\Orlo\orlo3d.exe)", "x"}},
        {"p \"P\xC3\xA4th \xE6\x97\xA5.png\"", {"p", "P\xC3\xA4th \xE6\x97\xA5.png"}},
        {R"(p a"b c"d)", {"p", "ab cd"}},
        {R"(p C:\dir\ C:\dir\\ "C:\dir\\")", {"p", R"(C:\dir\)", R"(C:\dir\\)", R"(C:\dir\)"}},
        {R"(p a\"b "a\"b" a\\\"b)", {"p", R"(a"b)", R"(a"b)", R"(a\"b)"}},
        {R"(p "a""b" "")", {"p", R"(a"b)", ""}},
        {R"(p "unclosed word)", {"p", "unclosed word"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.words) << c.line;
}

TEST(CommandLineWordsTest, ExpandsPatternsInTheLastPartOnly) {
    // The listing a folder gives for each pattern asked for.
    const std::map<std::string, Words> folders = {
        {"*.png", {"b.png", "a.png", "P\xC3\xA4th \xE6\x97\xA5.png"}},
        {R"(C:\My Pictures\?.png)", {"b.png", "a.png"}},
        {"in/x*", {"x1"}},
    };
    Words asked;
    const PatternMatches matches = [&](const std::string& pattern) {
        asked.push_back(pattern);
        const auto found = folders.find(pattern);
        return found == folders.end() ? Words{} : found->second;
    };
    struct Case {
        Words words;
        Words expanded;
    };
    const Case cases[] = {
        {{"*.exe", "render", "*.png", "--out-dir", "o"},
         {"*.exe", "render", "P\xC3\xA4th \xE6\x97\xA5.png", "a.png", "b.png", "--out-dir", "o"}},
        {{"p", R"(C:\My Pictures\?.png)"}, {"p", R"(C:\My Pictures\a.png)", R"(C:\My Pictures\b.png)"}},
        {{"p", "in/x*"}, {"p", "in/x1"}},
        // No match: the word stays for the program to name.
        {{"p", "none*.png"}, {"p", "none*.png"}},
        // A pattern in a folder's name is no pattern of names.
        {{"p", R"(C:\*\a.png)", "--set", "rotate=60"}, {"p", R"(C:\*\a.png)", "--set", "rotate=60"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ExpandWildcards(c.words, matches), c.expanded) << c.words[1];
    // The program's name is never listed, nor a word without a pattern.
    EXPECT_EQ(asked, (Words{"*.png", R"(C:\My Pictures\?.png)", "in/x*", "none*.png"}));
}

}  // namespace
}  // namespace orlo::cli
