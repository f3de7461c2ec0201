#include "platform/headless/registry_store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

namespace orlo::platform::headless {
namespace {

// Marks the database as this program's store ("Orlo"), and its layout.
constexpr int64_t kApplicationId = 0x4F726C6F;
constexpr int64_t kLayoutVersion = 1;
// A change the store could not save; the registry has no closer code.
constexpr long kRegistryIoFailed = 1016;
constexpr std::chrono::milliseconds kJournalModeRetry{5};

// A value row has a name; the row that makes its key exist has none.
constexpr std::string_view kSchema[] = {
    "CREATE TABLE registry (position INTEGER PRIMARY KEY, key TEXT NOT NULL COLLATE NOCASE, "
    "name TEXT COLLATE NOCASE, type INTEGER, data BLOB)",
    "CREATE UNIQUE INDEX registry_keys ON registry (key) WHERE name IS NULL",
    "CREATE UNIQUE INDEX registry_values ON registry (key, name) WHERE name IS NOT NULL",
};

constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};

std::string SystemReason(int error) { return std::strerror(error); }

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// The openings of a registry script: REGEDIT4 or the later header, in 8 bits
// (with or without a UTF-8 mark) or in UTF-16 with its byte order mark.
bool LooksLikeRegistryScript(std::string_view head) {
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    if (StartsWith(head, kUtf8Mark)) head.remove_prefix(kUtf8Mark.size());
    if (StartsWith(head, "REGEDIT4") || StartsWith(head, "Windows Registry Editor")) return true;
    constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
    constexpr std::string_view kUtf16BigMark = "\xFE\xFF";
    if (!StartsWith(head, kUtf16LittleMark) && !StartsWith(head, kUtf16BigMark)) return false;
    const size_t low = StartsWith(head, kUtf16LittleMark) ? 0 : 1;
    std::string narrow;
    for (size_t i = 2; i + 1 < head.size(); i += 2) {
        if (head[i + 1 - low] != '\0') break;
        narrow += head[i + low];
    }
    return StartsWith(narrow, "Windows Registry Editor") || StartsWith(narrow, "REGEDIT4");
}

// What keeps a new file out of the store's folder (an errno), or 0.
int FolderRefusal(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (parent.empty()) parent = ".";
    return ::access(parent.c_str(), W_OK) == 0 ? 0 : errno;
}

struct FileLook {
    StoreOpening fault;
    bool missing = false;
    bool empty = false;
};

// What can be told of the path before SQLite opens it, which would create a
// missing file.
FileLook LookAtPath(const std::string& path, StoreAccess access, off_t& size) {
    FileLook look;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            look.missing = true;
        } else {
            look.fault = {StoreFault::Unreadable, "cannot be opened: " + SystemReason(errno)};
        }
        return look;
    }
    if (S_ISDIR(info.st_mode)) {
        look.fault = {StoreFault::Folder, "is a folder, not a settings store"};
        return look;
    }
    if (!S_ISREG(info.st_mode)) {
        look.fault = {StoreFault::NotAFile, "is not a regular file, so not a settings store"};
        return look;
    }
    if (::access(path.c_str(), R_OK) != 0) {
        look.fault = {StoreFault::Unreadable, "cannot be read: " + SystemReason(errno)};
        return look;
    }
    if (access == StoreAccess::ReadWrite && ::access(path.c_str(), W_OK) != 0) {
        look.fault = {StoreFault::Unwritable, "cannot be written: " + SystemReason(errno)};
        return look;
    }
    // Each write goes through a journal beside the store.
    if (access == StoreAccess::ReadWrite) {
        if (const int error = FolderRefusal(path)) {
            look.fault = {StoreFault::Unwritable,
                          "cannot be written: its folder takes no file: " + SystemReason(error)};
            return look;
        }
    }
    size = info.st_size;
    look.empty = size == 0;
    return look;
}

