// platform/kernel/program_name.cpp: the program's name from its program file.
// Implemented:  [x] the base name after the last '/' or '\', less its last extension
// Left out:  [ ] the module name a resource file gives (there are no resources)
// Depends on: kernel/program_file.h
#include "platform/kernel/program_file.h"

namespace plat::kernel {

std::string program_name_of(std::string_view program_file) {
    std::string_view name = program_file;
    if (size_t slash = name.find_last_of("/\\"); slash != std::string_view::npos) {
        name.remove_prefix(slash + 1);
    }
    // ".profile" is all name: the dot that starts it begins no extension.
    if (size_t dot = name.rfind('.'); dot != std::string_view::npos && dot > 0) {
        name = name.substr(0, dot);
    }
    return name.empty() ? "program" : std::string(name);
}

} // namespace plat::kernel
