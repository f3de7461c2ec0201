// The shell has expanded the patterns and the words are the user's bytes.
#include "hosts/orlo3d/program_arguments.h"

namespace orlo::cli {

std::vector<std::string> ProgramArguments(int argc, char** argv) { return {argv, argv + argc}; }

std::string ModuleText(const std::string& argument) { return argument; }

}  // namespace orlo::cli