// The file's first bytes, read through the connection's own file: a
// descriptor of our own, once closed, would drop the locks that every other
// connection of this process holds on the store (POSIX locks belong to the
// process), and another process would then take it for unused.
StoreOpening LookAtHeader(sqlite3* database, off_t size) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(database, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return {StoreFault::Unreadable, "cannot be read"};
    std::array<char, 100> head{};
    const int length = int(std::min<off_t>(size, off_t(head.size())));
    const int result = file->pMethods->xRead(file, head.data(), length, 0);
    if (result != SQLITE_OK && result != SQLITE_IOERR_SHORT_READ) {
        return {StoreFault::Unreadable, "cannot be read: " + SystemReason(sqlite3_system_errno(database))};
    }
    const std::string_view start(head.data(), size_t(length));
    if (StartsWith(start, kSqliteMagic)) return {};
    return LooksLikeRegistryScript(start)
               ? StoreOpening{StoreFault::RegistryScript, "is a registry script, not a settings store"}
               : StoreOpening{StoreFault::Foreign, "is not a settings store (not an SQLite database)"};
}

// SQLite reports a full disk met while it sets up its shared memory or
// journal as an I/O error: the system's own reason says which it was.
bool DiskFull(int result, sqlite3* database) {
    return (result & 0xFF) == SQLITE_FULL || (database && sqlite3_system_errno(database) == ENOSPC);
}

std::string DiskFullReason() { return "the disk is full (" + SystemReason(ENOSPC) + ")"; }

StoreOpening DatabaseFault(int result, sqlite3* database, std::chrono::milliseconds busyTimeout) {
    const std::string message = database ? sqlite3_errmsg(database) : sqlite3_errstr(result);
    if (DiskFull(result, database)) return {StoreFault::Unwritable, "cannot be written: " + DiskFullReason()};
    switch (result & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return {StoreFault::Locked, "is locked by another program (waited " +
                                            std::to_string(busyTimeout.count()) + " ms)"};
        case SQLITE_NOTADB:
            return {StoreFault::Foreign, "is not a settings store (not an SQLite database)"};
        case SQLITE_CORRUPT:
            return {StoreFault::Damaged, "is damaged: " + message};
        case SQLITE_READONLY:
            return {StoreFault::Unwritable, "cannot be written: " + message};
        case SQLITE_CANTOPEN:
            return {StoreFault::Unreadable, "cannot be opened: " + message};
        default:
            return {StoreFault::Unreadable, "cannot be read: " + message};
    }
}

// A store this process cannot write is read as it stands: SQLite would
// otherwise need to create its shared-memory file beside it, which a
// read-only folder or mount (or a full disk) refuses.
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", unsigned(static_cast<unsigned char>(c)));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

int64_t Pragma(sqlite3* database, const char* sql, int& result) {
    SqliteStatement statement(database, sql);
    result = statement.Step();
    if (result != SQLITE_ROW) return 0;
    result = SQLITE_OK;
    return statement.Integer(0);
}

int CreateSchema(sqlite3* database) {
    for (std::string_view sql : kSchema) {
        if (const int result = SqliteExecute(database, sql); result != SQLITE_OK) return result;
    }
    if (const int result = SqliteExecute(database, "PRAGMA application_id = " + std::to_string(kApplicationId));
        result != SQLITE_OK)
        return result;
    return SqliteExecute(database, "PRAGMA user_version = " + std::to_string(kLayoutVersion));
}

enum class Layout { Ours, Blank, Failed };

