#pragma once
// A deflate compressor for the palette rows of flat-coloured graphs: matches are looked for
// only one byte back (a run), one and six rows back (a repeated row, a dashed gridline) and at
// the last place the next four bytes were seen (text), so it costs a fraction of a general
// compressor's search, while Huffman codes made for each block keep the files small.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CFlatDeflater {
public:
    // Appends the zlib stream (header, deflate blocks, Adler-32) of size bytes of data laid
    // out in rows of stride bytes. Any stride gives a correct stream; the rows' own stride
    // finds the most repeats.
    void Compress(const uint8_t* data, size_t size, size_t stride, std::vector<uint8_t>& out);

private:
    // Kept between images: a batch writes many.
    std::vector<uint32_t> m_tokens;        // the block's literals and matches, as their symbols
    std::vector<uint16_t> m_ops;           // the code-length code's symbols, extra bits << 8
    std::vector<uint32_t> m_heads;         // the last position of each hashed 4-byte sequence, from m_nBase
    std::unique_ptr<uint8_t[]> m_buffer;   // the stream, copied out when whole
    size_t m_nBufferSize = 0;
    uint32_t m_nBase = 0;   // the positions of earlier images
};
