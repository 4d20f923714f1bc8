// SPDX-License-Identifier: GPL-2.0-or-later
// Screenshots as indexed PNG files: the pixel values are the palette indices
// of the frame, so a test compares what the game drew, not how it looked.
//
// The compressor is a single fixed-Huffman deflate block whose matches look
// only back to the same bytes one, two and one row earlier and at the last
// place a three-byte sequence occurred; that is plenty for screens of flat
// colour, and the output is the same bytes on every machine.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "kit/Framebuffer.h"

namespace host {

std::uint32_t crc32(std::span<const std::uint8_t> bytes);
std::uint32_t adler32(std::span<const std::uint8_t> bytes);

// A zlib stream (RFC 1950) holding one fixed-Huffman deflate block.
std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> bytes, std::size_t rowLength);

// width x height indices into palette (at most 256 entries), one byte each;
// written with 4 bits per pixel when the palette has 16 entries or fewer.
std::vector<std::uint8_t> encodeIndexedPng(int width, int height, std::span<const std::uint8_t> indices,
                                           std::span<const kit::Rgb> palette);

std::vector<std::uint8_t> encodeFramePng(const kit::Framebuffer& frame);

}  // namespace host
