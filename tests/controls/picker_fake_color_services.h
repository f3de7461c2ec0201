// A host colour picker for tests: it remembers what it was asked and answers
// as told.
#pragma once

#include "host/abi/filter_interface.h"

namespace orlo::test {

struct FakeColorServices {
    static inline abi::ColorServicesInfo asked{};
    static inline int calls = 0;
    static inline abi::OSErr answer = abi::noErr;
    static inline int16_t chosen[3] = {0, 0, 0};

    static abi::OSErr ORLO_HOST_CALL Pick(abi::ColorServicesInfo* info) {
        ++calls;
        asked = *info;
        for (int i = 0; i < 3; ++i) info->colorComponents[i] = chosen[i];
        return answer;
    }
    static void Reset(abi::OSErr with, int16_t r, int16_t g, int16_t b) {
        asked = {};
        calls = 0;
        answer = with;
        chosen[0] = r, chosen[1] = g, chosen[2] = b;
    }
};

}  // namespace orlo::test
