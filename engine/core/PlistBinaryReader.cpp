/*
 * Decodes a binary property list held in memory into a value tree. read() checks the trailer at
 * the end of the buffer, loads the table of object offsets, then decodes the top object; object()
 * follows references through that table recursively. Once read() has set tableOffset_, it is the
 * upper bound for object data, and has() checks ranges against it before payload bytes are read. A
 * failure at any depth is passed up and gives up the whole list.
 */
#include "engine/core/PlistBinaryReader.h"

#include "engine/core/Utf8.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace engine {

namespace {

// Bounds the recursion, which also ends a container that refers to itself.
constexpr int maxDepth = 256;
// A chain of 20 arrays, each listing the next one twice, already needs over a million visits while
// staying far below the depth limit.
constexpr size_t maxVisits = 1'000'000;  // shared references could otherwise expand without end

class BinaryPlist {
public:
    BinaryPlist(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    std::optional<Value> read() {
        // The smallest input is an 8-byte header plus the 32-byte trailer. Only seven header bytes
        // are compared, so the last version digit may vary.
        if (size_ < 8 + 32 || std::memcmp(data_, "bplist0", 7) != 0) return std::nullopt;
        const uint8_t* trailer = data_ + size_ - 32;
        offsetSize_ = trailer[6];
        refSize_ = trailer[7];
        uint64_t count = bigEndian(trailer + 8, 8);
        uint64_t top = bigEndian(trailer + 16, 8);
        uint64_t tableOffset = bigEndian(trailer + 24, 8);
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8) return std::nullopt;
        if (count == 0 || top >= count || tableOffset >= size_ - 32) return std::nullopt;
        // Dividing the room left for the table avoids the overflow that count * offsetSize_ could
        // have. With 20 bytes of room and 2-byte offsets, at most 10 objects pass. This also
        // limits the resize below.
        if (count > (size_ - 32 - tableOffset) / offsetSize_) return std::nullopt;
        offsets_.resize(static_cast<size_t>(count));
        for (size_t i = 0; i < offsets_.size(); ++i) {
            offsets_[i] = bigEndian(data_ + tableOffset + i * offsetSize_, offsetSize_);
            // Objects must start before the offset table, which is what lets has() use the table's
            // start as the end of the object data.
            if (offsets_[i] >= tableOffset) return std::nullopt;
        }
        tableOffset_ = tableOffset;
        return object(top, 0);
    }

private:
    static uint64_t bigEndian(const uint8_t* p, size_t n) {
        uint64_t v = 0;
        for (size_t i = 0; i < n; ++i) v = (v << 8) | p[i];
        return v;
    }

    // Written as a subtraction because at + n could wrap around for a huge n and pass; the first
    // test keeps the subtraction from going below zero.
    bool has(uint64_t at, uint64_t n) const { return at <= tableOffset_ && n <= tableOffset_ - at; }

    // The length of an object whose marker low nibble is `nibble`, and where its payload starts.
    bool length(uint64_t& at, uint8_t nibble, uint64_t& out) const {
        if (nibble != 0x0F) {
            out = nibble;
            return true;
        }
        // A nibble of 0xF means the length follows as an integer object of its own. After marker
        // 0x5F, the bytes 0x10 0x14 give a length of 20, and at moves two bytes on to the text.
        if (!has(at, 1) || (data_[at] & 0xF0) != 0x10) return false;
        uint64_t n = uint64_t{1} << (data_[at] & 0x0F);
        if (n > 8 || !has(at + 1, n)) return false;
        out = bigEndian(data_ + at + 1, static_cast<size_t>(n));
        at += 1 + n;
        return true;
    }

