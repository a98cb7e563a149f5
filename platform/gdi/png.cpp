// platform/gdi/png.cpp: reading and writing PNG files with libpng.
// Implemented:  [x] writing 8-bit RGB to a regular file (a FIFO, folder or device is refused,
//                   never waited on)  [x] reading every colour type and depth, interlaced too
//               [x] a truncated or corrupt file is refused, never a crash
//               [x] reading with alpha, from memory (an icon linked into a program)
// Left out:  [ ] writing alpha  [ ] gamma and colour profiles
// Depends on: libpng, POSIX open/fstat. Its errors longjmp back to a setjmp in a function whose
// frame holds no object with a destructor; every C++ object lives in the caller, outside the jump's
// reach.
#include "platform/gdi/png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace plat::png {
namespace {

[[noreturn]] void on_error(png_structp png, png_const_charp /*message*/) {
    png_longjmp(png, 1);
}

void on_warning(png_structp /*png*/, png_const_charp /*message*/) {}

// Bytes in memory, handed to libpng as it asks for them.
struct MemorySource {
    const png_byte* data;
    size_t size;
    size_t at = 0;
};

void read_memory(png_structp png, png_bytep out, size_t count) {
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    if (count > source->size - source->at) {
        png_error(png, "truncated");
    }
    std::memcpy(out, source->data + source->at, count);
    source->at += count;
}

// Where the bytes come from, and how many channels each pixel keeps: 3 (RGB) or 4 (RGBA).
struct Input {
    FILE* file = nullptr;
    MemorySource* memory = nullptr;
    int channels = 3;
};

// Reads the header and sets the transformations to 8-bit RGB or RGBA; false on a libpng error.
bool read_header(png_structp png, png_infop info, const Input& in, png_uint_32* w, png_uint_32* h) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    if (in.memory) {
        png_set_read_fn(png, in.memory, read_memory);
    } else {
        png_init_io(png, in.file);
    }
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    if (in.channels == 4) {
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER); // opaque where the file has no alpha
    } else {
        png_set_strip_alpha(png);
    }
    png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    *w = png_get_image_width(png, info);
    *h = png_get_image_height(png, info);
    return uint64_t{*w} * *h <= kMaxPixels &&
           png_get_rowbytes(png, info) == size_t{*w} * static_cast<size_t>(in.channels);
}

bool read_rows(png_structp png, png_infop info, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_image(png, rows);
    png_read_end(png, info);
    return true;
}

bool write_rows(png_structp png, png_infop info, FILE* file, PixelsView pixels, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.w), static_cast<png_uint_32>(pixels.h),
                 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

struct ReadState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~ReadState() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

struct WriteState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~WriteState() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

struct File {
    FILE* f = nullptr;
    ~File() {
        if (f) {
            std::fclose(f);
        }
    }
};

// A stream to write the file at path, or null. Only a regular file (new or replaced) is
// opened: without O_NONBLOCK a FIFO would wait for a reader, for ever if none comes.
FILE* open_for_writing(const char* path, bool& opened) {
    opened = false;
    int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) {
        return nullptr;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    opened = true;
    FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        ::close(fd);
    }
    return f;
}

std::optional<Image> read_input(const Input& in) {
    ReadState s;
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, on_error, on_warning);
    s.info = s.png ? png_create_info_struct(s.png) : nullptr;
    png_uint_32 w = 0, h = 0;
    if (!s.info || !read_header(s.png, s.info, in, &w, &h)) {
        return std::nullopt;
    }
    const size_t channels = static_cast<size_t>(in.channels);
    std::vector<png_byte> bytes(static_cast<size_t>(w) * channels * h);
    std::vector<png_bytep> rows(h);
    for (png_uint_32 y = 0; y < h; ++y) {
        rows[y] = bytes.data() + static_cast<size_t>(y) * w * channels;
    }
    if (!read_rows(s.png, s.info, rows.data())) {
        return std::nullopt;
    }
    Image image;
    image.w = static_cast<int32_t>(w);
    image.h = static_cast<int32_t>(h);
    image.px.resize(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < image.px.size(); ++i) {
        const png_byte* p = &bytes[i * channels];
        const uint32_t alpha = channels == 4 ? uint32_t{p[3]} << 24 : 0;
        image.px[i] = alpha | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
    return image;
}

bool write_file(FILE* file, PixelsView pixels) {
    std::vector<png_byte> bytes(static_cast<size_t>(pixels.w) * 3 * pixels.h);
    std::vector<png_bytep> rows(static_cast<size_t>(pixels.h));
    for (int32_t y = 0; y < pixels.h; ++y) {
        png_bytep out = bytes.data() + static_cast<size_t>(y) * pixels.w * 3;
        rows[y] = out;
        const uint32_t* in = pixels.row(y);
        for (int32_t x = 0; x < pixels.w; ++x) {
            out[x * 3 + 0] = static_cast<png_byte>(in[x] >> 16);
            out[x * 3 + 1] = static_cast<png_byte>(in[x] >> 8);
            out[x * 3 + 2] = static_cast<png_byte>(in[x]);
        }
    }
    WriteState s;
    s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, on_error, on_warning);
    s.info = s.png ? png_create_info_struct(s.png) : nullptr;
    return s.info && write_rows(s.png, s.info, file, pixels, rows.data());
}

} // namespace

std::optional<Image> read_png(const char* path) noexcept {
    if (path == nullptr) {
        return std::nullopt;
    }
    try {
        File file{std::fopen(path, "rb")};
        if (!file.f) {
            return std::nullopt;
        }
        return read_input(Input{file.f, nullptr, 3});
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::optional<Image> read_png_with_alpha(const void* data, size_t size) noexcept {
    if (data == nullptr) {
        return std::nullopt;
    }
    try {
        MemorySource source{static_cast<const png_byte*>(data), size};
        return read_input(Input{nullptr, &source, 4});
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

bool write_png(const char* path, PixelsView pixels) noexcept {
    // PNG has no empty picture; a view without pixels has nothing to write.
    if (path == nullptr || pixels.px == nullptr || pixels.w <= 0 || pixels.h <= 0 ||
        pixels.stride < pixels.w) {
        return false;
    }
    bool written = false;
    bool opened = false; // a regular file is there now, ours to remove if the write fails
    try {
        File file{open_for_writing(path, opened)};
        if (!file.f) {
            if (opened) {
                std::remove(path);
            }
            return false;
        }
        written = write_file(file.f, pixels);
        written = std::fclose(file.f) == 0 && written;
        file.f = nullptr;
    } catch (const std::bad_alloc&) {
        written = false;
    }
    if (!written && opened) {
        std::remove(path);
    }
    return written;
}

} // namespace plat::png
