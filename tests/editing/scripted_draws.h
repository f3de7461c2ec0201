// Replaces the random source with a fixed list of draws for one test, and
// fails the test when the code under test takes more draws than listed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "editing/random_numbers.h"

namespace orlo::test {

class ScriptedDraws {
public:
    explicit ScriptedDraws(std::vector<int32_t> draws) : draws_(std::move(draws)) {
        SetRandomSource([this] {
            if (next_ == draws_.size()) {
                ADD_FAILURE() << "more draws taken than the " << draws_.size() << " scripted";
                return 0;
            }
            return draws_[next_++];
        });
    }
    ~ScriptedDraws() { SetRandomSource({}); }
    ScriptedDraws(const ScriptedDraws&) = delete;
    ScriptedDraws& operator=(const ScriptedDraws&) = delete;

    size_t Left() const { return draws_.size() - next_; }

private:
    std::vector<int32_t> draws_;
    size_t next_ = 0;
};

// A draw that makes RandomInt(a, b) give `wanted`.
constexpr int32_t DrawFor(int32_t a, int32_t b, int32_t wanted) {
    return int32_t((int64_t(wanted - a) * kRandomDrawMax * 2 + (b - a)) / (2 * int64_t(b - a)));
}

}  // namespace orlo::test
