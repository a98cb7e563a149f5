// platform/kernel/program_file.h: where the host says the running program's file lies, for
// GetModuleFileName: the executable on the desktop (program_file_desktop.cpp), the page's own
// folder in the browser, where its picture is embedded (program_file_web.cpp); and the
// program's name taken from that file, as Windows names a module (program_name.cpp).
#pragma once

#include <string>
#include <string_view>

namespace plat::kernel {

// The full path; empty when the host cannot tell it whole.
std::string host_program_file();

// The file's base name without its extension: "layer-demo" for /usr/bin/layer-demo, "MORVANE"
// for C:\MORVANE\MORVANE.EXE. A name that only begins with a dot has no extension; an empty
// one gives "program".
std::string program_name_of(std::string_view program_file);

} // namespace plat::kernel
