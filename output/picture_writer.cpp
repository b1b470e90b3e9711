/*
 * Turns a picture's 0x..RRGGBB pixels into the bytes of a PNG, JPEG or BMP file, with each pixel
 * enlarged to a scale × scale block, and hands them to WriteOutputFile. WritePicture takes the
 * format that PictureFormat reads off the path, checks the picture's size, and runs the matching
 * entry of the Encoders table. Each encoder builds one scaled row with ScaledRow and reuses it for
 * the `scale` output rows of its block. The PNG and JPEG encoders keep the library state in a job
 * struct that the caller creates and frees on both outcomes.
 */
#include "picture_writer.h"

#include "output_file.h"
#include "picture_names.h"

#include <jpeglib.h>
#include <png.h>

#include <array>
#include <cassert>
#include <csetjmp>
#include <cstdlib>
#include <vector>

namespace {

// 96 dots per inch in metres (96 / 0.0254 ≈ 3779.5), as PNG's pHYs chunk and BMP's header take it;
// JFIF takes the inch figure below.
constexpr uint32_t DotsPerMetre = 3780;
constexpr int DotsPerInch = 96;
constexpr int JpegQuality = 75;
// JPEG's largest side; the other formats allow more, but a picture is far smaller.
constexpr int64_t LargestSide = JPEG_MAX_DIMENSION;

uint8_t Red(uint32_t pixel)
{
    // Bits 16 to 23; the narrowing drops the top byte. For 0xFF336699 red is 0x33, green 0x66 and
    // blue 0x99.
    return uint8_t(pixel >> 16);
}
uint8_t Green(uint32_t pixel)
{
    return uint8_t(pixel >> 8);
}
uint8_t Blue(uint32_t pixel)
{
    return uint8_t(pixel);
}

// Row `y` of the scaled picture as R, G, B bytes.
void ScaledRow(const TPicturePixels& picture, int scale, int32_t y, std::vector<uint8_t>& row)
{
    // Output rows y to y + scale - 1 of a block share the source row y / scale: with scale 3, rows
    // 0, 1 and 2 all read picture row 0.
    const uint32_t* source = picture.Pixels + size_t(y / scale) * size_t(picture.Width);
    size_t at = 0;
    // Each source pixel is written `scale` times, so `row` must hold Width × scale × 3 bytes:
    // width 2 at scale 2 fills 12 bytes.
    for (int32_t x = 0; x < picture.Width; ++x)
        for (int i = 0; i < scale; ++i) {
            row[at++] = Red(source[x]);
            row[at++] = Green(source[x]);
            row[at++] = Blue(source[x]);
        }
}

// The libraries report an error by a long jump back into the encoder. Everything that must
// be freed then is kept by the caller, so that the jump skips no destructor.
struct TPngJob {
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    // PngAppend reaches this through png_get_io_ptr, since the write function is registered with
    // &job.
    std::string* Bytes = nullptr;
};

void PngError(png_structp png, png_const_charp)
{
    // libpng's error function must not return; this jumps back to the setjmp in EncodePngRows,
    // which then returns false.
    png_longjmp(png, 1);
}

// Warnings are about nothing a user can change.
void PngWarning(png_structp, png_const_charp) {}

void PngAppend(png_structp png, png_bytep data, size_t length)
{
    static_cast<TPngJob*>(png_get_io_ptr(png))->Bytes->append(reinterpret_cast<const char*>(data), length);
}

void PngFlush(png_structp) {}

bool EncodePngRows(TPngJob& job, const TPicturePixels& picture, int scale, std::vector<uint8_t>& row)
{
    // Every object to free lives in the callers, so a failure from here on returns false and
    // EncodePng still destroys the structs.
    if (setjmp(png_jmpbuf(job.Png)))
        return false;
    const int32_t height = picture.Height * scale;
    png_set_write_fn(job.Png, &job, PngAppend, PngFlush);
    png_set_IHDR(job.Png, job.Info, png_uint_32(picture.Width * scale), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(job.Png, job.Info, DotsPerMetre, DotsPerMetre, PNG_RESOLUTION_METER);
    png_write_info(job.Png, job.Info);
    // The row is rebuilt only at the top of each block: scale 2 and height 4 rebuild it at y = 0
    // and y = 2.
    for (int32_t y = 0; y < height; ++y) {
        if (y % scale == 0)
            ScaledRow(picture, scale, y, row);
        png_write_row(job.Png, row.data());
    }
    png_write_end(job.Png, job.Info);
    return true;
}

bool EncodePng(const TPicturePixels& picture, int scale, std::string& bytes)
{
    // Allocated outside the jump's reach, so its destructor runs normally whatever libpng does.
    std::vector<uint8_t> row(size_t(picture.Width) * size_t(scale) * 3);
    TPngJob job;
    job.Bytes = &bytes;
    job.Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (job.Png == nullptr)
        return false;
    job.Info = png_create_info_struct(job.Png);
    // Rows are encoded only when an info struct exists; png_destroy_write_struct frees both
    // structs on either outcome.
    const bool encoded = job.Info != nullptr && EncodePngRows(job, picture, scale, row);
    png_destroy_write_struct(&job.Png, &job.Info);
    return encoded;
}

struct TJpegJob {
    jpeg_compress_struct Jpeg{};
    jpeg_error_mgr Errors{};
    std::jmp_buf Jump{};
    // jpeg_mem_dest allocates this with malloc and grows it as it writes; EncodeJpeg frees it with
    // std::free.
    unsigned char* Buffer = nullptr;
    unsigned long Size = 0;
};

void JpegError(j_common_ptr jpeg)
{
    // client_data is set to the job in EncodeJpeg, so the jump finds this job's buffer. libjpeg's
    // error_exit must not return.
    std::longjmp(reinterpret_cast<TJpegJob*>(jpeg->client_data)->Jump, 1);
}

// The library's messages would reach the terminal.
void JpegMessage(j_common_ptr) {}

bool EncodeJpegRows(TJpegJob& job, const TPicturePixels& picture, int scale, std::vector<uint8_t>& row)
{
    // Placed before jpeg_create_compress, so an error at any stage lands here and returns false.
    if (setjmp(job.Jump))
        return false;
    jpeg_compress_struct& jpeg = job.Jpeg;
    jpeg_create_compress(&jpeg);
    jpeg_mem_dest(&jpeg, &job.Buffer, &job.Size);
    jpeg.image_width = JDIMENSION(picture.Width * scale);
    jpeg.image_height = JDIMENSION(picture.Height * scale);
    jpeg.input_components = 3;
    jpeg.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the input's layout must be set first.
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, JpegQuality, TRUE);
    // The library's defaults, said here so that no other build of it changes them.
    jpeg.dct_method = JDCT_ISLOW;
    jpeg.optimize_coding = FALSE;
    // The luminance sampled 2 × 2 against chroma at 1 × 1 gives the 4:2:0 that the header names.
    jpeg.comp_info[0].h_samp_factor = 2;
    jpeg.comp_info[0].v_samp_factor = 2;
    for (int c = 1; c < 3; ++c) {
        jpeg.comp_info[c].h_samp_factor = 1;
        jpeg.comp_info[c].v_samp_factor = 1;
    }
    jpeg.write_JFIF_header = TRUE;
    // Unit 1 makes X_density and Y_density dots per inch.
    jpeg.density_unit = 1;
    jpeg.X_density = DotsPerInch;
    jpeg.Y_density = DotsPerInch;
    jpeg_start_compress(&jpeg, TRUE);
    // Each call takes one row and advances next_scanline by one, which ends the loop at
    // image_height.
    while (jpeg.next_scanline < jpeg.image_height) {
        const int32_t y = int32_t(jpeg.next_scanline);
        if (y % scale == 0)
            ScaledRow(picture, scale, y, row);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&jpeg, rows, 1);
    }
    jpeg_finish_compress(&jpeg);
    return true;
}

