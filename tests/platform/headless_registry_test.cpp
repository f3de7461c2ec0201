// The headless registry on its settings store: a real SQLite file in a
// folder of the test's own, opened, faulted, shared by processes and killed.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/headless/headless_registry.h"
#include "platform/registry.h"

namespace orlo::platform {
namespace {

namespace fs = std::filesystem;
namespace hl = headless;

constexpr char kKey[] = "Software\\Caskmoor\\Orlo3d";
constexpr std::chrono::milliseconds kShortTimeout{300};

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::set<std::string> Listing(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Runs `body` in a child process and returns its exit code (-signal when killed).
int InChild(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

long SetBlock(const char* name, uint8_t fill) {
    RegistryKey key;
    const long created = key.Create(RegistryRoot::LocalMachine, kKey);
    if (created != kRegistryOk) return created;
    const std::vector<uint8_t> block(64, fill);
    return key.SetValue(name, RegistryValueType::Binary, block.data(), uint32_t(block.size()));
}

// Every value of the settings key, in enumeration order.
std::vector<std::pair<std::string, std::vector<uint8_t>>> Values() {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> values;
    RegistryKey key;
    if (key.Open(RegistryRoot::LocalMachine, kKey) != kRegistryOk) return values;
    for (uint32_t i = 0;; ++i) {
        char name[256];
        uint8_t data[256];
        uint32_t size = sizeof data;
        if (key.EnumValue(i, name, sizeof name, data, &size) != kRegistryOk) break;
        values.emplace_back(name, std::vector<uint8_t>(data, data + size));
    }
    return values;
}

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("orlo-store-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        store = (folder / "registry.db").string();
        hl::ResetRegistry();
    }
    void TearDown() override {
        hl::ResetRegistry();
        fs::remove_all(folder);
    }
    fs::path folder;
    std::string store;
};

TEST_F(SettingsStoreTest, ChangesPersistInCreationOrderAndNamesIgnoreCase) {
    ASSERT_TRUE(hl::OpenRegistryStore(store, hl::StoreAccess::ReadWrite));
    {
        RegistryKey key;
        ASSERT_EQ(key.Create(RegistryRoot::LocalMachine, kKey), kRegistryOk);
        const uint8_t block[3] = {9, 8, 7};
        ASSERT_EQ(key.SetValue("Zed \"quoted\"", RegistryValueType::Binary, block, 3), kRegistryOk);
        ASSERT_EQ(key.SetValue("Alpha", RegistryValueType::String, "dir\\", 5), kRegistryOk);
        ASSERT_EQ(key.SetValue("", RegistryValueType::Binary, block, 0), kRegistryOk);
        EXPECT_EQ(key.SetValue("line\nbreak", RegistryValueType::Binary, block, 3), kRegistryInvalidParameter);
        const uint8_t changed[2] = {1, 2};
        ASSERT_EQ(key.SetValue("ZED \"QUOTED\"", RegistryValueType::Binary, changed, 2), kRegistryOk)
            << "a change in place keeps the value's position";
    }
    hl::ResetRegistry();
    ASSERT_TRUE(hl::OpenRegistryStore(store, hl::StoreAccess::ReadOnly));
    RegistryKey key;
    ASSERT_EQ(key.Open(RegistryRoot::LocalMachine, "software\\caskmoor\\ORLO3D"), kRegistryOk)
        << "key names ignore case";
    const auto values = Values();
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].first, "Zed \"quoted\"");
    EXPECT_EQ(values[0].second, (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(values[1].first, "Alpha");
    EXPECT_EQ(values[2].first, "");
    EXPECT_TRUE(values[2].second.empty());
    uint8_t data[64];
    uint32_t size = sizeof data;
    ASSERT_EQ(key.QueryValue("ALPHA", data, &size), kRegistryOk);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data)), "dir\\");
    size = 1;
    EXPECT_EQ(key.QueryValue("Alpha", data, &size), kRegistryMoreData);
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(key.DeleteValue("alpha"), kRegistryOk);
    EXPECT_EQ(key.DeleteValue("alpha"), kRegistryNotFound);
    RegistryKey missing;
    EXPECT_EQ(missing.Open(RegistryRoot::CurrentUser, kKey), kRegistryNotFound);
}

