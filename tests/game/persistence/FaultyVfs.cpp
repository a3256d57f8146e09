/*
 * Puts a thin layer between SQLite and the system's file layer that can make writes and syncs fail
 * on demand. The constructor copies the system layer, swaps in shimOpen and registers the copy as
 * the default; files opened through it carry shimMethods, which hand each call on to the real
 * file. Before handing on, writes and syncs ask shouldFail of the active instance, which counts
 * the call and compares it with the armed number. Since active is a single static pointer, one
 * instance may live at a time.
 */
#include "FaultyVfs.h"

#include <cstring>

namespace persistence_test {

FaultyVfs* FaultyVfs::active = nullptr;

namespace {

// Our file: the methods below, followed in memory by the system layer's own file.
struct ShimFile {
    // Has to come first: SQLite passes back a pointer to this member, and the methods cast it to
    // ShimFile.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file)->real; }

int shimClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int shimRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
}
int shimWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    // Fails before the real write, so no part of the data reaches the file.
    if (FaultyVfs::active && FaultyVfs::active->shouldFail(FaultyVfs::Fault::write)) return SQLITE_FULL;
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
int shimSync(sqlite3_file* f, int flags) {
    if (FaultyVfs::active && FaultyVfs::active->shouldFail(FaultyVfs::Fault::sync)) return SQLITE_IOERR_FSYNC;
    return real(f)->pMethods->xSync(real(f), flags);
}
int shimFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int shimLock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
int shimUnlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int shimCheckReservedLock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int shimFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int shimSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int shimDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }

// Version 1: no shared memory, so connections keep the rollback journal.
const sqlite3_io_methods shimMethods = {1,           shimClose,         shimRead,       shimWrite,
                                        shimTruncate, shimSync,         shimFileSize,   shimLock,
                                        shimUnlock,  shimCheckReservedLock, shimFileControl, shimSectorSize,
                                        shimDeviceCharacteristics, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, nullptr};

int shimOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* system = static_cast<sqlite3_vfs*>(vfs->pAppData);
    auto* shim = reinterpret_cast<ShimFile*>(file);
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    // SQLite calls xClose on a file whose methods are set, so they stay null until the real open
    // has succeeded.
    shim->base.pMethods = nullptr;
    const int result = system->xOpen(system, name, shim->real, flags, outFlags);
    if (result == SQLITE_OK) shim->base.pMethods = &shimMethods;
    return result;
}

}  // namespace

FaultyVfs::FaultyVfs() {
    sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
    vfs_ = *system;
    vfs_.iVersion = 1;
    vfs_.zName = "kelvaro-faulty";
    // SQLite allocates this many bytes per file, which must hold the shim and the real file that
    // shimOpen places right behind it.
    vfs_.szOsFile = static_cast<int>(sizeof(ShimFile)) + system->szOsFile;
    vfs_.pAppData = system;
    vfs_.xOpen = shimOpen;
    vfs_.pNext = nullptr;
    active = this;
    sqlite3_vfs_register(&vfs_, 1);
}

FaultyVfs::~FaultyVfs() {
    // Connections opened through the layer must be closed by now, since they point to vfs_.
    sqlite3_vfs_unregister(&vfs_);
    active = nullptr;
}

void FaultyVfs::failFrom(Fault fault, int n) {
    fault_ = fault;
    failAt_ = n;
    failed_ = false;
    resetCounts();
}

// Leaves failed_ as it is, so a test can still ask afterwards whether the fault struck.
void FaultyVfs::heal() { failAt_ = 0; }

int FaultyVfs::calls(Fault fault) const { return fault == Fault::write ? writes_ : syncs_; }

void FaultyVfs::resetCounts() { writes_ = syncs_ = 0; }

bool FaultyVfs::shouldFail(Fault fault) {
    // Counts even when nothing is armed, which lets a dry run find the number of calls. After
    // failFrom(write, 3), writes 1 and 2 pass, 3 and later fail, and syncs are counted but pass.
    const int count = fault == Fault::write ? ++writes_ : ++syncs_;
    const bool fail = failAt_ > 0 && fault == fault_ && count >= failAt_;
    failed_ = failed_ || fail;
    return fail;
}

}  // namespace persistence_test
