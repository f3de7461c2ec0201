/*
 * Converts between UTF-8 and the system's wide strings. The process's command line becomes UTF-8
 * first, is then split into words, and has its wildcards expanded with MatchingNames as the
 * directory lookup. A preset name goes the other way, through a wide string into the ANSI code
 * page.
 */
#include <windows.h>

#include "hosts/orlo3d/command_line_words.h"
#include "hosts/orlo3d/program_arguments.h"

namespace orlo::cli {
namespace {

// The first call only measures and the second fills the buffer. The length is passed explicitly,
// so no terminator is counted, and empty text gives an empty string.
std::wstring Wide(const std::string& text) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(size_t(length), L'\0');
    if (length > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), length);
    return wide;
}

std::string InCodePage(UINT codePage, const std::wstring& text) {
    const int length =
        WideCharToMultiByte(codePage, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(size_t(length), '\0');
    if (length > 0) {
        WideCharToMultiByte(codePage, 0, text.data(), int(text.size()), narrow.data(), length, nullptr, nullptr);
    }
    return narrow;
}

class FileSearch {
public:
    explicit FileSearch(const std::wstring& pattern)
        : handle_(FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found_, FindExSearchNameMatch, nullptr, 0)) {}
    ~FileSearch() {
        if (handle_ != INVALID_HANDLE_VALUE) FindClose(handle_);
    }
    // A copy would close the same search handle twice.
    FileSearch(const FileSearch&) = delete;
    FileSearch& operator=(const FileSearch&) = delete;

    bool Found() const { return handle_ != INVALID_HANDLE_VALUE; }
    const wchar_t* Name() const { return found_.cFileName; }
    bool Next() { return FindNextFileW(handle_, &found_) != 0; }

private:
    // Must stay declared before handle_: members are initialised in declaration order, so the
    // other way round found_{} would wipe the first match just stored by the search.
    WIN32_FIND_DATAW found_{};
    HANDLE handle_;
};

std::vector<std::string> MatchingNames(const std::string& pattern) {
    std::vector<std::string> names;
    FileSearch search(Wide(pattern));
    if (!search.Found()) return names;
    // The constructor already holds the first match, so it is taken before Next is called.
    do {
        const std::wstring name = search.Name();
        if (name != L"." && name != L"..") names.push_back(InCodePage(CP_UTF8, name));
    } while (search.Next());
    return names;
}

}  // namespace

std::vector<std::string> ProgramArguments(int, char**) {
    return ExpandWildcards(SplitCommandLine(InCodePage(CP_UTF8, GetCommandLineW())), MatchingNames);
}

std::string ModuleText(const std::string& argument) { return InCodePage(CP_ACP, Wide(argument)); }

}  // namespace orlo::cli
