// platform/backend/web_accessibility.cpp: the browser backend's AccessibilitySink: each report
// of the layer's model handed to the page as JSON (web_accessibility.h), for its DOM mirror.
// Implemented:  [x] every object with its role, name, description, value, caret, selection,
//                   place on the screen and states  [x] the changes, for the page's
//                   announcements  [x] texts in UTF-8, escaped as JSON requires
// Left out:  [ ] a diff of the model: the page is given all of it each time (a handful of
//               objects, and only when something changed)
// Depends on: backend/web_backend.h, backend/web_accessibility.h, backend/ansi.h
#include "platform/backend/web_accessibility.h"

#include "platform/backend/ansi.h"
#include "platform/backend/web_backend.h"

#include <cstdio>
#include <string_view>

namespace plat::web {

namespace {

const char* role_name(AccessibleRole role) {
    switch (role) {
    case AccessibleRole::Window:
        return "window";
    case AccessibleRole::AlertDialog:
        return "alertdialog";
    case AccessibleRole::TextField:
        return "textfield";
    case AccessibleRole::PushButton:
        return "button";
    case AccessibleRole::StaticText:
        return "text";
    case AccessibleRole::Graphic:
        return "graphic";
    }
    return "text";
}

const char* change_name(AccessibleChange change) {
    switch (change) {
    case AccessibleChange::Shown:
        return "shown";
    case AccessibleChange::Hidden:
        return "hidden";
    case AccessibleChange::Focus:
        return "focus";
    case AccessibleChange::Name:
        return "name";
    case AccessibleChange::Description:
        return "description";
    case AccessibleChange::Value:
        return "value";
    case AccessibleChange::Selection:
        return "selection";
    case AccessibleChange::State:
        return "state";
    case AccessibleChange::Bounds:
        return "bounds";
    }
    return "state";
}

// A text of the 8-bit set as a JSON string of its UTF-8.
void append_string(std::string& out, std::string_view ansi) {
    out += '"';
    for (char c : ansi::to_utf8(ansi)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

void append_number(std::string& out, long long n) {
    out += std::to_string(n);
}

void append_bool(std::string& out, bool b) {
    out += b ? "true" : "false";
}

void append_object(std::string& out, const AccessibleObject& o) {
    out += "{\"id\":";
    append_number(out, static_cast<long long>(o.id));
    out += ",\"parent\":";
    append_number(out, static_cast<long long>(o.parent));
    out += ",\"role\":\"";
    out += role_name(o.role);
    out += "\",\"name\":";
    append_string(out, o.name);
    out += ",\"description\":";
    append_string(out, o.description);
    out += ",\"value\":";
    append_string(out, o.value);
    out += ",\"caret\":";
    append_number(out, static_cast<long long>(o.caret));
    out += ",\"selection\":[";
    append_number(out, static_cast<long long>(o.selection_begin));
    out += ',';
    append_number(out, static_cast<long long>(o.selection_end));
    out += "],\"bounds\":[";
    const Rect& r = o.screen_bounds;
    for (const int32_t n : {r.left, r.top, r.width(), r.height()}) {
        append_number(out, n);
        out += ',';
    }
    out.back() = ']';
    out += ",\"focused\":";
    append_bool(out, o.focused);
    out += ",\"focusable\":";
    append_bool(out, o.focusable);
    out += ",\"enabled\":";
    append_bool(out, o.enabled);
    out += ",\"default\":";
    append_bool(out, o.is_default);
    out += '}';
}

} // namespace

std::string accessibility_json(const AccessibleTree& tree,
                               std::span<const AccessibleEvent> changes) {
    std::string out = "{\"objects\":[";
    for (const AccessibleObject& o : tree.objects) {
        append_object(out, o);
        out += ',';
    }
    if (!tree.objects.empty()) {
        out.pop_back();
    }
    out += "],\"changes\":[";
    for (const AccessibleEvent& e : changes) {
        out += "{\"change\":\"";
        out += change_name(e.change);
        out += "\",\"id\":";
        append_number(out, static_cast<long long>(e.id));
        out += "},";
    }
    if (!changes.empty()) {
        out.pop_back();
    }
    out += "]}";
    return out;
}

void WebBackend::accessibility_changed(const AccessibleTree& now,
                                       std::span<const AccessibleEvent> changes) {
    morvane_page_accessibility(accessibility_json(now, changes).c_str());
}

} // namespace plat::web
