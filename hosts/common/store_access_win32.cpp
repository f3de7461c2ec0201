// On Windows the store is the system registry, always open.
#include "hosts/common/store_values.h"

namespace orlo::hosts {

StoreAccess::StoreAccess(const std::optional<std::filesystem::path>&) {}
StoreAccess::~StoreAccess() = default;

}  // namespace orlo::hosts
