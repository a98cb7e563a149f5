// tests/fuzz/edit_fuzz.cpp: the edit control on the headless backend, fed key strokes,
// characters, clipboard texts, clicks, drags, clipboard messages, focus, enabling and program
// texts decoded from the fuzzer's bytes, the program's 80 x 25 box in a small parent.
//
// After every step: the text USER holds is whole; the selection (EM_GETSEL) lies within it; a
// text the user made is no wider than the box, and no step makes a text wider unless the
// program set it. Where a step's effect is plain from the documented editing rules alone (a
// character or paste taken or refused whole, copy, cut, the unselected moves, Backspace and
// Delete, select all, a click's nearest boundary, a drag) the text and selection must be
// exactly that. After every input: no unsupported call, and no window, control record, DC,
// GDI object or memory block left behind.
#include "platform/backend/headless.h"
#include "platform/backend/keys.h"
#include "platform/controls/controls_internal.h"
#include "platform/start.h"
#include "platform/user/user.h"
#include "tests/fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace {

using morvane::test::LiveCounts;
using plat::controls::kEditMargin;

constexpr RECT kBox = {10, 10, 90, 35}; // in the parent, which lies at the screen's origin
constexpr int kParentWidth = 100;
constexpr int kParentHeight = 45;
constexpr int kRoom = kBox.right - kBox.left - 2 * kEditMargin;
constexpr size_t kMaxSteps = 64;

