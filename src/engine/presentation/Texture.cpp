/*
 * Fills a texture's RGB buffer with the flat background colour and compresses such a buffer to a
 * JPEG in memory through libjpeg. ReadPixels sizes the buffer that EncodeToJPG later checks and
 * passes to Encode. Encode makes the libjpeg calls and turns a fatal error into a false result,
 * while EncodeToJPG keeps the vector and the output buffer outside the function that is jumped
 * into.
 */
#include "engine/presentation/Texture.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/presentation/Camera.h"

namespace zv::engine {

namespace {

std::uint8_t Channel(float value) {
    // Clamping first makes out-of-range colours saturate instead of wrapping; 0.5 gives 127.5 and
    // rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// libjpeg reports a fatal error through a callback that must not return, and an exception must not
// pass through its C frames: the callback jumps back to the encoding function instead.
struct JpegErrors {
    // Must stay the first member: FailJpeg receives a pointer to it and casts that to the whole
    // struct.
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

[[noreturn]] void FailJpeg(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->back, 1);
}

// Only plain data lives across the jump: the encoder's state, its buffer and the row pointer.
bool Encode(const std::uint8_t* pixels, int width, int height, int quality, unsigned char** buffer,
            unsigned long* size) {
    jpeg_compress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = &FailJpeg;
    // setjmp gives 0 on the first pass and 1 when FailJpeg jumps back. It is armed before
    // jpeg_create_compress because that call can already report an error.
    if (setjmp(errors.back)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // jpeg_write_scanlines advances next_scanline, which makes it both the loop counter and
        // the row index. The cast is needed because JSAMPROW is not const; the encoder only reads
        // the row.
        JSAMPROW row = const_cast<JSAMPROW>(pixels + static_cast<std::size_t>(info.next_scanline) * width * 3u);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

void Texture::ReadPixels(Rect source, int destX, int destY) {
    if (width < 1 || height < 1) return;
    // At an unchanged size this keeps earlier pixels, so several reads can fill different parts;
    // added bytes are zero.
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3u, 0);
    Color background = Color::black();
    if (Camera* camera = Camera::Main()) background = camera->backgroundColor;
    const std::uint8_t rgb[3] = {Channel(background.r), Channel(background.g), Channel(background.b)};
    // Rounds down on both sides of zero: -0.5 becomes -1, where a plain cast would give 0.
    const int sx = static_cast<int>(std::floor(source.x));
    const int sy = static_cast<int>(std::floor(source.y));
    const int sw = static_cast<int>(std::floor(source.width));
    const int sh = static_cast<int>(std::floor(source.height));
    for (int row = 0; row < sh; ++row) {
        const int screenY = sy + row;
        const int y = destY + row;
        if (screenY < 0 || screenY >= Screen::Height() || y < 0 || y >= height) continue;
        for (int column = 0; column < sw; ++column) {
            const int screenX = sx + column;
            const int x = destX + column;
            if (screenX < 0 || screenX >= Screen::Width() || x < 0 || x >= width) continue;
            // In a texture 4 wide, x = 1 and y = 2 start at byte (2 * 4 + 1) * 3 = 27.
            std::uint8_t* pixel = &pixels[(static_cast<std::size_t>(y) * width + x) * 3u];
            std::copy(rgb, rgb + 3, pixel);
        }
    }
}

std::vector<std::uint8_t> Texture::EncodeToJPG(int quality) const {
    // Negative sizes count as 0 here, since casting them to size_t would give huge numbers. The
    // comparison also refuses a texture whose width or height changed so that the buffer no longer
    // fits.
    const std::size_t expected = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) * 3u;
    if (width < 1 || height < 1 || pixels.size() != expected) {
        Log::Error("EncodeToJPG: the texture " + name + " holds no pixels");
        return {};
    }
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::vector<std::uint8_t> out;
    if (Encode(pixels.data(), width, height, std::clamp(quality, 1, 100), &buffer, &size))
        out.assign(buffer, buffer + size);
    else
        Log::Error("EncodeToJPG: the encoder refused the texture " + name);
    // libjpeg allocates this buffer with malloc, so it is released with free, after the bytes are
    // copied out.
    std::free(buffer);
    return out;
}

} // namespace zv::engine
