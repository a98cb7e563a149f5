// The edit control's text model: editing keys, selection, the width rule, hit testing, paste.
#include "platform/controls/edit_model.h"

#include <gtest/gtest.h>

#include <string>

namespace plat::controls {
namespace {

// Every character is 5 pixels wide but 'W', which is 9.
int32_t measure(std::string_view text) {
    // Widths simply add up, so expected positions can be worked out by hand: "aWb" is 5 + 9 + 5 =
    // 19.
    int32_t width = 0;
    for (char c : text) {
        width += c == 'W' ? 9 : 5;
    }
    return width;
}

constexpr int32_t kRoom = 30; // six narrow characters

// The first place drops any selection and sets anchor and caret together; the second moves the
// caret alone. Equal positions give a bare caret, and an anchor after the caret gives a backward
// selection: "abcd" with 3 and 1 selects "bc" with the caret before 'b'.
EditModel model_of(std::string_view text, size_t anchor, size_t caret) {
    EditModel m;
    m.set_text(text);
    m.place(anchor, false);
    m.place(caret, true);
    return m;
}

// "ab[cd]e" style pictures: | is a caret without selection, [ ] the selection with the caret
// at the side the arrow shows: "<" before the selection when the caret is at its start.
std::string picture(const EditModel& m) {
    const std::string_view text = m.text();
    std::string out;
    if (!m.has_selection()) {
        out.append(text.substr(0, m.caret())).append("|").append(text.substr(m.caret()));
        return out;
    }
    // The two ends are in text order whichever way the selection was made, so the arrow is what
    // tells the caret's side. For "abcd" with anchor 3 and caret 1 the result is "a[<bc]d".
    const size_t begin = m.sel_begin();
    const size_t end = m.sel_end();
    out.append(text.substr(0, begin)).append(m.caret() == begin ? "[<" : "[");
    out.append(text.substr(begin, end - begin)).append(m.caret() == end ? ">]" : "]");
    out.append(text.substr(end));
    return out;
}

TEST(EditModel, SetTextTakesAnyTextWithTheCaretAtTheStart) {
    EditModel m;
    // Ten 'W' measure 90 pixels against a kRoom of 30. set_text is given no measure and no room,
    // so the width rule applies to insert alone.
    m.set_text("WWWWWWWWWW"); // far wider than the box: a program's text is not refused
    EXPECT_EQ(picture(m), "|WWWWWWWWWW");
}

TEST(EditModel, Editing) {
    struct Case {
        const char* name;
        const char* text;
        size_t anchor, caret;
        // A plain function pointer is enough because the lambdas below capture nothing. The result
        // says whether the text changed.
        bool (*edit)(EditModel&);
        bool changed;
        const char* after;
    };
    auto type_x = [](EditModel& m) { return m.insert("x", measure, kRoom); };
    auto type_w = [](EditModel& m) { return m.insert("W", measure, kRoom); };
    auto back = [](EditModel& m) { return m.erase_back(); };
    auto del = [](EditModel& m) { return m.erase_forward(); };
    // The limit is inclusive and applies to the text as it would be after the edit. "abcde" plus
    // 'x' is 30 and fits, plus 'W' is 34 and does not. Replacing the 'a' of "abcdef" by 'x' keeps
    // 30, while 'W' would make 34. A refused insert leaves text, caret and selection as they were.
    const Case kCases[] = {
        {"typing inserts at the caret", "abc", 1, 1, type_x, true, "ax|bc"},
        {"typing replaces the selection", "abcd", 1, 3, type_x, true, "ax|d"},
        {"typing fills the box exactly", "abcde", 5, 5, type_x, true, "abcdex|"},
        {"a character past the box is refused", "abcdef", 3, 3, type_x, false, "abc|def"},
        {"a wide character that does not fit", "abcde", 5, 5, type_w, false, "abcde|"},
        {"replacing may fit where inserting would not", "abcdef", 0, 1, type_x, true, "x|bcdef"},
        {"replacing by a wider one is measured too", "abcdef", 0, 1, type_w, false, "[a>]bcdef"},
        {"backspace deletes before the caret", "abc", 2, 2, back, true, "a|c"},
        {"backspace at the start changes nothing", "abc", 0, 0, back, false, "|abc"},
        {"backspace deletes the selection", "abcd", 3, 1, back, true, "a|d"},
        {"delete deletes after the caret", "abc", 1, 1, del, true, "a|c"},
        {"delete at the end changes nothing", "abc", 3, 3, del, false, "abc|"},
        {"delete deletes the selection", "abcd", 1, 3, del, true, "a|d"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EditModel m = model_of(c.text, c.anchor, c.caret);
        // The edit has to run first, since the picture on the next line shows the model it leaves
        // behind.
        EXPECT_EQ(c.edit(m), c.changed);
        EXPECT_EQ(picture(m), c.after);
    }
}

TEST(EditModel, CaretMoves) {
    struct Case {
        const char* name;
        size_t anchor, caret;
        void (EditModel::*move)(bool);
        bool extend;
        const char* after;
    };
    // With shift the anchor stays and the caret moves: from anchor 3 and caret 1, shift+end gives
    // "abc[d>]", and a caret that lands on the anchor leaves no selection. Without shift, left and
    // right on a selection go to its edge instead of one step from the caret: for 1 to 3, left
    // gives 1 and not 2.
    const Case kCases[] = {
        {"left", 2, 2, &EditModel::move_left, false, "a|bcd"},
        {"left stops at the start", 0, 0, &EditModel::move_left, false, "|abcd"},
        {"right", 2, 2, &EditModel::move_right, false, "abc|d"},
        {"right stops at the end", 4, 4, &EditModel::move_right, false, "abcd|"},
        {"home", 3, 3, &EditModel::move_home, false, "|abcd"},
        {"end", 1, 1, &EditModel::move_end, false, "abcd|"},
        {"shift+left starts a selection", 2, 2, &EditModel::move_left, true, "a[<b]cd"},
        {"shift+right grows it", 1, 2, &EditModel::move_right, true, "a[bc>]d"},
        {"shift+left shrinks it back", 1, 3, &EditModel::move_left, true, "a[b>]cd"},
        {"shift+left across the anchor", 2, 3, &EditModel::move_left, true, "ab|cd"},
        {"shift+home", 2, 2, &EditModel::move_home, true, "[<ab]cd"},
        {"shift+end keeps the anchor", 3, 1, &EditModel::move_end, true, "abc[d>]"},
        {"left collapses a selection to its start", 1, 3, &EditModel::move_left, false, "a|bcd"},
        {"right collapses a selection to its end", 3, 1, &EditModel::move_right, false, "abc|d"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EditModel m = model_of("abcd", c.anchor, c.caret);
        (m.*c.move)(c.extend);
        EXPECT_EQ(picture(m), c.after);
    }
}

TEST(EditModel, SelectAllAndTheSelectedText) {
    EditModel m = model_of("0.25", 1, 3);
    // The selection is half open: 1 to 3 takes the characters at 1 and 2.
    EXPECT_EQ(m.selected(), ".2");
    m.select_all();
    EXPECT_EQ(picture(m), "[0.25>]");
    EXPECT_EQ(m.selected(), "0.25");
}

TEST(EditModel, NearestBoundary) {
    EditModel m;
    m.set_text("aWb"); // boundaries at 0, 5, 14, 19
    struct Case {
        int32_t x;
        size_t boundary;
    };
    // The choice flips halfway between two boundaries: at 2.5, 9.5 and 16.5. So x = 9 still
    // belongs to boundary 1 and x = 10 to boundary 2. Points before the text or past its end give
    // the first or the last boundary.
    const Case kCases[] = {{-7, 0}, {0, 0},  {2, 0},  {3, 1}, {9, 1},
                           {10, 2}, {16, 2}, {17, 3}, {40, 3}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x);
        EXPECT_EQ(m.nearest_boundary(c.x, measure), c.boundary);
    }
}

TEST(EditModel, NearestBoundaryMeasuresNoFurtherThanThePoint) {
    EditModel m;
    m.set_text(std::string(1000, 'a')); // a program's text far wider than the box
    int calls = 0;
    // Passes the text on to measure and counts how often the model asks, which is the cost being
    // tested.
    auto counting = [&calls](std::string_view text) {
        ++calls;
        return measure(text);
    };
    // The boundaries around 12 are 10 and 15, and 10 is nearer, so the answer is 2. Reaching 15
    // takes three characters, hence three calls below instead of about a thousand.
    EXPECT_EQ(m.nearest_boundary(12, counting), 2u);
    EXPECT_EQ(calls, 3); // up to the first boundary at or past x = 12
}

TEST(EditModel, PasteTakesTheFirstLineWithoutControlCharacters) {
    struct Case {
        const char* clipboard;
        const char* inserted;
    };
    // The fourth text is split into two literals because "\x015" would be read as one longer
    // escape. Bytes from 0x80 up, such as \xE9, are kept; they are negative where char is signed,
    // so a bare test for values below a space would drop them. A line break at the very start
    // leaves nothing to insert.
    const Case kCases[] = {{"0.5", "0.5"},
                           {"0.5\r\nmore", "0.5"},
                           {"0.5\nmore", "0.5"},
                           {"\t0.\x01"
                            "5\x7F",
                            "0.5"},
                           {"\xE9t\xE9", "\xE9t\xE9"},
                           {"\nall gone", ""}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.clipboard);
        EXPECT_EQ(paste_text(c.clipboard), c.inserted);
    }
}

} // namespace
} // namespace plat::controls
