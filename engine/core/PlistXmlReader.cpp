/*
 * Parses an XML property list in one forward pass, without building a document tree. XmlCursor
 * holds the position and hands out tags and text; readValue turns an element into a value and
 * readContainer calls it for the members. The opening tag has always been consumed before
 * readValue runs, and on success the closing tag has been consumed too, so the next readTag starts
 * at the following element. A syntax error, an unknown element or too deep nesting yields no value
 * for the whole text.
 */
#include "engine/core/PlistXmlReader.h"

#include "engine/core/Utf8.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

// Counts nested containers to keep the recursion between readValue and readContainer from
// exhausting the stack.
constexpr int maxDepth = 256;

// A cursor over the XML text with the few steps an XML property list needs.
class XmlCursor {
public:
    // Only a view is kept, so the text must outlive the cursor.
    explicit XmlCursor(std::string_view text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }

    // Skips white space, comments, processing instructions and the document type.
    void skipMisc() {
        for (;;) {
            while (!atEnd() && isSpace(text_[pos_])) ++pos_;
            // Comments are tested before the general "<!" case, which stops at the first ">" and
            // would end too early in a comment that contains one.
            if (startsWith("<!--")) {
                skipPast("-->");
            } else if (startsWith("<?")) {
                skipPast("?>");
            } else if (startsWith("<!")) {
                skipPast(">");
            } else {
                return;
            }
        }
    }

    // Reads a tag "<name ...>", "</name>" or "<name .../>".
    bool readTag(std::string& name, bool& closing, bool& empty) {
        skipMisc();
        if (atEnd() || text_[pos_] != '<') return false;
        ++pos_;
        closing = !atEnd() && text_[pos_] == '/';
        if (closing) ++pos_;
        size_t start = pos_;
        while (!atEnd() && !isSpace(text_[pos_]) && text_[pos_] != '>' && text_[pos_] != '/') ++pos_;
        name.assign(text_.substr(start, pos_ - start));
        size_t end = text_.find('>', pos_);
        if (end == std::string_view::npos || name.empty()) return false;
        // The name is not empty, so there is a character before the ">". For "<true/>" the name
        // ends at the slash, and that slash marks the element as empty. Attributes are skipped
        // unread.
        empty = text_[end - 1] == '/';
        pos_ = end + 1;
        return true;
    }

    // Reads character data up to the closing tag `name`, resolving entities.
    bool readText(std::string_view name, std::string& out) {
        out.clear();
        // The ">" is left off because white space may stand before it. It is checked separately,
        // which also keeps "</keys>" from closing a key.
        std::string closing = "</" + std::string(name);
        for (;;) {
            if (atEnd()) return false;
            char c = text_[pos_];
            if (c == '<') {
                // CDATA content is copied verbatim, with no entities resolved; the 9 is the length
                // of its opening mark. Reading then goes on, so one text may mix CDATA and plain
                // parts.
                if (startsWith("<![CDATA[")) {
                    size_t end = text_.find("]]>", pos_);
                    if (end == std::string_view::npos) return false;
                    out.append(text_.substr(pos_ + 9, end - pos_ - 9));
                    pos_ = end + 3;
                    continue;
                }
                // Any other markup inside text, such as a nested element or a comment, makes the
                // read fail.
                if (!startsWith(closing)) return false;
                pos_ += closing.size();
                while (!atEnd() && isSpace(text_[pos_])) ++pos_;
                if (atEnd() || text_[pos_] != '>') return false;
                ++pos_;
                return true;
            }
            if (c == '&') {
                if (!readEntity(out)) return false;
                continue;
            }
            out.push_back(c);
            ++pos_;
        }
    }

private:
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    bool startsWith(std::string_view s) const { return text_.substr(pos_, s.size()) == s; }
    void skipPast(std::string_view s) {
        size_t end = text_.find(s, pos_);
        pos_ = end == std::string_view::npos ? text_.size() : end + s.size();
    }

    bool readEntity(std::string& out) {
        size_t end = text_.find(';', pos_);
        // The limit stops a stray "&" from pairing with a distant semicolon. The longest code
        // point needed, "&#x10FFFF;", has its semicolon 9 characters on and fits.
        if (end == std::string_view::npos || end - pos_ > 12) return false;
        std::string_view entity = text_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end + 1;
        if (entity == "lt") out.push_back('<');
        else if (entity == "gt") out.push_back('>');
        else if (entity == "amp") out.push_back('&');
        else if (entity == "quot") out.push_back('"');
        else if (entity == "apos") out.push_back('\'');
        else if (entity.size() > 1 && entity[0] == '#') {
            bool hex = entity[1] == 'x' || entity[1] == 'X';
            std::string digits(entity.substr(hex ? 2 : 1));
            if (digits.empty()) return false;
            char* stop = nullptr;
            unsigned long code = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
            // Trailing characters that are no digits, code zero and values past the end of Unicode
            // are refused. "&#65;" and "&#x41;" both give the letter A.
            if (*stop != '\0' || code == 0 || code > 0x10FFFF) return false;
            appendUtf8(out, static_cast<char32_t>(code));
        } else {
            return false;
        }
        return true;
    }

