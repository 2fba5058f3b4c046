#pragma once
// PNG files for drawing tests: write a Bitmap to look at it, and compare it with a golden
// image kept under tests/golden/ (TALLYPLOT_GOLDEN_DIR).
// Outputs go to TALLYPLOT_TEST_OUTPUT_DIR (the build's tests/output), created on demand.
// Run the tests with TALLYPLOT_UPDATE_GOLDEN=1 to (re)write the goldens; look at them before
// committing.
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "base/Bitmap.h"

// 8-bit RGB PNG through libpng; false when the file cannot be written.
bool WriteTestPng(const std::string& path, const Bitmap& bmp);
// Reads an RGB or RGBA PNG (alpha ignored); nullopt when the file is missing or unreadable.
std::optional<Bitmap> ReadTestPng(const std::string& path);

// TALLYPLOT_TEST_OUTPUT_DIR/fileName, making the directory when needed.
std::string TestOutputPath(std::string_view fileName);

// Compares actual with TALLYPLOT_GOLDEN_DIR/<name>.png. On a mismatch it names the first
// differing pixel and writes <name>-actual.png and <name>-diff.png (differing pixels red,
// the rest faded) to the test output directory.
::testing::AssertionResult MatchesGolden(const Bitmap& actual, std::string_view name);
