// The one kind of failure the command-line host reports: a sentence for the
// user, printed on one line, and a non-zero exit.
#pragma once

#include <stdexcept>
#include <string>

namespace orlo::cli {

class CliError : public std::runtime_error {
public:
    explicit CliError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace orlo::cli
