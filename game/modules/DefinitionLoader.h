#pragma once

#include "engine/core/Value.h"
#include "game/modules/DefinitionFile.h"

namespace Qv {

// The class-wide operations every definition loader shares. `Loader` names its `table`, the
// key its definitions are found by (`idColumn`) and its `modelize`; `Record` is the record it
// builds, whose fresh value carries the id −1.
template <class Loader, class Record>
class DefinitionLoader {
public:
    // The definition dictionaries of a group's file, in file order; empty without a file.
    static engine::ValueVector getPlistContentArray(int group) {
        return DefinitionFile::read(Loader::table, group).content();
    }
    // The record of the first definition in the group's file with this id; a fresh record
    // (id −1) when there is none, which is also logged.
    static Record find(int group, int id) {
        return DefinitionFile::read(Loader::table, group).find(Loader::idColumn, id, &Loader::modelize);
    }
};

}  // namespace Qv