TEST_F(SettingsStoreTest, ReadingAMissingStoreCreatesNothingAndWritingOneCreatesItsFolders) {
    const fs::path deep = folder / "a" / "b" / "registry.db";
    ASSERT_TRUE(hl::OpenRegistryStore(deep.string(), hl::StoreAccess::ReadOnly));
    EXPECT_FALSE(fs::exists(folder / "a"));
    EXPECT_TRUE(Values().empty());
    ASSERT_TRUE(hl::OpenRegistryStore(deep.string(), hl::StoreAccess::ReadWrite));
    ASSERT_EQ(SetBlock("Mine", 3), kRegistryOk);
    hl::ResetRegistry();
    EXPECT_EQ(Listing(deep.parent_path()), (std::set<std::string>{"registry.db"}))
        << "closed, the store is one file";
    ASSERT_TRUE(hl::OpenRegistryStore(deep.string(), hl::StoreAccess::ReadOnly));
    EXPECT_EQ(Values().size(), 1u);
}

TEST_F(SettingsStoreTest, AStoreReachedThroughALinkStaysBehindTheLink) {
    const fs::path real = folder / "real.db";
    ASSERT_TRUE(hl::OpenRegistryStore(real.string(), hl::StoreAccess::ReadWrite));
    ASSERT_EQ(SetBlock("Mine", 1), kRegistryOk);
    hl::ResetRegistry();
    fs::create_symlink(real, store);
    ASSERT_TRUE(hl::OpenRegistryStore(store, hl::StoreAccess::ReadWrite));
    ASSERT_EQ(SetBlock("Yours", 2), kRegistryOk);
    hl::ResetRegistry();
    EXPECT_TRUE(fs::is_symlink(store));
    ASSERT_TRUE(hl::OpenRegistryStore(real.string(), hl::StoreAccess::ReadOnly));
    EXPECT_EQ(Values().size(), 2u);
}

struct FaultCase {
    const char* what;
    std::function<void(const std::string& path)> make;  // leaves the file or folder at `path`
    hl::StoreFault expected;
    const char* reasonPart;
};

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

void MakeDatabase(const std::string& path, const char* sql) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(database);
}

std::string Utf16Script() {
    const std::string text = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Caskmoor\\Orlo3d]\r\n";
    std::string bytes = "\xFF\xFE";
    for (const char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// What the store is never to replace, nor to touch.
const FaultCase kFaults[] = {
    {"a folder", [](const std::string& path) { fs::create_directory(path); }, hl::StoreFault::Folder, "folder"},
    {"binary junk", [](const std::string& path) { WriteFile(path, std::string("\x01\x02\xFFjunk\0\0\x7F", 10)); },
     hl::StoreFault::Foreign, "not a settings store"},
    {"a picture passed by mistake",
     [](const std::string& path) { WriteFile(path, std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)); },
     hl::StoreFault::Foreign, "not an SQLite database"},
    {"a REGEDIT4 registry file",
     [](const std::string& path) { WriteFile(path, "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Caskmoor\\Orlo3d]\r\n"); },
     hl::StoreFault::RegistryScript, "registry script"},
    {"a UTF-16 registry file", [](const std::string& path) { WriteFile(path, Utf16Script()); },
     hl::StoreFault::RegistryScript, "registry script"},
    {"another program's database", [](const std::string& path) { MakeDatabase(path, "CREATE TABLE t (x)"); },
     hl::StoreFault::Foreign, "another program"},
    {"a store of a later layout",
     [](const std::string& path) {
         MakeDatabase(path, "CREATE TABLE registry (x); PRAGMA application_id = 1332898927; PRAGMA user_version = 9");
     },
     hl::StoreFault::Newer, "later version"},
    {"a store that lost its table",
     [](const std::string& path) { MakeDatabase(path, "CREATE TABLE other (x); PRAGMA application_id = 1332898927"); },
     hl::StoreFault::Damaged, "damaged"},
    {"a store cut short",
     [](const std::string& path) {
         ASSERT_TRUE(hl::OpenRegistryStore(path, hl::StoreAccess::ReadWrite));
         for (int n = 0; n < 300; ++n) SetBlock(("Preset " + std::to_string(n)).c_str(), uint8_t(n));
         hl::ResetRegistry();
         fs::resize_file(path, fs::file_size(path) / 2);
     },
     hl::StoreFault::Damaged, "damaged"},
};

