#include "presets/registry_script_reader.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace orlo {
namespace {

constexpr std::string_view kRegedit4Header = "REGEDIT4";
constexpr std::string_view kRegedit5Header = "Windows Registry Editor Version 5.00";

// Windows-1252 bytes 0x80 to 0x9F; the five it leaves undefined stand for the
// control characters of the same number, as on Windows.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char Windows1252(uint32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return char(codePoint);
    for (size_t i = 0; i < kWindows1252High.size(); ++i) {
        if (kWindows1252High[i] == codePoint) return char(0x80 + i);
    }
    return '?';
}

// UTF-16 text (after its byte order mark) as Windows-1252 bytes. A pair of
// surrogates is one character; a half character at the end is refused.
std::optional<std::string> FromUtf16(std::span<const uint8_t> bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(bytes.size() / 2);
    for (size_t i = 0; i < bytes.size(); i += 2) {
        const uint32_t unit = bigEndian ? (uint32_t(bytes[i]) << 8 | bytes[i + 1])
                                        : (uint32_t(bytes[i + 1]) << 8 | bytes[i]);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
            const uint32_t next = bigEndian ? (uint32_t(bytes[i + 2]) << 8 | bytes[i + 3])
                                            : (uint32_t(bytes[i + 3]) << 8 | bytes[i + 2]);
            if (next >= 0xDC00 && next <= 0xDFFF) i += 2;  // outside the code page either way
            out += '?';
            continue;
        }
        out += Windows1252(unit);
    }
    return out;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimStart(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return text;
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool StartsWithNoCase(std::string_view text, std::string_view start) {
    if (text.size() < start.size()) return false;
    for (size_t i = 0; i < start.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
        if (lower(text[i]) != lower(start[i])) return false;
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Shown(char c) {
    if (uint8_t(c) >= 0x20 && uint8_t(c) < 0x7F) return std::string("'") + c + "'";
    char text[16];
    std::snprintf(text, sizeof text, "byte 0x%02X", unsigned(uint8_t(c)));
    return text;
}

struct Failure {
    int line;
    std::string reason;
};

// The lines of a script, read one logical line at a time; hex data pulls in
// the lines it continues on.
class Reader {
public:
    explicit Reader(std::vector<std::string_view> lines) : lines_(std::move(lines)) {}

    std::optional<Failure> Read(std::vector<ScriptKey>& keys) {
        if (lines_.empty() || !IsHeader(lines_[0])) {
            return Failure{1, "not a registry script: the first line must be \"REGEDIT4\" or \"" +
                                  std::string(kRegedit5Header) + "\""};
        }
        for (next_ = 1; next_ < lines_.size();) {
            const int number = int(next_) + 1;
            const std::string_view line = TrimStart(lines_[next_++]);
            if (line.empty() || line.front() == ';') continue;
            std::optional<Failure> failure;
            if (line.front() == '[') {
                failure = ReadKey(line, number, keys);
            } else if (line.front() == '"' || line.front() == '@') {
                if (keys.empty()) return Failure{number, "a value before the first key"};
                failure = ReadValue(line, number, keys.back());
            } else {
                failure = Failure{number, "neither a key, a value nor a comment"};
            }
            if (failure) return failure;
        }
        return std::nullopt;
    }

private:
    static bool IsHeader(std::string_view line) {
        line = TrimEnd(line);
        return line == kRegedit4Header || line == kRegedit5Header;
    }

    static std::optional<Failure> ReadKey(std::string_view line, int number, std::vector<ScriptKey>& keys) {
        const size_t close = line.rfind(']');
        if (close == std::string_view::npos) return Failure{number, "the key has no closing ']'"};
        if (!TrimStart(line.substr(close + 1)).empty()) return Failure{number, "text after the key's closing ']'"};
        const std::string_view path = line.substr(1, close - 1);
        if (path.starts_with('-')) return Failure{number, "deleting a key is not imported"};
        if (path.empty()) return Failure{number, "a key without a name"};
        if (path.find('\0') != std::string_view::npos) return Failure{number, "the key's name holds a NUL byte"};
        keys.push_back({number, std::string(path), {}});
        return std::nullopt;
    }

    // A quoted text at the start of `text`, which is advanced past it.
    static std::optional<std::string> Quoted(std::string_view& text) {
        std::string out;
        for (size_t i = 1; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '"') {
                text.remove_prefix(i + 1);
                return out;
            }
            // Only \\ and \" are escapes; any other backslash is itself, as
            // older exports wrote names unescaped.
            if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '\\' || text[i + 1] == '"')) ++i;
            out += text[i];
        }
        return std::nullopt;
    }

    std::optional<Failure> ReadValue(std::string_view line, int number, ScriptKey& key) {
        ScriptValue value;
        value.line = number;
        std::string_view rest = line;
        if (rest.front() == '@') {
            rest.remove_prefix(1);
        } else {
            std::optional<std::string> name = Quoted(rest);
            if (!name) return Failure{number, "the value's name has no closing '\"'"};
            if (name->find('\0') != std::string::npos) return Failure{number, "the value's name holds a NUL byte"};
            value.name = std::move(*name);
        }
        rest = TrimStart(rest);
        if (!rest.starts_with('=')) return Failure{number, "no '=' after the value's name"};
        rest = TrimStart(rest.substr(1));

        if (rest.starts_with('"')) {
            std::optional<std::string> text = Quoted(rest);
            if (!text) return Failure{number, "the string has no closing '\"'"};
            if (text->find('\0') != std::string::npos) return Failure{number, "the string holds a NUL byte"};
            if (!TrimEnd(rest).empty()) return Failure{number, "text after the string's closing '\"'"};
            value.type = kScriptStringType;
            value.data.assign(text->begin(), text->end());
            value.data.push_back(0);
        } else if (TrimEnd(rest) == "-") {
            return Failure{number, "deleting a value is not imported"};
        } else if (StartsWithNoCase(rest, "dword:")) {
            const std::string_view digits = TrimEnd(rest.substr(6));
            if (digits.empty() || digits.size() > 8) return Failure{number, "a dword takes 1 to 8 hex digits"};
            uint32_t number32 = 0;
            for (const char c : digits) {
                if (HexDigit(c) < 0) return Failure{number, Shown(c) + " is not a hex digit"};
                number32 = number32 << 4 | uint32_t(HexDigit(c));
            }
            value.type = kScriptDwordType;
            for (int shift = 0; shift < 32; shift += 8) value.data.push_back(uint8_t(number32 >> shift));
        } else if (StartsWithNoCase(rest, "hex:")) {
            value.type = kScriptBinaryType;
            if (auto failure = ReadHex(rest.substr(4), number, value.data)) return failure;
        } else if (StartsWithNoCase(rest, "hex(")) {
            const size_t close = rest.find("):");
            const std::string_view digits = close == std::string_view::npos ? "" : rest.substr(4, close - 4);
            if (digits.empty() || digits.size() > 8) return Failure{number, "hex( takes a type of 1 to 8 hex digits, then \"):\""};
            uint32_t type = 0;
            for (const char c : digits) {
                if (HexDigit(c) < 0) return Failure{number, Shown(c) + " is not a hex digit"};
                type = type << 4 | uint32_t(HexDigit(c));
            }
            value.type = type;
            if (auto failure = ReadHex(rest.substr(close + 2), number, value.data)) return failure;
        } else {
            return Failure{number, "a value that is neither a string, hex:, hex(N): nor dword:"};
        }
        key.values.push_back(std::move(value));
        return std::nullopt;
    }

    // Bytes of one or two hex digits separated by commas; a backslash ending a
    // line continues the data on the next one.
    std::optional<Failure> ReadHex(std::string_view text, int number, std::vector<uint8_t>& bytes) {
        bool expectByte = true;  // at the start, and after each comma
        for (;;) {
            text = TrimStart(text);
            if (text.empty()) return std::nullopt;
            if (TrimEnd(text) == "\\") {
                if (next_ >= lines_.size()) return Failure{number, "the hex data continues past the end of the file"};
                number = int(next_) + 1;
                text = lines_[next_++];
                continue;
            }
            if (text.front() == ',') {
                if (expectByte) return Failure{number, "a comma where a hex byte belongs"};
                expectByte = true;
                text.remove_prefix(1);
                continue;
            }
            if (!expectByte) return Failure{number, "hex bytes must be separated by commas"};
            const int high = HexDigit(text.front());
            if (high < 0) return Failure{number, Shown(text.front()) + " is not a hex digit"};
            int byte = high;
            text.remove_prefix(1);
            if (!text.empty() && HexDigit(text.front()) >= 0) {
                byte = byte << 4 | HexDigit(text.front());
                text.remove_prefix(1);
            }
            if (!text.empty() && HexDigit(text.front()) >= 0) return Failure{number, "a hex byte of more than two digits"};
            if (!text.empty() && text.front() != ',' && text.front() != '\\' && !IsBlank(text.front()))
                return Failure{number, Shown(text.front()) + " is not a hex digit"};
            bytes.push_back(uint8_t(byte));
            expectByte = false;
        }
    }

    std::vector<std::string_view> lines_;
    size_t next_ = 0;
};

}  // namespace

RegistryScriptReading ReadRegistryScript(std::span<const uint8_t> bytes) {
    RegistryScriptReading reading;
    const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string decoded;
    std::string_view text = raw;
    if (raw.starts_with("\xFF\xFE") || raw.starts_with("\xFE\xFF")) {
        const std::optional<std::string> narrow = FromUtf16(bytes.subspan(2), raw[0] == '\xFE');
        if (!narrow) {
            reading.error = ScriptError{1, "UTF-16 text that ends in half a character"};
            return reading;
        }
        decoded = *narrow;
        text = decoded;
    } else if (raw.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    Reader reader(SplitLines(text));
    if (std::optional<Failure> failure = reader.Read(reading.keys)) {
        reading.keys.clear();
        reading.error = ScriptError{failure->line, std::move(failure->reason)};
    }
    return reading;
}

}  // namespace orlo
