/*
 * Turns XML property list text into a tree of PlistValue and offers typed access to it. parsePlist
 * builds a Parser whose run() expects one root value between <plist> and </plist>; readValue reads
 * a tag and hands containers to readDict and readArray, which call it again for their members.
 * Those methods share one cursor, pos_, which moves forward through the text. On failure they
 * return false up the chain, and run() turns the first recorded message and the cursor's position
 * into the result's error. The accessors answer a wrong type with null or nullopt, so callers can
 * probe a value without knowing its kind.
 */
#include "engine/core/plist.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace stage {

// The pointer belongs to this value's shared dictionary, so it is good while some value still
// holds that dictionary.
const PlistDict* PlistValue::dict() const {
    auto* d = std::get_if<std::shared_ptr<PlistDict>>(&value);
    return d ? d->get() : nullptr;
}

std::optional<double> PlistValue::number() const {
    if (auto* d = std::get_if<double>(&value)) return *d;
    if (auto* b = std::get_if<bool>(&value)) return *b ? 1.0 : 0.0;
    if (auto* s = std::get_if<std::string>(&value)) {
        char* end = nullptr;
        const double v = std::strtod(s->c_str(), &end);
        // The whole string must be a number: "12.5" gives 12.5, while "12px" stops at 'p' and
        // gives nothing. An empty string leaves end at the start, and "1e999" overflows to
        // infinity; both are refused too.
        if (end != s->c_str() && *end == '\0' && std::isfinite(v)) return v;
    }
    return std::nullopt;
}

const std::string* PlistValue::string() const {
    return std::get_if<std::string>(&value);
}

namespace {

// Bounds the recursion of readValue, which would otherwise follow nested input until the call
// stack ran out. The root has depth 0, so a value at depth 64 is still read and one at 65 is an
// error.
constexpr int kMaxDepth = 64;

class Parser {
public:
    explicit Parser(std::string_view text) : s_(text) {}

