#pragma once

#include <cstddef>
#include <string>

namespace explore {

// Arranges a game process's memory so that forking it stays cheap however many generations of
// copies lie between it and a fresh process.
//
// A fork shares the parent's private pages copy-on-write, and the kernel links each private
// mapping that has such pages to the same mapping of every forebear that may still own some of
// them. A copy of a copy of … therefore costs more to fork and to end with every generation, for
// every one of its mappings; a game process has a few hundred, most of them the libraries' data.
//
// Both steps keep every byte and every access right as it was; they only change which mapping
// holds the pages. They must run while the process is the only thread of its memory (a fork's
// child is), and they write nothing through instrumented code while memory moves, so they also
// hold under the address sanitizer.
namespace ForkMemory {

struct Report {
    size_t moved = 0;     // mappings now in fresh ones
    size_t stayed = 0;    // mappings that could not move (they keep working as before)
    std::string failure;  // why the first of them stayed, or why none could be read
};

// Once, in a fresh process before its first fork: the read-only pages it wrote while it started
// (the libraries' relocated tables) move into memory shared with all its copies, which nothing
// writes again and which a fork neither copies nor links.
Report shareReadOnly();

// In a copy about to be forked itself: its small writable mappings (the libraries' data and the
// like, which are most of its mappings but little of its memory) move into fresh private ones,
// which have no forebears. The heap and other large mappings stay; a fresh process now and then
// bounds their links.
Report renewSmallWritable();

}  // namespace ForkMemory

}  // namespace explore
