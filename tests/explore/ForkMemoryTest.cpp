// A game process's memory moved into fresh mappings: every value, access right and copy-on-write
// copy stays as it was, and the mappings really moved.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tools/explore/ForkMemory.h"

namespace {

int writableData = 7;
int zeroedData;
// Pointers in a constant table are relocated as the program starts, then made read-only.
const char* const relocatedTable[] = {"relocated", "table"};

// The access ("rw-p") and file ("" when none) of the mapping that holds `address`.
std::string mappingOf(const void* address) {
    std::ifstream maps("/proc/self/maps");
    const auto at = reinterpret_cast<uintptr_t>(address);
    for (std::string line; std::getline(maps, line);) {
        std::istringstream fields(line);
        std::string range, access, offset, device, inode, file;
        fields >> range >> access >> offset >> device >> inode;
        std::getline(fields >> std::ws, file);
        const size_t dash = range.find('-');
        if (std::stoull(range.substr(0, dash), nullptr, 16) <= at && at < std::stoull(range.substr(dash + 1), nullptr, 16))
            return access + (inode == "0" ? "" : " file");
    }
    return "unmapped";
}

// Runs `check` in a forked child (the only thread of its memory, as a game process's copy is)
// and returns what it found wrong.
std::string inChild(const std::function<std::string()>& check) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const std::string wrong = check();
        ::write(pipeEnds[1], wrong.data(), wrong.size());
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string wrong;
    char buffer[512];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) wrong.append(buffer, static_cast<size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) wrong += " the child ended with status " + std::to_string(status);
    return wrong;
}

std::string reportProblem(const char* step, const explore::ForkMemory::Report& report) {
    if (!report.failure.empty()) return std::string(step) + ": " + report.failure + "; ";
    if (report.moved == 0) return std::string(step) + ": nothing moved; ";
    return "";
}

TEST(ForkMemory, MovedMemoryKeepsItsValuesAccessAndCopyOnWrite) {
    const std::string wrong = inChild([] {
        std::string found;
        auto heapText = std::make_unique<std::string>("a string on the heap, long enough not to be inline");
        const void* libraryData = stdout;  // the C library's own data, written by its file streams
        const std::string libraryDataBefore = mappingOf(libraryData);

        found += reportProblem("share", explore::ForkMemory::shareReadOnly());
        if (mappingOf(relocatedTable) != "r--s file")
            found += "the relocated table is in " + mappingOf(relocatedTable) + "; ";

        writableData = 8;
        found += reportProblem("renew", explore::ForkMemory::renewSmallWritable());
        if (libraryDataBefore != "rw-p file" || mappingOf(libraryData) != "rw-p")
            found += "the library's data went from " + libraryDataBefore + " to " + mappingOf(libraryData) + "; ";

        if (writableData != 8 || zeroedData != 0 || std::string(relocatedTable[0]) != "relocated" ||
            *heapText != "a string on the heap, long enough not to be inline")
            found += "a value changed; ";
        // The process goes on working: the heap, exceptions, the C library's streams.
        try {
            throw std::runtime_error(*heapText + " thrown");
        } catch (const std::runtime_error& error) {
            if (std::string(error.what()).find("thrown") == std::string::npos) found += "the exception changed; ";
        }
        if (std::fprintf(stdout, "%s", "") < 0) found += "stdout broke; ";
        // A copy of the moved memory sees its values and keeps its own writes.
        zeroedData = 1;
        const std::string inCopy = inChild([] {
            const bool same = writableData == 8 && zeroedData == 1;
            writableData = 9;
            zeroedData = 2;
            return same ? std::string() : std::string("the copy saw other values");
        });
        if (!inCopy.empty()) found += inCopy + "; ";
        if (writableData != 8 || zeroedData != 1) found += "the copy's writes showed in the original; ";
        return found;
    });
    EXPECT_EQ(wrong, "");
}

}  // namespace
