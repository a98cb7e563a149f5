// platform/controls/edit_model.h: the single-line edit control's text, caret and selection,
// apart from any window, so that every editing rule can be tested with a plain width function.
// Implemented:  [x] insertion at the caret, replacing the selection  [x] Backspace, Delete
//               [x] Left, Right, Home, End, each optionally extending the selection
//               [x] select all, the selected text  [x] the width rule: an insertion that would
//               make the text wider than the box is refused whole  [x] nearest character
//               boundary to a pixel offset  [x] the clipboard text's first line, cleaned
// Left out:  [ ] word moves (Ctrl+Left/Right)  [ ] undo  [ ] multiple lines
// Depends on: nothing but the standard library
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace plat::controls {

// The pixel width the text would take when drawn in the control's font.
using MeasureText = std::function<int32_t(std::string_view)>;

class EditModel {
public:
    const std::string& text() const { return m_text; }
    size_t caret() const { return m_caret; }
    size_t anchor() const { return m_anchor; }
    size_t sel_begin() const { return m_caret < m_anchor ? m_caret : m_anchor; }
    size_t sel_end() const { return m_caret < m_anchor ? m_anchor : m_caret; }
    bool has_selection() const { return m_caret != m_anchor; }
    std::string_view selected() const;

    // Takes the text as given, however wide, with the caret at its start.
    void set_text(std::string_view text);

    // These return true when the text changed; a refused or empty edit changes nothing.
    // The result may be no wider than max_width pixels, or the insertion is refused.
    bool insert(std::string_view chars, const MeasureText& measure, int32_t max_width);
    bool erase_back();
    bool erase_forward();
    bool erase_selection();

    // Without extend, a selection collapses to its end on the side of the move.
    void move_left(bool extend);
    void move_right(bool extend);
    void move_home(bool extend);
    void move_end(bool extend);
    void select_all();
    // pos past the end is taken as the end.
    void place(size_t pos, bool extend);

    // The character boundary whose offset from the text's start lies nearest to x (the
    // earlier one on a tie).
    size_t nearest_boundary(int32_t x, const MeasureText& measure) const;

private:
    std::string m_text;
    size_t m_caret = 0;
    size_t m_anchor = 0;
};

// What a paste inserts: the clipboard's first line without its control characters.
std::string paste_text(std::string_view clipboard);

} // namespace plat::controls