    std::optional<Value> object(uint64_t index, int depth) {
        if (index >= offsets_.size() || depth > maxDepth || ++visits_ > maxVisits) return std::nullopt;
        uint64_t at = offsets_[static_cast<size_t>(index)];
        if (!has(at, 1)) return std::nullopt;
        uint8_t marker = data_[at++];
        uint8_t kind = marker >> 4, nibble = marker & 0x0F;
        switch (kind) {
            case 0x0:
                if (marker == 0x08) return Value(false);
                if (marker == 0x09) return Value(true);
                return Value();
            case 0x1: {
                uint64_t n = uint64_t{1} << nibble;
                if (n > 16 || !has(at, n)) return std::nullopt;
                // 16-byte integers keep their low 8 bytes
                uint64_t v = bigEndian(data_ + at + (n == 16 ? 8 : 0), n == 16 ? 8 : static_cast<size_t>(n));
                // Integers of 1, 2 and 4 bytes are not sign-extended, so a single byte 0xFF is
                // 255; with 8 bytes the top bit makes the number negative.
                return Value(static_cast<int64_t>(v));
            }
            case 0x2: {
                uint64_t n = uint64_t{1} << nibble;
                if ((n != 4 && n != 8) || !has(at, n)) return std::nullopt;
                uint64_t bits = bigEndian(data_ + at, static_cast<size_t>(n));
                double v;
                if (n == 4) {
                    uint32_t b32 = static_cast<uint32_t>(bits);
                    float f;
                    std::memcpy(&f, &b32, 4);
                    v = f;
                } else {
                    std::memcpy(&v, &bits, 8);
                }
                // Infinity and NaN are replaced by zero rather than failing the list, so no
                // non-finite number comes out of this reader.
                return std::isfinite(v) ? Value(v) : Value(0.0);
            }
            case 0x5: {
                uint64_t n = 0;
                if (!length(at, nibble, n) || !has(at, n)) return std::nullopt;
                return Value(std::string(reinterpret_cast<const char*>(data_ + at), static_cast<size_t>(n)));
            }
            case 0x6: {
                uint64_t n = 0;
                // The length counts 16-bit units, not bytes. Comparing it with half the data first
                // keeps n * 2 from overflowing.
                if (!length(at, nibble, n) || n > tableOffset_ / 2 || !has(at, n * 2)) return std::nullopt;
                return Value(utf16ToUtf8(data_ + at, static_cast<size_t>(n)));
            }
            case 0xA:
            case 0xD: {
                uint64_t n = 0;
                if (!length(at, nibble, n)) return std::nullopt;
                uint64_t refs = kind == 0xD ? n * 2 : n;
                // A dictionary stores its n key references first and then its n value references,
                // hence twice as many. The test on n comes first because a huge n would already
                // have wrapped in the doubling above.
                if (n > tableOffset_ || refs > tableOffset_ / refSize_ || !has(at, refs * refSize_))
                    return std::nullopt;
                auto ref = [&](uint64_t i) { return bigEndian(data_ + at + i * refSize_, refSize_); };
                if (kind == 0xA) {
                    ValueVector items;
                    for (uint64_t i = 0; i < n; ++i) {
                        auto item = object(ref(i), depth + 1);
                        if (!item) return std::nullopt;
                        items.push_back(std::move(*item));
                    }
                    return Value(std::move(items));
                }
                ValueMap map;
                for (uint64_t i = 0; i < n; ++i) {
                    auto key = object(ref(i), depth + 1);
                    auto item = object(ref(n + i), depth + 1);
                    if (!key || !item || key->getType() != Value::Type::String) return std::nullopt;
                    // When a key occurs twice, the later value wins, as in the XML reader.
                    map.insert_or_assign(key->asString(), std::move(*item));
                }
                return Value(std::move(map));
            }
            default:
                return Value();  // dates, data and uids are not used by the game
        }
    }

    static std::string utf16ToUtf8(const uint8_t* p, size_t units) {
        std::string out;
        for (size_t i = 0; i < units; ++i) {
            char32_t c = static_cast<char32_t>((p[2 * i] << 8) | p[2 * i + 1]);
            // A high surrogate followed by a low one forms a single character: D83D DE00 gives
            // 0x10000 + 0xF400 + 0x200 = 0x1F600. An unpaired one is passed on as it is.
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < units) {
                char32_t low = static_cast<char32_t>((p[2 * i + 2] << 8) | p[2 * i + 3]);
                if (low >= 0xDC00 && low < 0xE000) {
                    c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                    ++i;
                }
            }
            appendUtf8(out, c);
        }
        return out;
    }

    // Borrowed, not copied: the caller's bytes must stay alive until read() returns.
    const uint8_t* data_;
    size_t size_;
    size_t offsetSize_ = 0;
    size_t refSize_ = 0;
    uint64_t tableOffset_ = 0;
    std::vector<uint64_t> offsets_;
    size_t visits_ = 0;
};

}  // namespace

std::optional<Value> readBinaryPlist(const uint8_t* data, size_t size) {
    return BinaryPlist(data, size).read();
}

}  // namespace engine