// The bytes of one input, read from the front; 0 once they run out.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool empty() const { return m_at >= m_size; }
    uint8_t next() { return m_at < m_size ? m_data[m_at++] : 0; }
    std::string text(size_t most) {
        std::string s;
        for (size_t n = next() % (most + 1); n > 0 && !empty(); --n) {
            s.push_back(static_cast<char>(next()));
        }
        return s;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

struct State {
    std::string text;
    size_t start = 0; // the selection, as EM_GETSEL gives it
    size_t end = 0;
    std::string clipboard;
    bool focused = false;
    bool enabled = true;
};

// The parent and the box, and what they look like from outside the control.
class Harness {
public:
    Harness() {
        plat::user::reset();
        plat::start_layer();
        auto backend = std::make_unique<plat::HeadlessBackend>(plat::Size{640, 480});
        m_screen = backend.get();
        plat::set_backend(std::move(backend));
        WNDCLASS wc = {};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "EditFuzzParent";
        FUZZ_CHECK(RegisterClass(&wc));
        m_parent = CreateWindow(wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, kParentWidth,
                                kParentHeight, NULL, NULL, NULL, NULL);
        m_box = CreateWindow("edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, kBox.left, kBox.top,
                             kBox.right - kBox.left, kBox.bottom - kBox.top, m_parent,
                             reinterpret_cast<HMENU>(uintptr_t{1000}), NULL, NULL);
        FUZZ_CHECK(m_parent != 0 && m_box != 0);
        SetFocus(m_box);
        pump();
    }
    ~Harness() {
        DestroyWindow(m_parent);
        plat::user::reset();
    }

    plat::HeadlessBackend& screen() { return *m_screen; }
    HWND box() const { return m_box; }
    HWND parent() const { return m_parent; }
    void pump() { plat::user::run_until(m_screen->now_us() + 1000); }

    State state() {
        State s;
        int length = GetWindowTextLength(m_box);
        std::string buffer(static_cast<size_t>(length) + 1, '\0');
        int got = GetWindowText(m_box, buffer.data(), length + 1);
        FUZZ_CHECK(got == length && buffer[static_cast<size_t>(length)] == '\0');
        buffer.resize(static_cast<size_t>(got));
        FUZZ_CHECK(buffer.find('\0') == std::string::npos);
        s.text = buffer;
        DWORD selection = static_cast<DWORD>(SendMessage(m_box, EM_GETSEL, 0, 0));
        s.start = LOWORD(selection);
        s.end = HIWORD(selection);
        FUZZ_CHECK(s.start <= s.end && s.end <= s.text.size());
        s.clipboard = m_screen->clipboard_text();
        s.focused = GetFocus() == m_box;
        s.enabled = IsWindowEnabled(m_box) != FALSE;
        return s;
    }

    int32_t width(const std::string& text) {
        HDC hdc = GetDC(m_box);
        int32_t w = plat::controls::text_width(hdc, text);
        ReleaseDC(m_box, hdc);
        return w;
    }

    // The boundary nearest to x (box client coordinates), the first of equally near ones.
    size_t nearest_boundary(const std::string& text, int x) {
        size_t best = 0;
        int64_t best_distance = std::llabs(int64_t{x} - kEditMargin);
        for (size_t i = 1; i <= text.size(); ++i) {
            int64_t distance = std::llabs(int64_t{x} - kEditMargin - width(text.substr(0, i)));
            if (distance < best_distance) {
                best = i;
                best_distance = distance;
            }
        }
        return best;
    }

    // Mouse events at parent client points, which are screen points here.
    void mouse(plat::InputKind kind, int x, int y, bool shift) {
        plat::InputEvent ev;
        ev.kind = kind;
        ev.surface = plat::user::surface_of(m_parent);
        ev.pos = {x, y};
        ev.shift = shift;
        m_screen->push(ev);
    }

private:
    plat::HeadlessBackend* m_screen = nullptr;
    HWND m_parent = 0;
    HWND m_box = 0;
};

// The expected state of a step, when the rules give one.
using Expected = std::optional<State>;

State with_selection(State s, size_t start, size_t end) {
    s.start = start;
    s.end = end;
    return s;
}

// Replacing the selection with `chars` is taken whole or refused whole by the width rule.
Expected inserted(Harness& h, const State& s, const std::string& chars) {
    if (chars.empty()) {
        return s;
    }
    State next = s;
    next.text = s.text.substr(0, s.start) + chars + s.text.substr(s.end);
    if (h.width(next.text) > kRoom) {
        return s;
    }
    return with_selection(next, s.start + chars.size(), s.start + chars.size());
}

State erased_selection(State s) {
    s.text.erase(s.start, s.end - s.start);
    return with_selection(s, s.start, s.start);
}

// The clipboard's first line less its control characters.
std::string pasted(const std::string& clipboard) {
    std::string out;
    for (char c : clipboard.substr(0, clipboard.find_first_of("\r\n"))) {
        auto code = static_cast<unsigned char>(c);
        if (code >= 0x20 && code != 0x7F) {
            out.push_back(c);
        }
    }
    return out;
}

bool has_selection(const State& s) {
    return s.start != s.end;
}

Expected copied(State s) {
    if (has_selection(s)) {
        s.clipboard = s.text.substr(s.start, s.end - s.start);
    }
    return s;
}

Expected cut(const State& s) {
    if (!has_selection(s)) {
        return s;
    }
    State next = erased_selection(s);
    next.clipboard = s.text.substr(s.start, s.end - s.start);
    return next;
}

Expected typed_char(Harness& h, const State& s, uint8_t ch) {
    if (ch < 0x20 || ch == 0x7F) {
        return s; // a control character, handled (or not) as its key
    }
    return inserted(h, s, std::string(1, static_cast<char>(ch)));
}

// A key stroke to the focused, enabled box; none where the caret's side of the selection
// decides (the moves that extend it).
Expected key_stroke(Harness& h, const State& s, int key, bool shift, bool ctrl) {
    size_t caret = s.start; // without a selection
    size_t length = s.text.size();
    if (ctrl) {
        switch (key) {
        case 'A':
            return with_selection(s, 0, length);
        case 'C':
            return copied(s);
        case 'X':
            return cut(s);
        case 'V':
            return inserted(h, s, pasted(s.clipboard));
        default:
            break; // the other keys act as without Ctrl
        }
    }
    uint8_t ch = plat::keys::char_for_stroke(key, shift, ctrl);
    if (ch >= 0x20 && ch != 0x7F && !ctrl) {
        return typed_char(h, s, ch);
    }
    bool moves = key == VK_LEFT || key == VK_RIGHT || key == VK_HOME || key == VK_END;
    if (moves && shift) {
        return std::nullopt;
    }
    switch (key) {
    case VK_BACK:
        if (has_selection(s)) {
            return erased_selection(s);
        }
        return caret == 0 ? s : erased_selection(with_selection(s, caret - 1, caret));
    case VK_DELETE:
        if (has_selection(s)) {
            return erased_selection(s);
        }
        return caret == length ? s : erased_selection(with_selection(s, caret, caret + 1));
    case VK_LEFT:
        if (has_selection(s)) {
            return with_selection(s, s.start, s.start);
        }
        return with_selection(s, caret == 0 ? 0 : caret - 1, caret == 0 ? 0 : caret - 1);
    case VK_RIGHT:
        if (has_selection(s)) {
            return with_selection(s, s.end, s.end);
        }
        return with_selection(s, std::min(caret + 1, length), std::min(caret + 1, length));
    case VK_HOME:
        return with_selection(s, 0, 0);
    case VK_END:
        return with_selection(s, length, length);
    default:
        return s;
    }
}

const int kKeys[] = {VK_BACK,   VK_DELETE, VK_LEFT,   VK_RIGHT, VK_HOME,      VK_END,
                     VK_RETURN, VK_TAB,    VK_ESCAPE, VK_UP,    VK_DOWN,      'A',
                     'C',       'X',       'V',       '0',      VK_OEM_PERIOD};

bool in_box(int x, int y) {
    return x >= kBox.left && x < kBox.right && y >= kBox.top && y < kBox.bottom;
}

// One step from the bytes, carried out; the state the rules expect after it, when they say.
// program_text: the step was the program setting the text, which may be of any width.
Expected step(Harness& h, Bytes& in, const State& s, bool& program_text) {
    bool takes_input = s.focused && s.enabled;
    switch (in.next() % 10) {
    case 0: {
        uint8_t ch = in.next();
        h.screen().type_text(std::string(1, static_cast<char>(ch)));
        std::optional<plat::keys::KeyStroke> stroke = plat::keys::stroke_for_char(ch);
        if (!takes_input) {
            return s;
        }
        if (stroke) {
            return key_stroke(h, s, stroke->key, stroke->shift, false);
        }
        return typed_char(h, s, ch);
    }
    case 1: {
        int key = kKeys[in.next() % (sizeof kKeys / sizeof kKeys[0])];
        uint8_t mods = in.next();
        h.screen().key(key, mods & 1, mods & 2);
        return takes_input ? key_stroke(h, s, key, mods & 1, mods & 2) : s;
    }
    case 2: {
        State next = s;
        next.clipboard = in.text(24);
        h.screen().set_clipboard_text(next.clipboard);
        return next;
    }
    case 3:
    case 4: {
        bool drag = in.next() & 1;
        bool shift = in.next() & 1;
        int x = in.next() % kParentWidth;
        int y = in.next() % kParentHeight;
        int to_x = drag ? in.next() % kParentWidth : x;
        int to_y = drag ? in.next() % kParentHeight : y;
        h.mouse(plat::InputKind::MouseDown, x, y, shift);
        if (drag) {
            h.mouse(plat::InputKind::MouseMove, to_x, to_y, shift);
        }
        h.mouse(plat::InputKind::MouseUp, to_x, to_y, shift);
        if (!in_box(x, y) || !s.enabled) {
            return s;
        }
        if (shift) {
            return std::nullopt;
        }
        // The box takes the focus and, held, the mouse: the drag's end counts wherever it is.
        size_t from = h.nearest_boundary(s.text, x - kBox.left);
        size_t to = h.nearest_boundary(s.text, to_x - kBox.left);
        State next = with_selection(s, std::min(from, to), std::max(from, to));
        next.focused = true;
        return next;
    }
    case 5: {
        UINT message = WM_CUT + in.next() % 3;
        SendMessage(h.box(), message, 0, 0);
        return message == WM_CUT    ? cut(s)
               : message == WM_COPY ? copied(s)
                                    : inserted(h, s, pasted(s.clipboard));
    }
    case 6: {
        bool to_box = in.next() & 1;
        SetFocus(to_box ? h.box() : h.parent());
        State next = s;
        next.focused = to_box ? s.focused || s.enabled : false; // a disabled box takes no focus
        return next;
    }
    case 7: {
        std::string text = in.text(40);
        text.resize(std::strlen(text.c_str()));
        SetWindowText(h.box(), text.c_str());
        program_text = true;
        State next = with_selection(s, 0, 0);
        next.text = text;
        return next;
    }
    case 8:
        h.screen().expose(plat::user::surface_of(h.parent()));
        return s;
    default: {
        bool enable = in.next() & 1;
        EnableWindow(h.box(), enable);
        return std::nullopt; // whether the focus stays is USER's to decide
    }
    }
}

// wide_allowed: the program set a text earlier in this input, which the user may only narrow.
void check_step(Harness& h, const State& before, const State& after, const Expected& expected,
                bool program_text, bool wide_allowed) {
    int32_t width = h.width(after.text);
    FUZZ_CHECK(program_text || width <= kRoom || (wide_allowed && width <= h.width(before.text)));
    if (expected) {
        FUZZ_CHECK(after.text == expected->text);
        FUZZ_CHECK(after.start == expected->start && after.end == expected->end);
        FUZZ_CHECK(after.clipboard == expected->clipboard);
        FUZZ_CHECK(after.focused == expected->focused);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const LiveCounts before;
    {
        Harness h;
        Bytes in(data, size);
        bool wide_allowed = false;
        for (size_t n = 0; n < kMaxSteps && !in.empty(); ++n) {
            State was = h.state();
            bool program_text = false;
            Expected expected = step(h, in, was, program_text);
            h.pump();
            State is = h.state();
            check_step(h, was, is, expected, program_text, wide_allowed);
            wide_allowed = wide_allowed || program_text;
        }
    }
    FUZZ_CHECK(LiveCounts() == before);
    return 0;
}
