// make-background: draws BKGND.BMP, the picture the program shows behind its window.
//
//   make-background OUTPUT.BMP
//
// Run by the build; the picture is the same at every run. The file is written whole to a
// temporary name and then renamed, so a failed run leaves no half-written picture behind.
#include "bmp_file.h"
#include "quantize.h"
#include "scene.h"

#include <cstdio>
#include <string>

namespace {

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string temporary = path + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fclose(file) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make-background OUTPUT.BMP\n", stderr);
        return 2;
    }
    background::Canvas canvas = background::PaintScene();
    std::vector<uint8_t> bytes = background::EncodeBmp(background::Quantize(canvas));
    if (!WriteFile(argv[1], bytes)) {
        std::fprintf(stderr, "make-background: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
