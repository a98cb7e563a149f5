// web/curve_watch.h: the page's entry watching the program for a finished curve, as the
// snapshot tool knows the program: the curve is whole once g_generation reaches kGenerations
// after a Plot. It then names what the layer cannot see in the graph panel (its description:
// the summary) and hands the summary to the page, which asks for the series' CSV only when
// it is wanted: made as the curve ends, its thousand shortest decimals would cost the page
// a tenth of the animation's time.
#pragma once

#include "model/selection.h"
#include "platform/win16.h"

#include <functional>
#include <string>

class CurveWatch {
public:
    // What the page is told of a finished curve: its summary.
    using Finished = std::function<void(const std::string& summary)>;
    // Where the program's window lies on the screen, whenever that changes.
    using WindowMoved = std::function<void(const RECT& window)>;

    CurveWatch(Finished finished, WindowMoved moved)
        : m_finished(std::move(finished)), m_moved(std::move(moved)) {}

    // At each wait of the program: looks at its globals; never gives it input.
    void OnIdle();

    // The last finished curve's, empty before any: its summary, and its series as
    // morvane-series prints it, made when first asked for. A curve plotted since does not
    // change them until it is finished too.
    const std::string& Summary() const { return m_summary; }
    const std::string& Csv();

private:
    Finished m_finished;
    WindowMoved m_moved;
    // A Plot sets g_generation back to 1: the curve seen unfinished is told once it is whole.
    bool m_seen_unfinished = false;
    RECT m_window = {0, 0, 0, 0};
    std::string m_summary;
    FrequencySeries m_series = {};
    std::string m_csv; // made when first asked for: never empty once made
};
