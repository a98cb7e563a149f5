// morvane-series: the allele-frequency series for one coefficient, as CSV on standard output.
//
//   morvane-series COEFFICIENT
//
// The coefficient is read exactly as the program's edit box reads it. Generation 0 carries the
// starting frequency; generations 1 to 1000 the computed series, each value in the fewest
// digits that read back as the same single-precision number.
#include "model/coefficient.h"
#include "model/selection.h"
#include "tools/morvane-series/csv.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char kName[] = "morvane-series";

const char kHelp[] =
    "Usage: morvane-series COEFFICIENT\n"
    "Print, as CSV, the frequency of an allele favoured by selection with the coefficient s\n"
    "over 1000 generations: the numbers behind Morvane's curve, for a worksheet or a\n"
    "spreadsheet.\n"
    "\n"
    "COEFFICIENT is a number between 0.00 and 1.00 of at most eight characters, with no sign\n"
    "or exponent, read as Morvane's edit box reads it. The first line names the columns,\n"
    "generation,frequency; generation 0 holds the starting frequency, 0.01. Each frequency is\n"
    "written in the fewest digits that read back as the same single-precision number.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "      --version  print the version and exit\n"
    "\n"
    "Exit status:\n"
    "  0 when the series was written, 1 when it could not be, 2 for a wrong argument.\n";

int Refuse(const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", kName, why.c_str());
    return 2;
}

// A full disk or a reader that went away is reported, not died of: with SIGPIPE ignored a
// write to a closed pipe fails with EPIPE like any other failed write.
int PrintSeries(float s) {
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
    static FrequencySeries series;
    RunSelection(series, s);
    const std::string csv = SeriesCsv(series);
    errno = 0;
    if (std::fwrite(csv.data(), 1, csv.size(), stdout) != csv.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "%s: cannot write the series: %s\n", kName,
                     errno != 0 ? std::strerror(errno) : "write error");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    if (argc == 2 && (first == "-h" || first == "--help")) {
        std::fputs(kHelp, stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (argc == 2 && first == "--version") {
        std::printf("%s %s\n", kName, MORVANE_VERSION);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (argc != 2) {
        return Refuse("give one coefficient, e.g. morvane-series 0.5 (--help tells more)");
    }
    float s = 0.0f;
    if (!ParseCoefficientText(argv[1], &s)) {
        return Refuse(first + ": please enter a value between 0.00 and 1.00");
    }
    return PrintSeries(s);
}
