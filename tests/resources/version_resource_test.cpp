// What Windows shows of the module file comes from its version resource; only
// the Windows module carries one.
#include <gtest/gtest.h>

#include <map>

#include "platform/module_resources.h"
#include "tests/resources/resource_bytes.h"

namespace orlo::test {
namespace {

constexpr uint16_t kVersionType = 16;
constexpr uint32_t kFixedInfoSignature = 0xFEEF04BD;

// The version resource is a tree of nodes (length, value length, type, UTF-16
// key, value, children), each aligned to 4 bytes from the resource's start.
// Flattened here into key paths such as "StringFileInfo/040904E4/CompanyName".
class VersionTree {
public:
    explicit VersionTree(const Bytes& bytes) : bytes_(bytes) { Parse(0, bytes.size(), ""); }

    const std::map<std::string, Bytes>& Values() const { return values_; }
    bool Malformed() const { return malformed_; }

    std::string Text(const std::string& path) const {
        const auto found = values_.find(path);
        if (found == values_.end()) return "<absent>";
        std::string text;
        for (size_t i = 0; i + 1 < found->second.size(); i += 2) {
            const uint16_t c = uint16_t(found->second[i] | found->second[i + 1] << 8);
            if (c == 0) break;
            text += c < 0x80 ? char(c) : '?';
        }
        return text;
    }

private:
    uint16_t U16(size_t at) const { return uint16_t(bytes_[at] | bytes_[at + 1] << 8); }
    static size_t Align(size_t at) { return (at + 3) & ~size_t(3); }

    void Parse(size_t at, size_t end, const std::string& parent) {
        while (!malformed_ && Align(at) + 6 <= end) {
            at = Align(at);
            const size_t length = U16(at);
            const size_t valueLength = U16(at + 2);
            const bool text = U16(at + 4) == 1;
            if (length < 6 || at + length > end) {
                malformed_ = true;
                return;
            }
            const size_t nodeEnd = at + length;
            std::string key;
            size_t p = at + 6;
            for (; p + 1 < nodeEnd && U16(p) != 0; p += 2) key += char(U16(p));
            p = Align(p + 2);
            const size_t valueBytes = text ? 2 * valueLength : valueLength;
            if (p + valueBytes > nodeEnd) {
                malformed_ = true;
                return;
            }
            const std::string path = parent.empty() ? key : parent + "/" + key;
            values_[path] = Bytes(bytes_.begin() + p, bytes_.begin() + p + valueBytes);
            Parse(p + valueBytes, nodeEnd, path);
            at = nodeEnd;
        }
    }

    const Bytes& bytes_;
    std::map<std::string, Bytes> values_;
    bool malformed_ = false;
};

uint32_t Le32At(const Bytes& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

class VersionResource : public testing::Test {
protected:
    void SetUp() override {
        bytes_ = Copy(platform::FindModuleResource(platform::ResourceId::Number(kVersionType),
                                                   platform::ResourceId::Number(1)));
        ASSERT_FALSE(bytes_.empty()) << "the module has no version resource";
    }
    Bytes bytes_;
};

TEST_F(VersionResource, FixedInfoGivesFileAndProductVersion1700) {
    VersionTree tree(bytes_);
    ASSERT_FALSE(tree.Malformed());
    const Bytes& fixed = tree.Values().at("VS_VERSION_INFO");
    ASSERT_GE(fixed.size(), 52u);
    EXPECT_EQ(Le32At(fixed, 0), kFixedInfoSignature);
    EXPECT_EQ(Le32At(fixed, 8), 0x00010007u) << "file version 1.7";
    EXPECT_EQ(Le32At(fixed, 12), 0x00000000u) << "file version .0.0";
    EXPECT_EQ(Le32At(fixed, 16), 0x00010007u) << "product version 1.7";
    EXPECT_EQ(Le32At(fixed, 20), 0x00000000u) << "product version .0.0";
}

TEST_F(VersionResource, StringsNameTheMakerAndTheFile) {
    VersionTree tree(bytes_);
    ASSERT_FALSE(tree.Malformed());
    const std::string block = "VS_VERSION_INFO/StringFileInfo/040904E4/";
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"FileDescription", "Adobe Photoshop Plug-in Filter"},
        {"CompanyName", "Caskmoor Plugins"},
        {"ProductName", "Caskmoor Plugins"},
        {"OriginalFilename", "Orlo3d.8bf"},
        {"FileVersion", "1.7.0.0"},
        {"ProductVersion", "1.7.0.0"},
    };
    for (const auto& [key, value] : strings) EXPECT_EQ(tree.Text(block + key), value) << key;
}

}  // namespace
}  // namespace orlo::test