    std::string_view text_;
    size_t pos_ = 0;
};

// Declared ahead because readValue and readContainer call each other.
std::optional<Value> readValue(XmlCursor& xml, const std::string& name, bool empty, int depth);

// Reads the members of an array or dictionary after its opening tag.
std::optional<Value> readContainer(XmlCursor& xml, const std::string& name, int depth) {
    const bool isDict = name == "dict";
    ValueVector items;
    ValueMap map;
    std::string tag, text;
    bool closing = false, empty = false;
    for (;;) {
        if (!xml.readTag(tag, closing, empty)) return std::nullopt;
        if (closing) {
            // Nested containers consume their own closing tags, so one seen here has to match this
            // container.
            if (tag != name) return std::nullopt;
            break;
        }
        if (isDict) {
            if (tag != "key") return std::nullopt;
            std::string key;
            // An empty <key/> has no text or closing tag to read and stands for the empty key.
            // This must come before the next readTag, which overwrites the same flags.
            if (!empty && !xml.readText("key", key)) return std::nullopt;
            // A closing tag here means the key has no value, which makes the list malformed.
            if (!xml.readTag(tag, closing, empty) || closing) return std::nullopt;
            auto value = readValue(xml, tag, empty, depth + 1);
            if (!value) return std::nullopt;
            map.insert_or_assign(std::move(key), std::move(*value));
        } else {
            auto value = readValue(xml, tag, empty, depth + 1);
            if (!value) return std::nullopt;
            items.push_back(std::move(*value));
        }
    }
    return isDict ? Value(std::move(map)) : Value(std::move(items));
}

std::optional<Value> readValue(XmlCursor& xml, const std::string& name, bool empty, int depth) {
    if (depth > maxDepth) return std::nullopt;
    if (name == "true" || name == "false") {
        // The long form <true></true> is accepted as well; its text is read only to move past the
        // closing tag.
        if (!empty) {
            std::string ignored;
            if (!xml.readText(name, ignored)) return std::nullopt;
        }
        return Value(name == "true");
    }
    if (name == "dict" || name == "array") {
        if (empty) return name == "dict" ? Value(ValueMap{}) : Value(ValueVector{});
        return readContainer(xml, name, depth);
    }
    std::string text;
    if (!empty && !xml.readText(name, text)) return std::nullopt;
    if (name == "string" || name == "date") return Value(std::move(text));
    // Binary data is not decoded: its text has been read to advance the cursor, and the value is
    // null.
    if (name == "data") return Value();
    if (name == "integer" || name == "real") {
        // Leading white space is skipped by hand so that begin marks where digits must start.
        // Otherwise an element holding only spaces would pass as zero, because the trailing skip
        // would move stop away from begin.
        const char* begin = text.c_str();
        while (*begin == ' ' || *begin == '\n' || *begin == '\t' || *begin == '\r') ++begin;
        char* stop = nullptr;
        // The conversions set errno on a range error but do not clear it on success, so an old
        // value could be mistaken for a new failure.
        errno = 0;
        Value number;
        if (name == "integer") {
            long long v = std::strtoll(begin, &stop, 10);  // decimal only: "010" is ten, "0x1F" is refused
            number = Value(static_cast<int64_t>(v));
        } else {
            double v = std::strtod(begin, &stop);
            if (!std::isfinite(v)) return std::nullopt;
            number = Value(v);
        }
        while (*stop == ' ' || *stop == '\n' || *stop == '\t' || *stop == '\r') ++stop;
        // Refuses text without digits, such as an empty <integer/>, leftovers as in "12abc", and
        // numbers out of range, which strtoll would clamp to its limits.
        if (stop == begin || *stop != '\0' || errno == ERANGE) return std::nullopt;
        return number;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Value> readXmlPlist(std::string_view text) {
    XmlCursor xml(text);
    std::string tag;
    bool closing = false, empty = false;
    if (!xml.readTag(tag, closing, empty) || closing) return std::nullopt;
    // The plist element is optional: a bare root such as <dict> is read too, and then no closing
    // plist tag is expected.
    const bool wrapped = tag == "plist";
    if (wrapped) {
        if (empty) return std::nullopt;
        if (!xml.readTag(tag, closing, empty) || closing) return std::nullopt;
    }
    auto value = readValue(xml, tag, empty, 0);
    if (!value) return std::nullopt;
    // The wrapper holds exactly one root value, so its closing tag has to come next.
    if (wrapped && (!xml.readTag(tag, closing, empty) || !closing || tag != "plist"))
        return std::nullopt;
    xml.skipMisc();
    // After the root only white space, comments and the like may follow; further text or a second
    // root refuses the whole input.
    if (!xml.atEnd()) return std::nullopt;
    return value;
}

}  // namespace engine
