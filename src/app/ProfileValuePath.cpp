/*
 * Parses a dotted path with list selectors into a row of parts, then walks a JSON value part by
 * part. Parsing reports syntax faults through the error text; resolving gives a pointer into the
 * caller's value, or null when a field, index or match is not found. That pointer lasts no longer
 * than the value it was taken from.
 */
#include "app/ProfileValuePath.h"

#include <charconv>

namespace wsp {

namespace {

// Field names are the profile's own: letters, digits and underscores.
bool isName(std::string_view s) {
    if (s.empty()) return false;
    for (const char c : s) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

// A selector's text compared with a field: strings as they are, numbers and flags as JSON writes them.
bool reads(const Value& field, std::string_view text) {
    // A string "002" matches the text 002 but not 2; the number 3 matches 3, and a true flag
    // matches true. Objects, lists and null match nothing.
    if (field.isString()) return field.asString() == text;
    if (field.isNumber() || field.isBool()) return field.toJson() == text;
    return false;
}

} // namespace

std::optional<ProfileValuePath> ProfileValuePath::parse(std::string_view text, std::string* error) {
    auto refuse = [&](const std::string& why) -> std::optional<ProfileValuePath> {
        if (error) *error = "path \"" + std::string(text) + "\": " + why;
        return std::nullopt;
    };
    ProfileValuePath path;
    path._text = std::string(text);
    std::size_t at = 0;
    // True at the start and after a dot, when a name is due; false after a name or selector, when
    // a dot, a selector or the end may follow.
    bool expectName = true;
    while (at < text.size()) {
        if (text[at] == '[') {
            // The first "]" ends the selector, so a matched text cannot contain one.
            const std::size_t close = text.find(']', at);
            if (close == std::string_view::npos) return refuse("a \"[\" is not closed");
            if (path._parts.empty()) return refuse("a list selector needs a field before it");
            const std::string_view inside = text.substr(at + 1, close - at - 1);
            Part part;
            // The first "=" splits it: "[ident=002]" gives the name ident and the match 002, and a
            // later "=" stays in the match.
            const std::size_t equals = inside.find('=');
            if (equals == std::string_view::npos) {
                part.kind = Part::Kind::Index;
                const auto r = std::from_chars(inside.data(), inside.data() + inside.size(), part.index);
                // The whole text must be digits that fit the index type: "-1", "2x" and an
                // overflowing number are refused.
                if (inside.empty() || r.ec != std::errc() || r.ptr != inside.data() + inside.size()) {
                    return refuse("\"[" + std::string(inside) + "]\" is neither an index nor field=text");
                }
            } else {
                part.kind = Part::Kind::Select;
                part.name = std::string(inside.substr(0, equals));
                part.match = std::string(inside.substr(equals + 1));
                if (!isName(part.name)) return refuse("\"" + part.name + "\" is no field name");
            }
            path._parts.push_back(std::move(part));
            at = close + 1;
            expectName = false;
            continue;
        }
        if (text[at] == '.') {
            if (expectName) return refuse("an empty field name");
            ++at;
            expectName = true;
            continue;
        }
        // Reached for input such as "a[0]b", where a name touches a selector.
        if (!expectName) return refuse("a field must follow a \".\"");
        std::size_t end = at;
        while (end < text.size() && text[end] != '.' && text[end] != '[') ++end;
        const std::string_view name = text.substr(at, end - at);
        if (!isName(name)) return refuse("\"" + std::string(name) + "\" is no field name");
        path._parts.push_back(Part{Part::Kind::Field, std::string(name), {}, 0});
        at = end;
        expectName = false;
    }
    // Catches the empty path and a trailing dot, as in "a.".
    if (path._parts.empty() || expectName) return refuse("an empty field name");
    return path;
}

const Value* ProfileValuePath::resolve(const Value& root) const {
    const Value* at = &root;
    for (const Part& part : _parts) {
        switch (part.kind) {
        case Part::Kind::Field:
            at = at->isObject() ? at->asObject().find(part.name) : nullptr;
            break;
        case Part::Kind::Index:
            at = at->isArray() && part.index < at->size() ? &at->asArray()[part.index] : nullptr;
            break;
        case Part::Kind::Select: {
            const Value* found = nullptr;
            for (const Value& element : at->asArray()) {
                const Value* field = element.isObject() ? element.asObject().find(part.name) : nullptr;
                if (field != nullptr && reads(*field, part.match)) {
                    found = &element;
                    break;
                }
            }
            at = found;
            break;
        }
        }
        // Stop here: the next part would dereference the null.
        if (at == nullptr) return nullptr;
    }
    return at;
}

} // namespace wsp
