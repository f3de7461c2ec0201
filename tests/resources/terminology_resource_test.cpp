// The terminology tells a host's scripting system how to record and replay the
// filter: one event whose 32 integer parameters carry the settings block.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/module_resources.h"
#include "tests/resources/resource_bytes.h"

namespace orlo::test {
namespace {

using platform::FindModuleResource;
using platform::ResourceId;

constexpr uint32_t FourCC(std::string_view c) {
    return (uint32_t(uint8_t(c[0])) << 24) | (uint32_t(uint8_t(c[1])) << 16) |
           (uint32_t(uint8_t(c[2])) << 8) | uint32_t(uint8_t(c[3]));
}

// Reads the terminology front to back; a read past the end marks the reader
// failed and yields zeros, so a short resource fails the checks, not the test.
class Reader {
public:
    explicit Reader(const Bytes& bytes) : bytes_(bytes) {}

    uint8_t U8() { return Take(1) ? bytes_[position_ - 1] : 0; }
    uint16_t U16() { return Take(2) ? uint16_t(At(-2) | At(-1) << 8) : 0; }
    uint32_t U32() {
        if (!Take(4)) return 0;
        return uint32_t(At(-4)) | uint32_t(At(-3)) << 8 | uint32_t(At(-2)) << 16 |
               uint32_t(At(-1)) << 24;
    }
    std::string PString() {
        const size_t length = U8();
        if (!Take(length)) return {};
        return std::string(bytes_.begin() + (position_ - length), bytes_.begin() + position_);
    }
    size_t Position() const { return position_; }
    bool Failed() const { return failed_; }

private:
    bool Take(size_t n) {
        if (failed_ || n > bytes_.size() - position_) return !(failed_ = true);
        position_ += n;
        return true;
    }
    uint32_t At(int back) const { return bytes_[position_ + back]; }

    const Bytes& bytes_;
    size_t position_ = 0;
    bool failed_ = false;
};

class TerminologyResource : public testing::Test {
protected:
    void SetUp() override {
        aete_ = Copy(FindModuleResource(ResourceId::Text("AETE"), ResourceId::Number(16000)));
        ASSERT_FALSE(aete_.empty()) << "the module has no terminology 16000";
    }

    // Reads up to the parameter count, checking every item on the way.
    void ReadUpToParameters(Reader& r) {
        EXPECT_EQ(r.U16(), 1);
        EXPECT_EQ(r.U8(), 1) << "major version";
        EXPECT_EQ(r.U8(), 0) << "minor version";
        EXPECT_EQ(r.U16(), 0) << "language";
        EXPECT_EQ(r.U16(), 0) << "script";
        EXPECT_EQ(r.U16(), 1) << "suite count";
        EXPECT_EQ(r.PString(), "Caskmoor");
        EXPECT_EQ(r.PString(), "Caskmoor Plugins");
        EXPECT_EQ(r.U32(), FourCC("xkmo")) << "suite id";
        EXPECT_EQ(r.U16(), 1) << "suite level";
        EXPECT_EQ(r.U16(), 1) << "suite version";
        EXPECT_EQ(r.U16(), 1) << "event count";
        EXPECT_EQ(r.PString(), "Orlo 3D");
        EXPECT_EQ(r.PString(), "Caskmoor Plugins");
        EXPECT_EQ(r.U32(), FourCC("xkmo")) << "event class";
        EXPECT_EQ(r.U32(), FourCC("xkmo")) << "event id";
        EXPECT_EQ(r.U32(), FourCC("null")) << "reply type";
        EXPECT_EQ(r.PString(), "");
        EXPECT_EQ(r.U16(), 0) << "reply flags";
        EXPECT_EQ(r.U32(), FourCC("#ImR")) << "direct parameter type";
        EXPECT_EQ(r.PString(), "");
        EXPECT_EQ(r.U16(), 0xB000) << "direct parameter flags";
        EXPECT_FALSE(r.Failed());
    }

    Bytes aete_;
};

TEST_F(TerminologyResource, IsExactly613Bytes) { EXPECT_EQ(aete_.size(), 613u); }

TEST_F(TerminologyResource, DeclaresOneSuiteWithTheFilterEvent) {
    Reader r(aete_);
    ReadUpToParameters(r);
    EXPECT_EQ(r.Position(), 93u);
}

TEST_F(TerminologyResource, ParametersAreTheScriptingIntegersKk00Upward) {
    Reader r(aete_);
    ReadUpToParameters(r);
    ASSERT_EQ(r.U16(), 32) << "parameter count";
    for (uint32_t i = 0; i < 32; ++i) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02u", i);
        SCOPED_TRACE(digits);
        EXPECT_EQ(r.PString(), digits);
        EXPECT_EQ(r.U32(), 0x6B6B3030u + i) << "key";
        EXPECT_EQ(r.U32(), FourCC("long")) << "type";
        EXPECT_EQ(r.PString(), digits) << "description";
        EXPECT_EQ(r.U16(), 0) << "flags";
    }
    EXPECT_FALSE(r.Failed());
}

TEST_F(TerminologyResource, KeysPastNineUseTheCharactersAfterTheDigits) {
    // Parameter i starts at 95 + 16 i; its key follows the 3-byte name.
    const std::vector<std::pair<size_t, std::string_view>> keys = {
        {0, "kk00"}, {9, "kk09"}, {10, "kk0:"}, {11, "kk0;"}, {16, "kk0@"}, {31, "kk0O"}};
    ASSERT_EQ(aete_.size(), 613u);
    for (const auto& [i, key] : keys) {
        const size_t at = 95 + 16 * i + 3;
        EXPECT_EQ(Bytes(aete_.begin() + at, aete_.begin() + at + 4), Code(key)) << i;
    }
}

TEST_F(TerminologyResource, EndsWithNoClassesComparisonsOrEnumerations) {
    Reader r(aete_);
    ReadUpToParameters(r);
    for (int i = 0, count = r.U16(); i < count; ++i) {
        r.PString();
        r.U32();
        r.U32();
        r.PString();
        r.U16();
    }
    EXPECT_EQ(r.U16(), 0) << "class count";
    EXPECT_EQ(r.U16(), 0) << "comparison operator count";
    EXPECT_EQ(r.U16(), 0) << "enumeration count";
    EXPECT_FALSE(r.Failed());
    EXPECT_EQ(r.Position(), aete_.size()) << "bytes after the terminology";
}

}  // namespace
}  // namespace orlo::test
