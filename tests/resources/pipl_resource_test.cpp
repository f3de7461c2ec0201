// The PiPL is how a host finds the plug-in without running it: every byte of it
// is fixed by what the hosts expect.
#include <gtest/gtest.h>

#include "platform/module_resources.h"
#include "tests/resources/resource_bytes.h"

namespace orlo::test {
namespace {

using platform::FindModuleResource;
using platform::ResourceId;

// The 64-bit Windows module names its entry under the 64-bit code property;
// every other byte is the same in all modules.
#if defined(_WIN32) && defined(__x86_64__)
constexpr std::string_view kCodeProperty = "8664";
#else
constexpr std::string_view kCodeProperty = "wx86";
#endif

struct ExpectedProperty {
    std::string_view key;
    Bytes data;  // including its padding
};

const std::vector<ExpectedProperty>& ExpectedProperties() {
    static const std::vector<ExpectedProperty> properties = {
        {"kind", Code("8BFM")},
        {"name", Join(Bytes{7}, Text("Orlo 3D"), Zeros(4))},
        {"catg", Join(Bytes{8}, Text("Caskmoor"), Zeros(3))},
        {"vers", Le32(0x00040000)},
        {kCodeProperty, Join(Text("ENTRYPOINT"), Zeros(2))},
        {"mode", Bytes{0x10, 0x10, 0x00, 0x00}},  // RGB and 16-bit RGB
        {"hstm", Join(Le32(0), Code("xkmo"), Code("xkmo"), Le16(16000),
                      Text("www.caskmoorplugins.com/Orlo 3D v1.70"), Zeros(1))},
        {"enbl", Join(Text("in (PSHOP_ImageMode,RGBMode,RGB48Mode)"), Zeros(2))},
        {"fici", Bytes{1, 1, 0x07, 0, 1, 1, 0x0F, 0, 1, 1, 0x0F, 0, 1, 1, 0x07, 0,
                       1, 1, 0x0F, 0, 1, 1, 0x07, 0, 1, 1, 0x0F, 0}},
    };
    return properties;
}

class PiplResource : public testing::Test {
protected:
    void SetUp() override {
        pipl_ = Copy(FindModuleResource(ResourceId::Text("PIPL"), ResourceId::Number(16000)));
        ASSERT_FALSE(pipl_.empty()) << "the module has no PiPL 16000";
    }

    Bytes Slice(size_t offset, size_t length) const {
        if (offset > pipl_.size() || length > pipl_.size() - offset) return {};
        return Bytes(pipl_.begin() + offset, pipl_.begin() + offset + length);
    }

    Bytes pipl_;
};

TEST_F(PiplResource, HeaderDeclaresVersionZeroAndNineProperties) {
    EXPECT_EQ(Slice(0, 10), Join(Le16(1), Le32(0), Le32(9)));
}

TEST_F(PiplResource, EachPropertyHasVendorKeyIdPaddedLengthAndData) {
    size_t offset = 10;
    for (const auto& expected : ExpectedProperties()) {
        SCOPED_TRACE(std::string(expected.key));
        EXPECT_EQ(Slice(offset, 4), Code("8BIM"));
        EXPECT_EQ(Slice(offset + 4, 4), Code(expected.key));
        EXPECT_EQ(Slice(offset + 8, 4), Le32(0));
        EXPECT_EQ(Slice(offset + 12, 4), Le32(uint32_t(expected.data.size())));
        EXPECT_EQ(Slice(offset + 16, expected.data.size()), expected.data);
        offset += 16 + expected.data.size();
    }
    EXPECT_EQ(offset, pipl_.size()) << "bytes after the last property";
}

TEST_F(PiplResource, DataLengthsAreTheHostsPaddedLengths) {
    const std::vector<std::pair<std::string_view, size_t>> lengths = {
        {"kind", 4}, {"name", 12}, {"catg", 12}, {"vers", 4}, {kCodeProperty, 12},
        {"mode", 4}, {"hstm", 52}, {"enbl", 40}, {"fici", 28}};
    ASSERT_EQ(lengths.size(), ExpectedProperties().size());
    for (size_t i = 0; i < lengths.size(); ++i) {
        EXPECT_EQ(ExpectedProperties()[i].key, lengths[i].first);
        EXPECT_EQ(ExpectedProperties()[i].data.size(), lengths[i].second) << lengths[i].first;
    }
    EXPECT_EQ(pipl_.size(), 322u);
}

}  // namespace
}  // namespace orlo::test
