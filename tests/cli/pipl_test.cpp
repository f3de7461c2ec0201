#include "hosts/common/pipl.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace orlo::hosts {
namespace {

// Builds a PiPL the way the resource compiler lays it out.
class PiplBuilder {
public:
    PiplBuilder& Add(const char (&key)[5], const std::string& data, bool pad = true) {
        properties_.push_back({abi::FourCC(key), data, pad});
        return *this;
    }
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> out = {1, 0};
        Word(out, 0);
        Word(out, uint32_t(properties_.size()));
        for (const Property& p : properties_) {
            Word(out, abi::FourCC("8BIM"));
            Word(out, p.key);
            Word(out, 0);
            Word(out, uint32_t(p.data.size()));
            out.insert(out.end(), p.data.begin(), p.data.end());
            while (p.pad && out.size() % 4 != 2) out.push_back(0);  // the header is 10 bytes long
        }
        return out;
    }

private:
    struct Property {
        abi::OSType key;
        std::string data;
        bool pad;
    };
    static void Word(std::vector<uint8_t>& out, uint32_t w) {
        for (int k = 0; k < 4; ++k) out.push_back(uint8_t(w >> (8 * k)));
    }
    std::vector<Property> properties_;
};

const std::string kFilterKind = {'M', 'F', 'B', '8'};  // '8BFM' as a little-endian number
const std::string kEntry = std::string("ENTRYPOINT") + '\0';

std::string NameOf(const std::vector<uint8_t>& bytes, std::vector<abi::OSType> keys) {
    const auto properties = ParsePipl(bytes);
    if (!properties) return "<malformed>";
    return FindEntryName(*properties, keys).value_or("<none>");
}

TEST(PiplTest, FindsTheEntryOfTheRequestedArchitecture) {
    const auto bytes = PiplBuilder().Add("kind", kFilterKind).Add("name", "\x07Orlo 3D").Add("wx86", kEntry).Bytes();
    EXPECT_EQ(NameOf(bytes, {abi::FourCC("wx86")}), "ENTRYPOINT");
    EXPECT_EQ(NameOf(bytes, {abi::FourCC("8664")}), "<none>");
    EXPECT_EQ(NameOf(bytes, {abi::FourCC("8664"), abi::FourCC("wx86")}), "ENTRYPOINT");
    EXPECT_TRUE(IsFilterPlugin(*ParsePipl(bytes)));
}

TEST(PiplTest, PrefersTheFirstKeyWhenBothArchitecturesArePresent) {
    const auto bytes = PiplBuilder()
                           .Add("kind", kFilterKind)
                           .Add("wx86", kEntry)
                           .Add("8664", std::string("Entry64") + '\0')
                           .Bytes();
    EXPECT_EQ(NameOf(bytes, {abi::FourCC("8664"), abi::FourCC("wx86")}), "Entry64");
}

TEST(PiplTest, ReadsAnUnpaddedLastProperty) {
    const auto bytes = PiplBuilder().Add("kind", kFilterKind).Add("wx86", "MAIN", false).Bytes();
    EXPECT_EQ(NameOf(bytes, {abi::FourCC("wx86")}), "MAIN");
}

TEST(PiplTest, OtherKindsAreNotFilters) {
    const auto bytes = PiplBuilder().Add("kind", std::string{'M', 'F', 'B', 'x'}).Add("wx86", kEntry).Bytes();
    EXPECT_FALSE(IsFilterPlugin(*ParsePipl(bytes)));
    EXPECT_FALSE(IsFilterPlugin(*ParsePipl(PiplBuilder().Add("wx86", kEntry).Bytes())));
}

TEST(PiplTest, TruncatedOrForeignBytesAreMalformedNotRead) {
    const auto whole = PiplBuilder().Add("kind", kFilterKind).Add("wx86", kEntry).Bytes();
    for (size_t length = 0; length + 1 < whole.size(); ++length) {
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + ptrdiff_t(length));
        EXPECT_FALSE(ParsePipl(cut).has_value()) << "length " << length;
    }
    std::vector<uint8_t> wrongHeader = whole;
    wrongHeader[0] = 2;
    EXPECT_FALSE(ParsePipl(wrongHeader).has_value());

    std::vector<uint8_t> hugeLength = whole;
    hugeLength[10 + 12] = 0xFF;  // the first property's length
    hugeLength[10 + 15] = 0x7F;
    EXPECT_FALSE(ParsePipl(hugeLength).has_value());
}

}  // namespace
}  // namespace orlo::hosts
