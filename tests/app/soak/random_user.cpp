// tests/app/soak/random_user.cpp: the acts of RandomUser.
#include "tests/app/soak/random_user.h"

#include "app/main_window.h"
#include "platform/user/user.h"

#include <cstdio>
#include <string>

namespace {

const char kNumberCharacters[] = "0123456789.";

HWND MessageBoxOk() {
    HWND box = FindWindow("#MessageBox", NULL);
    return box ? GetDlgItem(box, IDOK) : 0;
}

// The text with every byte outside printable ASCII as \xNN.
std::string Printable(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        auto code = static_cast<unsigned char>(c);
        if (code >= 0x20 && code < 0x7F && c != '\\' && c != '"') {
            out += c;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", code);
            out += hex;
        }
    }
    return out + "\"";
}

} // namespace

std::string RandomUser::Type(plat::HeadlessBackend& screen, const char* alphabet, uint64_t most) {
    std::string text;
    for (uint64_t n = 1 + Below(most); n > 0; --n) {
        // No alphabet: any byte but 0, control characters and the upper half among them.
        text += alphabet ? alphabet[Below(std::char_traits<char>::length(alphabet))]
                         : static_cast<char>(1 + Below(255));
    }
    screen.type_text(text);
    // A control character no key types comes to nothing, as on a real keyboard: the pause
    // gives the program its turn when that was all.
    screen.advance_by(0);
    return "type " + Printable(text);
}

// What a student types over the box's text: mostly a coefficient, now and then one above 1.
std::string RandomUser::Coefficient(plat::HeadlessBackend& screen) {
    std::string text = Below(10) == 0 ? "1" : "0";
    text += ".";
    for (uint64_t n = Below(5); n > 0; --n) {
        text += kNumberCharacters[Below(10)];
    }
    screen.key('A', false, true);
    screen.type_text(text);
    return "select all, type " + text;
}

// The edit keys, and the letters as Ctrl makes commands of them (select all, the clipboard).
std::string RandomUser::Key(plat::HeadlessBackend& screen) {
    const int keys[] = {VK_BACK,   VK_DELETE, VK_LEFT, VK_RIGHT, VK_HOME, VK_END,
                        VK_RETURN, VK_TAB,    'A',     'C',      'X',     'V'};
    int key = keys[Below(sizeof keys / sizeof keys[0])];
    bool shift = Below(4) == 0;
    bool ctrl = key >= 'A' && key <= 'Z';
    screen.key(key, shift, ctrl);
    return "key " + std::to_string(key) + (shift ? " with shift" : "") + (ctrl ? " with ctrl" : "");
}

// At a random point inside the window, which may have gone (then nothing is clicked).
std::string RandomUser::Click(plat::HeadlessBackend& screen, HWND hwnd, const char* name) {
    RECT r;
    if (!IsWindow(hwnd) || !GetWindowRect(hwnd, &r)) {
        return std::string("no ") + name + " to click";
    }
    int x = r.left + static_cast<int>(Below(static_cast<uint64_t>(r.right - r.left)));
    int y = r.top + static_cast<int>(Below(static_cast<uint64_t>(r.bottom - r.top)));
    screen.click({x, y});
    return std::string("click ") + name + " at " + std::to_string(x) + "," + std::to_string(y);
}

// Mostly within a tick or a few, now and then a good part of the animation, and once in a
// while past the whole of it (six seconds).
std::string RandomUser::Wait(plat::HeadlessBackend& screen) {
    uint64_t ms;
    uint64_t kind = Below(100);
    if (kind == 0) {
        ms = 1000 + Below(6500);
    } else if (kind < 10) {
        ms = 20 + Below(300);
    } else {
        ms = Below(20);
    }
    screen.advance_by(ms * 1000 + Below(1000));
    return "wait " + std::to_string(ms) + " ms";
}

std::string RandomUser::Act(plat::HeadlessBackend& screen) {
    // With the box up the main window takes no input: mostly the box is answered.
    if (HWND ok = MessageBoxOk(); ok && Below(3) != 0) {
        return Below(4) == 0 ? (screen.key(VK_RETURN), "Return to the box")
                             : Click(screen, ok, "the box's OK");
    }
    uint64_t pick = Below(1000);
    if (pick < 150) {
        return Type(screen, kNumberCharacters, 4);
    }
    if (pick < 250) {
        return Coefficient(screen);
    }
    if (pick < 300) {
        return Type(screen, nullptr, 3);
    }
    if (pick < 400) {
        return Key(screen);
    }
    if (pick < 480) {
        return Click(screen, GetDlgItem(g_hwndMain, IDC_COEFFICIENT), "the edit box");
    }
    if (pick < 580) {
        return Click(screen, GetDlgItem(g_hwndMain, IDC_PLOT), "Plot");
    }
    if (pick < 610) {
        return Click(screen, g_hwndMain, "the main window");
    }
    if (pick < 640) {
        screen.expose(plat::user::surface_of(g_hwndMain));
        return "expose";
    }
    if (pick < 641) {
        return Click(screen, GetDlgItem(g_hwndMain, IDC_CLOSE), "Close");
    }
    if (pick < 642) {
        screen.close(plat::user::surface_of(g_hwndMain));
        return "close from the desktop";
    }
    return Wait(screen);
}
