#pragma once

#include <sqlite3.h>

namespace persistence_test {

// A file layer under SQLite that passes everything to the system's own and fails, once armed,
// the Nth write or sync and every one after it (a disk that filled up) until healed. It is the
// default layer while it lives, so the save wrapper's connections go through it.
class FaultyVfs {
public:
    enum class Fault { write, sync };

    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    // Counts calls of `fault`'s kind from now on and fails the `n`th (from 1) and later ones.
    void failFrom(Fault fault, int n);
    // Lets every call through again; the counts go on.
    void heal();
    // Calls of that kind since the last failFrom or resetCounts.
    int calls(Fault fault) const;
    void resetCounts();
    // Whether a call failed since the last failFrom.
    bool failed() const { return failed_; }

    // The armed layer, for the file methods.
    static FaultyVfs* active;
    // Whether the call of that kind now under way fails; counts it.
    bool shouldFail(Fault fault);

private:
    sqlite3_vfs vfs_{};
    Fault fault_ = Fault::write;
    int failAt_ = 0;  // 0: healed
    int writes_ = 0;
    int syncs_ = 0;
    bool failed_ = false;
};

}  // namespace persistence_test
