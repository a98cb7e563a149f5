// platform/controls/edit_model.cpp: the edit control's text model (see edit_model.h).
// Implemented:  [x] everything edit_model.h lists
// Left out:  [ ] word moves  [ ] undo
// Depends on: controls/edit_model.h
#include "platform/controls/edit_model.h"

#include <cstdlib>

namespace plat::controls {

std::string_view EditModel::selected() const {
    // The view points into m_text, so it must be used or copied before the next edit.
    return std::string_view(m_text).substr(sel_begin(), sel_end() - sel_begin());
}

void EditModel::set_text(std::string_view text) {
    m_text.assign(text);
    m_caret = 0;
    m_anchor = 0;
}

bool EditModel::insert(std::string_view chars, const MeasureText& measure, int32_t max_width) {
    if (chars.empty()) {
        return false;
    }
    // Building the result in a copy leaves text, caret and selection untouched on refusal. With
    // "abcd", anchor 1 and caret 3, inserting "X" gives "aXd" and caret 2.
    std::string next = m_text;
    next.replace(sel_begin(), sel_end() - sel_begin(), chars);
    // No horizontal scrolling: the text must stay within the box.
    if (measure(next) > max_width) {
        return false;
    }
    // Taken before m_caret and m_anchor change, since sel_begin() is computed from both.
    size_t at = sel_begin() + chars.size();
    m_text = std::move(next);
    m_caret = at;
    m_anchor = at;
    return true;
}

bool EditModel::erase_selection() {
    if (!has_selection()) {
        return false;
    }
    size_t at = sel_begin();
    m_text.erase(at, sel_end() - at);
    m_caret = at;
    m_anchor = at;
    return true;
}

bool EditModel::erase_back() {
    if (has_selection()) {
        return erase_selection();
    }
    if (m_caret == 0) {
        return false;
    }
    --m_caret;
    m_text.erase(m_caret, 1);
    m_anchor = m_caret;
    return true;
}

bool EditModel::erase_forward() {
    if (has_selection()) {
        return erase_selection();
    }
    if (m_caret == m_text.size()) {
        return false;
    }
    m_text.erase(m_caret, 1);
    // The caret equals the anchor here and stays in range, so neither moves.
    return true;
}

void EditModel::move_left(bool extend) {
    if (!extend && has_selection()) {
        place(sel_begin(), false);
        return;
    }
    // The zero check keeps the unsigned subtraction from wrapping, which place() would clamp to
    // the end of the text.
    place(m_caret == 0 ? 0 : m_caret - 1, extend);
}

void EditModel::move_right(bool extend) {
    if (!extend && has_selection()) {
        place(sel_end(), false);
        return;
    }
    place(m_caret + 1, extend);
}

void EditModel::move_home(bool extend) {
    place(0, extend);
}

void EditModel::move_end(bool extend) {
    place(m_text.size(), extend);
}

void EditModel::select_all() {
    m_anchor = 0;
    m_caret = m_text.size();
}

void EditModel::place(size_t pos, bool extend) {
    // Keeps the caret within the text, which the substr and erase calls rely on; move_right counts
    // on this clamp at the end.
    m_caret = pos > m_text.size() ? m_text.size() : pos;
    if (!extend) {
        m_anchor = m_caret;
    }
}

// With prefix widths 8, 16 and 24, x = 13 gives distances 13, 5, 3 and stops at boundary 2. A
// negative x stops after one measurement with 0.
size_t EditModel::nearest_boundary(int32_t x, const MeasureText& measure) const {
    size_t best = 0;
    int64_t best_distance = std::llabs(static_cast<int64_t>(x));
    std::string_view text(m_text);
    for (size_t i = 1; i <= text.size(); ++i) {
        int64_t width = measure(text.substr(0, i));
        int64_t distance = std::llabs(static_cast<int64_t>(x) - width);
        if (distance < best_distance) {
            best = i;
            best_distance = distance;
        }
        // Longer prefixes are no narrower: past x, every later boundary lies farther away.
        if (width >= x) {
            break;
        }
    }
    return best;
}

std::string paste_text(std::string_view clipboard) {
    std::string out;
    for (char c : clipboard) {
        auto code = static_cast<unsigned char>(c);
        if (code == '\r' || code == '\n') {
            // A clipboard that starts with a line break yields an empty string, which insert()
            // turns down.
            break;
        }
        // The unsigned code keeps bytes from 0x80 up; a tab is dropped, so "a\tb\nc" becomes "ab".
        if (code >= 0x20 && code != 0x7F) {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace plat::controls
