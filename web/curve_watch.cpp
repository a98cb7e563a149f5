// web/curve_watch.cpp: CurveWatch::OnIdle and Csv.
#include "web/curve_watch.h"

#include "app/main_window.h"
#include "graph/graph_state.h"
#include "platform/user/accessible.h"
#include "tools/morvane-series/csv.h"
#include "web/curve_summary.h"

// Polls the program's globals and reports window moves and finished curves through the two
// callbacks. A curve is told once, and only if an earlier call saw it partly drawn. Its series is
// copied then, so Csv can still build the text after another Plot has begun.
void CurveWatch::OnIdle() {
    if (!IsWindow(g_hwndMain)) {
        return;
    }
    RECT window = {0, 0, 0, 0};
    GetWindowRect(g_hwndMain, &window);
    if (window.left != m_window.left || window.top != m_window.top ||
        window.right != m_window.right || window.bottom != m_window.bottom) {
        m_window = window;
        if (m_moved) {
            m_moved(window);
        }
    }
    if (g_generation > 0 && g_generation < kGenerations) {
        m_seen_unfinished = true;
        return;
    }
    if (g_generation != kGenerations || !m_seen_unfinished) {
        return;
    }
    m_seen_unfinished = false;
    m_summary = CurveSummary(g_coefficient, g_frequencies);
    m_series = g_frequencies;
    // Drops the previous curve's text, so that the next Csv call builds it from the new series.
    m_csv.clear();
    plat::user::set_accessible_description(GetDlgItem(g_hwndMain, IDC_GRAPH), m_summary);
    if (m_finished) {
        m_finished(m_summary);
    }
}

const std::string& CurveWatch::Csv() {
    if (!m_summary.empty() && m_csv.empty()) {
        m_csv = SeriesCsv(m_series);
    }
    return m_csv;
}