TEST_F(SettingsStoreTest, AFileThatIsNoStoreIsRefusedAndLeftUntouched) {
    for (const FaultCase& fault : kFaults) {
        SCOPED_TRACE(fault.what);
        fs::remove_all(store);
        fault.make(store);
        const std::string before = fs::is_directory(store) ? "" : ReadBytes(store);
        const std::set<std::string> listing = Listing(folder);
        for (const hl::StoreAccess access : {hl::StoreAccess::ReadOnly, hl::StoreAccess::ReadWrite}) {
            const hl::StoreOpening opening = hl::OpenRegistryStore(store, access, kShortTimeout);
            EXPECT_EQ(opening.fault, fault.expected) << opening.reason;
            EXPECT_NE(opening.reason.find(fault.reasonPart), std::string::npos) << opening.reason;
            EXPECT_EQ(SetBlock("Last Used", 1), kRegistryOk) << "the registry goes on in memory";
            hl::ResetRegistry();
        }
        if (!fs::is_directory(store)) {
            EXPECT_TRUE(ReadBytes(store) == before) << "the file changed";
        }
        EXPECT_EQ(Listing(folder), listing) << "no journal, no temporary file";
    }
}

TEST_F(SettingsStoreTest, ADeviceIsNoStoreAndAStoreWhereNoneCanBeMadeIsRefused) {
    const hl::StoreOpening device = hl::OpenRegistryStore("/dev/null", hl::StoreAccess::ReadWrite, kShortTimeout);
    EXPECT_EQ(device.fault, hl::StoreFault::NotAFile) << device.reason;
    // Not even root makes files in /proc.
    const hl::StoreOpening nowhere = hl::OpenRegistryStore("/proc/orlo-registry.db", hl::StoreAccess::ReadWrite);
    EXPECT_EQ(nowhere.fault, hl::StoreFault::Unwritable) << nowhere.reason;
    EXPECT_NE(nowhere.reason.find("cannot be created"), std::string::npos) << nowhere.reason;
}

TEST_F(SettingsStoreTest, AStoreTheUserMayNotReadIsRefusedAndLeftUntouched) {
    ASSERT_TRUE(hl::OpenRegistryStore(store, hl::StoreAccess::ReadWrite));
    ASSERT_EQ(SetBlock("Mine", 5), kRegistryOk);
    hl::ResetRegistry();
    const std::string before = ReadBytes(store);
    fs::permissions(store, fs::perms::owner_read | fs::perms::owner_write);
    // Root reads every file: the store then belongs to another user, as it would.
    const bool root = geteuid() == 0;
    if (!root) fs::permissions(store, fs::perms::none);
    const int fault = InChild([&] {
        if (root && (setgid(65534) != 0 || setuid(65534) != 0)) return 100;
        const hl::StoreOpening opening = hl::OpenRegistryStore(store, hl::StoreAccess::ReadWrite, kShortTimeout);
        if (opening.reason.find("Permission denied") == std::string::npos) return 101;
        return int(opening.fault);
    });
    fs::permissions(store, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fault, int(hl::StoreFault::Unreadable));
    EXPECT_TRUE(ReadBytes(store) == before) << "the file changed";
}

