/*
 * Fills textures from the screen, encodes them as JPEG and checks pixels and log output. Encoded
 * bytes go through libjpeg in a helper, so the result is judged independently of the engine's
 * encoder. The fixture supplies the engine and the log, while the screen resolution is set by the
 * tests that read pixels.
 */
#include "engine/presentation/Texture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "engine/Application.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Camera.h"
#include "support/EngineTest.h"

namespace zv::test {
namespace {

struct Decoded {
    int width = 0;
    int height = 0;
    int components = 0;
    std::vector<std::uint8_t> pixels;
};

// The bytes read back with the system's own decoder.
Decoded Decode(const std::vector<std::uint8_t>& jpeg) {
    // Stays at zero sizes with no pixels if the header is not accepted, so the caller's size
    // checks fail.
    Decoded out;
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager must be in place before the decompressor is created, since creation can
    // already report errors.
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK) {
        jpeg_start_decompress(&info);
        out.width = static_cast<int>(info.output_width);
        out.height = static_cast<int>(info.output_height);
        out.components = info.output_components;
        out.pixels.resize(static_cast<std::size_t>(out.width) * out.height * out.components);
        while (info.output_scanline < info.output_height) {
            // The library advances output_scanline after each read, so it doubles as the row
            // index: at 64 pixels and 3 components, row 2 starts at byte 384.
            JSAMPROW row = &out.pixels[static_cast<std::size_t>(info.output_scanline) * out.width * out.components];
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
    return out;
}

class TextureTest : public EngineTest {};

TEST_F(TextureTest, AScreenPictureEncodesToAJpegOfTheScreenSizeAndColour) {
    engine::Screen::SetResolution(64, 48);
    engine::SceneObject& object = engine().CreateObject("Main Camera");
    object.SetTag("MainCamera");
    object.AddComponent<engine::Camera>().backgroundColor = engine::Color(1.0f, 0.5f, 0.0f, 1.0f);

    engine::Texture picture("Screenshot", engine::Screen::Width(), engine::Screen::Height());
    picture.ReadPixels(engine::Rect(0, 0, 64, 48), 0, 0);
    ASSERT_EQ(picture.pixels.size(), 64u * 48u * 3u);
    // The camera's background fills the picture; green 0.5 becomes 127.5 on the 255 scale and is
    // expected as 128.
    EXPECT_EQ(picture.pixels[0], 255);
    EXPECT_EQ(picture.pixels[1], 128);
    EXPECT_EQ(picture.pixels[2], 0);

    std::vector<std::uint8_t> jpeg = picture.EncodeToJPG();
    ASSERT_GE(jpeg.size(), 4u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    Decoded back = Decode(jpeg);
    EXPECT_EQ(back.width, 64);
    EXPECT_EQ(back.height, 48);
    ASSERT_EQ(back.components, 3);
    // Row 24, column 32 gives texel 1568, so its red byte is at 4704. JPEG is lossy, hence the
    // tolerance of 4 below.
    const std::size_t middle = (24u * 64u + 32u) * 3u;
    EXPECT_NEAR(back.pixels[middle], 255, 4);
    EXPECT_NEAR(back.pixels[middle + 1], 128, 4);
    EXPECT_NEAR(back.pixels[middle + 2], 0, 4);
}

// What lies outside the screen keeps what the texture held.
TEST_F(TextureTest, ReadingPastTheScreenLeavesThoseTexelsAlone) {
    engine::Screen::SetResolution(4, 4);
    engine::Texture picture("Part", 4, 4);
    // The filler 7 differs from black, so untouched texels can be told from written ones.
    picture.pixels.assign(4 * 4 * 3, 7);
    // Starting at column 2 of a 4-wide screen, only columns 2 and 3 exist; they land in texture
    // columns 0 and 1.
    picture.ReadPixels(engine::Rect(2, 0, 4, 4), 0, 0);
    EXPECT_EQ(picture.pixels[0], 0);                    // screen column 2: black without a camera
    EXPECT_EQ(picture.pixels[(0 * 4 + 2) * 3], 7);      // screen column 4 does not exist
}

TEST_F(TextureTest, ATextureWithoutPixelsEncodesToNothing) {
    engine::Texture empty("Empty", 8, 8);
    EXPECT_TRUE(empty.EncodeToJPG().empty());
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "EncodeToJPG: the texture Empty holds no pixels"));
}

} // namespace
} // namespace zv::test
