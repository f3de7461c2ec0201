// orlo3d's command line as UTF-8 words on every system. On Windows the C
// runtime hands main its words in the system's code page, which holds few of
// the characters a file name may have, and leaves * and ? to the program:
// there the words come from the wide command line, with the patterns
// expanded as the runtime of other Windows programs expands them.
#pragma once

#include <string>
#include <vector>

namespace orlo::cli {

std::vector<std::string> ProgramArguments(int argc, char** argv);

// A preset's name from the command line in the code page the module keeps
// its names in: the system's code page on Windows, as the dialog stores them
// (a character it lacks becomes '?'); UTF-8, as given, elsewhere.
std::string ModuleText(const std::string& argument);

}  // namespace orlo::cli