TEST_F(SettingsStoreTest, AStoreLockedPastTheTimeoutIsRefusedAndAFailedChangeIsReported) {
    ASSERT_TRUE(hl::OpenRegistryStore(store, hl::StoreAccess::ReadWrite));
    ASSERT_EQ(SetBlock("Mine", 5), kRegistryOk);
    hl::ResetRegistry();

    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    std::fflush(nullptr);
    const pid_t holder = fork();
    if (holder == 0) {
        sqlite3* database = nullptr;
        sqlite3_open(store.c_str(), &database);
        const int began = sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        char byte = began == SQLITE_OK ? 1 : 0;
        if (write(ready[1], &byte, 1) != 1) _exit(1);
        if (read(release[0], &byte, 1) < 0) _exit(1);
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 1) << "the holder took the write lock";

    const auto started = std::chrono::steady_clock::now();
    const hl::StoreOpening locked = hl::OpenRegistryStore(store, hl::StoreAccess::ReadWrite, kShortTimeout);
    EXPECT_EQ(locked.fault, hl::StoreFault::Locked) << locked.reason;
    EXPECT_GE(std::chrono::steady_clock::now() - started, kShortTimeout) << "it waited first";

    // Readers go on beside a writer; a change waits, then fails and says so.
    ASSERT_TRUE(hl::OpenRegistryStore(store, hl::StoreAccess::ReadOnly, kShortTimeout));
    EXPECT_EQ(Values().size(), 1u);
    EXPECT_EQ(hl::RegistryStoreFailure(), "");
    EXPECT_NE(SetBlock("Other", 6), kRegistryOk);
    EXPECT_NE(hl::RegistryStoreFailure(), "");

    ASSERT_EQ(write(release[1], &byte, 1), 1);
    int status = 0;
    waitpid(holder, &status, 0);
    EXPECT_TRUE(hl::OpenRegistryStore(store, hl::StoreAccess::ReadWrite, kShortTimeout)) << "free again";
    EXPECT_EQ(hl::RegistryStoreFailure(), "");
    for (int end : {ready[0], ready[1], release[0], release[1]}) close(end);
}

