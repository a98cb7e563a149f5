// tools/steps/step_runner.cpp: StepRunner, over the program's window layout (app/main_window.h)
// and the layer's message box and surfaces (platform/user/user.h).
#include "tools/steps/step_runner.h"

#include "app/main_window.h"
#include "platform/user/user.h"

namespace {

// Carries out a list of steps on m_screen, going on from m_next whenever OnIdle is called. Carry
// chooses the action for a step and looks its window up at that moment, through MainWindow,
// GetDlgItem or the open message box. The first failure is kept in m_failure and ends the
// stepping; after that, as after the last step, OnIdle turns to CloseProgram if m_at_the_end asks
// for it.
HWND MessageBoxButton() {
    HWND box = plat::user::open_message_box();
    return box ? GetDlgItem(box, IDOK) : 0;
}

} // namespace

// Returns as soon as a step has given the program work, so the following step waits for the next
// call. Pictures give it none, so several in a row are saved within one call. m_next moves on
// before the step is carried out, so a step is not tried twice.
bool StepRunner::OnIdle() {
    while (m_failure.empty() && m_next < m_steps.size()) {
        if (Carry(m_steps[m_next++]) && m_failure.empty()) {
            return true;
        }
    }
    return m_at_the_end == AtTheEnd::CloseProgram && CloseProgram();
}

// Keeps the first failure only: what a failed step leads to is no news.
void StepRunner::Fail(const Step& step, const std::string& why) {
    if (m_failure.empty()) {
        m_failure = "step " + step.text + ": " + why;
    }
}

// On 0 the failure is already recorded. Callers may pass the 0 on to GetDlgItem and fail again,
// since Fail ignores the second message.
HWND StepRunner::MainWindow(const Step& step) {
    if (!IsWindow(g_hwndMain)) {
        Fail(step, "the main window does not exist");
        return 0;
    }
    return g_hwndMain;
}

bool StepRunner::ClickCentreOf(const Step& step, HWND hwnd) {
    RECT r;
    if (!IsWindow(hwnd) || !GetWindowRect(hwnd, &r)) {
        Fail(step, "the window to click does not exist");
        return false;
    }
    m_screen.Click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    return true;
}

bool StepRunner::ClickAt(const Step& step) {
    RECT r;
    if (!GetWindowRect(MainWindow(step), &r)) {
        return false;
    }
    // Step coordinates count from the window's outer top left corner, not its client area: with
    // the window at (100, 80), "click:10,20" lands on (110, 100).
    m_screen.Click({r.left + step.x, r.top + step.y});
    return true;
}

bool StepRunner::Expose(const Step& step) {
    HWND main = MainWindow(step);
    std::string why;
    if (main && !m_screen.Expose(plat::user::surface_of(main), why)) {
        Fail(step, why);
        return false;
    }
    return main != 0;
}

// True when the step gave the program something to do.
bool StepRunner::Carry(const Step& step) {
    std::string why;
    switch (step.kind) {
    case StepKind::Type:
        if (!ClickCentreOf(step, GetDlgItem(MainWindow(step), IDC_COEFFICIENT))) {
            return false;
        }
        // Ctrl+A follows the click that goes to the edit box, so that the typed text replaces the
        // old.
        m_screen.Key('A', false, true);
        m_screen.TypeText(step.arg);
        return true;
    case StepKind::Key:
        if (!MainWindow(step)) {
            return false;
        }
        m_screen.Key(step.key, false, false);
        return true;
    case StepKind::ClickPlot:
        return ClickCentreOf(step, GetDlgItem(MainWindow(step), IDC_PLOT));
    case StepKind::ClickClose:
        return ClickCentreOf(step, GetDlgItem(MainWindow(step), IDC_CLOSE));
    case StepKind::ClickOk:
        return ClickCentreOf(step, MessageBoxButton());
    case StepKind::ClickAt:
        return ClickAt(step);
    case StepKind::Wait:
        // Steps hold milliseconds and the screen takes microseconds: "wait:250" passes 250000.
        if (!m_screen.PassTime(step.ms * 1000, why)) {
            Fail(step, why);
            return false;
        }
        return true;
    case StepKind::Expose:
        return Expose(step);
    case StepKind::Shot:
    case StepKind::Screen:
        Save(step);
        return false;
    }
    return false;
}

void StepRunner::Save(const Step& step) {
    std::string why;
    if (step.kind == StepKind::Screen) {
        if (!m_screen.SaveScreen(step.arg, why)) {
            Fail(step, why);
        }
    } else if (HWND main = MainWindow(step)) {
        if (!m_screen.SaveMainWindow(plat::user::surface_of(main), step.arg, why)) {
            Fail(step, why);
        }
    }
}

// The steps are done: end the program as a user would, a box first.
bool StepRunner::CloseProgram() {
    // Closing can take several idle calls: Enter answers an open box, a later call posts WM_CLOSE,
    // and once the window is gone the result is false.
    if (MessageBoxButton()) {
        m_screen.Key(VK_RETURN, false, false);
        return true;
    }
    if (!IsWindow(g_hwndMain)) {
        return false;
    }
    PostMessage(g_hwndMain, WM_CLOSE, 0, 0);
    std::string why;
    return m_screen.PassTime(0, why);
}
