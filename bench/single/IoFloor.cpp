// What a small graph's run costs besides drawing it, for the single-graph figures: it reads
// the table, maps the font files and reads each of their pages, fills a canvas at one byte a
// pixel (a quarter of the renderer's) and the packed image, and replaces the image file the
// way the renderer does. Measured against the renderer's --version, it shows how close to a
// bare start any renderer that reads fonts and keeps the image file safe can come.
// Usage: tallyplot-io-floor TABLE OUTPUT [FONT...]
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/FileReplace.h"

namespace {

// The canvas of a 480 x 180 graph, and the image rectangle the renderer writes from it.
constexpr int kWidth = 480;
constexpr int kHeight = 180;
constexpr int kImageWidth = 479;
constexpr int kImageHeight = 178;
constexpr size_t kPage = 4096;

// The sum of one byte of each page of the file, so none of the reads is left out.
unsigned ReadEveryPage(const char* path)
{
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    struct stat st {};
    unsigned sum = 0;
    if (fstat(fd, &st) == 0 && st.st_size > 0) {
        const size_t size = size_t(st.st_size);
        void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (map != MAP_FAILED) {
            const auto* bytes = static_cast<const uint8_t*>(map);
            for (size_t i = 0; i < size; i += kPage)
                sum += bytes[i];
            munmap(map, size);
        }
    }
    close(fd);
    return sum;
}

}   // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("Usage: tallyplot-io-floor TABLE OUTPUT [FONT...]\n", stderr);
        return 2;
    }
    unsigned sum = ReadEveryPage(argv[1]);
    for (int i = 3; i < argc; ++i)
        sum += ReadEveryPage(argv[i]);

    std::vector<uint8_t> canvas(size_t(kWidth) * kHeight, 0xFF);
    // A 4-bit image as large as the renderer's: the headers and colour table, then the rows.
    constexpr size_t kHeaders = 14 + 40 + 16 * 4;
    constexpr size_t kRowBytes = (4 * kImageWidth + 31) / 32 * 4;
    std::vector<uint8_t> image(kHeaders + kRowBytes * kImageHeight, 0);
    std::memcpy(image.data() + kHeaders, canvas.data(), image.size() - kHeaders);
    image[0] = uint8_t(sum);   // keeps the reads

    RemoveTemporaryFileOnSignals();
    std::string reason;
    if (!WriteFileReplacing(argv[2], image, &reason)) {
        std::fprintf(stderr, "tallyplot-io-floor: %s: %s\n", argv[2], reason.c_str());
        return 1;
    }
    return 0;
}
