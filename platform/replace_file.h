// Writes a file whole or not at all: the bytes go into a new file beside it,
// which then takes its place in one step. A write that fails (a full disk, a
// run interrupted) never leaves a cut file, nor destroys the one there was.
#pragma once

#include <string>
#include <string_view>

namespace orlo::platform {

// How a file name's bytes are to be read: in the system's code page, as the
// plug-in's file dialogs give names on Windows, or in UTF-8, as the
// command-line hosts take them. On Linux both are UTF-8.
enum class NameEncoding { SystemCodePage, Utf8 };

// Empty on success, else the system's reason; the new file is removed then.
// A symbolic link keeps pointing at the file, which is replaced.
std::string ReplaceFileContents(const std::string& path, std::string_view bytes,
                                NameEncoding encoding = NameEncoding::SystemCodePage);

}  // namespace orlo::platform
