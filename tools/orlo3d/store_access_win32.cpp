// On Windows the store is the system registry, always open.
#include "tools/orlo3d/store_values.h"

namespace orlo::cli {

StoreAccess::StoreAccess(const std::optional<std::filesystem::path>&) {}
StoreAccess::~StoreAccess() = default;

}  // namespace orlo::cli
