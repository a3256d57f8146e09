// Schema bytes through the save database's schema reader and the text that creates the tables.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "game/persistence/DbScheme.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::setStderrLevel(engine::LogLevel::Error), true);
    (void)quiet;
    const engine::Value root = engine::Plist::parse(data, size, "fuzz.plist");
    const std::optional<Qv::DbScheme> scheme = Qv::DbScheme::fromValue(root, "fuzz.plist");
    if (!scheme) return 0;
    if (scheme->tables().empty()) __builtin_trap();  // a schema without tables is refused
    const std::string sql = scheme->createTablesSql();
    if (sql.rfind("BEGIN TRANSACTION;", 0) != 0 || sql.size() < 7 || sql.substr(sql.size() - 7) != "COMMIT;")
        __builtin_trap();
    return 0;
}
