// The one entry a host calls, once per selector.
#include <cstdint>

#include "entry/selectors.h"

#if defined(_WIN32)
#define ORLO_EXPORT extern "C" __declspec(dllexport)
#define ORLO_ENTRY_CALL __cdecl
#else
#define ORLO_EXPORT extern "C" __attribute__((visibility("default")))
#define ORLO_ENTRY_CALL
#endif

ORLO_EXPORT void ORLO_ENTRY_CALL ENTRYPOINT(int16_t selector, void* filterRecord, intptr_t* /*data*/,
                                            int16_t* result) {
    orlo::HandleSelector(selector, filterRecord, result);
}
