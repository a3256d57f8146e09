#include "game/persistence/NewSave.h"

#include "engine/core/Log.h"
#include "game/persistence/ModelPlayer.h"
#include "game/persistence/ModelPlayerFlag.h"
#include "game/persistence/Sqlite.h"

namespace Qv {

bool NewSave::createIfNeeded() {
    Sqlite* database = Sqlite::getInstance();
    engine::logInfo(database->dbPath());
    if (!database->initDbIfNeeded()) return false;
    ModelPlayer::createDefaultPlayer();
    ModelPlayerFlag::createDefaultFlags(static_cast<unsigned int>(ModelPlayer::find().id), flagRowCount);
    return true;
}

}  // namespace Qv
