#include "tools/explore/ForkMemory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

namespace explore::ForkMemory {

namespace {

// The largest writable mapping renewed in every copy: the libraries' data is far smaller, the
// heap larger.
constexpr uintptr_t largestRenewed = uintptr_t{256} << 10;
// Larger mappings are reservations (or a sanitizer's shadow), never copied.
constexpr uintptr_t largestCopied = uintptr_t{1} << 30;

struct Mapping {
    uintptr_t start = 0;
    uintptr_t end = 0;
    int protection = PROT_NONE;
    bool movable = false;   // private, not executable, not one the kernel treats apart
    bool hasPages = false;  // pages of its own (written, or copied on write); known from smaps only
};

// The kernel's marks (smaps' VmFlags) of mappings that must stay where and as they are: growing
// down, device memory, locked, sealed, watched by userfaultfd.
bool isStayingMark(const std::string& mark) {
    for (const char* staying : {"gd", "io", "pf", "lo", "sl", "um", "uw"})
        if (mark == staying) return true;
    return false;
}

// Reads /proc/self/maps or /proc/self/smaps (the same lines, each followed by its figures).
std::vector<Mapping> readMappings(const char* file, std::string& failure) {
    std::vector<Mapping> mappings;
    std::ifstream lines(file);
    if (!lines) failure = std::string("cannot read ") + file;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first.empty()) continue;
        if (first.back() != ':') {  // a mapping: range, access, offset, device, inode, name
            std::string access, offset, device, name;
            unsigned long inode = 0;
            fields >> access >> offset >> device >> inode;
            std::getline(fields >> std::ws, name);
            const size_t dash = first.find('-');
            if (dash == std::string::npos || access.size() != 4) continue;
            Mapping mapping;
            mapping.start = std::stoull(first.substr(0, dash), nullptr, 16);
            mapping.end = std::stoull(first.substr(dash + 1), nullptr, 16);
            mapping.protection = (access[0] == 'r' ? PROT_READ : 0) | (access[1] == 'w' ? PROT_WRITE : 0);
            // The kernel's own mappings ([stack], [vvar], …) have a name in brackets and no file;
            // the heap is the one of them that is plain memory.
            const bool kernels = inode == 0 && !name.empty() && name[0] == '[' && name != "[heap]" &&
                                 name.rfind("[anon:", 0) != 0;
            mapping.movable = access[3] == 'p' && access[2] != 'x' && !kernels;
            mappings.push_back(mapping);
        } else if (!mappings.empty() && first == "Anonymous:") {
            unsigned long kilobytes = 0;
            fields >> kilobytes;
            mappings.back().hasPages = kilobytes > 0;
        } else if (!mappings.empty() && first == "VmFlags:") {
            for (std::string mark; fields >> mark;)
                if (isStayingMark(mark)) mappings.back().movable = false;
        }
    }
    return mappings;
}

// Copies memory into a fresh mapping without writing anywhere else.
class PageCopier {
public:
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer checks every memcpy against its shadow, and the pages hold its poisoned red
    // zones: the kernel copies them instead, out of /proc/self/mem.
    PageCopier() : memory_(::open("/proc/self/mem", O_RDONLY | O_CLOEXEC)) {}
    ~PageCopier() {
        if (memory_ >= 0) ::close(memory_);
    }
    bool usable() const { return memory_ >= 0; }
    [[gnu::no_sanitize_address]] bool copy(long fresh, uintptr_t start, size_t length) const {
        for (size_t done = 0; done < length;) {
            const long read = ::syscall(SYS_pread64, static_cast<long>(memory_), fresh + static_cast<long>(done),
                                        length - done, static_cast<long>(start + done));
            if (read <= 0) return false;
            done += static_cast<size_t>(read);
        }
        return true;
    }

private:
    int memory_;
#else
    PageCopier() = default;
    bool usable() const { return true; }
    bool copy(long fresh, uintptr_t start, size_t length) const {
        __builtin_memcpy(reinterpret_cast<void*>(fresh), reinterpret_cast<const void*>(start), length);
        return true;
    }
#endif
    PageCopier(const PageCopier&) = delete;
    PageCopier& operator=(const PageCopier&) = delete;
};