bool EncodeJpeg(const TPicturePixels& picture, int scale, std::string& bytes)
{
    std::vector<uint8_t> row(size_t(picture.Width) * size_t(scale) * 3);
    TJpegJob job;
    job.Jpeg.err = jpeg_std_error(&job.Errors);
    job.Errors.error_exit = JpegError;
    job.Errors.output_message = JpegMessage;
    job.Jpeg.client_data = &job;
    const bool encoded = EncodeJpegRows(job, picture, scale, row);
    // Destroyed on both outcomes. std::free of a null Buffer, left by a failure before any output,
    // does nothing.
    jpeg_destroy_compress(&job.Jpeg);
    if (encoded)
        bytes.assign(reinterpret_cast<const char*>(job.Buffer), job.Size);
    std::free(job.Buffer);
    return encoded;
}

void PutLittleEndian(std::string& bytes, uint64_t value, int length)
{
    // The lowest byte goes first: 0x36 with length 4 gives 36 00 00 00.
    for (int i = 0; i < length; ++i)
        bytes += char(uint8_t(value >> (8 * i)));
}

// Uncompressed with the 40-byte header, rows from the bottom, B, G, R, each row padded to
// a multiple of four bytes.
bool EncodeBmp(const TPicturePixels& picture, int scale, std::string& bytes)
{
    constexpr uint64_t HeadersSize = 14 + 40;
    const int32_t width = picture.Width * scale;
    const int32_t height = picture.Height * scale;
    // Rows are padded to four bytes: width 5 makes 15 bytes, rounded up to 16.
    const uint64_t rowSize = (uint64_t(width) * 3 + 3) / 4 * 4;
    const uint64_t pixelsSize = rowSize * uint64_t(height);
    // The file size is a 32-bit field, so a larger picture has no valid header.
    if (HeadersSize + pixelsSize > UINT32_MAX)
        return false;
    bytes.reserve(size_t(HeadersSize + pixelsSize));
    bytes += "BM";
    // The file header holds the size, two reserved 16-bit zeros and the offset of the pixels. The
    // info header follows with its size, the width, a positive height (bottom-up rows), 1 plane,
    // 24 bits, compression 0 (none), the pixel bytes, the resolution, and 0 colours used and
    // important.
    PutLittleEndian(bytes, HeadersSize + pixelsSize, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, HeadersSize, 4);
    PutLittleEndian(bytes, 40, 4);
    PutLittleEndian(bytes, uint64_t(width), 4);
    PutLittleEndian(bytes, uint64_t(height), 4);
    PutLittleEndian(bytes, 1, 2);
    PutLittleEndian(bytes, 24, 2);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, pixelsSize, 4);
    PutLittleEndian(bytes, DotsPerMetre, 4);
    PutLittleEndian(bytes, DotsPerMetre, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 0, 4);
    std::vector<uint8_t> row(size_t(width) * 3);
    for (int32_t y = height - 1; y >= 0; --y) {
        // Going upward, a block's bottom row comes first: with scale 2 and height 4 the row is
        // rebuilt at y = 3 (source row 1) and y = 1 (source row 0).
        if (y % scale == scale - 1)
            ScaledRow(picture, scale, y, row);
        // RGB becomes BGR, as BMP stores it.
        for (size_t i = 0; i < row.size(); i += 3) {
            bytes += char(row[i + 2]);
            bytes += char(row[i + 1]);
            bytes += char(row[i]);
        }
        bytes.append(size_t(rowSize - row.size()), '\0');
    }
    return true;
}

