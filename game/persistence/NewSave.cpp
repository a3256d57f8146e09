#include "game/persistence/NewSave.h"

#include "engine/core/Log.h"
#include "game/persistence/Sqlite.h"

namespace Qv {

bool NewSave::createIfNeeded() {
    Sqlite* database = Sqlite::getInstance();
    engine::logInfo(database->dbPath());
    return database->initDbIfNeeded();
}

}  // namespace Qv