// Inside a transaction, so that a store another process is creating right
// now is seen either blank or whole.
Layout CheckLayout(sqlite3* database, StoreOpening& opening, std::chrono::milliseconds busyTimeout) {
    int result = SQLITE_OK;
    const int64_t application = Pragma(database, "PRAGMA application_id", result);
    const int64_t version = result == SQLITE_OK ? Pragma(database, "PRAGMA user_version", result) : 0;
    const int64_t objects = result == SQLITE_OK ? Pragma(database, "SELECT count(*) FROM sqlite_master", result) : 0;
    if (result != SQLITE_OK) {
        opening = DatabaseFault(result, database, busyTimeout);
        return Layout::Failed;
    }
    if (application == 0 && objects == 0) return Layout::Blank;
    if (application != kApplicationId) {
        opening = {StoreFault::Foreign, "is an SQLite database of another program, not a settings store"};
        return Layout::Failed;
    }
    if (version > kLayoutVersion) {
        opening = {StoreFault::Newer, "is a settings store of a later version (layout " + std::to_string(version) +
                                          "; this one reads " + std::to_string(kLayoutVersion) + ")"};
        return Layout::Failed;
    }
    SqliteStatement table(database, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'registry'");
    if (table.Step() != SQLITE_ROW || table.Integer(0) != 1) {
        opening = {StoreFault::Damaged, "is damaged: its table of settings is missing"};
        return Layout::Failed;
    }
    // A store is a few pages: checking them all costs less than finding a
    // cut or overwritten file half-way through a run.
    SqliteStatement check(database, "PRAGMA quick_check(1)");
    result = check.Step();
    if (result != SQLITE_ROW) {
        opening = DatabaseFault(result, database, busyTimeout);
        return Layout::Failed;
    }
    if (check.Text(0) != "ok") {
        opening = {StoreFault::Damaged, "is damaged: " + check.Text(0)};
        return Layout::Failed;
    }
    return Layout::Ours;
}

// A store that exists, opened by `name` (its path or a URI) with `flags` and
// checked without a write; `into` takes it when it is a store of ours.
StoreOpening OpenForReading(const std::string& name, int flags, const FileLook& look, off_t size,
                            std::chrono::milliseconds busyTimeout, SqliteDatabase& into) {
    sqlite3* opened = nullptr;
    int result = sqlite3_open_v2(name.c_str(), &opened, flags, nullptr);
    SqliteDatabase database(opened);
    if (result != SQLITE_OK) return DatabaseFault(result, database.get(), busyTimeout);
    if (!look.empty) {
        // Nothing is read through SQLite before this.
        const StoreOpening header = LookAtHeader(database.get(), size);
        if (header.fault != StoreFault::None) return header;
    }
    sqlite3_extended_result_codes(database.get(), 1);
    sqlite3_busy_timeout(database.get(), int(busyTimeout.count()));
    // Readers never wait for a writer in WAL mode.
    result = SqliteExecute(database.get(), "BEGIN");
    StoreOpening opening;
    const Layout layout = result == SQLITE_OK ? CheckLayout(database.get(), opening, busyTimeout) : Layout::Failed;
    if (result != SQLITE_OK) opening = DatabaseFault(result, database.get(), busyTimeout);
    SqliteExecute(database.get(), "COMMIT");
    if (layout == Layout::Failed) return opening;
    if (layout == Layout::Ours) into = std::move(database);
    return {};
}

}  // namespace