// Many processes at once on one store that none of them has created yet:
// every change of every one of them is there afterwards.
TEST_F(SettingsStoreTest, ConcurrentProcessesLoseNothing) {
    constexpr int kProcesses = 20;
    constexpr int kRounds = 10;
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::fflush(nullptr);
    std::vector<pid_t> children;
    for (int n = 0; n < kProcesses; ++n) {
        const pid_t child = fork();
        if (child == 0) {
            close(start[1]);
            char byte;
            if (read(start[0], &byte, 1) != 0) _exit(90);  // all start when the pipe closes
            if (const hl::StoreOpening opening = hl::OpenRegistryStore(store, hl::StoreAccess::ReadWrite); !opening) {
                std::fprintf(stderr, "process %d: %s\n", n, opening.reason.c_str());
                _exit(91);
            }
            const std::string mine = "Preset " + std::to_string(n);
            for (int round = 0; round < kRounds; ++round) {
                if (SetBlock(mine.c_str(), uint8_t(n)) != kRegistryOk) _exit(92);
                if (SetBlock("Last Used", uint8_t(n)) != kRegistryOk) _exit(93);
            }
            _exit(hl::RegistryStoreFailure().empty() ? 0 : 94);
        }
        children.push_back(child);
    }
    close(start[0]);
    close(start[1]);
    for (const pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    ASSERT_TRUE(hl::OpenRegistryStore(store, hl::StoreAccess::ReadOnly));
    std::map<std::string, std::vector<uint8_t>> found;
    for (const auto& [name, data] : Values()) found[name] = data;
    ASSERT_EQ(found.size(), size_t(kProcesses) + 1);
    for (int n = 0; n < kProcesses; ++n) {
        EXPECT_EQ(found["Preset " + std::to_string(n)], std::vector<uint8_t>(64, uint8_t(n))) << n;
    }
    const std::vector<uint8_t>& last = found["Last Used"];
    ASSERT_EQ(last.size(), 64u);
    EXPECT_EQ(last, std::vector<uint8_t>(64, last[0])) << "one block, whole";
}

// A process killed while it writes leaves a store that opens, with every
// change it made before the kill whole, and no file beside it once closed.
TEST_F(SettingsStoreTest, AProcessKilledWhileWritingLeavesAConsistentStore) {
    ASSERT_TRUE(hl::OpenRegistryStore(store, hl::StoreAccess::ReadWrite));
    ASSERT_EQ(SetBlock("Mine", 7), kRegistryOk);
    hl::ResetRegistry();
    constexpr uint32_t kUnderWay = 50;
    int underWay[2];
    ASSERT_EQ(pipe(underWay), 0);
    std::fflush(nullptr);
    const pid_t writer = fork();
    if (writer == 0) {
        if (!hl::OpenRegistryStore(store, hl::StoreAccess::ReadWrite)) _exit(1);
        for (uint32_t n = 0;; ++n) {
            const std::string name = "Value " + std::to_string(n);
            if (SetBlock(name.c_str(), uint8_t(n)) != kRegistryOk) _exit(2);
            if (n == kUnderWay && write(underWay[1], "!", 1) != 1) _exit(3);
            if (n == 20 * kUnderWay) pause();  // never done before the kill
        }
    }
    // Killed mid-stride, once it is well under way.
    close(underWay[1]);
    char byte = 0;
    const ssize_t got = read(underWay[0], &byte, 1);
    close(underWay[0]);
    kill(writer, SIGKILL);
    int status = 0;
    waitpid(writer, &status, 0);
    ASSERT_EQ(got, 1) << "the writer got under way";
    ASSERT_TRUE(WIFSIGNALED(status));

    ASSERT_TRUE(hl::OpenRegistryStore(store, hl::StoreAccess::ReadWrite));
    const auto values = Values();
    ASSERT_GT(values.size(), kUnderWay + 1);
    EXPECT_EQ(values[0].first, "Mine");
    for (size_t i = 1; i < values.size(); ++i) {
        EXPECT_EQ(values[i].first, "Value " + std::to_string(i - 1));
        EXPECT_EQ(values[i].second, std::vector<uint8_t>(64, uint8_t(i - 1)));
    }
    hl::ResetRegistry();
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &database), SQLITE_OK);
    std::string check;
    sqlite3_exec(
        database, "PRAGMA integrity_check",
        [](void* out, int, char** text, char**) {
            *static_cast<std::string*>(out) += text[0];
            return 0;
        },
        &check, nullptr);
    sqlite3_close(database);
    EXPECT_EQ(check, "ok");
    EXPECT_EQ(Listing(folder), (std::set<std::string>{"registry.db"}));
}

TEST_F(SettingsStoreTest, WritingManyValuesIsOneTransaction) {
    ASSERT_TRUE(hl::OpenRegistryStore(store, hl::StoreAccess::ReadWrite));
    const std::vector<hl::StoreValue> values = {
        {RegistryRoot::LocalMachine, kKey, "Last Used", 3, std::vector<uint8_t>(64, 1)},
        {RegistryRoot::LocalMachine, "Software\\Caskmoor", "PresetsExportDir", 1, {'/', 't', '/', 0}},
        {RegistryRoot::LocalMachine, kKey, "Mine", 3, std::vector<uint8_t>(64, 2)},
    };
    EXPECT_EQ(hl::WriteRegistryValues(values), "");
    EXPECT_EQ(Values().size(), 2u);

    // With the write lock held elsewhere, nothing of a second batch lands.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_TRUE(hl::OpenRegistryStore(store, hl::StoreAccess::ReadOnly, kShortTimeout));
    const std::vector<hl::StoreValue> more = {{RegistryRoot::LocalMachine, kKey, "Late", 3, {1}}};
    EXPECT_NE(hl::WriteRegistryValues(more), "");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(Values().size(), 2u);
}

}  // namespace
}  // namespace orlo::platform
