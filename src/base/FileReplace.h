#pragma once
// Writes a whole file through a temporary file beside it and a rename, so a failed write
// never leaves a half-written file at the path nor destroys the file already there.
#include <cstdint>
#include <span>
#include <string>

// True when the bytes are at path. On false, nothing changed at path, no temporary file is
// left, and *reason (when given) holds the system's reason.
bool WriteFileReplacing(const std::string& path, std::span<const uint8_t> bytes, std::string* reason = nullptr);
