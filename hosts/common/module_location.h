// Where a host finds the plug-in module it was built with: beside its own
// executable (the build tree, a copied bundle), else where the install put it,
// so that a host copied or installed elsewhere still finds its module.
#pragma once

#include <filesystem>

namespace orlo::hosts {

// The first of the places that holds the module; the one beside the
// executable when neither does, so that the complaint names the usual place.
std::filesystem::path DefaultModulePath();

}  // namespace orlo::hosts