    PlistResult run() {
        skipMisc();
        std::string name;
        bool closing = false, empty = false;
        if (!readTag(name, closing, empty) || closing || name != "plist")
            return fail("expected <plist>");
        if (empty) return fail("empty <plist>");
        skipMisc();
        PlistValue root;
        // readValue expects the cursor right on a tag, hence the skipMisc before each call.
        if (!readValue(root, 0)) return fail(error_);
        skipMisc();
        if (!readTag(name, closing, empty) || !closing || name != "plist")
            return fail("expected </plist>");
        return {std::move(root), {}};
    }

private:
    PlistResult fail(const std::string& why) {
        return {std::nullopt, why + " near byte " + std::to_string(pos_)};
    }
    // Keeps the first message, the one nearest the cause, and returns false so that callers can
    // write "return error(...)".
    bool error(const std::string& why) {
        if (error_.empty()) error_ = why;
        return false;
    }
    bool starts(std::string_view prefix) const { return s_.substr(pos_, prefix.size()) == prefix; }
    bool skipPast(std::string_view end) {
        const size_t at = s_.find(end, pos_);
        if (at == std::string_view::npos) {
            // With no terminator the rest of the text is used up, so skipMisc finds nothing more
            // to skip and its loop ends.
            pos_ = s_.size();
            return false;
        }
        pos_ = at + end.size();
        return true;
    }
    void skipSpace() {
        while (pos_ < s_.size() &&
               (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\r' || s_[pos_] == '\t'))
            ++pos_;
    }
    // Whitespace, the XML declaration, processing instructions, comments and doctype.
    void skipMisc() {
        for (;;) {
            skipSpace();
            if (starts("<?")) {
                skipPast("?>");
            } else if (starts("<!--")) {
                skipPast("-->");
            } else if (starts("<!")) {
                skipPast(">");
            } else {
                return;
            }
        }
    }
    // Reads one tag at the cursor and moves past its '>'. "<plist version="1.0">" gives the name
    // "plist", since attributes are cut off at the first space; "</dict>" sets closing and
    // "<true/>" sets empty. When there is no '<' here or no '>' after it, the cursor and the
    // outputs stay untouched.
    bool readTag(std::string& name, bool& closing, bool& empty) {
        if (pos_ >= s_.size() || s_[pos_] != '<') return false;
        const size_t end = s_.find('>', pos_);
        if (end == std::string_view::npos) return false;
        std::string_view inside = s_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end + 1;
        closing = !inside.empty() && inside.front() == '/';
        if (closing) inside.remove_prefix(1);
        empty = !inside.empty() && inside.back() == '/';
        if (empty) inside.remove_suffix(1);
        const size_t space = inside.find_first_of(" \t\r\n");
        name = std::string(inside.substr(0, space));
        return !name.empty();
    }
    // Text up to the closing tag of `name`, with entities decoded.
    bool readText(const std::string& name, std::string& out) {
        // The closing tag is matched to the letter, so "</string >" does not end a <string>.
        const std::string close = "</" + name + ">";
        const size_t end = s_.find(close, pos_);
        if (end == std::string_view::npos) return error("unclosed <" + name + ">");
        std::string_view raw = s_.substr(pos_, end - pos_);
        pos_ = end + close.size();
        // Text elements hold no children; a '<' before the closing tag, even that of a comment or
        // CDATA section, is an error.
        if (raw.find('<') != std::string_view::npos) return error("markup inside <" + name + ">");
        out.clear();
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            // One pass decodes each entity once, so "&amp;lt;" becomes the text "&lt;" and not
            // '<'. Numeric references such as "&#65;" are not in the table and end as unknown
            // entities.
            static const std::pair<std::string_view, char> entities[] = {
                {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
            bool known = false;
            for (const auto& [text, c] : entities)
                if (raw.substr(i, text.size()) == text) {
                    out += c;
                    // The loop adds the last step itself: "&amp;" has 5 characters, so i moves 4
                    // here and 1 there.
                    i += text.size() - 1;
                    known = true;
                    break;
                }
            if (!known) return error("unknown entity in <" + name + ">");
        }
        return true;
    }
    bool readValue(PlistValue& out, int depth) {
        if (depth > kMaxDepth) return error("nested too deeply");
        std::string name;
        bool closing = false, empty = false;
        if (!readTag(name, closing, empty)) return error("expected a value");
        if (closing) return error("unexpected </" + name + ">");
        if (name == "true" || name == "false") {
            std::string ignored;
            // "<true></true>" is accepted like "<true/>"; its text has to be read to bring the
            // cursor past the closing tag.
            if (!empty && !readText(name, ignored)) return false;
            out.value = (name == "true");
            return true;
        }
        if (name == "dict") return readDict(out, depth, empty);
        if (name == "array") return readArray(out, depth, empty);
        std::string text;
        // An element written as "<string/>" leaves text empty, which is a valid string but fails
        // below as a number.
        if (!empty && !readText(name, text)) return false;
        if (name == "string" || name == "data" || name == "date") {
            out.value = text;
            return true;
        }
        if (name == "real" || name == "integer") {
            const char* begin = text.c_str();
            while (*begin == ' ' || *begin == '\n' || *begin == '\t' || *begin == '\r') ++begin;
            char* end = nullptr;
            const double v = std::strtod(begin, &end);
            if (end == begin || !std::isfinite(v)) return error("bad number in <" + name + ">");
            out.value = v;
            return true;
        }
        return error("unknown element <" + name + ">");
    }
    bool readDict(PlistValue& out, int depth, bool empty) {
        auto dict = std::make_shared<PlistDict>();
        // out shares the dictionary from the start, so entries added below show up in it without a
        // final copy.
        out.value = dict;
        if (empty) return true;
        for (;;) {
            skipMisc();
            std::string name;
            bool closing = false, selfClosed = false;
            if (!readTag(name, closing, selfClosed)) return error("unclosed <dict>");
            // A closing tag is legal here just where a key could start; after a key, readValue
            // refuses it, so a key cannot go without its value. A key that occurs twice keeps the
            // later value.
            if (closing) return name == "dict" || error("unexpected </" + name + ">");
            if (name != "key") return error("expected <key> in <dict>");
            std::string key;
            if (!selfClosed && !readText("key", key)) return false;
            skipMisc();
            PlistValue value;
            if (!readValue(value, depth + 1)) return false;
            (*dict)[key] = std::move(value);
        }
    }
    bool readArray(PlistValue& out, int depth, bool empty) {
        auto array = std::make_shared<PlistArray>();
        out.value = array;
        if (empty) return true;
        for (;;) {
            skipMisc();
            // The end has to be recognised before readValue, which treats a closing tag as an
            // error. An unfinished "</" leaves name empty and so fails the comparison.
            if (starts("</")) {
                std::string name;
                bool closing = false, selfClosed = false;
                readTag(name, closing, selfClosed);
                return name == "array" || error("unexpected </" + name + ">");
            }
            PlistValue value;
            if (!readValue(value, depth + 1)) return false;
            array->push_back(std::move(value));
        }
    }

    // A view, not a copy: the text must outlive the parser. Results hold their own strings and do
    // not depend on it.
    std::string_view s_;
    size_t pos_ = 0;
    std::string error_;
};

} // namespace

PlistResult parsePlist(std::string_view xml) {
    return Parser(xml).run();
}

} // namespace stage
