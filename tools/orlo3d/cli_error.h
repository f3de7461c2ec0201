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

// Messages may quote file names or system texts; a report stays one line.
inline std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

}  // namespace orlo::cli