struct TEncoder {
    std::string_view Format;
    bool (*Encode)(const TPicturePixels& picture, int scale, std::string& bytes);
};

// Each format string is one that PictureFormat returns.
constexpr std::array Encoders = {TEncoder{"png", EncodePng}, TEncoder{"jpg", EncodeJpeg}, TEncoder{"bmp", EncodeBmp}};

} // namespace

std::string WritePicture(const TPicturePixels& picture, const std::string& path, int scale)
{
    assert(scale >= 1 && scale <= MaxPictureScale);
    std::string error;
    const std::string format = PictureFormat(path, error);
    if (!error.empty())
        return error;
    std::string bytes;
    // Computed in 64 bits so that Width × scale cannot overflow before it is compared.
    const bool fits = picture.Pixels != nullptr && picture.Width > 0 && picture.Height > 0 &&
                      int64_t{picture.Width} * scale <= LargestSide && int64_t{picture.Height} * scale <= LargestSide;
    bool encoded = false;
    // A format with no entry leaves `encoded` false, and a picture that does not fit is never
    // handed to an encoder.
    for (const TEncoder& e : Encoders)
        if (e.Format == format)
            encoded = fits && e.Encode(picture, scale, bytes);
    if (!encoded)
        return "the picture cannot be encoded as " + format;
    return WriteOutputFile(path, bytes);
}