void RegistryStore::OpenInMemory() {
    sqlite3* opened = nullptr;
    sqlite3_open_v2(":memory:", &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    database_.reset(opened);
    failure_.clear();
    CreateSchema(database_.get());
}

StoreOpening RegistryStore::Open(const std::string& path, StoreAccess access, std::chrono::milliseconds busyTimeout) {
    OpenInMemory();
    off_t size = 0;
    const FileLook look = LookAtPath(path, access, size);
    if (look.fault.fault != StoreFault::None) return look.fault;
    if (look.missing && access == StoreAccess::ReadOnly) return {};  // nothing stored yet
    if (look.missing) {
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        std::error_code error;
        if (!parent.empty()) std::filesystem::create_directories(parent, error);
        if (error) return {StoreFault::Unwritable, "cannot be created: " + error.message()};
        // SQLite's own report of a folder it may not write in is a missing file.
        if (const int refusal = FolderRefusal(path)) {
            return {StoreFault::Unwritable, "cannot be created: " + SystemReason(refusal)};
        }
    }
    if (access == StoreAccess::ReadOnly) {
        // A connection that may also write, for callers that change what they read.
        const StoreOpening opening = OpenForReading(path, SQLITE_OPEN_READWRITE, look, size, busyTimeout, database_);
        if (opening.fault != StoreFault::Unwritable && opening.fault != StoreFault::Unreadable) return opening;
        // Where the store cannot be written SQLite cannot set up a reader
        // beside it; nobody else can change it either, so it is read as it is.
        const StoreOpening still =
            OpenForReading(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, look, size, busyTimeout, database_);
        return still.fault == StoreFault::None ? still : opening;
    }

    sqlite3* opened = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (look.missing ? SQLITE_OPEN_CREATE : 0);
    int result = sqlite3_open_v2(path.c_str(), &opened, flags, nullptr);
    SqliteDatabase database(opened);
    if (result != SQLITE_OK && look.missing) {
        const int error = opened ? sqlite3_system_errno(opened) : 0;
        if (DiskFull(result, database.get())) return {StoreFault::Unwritable, "cannot be created: " + DiskFullReason()};
        return {StoreFault::Unwritable, "cannot be created: " + (error ? SystemReason(error) : sqlite3_errstr(result))};
    }
    if (result != SQLITE_OK) return DatabaseFault(result, database.get(), busyTimeout);
    if (!look.missing && !look.empty) {
        // Nothing is read through SQLite, nor written, before this.
        const StoreOpening header = LookAtHeader(database.get(), size);
        if (header.fault != StoreFault::None) return header;
    }
    sqlite3_extended_result_codes(database.get(), 1);
    sqlite3_busy_timeout(database.get(), int(busyTimeout.count()));

    if (sqlite3_db_readonly(database.get(), "main") == 1) {
        return {StoreFault::Unwritable, "cannot be written: " + SystemReason(EACCES)};
    }
    SqliteExecute(database.get(), "PRAGMA synchronous = FULL");
    {
        // The write lock proves the store usable before a run; nothing is
        // written to a file that is not a store.
        SqliteWriteTransaction transaction(database.get());
        if (transaction.Began() != SQLITE_OK) return DatabaseFault(transaction.Began(), database.get(), busyTimeout);
        StoreOpening opening;
        const Layout layout = CheckLayout(database.get(), opening, busyTimeout);
        if (layout == Layout::Failed) return opening;
        if (layout == Layout::Blank) {
            result = CreateSchema(database.get());
            if (result != SQLITE_OK) return DatabaseFault(result, database.get(), busyTimeout);
        }
        result = transaction.Commit();
        if (result != SQLITE_OK) return DatabaseFault(result, database.get(), busyTimeout);
    }
    // Writers and readers of other processes then work side by side. The
    // mode is kept in the file, so this changes a store once; while other
    // processes read it in the old mode the change is refused at once, not
    // waited for, so it is tried again until the timeout.
    const auto deadline = std::chrono::steady_clock::now() + busyTimeout;
    for (;;) {
        SqliteStatement journal(database.get(), "PRAGMA journal_mode = WAL");
        result = journal.Step();
        if (result == SQLITE_ROW) break;
        if ((result & 0xFF) != SQLITE_BUSY || std::chrono::steady_clock::now() >= deadline)
            return DatabaseFault(result, database.get(), busyTimeout);
        std::this_thread::sleep_for(kJournalModeRetry);
    }
    database_ = std::move(database);
    return {};
}

std::string RegistryStore::Message(int result) const {
    if (DiskFull(result, database_.get())) return DiskFullReason();
    const char* message = database_ ? sqlite3_errmsg(database_.get()) : nullptr;
    return message ? message : sqlite3_errstr(result);
}

long RegistryStore::Failed(int result) {
    if (failure_.empty()) failure_ = Message(result);
    return kRegistryIoFailed;
}

long RegistryStore::KeyExists(std::string_view key) {
    SqliteStatement statement(database_.get(), "SELECT 1 FROM registry WHERE key = ?1 AND name IS NULL");
    const int result = statement.Bind(1, key).Step();
    if (result == SQLITE_ROW) return kRegistryOk;
    if (result == SQLITE_DONE) return kRegistryNotFound;
    return Failed(result);
}

long RegistryStore::CreateKey(std::string_view key) {
    // A key that is there is opened without a write, as a store that can only
    // be read allows.
    if (KeyExists(key) == kRegistryOk) return kRegistryOk;
    SqliteStatement statement(database_.get(), "INSERT OR IGNORE INTO registry (key) VALUES (?1)");
    const int result = statement.Bind(1, key).Step();
    return result == SQLITE_DONE ? kRegistryOk : Failed(result);
}

long RegistryStore::Query(std::string_view key, std::string_view name, std::vector<uint8_t>& data) {
    SqliteStatement statement(database_.get(), "SELECT data FROM registry WHERE key = ?1 AND name = ?2");
    const int result = statement.Bind(1, key).Bind(2, name).Step();
    if (result == SQLITE_DONE) return kRegistryNotFound;
    if (result != SQLITE_ROW) return Failed(result);
    const std::span<const uint8_t> blob = statement.Blob(0);
    data.assign(blob.begin(), blob.end());
    return kRegistryOk;
}

long RegistryStore::Enumerate(std::string_view key, uint32_t index, std::string& name, std::vector<uint8_t>& data) {
    SqliteStatement statement(database_.get(),
                              "SELECT name, data FROM registry WHERE key = ?1 AND name IS NOT NULL "
                              "ORDER BY position LIMIT 1 OFFSET ?2");
    const int result = statement.Bind(1, key).Bind(2, int64_t(index)).Step();
    if (result == SQLITE_DONE) return kRegistryNoMoreItems;
    if (result != SQLITE_ROW) return Failed(result);
    name = statement.Text(0);
    const std::span<const uint8_t> blob = statement.Blob(1);
    data.assign(blob.begin(), blob.end());
    return kRegistryOk;
}

// One statement, so one transaction: a value changed in place keeps its
// position, a new one comes last, and only into a key that exists.
long RegistryStore::Set(std::string_view key, std::string_view name, uint32_t type, std::span<const uint8_t> data) {
    SqliteStatement statement(database_.get(),
                              "INSERT INTO registry (key, name, type, data) SELECT ?1, ?2, ?3, ?4 "
                              "WHERE EXISTS (SELECT 1 FROM registry WHERE key = ?1 AND name IS NULL) "
                              "ON CONFLICT (key, name) WHERE name IS NOT NULL "
                              "DO UPDATE SET type = excluded.type, data = excluded.data");
    const int result = statement.Bind(1, key).Bind(2, name).Bind(3, int64_t(type)).Bind(4, data).Step();
    if (result != SQLITE_DONE) return Failed(result);
    return sqlite3_changes(database_.get()) > 0 ? kRegistryOk : kRegistryNotFound;
}

long RegistryStore::Delete(std::string_view key, std::string_view name) {
    SqliteStatement statement(database_.get(), "DELETE FROM registry WHERE key = ?1 AND name = ?2");
    const int result = statement.Bind(1, key).Bind(2, name).Step();
    if (result != SQLITE_DONE) return Failed(result);
    return sqlite3_changes(database_.get()) > 0 ? kRegistryOk : kRegistryNotFound;
}

std::string RegistryStore::WriteAll(std::span<const StoreValue> values) {
    SqliteWriteTransaction transaction(database_.get());
    if (transaction.Began() != SQLITE_OK) return Message(transaction.Began());
    for (const StoreValue& value : values) {
        const std::string key = std::string(RegistryRootName(value.root)) + '\\' + value.key;
        SqliteStatement create(database_.get(), "INSERT OR IGNORE INTO registry (key) VALUES (?1)");
        int result = create.Bind(1, key).Step();
        if (result != SQLITE_DONE) return Message(result);
        SqliteStatement set(database_.get(),
                            "INSERT INTO registry (key, name, type, data) VALUES (?1, ?2, ?3, ?4) "
                            "ON CONFLICT (key, name) WHERE name IS NOT NULL "
                            "DO UPDATE SET type = excluded.type, data = excluded.data");
        result = set.Bind(1, key).Bind(2, value.name).Bind(3, int64_t(value.type)).Bind(4, value.data).Step();
        if (result != SQLITE_DONE) return Message(result);
    }
    const int result = transaction.Commit();
    return result == SQLITE_OK ? std::string() : Message(result);
}

}  // namespace orlo::platform::headless