// Moves [start, end) into a fresh mapping of `kind` with the same contents and `protection`.
// Everything from the copy to the move is a raw system call or the copy, and writes no memory
// but the fresh mapping and this frame on the stack, which stays: a write to the old pages
// between copy and move would be lost. Even errno is written only when a call fails, and then
// the old pages stay.
[[gnu::no_sanitize_address]] bool moveIntoFresh(uintptr_t start, uintptr_t end, int protection, long kind,
                                                const PageCopier& copier) {
    const size_t length = end - start;
    const long fresh = ::syscall(SYS_mmap, 0L, length, PROT_READ | PROT_WRITE, kind | MAP_ANONYMOUS, -1L, 0L);
    if (fresh == -1) return false;
    bool moved = copier.copy(fresh, start, length);
    moved = moved && (protection == (PROT_READ | PROT_WRITE) ||
                      ::syscall(SYS_mprotect, fresh, length, static_cast<long>(protection)) == 0);
    moved = moved && ::syscall(SYS_mremap, fresh, length, length, static_cast<long>(MREMAP_MAYMOVE | MREMAP_FIXED),
                               static_cast<long>(start)) == static_cast<long>(start);
    if (!moved) ::syscall(SYS_munmap, fresh, length);
    return moved;
}

std::string hex(uintptr_t value) {
    std::ostringstream text;
    text << std::hex << value;
    return text.str();
}

// A stretch of adjacent mappings, moved as one.
struct Stretch {
    uintptr_t start;
    uintptr_t end;
    size_t mappings;
};

// Moves the stretches into fresh mappings of `kind`: shared ones read-only, private ones
// readable and writable.
Report move(const std::vector<Stretch>& stretches, long kind, std::string readFailure) {
    Report report;
    report.failure = std::move(readFailure);
    const PageCopier copier;
    if (!copier.usable()) {
        if (report.failure.empty()) report.failure = "cannot read /proc/self/mem";
        return report;
    }
    const int protection = kind == MAP_SHARED ? PROT_READ : PROT_READ | PROT_WRITE;
    // No signal handler may write to memory between its copy and its move.
    sigset_t all, former;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &former);
    const Stretch* firstStayed = nullptr;
    for (const Stretch& stretch : stretches) {
        if (moveIntoFresh(stretch.start, stretch.end, protection, kind, copier)) {
            report.moved += stretch.mappings;
        } else {
            report.stayed += stretch.mappings;
            if (!firstStayed) firstStayed = &stretch;
        }
    }
    ::pthread_sigmask(SIG_SETMASK, &former, nullptr);
    if (firstStayed && report.failure.empty())
        report.failure = "the mapping at " + hex(firstStayed->start) + " could not move";
    return report;
}

}  // namespace

Report shareReadOnly() {
    std::string failure;
    std::vector<Stretch> stretches;
    for (const Mapping& mapping : readMappings("/proc/self/smaps", failure))
        if (mapping.movable && mapping.hasPages && mapping.protection == PROT_READ &&
            mapping.end - mapping.start <= largestCopied)
            stretches.push_back({mapping.start, mapping.end, 1});
    return move(stretches, MAP_SHARED, std::move(failure));
}

Report renewSmallWritable() {
    std::string failure;
    std::vector<Stretch> stretches;
    for (const Mapping& mapping : readMappings("/proc/self/maps", failure)) {
        if (!mapping.movable || mapping.protection != (PROT_READ | PROT_WRITE) ||
            mapping.end - mapping.start > largestRenewed)
            continue;
        // A library's data and the zeroed data after it lie side by side: one fresh mapping
        // takes both, which also leaves one mapping where there were two.
        if (!stretches.empty() && stretches.back().end == mapping.start) {
            stretches.back().end = mapping.end;
            ++stretches.back().mappings;
        } else {
            stretches.push_back({mapping.start, mapping.end, 1});
        }
    }
    return move(stretches, MAP_PRIVATE, std::move(failure));
}

}  // namespace explore::ForkMemory
