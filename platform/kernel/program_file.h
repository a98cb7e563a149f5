// platform/kernel/program_file.h: where the host says the running program's file lies, for
// GetModuleFileName: the executable on the desktop (program_file_desktop.cpp), the page's own
// folder in the browser, where its picture is embedded (program_file_web.cpp).
#pragma once

#include <string>

namespace plat::kernel {

// The full path; empty when the host cannot tell it whole.
std::string host_program_file();

} // namespace plat::kernel
