/*
 * Splits a command line held in one string into words by the quoting rules of Windows programs,
 * and replaces words that are file name patterns by the names they match. The lookup itself is the
 * caller's `matches`, so nothing here touches the file system.
 */
#include "hosts/orlo3d/command_line_words.h"

#include <algorithm>

namespace orlo::cli {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The program's name: quotes group, backslashes are part of the path.
size_t ReadProgramWord(const std::string& line, std::string& word) {
    bool quoting = false;
    size_t at = 0;
    for (; at < line.size() && (quoting || !IsBlank(line[at])); ++at) {
        if (line[at] == '"') {
            quoting = !quoting;
        } else {
            word += line[at];
        }
    }
    return at;
}

// The colon counts as a separator too, so "C:*.png" has the folder part "C:". Without a separator
// the whole word is the last part.
size_t LastPartStart(const std::string& word) {
    const size_t separator = word.find_last_of("\\/:");
    return separator == std::string::npos ? 0 : separator + 1;
}

}  // namespace

// Wildcards count in the last part only: "a*\b.png" is not a pattern.
bool IsNamePattern(const std::string& word) {
    return word.find_first_of("*?", LastPartStart(word)) != std::string::npos;
}

std::vector<std::string> SplitCommandLine(const std::string& line) {
    std::vector<std::string> words;
    if (line.empty()) return words;
    std::string program;
    size_t at = ReadProgramWord(line, program);
    words.push_back(program);
    for (;;) {
        while (at < line.size() && IsBlank(line[at])) ++at;
        if (at >= line.size()) break;
        std::string word;
        bool quoting = false;
        while (at < line.size() && (quoting || !IsBlank(line[at]))) {
            size_t backslashes = 0;
            while (at < line.size() && line[at] == '\\') {
                ++backslashes;
                ++at;
            }
            if (at < line.size() && line[at] == '"') {
                // Before a quote, each pair of backslashes stands for one. An odd one left over
                // makes the quote a plain character; otherwise the quote opens or closes quoting.
                // So a\\"b c" becomes the single word a\b c.
                word.append(backslashes / 2, '\\');
                if (backslashes % 2 == 1) {
                    word += '"';
                } else if (quoting && at + 1 < line.size() && line[at + 1] == '"') {
                    // A doubled quote inside quotes gives one quote character, and the quoting
                    // goes on.
                    word += '"';
                    ++at;
                } else {
                    quoting = !quoting;
                }
                ++at;
                continue;
            }
            // Backslashes with no quote after them are kept as they are, as in paths.
            word.append(backslashes, '\\');
            if (at < line.size() && (quoting || !IsBlank(line[at]))) word += line[at++];
        }
        // Added even when empty, so that "" on the line stays an argument.
        words.push_back(word);
    }
    return words;
}

std::vector<std::string> ExpandWildcards(const std::vector<std::string>& words, const PatternMatches& matches) {
    std::vector<std::string> expanded;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        std::vector<std::string> names = i > 0 && IsNamePattern(word) ? matches(word) : std::vector<std::string>{};
        // A pattern without matches stays as typed, as do plain words and the program's name.
        if (names.empty()) {
            expanded.push_back(word);
            continue;
        }
        std::sort(names.begin(), names.end());
        const std::string folder = word.substr(0, LastPartStart(word));
        // Matches come without their folder: in\*.png with b.png and a.png gives in\a.png, then
        // in\b.png.
        for (const std::string& name : names) expanded.push_back(folder + name);
    }
    return expanded;
}

}  // namespace orlo::cli
